// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and canvases on Win32 (graphics.h): GDI+ over premultiplied 32-bit pixels.
#include "graphics.h"

#include <cmath>

#include "win32/fonts_win32.h"
#include "win32/graphics_native.h"
#include "win32/widget.h"

namespace win32 {

// Draws pictures and shapes with GDI+ straight into pixel memory that the pictures own, or onto a
// window's device context. WrapPixels lays a GDI+ bitmap over a picture's pixels without copying,
// so the picture must outlive the wrapper; an empty picture gives null. A canvas on a picture
// draws through such a wrapper, while CanvasOnDc builds the state for one on a window. Callers use
// unscaled units, and the canvas's transform turns them into device pixels. Pen, brush and font
// are kept as state for later calls, and full transparency switches off what they draw.
std::unique_ptr<Gdiplus::Bitmap> WrapPixels(const Bitmap32& bitmap) {
    if (bitmap.empty()) return nullptr;
    GdiFlush();
    return std::make_unique<Gdiplus::Bitmap>(
        bitmap.width(), bitmap.height(), bitmap.width() * 4, PixelFormat32bppPARGB,
        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(bitmap.pixels())));
}

// The width and height are in unscaled units, as Fill draws them through the transform; x, y and
// the clip are device pixels.
std::unique_ptr<TCanvas::Native> CanvasOnDc(HDC dc, int x, int y, const RECT& clip, int width,
                                            int height) {
    EnsureGdiPlus();
    auto native = std::make_unique<TCanvas::Native>();
    native->graphics = std::make_unique<Gdiplus::Graphics>(dc);
    // Set before the transform, while coordinates still mean device pixels; afterwards the clip
    // would be shifted and scaled too.
    native->graphics->SetClip(
        Gdiplus::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    native->graphics->TranslateTransform(static_cast<Gdiplus::REAL>(x),
                                         static_cast<Gdiplus::REAL>(y));
    native->ratio = Scale();
    native->originX = x;
    native->originY = y;
    // The scale applies to a point before the shift: with x 100 and ratio 2, a point at 10 lands
    // on 2 * 10 + 100 = 120.
    native->graphics->ScaleTransform(static_cast<Gdiplus::REAL>(native->ratio),
                                     static_cast<Gdiplus::REAL>(native->ratio));
    native->width = width;
    native->height = height;
    // Kept for text, which TextOnDc draws with GDI rather than GDI+. A canvas on a picture has no
    // device context, and TextCentred tells the two apart by this.
    native->dc = dc;
    native->dcX = x;
    native->dcY = y;
    return native;
}

}  // namespace win32

namespace {

// GDI+ takes alpha first.
Gdiplus::Color ToColor(TColor colour) {
    return Gdiplus::Color(colour.a, colour.r, colour.g, colour.b);
}

using Gdiplus::REAL;

REAL R(double value) {
    return static_cast<REAL>(value);
}

}  // namespace

// Pictures.

TPicture::TPicture() : native_(std::make_unique<Native>()) {}

TPicture::TPicture(int width, int height, int scale) : native_(std::make_unique<Native>()) {
    // Only 1 and 2 are possible scales; any other value becomes 1. The bitmap gets the scaled
    // size: 30 by 20 at scale 2 holds 60 by 40 pixels.
    native_->scale = scale == 2 ? 2 : 1;
    native_->bitmap = win32::Bitmap32(width * native_->scale, height * native_->scale);
}

// On a screen scaled above 100 % the art's 2x picture is taken where there is one, at
// scale 2, as Qt takes "@2x" files; it is drawn smoothly scaled to the screen's scale.
TPicture TPicture::FromArt(const String& name) {
    TPicture picture;
    // A name that already asks for "@2x" must not get the suffix twice.
    if (ArtScale() == 2 && !name.contains("@2x")) {
        picture.native_->bitmap = win32::LoadImageResource(name.wide() + L"@2x.png");
        if (!picture.native_->bitmap.empty()) {
            picture.native_->scale = 2;
            return picture;
        }
    }
    // Also reached when there is no 2x picture. If this one is missing as well, the result is an
    // empty picture, which Draw skips.
    picture.native_->bitmap = win32::LoadImageResource(name.wide() + L".png");
    return picture;
}

TPicture::TPicture(const TPicture& other) : native_(std::make_unique<Native>(*other.native_)) {}
TPicture::TPicture(TPicture&& other) noexcept : native_(std::move(other.native_)) {
    // The source gets a fresh state, since the methods use native_ without testing it.
    other.native_ = std::make_unique<Native>();
}
TPicture& TPicture::operator=(const TPicture& other) {
    if (this != &other) *native_ = *other.native_;
    return *this;
}
TPicture& TPicture::operator=(TPicture&& other) noexcept {
    // A swap leaves both pictures with a valid state.
    if (this != &other) std::swap(native_, other.native_);
    return *this;
}
TPicture::~TPicture() = default;

