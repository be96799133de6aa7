// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks in the page: the picture control's own picture, the
// paint box (a canvas that lets the mouse through to what lies beneath) and the timers,
// ticked by the program's loop.
#include "ext_controls.h"

#include "web_native.h"

TPicture& TImage::canvas() {
    if (picture_.isEmpty()) picture_ = TPicture(width(), height(), xq_screen_scale());
    return picture_;
}

namespace {

// The whole box is painted again: a canvas keeps no record of what lay under a part.
void PaintBox(TPaintBox* box) {
    if (!box->widget()) return;
    const int scale = xq_screen_scale();
    const int id = box->widget()->id;
    xq_size_canvas(id, box->width(), box->height(), scale);
    xq_clear_canvas(id, 0, 0, -1, -1);
    if (!box->OnPaint) return;
    TCanvas::Native native;
    native.surface = id;
    native.scale = scale;
    TCanvas canvas(&native);
    FireEvent(box->OnPaint, box, canvas);
}

WebWidget* NewPaintBoxWidget(TPaintBox* box) {
    auto* widget = new WebWidget("paint");
    widget->repaint = [box] { PaintBox(box); };
    return widget;
}

}  // namespace

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, NewPaintBoxWidget(this)) {}

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    restart();
}

TTimer::~TTimer() {
    web::RemoveTimer(this);
}

void TTimer::restart() {
    native_->running = enabled_ && interval_ > 0 && !manualStepping();
    if (native_->running) {
        native_->due = xq_now() + interval_;
        web::AddTimer(this, native_.get());
    } else {
        web::RemoveTimer(this);
    }
}
