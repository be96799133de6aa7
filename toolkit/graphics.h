// SPDX-License-Identifier: GPL-3.0-or-later
// Colours, points, rectangles, pictures and the canvas they are drawn with. Geometry is
// in logical pixels: a picture or a surface may have more device pixels than that (a
// scale of 2 on a high-density screen), which only the back-end sees, except where
// pixelRatio() tells which of two prepared pictures fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fonts.h"
#include "native.h"

// A colour with alpha: a = 255 is opaque, 0 fully transparent.
struct TColor {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    constexpr TColor() = default;
    constexpr TColor(int red, int green, int blue, int alpha = 255)
        : r(static_cast<unsigned char>(red)),
          g(static_cast<unsigned char>(green)),
          b(static_cast<unsigned char>(blue)),
          a(static_cast<unsigned char>(alpha)) {}
    friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor clBlack(0, 0, 0);
constexpr TColor clWhite(255, 255, 255);
constexpr TColor clTransparent(0, 0, 0, 0);

struct TPoint {
    int x = 0, y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle of width × height pixels with its top left pixel at (left, top); it
// covers the columns left to left + width - 1. Empty when either size is 0 or less.
struct TRect {
    int left = 0, top = 0, width = 0, height = 0;

    constexpr int right() const { return left + width; }   // first column past it
    constexpr int bottom() const { return top + height; }  // first row past it
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr TPoint topLeft() const { return {left, top}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A picture: width × height logical pixels with alpha, held at a scale of 1 or 2 device
// pixels per logical pixel. Copies are independent pictures (drawing into one leaves the
// others as they were); the back-end may share the pixels until one is changed.
class TPicture {
  public:
    struct Native;  // the back-end's image

    // An empty picture (0 × 0).
    TPicture();
    // A fully transparent picture of width × height logical pixels at scale (1 or 2).
    TPicture(int width, int height, int scale = 1);
    // A picture of the program's compiled-in art: "board", "piece00" to "piece13",
    // "check-ring", "check-ring@2x", "move-dot", "move-dot@2x", "icon-16" to
    // "icon-256". An empty picture when the program holds no such art. Its scale is 1;
    // setScale(2) makes a 2x picture's logical size half its pixel size.
    static TPicture FromArt(const String& name);

    TPicture(const TPicture& other);
    TPicture(TPicture&& other) noexcept;
    TPicture& operator=(const TPicture& other);
    TPicture& operator=(TPicture&& other) noexcept;
    ~TPicture();

    bool isEmpty() const;
    int width() const;   // logical pixels
    int height() const;  // logical pixels
    int scale() const;
    // Device pixels per logical pixel, as the widget set holds it (a picture made for a
    // screen at 150 % holds 1.5).
    double pixelRatio() const;
    // Keeps the pixels and changes the logical size: pixel size / scale.
    void setScale(int scale);
    // A new picture of width × height logical pixels at pixelRatio, smoothly scaled
    // from this one.
    TPicture Scaled(int width, int height, double pixelRatio) const;

    Native* native() const { return native_.get(); }

  private:
    std::unique_ptr<Native> native_;
};

// A picture's device pixels for reading and changing them one by one: premultiplied
// 0xAARRGGBB, rows from the top. While it exists nothing else may draw into the picture;
// made over a TPicture&, it leaves the changes in the picture when it ends.
class TPixels {
  public:
    struct Native;  // the back-end's view of the pixels

    explicit TPixels(TPicture& picture);
    // Reading only: the picture stays as it was.
    explicit TPixels(const TPicture& picture);
    ~TPixels();
    TPixels(const TPixels&) = delete;
    TPixels& operator=(const TPixels&) = delete;

    int width() const { return width_; }    // device pixels
    int height() const { return height_; }  // device pixels
    std::uint32_t* row(int y) { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    const std::uint32_t* row(int y) const {
        return data_ + static_cast<std::ptrdiff_t>(y) * stride_;
    }

  private:
    std::unique_ptr<Native> native_;
    // Set by the back-end: the first row, and the distance from one row to the next.
    std::uint32_t* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

// Draws on a surface: a picture (a canvas made for it) or a paint box (the canvas its
// OnPaint is given, clipped to the part being painted). Pen and brush start as black
// 1-pixel pen and no brush; antialiasing starts off.
class TCanvas {
  public:
    struct Native;  // the back-end's painter

    // Draws into picture for as long as the canvas exists; the picture must outlive it.
    explicit TCanvas(TPicture& picture);
    // Used by the back-end for a paint box; the canvas does not own native.
    explicit TCanvas(Native* native) : native_(native), owned_(false) {}
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Device pixels per logical pixel of the surface (1 or 2).
    double pixelRatio() const;

    void setAntialiased(bool on);
    // Lines and outlines: a pen of this colour and width; a = 0 draws none.
    void setPen(TColor colour, double width = 1.0);
    // Insides of rectangles and ellipses: a = 0 leaves them unfilled.
    void setBrush(TColor colour);
    void setFont(const TFont& font);

    // Every pixel of the surface replaced by colour (alpha included).
    void Fill(TColor colour);
    // The rectangle's pixels blended with colour, whatever the pen and brush.
    void FillRect(const TRect& rect, TColor colour);
    // A line from (x0, y0) to (x1, y1), both ends included, with the pen.
    void Line(int x0, int y0, int x1, int y1);
    // An outline with the pen around the rectangle (x, y, width + 1, height + 1), the
    // inside filled with the brush.
    void Rectangle(int x, int y, int width, int height);
    // An ellipse in the rectangle (x, y, width, height), outlined with the pen and
    // filled with the brush; fractional for antialiased drawing.
    void Ellipse(double x, double y, double width, double height);
    // The ring between the circles of radius inner and outer around (cx, cy), filled
    // with colour; inner = 0 gives a disc.
    void Ring(double cx, double cy, double inner, double outer, TColor colour);
    // text in the font, with the pen's colour, centred in rect.
    void TextCentred(const TRect& rect, const String& text);
    // picture at its logical size with its top left at (x, y), blended over the surface.
    void Draw(int x, int y, const TPicture& picture);

    Native* native() const { return native_; }

  private:
    Native* native_;
    bool owned_;
};
