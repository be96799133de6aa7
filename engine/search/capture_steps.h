// SPDX-License-Identifier: GPL-3.0-or-later
// The order of a piece's steps and a slider's rays, by the step's direction, so that the
// capture lister puts each piece's captures where the move generator would list them.
#pragma once

#include <cstdint>

#include "rules/geometry.h"

namespace xq::geometry {

// The place of a step in its piece's direction table, by the step's column and row
// difference (each -2 to 2), for the kinds whose captures are listed in table order:
// horse jumps, elephant and advisor diagonals, king steps, and for soldiers forward,
// then left, then right. 255 for a step the kind never takes.
struct StepOrder {
    std::uint8_t horse[5][5];
    std::uint8_t diagonal[5][5];  // elephant (two steps) and advisor (one step)
    std::uint8_t king[5][5];
    std::uint8_t soldier[5][5];
};

constexpr StepOrder makeStepOrder() {
    StepOrder order{};
    for (int dc = 0; dc < 5; ++dc)
        for (int dr = 0; dr < 5; ++dr)
            order.horse[dc][dr] = order.diagonal[dc][dr] = order.king[dc][dr] =
                order.soldier[dc][dr] = 255;
    for (int i = 0; i < 8; ++i)
        order.horse[kHorseJump[i].column + 2][kHorseJump[i].row + 2] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 4; ++i) {
        order.diagonal[kDiagonal[i].column + 2][kDiagonal[i].row + 2] =
            static_cast<std::uint8_t>(i);
        order.diagonal[2 * kDiagonal[i].column + 2][2 * kDiagonal[i].row + 2] =
            static_cast<std::uint8_t>(i);
        order.king[kKingStep[i].column + 2][kKingStep[i].row + 2] = static_cast<std::uint8_t>(i);
    }
    order.soldier[2][3] = order.soldier[2][1] = 0;  // forward, for either side
    order.soldier[1][2] = 1;
    order.soldier[3][2] = 2;
    return order;
}

inline constexpr StepOrder kStepOrder = makeStepOrder();

// The place of each ray in one of those orders.
struct RayPlaces {
    std::uint8_t of[4];
};

constexpr RayPlaces placesOf(const Ray (&rays)[4]) {
    RayPlaces places{};
    for (int i = 0; i < 4; ++i) places.of[rays[i]] = static_cast<std::uint8_t>(i);
    return places;
}

inline constexpr RayPlaces kChariotRayPlaces = placesOf(kChariotRays);
inline constexpr RayPlaces kCannonRayPlaces = placesOf(kCannonRays);

// The ray from a square to another on its column or row, by the column and row difference.
constexpr Ray rayToward(int columnStep, int rowStep) {
    return columnStep < 0 ? kWest : columnStep > 0 ? kEast : rowStep < 0 ? kSouth : kNorth;
}

}  // namespace xq::geometry
