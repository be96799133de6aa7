// SPDX-License-Identifier: GPL-3.0-or-later
#include "relief.h"

#include <algorithm>
#include <cmath>

namespace xqart {

// Keeps one height per pixel, zero at first, and uses the heights to shade an image. Marks are
// gathered first with add and addPlate, which sum into the same field, negative for cuts and
// positive for raised parts. apply then lights the slopes, while darken reads the heights as
// shadow strength; neither changes the field. Both index the image by this size, so it must be at
// least as large and hold 32-bit pixels.
Relief::Relief(QSize size)
    : size_(size), height_(static_cast<size_t>(size.width()) * size.height(), 0.0f) {}

// Coordinates outside repeat the nearest edge pixel, so callers can ask for neighbours at the
// border. The size must not be empty.
float Relief::at(int x, int y) const {
    x = std::clamp(x, 0, size_.width() - 1);
    y = std::clamp(y, 0, size_.height() - 1);
    return height_[static_cast<size_t>(y) * size_.width() + x];
}

void Relief::blur(std::vector<float>& field, int radius) const {
    if (radius <= 0) return;
    const int w = size_.width();
    const int h = size_.height();
    // Rows are averaged into this buffer and columns back into the field; averaging in place would
    // read values already blurred.
    std::vector<float> tmp(field.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // Two box passes in each direction come close to a Gaussian.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    // Clamping repeats the edge value, so each sum always has 2 * radius + 1 terms
                    // and norm fits at the border too.
                    sum += field[static_cast<size_t>(y) * w + std::clamp(x + k, 0, w - 1)];
                }
                tmp[static_cast<size_t>(y) * w + x] = sum * norm;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    sum += tmp[static_cast<size_t>(std::clamp(y + k, 0, h - 1)) * w + x];
                }
                field[static_cast<size_t>(y) * w + x] = sum * norm;
            }
        }
    }
}

void Relief::add(const std::function<void(QPainter&)>& paint, float depth, int soften) {
    QImage mask(size_, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // White is only a default, as just the alpha is read below. The pen is on, so a callback
        // that wants no outline must turn it off.
        p.setPen(Qt::white);
        p.setBrush(Qt::white);
        paint(p);
    }
    std::vector<float> field(height_.size());
    for (int y = 0; y < size_.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < size_.width(); ++x) {
            field[static_cast<size_t>(y) * size_.width() + x] = qAlpha(line[x]) / 255.0f;
        }
    }
    // Only the new mark is softened; heights from earlier calls stay sharp.
    blur(field, soften);
    for (size_t i = 0; i < field.size(); ++i) height_[i] += depth * field[i];
}

void Relief::addPlate(const QRect& rect, float height, float bevel) {
    const QRect r = rect.intersected(QRect(QPoint(0, 0), size_));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Measured from the full rectangle, not the clipped one, so a plate running off the
            // image gets no bevel at the image's border.
            const float edge = static_cast<float>(
                std::min({x - rect.left(), rect.right() - x, y - rect.top(), rect.bottom() - y}));
            // With a bevel of 4 the rise from the edge inwards is 0.125, 0.375, 0.625, 0.875, then
            // 1. The bevel must be above zero.
            const float rise = std::min(1.0f, (edge + 0.5f) / bevel);
            height_[static_cast<size_t>(y) * size_.width() + x] += height * rise;
        }
    }
}

void Relief::apply(QImage& image, float strength, float depthDarkening) const {
    // Light from the upper left, fairly low so that shallow cuts still show.
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
    for (int y = 0; y < size_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size_.width(); ++x) {
            const float gx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
            const float gy = (at(x, y + 1) - at(x, y - 1)) * 0.5f * strength;
            // Untouched flat ground keeps its exact colour.
            if (gx == 0.0f && gy == 0.0f && at(x, y) == 0.0f) continue;
            const float len = std::sqrt(gx * gx + gy * gy + 1.0f);
            // The surface normal is (-gx, -gy, 1) / len. Dividing by lz makes level ground come
            // out as 1, leaving its brightness unchanged.
            const float lit = (-gx * lx - gy * ly + lz) / (len * lz);
            float factor = std::max(0.4f, 1.0f + (lit - 1.0f) * 0.8f);
            const float h = at(x, y);
            // Cuts darken with depth: h = -0.5 with depthDarkening 0.4 gives 0.8, and the floor is
            // 0.55.
            if (h < 0.0f) factor *= std::max(0.55f, 1.0f + h * depthDarkening);
            const QRgb c = line[x];
            const int a = qAlpha(c);
            auto channel = [factor, a](int v) {
                // Brightening moves towards alpha, which is white when premultiplied: v = 100, a =
                // 255 and factor 1.5 give 162.
                const float out = factor > 1.0f ? v + (a - v) * (factor - 1.0f) * 0.8f : v * factor;
                return std::clamp(static_cast<int>(std::lround(out)), 0, 255);
            };
            // Premultiplied pixels: scale the colour channels, never above alpha.
            line[x] = qRgba(std::min(channel(qRed(c)), a), std::min(channel(qGreen(c)), a),
                            std::min(channel(qBlue(c)), a), a);
        }
    }
}

}  // namespace xqart

namespace xqart {

void Relief::darken(QImage& image, float amount) const {
    for (int y = 0; y < size_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size_.width(); ++x) {
            // Height 1 with amount 0.5 halves the colour; cuts clamp to 0 and change nothing.
            // Alpha is kept.
            const float f = 1.0f - amount * std::clamp(at(x, y), 0.0f, 1.0f);
            const QRgb c = line[x];
            line[x] = qRgba(static_cast<int>(qRed(c) * f), static_cast<int>(qGreen(c) * f),
                            static_cast<int>(qBlue(c) * f), qAlpha(c));
        }
    }
}

}  // namespace xqart
