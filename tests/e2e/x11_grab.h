// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of a window on the X display, as a Qt image, and its close, for the
// end-to-end probes.
#pragma once

#include <QImage>

// Xlib after Qt: its macros (Status, None, Bool) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11 {

inline int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The whole window as RGB, or a null image when it cannot be read.
inline QImage grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
    const int rs = shiftOf(image->red_mask), gs = shiftOf(image->green_mask),
              bs = shiftOf(image->blue_mask);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            result.setPixel(x, y,
                            qRgb(static_cast<int>((p & image->red_mask) >> rs),
                                 static_cast<int>((p & image->green_mask) >> gs),
                                 static_cast<int>((p & image->blue_mask) >> bs)));
        }
    }
    XDestroyImage(image);
    return result;
}

// Asks a window to close, as its close box does: the WM_DELETE_WINDOW message.
inline void close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace x11
