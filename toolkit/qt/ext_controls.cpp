#include "ext_controls.h"

#include <QPaintEvent>
#include <QPainter>

#include "mouse_widget.h"

namespace {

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
        const QPixmap& picture = image_->picture();
        if (picture.isNull()) return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        if (!image_->transparent()) {
            painter.fillRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), Qt::white);
        }
        painter.drawPixmap(0, 0, picture);
    }

  private:
    const TImage* image_;
};

bool manualTimers = false;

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

void TImage::setTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TImage::setPicture(const QPixmap& picture) {
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) {
        const QSize size = picture_.deviceIndependentSize().toSize();
        setWidth(size.width());
        setHeight(size.height());
    }
    Invalidate();
}

QPixmap& TImage::canvas() {
    if (picture_.isNull()) {
        const qreal ratio = widget() ? widget()->devicePixelRatioF() : 1.0;
        picture_ = QPixmap(QSize(width(), height()) * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
    }
    return picture_;
}

void TImage::Invalidate() {
    if (widget()) widget()->update();
}

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {}

void TImageList::Add(const QPixmap& image) {
    const QSize logical = image.deviceIndependentSize().toSize();
    if (logical == QSize(width_, height_)) {
        images_.push_back(image);
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    QPixmap scaled = image.scaled(QSize(width_, height_) * ratio, Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    images_.push_back(scaled);
}

const QPixmap& TImageList::image(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(QStringLiteral("图像列表索引越界 (%1)").arg(index));
    }
    return images_[static_cast<size_t>(index)];
}

// The mask of an image is where it holds anything (alpha above 0); inside the mask the
// image's pixels replace the picture's, outside it the picture stays as it was. So
// drawing the same image twice gives the same picture as drawing it once, soft edges
// included.
void TImageList::Draw(TImage* target, int x, int y, int index) const {
    if (target == nullptr || index < 0 || index >= count()) return;
    QPixmap& canvas = target->canvas();
    const qreal ratio = canvas.devicePixelRatio();
    QImage picture = canvas.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage image = images_[static_cast<size_t>(index)].toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    const QSize size = (QSizeF(width_, height_) * ratio).toSize();
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QPoint origin = (QPointF(x, y) * ratio).toPoint();
    for (int iy = 0; iy < image.height(); ++iy) {
        const int py = origin.y() + iy;
        if (py < 0 || py >= picture.height()) continue;
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(iy));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(py));
        for (int ix = 0; ix < image.width(); ++ix) {
            const int px = origin.x() + ix;
            if (px >= 0 && px < picture.width() && qAlpha(from[ix]) > 0) to[px] = from[ix];
        }
    }
    canvas = QPixmap::fromImage(picture);
    canvas.setDevicePixelRatio(ratio);
    target->Invalidate();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (!manualTimers && enabled_) FireEvent(OnTimer, this);
    });
    restart();
}

void TTimer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void TTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void TTimer::restart() {
    timer_->stop();
    if (enabled_ && interval_ > 0 && !manualTimers) timer_->start(interval_);
}

void TTimer::setManualStepping(bool manual) {
    manualTimers = manual;
}
bool TTimer::manualStepping() {
    return manualTimers;
}

bool TTimer::Step() {
    if (!enabled_) return false;
    FireEvent(OnTimer, this);
    return true;
}
