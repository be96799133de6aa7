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
    EXPECT_EQ(1, engine->repetitionFlag);
    EXPECT_EQ(2, engine->excludedMove.piece);
    EXPECT_EQ(1, engine->excludedMove.fromColumn);
    EXPECT_EQ(0, engine->excludedMove.fromRow);
    EXPECT_EQ(2, engine->excludedMove.toColumn);
    EXPECT_EQ(2, engine->excludedMove.toRow);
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
    engine->repetitionFlag = 1;  // whatever it was before
    engine->checkRepetition();
    EXPECT_EQ(0, engine->repetitionFlag);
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
    EXPECT_EQ(1, engine->makeMove(0, 0, 1, 0, 0));
    EXPECT_EQ(0, engine->repetitionFlag);

    // Side 1, which did shuffle one piece only, now has its horse's move out barred.
    EXPECT_EQ(0, engine->makeMove(1, 1, 9, 2, 7));
    EXPECT_EQ(22, engine->excludedMove.piece);
    EXPECT_EQ(1, engine->makeMove(1, 1, 9, 0, 7));
}

// Which history entries the guard compares: after the horse shuffle (p = 8) it compares
// boards 2 with 6 and 4 with 8. Changing one square of any of those clears the flag;
// changing any other entry, or anything but the board, does not.
struct Perturbation {
    int entry;
    bool boardSquare;  // change a board square, else only material balance and filler
    int expectedFlag;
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
    engine->checkRepetition();
    EXPECT_EQ(c.expectedFlag, engine->repetitionFlag);
}

INSTANTIATE_TEST_SUITE_P(Entries, RepetitionEntries,
                         ::testing::Values(Perturbation{2, true, 0}, Perturbation{6, true, 0},
                                           Perturbation{4, true, 0}, Perturbation{8, true, 0},
                                           Perturbation{1, true, 1}, Perturbation{3, true, 1},
                                           Perturbation{5, true, 1}, Perturbation{7, true, 1},
                                           Perturbation{0, true, 1}, Perturbation{2, false, 1},
                                           Perturbation{8, false, 1}),
                         [](const auto& testInfo) {
                             return "Entry" + std::to_string(testInfo.param.entry) +
                                    (testInfo.param.boardSquare ? "Board" : "NotBoard");
                         });

TEST(RepetitionGuard, ComparesTheFullPieceCodeOfTheTwoMoves) {
    auto engine = test::newEngine();
    playHorseShuffle(*engine);
    engine->playedMoves[1].piece = 22;  // same piece number, other side
    engine->checkRepetition();
    EXPECT_EQ(0, engine->repetitionFlag);
    engine->playedMoves[1].piece = 2;
    engine->playedMoves[5] = PlayedMove{2, 4, 4, 2, 2};  // the from bytes do not matter
    engine->checkRepetition();
    EXPECT_EQ(1, engine->repetitionFlag);
    EXPECT_EQ(4, engine->excludedMove.fromColumn);
}

}  // namespace
}  // namespace xq
