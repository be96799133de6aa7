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

// The four sets of one square together, on one cache line: the square's own, its column
// and row, and its neighbours along the lines and along the diagonals. Entry kNoSquare
// holds empty sets.
struct alignas(64) Surroundings {
    Bitboard square;
    Bitboard lines;
    Bitboard lineNeighbours;
    Bitboard diagonalNeighbours;
};

struct SurroundingsTable {
    Surroundings at[kSquares + 1];
};

constexpr SurroundingsTable makeSurroundings() {
    SurroundingsTable table{};
    for (int square = 0; square <= kSquares; ++square)
        table.at[square] = {kSquareBits.at[square], kLines.at[square], kLineNeighbours.at[square],
                            kDiagonalNeighbours.at[square]};
    return table;
}

inline constexpr SurroundingsTable kSurroundings = makeSurroundings();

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

// The same by piece, side * 16 + piece number.
struct MostMovesByPiece {
    std::uint8_t at[32][kSquares];
};

constexpr MostMovesByPiece makeMostMovesByPiece() {
    MostMovesByPiece table{};
    for (int index = 0; index < 32; ++index)
        for (int square = 0; square < kSquares; ++square)
            table.at[index][square] =
                kMostMoves.at[index / 16][static_cast<int>(kindOf(index % 16))][square];
    return table;
}

inline constexpr MostMovesByPiece kMostMovesByPiece = makeMostMovesByPiece();

// What each gate of a horse (a leg) or of an elephant (an eye) opens: by the piece's
// square and the direction of the gate from it, the targets past that gate, as gated()
// reaches them (on the board; for an elephant, in its side's half). Direction 4 opens
// nothing. The gate's direction comes from the difference gate square - piece square,
// looked up in kLegDirection or kEyeDirection at that difference plus kSquares; one that
// is no step of the piece gives 4. A difference that matches a step only by wrapping
// round a column's end gives a step off the board, which opens nothing either.
struct GateDirections {
    std::uint8_t of[2 * kSquares + 1];
};

constexpr GateDirections makeGateDirections(const Step* steps) {
    GateDirections table{};
    for (std::uint8_t& direction : table.of) direction = 4;
    for (int i = 0; i < 4; ++i)
        table.of[kSquares + steps[i].column * 10 + steps[i].row] = static_cast<std::uint8_t>(i);
    return table;
}

inline constexpr GateDirections kLegDirection = makeGateDirections(kKingStep);
inline constexpr GateDirections kEyeDirection = makeGateDirections(kDiagonal);

struct GateOpenings {
    Bitboard via[kSquares][5];
};

template <int N>
constexpr void addOpenings(const GatedTargets<N>& targets, int square,
                           const GateDirections& directions, Bitboard* via) {
    for (int i = 0; i < targets.count; ++i)
        via[directions.of[kSquares + targets.gate[i] - square]] |= squareBitOf(targets.square[i]);
}

constexpr GateOpenings makeLegOpenings() {
    GateOpenings table{};
    for (int square = 0; square < kSquares; ++square)
        addOpenings(kHorseTargets.at[square], square, kLegDirection, table.via[square]);
    return table;
}

constexpr GateOpenings makeEyeOpenings(int side) {
    GateOpenings table{};
    for (int square = 0; square < kSquares; ++square)
        addOpenings(kElephantTargets.at[side][square], square, kEyeDirection, table.via[square]);
    return table;
}

inline constexpr GateOpenings kLegOpenings = makeLegOpenings();
inline constexpr GateOpenings kEyeOpenings[2] = {makeEyeOpenings(0), makeEyeOpenings(1)};

// A horse's four legs in kLegDirection's order; a leg off the board is the horse's own
// square, which it fills, so that the leg reads as closed.
struct Legs {
    std::uint8_t at[kSquares][4];
};

constexpr Legs makeLegs() {
    Legs table{};
    for (int square = 0; square < kSquares; ++square) {
        for (int i = 0; i < 4; ++i) {
            const int c = columnOf(square) + kKingStep[i].column;
            const int r = rowOf(square) + kKingStep[i].row;
            table.at[square][i] =
                static_cast<std::uint8_t>(onBoard(c, r) ? squareOf(c, r) : square);
        }
    }
    return table;
}

inline constexpr Legs kLegs = makeLegs();

}  // namespace xq::geometry
