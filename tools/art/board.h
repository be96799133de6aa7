// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace xqart {

// The board picture's fixed geometry, in 1x picture pixels.
namespace board {
constexpr int kWidth = 574;
constexpr int kHeight = 440;
constexpr int kFirstLine = 26;  // x of the left file, y of the top rank
constexpr int kSpacing = 43;
constexpr int kFiles = 9;
constexpr int kRanks = 10;
constexpr int kLastX = kFirstLine + kSpacing * (kFiles - 1);  // 370
constexpr int kLastY = kFirstLine + kSpacing * (kRanks - 1);  // 413
constexpr int kRiverTop = kFirstLine + kSpacing * 4;          // 198
constexpr int kRiverBottom = kFirstLine + kSpacing * 5;       // 241
// The four speed buttons lie over these plates (top left corners), 60 x 20.
constexpr int kPlateX[2] = {409, 482};
constexpr int kPlateY[2] = {33, 79};
constexpr int kPlateWidth = 60;
constexpr int kPlateHeight = 20;
// The move log covers this part of the picture.
constexpr int kLogX = 395;
constexpr int kLogY = 199;
constexpr int kLogWidth = 173;
constexpr int kLogHeight = 228;
}  // namespace board

// Draws the board picture with `scale` image pixels per picture pixel (1 or
// 2). The result is opaque (RGB888).
QImage drawBoard(int scale);

}  // namespace xqart
