// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and canvases on Qt (graphics.h): a picture is a QPixmap, a canvas a QPainter.
#include "graphics.h"

#include <QPainterPath>

#include "qt_native.h"

// Keeps pictures and canvases as thin wrappers over Qt objects held in a Native, with sizes and
// positions in picture units while the pixmap holds width times ratio pixels. A picture's Native
// is made by its constructors and never handed away, so other methods use it unchecked. Pixel
// access goes through a QImage copy, which a writable view puts back into the pixmap when it is
// destroyed. A canvas keeps a painter open on its target for its whole life, and pen, brush and
// font stay set until changed.
TPicture PictureFromPixmap(const QPixmap& pixmap) {
    TPicture picture;
    picture.native()->pixmap = pixmap;
    return picture;
}

const QPixmap& PixmapOf(const TPicture& picture) {
    return picture.native()->pixmap;
}

TPicture::TPicture() : native_(std::make_unique<Native>()) {}

TPicture::TPicture(int width, int height, int scale) : TPicture() {
    // For example, 10 by 20 at scale 2 makes 20 by 40 pixels, and width() still reports 10.
    native_->pixmap = QPixmap(width * scale, height * scale);
    native_->pixmap.setDevicePixelRatio(scale);
    // A new QPixmap has undefined contents, so it is cleared before anyone draws on it.
    native_->pixmap.fill(Qt::transparent);
}

// The art is compiled in as Qt resources under :/art/.
TPicture TPicture::FromArt(const String& name) {
    // A name without a resource gives a null pixmap, which isEmpty() reports.
    return PictureFromPixmap(QPixmap(QStringLiteral(":/art/%1.png").arg(name)));
}

TPicture::TPicture(const TPicture& other) : native_(std::make_unique<Native>(*other.native_)) {}
// Moving copies, so the source keeps its own Native and stays usable; the copy is cheap because
// QPixmap shares its pixels until one side changes.
TPicture::TPicture(TPicture&& other) noexcept : TPicture(static_cast<const TPicture&>(other)) {}
TPicture& TPicture::operator=(const TPicture& other) {
    native_->pixmap = other.native_->pixmap;
    return *this;
}
TPicture& TPicture::operator=(TPicture&& other) noexcept {
    native_->pixmap.swap(other.native_->pixmap);
    return *this;
}
TPicture::~TPicture() = default;

bool TPicture::isEmpty() const {
    return native_->pixmap.isNull();
}
int TPicture::width() const {
    return qRound(native_->pixmap.deviceIndependentSize().width());
}
int TPicture::height() const {
    return qRound(native_->pixmap.deviceIndependentSize().height());
}
int TPicture::scale() const {
    // Rounded to a whole number: a ratio of 1.25 gives 1. Use pixelRatio() for the exact value.
    return qRound(native_->pixmap.devicePixelRatio());
}
double TPicture::pixelRatio() const {
    return native_->pixmap.devicePixelRatio();
}
void TPicture::setScale(int scale) {
    // The pixels stay as they are and only the reported size changes: 40 pixels are 40 units wide
    // at scale 1 and 20 at scale 2.
    native_->pixmap.setDevicePixelRatio(scale);
}

