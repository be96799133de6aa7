// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as canvases of the page, and the canvas that draws on them (and on paint
// boxes) with the page's 2D drawing.
#include "graphics.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "web_native.h"

// The other constructors delegate here, so native_ exists before their bodies run. An id of 0
// stands for a picture without a canvas.
TPicture::TPicture() : native_(std::make_unique<Native>()) {}

// Width and height are in logical units: 100 by 50 at scale 2 makes a canvas of 200 by 100 pixels,
// while width() still answers 100.
TPicture::TPicture(int width, int height, int scale) : TPicture() {
    native_->id = xq_new_picture(width * scale, height * scale);
    native_->scale = scale;
    xq_set_picture_scale(native_->id, scale);
}

// The page loads the art before the program starts (index.html); the 2x picture of
// the art serves a screen of twice the density, as Qt picks "@2x" files.
TPicture TPicture::FromArt(const String& name) {
    TPicture picture;
    // A name that already asks for "@2x" is looked up as it stands, so the suffix is not added
    // twice.
    const bool doubled = xq_screen_scale() == 2 && !name.contains("@2x");
    int id = doubled ? xq_art_picture((name + "@2x").c_str()) : 0;
    if (id != 0) {
        picture.native_->scale = 2;
    } else {
        // Also reached when the screen is doubled but the art has no 2x picture; the scale then
        // stays at its default.
        id = xq_art_picture(name.c_str());
    }
    picture.native_->id = id;
    if (id != 0) xq_set_picture_scale(id, picture.native_->scale);
    return picture;
}

TPicture::TPicture(const TPicture& other) : TPicture() {
    *this = other;
}
// Swapping with a fresh empty picture leaves the other one with no canvas to free.
TPicture::TPicture(TPicture&& other) noexcept : TPicture() {
    std::swap(native_->id, other.native_->id);
    std::swap(native_->scale, other.native_->scale);
}
TPicture& TPicture::operator=(const TPicture& other) {
    // Without this check a self-assignment would free the canvas before copying it.
    if (this == &other) return *this;
    if (native_->id != 0) xq_free(native_->id);
    // The pixels are copied, not the id, because each picture frees its own canvas.
    native_->id = other.native_->id != 0 ? xq_copy_picture(other.native_->id) : 0;
    native_->scale = other.native_->scale;
    return *this;
}
// The old canvas passes to the other picture and is freed when that one ends or is assigned to,
// not here.
TPicture& TPicture::operator=(TPicture&& other) noexcept {
    std::swap(native_->id, other.native_->id);
    std::swap(native_->scale, other.native_->scale);
    return *this;
}
TPicture::~TPicture() {
    if (native_ && native_->id != 0) xq_free(native_->id);
}

bool TPicture::isEmpty() const {
    return native_->id == 0 || xq_picture_width(native_->id) == 0;
}
int TPicture::width() const {
    // The canvas counts real pixels, so they are divided back to logical units; a remainder is
    // dropped, 65 at scale 2 giving 32.
    return native_->id == 0 ? 0 : xq_picture_width(native_->id) / native_->scale;
}
int TPicture::height() const {
    return native_->id == 0 ? 0 : xq_picture_height(native_->id) / native_->scale;
}
int TPicture::scale() const {
    return native_->scale;
}
// Changes the logical size, not the pixels: a canvas 64 wide reads as 64 at scale 1 and 32 at
// scale 2. Values below 1 become 1, which keeps width() and height() from dividing by zero.
void TPicture::setScale(int scale) {
    native_->scale = scale < 1 ? 1 : scale;
    if (native_->id != 0) xq_set_picture_scale(native_->id, native_->scale);
}

TCanvas::TCanvas(TPicture& picture) : native_(new Native), owned_(true) {
    // The id and scale are taken once, so the picture must keep its canvas while this object
    // draws; assigning to the picture would free or exchange it.
    native_->surface = picture.native()->id;
    native_->scale = picture.scale();
}

TCanvas::~TCanvas() {
    // The paint box passes a Native from its own stack, which must not be deleted here.
    if (owned_) delete native_;
}

double TCanvas::pixelRatio() const {
    return native_->scale;
}

void TCanvas::setAntialiased(bool on) {
    native_->antialiased = on;
}

void TCanvas::setPen(TColor colour, double width) {
    // A fully transparent colour is stored as no pen at all, which Line and TextCentred test for.
    native_->pen = colour.a == 0 ? std::string() : web::CssColour(colour);
    native_->penWidth = width;
}

void TCanvas::setBrush(TColor colour) {
    native_->brush = colour.a == 0 ? std::string() : web::CssColour(colour);
}

void TCanvas::setFont(const TFont& font) {
    native_->font = web::CssFont(font);
}

