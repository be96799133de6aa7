// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "relief.h"
#include "text.h"
#include "wood.h"

namespace xqart {

namespace {

// Paints round wooden pieces and builds the application icon from them. pieceLook turns an index
// into a character, an ink and a wood seed; paintPiece then shades the disc pixel by pixel, draws
// ring and character over it with QPainter, trims the result and lays it on the caller's image.
// Sizes are given for a disc of radius 20 and multiplied by a unit, so a piece keeps its
// proportions at every scale. drawPiece and drawIcon both go through paintPiece and convert from
// premultiplied to plain ARGB at the end.
const char* const kGlyphs[kPieceImages] = {"车", "马", "炮", "相", "仕", "帅", "兵",
                                           "车", "马", "炮", "象", "士", "将", "卒"};
const QColor kRedInk(192, 0, 0);
const QColor kBlackInk(24, 20, 18);

// Light, close-grained wood with fine, nearly straight rings.
WoodStyle pieceWood(uint32_t seed) {
    WoodStyle w;
    w.seed = seed;
    w.early = QColor(242, 204, 142);
    w.late = QColor(204, 146, 80);
    // The seed shifts this point so that pieces differ: seed 1000 gives (60, -260), seed 1097
    // gives (40, -340). It always lies far outside the 20-unit disc.
    w.heart = QPointF(-60.0 + (seed % 7) * 20.0, -260.0 - (seed % 5) * 40.0);
    w.stretch = 0.3f;
    w.ringSpacing = 3.6f;
    w.warp = 0.25f;
    w.fiber = 0.10f;
    w.pores = 0.03f;
    w.tone = 0.05f;
    return w;
}

// x runs right and y down as in the image, and z points at the viewer.
struct Vec3 {
    double x, y, z;
};

// The vector must not have zero length.
Vec3 normalised(Vec3 v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The fraction of pixel (px, py) that lies inside the circle, from 4 x 4 samples.
double coverage(int px, int py, QPointF centre, double radius) {
    int inside = 0;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const double dx = px + (i + 0.5) / 4.0 - centre.x();
            const double dy = py + (j + 0.5) / 4.0 - centre.y();
            if (dx * dx + dy * dy <= radius * radius) ++inside;
        }
    }
    return inside / 16.0;
}

// The wooden disc itself: a flat face and a rounded rim, lit from the upper left.
void paintDisc(QImage& image, QPointF centre, double radius, uint32_t seed) {
    // Image pixels per design unit. Offsets are divided by it below, so the rim and groove radii
    // hold at any size.
    const double unit = radius / kDiscRadius;
    const WoodStyle wood = pieceWood(seed);
    const Vec3 light = normalised({-0.5, -0.6, 0.63});
    // Halfway between the light and the viewer at (0, 0, 1); the shine peaks where the surface
    // faces this way.
    const Vec3 half = normalised({light.x, light.y, light.z + 1.0});
    // One pixel of margin takes in partly covered edge pixels, and the clipping keeps the scan
    // line writes inside the image.
    const QRect box =
        QRectF(centre.x() - radius - 1, centre.y() - radius - 1, 2 * radius + 2, 2 * radius + 2)
            .toAlignedRect()
            .intersected(image.rect());
    for (int py = box.top(); py <= box.bottom(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = box.left(); px <= box.right(); ++px) {
            const double cover = coverage(px, py, centre, radius);
            if (cover <= 0.0) continue;
            const double dx = (px + 0.5 - centre.x()) / unit;
            const double dy = (py + 0.5 - centre.y()) / unit;
            // The lower bound avoids a division by zero when a pixel centre falls exactly on the
            // disc's centre.
            const double d = std::max(1e-6, std::sqrt(dx * dx + dy * dy));
            // The rim rounds off from the face (radius 16) to the edge.
            const double t = std::clamp((d - 16.0) / 4.0, 0.0, 1.0);
            // The tilt in radians: 0 on the face, about 0.51 (29 degrees) at d = 18 and 1.35 (77
            // degrees) at the edge.
            const double slope = std::pow(t, 1.4) * 1.35;
            const Vec3 normal{dx / d * std::sin(slope), dy / d * std::sin(slope), std::cos(slope)};
            // Dividing by light.z makes the flat face come out as 1, so its shading is 1 and the
            // wood keeps its own colour there.
            const double diffuse = std::max(0.0, dot(normal, light)) / light.z;
            const double shading = 0.3 + 0.7 * diffuse;
            const double shine = std::pow(std::max(0.0, dot(normal, half)), 60.0) * 0.35;
            // A fine cut where the face meets the rim.
            const double groove = 0.22 * std::exp(-std::pow((d - 16.2) / 0.45, 2.0)) +
                                  0.2 * std::clamp(d - 19.0, 0.0, 1.0);  // the edge's outline
            // Each piece shows its grain at its own angle.
            const double turn = (seed % 13) * 0.48;
            const double gx = dx * std::cos(turn) - dy * std::sin(turn);
            const double gy = dx * std::sin(turn) + dy * std::cos(turn);
            // The seed also shifts the sampling point, so pieces do not share the same patch of
            // grain.
            const QColor grain = woodAt(wood, gx + seed % 50, gy);
            const double rimDark = 0.12 * t;
            auto channel = [&](double v, double tint) {
                // Darkening and shading scale the wood, while the shine is added on top so that it
                // tends to white.
                double out = v * (1.0 - rimDark - groove) * shading + shine + tint;
                return std::clamp(out, 0.0, 1.0);
            };
            const double r = channel(grain.redF(), 0.0);
            const double g = channel(grain.greenF(), 0.0);
            const double b = channel(grain.blueF(), -0.01);
            // Premultiplied: each colour is at most 1 before it is multiplied by the coverage, so
            // it cannot exceed alpha.
            line[px] = qRgba(static_cast<int>(std::lround(r * cover * 255)),
                             static_cast<int>(std::lround(g * cover * 255)),
                             static_cast<int>(std::lround(b * cover * 255)),
                             static_cast<int>(std::lround(cover * 255)));
        }
    }
}

// Clears every pixel whose centre lies farther than `limit` from the centre.
void clearOutside(QImage& image, QPointF centre, double limit) {
    for (int py = 0; py < image.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < image.width(); ++px) {
            const double dx = px + 0.5 - centre.x();
            const double dy = py + 0.5 - centre.y();
            if (dx * dx + dy * dy > limit * limit) line[px] = 0;
        }
    }
}

}  // namespace

