// SPDX-License-Identifier: GPL-3.0-or-later
#include "eval/evaluate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "eval/eval_state.h"
#include "eval/eval_tables.h"
#include "reference_eval.h"
#include "test_board.h"

namespace xq {
namespace {

using test::emptyBoard;
using test::place;
using Squares = std::vector<std::pair<int, int>>;

// Checks the static evaluation from its tables up to the whole sum. Weight tables are pinned
// first, then the reach map and mobility that scanReach gives for one side, then each scoring term
// on its own, and finally Engine::evaluate on complete positions. The tests write positions as
// short piece lists, which are placed on an empty board, and scores count in favour of side 0, so
// side 1's gains are negative. Exchanging the sides with mirrorSides should therefore negate a
// score, and several tests lean on that.
class Evaluation : public ::testing::Test {};

// Walks column by column and then by row, so the result is already in the order std::sort gives
// pairs; a hand-written list in another order must go through sorted() before the comparison. Only
// the value 1 counts as a mark, so a map holding some other non-zero value there would fail its
// test.
Squares marked(const std::uint8_t reach[kSquares]) {
    Squares squares;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            if (reach[squareOf(column, row)] == 1) squares.emplace_back(column, row);
    return squares;
}

// Takes its argument by value, so the caller's list, often a const test parameter, keeps its
// order.
Squares sorted(Squares squares) {
    std::sort(squares.begin(), squares.end());
    return squares;
}

// The same position seen from the other end: rows flipped and the sides exchanged.
Position mirrorSides(const Position& position) {
    Position mirror = emptyBoard();
    // Piece numbers stay the same while side and row change: side 0's horse 2 on (4, 1) becomes
    // side 1's horse 2 on (4, 8). Columns are not flipped.
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 16; ++piece) {
            const std::uint8_t* location = position.locationOf(side, piece);
            // A column of kNone means the piece is off the board; it has no row to flip, so it
            // stays as emptyBoard left it.
            if (location[0] != kNone) place(mirror, 1 - side, piece, location[0], 9 - location[1]);
        }
    }
    // The balance is a stored field that evaluate adds to its sum, so it has to change sign along
    // with the pieces.
    mirror.materialBalance = -position.materialBalance;
    return mirror;
}

// --- tables

TEST_F(Evaluation, AttackWeightsComeFromThePieceValues) {
    // Indexed by piece number: chariots 0-1, horses 2-3, cannons 4-5, elephants 6-7, advisors 8-9,
    // king 10, soldiers 11-15. These values are all exact in binary, so the comparison needs no
    // tolerance.
    const float expected[16] = {1.25f, 1.25f, 1.125f, 1.125f, 0.5625f, 0.5625f, 0,     0,
                                0,     0,     2.0f,   0.75f,  0.75f,   0.75f,   0.75f, 0.75f};
    for (int piece = 0; piece < 16; ++piece)
        EXPECT_EQ(expected[piece], attackWeights[piece]) << "piece " << piece;
}

TEST_F(Evaluation, ReachWeightsAreLeftRightSymmetricButForTheSquareAcrossTheRiver) {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            // These two squares are each other's mirror image, since 8 - 3 = 5, and hold the one
            // uneven pair, 0.125 against 0.1. Both columns must be skipped because the loop visits
            // the pair from either side.
            if (row == 5 && (column == 3 || column == 5)) continue;
            EXPECT_EQ(reachWeights[squareOf(column, row)], reachWeights[squareOf(8 - column, row)])
                << column << "," << row;
        }
    }
    // Fixed values back up the symmetry loop, which a table of equal numbers would also pass. The
    // f suffix matters: 0.1 as a double differs from the stored float.
    EXPECT_EQ(0.125f, reachWeights[squareOf(3, 5)]);
    EXPECT_EQ(0.1f, reachWeights[squareOf(5, 5)]);
    EXPECT_EQ(0.5f, reachWeights[squareOf(4, 9)]);
    EXPECT_EQ(0.075f, reachWeights[squareOf(4, 3)]);
    EXPECT_EQ(0.0f, reachWeights[squareOf(0, 9)]);
}

// --- reach maps

