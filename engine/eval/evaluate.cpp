// SPDX-License-Identifier: GPL-3.0-or-later
// Static evaluation: material, reach, attacks, mobility, opening and placement rows and
// the cannon on the king's file, summed for side 0.
//
// The terms are added as whole numbers of 2^-29 units (eval_tables.h): every weight is an
// exact multiple of that unit, so the integer total is exactly the double sum the terms
// make one by one in their listed order, and converting it back gives the same float.
// The work itself is done on the evaluation's state of the position (eval_state.h),
// which the search also keeps up to date move by move.
#include "eval/evaluate.h"

#include "eval/eval_state.h"
#include "eval/eval_tables.h"
#include "eval/eval_terms.h"
#include "eval/occupancy.h"

namespace xq {

namespace {

Bitboard marksOf(const std::uint8_t reach[kSquares]) {
    Bitboard marks;
    for (int square = 0; square < kSquares; ++square)
        if (reach[square] == 1) marks |= squareBitOf(square);
    return marks;
}

enum class Rows { kOpening, kPlacement };

// The opening rows or the placement rows over the whole board.
Fixed rowsValue(const Position& position, Rows rows) {
    Fixed sum = 0;
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 16; ++piece) {
            const std::uint8_t* location = position.locationOf(side, piece);
            if (location[0] == kNone) continue;
            const std::uint8_t code = codeOf(side, piece);
            const int square = squareOf(location[0], location[1]);
            const Fixed placement = terms::pieceSquareValue(code, square, false);
            sum += rows == Rows::kOpening ? terms::pieceSquareValue(code, square, true) - placement
                                          : placement;
        }
    }
    return sum;
}

}  // namespace

void addReachAndAttacks(const Position& position, const std::uint8_t reach0[kSquares],
                        const std::uint8_t reach1[kSquares], double& score) {
    const Occupancy occupancy = occupancyOf(position);
    const Bitboard marks0 = marksOf(reach0);
    const Bitboard marks1 = marksOf(reach1);
    score += fromFixed(
        terms::reachValue(0, marks0) + terms::attackValue(0, marks0, position, occupancy.side[1]) -
        terms::reachValue(1, marks1) - terms::attackValue(1, marks1, position, occupancy.side[0]));
}

void addOpeningRows(const Position& position, double& score) {
    score += fromFixed(rowsValue(position, Rows::kOpening));
}

void addPlacementRows(const Position& position, double& score) {
    score += fromFixed(rowsValue(position, Rows::kPlacement));
}

void addCannonFiles(const Position& position, double& score) {
    score += fromFixed(terms::cannonFileValue(position));
}

float evaluate(const Position& position, std::int32_t plyCount) {
    return EvalState::of(position, plyCount < kOpeningPlies).score(position);
}

}  // namespace xq
