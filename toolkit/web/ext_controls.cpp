// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks in the page: a panel is an element with a raised border;
// a picture control and a paint box are canvases (the paint box lets the mouse through
// to what lies beneath); timers are ticked by the program's loop.
#include "ext_controls.h"

#include "web_native.h"

namespace web {

WebWidget* NewWidget(const char* kind, TWinControl* parent) {
    return new WebWidget(kind, parent && parent->clientWidget() ? parent->clientWidget()->id : 0);
}

void ShowImage(TImage* image) {
    if (!image->widget()) return;
    const int scale = xq_screen_scale();
    const int id = image->widget()->id;
    xq_size_canvas(id, image->width(), image->height(), scale);
    const TPicture& picture = image->picture();
    xq_show_picture(id, picture.native()->id, !image->transparent() && !picture.isEmpty(), scale);
}

void PaintNow(TPaintBox* box) {
    ForgetPaint(box);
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

}  // namespace web

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, web::NewWidget("panel", parent)) {}

TImage::TImage(TWinControl* parent) : TControl(parent, web::NewWidget("image", parent)) {}

TPicture& TImage::canvas() {
    if (picture_.isEmpty()) picture_ = TPicture(width(), height(), xq_screen_scale());
    return picture_;
}

void TImage::Invalidate() {
    web::ShowImage(this);
}

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, web::NewWidget("paint", parent)) {}

// The whole box is painted again: a canvas keeps no record of what lay under a part.
void TPaintBox::Invalidate() {
    web::SchedulePaint(this, TRect{0, 0, width(), height()});
}

void TPaintBox::InvalidateRect(const TRect& rect) {
    if (!rect.isEmpty()) web::SchedulePaint(this, rect);
}

void TImageList::Add(const TPicture& picture) {
    if (picture.width() == width_ && picture.height() == height_) {
        images_.push_back(picture);
        return;
    }
    TPicture scaled(picture);
    if (scaled.native()->id != 0)
        xq_resize_picture(scaled.native()->id, width_ * scaled.scale(), height_ * scaled.scale());
    images_.push_back(scaled);
}

// Where the image holds anything (alpha above 0) its pixels replace the picture's,
// elsewhere the picture stays: drawing the same image twice gives the same picture as
// drawing it once, soft edges included.
void TImageList::Draw(TImage* target, int x, int y, int index) const {
    if (target == nullptr || index < 0 || index >= count()) return;
    TPicture& canvas = target->canvas();
    const TPicture& image = images_[static_cast<std::size_t>(index)];
    if (canvas.native()->id == 0 || image.native()->id == 0) return;
    const int scale = canvas.scale();
    xq_draw_replacing(canvas.native()->id, image.native()->id, x * scale, y * scale, width_ * scale,
                      height_ * scale);
    target->Invalidate();
}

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
