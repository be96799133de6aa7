// Static evaluation: a score for side 0 in material units.
#pragma once

#include <cstdint>

#include "position.h"

namespace xq {

// Bonus for reaching a square that holds an enemy piece, by piece number.
// Filled from pieceValues by initAttackWeights() when the library is loaded.
extern float attackWeights[16];
void initAttackWeights();

// Marks in `reach` every square side's pieces can move to or capture on, and returns
// the side's weighted move count (its mobility).
float scanReach(std::uint8_t side, const Position& position, std::uint8_t reach[kSquares]);

}  // namespace xq
