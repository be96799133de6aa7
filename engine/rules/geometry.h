// SPDX-License-Identifier: GPL-3.0-or-later
// The board's geometry worked out once, at compile time: for every square, the squares
// each kind of piece can step to from it (with the leg or eye square that must be empty),
// already clipped to the board, the palace or the own half, and kept in the order of the
// direction tables, and the sliders' rays. The move generator and the evaluation walk
// these short lists instead of stepping and bounds-checking from scratch; what only the
// evaluation uses as sets of squares is in eval/board_sets.h.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "rules/position.h"

namespace xq::geometry {

struct Step {
    int column;
    int row;
};

// The direction tables. The horse's leg is the square passed on the way, at the same
// index as its jump; elephants jump two diagonal steps (over the eye), advisors take one.
inline constexpr Step kHorseJump[8] = {{-1, +2}, {-2, +1}, {-2, -1}, {-1, -2},
                                       {+1, -2}, {+2, -1}, {+2, +1}, {+1, +2}};
inline constexpr Step kHorseLeg[8] = {{0, +1}, {-1, 0}, {-1, 0}, {0, -1},
                                      {0, -1}, {+1, 0}, {+1, 0}, {0, +1}};
inline constexpr Step kDiagonal[4] = {{-1, +1}, {-1, -1}, {+1, -1}, {+1, +1}};
inline constexpr Step kKingStep[4] = {{-1, 0}, {0, -1}, {+1, 0}, {0, +1}};

// Stands for "no square" in the unused entries of a list.
constexpr std::uint8_t kNoSquare = kSquares;

// The targets of one square in direction-table order, up to N of them. Unused entries
// name no square, so that all N entries can be read.
template <int N>
struct Targets {
    std::uint8_t count = 0;
    std::uint8_t square[N] = {};
};

// The same, each with the square that must be empty for it: the horse's leg, the
// elephant's eye. Unused entries name no square and gate on square 0, so that all N
// entries can be read.
template <int N>
struct GatedTargets {
    std::uint8_t count = 0;
    std::uint8_t square[N] = {};
    std::uint8_t gate[N] = {};
};

constexpr bool onBoard(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

constexpr bool inPalace(int side, int column, int row) {
    return column >= 3 && column <= 5 && row >= side * 7 && row <= side * 7 + 2;
}

constexpr bool inOwnHalf(int side, int column, int row) {
    return column >= 0 && column < kColumns && row >= side * 5 && row <= side * 5 + 4;
}

// Per square, or per side and square.
template <typename T>
struct SquareTable {
    T at[kSquares];
};

template <typename T>
struct SideTable {
    T at[2][kSquares];
};

// Marks the entries after the last target of a list as naming no square.
template <typename List>
constexpr void pad(List& targets) {
    for (int i = targets.count; i < static_cast<int>(sizeof targets.square); ++i)
        targets.square[i] = kNoSquare;
}

template <typename T>
constexpr SquareTable<T> padded(SquareTable<T> table) {
    for (T& targets : table.at) pad(targets);
    return table;
}

template <typename T>
constexpr SideTable<T> padded(SideTable<T> table) {
    for (auto& bySide : table.at)
        for (T& targets : bySide) pad(targets);
    return table;
}

template <int N>
constexpr void add(Targets<N>& targets, int column, int row) {
    targets.square[targets.count++] = static_cast<std::uint8_t>(squareOf(column, row));
}

template <int N>
constexpr void add(GatedTargets<N>& targets, int column, int row, int gateColumn, int gateRow) {
    targets.square[targets.count] = static_cast<std::uint8_t>(squareOf(column, row));
    targets.gate[targets.count] = static_cast<std::uint8_t>(squareOf(gateColumn, gateRow));
    ++targets.count;
}

constexpr SquareTable<GatedTargets<8>> makeHorseTargets() {
    SquareTable<GatedTargets<8>> table{};
    for (int square = 0; square < kSquares; ++square) {
        const int c = columnOf(square);
        const int r = rowOf(square);
        for (int i = 0; i < 8; ++i) {
            const int tc = c + kHorseJump[i].column;
            const int tr = r + kHorseJump[i].row;
            if (onBoard(tc, tr))
                add(table.at[square], tc, tr, c + kHorseLeg[i].column, r + kHorseLeg[i].row);
        }
    }
    return table;
}

constexpr SideTable<GatedTargets<4>> makeElephantTargets() {
    // The entries start from their member initialisers; clang 14 has refused this table as
    // a constant when it was value-initialised with {} as well.
    SideTable<GatedTargets<4>> table;
    for (int side = 0; side < 2; ++side) {
        for (int square = 0; square < kSquares; ++square) {
            const int c = columnOf(square);
            const int r = rowOf(square);
            for (const Step& step : kDiagonal) {
                const int tc = c + 2 * step.column;
                const int tr = r + 2 * step.row;
                if (inOwnHalf(side, tc, tr))
                    add(table.at[side][square], tc, tr, c + step.column, r + step.row);
            }
        }
    }
    return table;
}

constexpr SideTable<Targets<4>> makePalaceTargets(const Step* steps) {
    SideTable<Targets<4>> table{};
    for (int side = 0; side < 2; ++side) {
        for (int square = 0; square < kSquares; ++square) {
            const int c = columnOf(square);
            const int r = rowOf(square);
            for (int i = 0; i < 4; ++i) {
                const int tc = c + steps[i].column;
                const int tr = r + steps[i].row;
                if (inPalace(side, tc, tr)) add(table.at[side][square], tc, tr);
            }
        }
    }
    return table;
}

// Forward first, then sideways once across the river: |3 + 3 * side - row| >= 2 picks
// rows 5-9 for side 0 and rows 0-4 for side 1 among the rows a soldier can stand on.
constexpr SideTable<Targets<3>> makeSoldierTargets() {
    SideTable<Targets<3>> table{};
    for (int side = 0; side < 2; ++side) {
        for (int square = 0; square < kSquares; ++square) {
            const int c = columnOf(square);
            const int r = rowOf(square);
            const int forward = side == 0 ? r + 1 : r - 1;
            if (forward >= 0 && forward < kRows) add(table.at[side][square], c, forward);
            const int distance = 3 + 3 * side - r;
            if (distance > -2 && distance < 2) continue;
            if (c - 1 >= 0) add(table.at[side][square], c - 1, r);
            if (c + 1 < kColumns) add(table.at[side][square], c + 1, r);
        }
    }
    return table;
}

inline constexpr SquareTable<GatedTargets<8>> kHorseTargets = padded(makeHorseTargets());
inline constexpr SideTable<GatedTargets<4>> kElephantTargets = padded(makeElephantTargets());
inline constexpr SideTable<Targets<4>> kAdvisorTargets = padded(makePalaceTargets(kDiagonal));
inline constexpr SideTable<Targets<4>> kKingTargets = padded(makePalaceTargets(kKingStep));
inline constexpr SideTable<Targets<3>> kSoldierTargets = padded(makeSoldierTargets());

// Each square's column and row, in the order a Move holds them.
struct Coordinates {
    std::uint8_t at[kSquares][2];
};

constexpr Coordinates makeCoordinates() {
    Coordinates table{};
    for (int square = 0; square < kSquares; ++square) {
        table.at[square][0] = static_cast<std::uint8_t>(columnOf(square));
        table.at[square][1] = static_cast<std::uint8_t>(rowOf(square));
    }
    return table;
}

inline constexpr Coordinates kCoordinates = makeCoordinates();

// How many squares lie between a square and the edge in each direction: towards column
// 0, column 8, row 0 and row 9.
enum Ray : int { kWest = 0, kEast = 1, kSouth = 2, kNorth = 3 };
inline constexpr int kRayStep[4] = {-10, +10, -1, +1};  // in square indices

// The order in which the sliders walk their rays: the chariot towards column 0, column 8,
// row 0, row 9; the cannon swaps the last two. The move generator walks the rays in this
// order, and the capture lister (search/captures.cpp) puts a slider's captures in it.
inline constexpr Ray kChariotRays[4] = {kWest, kEast, kSouth, kNorth};
inline constexpr Ray kCannonRays[4] = {kWest, kEast, kNorth, kSouth};

struct RayLengths {
    std::uint8_t length[kSquares][4];
};

constexpr RayLengths makeRayLengths() {
    RayLengths table{};
    for (int square = 0; square < kSquares; ++square) {
        const int c = columnOf(square);
        const int r = rowOf(square);
        table.length[square][kWest] = static_cast<std::uint8_t>(c);
        table.length[square][kEast] = static_cast<std::uint8_t>(kColumns - 1 - c);
        table.length[square][kSouth] = static_cast<std::uint8_t>(r);
        table.length[square][kNorth] = static_cast<std::uint8_t>(kRows - 1 - r);
    }
    return table;
}

inline constexpr RayLengths kRayLengths = makeRayLengths();

}  // namespace xq::geometry
