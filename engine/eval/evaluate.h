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

// The terms of the evaluation after the material balance, each added into the running
// sum in the order evaluate adds them. The sum is a double so that the float terms add
// without rounding; evaluate rounds it to float once at the end.
// Every square marked in reach0 earns side 0 its reach weight, plus the attack weight of
// a side-1 piece on it; reach1 the same for side 1, subtracted.
void addReachAndAttacks(const Position& position, const std::uint8_t reach0[kSquares],
                        const std::uint8_t reach1[kSquares], double& score);
// Opening placements; evaluate adds them only while fewer than 12 plies have been played.
void addOpeningRows(const Position& position, double& score);
// Fixed placements, signed for the side they favour.
void addPlacementRows(const Position& position, double& score);
// 3 for each cannon backed by its own chariot or cannon on the enemy king's file.
void addCannonFiles(const Position& position, double& score);

}  // namespace xq
