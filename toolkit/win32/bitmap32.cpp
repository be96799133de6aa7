// SPDX-License-Identifier: GPL-3.0-or-later
// 32-bit premultiplied DIB sections: made, loaded from the resources, blended.
#include "bitmap32.h"

// GDI+'s C++ header expects min and max from windows.h, which NOMINMAX removes.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace win32 {

// If the size is refused or the DIB section cannot be made, the members keep their defaults and
// empty() holds.
Bitmap32::Bitmap32(int width, int height) {
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr) return;
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    std::memset(pixels_, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

Bitmap32::~Bitmap32() {
    release();
}

// Copies the pixels into a DIB section of its own. The DC is not copied: the new picture makes one
// when dc() is first called.
Bitmap32::Bitmap32(const Bitmap32& other) : Bitmap32(other.width_, other.height_) {
    if (pixels_ != nullptr) {
        // GDI batches its drawing; without the flush the copy could miss what was last drawn into
        // other.
        GdiFlush();
        std::memcpy(pixels_, other.pixels_,
                    static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    }
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
    // The copy is complete before the move assignment releases the old picture.
    if (this != &other) *this = Bitmap32(other);
    return *this;
}

// The members start at their defaults, so the swap in the move assignment leaves other empty.
Bitmap32::Bitmap32(Bitmap32&& other) noexcept {
    *this = std::move(other);
}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
    if (this == &other) return *this;
    // Must come before the swaps: it frees the old handles and resets the members, and other then
    // receives the empty state.
    release();
    std::swap(bitmap_, other.bitmap_);
    std::swap(dc_, other.dc_);
    std::swap(previous_, other.previous_);
    std::swap(pixels_, other.pixels_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

void Bitmap32::release() {
    if (dc_ != nullptr) {
        // A bitmap still selected into a DC cannot be deleted, so the DC's first bitmap goes back
        // before DeleteObject below.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    dc_ = nullptr;
    previous_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = 0;
}

// Outside the picture the answer is 0, a transparent pixel. In a picture 10 wide, (3, 2) is at
// index 2 * 10 + 3 = 23.
std::uint32_t Bitmap32::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    GdiFlush();
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

HDC Bitmap32::dc() {
    if (dc_ == nullptr && bitmap_ != nullptr) {
        dc_ = CreateCompatibleDC(nullptr);
        // The DC's own bitmap is kept for release() to put back. An empty picture never gets here
        // and returns a null DC.
        previous_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
}

// The area is clipped to the picture: left -5 and right 20 on a width of 10 cover columns 0 to 9.
// Only the alpha byte changes, so 0x00102030 becomes 0xff102030.
void Bitmap32::MakeOpaque(const RECT& area) {
    GdiFlush();
    const int left = std::max(0, static_cast<int>(area.left));
    const int right = std::min(width_, static_cast<int>(area.right));
    const int top = std::max(0, static_cast<int>(area.top));
    const int bottom = std::min(height_, static_cast<int>(area.bottom));
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
        for (int x = left; x < right; ++x) row[x] |= 0xff000000u;
    }
}

// The colour must already be multiplied by its alpha: half-transparent red is 0x80800000, not
// 0x80ff0000.
void Bitmap32::Fill(std::uint32_t premultipliedArgb) {
    GdiFlush();
    std::fill(pixels_, pixels_ + static_cast<size_t>(width_) * static_cast<size_t>(height_),
              premultipliedArgb);
}

void Bitmap32::Blend(HDC target, int x, int y) const {
    BlendScaled(target, x, y, width_, height_);
}

void Bitmap32::BlendScaled(HDC target, int x, int y, int width, int height) const {
    if (bitmap_ == nullptr) return;
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(source, bitmap_);
    // The constant alpha of 255 leaves the pixels' own alpha to decide; AC_SRC_ALPHA expects
    // premultiplied colours.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, x, y, width, height, source, 0, 0, width_, height_, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

namespace {

// Holds the token that startup gives and shutdown needs.
struct GdiPlusSession {
    GdiPlusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    ~GdiPlusSession() { Gdiplus::GdiplusShutdown(token); }
    ULONG_PTR token = 0;
};

}  // namespace

void EnsureGdiPlus() {
    // A local static is constructed on the first call only, even with several threads, and
    // destroyed at exit.
    static GdiPlusSession session;
}

// The result stays empty unless every step succeeds, so callers need only test empty().
Bitmap32 DecodeImage(const void* data, std::size_t size) {
    EnsureGdiPlus();
    IStream* stream = SHCreateMemStream(static_cast<const BYTE*>(data), static_cast<UINT>(size));
    if (stream == nullptr) return {};
    Bitmap32 result;
    {
        // The inner block destroys the decoder before the stream it reads from is released.
        Gdiplus::Bitmap decoded(stream);
        const int width = static_cast<int>(decoded.GetWidth());
        const int height = static_cast<int>(decoded.GetHeight());
        if (decoded.GetLastStatus() == Gdiplus::Ok && width > 0 && height > 0) {
            Bitmap32 picture(width, height);
            // GDI+ writes the premultiplied pixels straight into the DIB section.
            Gdiplus::BitmapData lock{};
            lock.Width = static_cast<UINT>(width);
            lock.Height = static_cast<UINT>(height);
            // Rows of 32-bit pixels need no padding, so the stride matches the DIB section: 100
            // pixels make 400 bytes.
            lock.Stride = width * 4;
            lock.PixelFormat = PixelFormat32bppPARGB;
            lock.Scan0 = picture.pixels();
            Gdiplus::Rect whole(0, 0, width, height);
            // The lock fails if the DIB section could not be made, so that is tested first.
            if (!picture.empty() &&
                decoded.LockBits(&whole,
                                 Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                 PixelFormat32bppPARGB, &lock) == Gdiplus::Ok) {
                // The lock has to end before the picture is handed over, as it refers to the
                // picture's pixels.
                decoded.UnlockBits(&lock);
                result = std::move(picture);
            }
        }
    }
    stream->Release();
    return result;
}

Bitmap32 LoadImageResource(std::wstring_view name) {
    // Resource names cannot hold "@": board@2x.png is stored as board_2x.png.
    std::wstring key(name);
    std::replace(key.begin(), key.end(), L'@', L'_');
    HRSRC found = FindResourceW(nullptr, key.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (found == nullptr) return {};
    // Resource memory belongs to the loaded module, so nothing is freed here.
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return DecodeImage(data, SizeofResource(nullptr, found));
}

}  // namespace win32
