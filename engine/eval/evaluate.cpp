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

namespace xq {

float evaluate(const Position& position, std::int32_t plyCount) {
    return EvalState::of(position, plyCount < kOpeningPlies).score(position);
}

}  // namespace xq
