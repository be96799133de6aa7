// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine.h"
#include "test_board.h"

namespace xq {
namespace {

using test::emptyBoard;
using test::movesOf;
using test::place;
using test::Target;
using test::targetsOfPiece;

using Squares = std::vector<std::pair<int, int>>;

TEST(MoveGeneration, OpeningMovesOfSideZeroInGenerationOrder) {
    const std::vector<Target> expected = {
        {0, 0, 1},  {0, 0, 2},                                       // chariot 0
        {1, 8, 1},  {1, 8, 2},                                       // chariot 1
        {2, 0, 2},  {2, 2, 2},                                       // horse 2
        {3, 6, 2},  {3, 8, 2},                                       // horse 3
        {4, 0, 2},  {4, 2, 2},  {4, 3, 2},  {4, 4, 2},  {4, 5, 2},   // cannon 4: -col, +col
        {4, 6, 2},  {4, 1, 3},  {4, 1, 4},  {4, 1, 5},  {4, 1, 6},   // +row
        {4, 1, 9},                                                   // over the screen
        {4, 1, 1},                                                   // -row
        {5, 6, 2},  {5, 5, 2},  {5, 4, 2},  {5, 3, 2},  {5, 2, 2},   // cannon 5: -col
        {5, 8, 2},  {5, 7, 3},  {5, 7, 4},  {5, 7, 5},  {5, 7, 6},   // +col, +row
        {5, 7, 9},  {5, 7, 1},                                       // capture, -row
        {6, 0, 2},  {6, 4, 2},                                       // elephant 6
        {7, 4, 2},  {7, 8, 2},                                       // elephant 7
        {8, 4, 1},  {9, 4, 1},                                       // advisors
        {10, 4, 1},                                                  // king
        {11, 0, 4}, {12, 2, 4}, {13, 4, 4}, {14, 6, 4}, {15, 8, 4},  // soldiers
    };
    auto engine = test::newEngine();
    EXPECT_EQ(expected, movesOf(*engine, 0, initialPosition));
}

TEST(MoveGeneration, OpeningMovesOfSideOneInGenerationOrder) {
    // The cannons go towards row 9 before row 0, so side 1's cannon list is not simply
    // side 0's with the rows mirrored.
    const std::vector<Target> expected = {
        {0, 0, 8},  {0, 0, 7},  {1, 8, 8}, {1, 8, 7},  {2, 0, 7},  {2, 2, 7},  {3, 6, 7},
        {3, 8, 7},  {4, 0, 7},  {4, 2, 7}, {4, 3, 7},  {4, 4, 7},  {4, 5, 7},  {4, 6, 7},
        {4, 1, 8},  {4, 1, 6},  {4, 1, 5}, {4, 1, 4},  {4, 1, 3},  {4, 1, 0},  {5, 6, 7},
        {5, 5, 7},  {5, 4, 7},  {5, 3, 7}, {5, 2, 7},  {5, 8, 7},  {5, 7, 8},  {5, 7, 6},
        {5, 7, 5},  {5, 7, 4},  {5, 7, 3}, {5, 7, 0},  {6, 0, 7},  {6, 4, 7},  {7, 4, 7},
        {7, 8, 7},  {8, 4, 8},  {9, 4, 8}, {10, 4, 8}, {11, 0, 5}, {12, 2, 5}, {13, 4, 5},
        {14, 6, 5}, {15, 8, 5},
    };
    auto engine = test::newEngine();
    EXPECT_EQ(expected, movesOf(*engine, 1, initialPosition));
}

// One piece's moves in a position made of a few placed pieces.
struct Placement {
    int side;
    int piece;
    int column;
    int row;
};

struct GeometryCase {
    std::string name;
    std::vector<Placement> pieces;  // the first one is the piece under test
    Squares expected;               // its targets, in generation order
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class PieceGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PieceGeometry, ListsExactlyTheseTargetsInOrder) {
    const GeometryCase& c = GetParam();
    Position position = emptyBoard();
    for (const Placement& p : c.pieces) place(position, p.side, p.piece, p.column, p.row);
    ASSERT_TRUE(test::isConsistent(position));
    auto engine = test::engineWith(position);
    const Placement& mover = c.pieces.front();
    EXPECT_EQ(c.expected, targetsOfPiece(*engine, mover.side, mover.piece, position));
}

// Side 0 is "own" in every case unless the mover is side 1.
const GeometryCase kGeometryCases[] = {
    // Chariot: rays towards column 0, column 8, row 0, row 9.
    {"ChariotOnAnEmptyBoard",
     {{0, 0, 4, 4}},
     {{3, 4},
      {2, 4},
      {1, 4},
      {0, 4},
      {5, 4},
      {6, 4},
      {7, 4},
      {8, 4},
      {4, 3},
      {4, 2},
      {4, 1},
      {4, 0},
      {4, 5},
      {4, 6},
      {4, 7},
      {4, 8},
      {4, 9}}},
    {"ChariotStopsAtOwnPiecesAndCapturesTheFirstEnemy",
     {{0, 1, 4, 4}, {0, 11, 2, 4}, {1, 11, 6, 4}, {1, 12, 7, 4}, {1, 3, 4, 2}, {0, 12, 4, 5}},
     {{3, 4}, {5, 4}, {6, 4}, {4, 3}, {4, 2}}},
    // Horse: eight jumps in table order; the leg next to the horse must be empty.
    {"HorseOnAnEmptyBoard",
     {{0, 2, 4, 4}},
     {{3, 6}, {2, 5}, {2, 3}, {3, 2}, {5, 2}, {6, 3}, {6, 5}, {5, 6}}},
    {"HorseLegsBlockedByEitherSide",
     // Own piece on the upper leg, enemy on the left leg, own piece on (5, 2), enemy on (6, 3).
     {{0, 3, 4, 4}, {0, 11, 4, 5}, {1, 11, 3, 4}, {0, 12, 5, 2}, {1, 12, 6, 3}},
     {{3, 2}, {6, 3}, {6, 5}}},
    {"HorseInTheCorner", {{1, 2, 8, 9}, {1, 11, 8, 8}}, {{6, 8}}},
    // Cannon: rays towards column 0, column 8, row 9, row 0; captures over exactly one screen.
    {"CannonOnAnEmptyBoardMovesLikeAChariotButRowsUpFirst",
     {{0, 4, 4, 4}},
     {{3, 4},
      {2, 4},
      {1, 4},
      {0, 4},
      {5, 4},
      {6, 4},
      {7, 4},
      {8, 4},
      {4, 5},
      {4, 6},
      {4, 7},
      {4, 8},
      {4, 9},
      {4, 3},
      {4, 2},
      {4, 1},
      {4, 0}}},
    {"CannonScreens",
     // -col: own screen at (2,4), gap, enemy at (0,4): captured.
     // +col: enemy screen right beside, enemy right behind it: captured.
     // +row: enemy screen at (4,7), then own piece, then enemy: nothing beyond the screen.
     // -row: screen at (4,2), nothing behind it: nothing.
     {{0, 5, 4, 4},
      {0, 11, 2, 4},
      {1, 0, 0, 4},
      {1, 11, 5, 4},
      {1, 1, 6, 4},
      {1, 12, 4, 7},
      {0, 12, 4, 8},
      {1, 2, 4, 9},
      {0, 13, 4, 2}},
     {{3, 4}, {0, 4}, {6, 4}, {4, 5}, {4, 6}, {4, 3}}},
    {"CannonCannotCaptureOverTwoPieces",
     {{1, 4, 0, 9}, {1, 11, 0, 8}, {1, 12, 0, 7}, {0, 0, 0, 6}},
     {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}},
    {"CannonNeverCapturesItsOwnPieceOrItsScreen",
     {{0, 4, 0, 0}, {1, 11, 1, 0}, {0, 11, 2, 0}},
     {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}}},
    // Elephant: two diagonal steps over an empty eye, never across the river.
    {"ElephantInTheMiddleOfItsHalf", {{0, 6, 4, 2}}, {{2, 4}, {2, 0}, {6, 0}, {6, 4}}},
    {"ElephantAtTheRiverCannotCross", {{0, 7, 2, 4}}, {{0, 2}, {4, 2}}},
    {"ElephantEyeBlockedByEitherSideAndOwnTarget",
     // Eye (3,3) own, eye (5,1) enemy, target (2,0) own, target (6,4) enemy: captured.
     {{0, 6, 4, 2}, {0, 11, 3, 3}, {1, 11, 5, 1}, {0, 8, 2, 0}, {1, 12, 6, 4}},
     {{6, 4}}},
    {"SideOneElephantStaysOnRowsFiveToNine", {{1, 6, 2, 5}}, {{0, 7}, {4, 7}}},
    {"SideOneElephantInTheMiddleOfItsHalf", {{1, 7, 4, 7}}, {{2, 9}, {2, 5}, {6, 5}, {6, 9}}},
    // Advisor: one diagonal step inside the palace.
    {"AdvisorInThePalaceCentre", {{0, 8, 4, 1}}, {{3, 2}, {3, 0}, {5, 0}, {5, 2}}},
    {"AdvisorInThePalaceCorner", {{0, 9, 5, 2}, {1, 11, 4, 1}}, {{4, 1}}},
    {"SideOneAdvisorUsesRowsSevenToNine", {{1, 8, 4, 8}, {1, 10, 5, 9}}, {{3, 9}, {3, 7}, {5, 7}}},
    // King: orthogonal steps inside the palace.
    {"KingInThePalaceCentre", {{0, 10, 4, 1}}, {{3, 1}, {4, 0}, {5, 1}, {4, 2}}},
    {"KingOnThePalaceEdge", {{0, 10, 3, 2}}, {{3, 1}, {4, 2}}},
    {"SideOneKingOnThePalaceEdge", {{1, 10, 5, 7}, {0, 12, 4, 7}}, {{4, 7}, {5, 8}}},
    // Facing kings: with nothing between them in one column, each may take the other.
    {"KingCapturesTheFacingKingAfterItsSteps",
     {{0, 10, 4, 1}, {1, 10, 4, 8}},
     {{3, 1}, {4, 0}, {5, 1}, {4, 2}, {4, 8}}},
    {"SideOneKingCapturesTheFacingKing",
     {{1, 10, 4, 8}, {0, 10, 4, 1}},
     {{3, 8}, {4, 7}, {5, 8}, {4, 9}, {4, 1}}},
    {"FacingKingsWithAPieceBetween",
     {{0, 10, 3, 0}, {1, 10, 3, 9}, {1, 11, 3, 5}},
     {{4, 0}, {3, 1}}},
    {"KingsInDifferentColumns", {{0, 10, 3, 0}, {1, 10, 4, 9}}, {{4, 0}, {3, 1}}},
    // Soldiers: forward, and sideways only once across the river.
    {"SideZeroSoldierBeforeTheRiver", {{0, 11, 4, 4}}, {{4, 5}}},
    {"SideZeroSoldierAcrossTheRiver", {{0, 12, 4, 5}}, {{4, 6}, {3, 5}, {5, 5}}},
    {"SideZeroSoldierOnTheLastRow", {{0, 13, 4, 9}}, {{3, 9}, {5, 9}}},
    {"SideZeroSoldierOnTheEdgeBlockedByOwnPiece",
     {{0, 14, 0, 6}, {0, 15, 1, 6}, {1, 0, 0, 7}},
     {{0, 7}}},
    {"SideOneSoldierBeforeTheRiver", {{1, 11, 4, 5}}, {{4, 4}}},
    {"SideOneSoldierAcrossTheRiver", {{1, 12, 4, 4}, {0, 0, 3, 4}}, {{4, 3}, {3, 4}, {5, 4}}},
    {"SideOneSoldierOnTheLastRow", {{1, 15, 8, 0}}, {{7, 0}}},
};

INSTANTIATE_TEST_SUITE_P(AllKinds, PieceGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(MoveGeneration, CapturedPiecesAreSkipped) {
    Position position = initialPosition;
    test::remove(position, 0, 0);   // chariot 0
    test::remove(position, 0, 11);  // soldier 11
    auto engine = test::engineWith(position);
    const auto moves = movesOf(*engine, 0, position);
    for (const Target& move : moves) {
        EXPECT_NE(0, move.piece);
        EXPECT_NE(11, move.piece);
    }
    // Chariot 0's two moves and soldier 11's one are gone; no other piece's moves change.
    EXPECT_EQ(44 - 3, static_cast<int>(moves.size()));
}

TEST(MoveGeneration, FacingKingsCaptureIgnoresACapturedEnemyKing) {
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 1);
    // The enemy king was captured on (4, 8): its column byte is 255, its row byte stays 8.
    place(position, 1, kKing, 4, 8);
    test::remove(position, 1, kKing);
    ASSERT_EQ(8, position.locationOf(1, kKing)[1]);
    auto engine = test::engineWith(position);
    EXPECT_EQ((Squares{{3, 1}, {4, 0}, {5, 1}, {4, 2}}),
              targetsOfPiece(*engine, 0, kKing, position));
}

TEST(MoveGeneration, MovesThatExposeTheOwnKingAreStillListed) {
    // Side 0's chariot is the only piece between the kings; moving it aside is listed.
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 1, kKing, 4, 9);
    place(position, 0, 0, 4, 5);
    auto engine = test::engineWith(position);
    const auto chariot = targetsOfPiece(*engine, 0, 0, position);
    EXPECT_NE(chariot.end(), std::find(chariot.begin(), chariot.end(), std::pair{3, 5}));
}

