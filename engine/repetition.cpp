// SPDX-License-Identifier: GPL-3.0-or-later
// The repetition guard. When the side about to move has been shuffling one piece between
// the same two positions, the move with which it continued the cycle last time is barred
// (the generator leaves out the move it is given as barred). It assumes the sides have alternated,
// so plies p + 1, p - 3 and p - 7 belong to the side about to move.
#include <cstring>

#include "engine.h"

namespace xq {

namespace {

bool sameBoard(const Position& a, const Position& b) {
    return std::memcmp(a.board, b.board, sizeof a.board) == 0;
}

}  // namespace

const PlayedMove* Engine::barredMove() const {
    const int p = plyCount;
    if (p < 7 || p > kMaxPlies) return nullptr;
    // The side to move stood in the same two positions alternately at p - 6, p - 4, p - 2
    // and p; only the boards count, not locations or material.
    if (!sameBoard(history[p - 6], history[p - 2])) return nullptr;
    if (!sameBoard(history[p - 4], history[p])) return nullptr;
    // ...and the same piece made both of its moves p - 7 and p - 3.
    if (playedMoves[p - 7].piece != playedMoves[p - 3].piece) return nullptr;
    return &playedMoves[p - 3];
}

}  // namespace xq
