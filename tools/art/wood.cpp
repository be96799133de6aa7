// SPDX-License-Identifier: GPL-3.0-or-later
#include "wood.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace xqart {

namespace {

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float mixf(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

QColor woodAt(const WoodStyle& s, double xd, double yd) {
    const float x = static_cast<float>(xd);
    const float y = static_cast<float>(yd);
    // Slow bends of the whole grain, stronger across it than along it.
    const float bendY = (fbm(x * 0.005f, y * 0.02f, s.seed, 4) - 0.5f) * 46.0f * s.warp;
    const float bendX = (fbm(x * 0.01f + 3.1f, y * 0.01f, s.seed + 7, 3) - 0.5f) * 30.0f * s.warp;
    const float dx = (x + bendX - static_cast<float>(s.heart.x())) * s.stretch;
    const float dy = y + bendY - static_cast<float>(s.heart.y());
    const float radius = std::sqrt(dx * dx + dy * dy);
    // Rings are not evenly spaced: a slow noise stretches and squeezes them.
    const float jitter = (fbm(x * 0.004f, y * 0.025f, s.seed + 3, 3) - 0.5f) * 2.5f;
    const float t = radius / s.ringSpacing + jitter;
    const float f = t - std::floor(t);
    // Earlywood darkens gradually into the latewood band, which ends sharply.
    const float band = 0.35f * smoothstep(0.2f, 0.9f, f) +
                       0.65f * smoothstep(0.72f, 0.93f, f) * (1.0f - smoothstep(0.93f, 0.995f, f));
    // Fine fibres: noise drawn far out along the grain.
    const float fib = fbm(x * 0.012f, y * 0.9f, s.seed + 11, 3) - 0.5f;
    // Pores: short dark dashes, mostly inside the dark bands.
    const float pore = smoothstep(0.74f, 0.9f, fbm(x * 0.09f, y * 1.4f, s.seed + 23, 2));
    const float broad = fbm(x * 0.004f, y * 0.012f, s.seed + 19, 3) - 0.5f;
    const float shade = std::clamp(
        0.55f * band + s.fiber * fib + s.pores * pore * (0.3f + band) + s.tone * broad * 2.0f,
        -0.25f, 1.1f);
    const float r = mixf(s.early.redF(), s.late.redF(), shade);
    const float g = mixf(s.early.greenF(), s.late.greenF(), shade);
    const float b = mixf(s.early.blueF(), s.late.blueF(), shade);
    return QColor::fromRgbF(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f),
                            std::clamp(b, 0.0f, 1.0f));
}

void fillWood(QImage& image, const QRect& area, int scale, const WoodStyle& style, QPointF origin) {
    const QRect pixels(area.x() * scale, area.y() * scale, area.width() * scale,
                       area.height() * scale);
    const QRect clipped = pixels.intersected(image.rect());
    for (int py = clipped.top(); py <= clipped.bottom(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        const double y = (py + 0.5) / scale + origin.y();
        for (int px = clipped.left(); px <= clipped.right(); ++px) {
            const double x = (px + 0.5) / scale + origin.x();
            line[px] = woodAt(style, x, y).rgb();
        }
    }
}

}  // namespace xqart