// The index must be 0 to 13, as it is not checked. Seeds run from 1000 to 2261 in steps of 97.
PieceLook pieceLook(int index) {
    return {QString::fromUtf8(kGlyphs[index]), index < 7 ? kRedInk : kBlackInk,
            static_cast<uint32_t>(1000 + index * 97)};
}

void paintPiece(QImage& image, QPointF centre, double radius, const PieceLook& look) {
    const double unit = radius / kDiscRadius;
    // The piece is built on a layer of its own, so that trimming it cannot erase what the image
    // already holds.
    QImage disc(image.size(), QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    paintDisc(disc, centre, radius, look.seed);
    {
        // This painter's scope ends before clearOutside writes to the same pixels directly.
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring around the character, in its colour.
        if (look.ring) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(look.ink, 1.1 * unit));
            // With its pen the ring reaches 14.75 units, inside the flat face that ends at 16.
            p.drawEllipse(centre, 14.2 * unit, 14.2 * unit);
        }
        // The character: a pale edge below and right makes it look cut in.
        const QPainterPath glyph = glyphPath(look.glyph, look.glyphSize * unit, centre);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 244, 220, 110));
        // Drawn before the ink, which covers all of it but a sliver at the lower right.
        p.drawPath(glyph.translated(0.45 * unit, 0.45 * unit));
        p.setBrush(look.ink);
        // The outline thickens the strokes by half its width on each side.
        p.setPen(QPen(look.ink, look.weight * unit));
        p.drawPath(glyph);
    }
    clearOutside(disc, centre, radius + 0.5 * unit);
    QPainter p(&image);
    p.drawImage(0, 0, disc);
}

QImage drawPiece(int index, int scale) {
    QImage image(kPieceSize * scale, kPieceSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // At 1x the middle is 25, so a radius of 20 spans the edges 5 to 45.
    const double middle = kPieceSize * scale / 2.0;
    paintPiece(image, QPointF(middle, middle), kDiscRadius * scale, pieceLook(index));
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QPointF middle(size / 2.0, size / 2.0);
    PieceLook king = pieceLook(5);
    if (size < 48) {
        // Too small for a tile: the piece alone, its character as large as it goes.
        king.ring = false;
        king.glyphSize = 29.0;
        // The weight is scaled with the radius: 1.6 becomes 0.64 pixels at size 16, and 0.9
        // becomes 0.72 at size 32.
        king.weight = size < 24 ? 1.6 : 0.9;
        paintPiece(image, middle, size / 2.0, king);
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    // A rounded tile of the table's wood with a darker edge, the king standing
    // on it and throwing a soft shadow.
    const double unit = size / 64.0;
    WoodStyle tile;
    tile.seed = 4711U;
    QImage wood(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(wood.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Sampled in 64ths of the icon, so every size shows the same patch of wood, 102.4
            // units wide.
            line[x] = woodAt(tile, (x + 0.5) / unit * 1.6, (y + 0.5) / unit * 1.6).rgb();
        }
    }
    Relief shadow(wood.size());
    shadow.add(
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            // Offset to the right and down, away from the light that shades the disc.
            p.drawEllipse(middle + QPointF(1.6 * unit, 2.2 * unit), size * 0.41, size * 0.41);
        },
        1.0f, static_cast<int>(std::lround(1.5 * unit)));
    // Must happen before the wood becomes the brush below; the shadow is then cut off at the
    // tile's rounded corners.
    shadow.darken(wood, 0.5f);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tileRect(0.5 * unit, 0.5 * unit, size - unit, size - unit);
        p.setPen(QPen(QColor(120, 76, 36), 1.2 * unit));
        // The texture starts at the image's origin, so the shadow stays lined up with the piece
        // painted later.
        p.setBrush(QBrush(wood));
        p.drawRoundedRect(tileRect, 11 * unit, 11 * unit);
    }
    king.weight = 0.6;
    paintPiece(image, middle, size * 0.41, king);
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace xqart
