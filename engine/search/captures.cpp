// SPDX-License-Identifier: GPL-3.0-or-later
// Captures in generation order. generateMoves walks the pieces by number and each piece's
// directions in its table order, and every direction yields at most one capture; so the
// captures of a piece, sorted by the place of their direction in the piece's table, are
// in the full list's order. A piece's captures are the enemy squares of its reach; the
// king adds the facing-kings capture after its steps, as generateMoves does.
#include "search/captures.h"

#include <bit>
#include <cstring>

#include "rules/geometry.h"
#include "rules/rules.h"
#include "search/capture_steps.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

namespace xq {

namespace {

// The place of the capture on `to` among the directions of side's `piece` on `from`.
XQ_INLINE int directionOrder(int piece, int from, int to) {
    const int dc = geometry::kCoordinates.at[to][0] - geometry::kCoordinates.at[from][0];
    const int dr = geometry::kCoordinates.at[to][1] - geometry::kCoordinates.at[from][1];
    switch (kindOf(piece)) {
        case Kind::kChariot:
            return geometry::kChariotRayPlaces.of[geometry::rayToward(dc, dr)];
        case Kind::kCannon:
            return geometry::kCannonRayPlaces.of[geometry::rayToward(dc, dr)];
        case Kind::kHorse:
            return geometry::kStepOrder.horse[dc + 2][dr + 2];
        case Kind::kElephant:
        case Kind::kAdvisor:
            return geometry::kStepOrder.diagonal[dc + 2][dr + 2];
        case Kind::kKing:
            return geometry::kStepOrder.king[dc + 2][dr + 2];
        case Kind::kSoldier:
            break;
    }
    return geometry::kStepOrder.soldier[dc + 2][dr + 2];
}

// Appends side's `piece`'s `captures` in the order of its directions.
XQ_HOT Move* emitInOrder(Move* next, int piece, int from, const Bitboard& captures) {
    auto single = [](std::uint64_t bits) { return (bits & (bits - 1)) == 0; };
    if (captures.hi == 0 ? single(captures.lo) : captures.lo == 0 && single(captures.hi)) {
        const int to = captures.lo != 0 ? std::countr_zero(captures.lo)
                                        : kHighWordSquare + std::countr_zero(captures.hi);
        next->piece = static_cast<std::uint8_t>(piece);
        std::memcpy(&next->toColumn, geometry::kCoordinates.at[to], 2);
        return next + 1;
    }
    std::uint8_t byOrder[8];
    std::memset(byOrder, kNone, sizeof byOrder);
    forEachSquare(captures, [&](int to) {
        byOrder[directionOrder(piece, from, to)] = static_cast<std::uint8_t>(to);
    });
    for (const std::uint8_t to : byOrder) {
        if (to == kNone) continue;
        next->piece = static_cast<std::uint8_t>(piece);
        std::memcpy(&next->toColumn, geometry::kCoordinates.at[to], 2);
        ++next;
    }
    return next;
}

}  // namespace

XQ_HOT bool generateCaptures(int side, const Position& position, const EvalState& state,
                             MoveList& list) {
    const std::uint8_t(*location)[2] = &position.pieceLocation[side * 16];
    const Bitboard& enemy = state.squaresOf(1 - side);
    Move* next = list.moves;
    // A captured piece reaches nothing, so it has no captures either.
    auto capturesOf = [&](int piece) XQ_LAMBDA_INLINE {
        const Bitboard captures = state.reachOf(side, piece) & enemy;
        if ((captures.lo | captures.hi) != 0)
            next = emitInOrder(next, piece, squareOf(location[piece][0], location[piece][1]),
                               captures);
    };
    repeat<kKing>(capturesOf);
    if (location[kKing][0] != kNone) {
        capturesOf(kKing);
        const int facing = facingKingSquare(side, position);
        if (facing != kNone) {
            next->piece = kKing;
            std::memcpy(&next->toColumn, geometry::kCoordinates.at[facing], 2);
            ++next;
        }
    }
    repeat<5>([&](int i) XQ_LAMBDA_INLINE { capturesOf(kSoldier11 + i); });
    list.count = static_cast<std::uint8_t>(next - list.moves);
    return state.mostMovesOf(side) <= kMaxMoves;
}

}  // namespace xq
