// SPDX-License-Identifier: GPL-3.0-or-later
// The sliding pieces' view: one column (ten squares) or one row (nine squares) of a set
// of squares as a short line of bits, what a chariot or a cannon reaches along such a
// line, and the line put back on the board. Columns are ten adjacent bits of one word of
// a Bitboard; a row's squares lie ten bits apart and are gathered and spread with one
// multiplication per word, every partial product landing on a bit of its own.
#pragma once

#include <bit>
#include <cstdint>

#include "eval/bitboard.h"
#include "rules/position.h"
#include "support/unroll.h"

namespace xq::lines {

// `count` bits, `step` apart, the first at `first`.
constexpr std::uint64_t spacedBits(int first, int step, int count) {
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= std::uint64_t{1} << (first + i * step);
    return bits;
}

struct Tables {
    // Row r's squares in each word: bits r, r + 10, ... (six columns low, three high).
    std::uint64_t rankLow[kRows];
    std::uint64_t rankHigh[kRows];
    // Bit r + 10c times bit 58 - 9c - r lands on bit 58 + c (61 + c in the high word).
    std::uint64_t gatherLow[kRows];
    std::uint64_t gatherHigh[kRows];
    // Bit c times bit 9c + r lands on bit 10c + r.
    std::uint64_t spreadLow[kRows];
    std::uint64_t spreadHigh[kRows];
    // Where a column's bits start in its word.
    std::uint8_t fileShift[kColumns];
    std::uint64_t fileUnit[kColumns];
    // A line's positions after and before position `at` (columns of ten, rows of nine).
    std::uint32_t fileAbove[kRows];
    std::uint32_t fileBelow[kRows];
    std::uint32_t rankAbove[kColumns];
    std::uint32_t rankBelow[kColumns];
};

constexpr Tables makeTables() {
    Tables t{};
    for (int row = 0; row < kRows; ++row) {
        t.rankLow[row] = spacedBits(row, 10, 6);
        t.rankHigh[row] = spacedBits(row, 10, 3);
        t.gatherLow[row] = spacedBits(58 - 45 - row, 9, 6);
        t.gatherHigh[row] = spacedBits(61 - 18 - row, 9, 3);
        t.spreadLow[row] = spacedBits(row, 9, 6);
        t.spreadHigh[row] = spacedBits(row, 9, 3);
        t.fileAbove[row] = ((1u << kRows) - 1) & ~((2u << row) - 1);
        t.fileBelow[row] = (1u << row) - 1;
    }
    for (int column = 0; column < kColumns; ++column) {
        const int shift = (column < kHighWordColumn ? column : column - kHighWordColumn) * 10;
        t.fileShift[column] = static_cast<std::uint8_t>(shift);
        t.fileUnit[column] = std::uint64_t{1} << shift;
        t.rankAbove[column] = ((1u << kColumns) - 1) & ~((2u << column) - 1);
        t.rankBelow[column] = (1u << column) - 1;
    }
    return t;
}

inline constexpr Tables kTables = makeTables();

// The ten squares of `column`, row 0 in bit 0.
XQ_INLINE std::uint32_t fileOf(const Bitboard& set, int column) {
    const std::uint64_t word = column < kHighWordColumn ? set.lo : set.hi;
    return static_cast<std::uint32_t>(word >> kTables.fileShift[column]) & 0x3ff;
}

// The nine squares of `row`, column 0 in bit 0.
XQ_INLINE std::uint32_t rankOf(const Bitboard& set, int row) {
    const std::uint64_t low = (set.lo & kTables.rankLow[row]) * kTables.gatherLow[row] >> 58;
    const std::uint64_t high = (set.hi & kTables.rankHigh[row]) * kTables.gatherHigh[row] >> 61;
    return static_cast<std::uint32_t>(low | high << 6);
}

XQ_INLINE Bitboard fileToBoard(int column, std::uint32_t bits) {
    const std::uint64_t word = bits * kTables.fileUnit[column];
    return column < kHighWordColumn ? Bitboard{word, 0} : Bitboard{0, word};
}

XQ_INLINE Bitboard rankToBoard(int row, std::uint32_t bits) {
    return {((bits & 0x3f) * kTables.spreadLow[row]) & kTables.rankLow[row],
            ((bits >> 6) * kTables.spreadHigh[row]) & kTables.rankHigh[row]};
}

// From a chariot between `below` and `above` (the line's positions on either side of
// it): every square up to the first piece each way, that piece included.
XQ_INLINE std::uint32_t slide(std::uint32_t line, std::uint32_t above, std::uint32_t below) {
    const std::uint32_t ahead = line & above;
    const std::uint32_t first = ahead & (0u - ahead);  // 0 when the way is clear
    const std::uint32_t up = ((first << 1) - 1) & above;
    // The highest piece below, or the edge (position 0) when the way is clear.
    const std::uint32_t last = std::bit_floor((line & below) | 1u);
    const std::uint32_t down = below & (0u - last);
    return up | down;
}

// From a cannon: the second piece each way, if there is one.
XQ_INLINE std::uint32_t jump(std::uint32_t line, std::uint32_t above, std::uint32_t below) {
    const std::uint32_t ahead = line & above;
    const std::uint32_t beyondScreen = ahead & (ahead - 1);
    const std::uint32_t up = beyondScreen & (0u - beyondScreen);
    const std::uint32_t behind = line & below;
    const std::uint32_t down = std::bit_floor(behind ^ std::bit_floor(behind));
    return up | down;
}

// All squares of `column`, and of `row`.
XQ_INLINE Bitboard fileSquares(int column) {
    return fileToBoard(column, 0x3ff);
}
XQ_INLINE Bitboard rankSquares(int row) {
    return {kTables.rankLow[row], kTables.rankHigh[row]};
}

XQ_INLINE Bitboard chariotReach(const Bitboard& any, int column, int row) {
    return fileToBoard(column,
                       slide(fileOf(any, column), kTables.fileAbove[row], kTables.fileBelow[row])) |
           rankToBoard(
               row, slide(rankOf(any, row), kTables.rankAbove[column], kTables.rankBelow[column]));
}

XQ_INLINE Bitboard cannonReach(const Bitboard& any, int column, int row) {
    return fileToBoard(column,
                       jump(fileOf(any, column), kTables.fileAbove[row], kTables.fileBelow[row])) |
           rankToBoard(
               row, jump(rankOf(any, row), kTables.rankAbove[column], kTables.rankBelow[column]));
}

}  // namespace xq::lines