bool TPicture::isEmpty() const {
    return native_->bitmap.empty();
}
int TPicture::width() const {
    // In unscaled units: a bitmap 64 pixels wide at scale 2 reports 32.
    return native_->bitmap.width() / native_->scale;
}
int TPicture::height() const {
    return native_->bitmap.height() / native_->scale;
}
int TPicture::scale() const {
    return native_->scale;
}
double TPicture::pixelRatio() const {
    return native_->scale;
}
void TPicture::setScale(int scale) {
    // Changes only how the pixels are counted, so width and height change while the bitmap stays
    // as it is.
    native_->scale = scale == 2 ? 2 : 1;
}

// The size is in unscaled units and the ratio is rounded to a whole scale: 40 by 30 at 2.0 makes
// 80 by 60 pixels. The whole source is stretched to fill it, whatever its proportions. If either
// bitmap is empty nothing is drawn.
TPicture TPicture::Scaled(int width, int height, double pixelRatio) const {
    TPicture scaled(width, height, static_cast<int>(std::lround(pixelRatio)));
    auto target = win32::WrapPixels(scaled.native_->bitmap);
    auto source = win32::WrapPixels(native_->bitmap);
    if (target && source) {
        win32::EnsureGdiPlus();
        Gdiplus::Graphics graphics(target.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        // Samples at pixel centres; otherwise the picture would shift by half a pixel and its
        // edges would blend unevenly.
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(source.get(),
                           Gdiplus::Rect(0, 0, static_cast<INT>(target->GetWidth()),
                                         static_cast<INT>(target->GetHeight())),
                           0, 0, static_cast<INT>(source->GetWidth()),
                           static_cast<INT>(source->GetHeight()), Gdiplus::UnitPixel);
    }
    return scaled;
}

// The pixels are the bitmap's own, in place.
struct TPixels::Native {};

// The cast selects the constructor below; without it this one would delegate to itself.
TPixels::TPixels(TPicture& picture) : TPixels(static_cast<const TPicture&>(picture)) {}

TPixels::TPixels(const TPicture& picture) : native_(std::make_unique<Native>()) {
    const win32::Bitmap32& bitmap = picture.native()->bitmap;
    // GDI may hold drawing back in a batch; it has to reach the memory before the pixels are read
    // or written directly.
    GdiFlush();
    // Points into the picture's bitmap, so it is valid only as long as that bitmap is neither
    // replaced nor destroyed.
    data_ = const_cast<std::uint32_t*>(bitmap.pixels());
    width_ = bitmap.width();
    height_ = bitmap.height();
    // Counted in pixels, not bytes: the rows follow each other without padding.
    stride_ = bitmap.width();
}

TPixels::~TPixels() = default;

// Canvases.

TCanvas::TCanvas(TPicture& picture) : native_(new Native), owned_(true) {
    win32::EnsureGdiPlus();
    native_->ratio = picture.scale();
    native_->width = picture.width();
    native_->height = picture.height();
    native_->surface = win32::WrapPixels(picture.native()->bitmap);
    // An empty picture has no surface and so no graphics object; the drawing methods test for that
    // and do nothing.
    if (native_->surface) {
        native_->graphics.reset(Gdiplus::Graphics::FromImage(native_->surface.get()));
        native_->graphics->ScaleTransform(R(native_->ratio), R(native_->ratio));
    }
}

TCanvas::~TCanvas() {
    if (owned_) {
        // The pixels are the picture's: GDI+ has written them in place once its
        // drawing is flushed.
        if (native_->graphics) native_->graphics->Flush(Gdiplus::FlushIntentionSync);
        // The graphics object draws on the surface, so it goes first.
        native_->graphics.reset();
        native_->surface.reset();
        delete native_;
    }
}

double TCanvas::pixelRatio() const {
    return native_->ratio;
}

// The text setting affects text drawn by GDI+ only. On a window, TextOnDc's font decides its own
// smoothing by its height.
void TCanvas::setAntialiased(bool on) {
    if (!native_->graphics) return;
    native_->graphics->SetSmoothingMode(on ? Gdiplus::SmoothingModeAntiAlias
                                           : Gdiplus::SmoothingModeNone);
    native_->graphics->SetTextRenderingHint(
        on ? Gdiplus::TextRenderingHintAntiAliasGridFit
           : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
}

// The colour serves lines, outlines and text alike; the width is in unscaled units.
void TCanvas::setPen(TColor colour, double width) {
    native_->pen = ToColor(colour);
    native_->penWidth = R(width);
}

void TCanvas::setBrush(TColor colour) {
    native_->brush = ToColor(colour);
}

void TCanvas::setFont(const TFont& font) {
    native_->font = font;
}

void TCanvas::Fill(TColor colour) {
    if (!native_->graphics) return;
    if (native_->surface) {
        // Clear replaces the old pixels, alpha included, rather than blending over them.
        native_->graphics->Clear(ToColor(colour));
        return;
    }
    // A window's buffer: the surface's own area only.
    const Gdiplus::CompositingMode old = native_->graphics->GetCompositingMode();
    // Copying makes a translucent colour replace what was there, as Clear does. The old mode is
    // put back, as other drawing relies on blending.
    native_->graphics->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    Gdiplus::SolidBrush brush(ToColor(colour));
    native_->graphics->FillRectangle(&brush, 0, 0, native_->width, native_->height);
    native_->graphics->SetCompositingMode(old);
}

// Takes its own colour and leaves the current brush alone.
void TCanvas::FillRect(const TRect& rect, TColor colour) {
    if (!native_->graphics || rect.isEmpty()) return;
    Gdiplus::SolidBrush brush(ToColor(colour));
    native_->graphics->FillRectangle(&brush, rect.left, rect.top, rect.width, rect.height);
}

void TCanvas::Line(int x0, int y0, int x1, int y1) {
    if (!native_->graphics || native_->pen.GetA() == 0) return;
    Gdiplus::Pen pen(native_->pen, native_->penWidth);
    // GDI+ draws nothing for a line without length, so a single point is filled as a square of one
    // unit.
    if (x0 == x1 && y0 == y1) {
        Gdiplus::SolidBrush dot(native_->pen);
        native_->graphics->FillRectangle(&dot, x0, y0, 1, 1);
        return;
    }
    // Pixel centres lie at half pixels: a line through them covers its end pixels.
    native_->graphics->DrawLine(&pen, R(x0 + 0.5), R(y0 + 0.5), R(x1 + 0.5), R(y1 + 0.5));
    // The line stops at the centre of its last pixel: from 2 to 6 it runs from 2.5 to 6.5. Filling
    // the end pixel completes it.
    Gdiplus::SolidBrush end(native_->pen);
    native_->graphics->FillRectangle(&end, x1, y1, 1, 1);
}

void TCanvas::Rectangle(int x, int y, int width, int height) {
    if (!native_->graphics) return;
    if (native_->brush.GetA() != 0) {
        Gdiplus::SolidBrush brush(native_->brush);
        // The far edges are included: width 10 at x 0 fills 11 columns, 0 to 10. The outline below
        // runs from 0.5 to 10.5, so a pen of width 1 covers columns 0 and 10, the border of the
        // same area.
        native_->graphics->FillRectangle(&brush, x, y, width + 1, height + 1);
    }
    if (native_->pen.GetA() != 0) {
        Gdiplus::Pen pen(native_->pen, native_->penWidth);
        native_->graphics->DrawRectangle(&pen, R(x + 0.5), R(y + 0.5), R(width), R(height));
    }
}

// Unlike Rectangle, adds no half pixel: the caller gives exact edges, and the outline lies half
// inside and half outside them.
void TCanvas::Ellipse(double x, double y, double width, double height) {
    if (!native_->graphics) return;
    if (native_->brush.GetA() != 0) {
        Gdiplus::SolidBrush brush(native_->brush);
        native_->graphics->FillEllipse(&brush, R(x), R(y), R(width), R(height));
    }
    if (native_->pen.GetA() != 0) {
        Gdiplus::Pen pen(native_->pen, native_->penWidth);
        native_->graphics->DrawEllipse(&pen, R(x), R(y), R(width), R(height));
    }
}

void TCanvas::Ring(double cx, double cy, double inner, double outer, TColor colour) {
    if (!native_->graphics || outer <= 0) return;
    // With alternate filling, an area inside both ellipses counts as outside, which leaves the
    // hole. With centre 10, outer 5 and inner 3, the bands from 5 to 7 and from 13 to 15 are
    // filled along the middle. An inner radius of 0 or less gives a full disc.
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddEllipse(R(cx - outer), R(cy - outer), R(2 * outer), R(2 * outer));
    if (inner > 0) path.AddEllipse(R(cx - inner), R(cy - inner), R(2 * inner), R(2 * inner));
    Gdiplus::SolidBrush brush(ToColor(colour));
    native_->graphics->FillPath(&brush, &path);
}

namespace {

// Text on a window's buffer: one line, centred both ways, in the font made as a
// control's font is.
void TextOnDc(TCanvas::Native& native, const TRect& rect, const String& text) {
    // GDI+ may still hold drawing back; without the flush it could land on top of the text.
    native.graphics->Flush(Gdiplus::FlushIntentionSync);
    const int ratio = static_cast<int>(std::lround(native.ratio));
    RECT area{native.dcX + rect.left * ratio, native.dcY + rect.top * ratio,
              native.dcX + rect.right() * ratio, native.dcY + rect.bottom() * ratio};
    HDC dc = native.dc;
    HFONT font = win32::CreatePixelFont(native.font.name.wide(), native.font.height * ratio,
                                        native.font.bold);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // GDI colours have no alpha, so a translucent pen gives opaque text here.
    const COLORREF oldColour =
        SetTextColor(dc, RGB(native.pen.GetR(), native.pen.GetG(), native.pen.GetB()));
    const std::wstring line = text.wide();
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    // The font must be out of the device context before it is deleted, and the context goes back
    // to its owner as it was.
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

}  // namespace

void TCanvas::TextCentred(const TRect& rect, const String& text) {
    if (!native_->graphics || native_->pen.GetA() == 0) return;
    if (native_->dc != nullptr) {
        TextOnDc(*native_, rect, text);
        return;
    }
    // Goes through the same face choice as the window's text, so a picture's text gets the same
    // typeface.
    const std::wstring face = win32::ResolveFace(native_->font.name.wide());
    Gdiplus::Font font(face.c_str(), R(native_->font.height),
                       native_->font.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush brush(native_->pen);
    const Gdiplus::RectF area(R(rect.left), R(rect.top), R(rect.width), R(rect.height));
    // A length of -1 means up to the terminating null. The pen's colour, not the brush's, paints
    // the text.
    native_->graphics->DrawString(text.c_str(), -1, &font, area, &format, &brush);
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    if (!native_->graphics || picture.isEmpty()) return;
    auto source = win32::WrapPixels(picture.native()->bitmap);
    // Both settings belong to the shared graphics object and are restored at the end, so that
    // later shapes are not shifted by the half-pixel offset.
    const Gdiplus::PixelOffsetMode oldOffset = native_->graphics->GetPixelOffsetMode();
    const Gdiplus::InterpolationMode oldInterpolation = native_->graphics->GetInterpolationMode();
    native_->graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // Pixel for pixel when the scales agree; smooth scaling otherwise.
    const double ratio = native_->ratio;
    // A 2x picture on a canvas of ratio 2 is copied exactly; on one of ratio 1 or 1.5 it is
    // resampled.
    const bool same = ratio == picture.scale();
    native_->graphics->SetInterpolationMode(same ? Gdiplus::InterpolationModeNearestNeighbor
                                                 : Gdiplus::InterpolationModeHighQualityBicubic);
    const INT sourceWidth = static_cast<INT>(source->GetWidth());
    const INT sourceHeight = static_cast<INT>(source->GetHeight());
    // At a whole ratio, whole coordinates land on whole device pixels without further work.
    if (ratio == std::floor(ratio)) {
        native_->graphics->DrawImage(source.get(),
                                     Gdiplus::Rect(x, y, picture.width(), picture.height()), 0, 0,
                                     sourceWidth, sourceHeight, Gdiplus::UnitPixel);
    } else {
        // At a scale such as 1.5 the picture is placed on whole device pixels, at one
        // size wherever it stands, rather than smeared over a fraction of a pixel.
        Gdiplus::Matrix transform;
        native_->graphics->GetTransform(&transform);
        // The target below is already in device pixels, so the scale must not apply again; only
        // the shift to the canvas's origin is put back.
        native_->graphics->ResetTransform();
        native_->graphics->TranslateTransform(R(native_->originX), R(native_->originY));
        // Position and size are rounded separately. At ratio 1.5 a picture 21 wide is always 32
        // pixels, as 31.5 rounds up. Rounding its two edges instead would give 32 at x 4 (6 to 38)
        // but 31 at x 5 (8 to 39).
        const Gdiplus::Rect area(static_cast<INT>(std::lround(x * ratio)),
                                 static_cast<INT>(std::lround(y * ratio)),
                                 static_cast<INT>(std::lround(picture.width() * ratio)),
                                 static_cast<INT>(std::lround(picture.height() * ratio)));
        native_->graphics->DrawImage(source.get(), area, 0, 0, sourceWidth, sourceHeight,
                                     Gdiplus::UnitPixel);
        native_->graphics->SetTransform(&transform);
    }
    native_->graphics->SetPixelOffsetMode(oldOffset);
    native_->graphics->SetInterpolationMode(oldInterpolation);
}