TEST(MoveGeneration, ReadsOnlyBoardAndPieceLocation) {
    Position position = initialPosition;
    position.materialBalance = -123.5f;
    position.filler[0] = 7;
    auto engine = test::newEngine();
    EXPECT_EQ(movesOf(*engine, 0, initialPosition), movesOf(*engine, 0, position));
}

TEST(MoveGeneration, ASideOtherThanZeroOrOneHasNoMoves) {
    auto engine = test::newEngine();
    MoveList list;
    list.count = 99;
    xq::generateMoves(2, initialPosition, list, nullptr);
    EXPECT_EQ(0, list.count);
    xq::generateMoves(255, initialPosition, list, nullptr);
    EXPECT_EQ(0, list.count);
}

// A second statement of the rules, written square by square from the geometry of each
// piece, checked against the generator over the positions of random games: both must
// agree on the set of moves (the order is fixed by the tables above).

int piecesBetween(const Position& position, int fc, int fr, int tc, int tr) {
    const int dc = (tc > fc) - (tc < fc);
    const int dr = (tr > fr) - (tr < fr);
    int count = 0;
    for (int c = fc + dc, r = fr + dr; c != tc || r != tr; c += dc, r += dr)
        if (position.board[squareOf(c, r)] != kNone) ++count;
    return count;
}

