// The constant tables of the evaluation. Every entry is a 32-bit float, so that every
// score comes out the same on every compiler and machine.
#pragma once

#include <array>
#include <cstdint>

#include "position.h"

namespace xq {

// Bonus for each square a side can reach, indexed column * 10 + row from side 0's end
// of the board. Side 1 reads the entry of (column, 9 - row).
extern const std::array<float, kSquares> reachWeights;

// Weight of one counted move, by piece number.
extern const float mobilityWeights[16];

// Applies while fewer than 12 plies have been played: the piece on (column, row), of
// either side, earns `weight` for its owner when low < piece number < high.
struct OpeningBonus {
    float column;
    float row;
    float low;
    float high;
    float weight;
};

constexpr int kOpeningBonusCount = 40;
extern const OpeningBonus openingBonuses[kOpeningBonusCount];

// Applies at any stage: exactly `pieceCode` on (column, row) adds `bonus` as signed.
struct PlacementBonus {
    float column;
    float row;
    float pieceCode;
    float bonus;
};

constexpr int kPlacementBonusCount = 12;
extern const PlacementBonus placementBonuses[kPlacementBonusCount];

// A cannon backed by its own chariot or cannon on the enemy king's file.
constexpr float kCannonFileBonus = 3.0f;

// The opening rows apply while plyCount is below this.
constexpr int kOpeningPlies = 12;

}  // namespace xq
