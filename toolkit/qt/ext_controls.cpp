// SPDX-License-Identifier: GPL-3.0-or-later
#include "ext_controls.h"

#include <QPaintEvent>
#include <QPainter>

#include "mouse_widget.h"
#include "qt_native.h"

namespace {

// Supplies the widgets behind panels, images and paint boxes, along with image lists and a timer.
// Image and paint box widgets keep a pointer to their control: painting reads the picture or calls
// OnPaint through it, and mouse callbacks on an image become the control's events. TImageList
// copies pixels straight into a TImage's picture and then invalidates it, so the change shows at
// the next paint. Sizes are logical units, while pixmaps hold that size times their pixel ratio.
class PanelWidget : public QWidget {
  public:
    PanelWidget() { setAutoFillBackground(true); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
};

class ImageWidget : public MouseWidget {
  public:
    explicit ImageWidget(const TImage* image) : image_(image) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QPixmap& picture = PixmapOf(image_->picture());
        if (picture.isNull()) return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        if (!image_->transparent()) {
            // The white goes under the picture only, not the whole widget: 200x100 pixels at ratio
            // 2 cover 100x50 units.
            painter.fillRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), Qt::white);
        }
        painter.drawPixmap(0, 0, picture);
    }

  private:
    const TImage* image_;
};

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

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new PanelWidget) {}

TImage::TImage(TWinControl* parent) : TControl(parent, new ImageWidget(this)) {
    auto* w = static_cast<ImageWidget*>(widget());
    w->pressed = [this](TMouseButton button, int x, int y) {
        FireEvent(OnMouseDown, this, button, x, y);
    };
    w->moved = [this](int x, int y) { FireEvent(OnMouseMove, this, x, y); };
    w->clicked = [this] { FireEvent(OnClick, this); };
}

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

void TImage::Invalidate() {
    if (widget()) widget()->update();
}

TPaintBox::TPaintBox(TWinControl* parent) : TControl(parent, new PaintBoxWidget(this)) {}

void TPaintBox::Invalidate() {
    if (widget()) widget()->update();
}

void TPaintBox::InvalidateRect(const TRect& rect) {
    if (widget() && !rect.isEmpty()) widget()->update(ToQRect(rect));
}

void TImageList::Add(const TPicture& picture) {
    const QPixmap& image = PixmapOf(picture);
    const QSize logical = image.deviceIndependentSize().toSize();
    // Logical sizes are compared, so a 16x16 list takes a 32x32 pixmap of ratio 2 unchanged, with
    // all its detail.
    if (logical == QSize(width_, height_)) {
        images_.push_back(picture);
        return;
    }
    // The picture's own ratio is kept: for a 16x16 list, 48x48 pixels at ratio 2 (24x24 units) are
    // scaled to 32x32 pixels, which is 16x16 units again. The proportions may change.
    const qreal ratio = image.devicePixelRatio();
    QPixmap scaled = image.scaled(QSize(width_, height_) * ratio, Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    images_.push_back(PictureFromPixmap(scaled));
}

// The mask of an image is where it holds anything (alpha above 0); inside the mask the
// image's pixels replace the picture's, outside it the picture stays as it was. So
// drawing the same image twice gives the same picture as drawing it once, soft edges
// included.
void TImageList::Draw(TImage* target, int x, int y, int index) const {
    if (target == nullptr || index < 0 || index >= count()) return;
    // A reference to the target's own pixmap, created blank by canvas() if there was none; the
    // assignment at the end therefore changes the target itself.
    QPixmap& canvas = target->canvas().native()->pixmap;
    const qreal ratio = canvas.devicePixelRatio();
    // Both images take the same format, so that pixels can be copied as they are.
    QImage picture = canvas.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage image = PixmapOf(images_[static_cast<size_t>(index)])
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // From here on everything is in the target's pixels: at ratio 2 a 16x16 image becomes 32x32,
    // and x = 10 becomes column 20.
    const QSize size = (QSizeF(width_, height_) * ratio).toSize();
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QPoint origin = (QPointF(x, y) * ratio).toPoint();
    for (int iy = 0; iy < image.height(); ++iy) {
        const int py = origin.y() + iy;
        // Parts beyond the target's edges are skipped, so x and y may be negative.
        if (py < 0 || py >= picture.height()) continue;
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(iy));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(py));
        for (int ix = 0; ix < image.width(); ++ix) {
            const int px = origin.x() + ix;
            if (px >= 0 && px < picture.width() && qAlpha(from[ix]) > 0) to[px] = from[ix];
        }
    }
    canvas = QPixmap::fromImage(picture);
    // The ratio is set again so that the picture keeps its logical size.
    canvas.setDevicePixelRatio(ratio);
    target->Invalidate();
}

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
