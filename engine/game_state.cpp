// SPDX-License-Identifier: GPL-3.0-or-later
// The small operations behind restart, setsearchdep, getboardbylocation and getwinner.
#include <cstring>

#include "engine.h"

namespace xq {

void Engine::resetGame() {
    positions[0] = initialPosition;
    history[0] = initialPosition;
    plyCount = 0;
    // Slot 0 is what lastMove reads at ply 0, so a new game reports kNone as the piece.
    playedMoves[0].piece = kNone;
    bookUsable = 1;
}

void Engine::setLevel(unsigned level) {
    switch (static_cast<std::uint8_t>(level)) {
        case 3:
            searchLevel = 3;
            break;
        case 5:
            searchLevel = 5;
            break;
        // A requested 7 is stored as 6; chooseMove relies on this for its repeated search.
        case 7:
            searchLevel = 6;
            break;
        default:
            break;
    }
}

std::uint8_t Engine::pieceAt(std::uint8_t column, std::uint8_t row) const {
    // Without the row check, (0, 10) would read square 10, which is (1, 0).
    if (column > 8 || row > 9) return kNone;
    return positions[0].board[squareOf(column, row)];
}

std::uint8_t Engine::winner() const {
    // A missing king for side 0 means side 1 has won.
    if (positions[0].locationOf(0, kKing)[0] == kNone) return 1;
    if (positions[0].locationOf(1, kKing)[0] == kNone) return 0;
    return kNone;
}

}  // namespace xq