TEST_F(Evaluation, StartPositionScoresZeroWithFifteenSquaresAndMobilityTwoAndAHalfEach) {
    auto engine = test::newEngine();
    std::uint8_t reach[kSquares];
    // Already in marked() order. Several pieces may share a square, which is listed once: (4, 2)
    // is reached by both elephants. Mobility counts each jump instead: four by horses, four by
    // elephants and two by advisors make 10 x 0.25 = 2.5.
    const Squares side0 = {{0, 1}, {0, 2}, {0, 4}, {1, 9}, {2, 2}, {2, 4}, {4, 1}, {4, 2},
                           {4, 4}, {6, 2}, {6, 4}, {7, 9}, {8, 1}, {8, 2}, {8, 4}};
    EXPECT_EQ(2.5f, scanReach(0, initialPosition, reach));
    EXPECT_EQ(side0, marked(reach));
    EXPECT_EQ(2.5f, scanReach(1, initialPosition, reach));
    Squares side1;
    // Flipping the rows reverses the order within a column, hence the sorted() below.
    for (const auto& [column, row] : side0) side1.emplace_back(column, 9 - row);
    EXPECT_EQ(sorted(side1), marked(reach));

    // 11 and 12 lie on either side of the limit for the opening rows, so the balance is checked
    // with and without them.
    for (const int plies : {0, 11, 12, 40}) {
        engine->plyCount = plies;
        EXPECT_EQ(0.0f, engine->evaluate(initialPosition)) << "plyCount " << plies;
    }
}

TEST_F(Evaluation, ScanReachClearsTheMapFirst) {
    std::uint8_t reach[kSquares];
    // Every square starts out marked, so one that scanReach failed to reset would show up beside
    // the king's three steps.
    std::fill(reach, reach + kSquares, 1);
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    scanReach(0, position, reach);
    EXPECT_EQ((Squares{{3, 0}, {4, 1}, {5, 0}}), marked(reach));
}

// The tables fill this by position, so the field order is part of their meaning: {0, 2, 4, 1} is
// side 0's horse 2 on (4, 1).
struct Piece {
    int side;
    int piece;
    int column;
    int row;
};

// The name also becomes part of the test's name, and the expected squares may come in any order.
// Mobility is 0.25 for each jump of a horse, elephant or advisor, captures included; the other
// pieces earn none.
struct ReachCase {
    const char* name;
    std::vector<Piece> pieces;
    int side;
    Squares expected;
    float mobility;
};

// Evaluation is a plain fixture without parameters, so the parameter interface is mixed in here.
class ReachMaps : public Evaluation, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachMaps, MarkTheSquaresTheTableNames) {
    const ReachCase& c = GetParam();
    Position position = emptyBoard();
    for (const Piece& p : c.pieces) place(position, p.side, p.piece, p.column, p.row);
    // Left uninitialised because scanReach clears the map before marking.
    std::uint8_t reach[kSquares];
    EXPECT_EQ(c.mobility, scanReach(static_cast<std::uint8_t>(c.side), position, reach));
    EXPECT_EQ(sorted(c.expected), marked(reach));
}

