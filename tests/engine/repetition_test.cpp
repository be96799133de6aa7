// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine.h"
#include "test_board.h"

namespace xq {
namespace {

struct Ply {
    int side, fromColumn, fromRow, toColumn, toRow;
};

void play(Engine& engine, std::initializer_list<Ply> plies) {
    for (const Ply& p : plies) {
        ASSERT_EQ(1, engine.makeMove(
                         static_cast<std::uint8_t>(p.side), static_cast<std::uint8_t>(p.fromColumn),
                         static_cast<std::uint8_t>(p.fromRow),
                         static_cast<std::uint8_t>(p.toColumn), static_cast<std::uint8_t>(p.toRow)))
            << "ply " << engine.plyCount + 1;
    }
}

// Both sides shuffle their left horse out and back, twice: eight plies.
void playHorseShuffle(Engine& engine) {
    for (int round = 0; round < 2; ++round) {
        play(engine, {{0, 1, 0, 2, 2}, {1, 1, 9, 2, 7}, {0, 2, 2, 1, 0}, {1, 2, 7, 1, 9}});
    }
}

TEST(RepetitionGuard, EightPlyHorseShuffleBarsTheHorsesNextMoveOut) {
    auto engine = test::newEngine();
    playHorseShuffle(*engine);  // the eighth ply is still accepted
    ASSERT_EQ(8, engine->plyCount);

    // Side 0 stood at plies 2, 4, 6 and 8 alternately in the same two positions, moving
    // horse 2 both at ply 1 and at ply 5: going out to (2,2) again is barred.
    EXPECT_EQ(0, engine->makeMove(0, 1, 0, 2, 2));
    const PlayedMove* barred = engine->barredMove();
    ASSERT_NE(nullptr, barred);
    EXPECT_EQ(&engine->playedMoves[5], barred);
    EXPECT_EQ(2, barred->piece);
    EXPECT_EQ(1, barred->fromColumn);
    EXPECT_EQ(0, barred->fromRow);
    EXPECT_EQ(2, barred->toColumn);
    EXPECT_EQ(2, barred->toRow);
    EXPECT_EQ(8, engine->plyCount);

    // The same horse may go elsewhere.
    EXPECT_EQ(1, engine->makeMove(0, 1, 0, 0, 2));
    EXPECT_EQ(9, engine->plyCount);
}

TEST(RepetitionGuard, OtherPiecesStayFreeWhileAMoveIsBarred) {
    auto engine = test::newEngine();
    playHorseShuffle(*engine);
    EXPECT_EQ(1, engine->makeMove(0, 7, 0, 6, 2));  // the other horse
}

TEST(RepetitionGuard, TakingBackShortensTheHistoryItJudges) {
    auto engine = test::newEngine();
    playHorseShuffle(*engine);
    engine->takeBack(4);  // back at the initial setup after four plies: too few to judge
    EXPECT_EQ(1, engine->makeMove(0, 1, 0, 2, 2));
}

TEST(RepetitionGuard, NothingIsBarredWithFewerThanSevenPlies) {
    auto engine = test::newEngine();
    play(*engine, {{0, 1, 0, 2, 2},
                   {1, 1, 9, 2, 7},
                   {0, 2, 2, 1, 0},
                   {1, 2, 7, 1, 9},
                   {0, 1, 0, 2, 2},
                   {1, 1, 9, 2, 7}});
    EXPECT_EQ(nullptr, engine->barredMove());
}

TEST(RepetitionGuard, ACycleOfTwoDifferentPiecesBarsNothing) {
    auto engine = test::newEngine();
    // Side 0 moves horse 2 out at ply 1, then shuffles chariot 0; side 1 shuffles its horse.
    play(*engine, {{0, 1, 0, 2, 2},
                   {1, 1, 9, 2, 7},
                   {0, 0, 0, 0, 1},
                   {1, 2, 7, 1, 9},
                   {0, 0, 1, 0, 0},
                   {1, 1, 9, 2, 7},
                   {0, 0, 0, 0, 1},
                   {1, 2, 7, 1, 9}});
    // The boards repeat as in a one-piece shuffle, but ply 1 (horse) and ply 5 (chariot)
    // were made by different pieces: the chariot may continue its cycle.
    EXPECT_EQ(nullptr, engine->barredMove());
    EXPECT_EQ(1, engine->makeMove(0, 0, 1, 0, 0));

    // Side 1, which did shuffle one piece only, now has its horse's move out barred.
    ASSERT_NE(nullptr, engine->barredMove());
    EXPECT_EQ(22, engine->barredMove()->piece);
    EXPECT_EQ(0, engine->makeMove(1, 1, 9, 2, 7));
    EXPECT_EQ(1, engine->makeMove(1, 1, 9, 0, 7));
}

// Which history entries the guard compares: after the horse shuffle (p = 8) it compares
// boards 2 with 6 and 4 with 8. Changing one square of any of those lifts the bar;
// changing any other entry, or anything but the board, does not.
struct Perturbation {
    int entry;
    bool boardSquare;  // change a board square, else only material balance and filler
    bool barred;
};

class RepetitionEntries : public ::testing::TestWithParam<Perturbation> {};

TEST_P(RepetitionEntries, OnlyTheBoardsOfPliesP6P2AndP4PCount) {
    const Perturbation& c = GetParam();
    auto engine = test::newEngine();
    playHorseShuffle(*engine);
    Position& entry = engine->history[c.entry];
    if (c.boardSquare) {
        entry.board[squareOf(4, 4)] = 13;
    } else {
        entry.materialBalance += 1.5f;
        entry.filler[0] = 1;
        entry.pieceLocation[5][1] = 7;
    }
    EXPECT_EQ(c.barred, engine->barredMove() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RepetitionEntries,
    ::testing::Values(Perturbation{2, true, false}, Perturbation{6, true, false},
                      Perturbation{4, true, false}, Perturbation{8, true, false},
                      Perturbation{1, true, true}, Perturbation{3, true, true},
                      Perturbation{5, true, true}, Perturbation{7, true, true},
                      Perturbation{0, true, true}, Perturbation{2, false, true},
                      Perturbation{8, false, true}),
    [](const auto& testInfo) {
        return "Entry" + std::to_string(testInfo.param.entry) +
               (testInfo.param.boardSquare ? "Board" : "NotBoard");
    });

TEST(RepetitionGuard, ComparesTheFullPieceCodeOfTheTwoMoves) {
    auto engine = test::newEngine();
    playHorseShuffle(*engine);
    engine->playedMoves[1].piece = 22;  // same piece number, other side
    EXPECT_EQ(nullptr, engine->barredMove());
    engine->playedMoves[1].piece = 2;
    engine->playedMoves[5] = PlayedMove{2, 4, 4, 2, 2};  // the from bytes do not matter
    ASSERT_NE(nullptr, engine->barredMove());
    EXPECT_EQ(4, engine->barredMove()->fromColumn);
}

}  // namespace
}  // namespace xq
