// SPDX-License-Identifier: GPL-3.0-or-later
#include "hints.h"

#include <cmath>

namespace xqart {

namespace {

// The fraction of pixel (px, py) that lies between the radii `inner` and `outer` around
// `centre`, from 8 x 8 samples: the same on every machine, unlike a painter's edges.
double bandCoverage(int px, int py, double centre, double inner, double outer) {
    int inside = 0;
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const double dx = px + (i + 0.5) / 8.0 - centre;
            const double dy = py + (j + 0.5) / 8.0 - centre;
            const double d2 = dx * dx + dy * dy;
            if (d2 >= inner * inner && d2 <= outer * outer) ++inside;
        }
    }
    return inside / 64.0;
}

// A square image of `size` pixels in `colour`, each pixel as opaque as the band covers it.
QImage band(int size, double inner, double outer, const QColor& colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    const double centre = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double cover = bandCoverage(x, y, centre, inner, outer);
            const int alpha = static_cast<int>(std::lround(cover * colour.alpha()));
            image.setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    return image;
}

}  // namespace

QImage drawCheckRing(int scale) {
    return band(kRingSize * scale, kRingInner * scale, kRingOuter * scale, kRingColour);
}

QImage drawMoveDot(int scale) {
    return band(kDotSize * scale, 0.0, kDotRadius * scale, kDotColour);
}

}  // namespace xqart
