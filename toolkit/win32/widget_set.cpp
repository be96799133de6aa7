// SPDX-License-Identifier: GPL-3.0-or-later
// The native things the shared components make on Win32 (widget_set.h): windowless
// widgets painted by a component through a canvas on the window's buffer, the picture
// control's windowless widget, the panel's window, the system's button colours.
#include "widget_set.h"

#include "win32/graphics_native.h"
#include "win32/widget.h"

namespace {

void Connect(Win32Widget* widget, TMouseHandlers mouse) {
    widget->pressed = std::move(mouse.pressed);
    widget->moved = std::move(mouse.moved);
    widget->clicked = std::move(mouse.clicked);
}

// Repaints whenever the pointer comes or goes, and when the left button goes down or up
// over it (the windowed host invalidates it then).
class PaintedWidget : public WindowlessWidget {
  public:
    explicit PaintedWidget(TWidgetPainter paint) : paint_(std::move(paint)) {}

  protected:
    void Paint(HDC dc, int x, int y, const RECT& clip) override {
        auto native = win32::CanvasOnDc(dc, x, y, clip, width(), height());
        TCanvas canvas(native.get());
        paint_(canvas, {hovered(), leftHeld()});
    }

  private:
    TWidgetPainter paint_;
};

// A window of its own; the frame goes with the background, under the windowless
// children.
class ContainerWidget : public Win32Widget {
  public:
    explicit ContainerWidget(TWidgetPainter paintFrame)
        : Win32Widget(true), paintFrame_(std::move(paintFrame)) {}

  protected:
    HWND CreateNative(HWND parentWindow) override { return CreateContainer(parentWindow, 0); }
    void PaintBackground(HDC dc, const RECT& client) override {
        Win32Widget::PaintBackground(dc, client);
        // Only the part being painted, as the device context's clip says.
        RECT clip;
        if (GetClipBox(dc, &clip) == ERROR) clip = client;
        auto native = win32::CanvasOnDc(dc, 0, 0, clip, width(), height());
        TCanvas canvas(native.get());
        paintFrame_(canvas, {});
    }

  private:
    TWidgetPainter paintFrame_;
};

class PictureWidget : public WindowlessWidget {
  public:
    explicit PictureWidget(const TImage* image) : image_(image) {}

  protected:
    void Paint(HDC dc, int x, int y, const RECT&) override {
        const TPicture& picture = image_->picture();
        if (picture.isEmpty()) return;
        // On whole device pixels, and of one size wherever it stands: a gliding piece
        // neither blurs nor changes its size from one step to the next.
        const int width = Device(picture.width());
        const int height = Device(picture.height());
        if (!image_->transparent()) {
            RECT under{x, y, x + width, y + height};
            FillRect(dc, &under, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        const win32::Bitmap32& pixels = picture.native()->bitmap;
        if (pixels.width() == width && pixels.height() == height) {
            pixels.Blend(dc, x, y);
            return;
        }
        // Another scale: smoothly resampled once, then copied as it is while the picture
        // stays the same (a piece gliding is the same picture at each step).
        if (scaledFrom_ != pixels.pixels() || scaledGeneration_ != generation ||
            scaled_.width() != width || scaled_.height() != height) {
            scaled_ = win32::Bitmap32(width, height);
            auto target = win32::WrapPixels(scaled_);
            auto source = win32::WrapPixels(pixels);
            if (target && source) {
                Gdiplus::Graphics graphics(target.get());
                graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
                graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
                graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
                Gdiplus::ImageAttributes edges;
                edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
                graphics.DrawImage(source.get(), Gdiplus::Rect(0, 0, width, height), 0, 0,
                                   pixels.width(), pixels.height(), Gdiplus::UnitPixel, &edges);
            }
            scaledFrom_ = pixels.pixels();
            scaledGeneration_ = generation;
        }
        scaled_.Blend(dc, x, y);
    }
    void HoverChanged() override {}

  public:
    // Counted up whenever the picture may have changed (the control is invalidated
    // after each change).
    int generation = 0;

  private:
    const TImage* image_;
    win32::Bitmap32 scaled_;
    const std::uint32_t* scaledFrom_ = nullptr;
    int scaledGeneration_ = -1;
};

TColor FromColorRef(COLORREF colour) {
    return TColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

namespace widgetset {

TColor SystemColour(TSystemColour colour) {
    switch (colour) {
        case TSystemColour::ButtonFace:
            return FromColorRef(GetSysColor(COLOR_BTNFACE));
        case TSystemColour::ButtonText:
            return FromColorRef(GetSysColor(COLOR_BTNTEXT));
        case TSystemColour::ButtonLight:
            return FromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT));
        case TSystemColour::ButtonShadow:
            return FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    }
    return clBlack;
}

Win32Widget* NewPaintedWidget(TWidgetPainter paint, TMouseHandlers mouse) {
    auto* widget = new PaintedWidget(std::move(paint));
    Connect(widget, std::move(mouse));
    return widget;
}

Win32Widget* NewPictureWidget(const TImage* image, TMouseHandlers mouse) {
    auto* widget = new PictureWidget(image);
    Connect(widget, std::move(mouse));
    return widget;
}

Win32Widget* NewContainerWidget(TWidgetPainter paintFrame) {
    return new ContainerWidget(std::move(paintFrame));
}

void InvalidateWidget(Win32Widget* widget) {
    if (auto* picture = dynamic_cast<PictureWidget*>(widget)) ++picture->generation;
    if (widget) widget->Invalidate();
}

void InvalidateWidgetRect(Win32Widget* widget, const TRect& rect) {
    if (widget) widget->InvalidatePart({rect.left, rect.top, rect.right(), rect.bottom()});
}

// The system's push buttons carry text only, and the captions say what the buttons do.
void SetButtonGlyph(Win32Widget*, TBitBtnKind) {}

}  // namespace widgetset
