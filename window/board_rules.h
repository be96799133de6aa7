// SPDX-License-Identifier: GPL-3.0-or-later
// What the window asks of the engine's rules library (engine/rules): whether the side to
// move is in check, and where a piece may go. It builds a position of its own from the
// 90 squares read through getboardbylocation and hands it to the library's generator,
// so the window states no rule itself. Kept apart from the Qt code: the engine's records
// use names that Qt's keywords would take over.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace board_rules {

// The 90 squares as getboardbylocation gives them (the window's ReadBoard): entry
// SquareIndex(column, row) holds the PieceCode on engine square (column, row), 255 where
// it is empty.
using Board = std::array<unsigned char, 90>;
constexpr std::size_t SquareIndex(int column, int row) {
    return static_cast<std::size_t>(column * 10 + row);
}

// An engine square.
struct Square {
    int column;
    int row;
    friend bool operator==(const Square&, const Square&) = default;
};

// What a piece number (0-15) moves as, counted as the piece pictures are ordered:
// chariot 0, horse 1, cannon 2, elephant 3, advisor 4, king 5, soldier 6.
int KindOf(int pieceNumber);

// The side (0 or 1) whose piece stands on `square`, or -1 for an empty square.
int SideOn(const Board& board, Square square);

// The square of side's king when the other side could capture it with one move (the
// facing kings included), or nothing; nothing too when side has no king on the board.
std::optional<Square> CheckedKing(const Board& board, int side);

// The squares the piece on `from` may move to, in the engine's generation order; none for
// an empty square. The repetition guard is not asked: it judges the move at the drop.
std::vector<Square> MoveTargets(const Board& board, Square from);

}  // namespace board_rules
