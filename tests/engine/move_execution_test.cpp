// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine.h"
#include "test_board.h"

namespace xq {
namespace {

using test::emptyBoard;
using test::place;

// Plays, refuses and takes back moves on an Engine and checks the game state that results. A
// played move must raise plyCount by one, put the new position both in positions[0] and in
// history[plyCount], and record itself in playedMoves[plyCount]; history[0] is the position before
// the first move. Taking back lowers plyCount and brings positions[0] back to the history entry
// there. Refusals are checked by comparing a GameSnapshot from before the call with one from after
// it. The last test mixes moves and take-backs at random and compares the running data with values
// worked out afresh.
bool samePosition(const Position& a, const Position& b) {
    return std::memcmp(&a, &b, sizeof(Position)) == 0;
}

// Everything a move may change in the game: the current position, the whole history and
// its moves, the ply count and the book flag.
struct GameSnapshot {
    // Copies both arrays whole, including entries beyond plyCount, so a stray write into a later
    // slot shows up as well. The copies are independent of the engine and stay valid while it
    // plays on.
    explicit GameSnapshot(const Engine& engine)
        : current(engine.positions[0]),
          history(std::begin(engine.history), std::end(engine.history)),
          playedMoves(std::begin(engine.playedMoves), std::end(engine.playedMoves)),
          plyCount(engine.plyCount),
          bookUsable(engine.bookUsable) {}

    // Both sides come from Engine arrays of the same fixed size, so one length serves both memcmp
    // calls. The search's own data, such as bestMove, nodeCount and searchLevel, is not compared.
    bool operator==(const GameSnapshot& other) const {
        return samePosition(current, other.current) && plyCount == other.plyCount &&
               bookUsable == other.bookUsable &&
               std::memcmp(history.data(), other.history.data(),
                           history.size() * sizeof(Position)) == 0 &&
               std::memcmp(playedMoves.data(), other.playedMoves.data(),
                           playedMoves.size() * sizeof(PlayedMove)) == 0;
    }

    Position current;
    std::vector<Position> history;
    std::vector<PlayedMove> playedMoves;
    std::int32_t plyCount;
    std::int32_t bookUsable;
};

TEST(MakeMove, PlaysAMoveAndAppendsItToTheHistory) {
    auto engine = test::newEngine();
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));  // cannon 4 to the centre

    // A reference to the live position, so the checks below must run before side 1 answers and
    // positions[0] changes.
    const Position& now = engine->positions[0];
    EXPECT_EQ(kNone, now.board[squareOf(1, 2)]);
    // The board and the location table describe the same piece from two directions, and a move has
    // to update both: square (4, 2) names piece 4, and piece 4 names (4, 2).
    EXPECT_EQ(4, now.board[squareOf(4, 2)]);
    EXPECT_EQ(4, now.locationOf(0, 4)[0]);
    EXPECT_EQ(2, now.locationOf(0, 4)[1]);
    EXPECT_EQ(0.0f, now.materialBalance);
    EXPECT_TRUE(test::isConsistent(now));

    EXPECT_EQ(1, engine->plyCount);
    const PlayedMove& played = engine->playedMoves[1];
    EXPECT_EQ(4, played.piece);
    EXPECT_EQ(1, played.fromColumn);
    EXPECT_EQ(2, played.fromRow);
    EXPECT_EQ(4, played.toColumn);
    EXPECT_EQ(2, played.toRow);
    EXPECT_TRUE(samePosition(now, engine->history[1]));
    // Entry 0 must still be the start after a move, because taking back to ply 0 relies on it.
    EXPECT_TRUE(samePosition(initialPosition, engine->history[0]));

    std::uint8_t piece = 0, column = 0, row = 0;
    engine->lastMove(&piece, &column, &row);
    EXPECT_EQ(4, piece);
    EXPECT_EQ(4, column);
    EXPECT_EQ(2, row);

    // Side 1 answers; its PlayedMove carries the full code.
    ASSERT_EQ(1, engine->makeMove(1, 7, 9, 6, 7));  // horse 3
    EXPECT_EQ(2, engine->plyCount);
    // A side 1 code is the piece number plus 20, so horse 3 is recorded as 23; for side 0 the code
    // equals the number.
    EXPECT_EQ(23, engine->playedMoves[2].piece);
    engine->lastMove(&piece, &column, &row);
    EXPECT_EQ(23, piece);
    EXPECT_EQ(6, column);
    EXPECT_EQ(7, row);
}

struct RefusedCase {
    std::string name;
    int side, fromColumn, fromRow, toColumn, toRow;
};

