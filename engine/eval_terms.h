// The evaluation's terms after the material, each as a whole number of 2^-29 units
// (eval_tables.h), side 0's minus side 1's where a term belongs to a side.
#pragma once

#include <cstdint>
#include <utility>

#include "bitboard.h"
#include "eval_tables.h"
#include "evaluate.h"
#include "position.h"
#include "unroll.h"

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
// on its own side, with one of its own chariots or cannons somewhere between them.
XQ_INLINE bool cannonBacksOnKingFile(const Position& position, int side, int cannon) {
    const std::uint8_t* gun = position.locationOf(side, cannon);
    const std::uint8_t* king = position.locationOf(1 - side, kKing);
    if (gun[0] != king[0] || gun[0] == kNone) return false;
    const int gap = side == 0 ? king[1] - gun[1] : gun[1] - king[1];
    if (gap < 2) return false;
    const int low = side == 0 ? gun[1] + 1 : king[1] + 1;
    const int high = side == 0 ? king[1] - 1 : gun[1] - 1;
    // Piece numbers 0, 1, 4 and 5 (chariots and cannons) as bits; an empty square or an
    // enemy piece gives a number outside 0-15 here.
    constexpr unsigned kBackers =
        1u << kChariot0 | 1u << kChariot1 | 1u << kCannon4 | 1u << kCannon5;
    const unsigned ownCodes = static_cast<unsigned>(codeOf(side, 0));
    const std::uint8_t* file = &position.board[squareOf(gun[0], 0)];
    for (int row = low; row <= high; ++row) {
        const unsigned piece = file[row] - ownCodes;
        if (piece < 16 && ((kBackers >> piece) & 1) != 0) return true;
    }
    return false;
}

XQ_INLINE Fixed cannonFileValue(const Position& position) {
    constexpr Fixed bonus = toFixed(kCannonFileBonus);
    Fixed sum = 0;
    if (cannonBacksOnKingFile(position, 0, kCannon4)) sum += bonus;
    if (cannonBacksOnKingFile(position, 0, kCannon5)) sum += bonus;
    if (cannonBacksOnKingFile(position, 1, kCannon4)) sum -= bonus;
    if (cannonBacksOnKingFile(position, 1, kCannon5)) sum -= bonus;
    return sum;
}

}  // namespace xq::terms