bool inOwnPalace(int side, int c, int r) {
    return c >= 3 && c <= 5 && (side == 0 ? r <= 2 : r >= 7);
}

bool referenceAllows(const Position& position, int side, int piece, int tc, int tr) {
    const int fc = position.locationOf(side, piece)[0];
    const int fr = position.locationOf(side, piece)[1];
    const std::uint8_t target = position.board[squareOf(tc, tr)];
    if (fc == tc && fr == tr) return false;
    if (target != kNone && sideOf(target) == side) return false;
    const int dc = tc - fc, dr = tr - fr;
    const int adc = dc < 0 ? -dc : dc, adr = dr < 0 ? -dr : dr;
    const bool straight = (dc == 0) != (dr == 0);
    switch (piece) {
        case 0:
        case 1:
            return straight && piecesBetween(position, fc, fr, tc, tr) == 0;
        case 4:
        case 5:
            if (!straight) return false;
            return target == kNone ? piecesBetween(position, fc, fr, tc, tr) == 0
                                   : piecesBetween(position, fc, fr, tc, tr) == 1;
        case 2:
        case 3: {
            if (!((adc == 1 && adr == 2) || (adc == 2 && adr == 1))) return false;
            const int legColumn = adc == 2 ? fc + dc / 2 : fc;
            const int legRow = adr == 2 ? fr + dr / 2 : fr;
            return position.board[squareOf(legColumn, legRow)] == kNone;
        }
        case 6:
        case 7:
            return adc == 2 && adr == 2 && (side == 0 ? tr <= 4 : tr >= 5) &&
                   position.board[squareOf(fc + dc / 2, fr + dr / 2)] == kNone;
        case 8:
        case 9:
            return adc == 1 && adr == 1 && inOwnPalace(side, tc, tr);
        case 10:
            if (adc + adr == 1 && inOwnPalace(side, tc, tr)) return true;
            return target == codeOf(1 - side, kKing) && dc == 0 &&
                   piecesBetween(position, fc, fr, tc, tr) == 0;
        default: {
            const int forward = side == 0 ? 1 : -1;
            if (dc == 0 && dr == forward) return true;
            const bool acrossRiver = side == 0 ? fr >= 5 : fr <= 4;
            return acrossRiver && dr == 0 && adc == 1;
        }
    }
}

