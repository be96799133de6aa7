// SPDX-License-Identifier: GPL-3.0-or-later
// The board's hints: the red ring around a king in check and the dot on each square a
// picked-up piece may move to. Both are centred on the centre of a piece's disc.
#pragma once

#include <QColor>
#include <QImage>

namespace xqart {

constexpr int kRingSize = 48;  // the ring image, 1x; its centre is the disc's centre
constexpr double kRingInner = 20.5;
constexpr double kRingOuter = 23.5;
constexpr int kDotSize = 14;  // the dot image, 1x
constexpr double kDotRadius = 6.0;

// A red that stands apart from the red pieces' ink and the blue last-move marks.
inline const QColor kRingColour(230, 24, 24);
// A green, three quarters opaque, that no piece or mark uses.
inline const QColor kDotColour(16, 160, 72, 192);

// The ring: a band from kRingInner to kRingOuter around the image's centre, transparent
// elsewhere, at `scale` (48 x 48 at 1x). It lies under the pieces, so only the part
// outside the 20-pixel disc shows.
QImage drawCheckRing(int scale);

// The dot: a disc of kDotRadius around the image's centre, at `scale` (14 x 14 at 1x).
QImage drawMoveDot(int scale);

}  // namespace xqart
