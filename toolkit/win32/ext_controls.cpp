// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks on Win32 (ext_controls.h): the panel is a window of its
// own; pictures and paint boxes are windowless and painted by it.
#include "ext_controls.h"

#include <map>

#include "win32/graphics_native.h"
#include "win32/widget.h"

namespace {

class PanelWidget : public Win32Widget {
  public:
    PanelWidget() : Win32Widget(true) {}

  protected:
    HWND CreateNative(HWND parentWindow) override { return CreateContainer(parentWindow, 0); }
    // The ordinary 1-pixel raised border, drawn with the background: the children lie
    // over it, as the board picture does over its right-hand line (it reaches the
    // panel's last column).
    void PaintBackground(HDC dc, const RECT& client) override {
        Win32Widget::PaintBackground(dc, client);
        const int scale = LineWidth();
        auto line = [&](int left, int top, int right, int bottom, int colour) {
            RECT r{left, top, right, bottom};
            FillRect(dc, &r, GetSysColorBrush(colour));
        };
        line(0, 0, client.right, scale, COLOR_BTNHIGHLIGHT);
        line(0, 0, scale, client.bottom, COLOR_BTNHIGHLIGHT);
        line(0, client.bottom - scale, client.right, client.bottom, COLOR_BTNSHADOW);
        line(client.right - scale, 0, client.right, client.bottom, COLOR_BTNSHADOW);
    }
};

class ImageWidget : public WindowlessWidget {
  public:
    explicit ImageWidget(const TImage* image) : image_(image) {}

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
    // Counted up whenever the picture may have changed (its control's Invalidate).
    int generation = 0;

  private:
    const TImage* image_;
    win32::Bitmap32 scaled_;
    const std::uint32_t* scaledFrom_ = nullptr;
    int scaledGeneration_ = -1;
};

class PaintBoxWidget : public WindowlessWidget {
  public:
    explicit PaintBoxWidget(TPaintBox* box) : box_(box) { mouseThrough = true; }

  protected:
    void Paint(HDC dc, int x, int y, const RECT& clip) override {
        if (!box_->OnPaint) return;
        auto native = win32::CanvasOnDc(dc, x, y, clip, width(), height());
        TCanvas canvas(native.get());
        FireEvent(box_->OnPaint, box_, canvas);
    }

  private:
    TPaintBox* box_;
};

std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

}  // namespace

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new PanelWidget) {}

TImage::TImage(TWinControl* parent) : TControl(parent, new ImageWidget(this)) {
    TNativeWidget* w = widget();
    w->pressed = [this](TMouseButton button, int x, int y) {
        FireEvent(OnMouseDown, this, button, x, y);
    };
    w->moved = [this](int x, int y) { FireEvent(OnMouseMove, this, x, y); };
    w->clicked = [this] { FireEvent(OnClick, this); };
}

TPicture& TImage::canvas() {
    if (picture_.isEmpty()) picture_ = TPicture(width(), height(), ArtScale());
    return picture_;
}

void TImage::Invalidate() {
    if (auto* image = dynamic_cast<ImageWidget*>(widget())) ++image->generation;
    if (widget()) widget()->Invalidate();
}

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, new PaintBoxWidget(this)) {}

void TPaintBox::Invalidate() {
    widget()->Invalidate();
}

void TPaintBox::InvalidateRect(const TRect& rect) {
    widget()->InvalidatePart({rect.left, rect.top, rect.right(), rect.bottom()});
}

void TImageList::Add(const TPicture& image) {
    if (image.width() == width_ && image.height() == height_) {
        images_.push_back(image);
        return;
    }
    TPicture scaled(width_, height_, image.scale());
    {
        auto target = win32::WrapPixels(scaled.native()->bitmap);
        auto source = win32::WrapPixels(image.native()->bitmap);
        if (target && source) {
            Gdiplus::Graphics graphics(target.get());
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            graphics.DrawImage(source.get(),
                               Gdiplus::Rect(0, 0, static_cast<INT>(target->GetWidth()),
                                             static_cast<INT>(target->GetHeight())),
                               0, 0, static_cast<INT>(source->GetWidth()),
                               static_cast<INT>(source->GetHeight()), Gdiplus::UnitPixel);
        }
    }
    images_.push_back(scaled);
}

// The mask of an image is where it holds anything (alpha above 0); inside the mask the
// image's pixels replace the picture's, outside it the picture stays as it was. So
// drawing the same image twice gives the same picture as drawing it once, soft edges
// included.
void TImageList::Draw(TImage* target, int x, int y, int index) const {
    if (target == nullptr || index < 0 || index >= count()) return;
    TPicture& canvas = target->canvas();
    const int ratio = canvas.scale();
    const TPicture* image = &images_[static_cast<size_t>(index)];
    TPicture resized;
    if (image->scale() != ratio) {
        // The image made again at the canvas's scale.
        resized = TPicture(width_, height_, ratio);
        TCanvas painter(resized);
        painter.Draw(0, 0, *image);
        image = &resized;
    }
    win32::Bitmap32& to = canvas.native()->bitmap;
    const win32::Bitmap32& from = image->native()->bitmap;
    GdiFlush();
    const int originX = x * ratio;
    const int originY = y * ratio;
    for (int iy = 0; iy < from.height(); ++iy) {
        const int py = originY + iy;
        if (py < 0 || py >= to.height()) continue;
        const std::uint32_t* source = from.pixels() + static_cast<size_t>(iy) * from.width();
        std::uint32_t* row = to.pixels() + static_cast<size_t>(py) * to.width();
        for (int ix = 0; ix < from.width(); ++ix) {
            const int px = originX + ix;
            if (px >= 0 && px < to.width() && (source[ix] >> 24) != 0) row[px] = source[ix];
        }
    }
    target->Invalidate();
}

// Timers: thread timers, so that every message loop runs them, the system's message
// boxes and file dialogs included.

struct TTimer::Native {
    UINT_PTR id = 0;
};

namespace {

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found == Timers().end()) return;
    TTimer* timer = found->second;
    if (!TTimer::manualStepping() && timer->enabled()) FireEvent(timer->OnTimer, timer);
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    restart();
}

TTimer::~TTimer() {
    if (native_->id != 0) {
        KillTimer(nullptr, native_->id);
        Timers().erase(native_->id);
    }
}

void TTimer::restart() {
    if (native_->id != 0) {
        KillTimer(nullptr, native_->id);
        Timers().erase(native_->id);
        native_->id = 0;
    }
    if (enabled_ && interval_ > 0 && !manualStepping()) {
        native_->id = SetTimer(nullptr, 0, static_cast<UINT>(interval_), TimerTick);
        if (native_->id != 0) Timers()[native_->id] = this;
    }
}