std::vector<Target> referenceMoves(const Position& position, int side) {
    std::vector<Target> moves;
    for (int piece = 0; piece < 16; ++piece) {
        if (position.locationOf(side, piece)[0] == kNone) continue;
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 10; ++r)
                if (referenceAllows(position, side, piece, c, r)) moves.push_back({piece, c, r});
    }
    return moves;
}

std::vector<Target> sorted(std::vector<Target> moves) {
    std::sort(moves.begin(), moves.end(), [](const Target& a, const Target& b) {
        return std::tie(a.piece, a.column, a.row) < std::tie(b.piece, b.column, b.row);
    });
    return moves;
}

TEST(MoveGeneration, AgreesWithASquareBySquareStatementOfTheRules) {
    std::mt19937 random(77);
    auto engine = test::newEngine();
    int side = 0;
    int positionsChecked = 0;
    for (int ply = 0; ply < 6000; ++ply) {
        if (engine->winner() != kNone || engine->plyCount >= 250) {
            engine->resetGame();
            side = 0;
        }
        const Position& now = engine->positions[0];
        for (int who = 0; who < 2; ++who) {
            ASSERT_EQ(sorted(referenceMoves(now, who)), sorted(movesOf(*engine, who, now)))
                << "ply " << engine->plyCount << ", side " << who;
        }
        ++positionsChecked;
        const auto moves = movesOf(*engine, side, now);
        ASSERT_FALSE(moves.empty());
        const Target& move = moves[random() % moves.size()];
        const std::uint8_t* from = now.locationOf(side, move.piece);
        if (engine->makeMove(static_cast<std::uint8_t>(side), from[0], from[1],
                             static_cast<std::uint8_t>(move.column),
                             static_cast<std::uint8_t>(move.row)) == 1)
            side = 1 - side;
    }
    EXPECT_GT(positionsChecked, 5000);
}