TPicture TPicture::Scaled(int width, int height, double pixelRatio) const {
    // The target size is in pixels: 100 by 50 at ratio 1.5 becomes 150 by 75, and setting the
    // ratio afterwards makes width() 100 again.
    QPixmap scaled = native_->pixmap.scaled((QSizeF(width, height) * pixelRatio).toSize(),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(pixelRatio);
    return PictureFromPixmap(scaled);
}

// The pixels are a QImage made from the pixmap; a writable view puts it back at the end.
struct TPixels::Native {
    QImage image;
    QPixmap* writeBack = nullptr;
};

namespace {

QImage PremultipliedImage(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TPixels::TPixels(TPicture& picture) : TPixels(static_cast<const TPicture&>(picture)) {
    // The destructor writes through this pointer, so the picture must outlive the view, and
    // changes made to the picture meanwhile are overwritten.
    native_->writeBack = &picture.native()->pixmap;
    // The image's own pixels, no longer shared with the pixmap's.
    data_ = reinterpret_cast<std::uint32_t*>(native_->image.bits());
}

// Reading only: the pixels may still be shared with the pixmap's.
TPixels::TPixels(const TPicture& picture)
    : native_(std::make_unique<Native>(Native{PremultipliedImage(PixmapOf(picture))})) {
    const QImage& image = native_->image;
    data_ = const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(image.constBits()));
    width_ = image.width();
    height_ = image.height();
    // Counted in pixels of four bytes, not in bytes: row y starts at data_ + y * stride_.
    stride_ = static_cast<int>(image.bytesPerLine() / 4);
}

TPixels::~TPixels() {
    if (native_->writeBack == nullptr) return;
    // Read before the pixmap is replaced and set again afterwards, so that the picture keeps its
    // size in units.
    const qreal ratio = native_->writeBack->devicePixelRatio();
    *native_->writeBack = QPixmap::fromImage(native_->image);
    native_->writeBack->setDevicePixelRatio(ratio);
}

TCanvas::TCanvas(TPicture& picture)
    : native_(new Native(&picture.native()->pixmap)), owned_(true) {}

TCanvas::~TCanvas() {
    // Deleting the Native ends its painter; a canvas on a borrowed Native leaves that to the
    // Native's owner.
    if (owned_) delete native_;
}

double TCanvas::pixelRatio() const {
    const QPaintDevice* device = native_->painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

void TCanvas::setAntialiased(bool on) {
    native_->painter.setRenderHint(QPainter::Antialiasing, on);
}

void TCanvas::setPen(TColor colour, double width) {
    if (colour.a == 0) {
        native_->painter.setPen(Qt::NoPen);
    } else {
        native_->painter.setPen(QPen(ToQColor(colour), width));
    }
}

void TCanvas::setBrush(TColor colour) {
    if (colour.a == 0) {
        native_->painter.setBrush(Qt::NoBrush);
    } else {
        native_->painter.setBrush(ToQColor(colour));
    }
}

void TCanvas::setFont(const TFont& font) {
    native_->painter.setFont(ToQFont(font));
}

void TCanvas::Fill(TColor colour) {
    QPainter& painter = native_->painter;
    const QPainter::CompositionMode mode = painter.compositionMode();
    // Source mode replaces the old pixels, alpha included, so a transparent colour clears the
    // canvas instead of leaving it unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPaintDevice* device = painter.device();
    // A pixmap reports its size in pixels while the painter counts units, so at ratio 2 the
    // rectangle is twice as large as needed and the excess falls outside.
    painter.fillRect(QRect(0, 0, device->width(), device->height()), ToQColor(colour));
    painter.setCompositionMode(mode);
}

void TCanvas::FillRect(const TRect& rect, TColor colour) {
    native_->painter.fillRect(ToQRect(rect), ToQColor(colour));
}

void TCanvas::Line(int x0, int y0, int x1, int y1) {
    native_->painter.drawLine(x0, y0, x1, y1);
}

void TCanvas::Rectangle(int x, int y, int width, int height) {
    // The pen's outline adds to the size: with a pen of width 1, a width of 10 from x = 0 touches
    // columns 0 to 10.
    native_->painter.drawRect(x, y, width, height);
}

void TCanvas::Ellipse(double x, double y, double width, double height) {
    native_->painter.drawEllipse(QRectF(x, y, width, height));
}

void TCanvas::Ring(double cx, double cy, double inner, double outer, TColor colour) {
    const QPointF centre(cx, cy);
    QPainterPath band;
    band.addEllipse(centre, outer, outer);
    // The path's default odd-even rule leaves the inner circle empty: radii 3 and 5 give a band 2
    // wide. Without an inner radius the whole disc is filled.
    if (inner > 0) band.addEllipse(centre, inner, inner);
    native_->painter.fillPath(band, ToQColor(colour));
}

void TCanvas::TextCentred(const TRect& rect, const String& text) {
    // The text takes its colour from the pen, not the brush.
    native_->painter.drawText(ToQRect(rect), Qt::AlignCenter, text);
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    native_->painter.drawPixmap(x, y, PixmapOf(picture));
}
