// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's tables in the form it adds them up, worked out at compile time from
// the listed tables.
#include "eval/eval_tables.h"

#include "eval/bitboard.h"

namespace xq {

namespace {

// The square at bit `bit` of word `high`, or -1 if the bit stands for no square.
constexpr int squareAtBit(bool high, int bit) {
    if (!high) return bit < kHighWordSquare ? bit : -1;  // bits past 63 stand for none
    return bit < kSquares - kHighWordSquare ? kHighWordSquare + bit : -1;
}

constexpr Fixed reachWeightFor(int side, int square) {
    const int row = rowOf(square);
    return toFixed(reachWeights[squareOf(columnOf(square), side == 0 ? row : 9 - row)]);
}

constexpr std::int32_t chunkSum(int side, bool high, int firstBit, int pattern) {
    Fixed sum = 0;
    for (int bit = 0; bit < ReachChunks::kChunkBits; ++bit) {
        if (!(pattern & (1 << bit))) continue;
        const int square = squareAtBit(high, firstBit + bit);
        if (square >= 0) sum += reachWeightFor(side, square);
    }
    if (sum >= (Fixed{1} << 31)) throw "a chunk sum does not fit 32 bits";
    return static_cast<std::int32_t>(sum);
}

constexpr ReachChunks makeReachChunks(int side) {
    // The chunks leave out column 0 and the top of column 8; they must weigh nothing.
    for (int row = 0; row < kRows; ++row) {
        if (reachWeightFor(side, squareOf(0, row)) != 0) throw "column 0 has a weight";
        if (reachWeightFor(side, squareOf(8, row)) != 0) throw "column 8 has a weight";
    }
    ReachChunks chunks{};
    constexpr int bits = ReachChunks::kChunkBits;
    for (int pattern = 0; pattern < (1 << bits); ++pattern) {
        for (int i = 0; i < ReachChunks::kLowChunks; ++i)
            chunks.low[i][pattern] =
                chunkSum(side, false, ReachChunks::kLowFirstBit + bits * i, pattern);
        for (int i = 0; i < ReachChunks::kHighChunks; ++i)
            chunks.high[i][pattern] = chunkSum(side, true, bits * i, pattern);
    }
    return chunks;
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

constinit const ReachChunks reachChunks[2] = {makeReachChunks(0), makeReachChunks(1)};
constinit const PieceSquareTable pieceSquareTable = makePieceSquareTable();

}  // namespace xq