// Side 0's moves generated into a list followed by 16 guard bytes set to 0xEE, to see that
// nothing is written past the list.
struct Guarded {
    MoveList list;
    std::uint8_t after[16];
};

Guarded generateGuarded(const Position& position) {
    Guarded guarded;
    std::memset(&guarded, 0xEE, sizeof guarded);
    auto engine = test::engineWith(position);
    xq::generateMoves(0, position, guarded.list, nullptr);
    return guarded;
}

TEST(MoveGeneration, AListOfAll113MovesFitsAndNothingIsWrittenBeyondIt) {
    // A made-up position (pieces on squares they could never reach in a game) in which
    // side 0 has exactly 113 moves, as many as a list holds. Real games stay well below.
    const Placement pieces[] = {
        {1, 10, 3, 9}, {0, 13, 3, 8}, {0, 12, 5, 8}, {0, 5, 7, 7}, {0, 2, 3, 6},  {0, 14, 5, 6},
        {0, 11, 2, 5}, {0, 3, 4, 5},  {0, 15, 6, 5}, {0, 4, 0, 4}, {0, 0, 8, 3},  {0, 7, 3, 2},
        {0, 9, 4, 2},  {0, 6, 5, 2},  {0, 1, 1, 1},  {0, 8, 2, 0}, {0, 10, 4, 0},
    };
    Position position = emptyBoard();
    for (const Placement& p : pieces) place(position, p.side, p.piece, p.column, p.row);
    const auto expected = referenceMoves(position, 0);
    ASSERT_EQ(113u, expected.size());

    const Guarded guarded = generateGuarded(position);
    EXPECT_EQ(113, guarded.list.count);
    EXPECT_EQ(sorted(expected), sorted(test::targetsOf(guarded.list)));
    for (std::uint8_t byte : guarded.after) EXPECT_EQ(0xEE, byte);
}

