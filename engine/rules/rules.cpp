// SPDX-License-Identifier: GPL-3.0-or-later
// Questions about a position that the game window asks of the rules: a position built
// from the squares alone, and whether a king stands in check.
#include "rules/rules.h"

namespace xq {

Position positionFromBoard(const std::uint8_t (&board)[kSquares]) {
    Position position{};
    for (auto& location : position.pieceLocation) location[0] = location[1] = kNone;
    for (int square = 0; square < kSquares; ++square) {
        const std::uint8_t code = board[square];
        const bool names = sideOf(code) < 2 && pieceNumberOf(code) < 16;
        std::uint8_t* location =
            names ? position.locationOf(sideOf(code), pieceNumberOf(code)) : nullptr;
        if (location == nullptr || location[0] != kNone) {
            position.board[square] = kNone;
            continue;
        }
        position.board[square] = code;
        location[0] = static_cast<std::uint8_t>(columnOf(square));
        location[1] = static_cast<std::uint8_t>(rowOf(square));
    }
    return position;
}

bool kingCanBeCaptured(int side, const Position& position) {
    if (side < 0 || side > 1) return false;
    const std::uint8_t* king = position.locationOf(side, kKing);
    if (king[0] == kNone) return false;
    MoveList list;
    generateMoves(1 - side, position, list, nullptr);
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i].toColumn == king[0] && list.moves[i].toRow == king[1]) return true;
    return false;
}

}  // namespace xq
