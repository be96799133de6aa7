// SPDX-License-Identifier: GPL-3.0-or-later
// The board's geometry as sets of squares, for the evaluation: every square's own set,
// its neighbours along the lines and the diagonals, its column and row, and the most
// moves a piece can have from it. Worked out at compile time from the step tables.
#pragma once

#include <cstdint>

#include "eval/bitboard.h"
#include "rules/geometry.h"
#include "rules/position.h"

namespace xq::geometry {

// A set for every square, and the empty set for "no square".
struct SquareSets {
    Bitboard at[kSquares + 1];
};

// Every square as a one-square set.
constexpr SquareSets makeSquareBits() {
    SquareSets table{};
    for (int square = 0; square < kSquares; ++square) table.at[square] = squareBitOf(square);
    return table;
}

inline constexpr SquareSets kSquareBits = makeSquareBits();

// The squares next to each square along the lines (a horse's legs) and along the
// diagonals (an elephant's eyes).
constexpr SquareSets makeNeighbours(const Step* steps) {
    SquareSets table{};
    for (int square = 0; square < kSquares; ++square) {
        const int c = columnOf(square);
        const int r = rowOf(square);
        for (int i = 0; i < 4; ++i)
            if (onBoard(c + steps[i].column, r + steps[i].row))
                table.at[square] |= squareBitOf(squareOf(c + steps[i].column, r + steps[i].row));
    }
    return table;
}

inline constexpr SquareSets kLineNeighbours = makeNeighbours(kKingStep);

// The squares of each square's column and row.
constexpr SquareSets makeLines() {
    SquareSets table{};
    for (int square = 0; square < kSquares; ++square)
        for (int other = 0; other < kSquares; ++other)
            if (columnOf(other) == columnOf(square) || rowOf(other) == rowOf(square))
                table.at[square] |= squareBitOf(other);
    return table;
}

inline constexpr SquareSets kLines = makeLines();
inline constexpr SquareSets kDiagonalNeighbours = makeNeighbours(kDiagonal);

// The most moves a piece can have from a square, whatever else is on the board, by side,
// kind and square: a chariot or a cannon has 17 squares on its lines, the others their
// targets (the king one more, for the facing-kings capture).
struct MostMoves {
    std::uint8_t at[2][kKinds][kSquares];

    int of(int side, int piece, int square) const {
        return at[side][static_cast<int>(kindOf(piece))][square];
    }
};

constexpr MostMoves makeMostMoves() {
    MostMoves table{};
    auto row = [&](int side, Kind kind) -> std::uint8_t(&)[kSquares] {
        return table.at[side][static_cast<int>(kind)];
    };
    for (int side = 0; side < 2; ++side) {
        for (int square = 0; square < kSquares; ++square) {
            row(side, Kind::kChariot)[square] = 17;
            row(side, Kind::kCannon)[square] = 17;
            row(side, Kind::kHorse)[square] = kHorseTargets.at[square].count;
            row(side, Kind::kElephant)[square] = kElephantTargets.at[side][square].count;
            row(side, Kind::kAdvisor)[square] = kAdvisorTargets.at[side][square].count;
            row(side, Kind::kKing)[square] =
                static_cast<std::uint8_t>(kKingTargets.at[side][square].count + 1);
            row(side, Kind::kSoldier)[square] = kSoldierTargets.at[side][square].count;
        }
    }
    return table;
}

inline constexpr MostMoves kMostMoves = makeMostMoves();

}  // namespace xq::geometry
