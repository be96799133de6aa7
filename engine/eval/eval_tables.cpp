// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's tables in the form it adds them up, worked out at compile time from
// the listed tables.
#include "eval/eval_tables.h"

#include <bit>

#include "eval/bitboard.h"

namespace xq {

namespace {

constexpr ReachColumns makeReachColumns() {
    using namespace reach_columns;
    // The columns left out must weigh nothing, and a side's total must fit 32 bits.
    Fixed total[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Fixed weight = weightOf(side, column, row);
                if (kTableOf[side * kColumns + column] < 0 && weight != 0)
                    throw "a column left out has a weight";
                total[side] += weight;
            }
        }
        if (total[side] >= (Fixed{1} << 32)) throw "a side's reach total does not fit 32 bits";
    }
    // Each pattern's sum is that of the pattern without its lowest row plus that row's
    // weight, so a table takes one addition an entry.
    ReachColumns columns{};
    for (int side = 0; side < 2; ++side) {
        for (int column = kFirstColumn; column <= kLastColumn; ++column) {
            std::uint32_t* sums = columns.sum[kTableOf[side * kColumns + column]];
            Fixed weights[kRows] = {};
            for (int row = 0; row < kRows; ++row) weights[row] = weightOf(side, column, row);
            for (int pattern = 1; pattern < kPatterns; ++pattern)
                sums[pattern] = sums[pattern & (pattern - 1)] +
                                static_cast<std::uint32_t>(
                                    weights[std::countr_zero(static_cast<unsigned>(pattern))]);
        }
    }
    return columns;
}

// The opening rows that apply to piece number `piece` on `square`, compared as floats
// exactly as the rows are stated.
constexpr Fixed openingWeight(int piece, int square) {
    Fixed sum = 0;
    for (const OpeningBonus& row : openingBonuses) {
        if (squareOf(static_cast<int>(row.column), static_cast<int>(row.row)) != square) continue;
        const float number = static_cast<float>(piece);
        if (row.low < number && number < row.high) sum += toFixed(row.weight);
    }
    return sum;
}

// The placement rows that apply to `code` on `square`.
constexpr Fixed placementWeight(int code, int square) {
    Fixed sum = 0;
    for (const PlacementBonus& row : placementBonuses) {
        if (squareOf(static_cast<int>(row.column), static_cast<int>(row.row)) != square) continue;
        if (code == static_cast<std::uint8_t>(row.pieceCode)) sum += toFixed(row.bonus);
    }
    return sum;
}

constexpr std::int32_t toEntry(Fixed value) {
    if (value >= (Fixed{1} << 31) || value < -(Fixed{1} << 31)) throw "a row sum does not fit";
    return static_cast<std::int32_t>(value);
}

constexpr std::int8_t toHalves(Fixed value) {
    const Fixed halves = value / PieceSquareTable::kPlacementUnit;
    if (halves * PieceSquareTable::kPlacementUnit != value || halves < -128 || halves > 127)
        throw "a placement sum is not a small multiple of one half";
    return static_cast<std::int8_t>(halves);
}

// Puts `values` in the first row of `rows` equal to it, or in a new row; returns its index.
template <typename T, int N>
constexpr int indexOfRow(T (&rows)[N][kSquares], int& used, const T (&values)[kSquares]) {
    for (int r = 0; r < used; ++r) {
        bool same = true;
        for (int square = 0; square < kSquares; ++square)
            same = same && rows[r][square] == values[square];
        if (same) return r;
    }
    if (used == N) throw "too many distinct rows";
    for (int square = 0; square < kSquares; ++square) rows[used][square] = values[square];
    return used++;
}

constexpr PieceSquareTable makePieceSquareTable() {
    PieceSquareTable table{};
    const std::int32_t noOpening[kSquares] = {};
    const std::int8_t noPlacement[kSquares] = {};
    int classes = 0;
    int slots = 0;
    indexOfRow(table.opening, classes, noOpening);    // class 0: no rows
    indexOfRow(table.placement, slots, noPlacement);  // slot 0: no rows
    for (int piece = 0; piece < 16; ++piece) {
        std::int32_t values[kSquares] = {};
        for (int square = 0; square < kSquares; ++square)
            values[square] = toEntry(openingWeight(piece, square));
        const auto openingClass =
            static_cast<std::uint8_t>(indexOfRow(table.opening, classes, values));
        table.openingClass[piece] = table.openingClass[20 + piece] = openingClass;
    }
    for (int code = 0; code < 40; ++code) {
        std::int8_t values[kSquares] = {};
        for (int square = 0; square < kSquares; ++square)
            values[square] = toHalves(placementWeight(code, square));
        table.placementSlot[code] =
            static_cast<std::uint8_t>(indexOfRow(table.placement, slots, values));
    }
    return table;
}

}  // namespace

constinit const ReachColumns reachColumns = makeReachColumns();
constinit const PieceSquareTable pieceSquareTable = makePieceSquareTable();

}  // namespace xq
