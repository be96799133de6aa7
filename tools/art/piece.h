// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <cstdint>

namespace xqart {

constexpr int kPieceImages = 14;
constexpr int kPieceSize = 50;   // the image, 1x
constexpr int kDiscRadius = 20;  // the disc covers pixels 5 to 44

// What is written on a piece and in which colour.
struct PieceLook {
    QString glyph;
    QColor ink;
    uint32_t seed;  // each piece is cut from its own bit of wood
    // Small renderings (icons) leave out the ring and write the character
    // larger and bolder, sizes in units of a 20-pixel radius.
    bool ring = true;
    double glyphSize = 23.0;
    double weight = 0.35;
};

// The look of image `index` in the image list's order: chariot, horse,
// cannon, elephant, advisor, king, soldier of side 0 (red), then the same of
// side 1 (black).
PieceLook pieceLook(int index);

// Paints a wooden piece of `radius` image pixels centred on `centre` (image
// coordinates, pixel edges at whole numbers) into a premultiplied ARGB image.
// Nothing is drawn farther than `radius` + 0.5 from the centre.
void paintPiece(QImage& image, QPointF centre, double radius, const PieceLook& look);

// Piece image `index` at `scale` (50 x 50 at 1x), transparent outside the disc.
QImage drawPiece(int index, int scale);

// The application icon, `size` x `size`: a red king on a wooden tile.
QImage drawIcon(int size);

}  // namespace xqart
