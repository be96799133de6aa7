// SPDX-License-Identifier: GPL-3.0-or-later
// The captures of one side, listed from the pieces' reach that the evaluation state
// keeps: exactly the captures generateMoves lists, in the same order, without the quiet
// moves. The search uses them at its captures-only depths, where quiet moves are skipped,
// and lists them a piece at a time, so that a node that stops at an early capture lists
// no more.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "eval/bitboard.h"
#include "eval/eval_state.h"
#include "rules/geometry.h"
#include "rules/position.h"
#include "rules/rules.h"
#include "search/capture_steps.h"
#include "support/unroll.h"

namespace xq {

namespace captures {

// Appends side's `piece`'s capture on `to`.
XQ_INLINE Move* emit(Move* next, int piece, int to) {
    next->piece = static_cast<std::uint8_t>(piece);
    std::memcpy(&next->toColumn, geometry::kCoordinates.at[to], 2);
    return next + 1;
}

// Appends the captures on the squares of `set`, lowest square first, or highest first.
XQ_INLINE Move* upwards(Move* next, int piece, const Bitboard& set) {
    forEachSquare(set, [&](int to) XQ_LAMBDA_INLINE { next = emit(next, piece, to); });
    return next;
}
XQ_INLINE Move* downwards(Move* next, int piece, const Bitboard& set) {
    auto word = [&](std::uint64_t bits, int firstSquare) XQ_LAMBDA_INLINE {
        while (bits != 0) {
            const int top = 63 - std::countl_zero(bits);
            bits ^= std::uint64_t{1} << top;
            next = emit(next, piece, firstSquare + top);
        }
    };
    word(set.hi, kHighWordSquare);
    word(set.lo, 0);
    return next;
}

// Appends side's `piece`'s captures `set` (two or more) from `from`, in the order of its
// directions (search/capture_steps.h), by kind.
Move* severalOfChariot(Move* next, int piece, int from, Bitboard set);
Move* severalOfHorse(Move* next, int piece, int from, Bitboard set);
Move* severalOfCannon(Move* next, int piece, int from, Bitboard set);
Move* severalOnDiagonals(Move* next, int piece, int from, Bitboard set);
Move* severalOfKing(Move* next, int piece, int from, Bitboard set);
Move* severalOfSoldier(Move* next, int piece, int from, Bitboard set);

}  // namespace captures

// Side's captures in a position, listed a piece at a time in generateMoves's order: the
// pieces by number, the king's steps followed by the facing-kings capture.
class CaptureCursor {
  public:
    CaptureCursor(int side, const Position& position, const EvalState& state)
        : reach_(&state.reachOf(side, 0)),
          enemy_(state.squaresOf(1 - side)),
          location_(&position.pieceLocation[side * 16]),
          position_(position),
          side_(side) {}

    // Appends at `next` the captures of the next piece that has any and returns the new
    // end; returns `next` once every piece has been listed.
    XQ_INLINE Move* next(Move* next) {
        // Resumes at the piece after the last one listed; each case falls through to the
        // next piece when its piece has no capture. A captured piece reaches nothing.
        static_assert(kKing == 10 && kSoldier11 == 11 && kSoldier15 == 15);
        switch (piece_) {
#define XQ_CAPTURES_OF(piece, several)                                     \
    case piece:                                                            \
        if (Move* end = of<piece>(next, captures::several); end != next) { \
            piece_ = piece + 1;                                            \
            return end;                                                    \
        }                                                                  \
        [[fallthrough]];
            XQ_CAPTURES_OF(0, severalOfChariot)
            XQ_CAPTURES_OF(1, severalOfChariot)
            XQ_CAPTURES_OF(2, severalOfHorse)
            XQ_CAPTURES_OF(3, severalOfHorse)
            XQ_CAPTURES_OF(4, severalOfCannon)
            XQ_CAPTURES_OF(5, severalOfCannon)
            XQ_CAPTURES_OF(6, severalOnDiagonals)
            XQ_CAPTURES_OF(7, severalOnDiagonals)
            XQ_CAPTURES_OF(8, severalOnDiagonals)
            XQ_CAPTURES_OF(9, severalOnDiagonals)
            XQ_CAPTURES_OF(10, severalOfKing)
            XQ_CAPTURES_OF(11, severalOfSoldier)
            XQ_CAPTURES_OF(12, severalOfSoldier)
            XQ_CAPTURES_OF(13, severalOfSoldier)
            XQ_CAPTURES_OF(14, severalOfSoldier)
            XQ_CAPTURES_OF(15, severalOfSoldier)
#undef XQ_CAPTURES_OF
            default:
                piece_ = 16;
                return next;
        }
    }

  private:
    using Several = Move* (*)(Move*, int, int, Bitboard);

    // Appends kPiece's captures, the king's followed by the facing-kings capture (which
    // a captured king never has).
    template <int kPiece>
    XQ_INLINE Move* of(Move* next, Several several) const {
        Move* end = ofReach<kPiece>(next, several);
        if constexpr (kPiece == kKing) {
            const int facing = facingKingSquare(side_, position_);
            if (facing != kNone) end = captures::emit(end, kKing, facing);
        }
        return end;
    }

    // The captures in kPiece's reach; a piece with one needs no walk.
    template <int kPiece>
    XQ_INLINE Move* ofReach(Move* next, Several several) const {
        const Bitboard set = reach_[kPiece] & enemy_;
        const std::uint64_t lo = set.lo;
        const std::uint64_t hi = set.hi;
        if ((lo | hi) == 0) return next;
        if (((lo & (lo - 1)) | (hi & (hi - 1))) == 0 && (lo == 0 || hi == 0))
            return captures::emit(
                next, kPiece,
                lo != 0 ? std::countr_zero(lo) : kHighWordSquare + std::countr_zero(hi));
        return several(next, kPiece, squareOf(location_[kPiece][0], location_[kPiece][1]), set);
    }

    const Bitboard* reach_;
    Bitboard enemy_;
    const std::uint8_t (*location_)[2];
    const Position& position_;
    int side_;
    int piece_ = 0;
};

// Fills `list` with side's captures in `position`, whose evaluation state is `state`.
// Returns false, leaving the list unspecified, for a position where side may have more
// than 113 moves in all: there the full list keeps only its first 113 moves, which need
// not hold every capture, so the caller asks generateMoves instead.
bool generateCaptures(int side, const Position& position, const EvalState& state, MoveList& list);

}  // namespace xq
