// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks as every widget set has them: the panel's frame, the
// picture control's state and mouse, the image list's scaling and drawing, the timer's
// settings and manual stepping.
#include "ext_controls.h"

#include <cmath>

#include "frames.h"
#include "widget_set.h"

namespace {

bool manualTimers = false;

}  // namespace

// The frame is painted with the panel's background, under its children: the board
// picture lies over its right-hand line (it reaches the panel's last column).
TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, widgetset::NewContainerWidget([this](TCanvas& canvas, TPointerState) {
                      PaintFrame(canvas, {0, 0, width(), height()}, false);
                  })) {}

TImage::TImage(TWinControl* parent)
    : TControl(parent, widgetset::NewPictureWidget(
                           this, {[this](TMouseButton button, int x, int y) {
                                      FireEvent(OnMouseDown, this, button, x, y);
                                  },
                                  [this](int x, int y) { FireEvent(OnMouseMove, this, x, y); },
                                  [this] { FireEvent(OnClick, this); }})) {}

void TImage::setTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TImage::setPicture(const TPicture& picture) {
    picture_ = picture;
    // An empty picture leaves the control's size as it was. Sizing happens only here, so auto size
    // must be on before the picture is set.
    if (autoSize_ && !picture_.isEmpty()) {
        setWidth(picture_.width());
        setHeight(picture_.height());
    }
    Invalidate();
}

void TImage::Invalidate() {
    widgetset::InvalidateWidget(widget());
}

void TPaintBox::Invalidate() {
    widgetset::InvalidateWidget(widget());
}

void TPaintBox::InvalidateRect(const TRect& rect) {
    if (!rect.isEmpty()) widgetset::InvalidateWidgetRect(widget(), rect);
}

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {}

void TImageList::Add(const TPicture& image) {
    if (image.width() == width_ && image.height() == height_) {
        images_.push_back(image);
    } else {
        images_.push_back(image.Scaled(width_, height_, image.pixelRatio()));
    }
}

const TPicture& TImageList::image(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(String("图像列表索引越界 (%1)").arg(index));
    }
    // The reference points into the list's own storage, so don't keep it across a change to the
    // list.
    return images_[static_cast<std::size_t>(index)];
}

// The mask of an image is where it holds anything (alpha above 0); inside the mask the
// image's pixels replace the picture's, outside it the picture stays as it was. So
// drawing the same image twice gives the same picture as drawing it once, soft edges
// included. The copy is made in device pixels, the image first made again at the
// target's pixel ratio when it was made at another.
void TImageList::Draw(TImage* target, int x, int y, int index) const {
    if (target == nullptr || index < 0 || index >= count()) return;
    TPicture& canvas = target->canvas();
    const double ratio = canvas.pixelRatio();
    const TPicture& stored = images_[static_cast<std::size_t>(index)];
    TPicture resized;
    if (stored.pixelRatio() != ratio) resized = stored.Scaled(width_, height_, ratio);
    {
        TPixels to(canvas);
        const TPixels from(resized.isEmpty() ? stored : resized);
        const int originX = static_cast<int>(std::lround(x * ratio));
        const int originY = static_cast<int>(std::lround(y * ratio));
        for (int iy = 0; iy < from.height(); ++iy) {
            const int py = originY + iy;
            if (py < 0 || py >= to.height()) continue;
            const std::uint32_t* source = from.row(iy);
            std::uint32_t* row = to.row(py);
            for (int ix = 0; ix < from.width(); ++ix) {
                const int px = originX + ix;
                if (px >= 0 && px < to.width() && (source[ix] >> 24) != 0) row[px] = source[ix];
            }
        }
    }
    target->Invalidate();
}

void TTimer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void TTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void TTimer::setManualStepping(bool manual) {
    manualTimers = manual;
}
bool TTimer::manualStepping() {
    return manualTimers;
}

bool TTimer::Step() {
    if (!enabled_) return false;
    // FireEvent catches what the handler throws, so an enabled timer returns true even if OnTimer
    // fails or is unset.
    FireEvent(OnTimer, this);
    return true;
}
