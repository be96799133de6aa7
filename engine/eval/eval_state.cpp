// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's state of a position and how a move changes it.
//
// A move empties its from-square and, unless it captures, fills its to-square; nothing
// else changes occupancy. So besides the moving and the captured piece, the only pieces
// whose reach can change are those that look at one of those squares: a chariot whose
// reach holds it, a cannon on its column or row, a horse with its leg on it, an elephant
// with its eye on it. Advisors, kings and soldiers reach the same squares wherever the
// other pieces stand. Whose pieces stand on the reached squares is settled only when the
// score is read, from the occupancy.
#include "eval/eval_state.h"

#include "eval/board_sets.h"
#include "eval/eval_terms.h"
#include "eval/occupancy.h"
#include "eval/reach.h"
#include "rules/geometry.h"
#include "support/cpu_clones.h"
#include "support/unroll.h"

namespace xq {

namespace {

using geometry::kSquareBits;

XQ_INLINE bool intersects(const Bitboard& a, const Bitboard& b) {
    return ((a.lo & b.lo) | (a.hi & b.hi)) != 0;
}

// Writes a reach with one 16-byte store where there is SSE2. Its two words are worked out
// apart, and the compiler would store them apart; sum reads every reach with 16-byte
// loads, which the processor cannot serve from two stores still on their way to memory.
XQ_INLINE void storeReach(Bitboard& to, const Bitboard& reach) {
#ifdef XQ_BITBOARD_SSE2
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(&to),
        _mm_set_epi64x(static_cast<long long>(reach.hi), static_cast<long long>(reach.lo)));
#else
    to = reach;
#endif
}

// The most any square's opening and placement rows can add up to, in 2^-29 units: every
// row on the square counted with its full weight.
constexpr Fixed mostRowsOnASquare() {
    Fixed most = 0;
    for (int square = 0; square < kSquares; ++square) {
        Fixed sum = 0;
        for (const OpeningBonus& row : openingBonuses)
            if (squareOf(static_cast<int>(row.column), static_cast<int>(row.row)) == square)
                sum += toFixed(row.weight < 0 ? -row.weight : row.weight);
        for (const PlacementBonus& row : placementBonuses)
            if (squareOf(static_cast<int>(row.column), static_cast<int>(row.row)) == square)
                sum += toFixed(row.bonus < 0 ? -row.bonus : row.bonus);
        if (sum > most) most = sum;
    }
    return most;
}

static_assert(mostRowsOnASquare() < (Fixed{1} << 31));

// terms::pieceSquareValue as one lookup: by whether the opening rows apply, the piece
// (side * 16 + piece number) and the square. Every entry fits 32 bits (above).
struct PieceSquareValues {
    std::int32_t of[2][32][kSquares];
};

PieceSquareValues makePieceSquareValues() {
    PieceSquareValues values{};
    for (int opening = 0; opening < 2; ++opening)
        for (int index = 0; index < 32; ++index)
            for (int square = 0; square < kSquares; ++square)
                values.of[opening][index][square] = static_cast<std::int32_t>(
                    terms::pieceSquareValue(codeOf(index / 16, index % 16), square, opening != 0));
    return values;
}

const PieceSquareValues pieceSquareValues = makePieceSquareValues();

XQ_INLINE Fixed pieceSquareValue(bool opening, int index, int square) {
    return pieceSquareValues.of[opening][index][square];
}

}  // namespace

EvalState EvalState::of(const Position& position, bool opening) {
    EvalState state;
    const Occupancy occupancy = occupancyOf(position);
    state.own_[0] = occupancy.side[0];
    state.own_[1] = occupancy.side[1];
    state.any_ = occupancy.any;
    state.opening_ = opening;
    for (int side = 0; side < 2; ++side) {
        reach::ofSide(side, position, state.any_, state.reach_ + side * 16);
        for (int piece = 0; piece < 16; ++piece) {
            const std::uint8_t* location = position.locationOf(side, piece);
            if (location[0] == kNone) continue;
            const int square = squareOf(location[0], location[1]);
            state.pieceSquare_ += pieceSquareValue(opening, side * 16 + piece, square);
            state.mostMoves_[side] += geometry::kMostMoves.of(side, piece, square);
            state.ofKind(kindOf(piece)) |= kSquareBits.at[square];
        }
    }
    return state;
}