// GoogleTest finds this overload through the namespace of RefusedCase and prints the case name in
// failure messages in place of its default output for the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedMove : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMove, ReturnsZeroAndChangesNothing) {
    const RefusedCase& c = GetParam();
    auto engine = test::newEngine();
    // One move in, so the history has an entry beyond the start.
    ASSERT_EQ(1, engine->makeMove(0, 7, 2, 4, 2));
    // Cleared first so that a refused move which wrongly set the flag to 1 would make the
    // snapshots differ.
    engine->bookUsable = 0;
    const GameSnapshot before(*engine);
    EXPECT_EQ(0, engine->makeMove(
                     static_cast<std::uint8_t>(c.side), static_cast<std::uint8_t>(c.fromColumn),
                     static_cast<std::uint8_t>(c.fromRow), static_cast<std::uint8_t>(c.toColumn),
                     static_cast<std::uint8_t>(c.toRow)));
    EXPECT_TRUE(before == GameSnapshot(*engine));
}

// After side 0's cannon 5 went from (7,2) to (4,2); side 1 to move unless noted.
const RefusedCase kRefusedCases[] = {
    {"FromColumnOffTheBoard", 1, 9, 9, 8, 8},
    {"FromRowOffTheBoard", 1, 0, 10, 0, 8},
    {"ToColumnOffTheBoard", 1, 8, 9, 9, 9},
    {"ToRowOffTheBoard", 1, 0, 9, 0, 10},
    {"ColumnByte255", 1, 255, 9, 0, 8},
    {"EmptyFromSquare", 1, 4, 5, 4, 4},
    {"PieceOfTheOtherSide", 1, 1, 2, 1, 9},
    {"SideTwoOwnsNothing", 2, 0, 9, 0, 8},
    {"Side255OwnsNothing", 255, 0, 9, 0, 8},
    {"HorseDoesNotMoveStraight", 1, 1, 9, 1, 8},
    {"ChariotOntoOwnPiece", 1, 0, 9, 1, 9},
    {"ChariotThroughAPiece", 1, 0, 9, 0, 5},
    {"CannonCapturesWithoutAScreen", 1, 1, 7, 1, 2},
    {"ElephantOntoOwnPiece", 0, 2, 0, 4, 2},
    {"SoldierSidewaysBeforeTheRiver", 1, 4, 6, 3, 6},
    {"SoldierBackwards", 1, 4, 6, 4, 7},
    {"KingTwoSquares", 1, 4, 9, 4, 7},
    {"NullMove", 1, 0, 9, 0, 9},
};

// The case name becomes part of the test name, so names must be unique and made of letters and
// digits, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(BadRequests, RefusedMove, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(MakeMove, CapturesUpdateTheBalanceAndMarkThePieceCaptured) {
    Position start = emptyBoard();
    place(start, 0, kKing, 3, 0);
    place(start, 1, kKing, 5, 9);
    place(start, 0, 0, 0, 0);  // side 0 chariot faces side 1 chariot up column 0
    place(start, 1, 0, 0, 9);
    place(start, 0, 3, 4, 3);  // side 0 horse, in reach of side 1's horse
    place(start, 1, 2, 3, 5);
    auto engine = test::engineWith(start);

    ASSERT_EQ(1, engine->makeMove(0, 0, 0, 0, 9));  // chariot takes chariot
    // A copy, not a reference: the next capture changes positions[0], and this position is needed
    // again after the first take-back.
    const Position afterFirst = engine->positions[0];
    // The balance counts from side 0's view: taking a chariot worth 10 moves it from 0 to +10.
    EXPECT_EQ(10.0f, afterFirst.materialBalance);
    EXPECT_EQ(kNone, afterFirst.locationOf(1, 0)[0]);
    EXPECT_EQ(9, afterFirst.locationOf(1, 0)[1]);  // the row byte is kept
    EXPECT_EQ(0, afterFirst.board[squareOf(0, 9)]);
    EXPECT_TRUE(test::isConsistent(afterFirst));

    ASSERT_EQ(1, engine->makeMove(1, 3, 5, 4, 3));  // horse takes horse
    const Position& afterSecond = engine->positions[0];
    // Side 1's captures subtract: the horse is worth 4.5, so 10 - 4.5 = 5.5.
    EXPECT_EQ(5.5f, afterSecond.materialBalance);
    EXPECT_EQ(kNone, afterSecond.locationOf(0, 3)[0]);
    EXPECT_EQ(3, afterSecond.locationOf(0, 3)[1]);
    EXPECT_EQ(22, afterSecond.board[squareOf(4, 3)]);
    EXPECT_TRUE(test::isConsistent(afterSecond));

    // Taking back restores each earlier position exactly, balance and captured piece included.
    engine->takeBack(1);
    EXPECT_TRUE(samePosition(afterFirst, engine->positions[0]));
    engine->takeBack(1);
    EXPECT_TRUE(samePosition(start, engine->positions[0]));
    EXPECT_EQ(0, engine->plyCount);
}