TEST(MoveGeneration, AMadeUpPositionWithMoreThan113MovesFillsTheListAndStops) {
    // Pieces on squares no game can reach, with 114 moves for side 0. The list keeps the
    // first 113 in generation order; the last one is dropped, never written past the list.
    const Placement pieces[] = {
        {1, 10, 3, 9}, {1, 9, 4, 9},  {1, 3, 6, 9},  {1, 2, 8, 9},  {0, 0, 7, 8},
        {1, 6, 8, 8},  {0, 12, 0, 7}, {0, 11, 2, 7}, {0, 3, 4, 7},  {0, 13, 6, 7},
        {0, 4, 5, 6},  {1, 15, 0, 5}, {0, 14, 2, 5}, {0, 15, 4, 5}, {0, 2, 6, 5},
        {0, 1, 3, 4},  {1, 7, 0, 3},  {1, 12, 8, 3}, {0, 6, 2, 2},  {0, 10, 4, 2},
        {0, 7, 6, 2},  {1, 4, 8, 2},  {0, 8, 4, 1},  {0, 9, 6, 1},  {0, 5, 1, 0},
    };
    Position position = emptyBoard();
    for (const Placement& p : pieces) place(position, p.side, p.piece, p.column, p.row);
    ASSERT_TRUE(test::isConsistent(position));
    const auto all = referenceMoves(position, 0);
    ASSERT_EQ(114u, all.size());

    const Guarded guarded = generateGuarded(position);
    ASSERT_EQ(113, guarded.list.count);
    for (std::uint8_t byte : guarded.after) EXPECT_EQ(0xEE, byte);

    // Everything listed is a real move, and the one left out is the last piece's: soldier 15
    // steps forward, then sideways, so its last sideways step is the one dropped.
    auto listed = test::targetsOf(guarded.list);
    std::vector<Target> missing;
    const auto sortedListed = sorted(listed);
    std::set_difference(all.begin(), all.end(), sortedListed.begin(), sortedListed.end(),
                        std::back_inserter(missing), [](const Target& a, const Target& b) {
                            return std::tie(a.piece, a.column, a.row) <
                                   std::tie(b.piece, b.column, b.row);
                        });
    EXPECT_EQ((std::vector<Target>{{15, 5, 5}}), missing);
    EXPECT_EQ((Target{15, 3, 5}), listed.back());
}

// The repetition filter: the barred move given to the generator.

std::vector<Target> filteredMoves(int side, const Position& position, const PlayedMove& barred) {
    MoveList list{};
    xq::generateMoves(side, position, list, &barred);
    return test::targetsOf(list);
}

TEST(RepetitionFilter, RemovesExactlyTheBarredMoveAndKeepsTheOrder) {
    auto engine = test::newEngine();
    auto expected = movesOf(*engine, 0, initialPosition);
    // The barred move is compared by piece number and to-square only: the piece byte is a
    // full code (side 1's cannon 4 is 24) and the from bytes are nonsense.
    const PlayedMove barred{24, 7, 7, 1, 9};
    const auto it = std::find(expected.begin(), expected.end(), Target{4, 1, 9});
    ASSERT_NE(expected.end(), it);
    expected.erase(it);
    EXPECT_EQ(expected, filteredMoves(0, initialPosition, barred));
}

TEST(RepetitionFilter, RemovesTheFirstAndLastMovesOfTheList) {
    auto engine = test::newEngine();
    const auto all = movesOf(*engine, 0, initialPosition);
    EXPECT_EQ(std::vector<Target>(all.begin() + 1, all.end()),
              filteredMoves(0, initialPosition, PlayedMove{0, 0, 0, 0, 1}));
    EXPECT_EQ(std::vector<Target>(all.begin(), all.end() - 1),
              filteredMoves(0, initialPosition, PlayedMove{15, 8, 3, 8, 4}));
}

TEST(RepetitionFilter, RemovesNothingWhenNothingIsBarredOrNothingMatches) {
    auto engine = test::newEngine();
    const auto all = movesOf(*engine, 0, initialPosition);
    MoveList list{};
    xq::generateMoves(0, initialPosition, list, nullptr);
    EXPECT_EQ(all, test::targetsOf(list));
    // right square, another piece; right piece, another square
    EXPECT_EQ(all, filteredMoves(0, initialPosition, PlayedMove{5, 7, 2, 1, 9}));
    EXPECT_EQ(all, filteredMoves(0, initialPosition, PlayedMove{4, 1, 2, 1, 8}));
}

TEST(RepetitionFilter, LeavesAnEmptyListEmpty) {
    const Position position = emptyBoard();
    const PlayedMove barred{11, 0, 0, 4, 9};
    MoveList list{};
    list.count = 50;
    xq::generateMoves(0, position, list, &barred);
    EXPECT_EQ(0, list.count);
}

}  // namespace
}  // namespace xq