// Redoes the reach of the other pieces that look at a changed square. Only chariots and
// cannons on a changed square's column or row, horses with a leg and elephants with an
// eye on a changed square can be such pieces; each kind's squares near the change are
// visited, less the mover's new square (its reach is redone already), and the piece on
// each found by its code. A horse's or an elephant's reach changes only by the targets
// past the changed gates: an emptied gate opens them and a filled one closes them, so
// each changed gate's targets are flipped. A capture (kFills false) changes only the
// from-square.
template <bool kFills>
XQ_INLINE void EvalState::refreshWatchers(const Position& child, int fromSquare, int toSquare,
                                          Undo& undo) {
    // Both squares' sets, or the from-square's alone.
    const geometry::Surroundings& fromSets = geometry::kSurroundings.at[fromSquare];
    const geometry::Surroundings& toSets = geometry::kSurroundings.at[toSquare];
    auto near = [&](Bitboard geometry::Surroundings::*sets) XQ_LAMBDA_INLINE {
        return kFills ? fromSets.*sets | toSets.*sets : fromSets.*sets;
    };
    const Bitboard& mover = toSets.square;
    const Bitboard changed = near(&geometry::Surroundings::square);
    const Bitboard lines = near(&geometry::Surroundings::lines);
    // visit(near, redo) calls redo(index, square) for the watcher on each square of near.
    auto visit = [&](const Bitboard& squares, auto redo) XQ_LAMBDA_INLINE {
        const Bitboard watchers = andNot(squares, mover);
        if ((watchers.lo | watchers.hi) == 0) return;
        forEachSquare(watchers, [&](int square) XQ_LAMBDA_INLINE {
            redo(pieceIndexOf(child.board[square]), square);
        });
    };
    auto store = [&](int index, const Bitboard& reach) XQ_LAMBDA_INLINE {
        save(index, undo);
        storeReach(reach_[index], reach);
    };
    auto column = [](int square) { return geometry::kCoordinates.at[square][0]; };
    auto row = [](int square) { return geometry::kCoordinates.at[square][1]; };
    // A chariot only when its reach holds a changed square.
    visit(ofKind(Kind::kChariot) & lines, [&](int index, int square) XQ_LAMBDA_INLINE {
        if (intersects(reach_[index], changed))
            store(index, lines::redoneReach<false>(reach_[index], any_, changed, column(square),
                                                   row(square)));
    });
    visit(ofKind(Kind::kCannon) & lines, [&](int index, int square) XQ_LAMBDA_INLINE {
        store(index,
              lines::redoneReach<true>(reach_[index], any_, changed, column(square), row(square)));
    });
    // The targets past the changed gates of the piece on `square`, by their directions
    // from it.
    auto flipped = [&](const geometry::GateOpenings& openings,
                       const geometry::GateDirections& directions, int index,
                       int square) XQ_LAMBDA_INLINE {
        const Bitboard* via = openings.via[square];
        const Bitboard& opened = via[directions.of[kSquares + fromSquare - square]];
        Bitboard reach{reach_[index].lo ^ opened.lo, reach_[index].hi ^ opened.hi};
        if constexpr (kFills) {
            const Bitboard& closed = via[directions.of[kSquares + toSquare - square]];
            reach = Bitboard{reach.lo ^ closed.lo, reach.hi ^ closed.hi};
        }
        return reach;
    };
    visit(ofKind(Kind::kHorse) & near(&geometry::Surroundings::lineNeighbours),
          [&](int index, int square) XQ_LAMBDA_INLINE {
              store(index, flipped(geometry::kLegOpenings, geometry::kLegDirection, index, square));
          });
    visit(ofKind(Kind::kElephant) & near(&geometry::Surroundings::diagonalNeighbours),
          [&](int index, int square) XQ_LAMBDA_INLINE {
              store(index, flipped(geometry::kEyeOpenings[index >> 4], geometry::kEyeDirection,
                                   index, square));
          });
}

XQ_HOT void EvalState::make(const Position& parent, const Position& child, int side,
                            const Move& move, Undo& undo) {
    undo.own[0] = own_[0];
    undo.own[1] = own_[1];
    undo.any = any_;
    undo.pieceSquare = pieceSquare_;
    undo.mostMoves[0] = mostMoves_[0];
    undo.mostMoves[1] = mostMoves_[1];
    undo.count = 0;

    const int piece = move.piece;
    const std::uint8_t* from = parent.locationOf(side, piece);
    const int fromSquare = squareOf(from[0], from[1]);
    const int toSquare = squareOf(move.toColumn, move.toRow);
    const std::uint8_t captured = parent.board[toSquare];
    const Bitboard& fromBit = kSquareBits.at[fromSquare];
    const Bitboard& toBit = kSquareBits.at[toSquare];
    const int moverKindIndex = static_cast<int>(kindOf(piece));
    undo.moverKindIndex = static_cast<std::uint8_t>(moverKindIndex);
    undo.moverKind = kinds_[moverKindIndex];
    undo.capturedKindIndex = undo.moverKindIndex;
    undo.capturedKind = undo.moverKind;

    const int moverIndex = side * 16 + piece;
    pieceSquare_ += pieceSquareValue(opening_, moverIndex, toSquare) -
                    pieceSquareValue(opening_, moverIndex, fromSquare);
    mostMoves_[side] += geometry::kMostMovesByPiece.at[moverIndex][toSquare] -
                        geometry::kMostMovesByPiece.at[moverIndex][fromSquare];
    if (captured != kNone) {
        const int capturedIndex = pieceIndexOf(captured);
        const int capturedSide = capturedIndex / 16;
        const int capturedPiece = capturedIndex % 16;
        own_[capturedSide] = andNot(own_[capturedSide], toBit);
        save(capturedIndex, undo);
        reach_[capturedIndex] = Bitboard{};
        pieceSquare_ -= pieceSquareValue(opening_, capturedIndex, toSquare);
        mostMoves_[capturedSide] -= geometry::kMostMovesByPiece.at[capturedIndex][toSquare];
        const int capturedKindIndex = static_cast<int>(kindOf(capturedPiece));
        undo.capturedKindIndex = static_cast<std::uint8_t>(capturedKindIndex);
        undo.capturedKind = kinds_[capturedKindIndex];
        kinds_[capturedKindIndex] = andNot(kinds_[capturedKindIndex], toBit);
    }
    own_[side] = andNot(own_[side], fromBit) | toBit;
    any_ = andNot(any_, fromBit) | toBit;
    kinds_[moverKindIndex] = andNot(kinds_[moverKindIndex], fromBit) | toBit;
    save(moverIndex, undo);
    storeReach(reach_[moverIndex],
               reach::ofPiece(side, piece, move.toColumn, move.toRow, child, any_));
    if (captured == kNone)
        refreshWatchers<true>(child, fromSquare, toSquare, undo);
    else
        refreshWatchers<false>(child, fromSquare, toSquare, undo);
    // The first saved reach again in the three places after the last, so that unmake
    // puts back the first four without a test.
    const int count = undo.count;
    repeat<3>([&](int i) {
        undo.piece[count + i] = undo.piece[0];
        undo.reach[count + i] = undo.reach[0];
    });
}

