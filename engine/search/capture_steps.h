// SPDX-License-Identifier: GPL-3.0-or-later
// The sets by which the capture lister puts a piece's captures in the order of its
// directions without sorting them. Square indices grow along a column (row) and from
// column to column, so each kind's direction order is a fixed walk over the squares
// below the piece's and those above it, or over its column and the rest:
//   chariot  west, east, south, north: the other columns upwards, then the column upwards;
//   cannon   west, east, north, south: the other columns upwards, then the column downwards;
//   horse    jumps (-1,+2) (-2,+1) (-2,-1) (-1,-2) (+1,-2) (+2,-1) (+2,+1) (+1,+2): below
//            downwards but (-1,-2) last, then above upwards but (+1,+2) last;
//   elephant and advisor diagonals (-1,+1) (-1,-1) (+1,-1) (+1,+1): below downwards, then
//            above upwards;
//   king     steps (-1,0) (0,-1) (+1,0) (0,+1): below upwards, then above downwards;
//   soldier  forward, left, right: the column, then the other columns upwards.
// Every direction yields at most one capture, so these walks give the captures in the
// order the move generator lists them.
#pragma once

#include "eval/bitboard.h"
#include "rules/geometry.h"
#include "rules/position.h"

namespace xq::geometry {

struct CaptureWalk {
    Bitboard below;      // the squares of lower index
    Bitboard column;     // the square's column
    Bitboard horseLast;  // the horse's (-1,-2) and (+1,+2) jumps, those on the board
};

struct CaptureWalks {
    CaptureWalk at[kSquares];
};

constexpr CaptureWalks makeCaptureWalks() {
    CaptureWalks table{};
    for (int square = 0; square < kSquares; ++square) {
        CaptureWalk& walk = table.at[square];
        for (int other = 0; other < square; ++other) walk.below |= squareBitOf(other);
        for (int row = 0; row < kRows; ++row)
            walk.column |= squareBitOf(squareOf(columnOf(square), row));
        for (const int dc : {-1, +1}) {
            const int column = columnOf(square) + dc;
            const int row = rowOf(square) + 2 * dc;
            if (onBoard(column, row)) walk.horseLast |= squareBitOf(squareOf(column, row));
        }
    }
    return table;
}

inline constexpr CaptureWalks kCaptureWalks = makeCaptureWalks();

}  // namespace xq::geometry