// Expands to the six leading arguments shared by the clipped drawing calls. Coordinates are passed
// on in logical units, with the scale beside them.
#define XQ_SURFACE(n) \
    (n)->surface, (n)->scale, (n)->clip.left, (n)->clip.top, (n)->clip.width, (n)->clip.height

void TCanvas::Fill(TColor colour) {
    if (native_->surface == 0) return;
    // No clip is passed here, unlike in the other drawing calls.
    xq_paint_fill(native_->surface, native_->scale, colour.r, colour.g, colour.b, colour.a);
}

// Takes its colour from the argument and leaves the current pen and brush unused and unchanged.
void TCanvas::FillRect(const TRect& rect, TColor colour) {
    if (native_->surface == 0) return;
    xq_paint_rect(XQ_SURFACE(native_), rect.left, rect.top, rect.width, rect.height,
                  web::CssColour(colour).c_str(), "", 0, 1);
}

void TCanvas::Line(int x0, int y0, int x1, int y1) {
    if (native_->surface == 0 || native_->pen.empty()) return;
    xq_paint_line(XQ_SURFACE(native_), x0, y0, x1, y1, native_->pen.c_str(), native_->penWidth,
                  native_->antialiased);
}

void TCanvas::Rectangle(int x, int y, int width, int height) {
    if (native_->surface == 0) return;
    xq_paint_rect(XQ_SURFACE(native_), x, y, width, height, native_->brush.c_str(),
                  native_->pen.c_str(), native_->penWidth, native_->antialiased);
}

void TCanvas::Ellipse(double x, double y, double width, double height) {
    if (native_->surface == 0) return;
    xq_paint_ellipse(XQ_SURFACE(native_), x, y, width, height, native_->brush.c_str(),
                     native_->pen.c_str(), native_->penWidth, native_->antialiased);
}

void TCanvas::Ring(double cx, double cy, double inner, double outer, TColor colour) {
    if (native_->surface == 0) return;
    xq_paint_ring(XQ_SURFACE(native_), cx, cy, inner, outer, web::CssColour(colour).c_str());
}

void TCanvas::TextCentred(const TRect& rect, const String& text) {
    if (native_->surface == 0) return;
    // Before the first setFont the default TFont is used.
    const std::string font = native_->font.empty() ? web::CssFont(TFont{}) : native_->font;
    // Text takes the pen's colour, not the brush's; with no pen it is drawn fully transparent.
    xq_paint_text(XQ_SURFACE(native_), rect.left, rect.top, rect.width, rect.height, text.c_str(),
                  font.c_str(), native_->pen.empty() ? "rgba(0,0,0,0)" : native_->pen.c_str());
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    if (native_->surface == 0 || picture.native()->id == 0) return;
    // The picture's scale goes along with the canvas's own, as the two may differ.
    xq_paint_picture(XQ_SURFACE(native_), x, y, picture.native()->id, picture.scale());
}

double TPicture::pixelRatio() const {
    return native_->scale;
}

// A ratio of 1.5 or more gives scale 2, anything lower scale 1. Asking for 100 by 50 at ratio 2
// resizes a copy to 200 by 100 pixels, and this picture stays as it was.
TPicture TPicture::Scaled(int width, int height, double pixelRatio) const {
    const int scale = pixelRatio >= 1.5 ? 2 : 1;
    TPicture scaled(*this);
    // An empty source still yields a canvas of the wanted size.
    if (scaled.native_->id == 0) return TPicture(width, height, scale);
    xq_resize_picture(scaled.native_->id, width * scale, height * scale);
    scaled.setScale(scale);
    return scaled;
}

// The picture's pixels copied out of its canvas (premultiplied 0xAARRGGBB, as the
// shared code reads them); a writable view puts them back when it ends.
struct TPixels::Native {
    // Rows follow each other without gaps, so the stride equals the width and counts pixels, not
    // bytes.
    std::vector<std::uint32_t> pixels;
    int writeBack = 0;  // the picture's canvas, for a writable view
};

// The cast picks the read-only constructor, which copies the pixels; without it this one would
// delegate to itself.
TPixels::TPixels(TPicture& picture) : TPixels(static_cast<const TPicture&>(picture)) {
    native_->writeBack = picture.native()->id;
}

TPixels::TPixels(const TPicture& picture) : native_(std::make_unique<Native>()) {
    const int id = picture.native()->id;
    if (id == 0) return;
    width_ = xq_picture_width(id);
    height_ = xq_picture_height(id);
    stride_ = width_;
    native_->pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (!native_->pixels.empty()) xq_read_pixels(id, native_->pixels.data());
    // Points into the vector, which must not be resized while the view lives.
    data_ = native_->pixels.data();
}

TPixels::~TPixels() {
    // Changes reach the picture only now, over anything drawn on it since the view began, so the
    // picture must still have the same canvas and size.
    if (native_->writeBack != 0 && !native_->pixels.empty())
        xq_write_pixels(native_->writeBack, native_->pixels.data());
}
