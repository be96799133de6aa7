// SPDX-License-Identifier: GPL-3.0-or-later
// A 32-bit picture for GDI: a top-down DIB section of premultiplied BGRA pixels, so that
// the same pixels can be read and written by the program, drawn into with GDI through
// its own memory DC, and blended onto a window with AlphaBlend (per-pixel alpha).
// PNG files are decoded with GDI+, which every Windows has.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace win32 {

class Bitmap32 {
  public:
    Bitmap32() = default;
    // A fully transparent picture; a size of 0 or less gives an empty one.
    Bitmap32(int width, int height);
    ~Bitmap32();
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&& other) noexcept;
    Bitmap32& operator=(Bitmap32&& other) noexcept;

    bool empty() const { return bitmap_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Row y starts at pixels() + y * width(); each pixel is premultiplied 0xAARRGGBB.
    std::uint32_t* pixels() { return pixels_; }
    const std::uint32_t* pixels() const { return pixels_; }
    std::uint32_t pixel(int x, int y) const;

    // A memory DC with the picture selected, for drawing into it with GDI (made on first
    // use, kept while the picture lives). GDI leaves alpha at 0 where it draws: call
    // MakeOpaque over what was drawn. Call GdiFlush before touching pixels() again.
    HDC dc();
    void MakeOpaque(const RECT& area);

    void Fill(std::uint32_t premultipliedArgb);
    // Blends the picture onto dc with its top left at (x, y), using per-pixel alpha.
    void Blend(HDC target, int x, int y) const;
    // The same, scaled to width x height pixels.
    void BlendScaled(HDC target, int x, int y, int width, int height) const;

  private:
    void release();

    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Starts GDI+ once per process (and shuts it down at exit); the loaders call it.
void EnsureGdiPlus();
// Decodes a PNG (or any format GDI+ reads) from memory; an empty picture if it cannot.
Bitmap32 DecodeImage(const void* data, std::size_t size);
// A picture compiled into the program as an RCDATA resource, by its file name (e.g.
// "board@2x.png", in any case); an empty picture if there is none.
Bitmap32 LoadImageResource(std::wstring_view name);

}  // namespace win32