TEST(MakeMove, KingCaptureIsAcceptedAndPlayGoesOn) {
    Position start = emptyBoard();
    place(start, 0, kKing, 4, 0);
    place(start, 1, kKing, 4, 9);
    place(start, 0, 0, 0, 0);
    place(start, 1, 0, 8, 9);
    auto engine = test::engineWith(start);
    EXPECT_EQ(kNone, engine->winner());

    // Column 4 is empty between the kings, so side 0's king may take the other from (4, 0) to (4,
    // 9). The king's value of 50 then shows in the balance.
    ASSERT_EQ(1, engine->makeMove(0, 4, 0, 4, 9));  // facing kings
    EXPECT_EQ(0, engine->winner());
    EXPECT_EQ(50.0f, engine->positions[0].materialBalance);
    // makeMove does not know the game is over: both sides still move.
    EXPECT_EQ(1, engine->makeMove(1, 8, 9, 8, 0));
    EXPECT_EQ(1, engine->makeMove(0, 0, 0, 0, 5));
    EXPECT_EQ(0, engine->winner());

    engine->takeBack(3);
    EXPECT_EQ(kNone, engine->winner());
}

TEST(MakeMove, RefusedOnceTheHistoryIsFull) {
    auto engine = test::newEngine();
    // Pretend 998 plies were played; the game stands at the initial setup.
    engine->plyCount = kMaxPlies - 1;
    // The entry for ply 998 has to match positions[0], since the take-back at the end of the test
    // restores the position from it.
    engine->history[kMaxPlies - 1] = initialPosition;
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));  // ply 999 still fits
    EXPECT_EQ(kMaxPlies, engine->plyCount);
    EXPECT_TRUE(samePosition(engine->positions[0], engine->history[kMaxPlies]));

    const GameSnapshot before(*engine);
    // This horse move is legal on the board, so the full history is what refuses it. The same move
    // succeeds below once a ply is free.
    EXPECT_EQ(0, engine->makeMove(1, 1, 9, 2, 7));
    EXPECT_TRUE(before == GameSnapshot(*engine));

    engine->takeBack(1);
    EXPECT_EQ(1, engine->makeMove(1, 1, 9, 2, 7));  // room again
}

TEST(IsLegalMove, ComparesPieceNumberAndToSquareWithTheGeneratedList) {
    auto engine = test::newEngine();
    // Cannon 4 stands on (1, 2); side 1's cannon on (1, 7) is the single screen before the horse
    // on (1, 9). Cannon 5 on (7, 2) shares neither column nor row with that target.
    EXPECT_TRUE(engine->isLegalMove(0, 4, 1, 9));   // cannon 4 over the screen
    EXPECT_FALSE(engine->isLegalMove(0, 5, 1, 9));  // cannon 5 cannot get there
    // The second argument is the piece number without the side, so side 1's middle soldier is 13
    // here, not 33. It stands on (4, 6) and may step to (4, 5), but not two rows to (4, 4).
    EXPECT_TRUE(engine->isLegalMove(1, 13, 4, 5));
    EXPECT_FALSE(engine->isLegalMove(1, 13, 4, 4));
    EXPECT_FALSE(engine->isLegalMove(2, 0, 0, 1));
}

TEST(TakeBack, MoreThanWasPlayedIsIgnored) {
    auto engine = test::newEngine();
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
    engine->bookUsable = 0;
    const GameSnapshot before(*engine);
    engine->takeBack(2);
    EXPECT_TRUE(before == GameSnapshot(*engine));
    engine->takeBack(0xFFFFFFFFu);  // compared as unsigned: not a negative count
    EXPECT_TRUE(before == GameSnapshot(*engine));
    // Read as signed this would be -2147483647, which is below the one ply played and would pass a
    // signed "not more than plyCount" test.
    engine->takeBack(0x80000001u);
    EXPECT_TRUE(before == GameSnapshot(*engine));
}

TEST(TakeBack, ZeroPliesOnlyMakesTheBookUsable) {
    auto engine = test::newEngine();
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
    engine->bookUsable = 0;
    GameSnapshot expected(*engine);
    // The one permitted difference is written into the expected snapshot, so the comparison still
    // covers the position, history, moves and ply count.
    expected.bookUsable = 1;
    engine->takeBack(0);
    EXPECT_TRUE(expected == GameSnapshot(*engine));
}

