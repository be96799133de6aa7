// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 back-end's parts of pictures and canvases, shared by its source files.
// Pictures are Bitmap32s (premultiplied BGRA); canvases draw with GDI+, antialiased on
// request, into a picture's own pixels or into the buffer a window paints in.
#pragma once

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <windows.h>
// GDI+'s header needs windows.h first and min and max from its namespace.
#include <gdiplus.h>

#include <memory>

#include "graphics.h"
#include "win32/bitmap32.h"

struct TPicture::Native {
    win32::Bitmap32 bitmap;
    int scale = 1;
};

struct TCanvas::Native {
    // Drawing into a picture: GDI+'s view of the picture's pixels.
    std::unique_ptr<Gdiplus::Bitmap> surface;
    std::unique_ptr<Gdiplus::Graphics> graphics;
    double ratio = 1.0;
    // Where the surface's top left lies in the device (a window's buffer), in pixels.
    int originX = 0;
    int originY = 0;
    Gdiplus::Color pen{255, 0, 0, 0};
    float penWidth = 1.0f;
    Gdiplus::Color brush{0, 0, 0, 0};
    TFont font;
    // The surface's size in logical pixels, for Fill.
    int width = 0;
    int height = 0;
    // Drawing into a window's buffer: the device context, and the device pixel of the
    // surface's top left there. Text goes there through GDI, as the system draws its
    // controls' captions.
    HDC dc = nullptr;
    int dcX = 0;
    int dcY = 0;
};

namespace win32 {

// GDI+'s view of a Bitmap32's pixels (no copy); they must outlive it.
std::unique_ptr<Gdiplus::Bitmap> WrapPixels(const Bitmap32& bitmap);
// A canvas's native part drawing on dc, whose (x, y) device pixel is the surface's top
// left, clipped to clip (device pixels), at the screen's scale.
std::unique_ptr<TCanvas::Native> CanvasOnDc(HDC dc, int x, int y, const RECT& clip, int width,
                                            int height);

}  // namespace win32
