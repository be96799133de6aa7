// SPDX-License-Identifier: GPL-3.0-or-later
// The captures of one side, listed from the pieces' reach that the evaluation state
// keeps: exactly the captures generateMoves lists, in the same order, without the quiet
// moves. The search uses it at its captures-only depths, where quiet moves are skipped.
#pragma once

#include <cstdint>

#include "eval/eval_state.h"
#include "rules/position.h"

namespace xq {

// Fills `list` with side's captures in `position`, whose evaluation state is `state`.
// Returns false, leaving the list unspecified, for a position where side may have more
// than 113 moves in all: there the full list keeps only its first 113 moves, which need
// not hold every capture, so the caller asks generateMoves instead.
bool generateCaptures(int side, const Position& position, const EvalState& state, MoveList& list);

}  // namespace xq