namespace xq::lines {

// A slider's reach on (column, row), `reach` before a change of occupancy on `changed`,
// after it: only the column's part or the row's part is redone where the change lies
// on one of them alone. The piece's own square is in neither part, so the parts are
// disjoint.
template <bool kCannon>
XQ_INLINE Bitboard redoneReach(const Bitboard& reach, const Bitboard& any, const Bitboard& changed,
                               int column, int row) {
    const Bitboard file = fileSquares(column);
    const Bitboard rank = rankSquares(row);
    auto along = [](std::uint32_t line, std::uint32_t above, std::uint32_t below) {
        return kCannon ? jump(line, above, below) : slide(line, above, below);
    };
    Bitboard result = reach;
    const Bitboard onFile = changed & file;
    if ((onFile.lo | onFile.hi) != 0)
        result = andNot(result, file) |
                 fileToBoard(column, along(fileOf(any, column), kTables.fileAbove[row],
                                           kTables.fileBelow[row]));
    const Bitboard onRank = changed & rank;
    if ((onRank.lo | onRank.hi) != 0)
        result = andNot(result, rank) |
                 rankToBoard(row, along(rankOf(any, row), kTables.rankAbove[column],
                                        kTables.rankBelow[column]));
    return result;
}

}  // namespace xq::lines
