// SPDX-License-Identifier: GPL-3.0-or-later
// The board's building blocks on Qt, where they need the widget set (ext_controls.h): a
// picture control's first picture, the paint box's widget, the timer.
#include "ext_controls.h"

#include <QPaintEvent>
#include <QPainter>

#include "qt_native.h"

namespace {

// A paint box's widget: no background of its own, and transparent for the mouse, so
// presses, moves and clicks reach the widget beneath.
class PaintBoxWidget : public QWidget {
  public:
    explicit PaintBoxWidget(TPaintBox* box) : box_(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // Without a handler nothing is painted, and what lies beneath shows through.
        if (!box_->OnPaint) return;
        TCanvas::Native native(this);
        // The handler may draw the whole box, yet only the exposed region changes.
        native.painter.setClipRegion(event->region());
        TCanvas canvas(&native);
        FireEvent(box_->OnPaint, box_, canvas);
    }

  private:
    TPaintBox* box_;
};

}  // namespace

TPicture& TImage::canvas() {
    // The picture is made at first use, in the widget's current size. With a width or height of 0
    // the pixmap is null, so the picture stays empty and the next call tries again.
    if (picture_.isEmpty()) {
        const qreal ratio = widget() ? widget()->devicePixelRatioF() : 1.0;
        // A 100x50 control at ratio 1.5 gets 150x75 pixels.
        QPixmap pixmap(QSize(width(), height()) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined until it is filled.
        pixmap.fill(Qt::transparent);
        picture_ = PictureFromPixmap(pixmap);
    }
    return picture_;
}

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, new PaintBoxWidget(this)) {}

TTimer::TTimer(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    QObject::connect(&native_->timer, &QTimer::timeout, [this] {
        // Tested at each tick too, so that a native timer still running fires nothing once
        // stepping is manual.
        if (!manualStepping() && enabled_) FireEvent(OnTimer, this);
    });
    restart();
}

TTimer::~TTimer() = default;

void TTimer::restart() {
    native_->timer.stop();
    // Each restart begins a full interval. An interval of 0 would make Qt fire on every pass of
    // the event loop, so it leaves the timer stopped.
    if (enabled_ && interval_ > 0 && !manualStepping()) native_->timer.start(interval_);
}