TEST(TakeBack, TwoPliesReturnToTheStartAndLaterMovesOverwriteTheHistory) {
    auto engine = test::newEngine();
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
    ASSERT_EQ(1, engine->makeMove(1, 1, 9, 2, 7));
    ASSERT_EQ(1, engine->makeMove(0, 7, 0, 6, 2));
    const Position afterTwo = engine->history[2];
    engine->bookUsable = 0;

    engine->takeBack(1);
    EXPECT_EQ(2, engine->plyCount);
    EXPECT_TRUE(samePosition(afterTwo, engine->positions[0]));
    EXPECT_EQ(1, engine->bookUsable);
    std::uint8_t piece = 0, column = 0, row = 0;
    engine->lastMove(&piece, &column, &row);  // the move that led here
    EXPECT_EQ(22, piece);
    EXPECT_EQ(2, column);
    EXPECT_EQ(7, row);

    engine->takeBack(2);
    EXPECT_EQ(0, engine->plyCount);
    EXPECT_TRUE(samePosition(initialPosition, engine->positions[0]));
    engine->lastMove(&piece, &column, &row);
    // At ply 0 no move led here, and the piece byte reports that with kNone.
    EXPECT_EQ(kNone, piece);

    ASSERT_EQ(1, engine->makeMove(0, 7, 2, 4, 2));
    // Slot 1 held cannon 4's move from the first line of play; the new first move by cannon 5 must
    // replace it.
    EXPECT_EQ(5, engine->playedMoves[1].piece);
    EXPECT_TRUE(samePosition(engine->positions[0], engine->history[1]));
}

// Random games through makeMove and takeBack: after every call the current position is the
// last history entry, board and locations agree and the balance is the material difference.
float materialDifference(const Position& position) {
    float balance = 0.0f;
    for (int piece = 0; piece < 16; ++piece) {
        // A captured piece has kNone as its column, so the balance can be rebuilt from the
        // location table alone. Side 0's losses subtract and side 1's add, as in makeMove.
        if (position.locationOf(0, piece)[0] == kNone) balance -= pieceValues[piece];
        if (position.locationOf(1, piece)[0] == kNone) balance += pieceValues[piece];
    }
    return balance;
}

TEST(MakeMove, RandomGamesKeepTheInvariants) {
    // The fixed seed makes each run choose the same sequence, so a failing step number can be
    // reproduced.
    std::mt19937 random(20240601);
    auto engine = test::newEngine();
    int side = 0;
    for (int step = 0; step < 4000; ++step) {
        // Restarting at 300 plies keeps the game well below kMaxPlies, so a refusal further down
        // cannot come from a full history.
        if (engine->winner() != kNone || engine->plyCount >= 300) {
            engine->resetGame();
            side = 0;
        }
        if (engine->plyCount >= 2 && random() % 10 == 0) {
            engine->takeBack(2);  // keeps the side to move
        } else {
            MoveList list{};
            // Passing nullptr leaves a move barred by repetition in the list, which lets the test
            // reach makeMove's own refusal of it.
            xq::generateMoves(static_cast<std::uint8_t>(side), engine->positions[0], list, nullptr);
            // Also protects the modulo below from a zero divisor.
            ASSERT_GT(list.count, 0);
            const Move& move = list.moves[random() % list.count];
            const std::uint8_t* from = engine->positions[0].locationOf(side, move.piece);
            // Copied out before the call because from points into positions[0], where makeMove
            // overwrites the piece's location.
            const std::uint8_t fromColumn = from[0], fromRow = from[1];
            const int plyBefore = engine->plyCount;
            const std::uint8_t result = engine->makeMove(
                static_cast<std::uint8_t>(side), fromColumn, fromRow, move.toColumn, move.toRow);
            // Only the repetition guard may refuse a generated move.
            if (result == 0) {
                // The refusal changed nothing, so barredMove still describes the position the move
                // was tried in. Its piece is a full code and is reduced to a number before
                // comparing; the same side then tries again in the next step.
                const PlayedMove* barred = engine->barredMove();
                ASSERT_NE(nullptr, barred);
                ASSERT_EQ(move.piece, pieceNumberOf(barred->piece));
                continue;
            }
            ASSERT_EQ(plyBefore + 1, engine->plyCount);
            const PlayedMove& played = engine->playedMoves[engine->plyCount];
            ASSERT_EQ(codeOf(side, move.piece), played.piece);
            ASSERT_EQ(fromColumn, played.fromColumn);
            ASSERT_EQ(fromRow, played.fromRow);
            side = 1 - side;
        }
        const Position& now = engine->positions[0];
        ASSERT_TRUE(samePosition(now, engine->history[engine->plyCount])) << "step " << step;
        ASSERT_TRUE(test::isConsistent(now)) << "step " << step;
        // Compared exactly, without a tolerance: adding and subtracting piece values one capture
        // at a time must give the same float as summing them in piece order.
        ASSERT_EQ(materialDifference(now), now.materialBalance) << "step " << step;
    }
}

}  // namespace
}  // namespace xq