XQ_HOT void EvalState::unmake(const Undo& undo) {
    own_[0] = undo.own[0];
    own_[1] = undo.own[1];
    any_ = undo.any;
    // Both hold the kind's set from before the move when the two kinds are one.
    kinds_[undo.capturedKindIndex] = undo.capturedKind;
    kinds_[undo.moverKindIndex] = undo.moverKind;
    pieceSquare_ = undo.pieceSquare;
    mostMoves_[0] = undo.mostMoves[0];
    mostMoves_[1] = undo.mostMoves[1];
    // The first four always (make repeats the first saved reach where fewer were saved),
    // so that the usual count costs no loop to end.
    repeat<4>([&](int i) { reach_[undo.piece[i]] = undo.reach[i]; });
    for (int i = 4; i < undo.count; ++i) reach_[undo.piece[i]] = undo.reach[i];
}

XQ_INLINE Fixed EvalState::reachAndRows(const Position& position, const Bitboard& marks0,
                                        const Bitboard& marks1) const {
    Fixed value = static_cast<Fixed>(terms::reachValue<0>(marks0)) -
                  static_cast<Fixed>(terms::reachValue<1>(marks1));
    const Bitboard backers = ofKind(Kind::kChariot) | ofKind(Kind::kCannon);
    const Bitboard backersBySide[2] = {backers & own_[0], backers & own_[1]};
    return value + pieceSquare_ + terms::cannonFileValue(position, backersBySide);
}

template <bool kCountBits>
XQ_INLINE Fixed EvalState::sumWith(const Position& position) const {
    const Bitboard marks0 = reach::marksOf(reach_, own_[0]);
    const Bitboard marks1 = reach::marksOf(reach_ + 16, own_[1]);
    Fixed value = reachAndRows(position, marks0, marks1) + reach::mobilityDifference(reach_, own_);
    if constexpr (kCountBits)
        value += terms::attackDifference(marks0 & own_[1], marks1 & own_[0], kinds_);
    else
        value += terms::attackValue(0, marks0, position, own_[1]) -
                 terms::attackValue(1, marks1, position, own_[0]);
    return value;
}

// Counting the attacked pieces kind by kind takes a few bit counts, which is faster than
// visiting them only where the processor counts bits in one instruction. With AVX2 the
// reach maps and the mobility come from one pass over the reaches, and the attacked
// pieces of both sides are counted at once.
#ifdef XQ_BITBOARD_AVX2
#ifdef XQ_TWO_FORMS
XQ_FOR_V3
#endif
XQ_INLINE Fixed EvalState::sumWide(const Position& position) const {
    const reach::MarksAndMobility wide = reach::marksAndMobility(reach_, own_);
    return reachAndRows(position, wide.marks[0], wide.marks[1]) + wide.mobility +
           terms::attackDifferenceWide(wide.marks, own_, kinds_);
}
#endif

#ifdef XQ_TWO_FORMS
XQ_FOR_V3 Fixed EvalState::sum(const Position& position) const {
    return sumWide(position);
}
XQ_FOR_EVERY_X86_64 Fixed EvalState::sum(const Position& position) const {
    return sumWith<false>(position);
}
#else
Fixed EvalState::sum(const Position& position) const {
#if defined(XQ_BITBOARD_AVX2)
    return sumWide(position);
#elif defined(__POPCNT__)
    return sumWith<true>(position);
#else
    return sumWith<false>(position);
#endif
}
#endif

}  // namespace xq
