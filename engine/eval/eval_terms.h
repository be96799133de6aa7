// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's terms after the material, each as a whole number of 2^-29 units
// (eval_tables.h), side 0's minus side 1's where a term belongs to a side.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "eval/bitboard.h"
#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "eval/lines.h"
#include "rules/position.h"
#include "support/unroll.h"

namespace xq::terms {

// The reach weights of the squares side marks, looked up a column at a time; at most
// the sum of all the weights, which fits 32 bits.
template <int kSide>
XQ_INLINE std::uint32_t reachValue(const Bitboard& marks) {
    std::uint32_t sum = 0;
    repeat<reach_columns::kLastColumn - reach_columns::kFirstColumn + 1>(
        [&](int i) XQ_LAMBDA_INLINE {
            const int column = reach_columns::kFirstColumn + i;
            const bool high = column >= kHighWordColumn;
            const std::uint64_t word = high ? marks.hi : marks.lo;
            const int shift = (high ? column - kHighWordColumn : column) * kRows;
            const int table = reach_columns::kTableOf[kSide * kColumns + column];
            sum += reachColumns.sum[table][(word >> shift) & (reach_columns::kPatterns - 1)];
        });
    return sum;
}

// The attack weights of the enemy pieces (on `enemy`) on squares side marks. An enemy
// piece's code is its number plus 20 times the enemy's side.
XQ_INLINE Fixed attackValue(int side, const Bitboard& marks, const Position& position,
                            const Bitboard& enemy) {
    const int enemyCodes = 20 * (1 - side);
    Fixed sum = 0;
    forEachSquare(marks & enemy, [&](int square) {
        sum += attackWeightsFixed[position.board[square] - enemyCodes];
    });
    return sum;
}

// The same for both sides at once from the squares of each kind (both sides'), counted
// kind by kind: side 1's pieces on squares side 0 marks (`attacked0`) less side 0's on
// squares side 1 marks. It needs the processor's bit count to be faster than the above.
XQ_INLINE Fixed attackDifference(const Bitboard& attacked0, const Bitboard& attacked1,
                                 const Bitboard* kinds) {
    auto count = [](const Bitboard& set) { return std::popcount(set.lo) + std::popcount(set.hi); };
    // Written out, so that each kind's weight is a constant of the code.
    constexpr int kWeighed[] = {kChariot0, kHorse2, kCannon4, kKing, kSoldier11};
    Fixed sum = 0;
    repeat<5>([&](int i) XQ_LAMBDA_INLINE {
        const int piece = kWeighed[i];
        const Bitboard& squares = kinds[static_cast<int>(kindOf(piece))];
        sum +=
            attackWeightsFixed[piece] * (count(attacked0 & squares) - count(attacked1 & squares));
    });
    return sum;
}

#ifdef XQ_BITBOARD_AVX2
// attackDifference from both sides' reach maps and squares in 256-bit registers: each
// kind's attacked pieces of both sides are counted per byte by a nibble table that holds
// the kind's weight, in units of the weights' common step, times the nibble's bit count,
// and the kinds' counts are added byte by byte. The kinds' squares come from the 32 piece
// numbers, so a byte's eight squares hold at most the eight heaviest of both sides' four
// chariots, four horses, four cannons, two kings and ten soldiers: its sum stays below
// 256 (mostInAByte).
namespace attack_wide {

// The weighed kinds, heaviest first, and how many pieces of each both sides have.
constexpr int kWeighed[] = {kKing, kChariot0, kHorse2, kSoldier11, kCannon4};
constexpr int kPiecesOfKind[] = {2, 4, 4, 10, 4};

constexpr Fixed commonStep() {
    Fixed step = Fixed{1} << 40;
    for (const int piece : kWeighed)
        while (attackWeightsFixed[piece] % step != 0) step /= 2;
    return step;
}

inline constexpr Fixed kStep = commonStep();

constexpr int stepsOf(int piece) {
    return static_cast<int>(attackWeightsFixed[piece] / kStep);
}

constexpr int mostInAByte() {
    int most = 0;
    int squares = 8;
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && stepsOf(kWeighed[i]) > stepsOf(kWeighed[i - 1])) throw "not heaviest first";
        const int taken = kPiecesOfKind[i] < squares ? kPiecesOfKind[i] : squares;
        most += stepsOf(kWeighed[i]) * taken;
        squares -= taken;
    }
    return most;
}

static_assert(mostInAByte() < 256);

}  // namespace attack_wide

// The weighed bit counts per byte of the pieces of `kind` among the attacked ones, split
// into their low and high nibbles.
XQ_AVX2_INLINE __m256i weighedBitsPerByte(const __m256i& low, const __m256i& high,
                                          const Bitboard& kind, int steps) {
    const auto w = static_cast<char>(steps);
    const auto w2 = static_cast<char>(2 * steps);
    const auto w3 = static_cast<char>(3 * steps);
    const auto w4 = static_cast<char>(4 * steps);
    const __m256i counts =
        _mm256_setr_epi8(0, w, w, w2, w, w2, w2, w3, w, w2, w2, w3, w2, w3, w3, w4, 0, w, w, w2, w,
                         w2, w2, w3, w, w2, w2, w3, w2, w3, w3, w4);
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i set =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&kind)));
    const __m256i setLow = _mm256_and_si256(set, nibble);
    const __m256i setHigh = _mm256_and_si256(_mm256_srli_epi16(set, 4), nibble);
    return _mm256_add_epi8(_mm256_shuffle_epi8(counts, _mm256_and_si256(low, setLow)),
                           _mm256_shuffle_epi8(counts, _mm256_and_si256(high, setHigh)));
}

