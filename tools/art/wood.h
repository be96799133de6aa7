// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>

namespace xqart {

// How a piece of wood looks. Lengths are in 1x picture pixels; the grain runs
// along x, growth rings are ellipses around `heart`, drawn out along x by
// 1 / `stretch`, and bent by noise so that no two rings are alike.
struct WoodStyle {
    uint32_t seed = 1;
    QColor early{238, 206, 156};  // the light wood between the rings
    QColor late{196, 146, 88};    // the dark band at the end of each ring
    QPointF heart{300.0, -900.0};
    float stretch = 0.25f;
    float ringSpacing = 11.0f;
    float warp = 1.0f;    // how strongly the rings wander
    float fiber = 0.16f;  // the fine streaks along the grain
    float pores = 0.06f;  // tiny dark pores in the rings
    float tone = 0.14f;   // broad light and dark patches
};

// The colour of the wood at picture point (x, y), in 1x pixels.
QColor woodAt(const WoodStyle& style, double x, double y);

// Fills `area` (in 1x pixels) of `image`, which is drawn at `scale` image
// pixels per picture pixel, with the wood of `style`; `origin` shifts the
// pattern so that separate pieces of wood can share a style.
void fillWood(QImage& image, const QRect& area, int scale, const WoodStyle& style,
              QPointF origin = {});

}  // namespace xqart
