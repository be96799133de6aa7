// SPDX-License-Identifier: GPL-3.0-or-later
// The two steps of the search that other code and the tests use on their own.
#pragma once

#include <cstdint>

#include "rules/position.h"

namespace xq {

// The bound of a whole search's root, below every score: no child can cut it off. It is
// also every node's first best score.
constexpr float kWorstScore = -10000000.0f;

// child = parent with side's `move` made on it (Position::movePiece), as a move of the
// game is made.
void buildChild(const Position& parent, Position& child, int side, const Move& move);

// Orders moves[0..count) by descending score with the exchange procedure: for each place
// p, every later move j scoring strictly more than the move now at p is exchanged into p
// (through the 5-byte `swap`). Equal scores are never exchanged, which does not keep them
// in their original order: scores 2, 1, 2, 3 of A, B, C, D end as D, C, A, B. Afterwards
// `swap` holds what the last exchange left in it.
void sortByScore(Move* moves, float* scores, int count, std::uint8_t* swap);

}  // namespace xq