// Only pieces of the scanned side add marks; the others act as blockers, screens or targets. With
// the blocked leg, for example, the horse on (1, 0) loses (0, 2) and (2, 2) to the piece on (1,
// 1), and keeps (3, 1) because its leg (2, 0) is empty: one jump, 0.25.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, ReachMaps,
    ::testing::Values(
        // A chariot's ray ends marked at the first enemy and unmarked at an own piece.
        // The own soldier across the river marks its forward and sideways squares.
        ReachCase{"chariot",
                  {{0, 0, 4, 4}, {0, 11, 4, 6}, {1, 2, 2, 4}},
                  0,
                  {{3, 4},
                   {2, 4},
                   {5, 4},
                   {6, 4},
                   {7, 4},
                   {8, 4},
                   {4, 3},
                   {4, 2},
                   {4, 1},
                   {4, 0},
                   {4, 5},
                   {4, 7},
                   {3, 6},
                   {5, 6}},
                  0.0f},
        // A cannon marks only an enemy right beyond its screen: not the empty squares,
        // not the screen, not an own piece beyond it, nothing without a screen.
        ReachCase{"cannon",
                  {{0, 4, 4, 2},
                   {0, 13, 4, 4},
                   {1, 13, 4, 6},
                   {1, 12, 2, 2},
                   {0, 11, 0, 2},
                   {1, 14, 5, 2}},
                  0,
                  {{4, 6}, {4, 5}, {0, 3}},
                  0.0f},
        ReachCase{"cannon with an enemy directly behind the screen",
                  {{1, 5, 4, 9}, {1, 2, 4, 8}, {0, 3, 4, 7}, {0, 0, 4, 6}},
                  1,
                  // the horse on (4, 8) is blocked towards row 6 by the piece on (4, 7)
                  {{4, 7}, {2, 9}, {2, 7}, {6, 7}, {6, 9}},
                  1.0f},
        // A horse whose leg is blocked (by either side) cannot jump that way.
        ReachCase{"horse with a blocked leg", {{0, 2, 1, 0}, {1, 0, 1, 1}}, 0, {{3, 1}}, 0.25f},
        ReachCase{"horse does not mark its own pieces",
                  {{0, 2, 4, 4}, {0, 12, 2, 5}, {1, 12, 6, 5}},
                  0,
                  // soldier 12 on (2, 5): (2, 6), (1, 5), (3, 5)
                  {{3, 6}, {2, 3}, {3, 2}, {5, 2}, {6, 3}, {6, 5}, {5, 6}, {2, 6}, {1, 5}, {3, 5}},
                  1.75f},
        // An elephant stays on its own half and needs an empty eye.
        ReachCase{"elephant", {{0, 6, 2, 4}, {1, 11, 3, 3}}, 0, {{0, 2}}, 0.25f},
        ReachCase{"side-1 elephant", {{1, 7, 4, 7}}, 1, {{2, 9}, {2, 5}, {6, 5}, {6, 9}}, 1.0f},
        ReachCase{"advisor",
                  {{1, 8, 4, 8}, {1, 9, 3, 9}},
                  1,
                  // advisor 9 on (3, 9) has only (4, 8), which holds its own advisor
                  {{3, 7}, {5, 7}, {5, 9}},
                  0.75f},
        // The king marks its palace steps and earns no mobility; facing the other king
        // is no part of its reach.
        ReachCase{"king", {{0, 10, 3, 0}, {1, 10, 3, 9}}, 0, {{4, 0}, {3, 1}}, 0.0f},
        ReachCase{"side-1 king", {{1, 10, 5, 7}, {0, 10, 5, 0}}, 1, {{4, 7}, {5, 8}}, 0.0f},
        // A soldier facing an enemy marks its square but earns no mobility.
        ReachCase{"soldier facing an enemy",
                  {{0, 11, 2, 5}, {1, 0, 2, 6}, {0, 12, 1, 5}},
                  0,
                  {{2, 6}, {3, 5}, {1, 6}, {0, 5}},
                  0.0f},
        ReachCase{"side-0 soldier before the river", {{0, 13, 4, 4}}, 0, {{4, 5}}, 0.0f},
        ReachCase{"side-0 soldier on the last row", {{0, 15, 8, 9}}, 0, {{7, 9}}, 0.0f},
        ReachCase{"side-1 soldier before the river", {{1, 13, 4, 5}}, 1, {{4, 4}}, 0.0f},
        ReachCase{
            "side-1 soldier across the river", {{1, 13, 4, 4}}, 1, {{4, 3}, {3, 4}, {5, 4}}, 0.0f},
        ReachCase{"side-1 soldier on the last row", {{1, 11, 0, 0}}, 1, {{1, 0}}, 0.0f}),
    [](const auto& testInfo) {
        // GoogleTest accepts only letters, digits and underscores here, so "side-1 king" becomes
        // side_1_king. Names must stay distinct after the replacement, or the suite cannot be
        // registered.
        std::string name = testInfo.param.name;
        // The cast below is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// --- terms
//
// Each term's value is worked out by hand against the reference evaluation's own term,
// and the evaluation state the game scores with must give the reference's whole score.

// The state's score of `position`, in the opening and after it, is the reference's.
void expectStateScoresAsReference(const Position& position, const std::string& name) {
    EXPECT_EQ(reference::evaluate(position, 0), EvalState::of(position, true).score(position))
        << name << " (opening)";
    EXPECT_EQ(reference::evaluate(position, kOpeningPlies),
              EvalState::of(position, false).score(position))
        << name;
}

TEST_F(Evaluation, ReachingAnEnemyEarnsItsSquareAndItsAttackWeight) {
    // Side 0's soldier on (2, 5) faces side 1's chariot on (2, 6).
    Position position = emptyBoard();
    place(position, 0, 11, 2, 5);
    place(position, 1, 0, 2, 6);
    std::uint8_t reach0[kSquares];
    std::uint8_t reach1[kSquares] = {};
    scanReach(0, position, reach0);
    // (2, 6) 0.05 + chariot 1.25, (1, 5) 0.1, (3, 5) 0.125
    EXPECT_DOUBLE_EQ(double(0.05f) + 1.25 + double(0.1f) + 0.125,
                     reference::reachAndAttacks(position, reach0, reach1));

    // Side 1's chariot reaches the soldier: every square it marks counts with the weight
    // of its row mirrored, and the soldier's attack weight comes off.
    std::uint8_t none[kSquares] = {};
    scanReach(1, position, reach1);
    EXPECT_EQ((Squares{{0, 6},
                       {1, 6},
                       {2, 5},
                       {2, 7},
                       {2, 8},
                       {2, 9},
                       {3, 6},
                       {4, 6},
                       {5, 6},
                       {6, 6},
                       {7, 6},
                       {8, 6}}),
              marked(reach1));
    EXPECT_DOUBLE_EQ(-(8 * double(0.025f) + double(0.075f) + double(0.1f)) - 0.75,
                     reference::reachAndAttacks(position, none, reach1));
    // The search's state adds the same reach and attacks from its own sets of squares.
    expectStateScoresAsReference(position, "soldier facing a chariot");
}

// The expected value is signed from side 0's view: a bonus for side 1 is negative and a penalty on
// side 1 is positive.
struct TermCase {
    const char* name;
    std::vector<Piece> pieces;
    double expected;
};

// Pieces not listed are off the board, so a case can leave out even a king. The list does not set
// the material balance; tests that need one assign it afterwards.
Position build(const std::vector<Piece>& pieces) {
    Position position = emptyBoard();
    for (const Piece& p : pieces) place(position, p.side, p.piece, p.column, p.row);
    return position;
}

TEST_F(Evaluation, OpeningRows) {
    const TermCase cases[] = {
        {"side-0 cannon in the centre", {{0, 4, 4, 2}}, 1},
        {"side-1 cannon on side 0's centre point", {{1, 4, 4, 2}}, -1},
        {"side-0 cannon 5 on side 1's centre point", {{0, 5, 4, 7}}, 1},
        {"side-1 chariot on (1, 0)", {{1, 0, 1, 0}}, -1.5},
        {"side-0 chariot on (7, 0)", {{0, 1, 7, 0}}, 1.5},
        {"chariot on (7, 9): the row that never applies", {{0, 0, 7, 9}}, 0},
        {"side-1 chariot on (7, 9)", {{1, 1, 7, 9}}, 0},
        {"chariot on the river bank earns both rows", {{0, 1, 1, 4}}, 1.3 + 1.5},
        {"side-1 chariot on (7, 5)", {{1, 0, 7, 5}}, -(1.3 + 1.5)},
        {"horse at (2, 2)", {{0, 2, 2, 2}}, 0.8},
        {"horse at (3, 1)", {{0, 3, 3, 1}}, 0.9},
        {"horse at the river (3, 4)", {{0, 2, 3, 4}}, 1},
        {"side-1 horse at (5, 8)", {{1, 3, 5, 8}}, -0.9},
        {"chariot on a horse square", {{0, 0, 2, 2}}, 0},
        {"middle soldier advanced", {{0, 12, 2, 4}}, 0.5},
        {"edge soldier on the same square", {{0, 11, 2, 4}}, 0},
        {"soldier 15 on (6, 5)", {{0, 15, 6, 5}}, 0},
        {"soldier 14 on (6, 5)", {{0, 14, 6, 5}}, 0.5},
        {"elephant on the centre point", {{0, 6, 4, 2}}, 0.5},
        {"advisor on the centre point", {{0, 8, 4, 2}}, 0},
        {"chariot on (3, 1) but not a horse", {{0, 0, 3, 1}}, 1.3},
        {"several rows add up",
         {{0, 4, 4, 2}, {0, 2, 2, 2}, {1, 2, 6, 7}, {1, 0, 1, 5}},
         1 + 0.8 - 0.8 - 2.8},
    };
    for (const TermCase& c : cases) {
        const Position position = build(c.pieces);
        EXPECT_FLOAT_EQ(static_cast<float>(c.expected),
                        static_cast<float>(reference::openingRows(position)))
            << c.name;
        // The state adds the rows only in the opening, and nothing else differs.
        EXPECT_FLOAT_EQ(static_cast<float>(c.expected),
                        EvalState::of(position, true).score(position) -
                            EvalState::of(position, false).score(position))
            << c.name;
        expectStateScoresAsReference(position, c.name);
    }
}

TEST_F(Evaluation, OpeningRowsApplyOnlyBeforePly12) {
    // The start position with side 0's cannon moved to the centre.
    Position position = initialPosition;
    place(position, 0, 4, 4, 2);
    auto engine = test::newEngine();
    engine->plyCount = 0;
    const float early = engine->evaluate(position);
    engine->plyCount = 11;
    EXPECT_EQ(early, engine->evaluate(position));
    engine->plyCount = 12;
    // Only the ply count changed, so reach, mobility and the rest cancel out and the difference is
    // the single row for a cannon in the centre, worth 1.
    EXPECT_FLOAT_EQ(1.0f, early - engine->evaluate(position));
    engine->plyCount = 100;
    EXPECT_FLOAT_EQ(1.0f, early - engine->evaluate(position));
}

TEST_F(Evaluation, PlacementRows) {
    const TermCase cases[] = {
        {"side-0 chariot 0 at home", {{0, 0, 0, 0}}, -0.5},
        {"side-0 chariot 1 on chariot 0's home", {{0, 1, 0, 0}}, 0},
        {"side-0 chariot 1 at home", {{0, 1, 8, 0}}, -0.5},
        {"side-1 chariot 0 at home", {{1, 0, 0, 9}}, 0.5},
        {"side-1 chariot 1 at home", {{1, 1, 8, 9}}, 0.5},
        {"side-0 horse 2 at home", {{0, 2, 1, 0}}, -0.5},
        {"side-0 horse 3 at home", {{0, 3, 7, 0}}, -0.5},
        {"side-0 horse 2 on horse 3's home", {{0, 2, 7, 0}}, 0},
        {"side-1 horse 2 at home", {{1, 2, 1, 9}}, 0.5},
        {"side-1 horse 3 at home", {{1, 3, 7, 9}}, 0.5},
        {"side-1 horse on side 0's home square", {{1, 2, 1, 0}}, 0},
        {"side-0 horse 2 on its palace centre", {{0, 2, 4, 1}}, -1},
        {"side-0 horse 3 on its palace centre", {{0, 3, 4, 1}}, -1},
        {"side-1 horse 2 on its palace centre", {{1, 2, 4, 8}}, 1},
        {"side-1 horse 3 on its palace centre", {{1, 3, 4, 8}}, 1},
        {"side-0 horse on side 1's palace centre", {{0, 3, 4, 8}}, 0},
        {"the start position balances", {}, 0},
    };
    for (const TermCase& c : cases) {
        const Position position = build(c.pieces);
        EXPECT_EQ(c.expected, reference::placementRows(position)) << c.name;
        expectStateScoresAsReference(position, c.name);
    }
    EXPECT_EQ(0.0, reference::placementRows(initialPosition));
}

TEST_F(Evaluation, CannonFiles) {
    const TermCase cases[] = {
        {"cannon backed by a chariot", {{0, 4, 4, 2}, {0, 0, 4, 5}, {1, 10, 4, 9}}, 3},
        {"a horse in between instead", {{0, 4, 4, 2}, {0, 2, 4, 5}, {1, 10, 4, 9}}, 0},
        {"cannon right below the king",
         {{0, 4, 4, 8}, {0, 0, 4, 5}, {1, 10, 4, 9}, {0, 1, 4, 3}},
         0},
        {"cannon on the far side of the king", {{0, 4, 4, 9}, {0, 0, 4, 8}, {1, 10, 4, 7}}, 0},
        {"cannon 5 backed by cannon 4, cannon 4 by nothing",
         {{0, 5, 4, 1}, {0, 4, 4, 3}, {1, 10, 4, 8}},
         3},
        {"both cannons backed", {{0, 4, 4, 0}, {0, 5, 4, 1}, {0, 1, 4, 5}, {1, 10, 4, 9}}, 6},
        {"an enemy chariot in between", {{0, 4, 4, 2}, {1, 0, 4, 5}, {1, 10, 4, 9}}, 0},
        {"other pieces in between do not matter",
         {{0, 4, 3, 0}, {0, 13, 3, 3}, {0, 0, 3, 4}, {1, 12, 3, 6}, {1, 10, 3, 8}},
         3},
        {"another column", {{0, 4, 3, 2}, {0, 0, 3, 5}, {1, 10, 4, 9}}, 0},
        {"the king captured", {{0, 4, 4, 2}, {0, 0, 4, 5}}, 0},
        {"the cannon captured", {{0, 0, 4, 5}, {1, 10, 4, 9}}, 0},
    };
    for (const TermCase& c : cases) {
        const Position position = build(c.pieces);
        EXPECT_EQ(c.expected, reference::cannonFiles(position)) << c.name;
        EXPECT_EQ(-c.expected, reference::cannonFiles(mirrorSides(position)))
            << c.name << " (mirrored)";
        // The search's state finds the backers from its own sets of squares.
        expectStateScoresAsReference(position, c.name);
        expectStateScoresAsReference(mirrorSides(position), std::string(c.name) + " (mirrored)");
    }
}

// --- the whole sum

TEST_F(Evaluation, SmallPositionAddsEveryTerm) {
    // Both kings at home and side 0's horse 2 on its palace centre.
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 1, kKing, 4, 9);
    place(position, 0, 2, 4, 1);
    // Set by hand, and unrelated to the pieces on the board, so the test shows that evaluate takes
    // the stored balance instead of counting pieces.
    position.materialBalance = 1.5f;
    auto engine = test::newEngine();
    // Reach: king (3, 0), (5, 0) = 0.25; horse (3, 3), (2, 2), (2, 0), (6, 0), (6, 2),
    // (5, 3) = 6 x 0.025. Side 1's king: 3 x 0.125. Placement -1. Mobility 6 x 0.25.
    const double expected = 1.5 + 0.25 + 6 * double(0.025f) - 0.375 - 1 + 1.5;
    // The terms add up to about 2.025. The sum is formed in double and rounded to float once at
    // the end; rounding after each term could miss this exact comparison.
    EXPECT_EQ(static_cast<float>(expected), engine->evaluate(position));
}

