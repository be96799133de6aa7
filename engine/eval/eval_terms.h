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

// The reach weights of the squares side marks, looked up eight squares at a time.
template <std::size_t... Low, std::size_t... High>
XQ_INLINE Fixed chunkSums(const ReachChunks& chunks, const Bitboard& marks,
                          std::index_sequence<Low...>, std::index_sequence<High...>) {
    const std::uint64_t low = marks.lo >> ReachChunks::kLowFirstBit;
    constexpr int bits = ReachChunks::kChunkBits;
    constexpr std::uint64_t mask = (1u << bits) - 1;
    return (Fixed{0} + ... + chunks.low[Low][(low >> (bits * Low)) & mask]) +
           (Fixed{0} + ... + chunks.high[High][(marks.hi >> (bits * High)) & mask]);
}

XQ_INLINE Fixed reachValue(int side, const Bitboard& marks) {
    return chunkSums(reachChunks[side], marks, std::make_index_sequence<ReachChunks::kLowChunks>{},
                     std::make_index_sequence<ReachChunks::kHighChunks>{});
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
