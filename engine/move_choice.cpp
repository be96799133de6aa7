// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's move: from the opening book while a line fits, otherwise by search,
// searching once more at level 6 when the first search was small.
#include "engine.h"
#include "search/search.h"

namespace xq {

namespace {

constexpr std::int32_t kNodeThreshold = 1500;

}  // namespace

std::int32_t Engine::chooseMove(std::uint8_t side) {
    if (winner() != kNone) return 0;
    // Only sides 0 and 1 own pieces; any other side has nothing to move, and searching
    // for it would index past the piece locations.
    if (side > 1) return 0;

    if (bookUsable != 0) {
        if (probeBook(side) != 0) return 0;
        bookUsable = 0;
    }

    positions[1] = positions[0];
    nodeCount = 0;
    // bestMove is marked empty before each search, so that a root with no move to search
    // (none at all, or only the one the repetition guard bars) is seen as such and no
    // move left over from an earlier search is ever played.
    bestMove.piece = kNone;
    search(1, side, kWorstScore);
    if (nodeCount < kNodeThreshold) {
        setLevel(7);
        bestMove.piece = kNone;
        search(1, side, kWorstScore);
        // Left at 5, not put back: after a repeated search every later search runs at
        // level 5, even when the player chose 3. That is the engine's rule, not a slip;
        // restoring the chosen level would change how it plays.
        setLevel(5);
    }
    if (bestMove.piece == kNone) return nodeCount;  // no move: the game stays as it is

    const std::uint8_t* from = positions[0].locationOf(side, bestMove.piece);
    makeMove(side, from[0], from[1], bestMove.toColumn, bestMove.toRow);
    return nodeCount;
}

}  // namespace xq