TEST_F(Evaluation, MirroredPositionScoresTheNegative) {
    // Every term treats the sides alike, but for the opening row of (7, 9), which never
    // applies while its twin (7, 0) rewards a chariot.
    auto engine = test::newEngine();
    // Neither position has a chariot on (7, 0) or (7, 9). Adding one would break the exact
    // negation at ply 0, because those two squares are not rewarded alike.
    const std::vector<std::vector<Piece>> positions = {
        {{0, 10, 4, 0}, {1, 10, 4, 9}, {0, 2, 4, 1}, {1, 0, 2, 3}},
        {{0, 10, 3, 0},
         {1, 10, 5, 8},
         {0, 4, 5, 2},
         {0, 0, 5, 4},
         {1, 5, 5, 6},
         {0, 12, 4, 6},
         {1, 13, 6, 2},
         {1, 7, 4, 7},
         {0, 8, 4, 1},
         {1, 3, 2, 5},
         {0, 3, 1, 0},
         {1, 1, 1, 4},
         {0, 5, 4, 2},
         {1, 2, 3, 5},
         {0, 14, 2, 4}},
    };
    for (const int plies : {0, 12}) {
        engine->plyCount = plies;
        for (const auto& pieces : positions) {
            Position position = build(pieces);
            // A non-zero balance makes the comparison cover the sign change in mirrorSides as
            // well.
            position.materialBalance = 2.5f;
            EXPECT_EQ(-engine->evaluate(position), engine->evaluate(mirrorSides(position)))
                << "plyCount " << plies;
        }
        EXPECT_EQ(0.0f, engine->evaluate(mirrorSides(initialPosition)));
    }

    // The exception on its own: side 0's chariot on (7, 0) earns 1.5 before ply 12, while its
    // mirror image on (7, 9) earns side 1 nothing. The two scores therefore cancel at ply 12 but
    // leave 1.5 at ply 0.
    const Position chariot = build({{0, 10, 4, 0}, {1, 10, 4, 9}, {0, 1, 7, 0}});
    engine->plyCount = 12;
    EXPECT_EQ(0.0f, engine->evaluate(chariot) + engine->evaluate(mirrorSides(chariot)));
    engine->plyCount = 0;
    EXPECT_FLOAT_EQ(1.5f, engine->evaluate(chariot) + engine->evaluate(mirrorSides(chariot)));
}

}  // namespace
}  // namespace xq