// `marks` and `own` hold both sides' reach maps and squares, side 0's first.
XQ_AVX2_INLINE Fixed attackDifferenceWide(const Bitboard* marks, const Bitboard* own,
                                          const Bitboard* kinds) {
    using namespace attack_wide;
    const __m256i owns = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(own));
    // Side 1's pieces side 0 reaches in words 0 and 1, side 0's side 1 reaches in 2 and 3.
    const __m256i attacked =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(marks)),
                         _mm256_permute4x64_epi64(owns, 0x4e));
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i low = _mm256_and_si256(attacked, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(attacked, 4), nibble);
    auto kind = [&](int piece) { return kinds[static_cast<int>(kindOf(piece))]; };
    const __m256i bytes = _mm256_add_epi8(
        _mm256_add_epi8(
            _mm256_add_epi8(weighedBitsPerByte(low, high, kind(kChariot0), stepsOf(kChariot0)),
                            weighedBitsPerByte(low, high, kind(kHorse2), stepsOf(kHorse2))),
            _mm256_add_epi8(weighedBitsPerByte(low, high, kind(kCannon4), stepsOf(kCannon4)),
                            weighedBitsPerByte(low, high, kind(kKing), stepsOf(kKing)))),
        weighedBitsPerByte(low, high, kind(kSoldier11), stepsOf(kSoldier11)));
    const __m256i words = _mm256_sad_epu8(bytes, _mm256_setzero_si256());
    const __m128i difference =
        _mm_sub_epi64(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
    return (_mm_cvtsi128_si64(difference) + _mm_extract_epi64(difference, 1)) * kStep;
}
#endif

// Every piece of a kind weighs the same in the attack term, and advisors and elephants
// nothing: so counting a kind's pieces gives the weights' sum.
static_assert(attackWeights[kChariot1] == attackWeights[kChariot0] &&
              attackWeights[kHorse3] == attackWeights[kHorse2] &&
              attackWeights[kCannon5] == attackWeights[kCannon4]);
static_assert(attackWeights[12] == attackWeights[kSoldier11] &&
              attackWeights[13] == attackWeights[kSoldier11] &&
              attackWeights[14] == attackWeights[kSoldier11] &&
              attackWeights[kSoldier15] == attackWeights[kSoldier11]);
static_assert(attackWeights[kElephant6] == 0 && attackWeights[kElephant7] == 0 &&
              attackWeights[kAdvisor8] == 0 && attackWeights[kAdvisor9] == 0);

// The opening rows (while `opening`) and the placement rows that `code` on `square` earns.
XQ_INLINE Fixed pieceSquareValue(std::uint8_t code, int square, bool opening) {
    const PieceSquareTable& table = pieceSquareTable;
    Fixed value = table.placement[table.placementSlot[code]][square] * table.kPlacementUnit;
    if (opening) {
        const Fixed rows = table.opening[table.openingClass[code]][square];
        value += code < 20 ? rows : -rows;
    }
    return value;
}

// Whether side's `cannon` stands on the enemy king's file, at least two rows short of it
// on its own side, with one of its own chariots or cannons (`backers`) somewhere between
// them.
XQ_INLINE bool cannonBacksOnKingFile(const Position& position, int side, int cannon,
                                     const Bitboard& backers) {
    const std::uint8_t* gun = position.locationOf(side, cannon);
    const std::uint8_t* king = position.locationOf(1 - side, kKing);
    if (gun[0] != king[0] || gun[0] == kNone) return false;
    const int gap = side == 0 ? king[1] - gun[1] : gun[1] - king[1];
    if (gap < 2) return false;
    const int low = side == 0 ? gun[1] + 1 : king[1] + 1;
    const int high = side == 0 ? king[1] - 1 : gun[1] - 1;
    const std::uint32_t between = ((2u << high) - 1) & ~((1u << low) - 1);
    return (lines::fileOf(backers, gun[0]) & between) != 0;
}

// The cannon-file term; backers[side] holds the squares of side's chariots and cannons.
XQ_INLINE Fixed cannonFileValue(const Position& position, const Bitboard* backers) {
    constexpr Fixed bonus = toFixed(kCannonFileBonus);
    Fixed sum = 0;
    if (cannonBacksOnKingFile(position, 0, kCannon4, backers[0])) sum += bonus;
    if (cannonBacksOnKingFile(position, 0, kCannon5, backers[0])) sum += bonus;
    if (cannonBacksOnKingFile(position, 1, kCannon4, backers[1])) sum -= bonus;
    if (cannonBacksOnKingFile(position, 1, kCannon5, backers[1])) sum -= bonus;
    return sum;
}

// The same, with the backers read from the piece locations.
inline Fixed cannonFileValue(const Position& position) {
    Bitboard backers[2];
    for (int side = 0; side < 2; ++side) {
        for (const int piece : {kChariot0, kChariot1, kCannon4, kCannon5}) {
            const std::uint8_t* location = position.locationOf(side, piece);
            if (location[0] != kNone)
                backers[side] |= squareBitOf(squareOf(location[0], location[1]));
        }
    }
    return cannonFileValue(position, backers);
}

}  // namespace xq::terms
