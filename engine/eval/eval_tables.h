// SPDX-License-Identifier: GPL-3.0-or-later
// The constant tables of the evaluation, and the forms the evaluation reads them in.
// Every listed entry is a 32-bit float, so that every score comes out the same on every
// compiler and machine.
#pragma once

#include <array>
#include <cstdint>

#include "rules/position.h"

namespace xq {

namespace tables_detail {

// The reach weights as the board is drawn: one row of nine columns per line, row 0
// (side 0's back rank) first.
inline constexpr float kReachByRow[kRows][kColumns] = {
    {0, 0.025f, 0.025f, 0.125f, 0.25f, 0.125f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.05f, 0.125f, 0.05f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.05f, 0.075f, 0.05f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.025f, 0.075f, 0.025f, 0.025f, 0.025f, 0},
    {0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0},
    {0, 0.1f, 0.1f, 0.125f, 0.1f, 0.1f, 0.1f, 0.1f, 0},
    {0, 0.05f, 0.05f, 0.05f, 0.125f, 0.05f, 0.05f, 0.05f, 0},
    {0, 0.05f, 0.05f, 0.15f, 0.25f, 0.15f, 0.05f, 0.05f, 0},
    {0, 0.05f, 0.1f, 0.15f, 0.25f, 0.15f, 0.1f, 0.05f, 0},
    {0, 0.05f, 0.1f, 0.25f, 0.5f, 0.25f, 0.1f, 0.05f, 0},
};

constexpr std::array<float, kSquares> byColumn() {
    std::array<float, kSquares> table{};
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            table[squareOf(column, row)] = kReachByRow[row][column];
    return table;
}

}  // namespace tables_detail

// Bonus for each square a side can reach, indexed column * 10 + row from side 0's end
// of the board. Side 1 reads the entry of (column, 9 - row).
inline constexpr std::array<float, kSquares> reachWeights = tables_detail::byColumn();

// Weight of one counted move, by piece number.
inline constexpr float mobilityWeights[16] = {0,     0,     0.25f, 0.25f, 0, 0, 0.25f, 0.25f,
                                              0.25f, 0.25f, 0,     0,     0, 0, 0,     0};

// Bonus for reaching a square that holds an enemy piece, by piece number: an eighth of a
// chariot's or a cannon's value, a quarter of a horse's, half a soldier's and 2 for the
// king. Each product is formed in float and stored as float.
constexpr std::array<float, 16> makeAttackWeights() {
    std::array<float, 16> weights{};
    for (const int piece : {kChariot0, kChariot1}) weights[piece] = pieceValues[piece] * 0.125f;
    for (const int piece : {kHorse2, kHorse3}) weights[piece] = pieceValues[piece] * 0.25f;
    for (const int piece : {kCannon4, kCannon5}) weights[piece] = pieceValues[piece] * 0.125f;
    weights[kKing] = 2.0f;
    for (int piece = kSoldier11; piece <= kSoldier15; ++piece)
        weights[piece] = pieceValues[piece] * 0.5f;
    return weights;
}

inline constexpr std::array<float, 16> attackWeights = makeAttackWeights();

// Applies while fewer than 12 plies have been played: the piece on (column, row), of
// either side, earns `weight` for its owner when low < piece number < high.
struct OpeningBonus {
    float column;
    float row;
    float low;
    float high;
    float weight;
};

constexpr int kOpeningBonusCount = 40;
inline constexpr OpeningBonus openingBonuses[kOpeningBonusCount] = {
    // Central cannons.
    {4, 2, 3, 6, 1},
    {4, 7, 3, 6, 1},
    // Horses developed towards the centre.
    {2, 2, 1, 4, 0.8f},
    {2, 7, 1, 4, 0.8f},
    {3, 1, 1, 4, 0.9f},
    {3, 8, 1, 4, 0.9f},
    {5, 1, 1, 4, 0.9f},
    {5, 8, 1, 4, 0.9f},
    {6, 2, 1, 4, 0.8f},
    {6, 7, 1, 4, 0.8f},
    // Chariots on the river banks, the palace corners and the second rank.
    {7, 5, -1, 2, 1.3f},
    {7, 4, -1, 2, 1.3f},
    {1, 4, -1, 2, 1.3f},
    {1, 5, -1, 2, 1.3f},
    {3, 1, -1, 2, 1.3f},
    {3, 8, -1, 2, 1.3f},
    {5, 1, -1, 2, 1.3f},
    {5, 8, -1, 2, 1.3f},
    {0, 1, -1, 2, 0.9f},
    {0, 8, -1, 2, 0.9f},
    {8, 1, -1, 2, 0.9f},
    {8, 8, -1, 2, 0.9f},
    // Chariots on the horses' starting squares.
    {1, 0, -1, 2, 1.5f},
    {7, 0, -1, 2, 1.5f},
    {1, 9, -1, 2, 1.5f},
    // The fourth corner keeps the bounds 1 and 2 it always had, so no piece number
    // matches and the row never applies. Kept as it is so that scores stay what they
    // have always been.
    {7, 9, 1, 2, 1.5f},
    // Middle soldiers advanced on the horse files.
    {2, 4, 11, 15, 0.5f},
    {2, 5, 11, 15, 0.5f},
    {6, 4, 11, 15, 0.5f},
    {6, 5, 11, 15, 0.5f},
    // Elephant on the central point.
    {4, 2, 5, 8, 0.5f},
    {4, 7, 5, 8, 0.5f},
    // Horses at the river in front of the palace.
    {3, 4, 1, 4, 1},
    {5, 4, 1, 4, 1},
    {3, 5, 1, 4, 1},
    {5, 5, 1, 4, 1},
    // Chariots on the river banks once more: these squares earn both rows.
    {1, 5, -1, 2, 1.5f},
    {1, 4, -1, 2, 1.5f},
    {7, 4, -1, 2, 1.5f},
    {7, 5, -1, 2, 1.5f},
};

// Applies at any stage: exactly `pieceCode` on (column, row) adds `bonus` as signed.
struct PlacementBonus {
    float column;
    float row;
    float pieceCode;
    float bonus;
};

constexpr int kPlacementBonusCount = 12;
inline constexpr PlacementBonus placementBonuses[kPlacementBonusCount] = {
    // Chariots and horses still on their starting squares.
    {0, 0, 0, -0.5f},
    {8, 0, 1, -0.5f},
    {0, 9, 20, 0.5f},
    {8, 9, 21, 0.5f},
    {1, 0, 2, -0.5f},
    {7, 0, 3, -0.5f},
    {1, 9, 22, 0.5f},
    {7, 9, 23, 0.5f},
    // A horse on its own palace centre blocks the king.
    {4, 1, 2, -1},
    {4, 1, 3, -1},
    {4, 8, 22, 1},
    {4, 8, 23, 1},
};

// A cannon backed by its own chariot or cannon on the enemy king's file.
constexpr float kCannonFileBonus = 3.0f;

// The opening rows apply while plyCount is below this.
constexpr int kOpeningPlies = 12;

// --- The tables in the form the evaluation adds them up.
//
// Every term of the evaluation is a float that is a whole multiple of 2^-29 (the finest
// step among the weights, that of 0.025) and well below 2^10, so the terms can be summed
// exactly as integers counting 2^-29 units, in any grouping and order; the total,
// converted back, is exactly the double sum the terms make in their listed order.

constexpr int kFixedShift = 29;
using Fixed = std::int64_t;

// `value` in units of 2^-29. Not being exact is an error at compile time.
constexpr Fixed toFixed(float value) {
    const double scaled = static_cast<double>(value) * static_cast<double>(Fixed{1} << kFixedShift);
    const Fixed fixed = static_cast<Fixed>(scaled);
    if (static_cast<double>(fixed) != scaled) throw "a weight is not a multiple of 2^-29";
    return fixed;
}

// A sum of such units back as a double, exactly.
constexpr double fromFixed(Fixed value) {
    return static_cast<double>(value) / static_cast<double>(Fixed{1} << kFixedShift);
}

// attackWeights in 2^-29 units.
constexpr std::array<Fixed, 16> makeAttackWeightsFixed() {
    std::array<Fixed, 16> weights{};
    for (int piece = 0; piece < 16; ++piece) weights[piece] = toFixed(attackWeights[piece]);
    return weights;
}

inline constexpr std::array<Fixed, 16> attackWeightsFixed = makeAttackWeightsFixed();

// The reach weights of one side summed a column at a time: each of columns 1-7 (columns
// 0 and 8 weigh nothing) is ten adjacent bits of a word of a Bitboard (bitboard.h), and
// the sum of the weights of each pattern of its marked squares is looked up. Columns with
// the same weights share a table (for side 1 the rows are mirrored), which keeps them
// small enough to stay in the first-level cache.
namespace reach_columns {

constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 7;
constexpr int kPatterns = 1 << kRows;

// side's weight on (column, row) in 2^-29 units: side 1 reads the entry of (column, 9 - row).
constexpr Fixed weightOf(int side, int column, int row) {
    return toFixed(reachWeights[squareOf(column, side == 0 ? row : kRows - 1 - row)]);
}

constexpr bool sameWeights(int side, int column, int otherSide, int otherColumn) {
    for (int row = 0; row < kRows; ++row)
        if (weightOf(side, column, row) != weightOf(otherSide, otherColumn, row)) return false;
    return true;
}

// Which shared table each side's column reads (side * kColumns + column), numbering the
// tables in the order their first column comes (side 0's columns, then side 1's); -1
// where the column is left out.
constexpr std::array<int, 2 * kColumns> makeTableOf() {
    std::array<int, 2 * kColumns> table{};
    int tables = 0;
    for (int at = 0; at < 2 * kColumns; ++at) {
        const int side = at / kColumns;
        const int column = at % kColumns;
        table[at] = -1;
        if (column < kFirstColumn || column > kLastColumn) continue;
        for (int earlier = 0; earlier < at && table[at] < 0; ++earlier)
            if (table[earlier] >= 0 &&
                sameWeights(side, column, earlier / kColumns, earlier % kColumns))
                table[at] = table[earlier];
        if (table[at] < 0) table[at] = tables++;
    }
    return table;
}

inline constexpr std::array<int, 2 * kColumns> kTableOf = makeTableOf();

constexpr int tableCount() {
    int most = -1;
    for (const int table : kTableOf) most = table > most ? table : most;
    return most + 1;
}

constexpr int kTables = tableCount();

}  // namespace reach_columns

// The sums, by shared table and pattern (bit r for row r). A side's total, at most the
// sum of all the weights, fits in 32 bits unsigned.
struct ReachColumns {
    std::uint32_t sum[reach_columns::kTables][reach_columns::kPatterns];
};

extern const ReachColumns reachColumns;

// The opening and placement rows by piece and square, for the evaluation to add up per
// piece: the opening rows by piece number, for the side that owns the piece (side 1
// subtracts them), piece numbers with the same rows sharing a class; the placement rows
// by PieceCode, signed as they stand, in half units (every placement bonus is a multiple
// of one half). Both are looked up by PieceCode (0-39). Class and slot 0 have no rows.
struct PieceSquareTable {
    static constexpr int kMaxClasses = 6;
    static constexpr int kMaxSlots = 9;
    static constexpr Fixed kPlacementUnit = toFixed(0.5f);
    std::uint8_t openingClass[40];
    std::int32_t opening[kMaxClasses][kSquares];
    std::uint8_t placementSlot[40];
    std::int8_t placement[kMaxSlots][kSquares];
};

extern const PieceSquareTable pieceSquareTable;

}  // namespace xq
