// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation as it was first written: reach maps built square by square with bounds
// checks, then every term added in its order into one double, each term also on its own. The
// engine's evaluation is a faster rewrite; the comparison tests hold it to exactly these maps,
// mobilities and scores. The constant tables are the engine's own: they are data, not the code
// under test.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "rules/position.h"

namespace xq::reference {

namespace eval_detail {

// Scores a position for side 0 by adding material, reach, attack, placement, cannon-file and
// mobility terms. evaluate runs scanReach once per side, which sends every piece still on the
// board through pieceReach to the walker for its kind. The walkers mark squares in one reach map
// shared by the whole side, and some also return a move count that scanReach weights into
// mobility. Both maps must be filled before reachAndAttacks turns them into points. Side 0 sits on
// the low rows and side 1 on the high ones, so side 1's terms are subtracted and its reach weights
// are read from the mirrored row.
inline constexpr int kOrthogonal[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
inline constexpr int kDiagonal[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
inline constexpr int kHorseJump[8][2] = {{-1, 2}, {-2, 1}, {-2, -1}, {-1, -2},
                                         {1, -2}, {2, -1}, {2, 1},   {1, 2}};
// Entry i is the square that blocks jump i, so both tables must keep the same order. The last pair
// takes a horse from (1,0) to (2,2) and needs (1,1) empty.
inline constexpr int kHorseLeg[8][2] = {{0, 1},  {-1, 0}, {-1, 0}, {0, -1},
                                        {0, -1}, {1, 0},  {1, 0},  {0, 1}};

inline bool onBoard(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

// side * 7 puts side 0's palace on rows 0 to 2 and side 1's on rows 7 to 9, both on columns 3 to
// 5.
inline bool inPalace(int side, int column, int row) {
    return column >= 3 && column <= 5 && row >= side * 7 && row <= side * 7 + 2;
}

// The caller must have checked the bounds, since the square is used as an index at once. The
// result says whether the square was open to the piece, not whether the mark is new, so a square
// that two pieces reach counts towards mobility for both.
inline bool markUnlessOwn(int side, const Position& position, std::uint8_t* reach, int column,
                          int row) {
    const int square = squareOf(column, row);
    if (sideOf(position.board[square]) == side) return false;
    reach[square] = 1;
    return true;
}

inline int chariotReach(int side, const Position& position, std::uint8_t* reach, int column,
                        int row) {
    int count = 0;
    for (const auto& step : kOrthogonal) {
        int c = column + step[0];
        int r = row + step[1];
        while (onBoard(c, r)) {
            const std::uint8_t code = position.board[squareOf(c, r)];
            if (code == kNone) {
                reach[squareOf(c, r)] = 1;
                ++count;
            } else {
                // The first piece met ends the ray whichever side owns it. An enemy piece is still
                // a reachable square and is counted before the break.
                if (sideOf(code) != side) {
                    reach[squareOf(c, r)] = 1;
                    ++count;
                }
                break;
            }
            c += step[0];
            r += step[1];
        }
    }
    return count;
}

// Reach and mobility differ here: empty squares in front of the first piece are counted but not
// marked, because a cannon cannot capture there. With pieces three and five squares ahead on a
// ray, the second an enemy, the count is 2 + 1 = 3 and only the enemy's square is marked.
inline int cannonReach(int side, const Position& position, std::uint8_t* reach, int column,
                       int row) {
    int count = 0;
    for (const auto& step : kOrthogonal) {
        int c = column + step[0];
        int r = row + step[1];
        while (onBoard(c, r) && position.board[squareOf(c, r)] == kNone) {
            ++count;
            c += step[0];
            r += step[1];
        }
        if (!onBoard(c, r)) continue;
        // (c, r) is now the piece to jump over. Stepping past it first keeps the next loop from
        // stopping on it again.
        c += step[0];
        r += step[1];
        while (onBoard(c, r) && position.board[squareOf(c, r)] == kNone) {
            c += step[0];
            r += step[1];
        }
        if (!onBoard(c, r)) continue;
        const std::uint8_t code = position.board[squareOf(c, r)];
        if (sideOf(code) != side) {
            reach[squareOf(c, r)] = 1;
            ++count;
        }
    }
    return count;
}

inline int horseReach(int side, const Position& position, std::uint8_t* reach, int column,
                      int row) {
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        const int c = column + kHorseJump[i][0];
        const int r = row + kHorseJump[i][1];
        if (!onBoard(c, r)) continue;
        // The leg square needs no bounds check of its own: it lies one step along the long side of
        // the jump, so it is on the board whenever the target is.
        if (position.board[squareOf(column + kHorseLeg[i][0], row + kHorseLeg[i][1])] != kNone)
            continue;
        if (markUnlessOwn(side, position, reach, c, r)) ++count;
    }
    return count;
}

inline int elephantReach(int side, const Position& position, std::uint8_t* reach, int column,
                         int row) {
    int count = 0;
    for (const auto& step : kDiagonal) {
        const int c = column + 2 * step[0];
        const int r = row + 2 * step[1];
        // Elephants stay on their own half, rows 0 to 4 for side 0 and rows 5 to 9 for side 1.
        // Once the target passes, the midpoint tested next is on the board too.
        if (c < 0 || c >= kColumns || r < side * 5 || r > side * 5 + 4) continue;
        if (position.board[squareOf(column + step[0], row + step[1])] != kNone) continue;
        if (markUnlessOwn(side, position, reach, c, r)) ++count;
    }
    return count;
}

inline int advisorReach(int side, const Position& position, std::uint8_t* reach, int column,
                        int row) {
    int count = 0;
    for (const auto& step : kDiagonal) {
        const int c = column + step[0];
        const int r = row + step[1];
        if (!inPalace(side, c, r)) continue;
        if (markUnlessOwn(side, position, reach, c, r)) ++count;
    }
    return count;
}

// Marks palace steps only and returns no count, so the king adds to reach but not to mobility.
inline void kingReach(int side, const Position& position, std::uint8_t* reach, int column,
                      int row) {
    for (const auto& step : kOrthogonal) {
        const int c = column + step[0];
        const int r = row + step[1];
        if (inPalace(side, c, r)) markUnlessOwn(side, position, reach, c, r);
    }
}

inline void soldierReach(int side, const Position& position, std::uint8_t* reach, int column,
                         int row) {
    const int forward = side == 0 ? row + 1 : row - 1;
    if (forward >= 0 && forward < kRows) markUnlessOwn(side, position, reach, column, forward);
    // Sideways squares open once the row is at least two away from 3 for side 0, or from 6 for
    // side 1. A side 0 soldier on row 4 gives 1 and may only go forward; on row 5 it gives 2 and
    // may also step sideways.
    if (std::abs(3 + 3 * side - row) >= 2) {
        if (column - 1 >= 0) markUnlessOwn(side, position, reach, column - 1, row);
        if (column + 1 < kColumns) markUnlessOwn(side, position, reach, column + 1, row);
    }
}

// Returns the number of moves that count as mobility. King and soldiers return 0 but still mark
// their squares, and any piece number without a case of its own is handled as a soldier.
inline int pieceReach(int side, int piece, const Position& position, std::uint8_t* reach,
                      int column, int row) {
    switch (piece) {
        case kChariot0:
        case kChariot1:
            return chariotReach(side, position, reach, column, row);
        case kHorse2:
        case kHorse3:
            return horseReach(side, position, reach, column, row);
        case kCannon4:
        case kCannon5:
            return cannonReach(side, position, reach, column, row);
        case kElephant6:
        case kElephant7:
            return elephantReach(side, position, reach, column, row);
        case kAdvisor8:
        case kAdvisor9:
            return advisorReach(side, position, reach, column, row);
        case kKing:
            kingReach(side, position, reach, column, row);
            return 0;
        default:
            soldierReach(side, position, reach, column, row);
            return 0;
    }
}

// True when the cannon stands on the enemy king's file, on its own side's side of that king, with
// a friendly chariot or cannon strictly between them. Other pieces in between are ignored.
inline bool cannonBacksOnKingFile(const Position& position, int side, int cannon) {
    const std::uint8_t* gun = position.locationOf(side, cannon);
    const std::uint8_t* king = position.locationOf(1 - side, kKing);
    if (gun[0] == kNone || king[0] == kNone || gun[0] != king[0]) return false;
    const int gap = side == 0 ? king[1] - gun[1] : gun[1] - king[1];
    // A gap below 2 leaves no square between the two, and a negative gap means the cannon is
    // already past the king. With a side 0 cannon on row 2 and the king on row 9 the gap is 7 and
    // rows 3 to 8 are searched.
    if (gap < 2) return false;
    const int low = side == 0 ? gun[1] + 1 : king[1] + 1;
    const int high = side == 0 ? king[1] - 1 : gun[1] - 1;
    for (int row = low; row <= high; ++row) {
        const std::uint8_t code = position.board[squareOf(gun[0], row)];
        if (code == codeOf(side, kChariot0) || code == codeOf(side, kChariot1) ||
            code == codeOf(side, kCannon4) || code == codeOf(side, kCannon5))
            return true;
    }
    return false;
}

}  // namespace eval_detail

// Fills `reach` for side and returns its mobility.
inline float scanReach(std::uint8_t side, const Position& position, std::uint8_t reach[kSquares]) {
    using namespace eval_detail;
    // The walkers only ever write 1, so the caller's array has to be cleared before the first
    // piece.
    for (int square = 0; square < kSquares; ++square) reach[square] = 0;
    float mobility = 0.0f;
    for (int piece = 0; piece < 16; ++piece) {
        const std::uint8_t* location = position.locationOf(side, piece);
        // kNone in the column byte marks a piece that is off the board. Its location must not
        // reach the walkers, which use it to compute squares.
        if (location[0] == kNone) continue;
        const int moves = pieceReach(side, piece, position, reach, location[0], location[1]);
        mobility += static_cast<float>(moves) * mobilityWeights[piece];
    }
    return mobility;
}

// The terms after the material balance, each summed on its own in the order evaluate
// adds them. Every weight is a multiple of 2^-29 and every sum stays far below 2^24, so
// each double sum is exact and grouping the terms changes no score.

// Every square marked in reach0 earns side 0 its reach weight, plus the attack weight of
// a side-1 piece on it; reach1 the same for side 1, subtracted.
inline double reachAndAttacks(const Position& position, const std::uint8_t reach0[kSquares],
                              const std::uint8_t reach1[kSquares]) {
    using namespace eval_detail;
    double score = 0;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const int square = squareOf(column, row);
            const std::uint8_t code = position.board[square];
            if (reach0[square] == 1) {
                score += reachWeights[square];
                // The side test also keeps an empty square's code from being used as an index.
                if (sideOf(code) == 1) score += attackWeights[pieceNumberOf(code)];
            }
            if (reach1[square] == 1) {
                // One weight table serves both sides, seen from side 0. Side 1 reads it with the
                // rows flipped, so its row 7 uses the weight of row 2.
                score -= reachWeights[squareOf(column, 9 - row)];
                // A side 0 code equals its piece number, so it indexes the table directly, while
                // side 1 codes need pieceNumberOf above.
                if (sideOf(code) == 0) score -= attackWeights[code];
            }
        }
    }
    return score;
}

// The opening placements, which count while fewer than 12 plies have been played.
inline double openingRows(const Position& position) {
    double score = 0;
    for (const OpeningBonus& row : openingBonuses) {
        const std::uint8_t code =
            position.board[squareOf(static_cast<int>(row.column), static_cast<int>(row.row))];
        if (code == kNone) continue;
        const float piece = static_cast<float>(pieceNumberOf(code));
        // Both limits are exclusive: a row with low 1 and high 4 would match pieces 2 and 3. The
        // number carries no side, so one row serves either side and the sign is chosen below.
        if (!(row.low < piece && piece < row.high)) continue;
        if (sideOf(code) == 0)
            score += row.weight;
        else
            score -= row.weight;
    }
    return score;
}

// The fixed placements, signed for the side they favour.
inline double placementRows(const Position& position) {
    double score = 0;
    for (const PlacementBonus& row : placementBonuses) {
        const std::uint8_t code =
            position.board[squareOf(static_cast<int>(row.column), static_cast<int>(row.row))];
        // The full code is compared, side included, so a row applies to one side's piece only and
        // its bonus already carries the sign.
        if (code == static_cast<std::uint8_t>(row.pieceCode)) score += row.bonus;
    }
    return score;
}

// The bonus for each cannon backed by its own chariot or cannon on the enemy king's file.
inline double cannonFiles(const Position& position) {
    using namespace eval_detail;
    // Each cannon is judged alone. With side 0 cannons on rows 2 and 5 of the king's file and the
    // king on row 9, the rear one earns the bonus through the front one, which earns nothing
    // without another backer ahead of it.
    double score = 0;
    if (cannonBacksOnKingFile(position, 0, kCannon4)) score += kCannonFileBonus;
    if (cannonBacksOnKingFile(position, 0, kCannon5)) score += kCannonFileBonus;
    if (cannonBacksOnKingFile(position, 1, kCannon4)) score -= kCannonFileBonus;
    if (cannonBacksOnKingFile(position, 1, kCannon5)) score -= kCannonFileBonus;
    return score;
}

// The score for side 0 with `plyCount` plies played.
inline float evaluate(const Position& position, std::int32_t plyCount) {
    std::uint8_t reach0[kSquares];
    std::uint8_t reach1[kSquares];
    // The qualified name switches off argument-dependent lookup, which would otherwise also
    // consider a scanReach in the namespace of Position.
    const float mobility0 = reference::scanReach(0, position, reach0);
    const float mobility1 = reference::scanReach(1, position, reach1);

    double score = position.materialBalance;
    score += reachAndAttacks(position, reach0, reach1);
    if (plyCount < kOpeningPlies) score += openingRows(position);
    score += placementRows(position);
    score += cannonFiles(position);
    score += mobility0;
    score -= mobility1;
    // The sum is narrowed to float once, here, after the last term.
    return static_cast<float>(score);
}

}  // namespace xq::reference
