// SPDX-License-Identifier: GPL-3.0-or-later
// The reach of the pieces: every square a piece can move to or capture on. A side's reach
// map is the union of its pieces' reach less the squares of its own pieces; its mobility
// counts the moves of the horses, elephants and advisors.
//
// What each kind of piece reaches:
//   chariot   along the four lines up to the edge or the first piece, that piece included
//   cannon    the first piece beyond the first piece (the screen) on each line
//   horse     the on-board jumps whose leg square is empty
//   elephant  the diagonal double steps in the own half whose eye is empty
//   advisor, king   their steps inside the own palace
//   soldier   forward, and sideways once across the river
// A piece's reach here is taken before the own pieces are left out, so that it depends
// only on where the pieces stand, not on whose they are.
#pragma once

#include <cstdint>

#include "eval/bitboard.h"
#include "eval/board_sets.h"
#include "eval/eval_tables.h"
#include "eval/lines.h"
#include "rules/geometry.h"
#include "rules/position.h"
#include "support/unroll.h"

namespace xq::reach {

// The targets whose gate square (a horse's leg, an elephant's eye) is empty.
template <int N>
XQ_INLINE Bitboard gated(const Position& position, const geometry::GatedTargets<N>& targets) {
    Bitboard set;
    repeat<N>([&](int i) {
        const std::uint64_t open = 0 - std::uint64_t{position.board[targets.gate[i]] == kNone};
        const Bitboard& target = geometry::kSquareBits.at[targets.square[i]];
        set.lo |= target.lo & open;
        set.hi |= target.hi & open;
    });
    return set;
}

// The targets of a piece whose reach does not depend on other pieces.
template <int N>
XQ_INLINE Bitboard plain(const geometry::Targets<N>& targets) {
    Bitboard set;
    repeat<N>([&](int i) { set |= geometry::kSquareBits.at[targets.square[i]]; });
    return set;
}

// A horse's reach, leg by leg: each open leg opens the one or two jumps past it.
XQ_INLINE Bitboard horse(const Position& position, int square) {
    Bitboard set;
    repeat<4>([&](int i) {
        const std::uint64_t open =
            0 - std::uint64_t{position.board[geometry::kLegs.at[square][i]] == kNone};
        const Bitboard& via = geometry::kLegOpenings.via[square][i];
        set.lo |= via.lo & open;
        set.hi |= via.hi & open;
    });
    return set;
}

XQ_INLINE Bitboard elephant(int side, const Position& position, int square) {
    return gated(position, geometry::kElephantTargets.at[side][square]);
}

// Any piece's reach; `any` is the set of occupied squares of `position`.
XQ_INLINE Bitboard ofPiece(int side, int piece, int column, int row, const Position& position,
                           const Bitboard& any) {
    const int square = squareOf(column, row);
    switch (kindOf(piece)) {
        case Kind::kChariot:
            return lines::chariotReach(any, column, row);
        case Kind::kCannon:
            return lines::cannonReach(any, column, row);
        case Kind::kHorse:
            return horse(position, square);
        case Kind::kElephant:
            return elephant(side, position, square);
        case Kind::kAdvisor:
            return plain(geometry::kAdvisorTargets.at[side][square]);
        case Kind::kKing:
            return plain(geometry::kKingTargets.at[side][square]);
        case Kind::kSoldier:
            break;
    }
    return plain(geometry::kSoldierTargets.at[side][square]);
}

// A side's reach map from its pieces' reach (by piece number, empty for a captured piece).
XQ_INLINE Bitboard marksOf(const Bitboard* pieces, const Bitboard& own) {
    return andNot(unionOf16(pieces), own);
}

// Only horses, elephants and advisors count their moves, all with one weight, a quarter
// or a half or a whole: so the float sum of count times weight that defines a side's
// mobility is exact, and equals the weight times the total count.
inline constexpr float kMoveWeight = mobilityWeights[kHorse2];
static_assert(mobilityWeights[kChariot0] == 0 && mobilityWeights[kChariot1] == 0 &&
              mobilityWeights[kCannon4] == 0 && mobilityWeights[kCannon5] == 0 &&
              mobilityWeights[kKing] == 0);
static_assert(mobilityWeights[11] == 0 && mobilityWeights[12] == 0 && mobilityWeights[13] == 0 &&
              mobilityWeights[14] == 0 && mobilityWeights[15] == 0);
static_assert(mobilityWeights[kHorse3] == kMoveWeight &&
              mobilityWeights[kElephant6] == kMoveWeight &&
              mobilityWeights[kElephant7] == kMoveWeight &&
              mobilityWeights[kAdvisor8] == kMoveWeight &&
              mobilityWeights[kAdvisor9] == kMoveWeight);
static_assert(kMoveWeight == 0.0f || kMoveWeight == 0.25f || kMoveWeight == 0.5f ||
              kMoveWeight == 1.0f);

// A side's mobility in 2^-29 units. A counted piece's moves lie within five columns, so
// the two words of its set fold into one without two squares meeting (that needs columns
// six apart); each folded set's bits are summed per nibble, three sets' nibble sums (at
// most 4 each) added before they become bytes, and the bytes summed by one multiplication.
XQ_INLINE Fixed mobilityOf(const Bitboard* pieces, const Bitboard& own) {
    constexpr std::uint64_t k1 = 0x5555555555555555u;
    constexpr std::uint64_t k2 = 0x3333333333333333u;
    constexpr std::uint64_t k4 = 0x0f0f0f0f0f0f0f0fu;
    constexpr std::uint64_t kBytes = 0x0101010101010101u;
    auto nibbles = [&](int piece) {
        std::uint64_t x = (pieces[piece].lo & ~own.lo) | (pieces[piece].hi & ~own.hi);
        x -= (x >> 1) & k1;
        return (x & k2) + ((x >> 2) & k2);
    };
    auto bytes = [](std::uint64_t x) { return (x & k4) + ((x >> 4) & k4); };
    const std::uint64_t sum = bytes(nibbles(kHorse2) + nibbles(kHorse3) + nibbles(kElephant6)) +
                              bytes(nibbles(kElephant7) + nibbles(kAdvisor8) + nibbles(kAdvisor9));
    return static_cast<Fixed>((sum * kBytes) >> 56) * toFixed(kMoveWeight);
}

// Side 0's mobility minus side 1's, from all 32 reaches (side * 16 + piece number) and
// each side's squares. With SSE2 both sides are counted at once, side 0 in the low lane
// and side 1 in the high one, the same way mobilityOf counts one side; the byte counts
// (at most 48 each) are summed per lane by one sum of absolute differences against zero.
XQ_INLINE Fixed mobilityDifference(const Bitboard* pieces, const Bitboard* own) {
#ifdef XQ_BITBOARD_SSE2
    const __m128i k1 = _mm_set1_epi8(0x55);
    const __m128i k2 = _mm_set1_epi8(0x33);
    const __m128i k4 = _mm_set1_epi8(0x0f);
    auto load = [](const Bitboard& set) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&set));
    };
    const __m128i own0 = load(own[0]);
    const __m128i own1 = load(own[1]);
    auto nibbles = [&](int piece) {
        const __m128i a = _mm_andnot_si128(own0, load(pieces[piece]));
        const __m128i b = _mm_andnot_si128(own1, load(pieces[16 + piece]));
        __m128i x = _mm_or_si128(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        x = _mm_sub_epi64(x, _mm_and_si128(_mm_srli_epi64(x, 1), k1));
        return _mm_add_epi64(_mm_and_si128(x, k2), _mm_and_si128(_mm_srli_epi64(x, 2), k2));
    };
    auto bytes = [&](__m128i x) {
        return _mm_add_epi64(_mm_and_si128(x, k4), _mm_and_si128(_mm_srli_epi64(x, 4), k4));
    };
    const __m128i first = bytes(
        _mm_add_epi64(_mm_add_epi64(nibbles(kHorse2), nibbles(kHorse3)), nibbles(kElephant6)));
    const __m128i second = bytes(
        _mm_add_epi64(_mm_add_epi64(nibbles(kElephant7), nibbles(kAdvisor8)), nibbles(kAdvisor9)));
    const __m128i counts = _mm_sad_epu8(_mm_add_epi64(first, second), _mm_setzero_si128());
    const int side0 = _mm_cvtsi128_si32(counts);
    const int side1 = _mm_cvtsi128_si32(_mm_unpackhi_epi64(counts, counts));
    return static_cast<Fixed>(side0 - side1) * toFixed(kMoveWeight);
#else
    return mobilityOf(pieces, own[0]) - mobilityOf(pieces + 16, own[1]);
#endif
}

// Every piece's reach of one side.
void ofSide(int side, const Position& position, const Bitboard& any, Bitboard* pieces);

}  // namespace xq::reach
