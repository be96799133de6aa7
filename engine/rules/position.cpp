// SPDX-License-Identifier: GPL-3.0-or-later
// The start position, laid out at compile time from the pieces' home squares.
#include "rules/position.h"

namespace xq {

namespace {

// Side 0's starting squares by piece number; side 1 mirrors the rows.
constexpr std::uint8_t kStartColumn[16] = {0, 8, 1, 7, 1, 7, 2, 6, 3, 5, 4, 0, 2, 4, 6, 8};
constexpr std::uint8_t kStartRow[16] = {0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3};

constexpr Position makeInitialPosition() {
    Position position{};
    // Zero is the code of side 0's first chariot, so the zeroed board must be set to empty before
    // the pieces go on.
    for (auto& square : position.board) square = kNone;
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 16; ++piece) {
            const std::uint8_t column = kStartColumn[piece];
            // Side 1 keeps the column: cannon 4 starts at (1, 2) for side 0 and (1, 7) for side 1,
            // square 17, code 24.
            const std::uint8_t row = side == 0 ? kStartRow[piece] : 9 - kStartRow[piece];
            position.board[squareOf(column, row)] = codeOf(side, piece);
            position.pieceLocation[side * 16 + piece][0] = column;
            position.pieceLocation[side * 16 + piece][1] = row;
        }
    }
    position.filler[0] = position.filler[1] = 0;
    position.materialBalance = 0.0f;
    return position;
}

}  // namespace

// The header's extern declaration gives this const external linkage; without it other sources
// could not link to it.
const Position initialPosition = makeInitialPosition();

}  // namespace xq
