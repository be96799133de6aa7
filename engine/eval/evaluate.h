// SPDX-License-Identifier: GPL-3.0-or-later
// Static evaluation: a score for side 0 in material units.
#pragma once

#include <cstdint>

#include "eval/eval_tables.h"
#include "rules/position.h"

namespace xq {

// The weights of the evaluation, attackWeights among them, are in eval_tables.h.

// The static score of `position` for side 0, with plyCount plies played in the game
// (the opening rows count while fewer than 12 have been).
float evaluate(const Position& position, std::int32_t plyCount);

// Marks in `reach` every square side's pieces can move to or capture on, and returns
// the side's weighted move count (its mobility).
float scanReach(std::uint8_t side, const Position& position, std::uint8_t reach[kSquares]);

}  // namespace xq
