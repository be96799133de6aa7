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

#ifdef XQ_BITBOARD_AVX2
// Both sides' reach maps and side 0's mobility minus side 1's, in one pass over the 32
// reaches (side * 16 + piece number) with 256-bit registers, two reaches a register.
struct MarksAndMobility {
    Bitboard marks[2];
    Fixed mobility;
};

XQ_AVX2_INLINE __m256i loadTwo(const Bitboard* sets) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sets));
}

// The union of the eight pairs of sets from `sets`, still as two halves.
XQ_AVX2_INLINE __m256i unionOfPairs(const Bitboard* sets) {
    const __m256i a = _mm256_or_si256(loadTwo(sets), loadTwo(sets + 2));
    const __m256i b = _mm256_or_si256(loadTwo(sets + 4), loadTwo(sets + 6));
    const __m256i c = _mm256_or_si256(loadTwo(sets + 8), loadTwo(sets + 10));
    const __m256i d = _mm256_or_si256(loadTwo(sets + 12), loadTwo(sets + 14));
    return _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
}

// Two counted pieces' moves of each side (`a` side 0's, `b` side 1's), each piece's two
// words folded into one as in mobilityOf: side 0's in words 0 and 2, side 1's in 1 and 3.
XQ_AVX2_INLINE __m256i foldedMoves(const __m256i& a, const __m256i& b) {
    return _mm256_or_si256(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
}

// The number of set bits of each byte, looked up by nibble.
XQ_AVX2_INLINE __m256i bitsPerByte(const __m256i& x) {
    const __m256i counts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1,
                                            2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i low = _mm256_and_si256(x, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble);
    return _mm256_add_epi8(_mm256_shuffle_epi8(counts, low), _mm256_shuffle_epi8(counts, high));
}

XQ_AVX2_INLINE MarksAndMobility marksAndMobility(const Bitboard* pieces, const Bitboard* own) {
    const __m256i union0 = unionOfPairs(pieces);
    const __m256i union1 = unionOfPairs(pieces + 16);
    const __m256i unions = _mm256_or_si256(_mm256_permute2x128_si256(union0, union1, 0x20),
                                           _mm256_permute2x128_si256(union0, union1, 0x31));
    const __m256i owns = loadTwo(own);
    MarksAndMobility result;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(result.marks),
                        _mm256_andnot_si256(owns, unions));
    // The counted pieces are the pairs 2-3, 6-7 and 8-9 of each side.
    static_assert(kHorse3 == kHorse2 + 1 && kElephant7 == kElephant6 + 1 &&
                  kAdvisor9 == kAdvisor8 + 1);
    const __m256i own0 = _mm256_permute4x64_epi64(owns, 0x44);
    const __m256i own1 = _mm256_permute4x64_epi64(owns, 0xee);
    const __m256i horses = foldedMoves(_mm256_andnot_si256(own0, loadTwo(pieces + kHorse2)),
                                       _mm256_andnot_si256(own1, loadTwo(pieces + 16 + kHorse2)));
    const __m256i elephants =
        foldedMoves(_mm256_andnot_si256(own0, loadTwo(pieces + kElephant6)),
                    _mm256_andnot_si256(own1, loadTwo(pieces + 16 + kElephant6)));
    const __m256i advisors =
        foldedMoves(_mm256_andnot_si256(own0, loadTwo(pieces + kAdvisor8)),
                    _mm256_andnot_si256(own1, loadTwo(pieces + 16 + kAdvisor8)));
    // At most 24 a byte; summed per word, then the two halves' words added.
    const __m256i bytes = _mm256_add_epi8(
        _mm256_add_epi8(bitsPerByte(horses), bitsPerByte(elephants)), bitsPerByte(advisors));
    const __m256i words = _mm256_sad_epu8(bytes, _mm256_setzero_si256());
    const __m128i counts =
        _mm_add_epi64(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    const int side0 = _mm_cvtsi128_si32(counts);
    const int side1 = _mm_extract_epi32(counts, 2);
    result.mobility = static_cast<Fixed>(side0 - side1) * toFixed(kMoveWeight);
    return result;
}
#endif

// Every piece's reach of one side.
void ofSide(int side, const Position& position, const Bitboard& any, Bitboard* pieces);

}  // namespace xq::reach
