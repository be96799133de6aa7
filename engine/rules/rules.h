// SPDX-License-Identifier: GPL-3.0-or-later
// The rules library: the position records (position.h), the board's geometry worked out
// at compile time (geometry.h) and move generation. The engine and the game window both
// link it, so that the rules of the game are stated once.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace xq {

// Lists side's pseudo-legal moves in `position` in the fixed generation order. `barred`
// is the move the repetition guard bars (a PlayedMove, its piece the full PieceCode), left
// out of the list; nullptr bars nothing. A side other than 0 or 1 has no moves.
void generateMoves(int side, const Position& position, MoveList& list, const PlayedMove* barred);

// The square of the enemy king that side's king (on the board) may capture because the
// two kings face each other on one column with nothing between them; kNone otherwise.
// A captured enemy king has column 255 and never faces it.
inline int facingKingSquare(int side, const Position& position) {
    const std::uint8_t* own = position.locationOf(side, kKing);
    const std::uint8_t* enemy = position.locationOf(1 - side, kKing);
    const int column = own[0];
    const int row = own[1];
    // Equal rows happen only in a malformed position; the test keeps the walk bounded.
    if (enemy[0] != column || enemy[1] == row) return kNone;
    const int step = enemy[1] > row ? 1 : -1;
    for (int r = row + step; r != enemy[1]; r += step)
        if (position.board[squareOf(column, r)] != kNone) return kNone;
    return squareOf(column, enemy[1]);
}

// The position whose board is `board` (a PieceCode per square, 255 for an empty square),
// each piece's location read from it; a piece that is not on the board is marked captured,
// and a byte that names no piece (or a piece already found) counts as an empty square.
// The material balance is left at 0: nothing here looks at it.
Position positionFromBoard(const std::uint8_t (&board)[kSquares]);

// Whether side's king stands where the other side could capture it with one move
// (the facing kings included). False when side's king is not on the board.
bool kingCanBeCaptured(int side, const Position& position);

}  // namespace xq
