// SPDX-License-Identifier: GPL-3.0-or-later
// Move choice: the decided game, the book while it answers, the search and its second
// round at level 6, and a root with nothing to play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "eval/evaluate.h"
#include "search/search.h"
#include "test_board.h"

namespace xq {
namespace {

using test::emptyBoard;
using test::place;

class MoveChoice : public ::testing::Test {};

struct Ply {
    std::uint8_t fromColumn, fromRow, toColumn, toRow;
};

void play(Engine& engine, int side, Ply ply) {
    ASSERT_EQ(1, engine.makeMove(std::uint8_t(side), ply.fromColumn, ply.fromRow, ply.toColumn,
                                 ply.toRow));
}

Ply lastPly(const Engine& engine) {
    const PlayedMove& move = engine.playedMoves[engine.plyCount];
    return {move.fromColumn, move.fromRow, move.toColumn, move.toRow};
}

// Some legal move for side in the game's position that does not take a king.
Ply someMove(Engine& engine, int side) {
    MoveList list{};
    xq::generateMoves(std::uint8_t(side), engine.positions[0], list, engine.barredMove());
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        if (engine.positions[0].board[squareOf(move.toColumn, move.toRow)] % 20 == kKing) continue;
        const std::uint8_t* from = engine.positions[0].locationOf(side, move.piece);
        return {from[0], from[1], move.toColumn, move.toRow};
    }
    ADD_FAILURE() << "no move";
    return {};
}

std::vector<std::uint8_t> bookLine(const std::vector<Ply>& plies) {
    std::vector<std::uint8_t> bytes;
    for (const Ply& ply : plies)
        bytes.insert(bytes.end(), {ply.fromColumn, ply.fromRow, ply.toColumn, ply.toRow});
    return bytes;
}

bool samePly(Ply a, Ply b) {
    return std::memcmp(&a, &b, sizeof(Ply)) == 0;
}

// A small ending, side 0 to move: its search is well below 1500 leaves at level 3.
Position smallEnding() {
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 0, 0, 0, 4);
    place(position, 0, 13, 4, 5);
    place(position, 1, kKing, 5, 9);
    place(position, 1, 1, 8, 7);
    place(position, 1, 12, 2, 3);
    return position;
}

std::int32_t leavesOfSearch(const Position& position, int side, int level) {
    auto engine = test::engineWith(position);
    engine->positions[1] = position;
    engine->searchLevel = std::uint8_t(level);
    engine->nodeCount = 0;
    engine->search(1, std::uint8_t(side), kWorstScore);
    return engine->nodeCount;
}

TEST_F(MoveChoice, DecidedGameReturnsZeroAndChangesNothing) {
    for (const int winner : {0, 1}) {
        Position position = smallEnding();
        test::remove(position, 1 - winner, kKing);
        auto engine = test::engineWith(position);
        test::loadBookBytes(*engine, {1, 2, 4, 2});
        engine->nodeCount = 777;
        const Position positionBefore = engine->positions[0];
        const Position historyBefore = engine->history[0];
        for (const int side : {0, 1}) EXPECT_EQ(0, engine->chooseMove(std::uint8_t(side)));
        EXPECT_EQ(0, std::memcmp(&positionBefore, &engine->positions[0], sizeof(Position)));
        EXPECT_EQ(0, std::memcmp(&historyBefore, &engine->history[0], sizeof(Position)));
        EXPECT_EQ(0, engine->plyCount);
        EXPECT_EQ(777, engine->nodeCount);
        EXPECT_EQ(1, engine->bookUsable);
    }
}

TEST_F(MoveChoice, SideOtherThanZeroOrOnePlaysNothing) {
    auto engine = test::newEngine();
    test::loadBookBytes(*engine, {1, 2, 4, 2});
    EXPECT_EQ(0, engine->chooseMove(2));
    EXPECT_EQ(0, engine->chooseMove(255));
    EXPECT_EQ(0, engine->plyCount);
    EXPECT_EQ(1, engine->bookUsable);
}

TEST_F(MoveChoice, FirstSearchOfManyLeavesKeepsTheLevel) {
    auto engine = test::newEngine();
    engine->setLevel(3);
    const std::int32_t leaves = engine->chooseMove(0);
    EXPECT_EQ(1957, leaves);  // at least 1500: no second search
    EXPECT_EQ(3, engine->searchLevel);
    EXPECT_EQ(0, engine->bookUsable);  // the empty book answered nothing
    // bestMove (cannon 5 to the centre) played through makeMove.
    EXPECT_EQ(1, engine->plyCount);
    const PlayedMove& played = engine->playedMoves[1];
    EXPECT_EQ(5, played.piece);
    EXPECT_TRUE(samePly({7, 2, 4, 2}, lastPly(*engine)));
    EXPECT_EQ(0, std::memcmp(&engine->history[1], &engine->positions[0], sizeof(Position)));
}

TEST_F(MoveChoice, SmallFirstSearchIsRepeatedAtLevelSixAndLeavesLevelFive) {
    const Position position = smallEnding();
    const std::int32_t atThree = leavesOfSearch(position, 0, 3);
    const std::int32_t atSix = leavesOfSearch(position, 0, 6);
    ASSERT_LT(atThree, 1500);
    ASSERT_LT(atSix, 1500);

    struct Case {
        int level;  // as setsearchdep is given it
        std::int32_t leaves;
    };
    for (const Case& c : {Case{3, atThree + atSix}, Case{7, atSix + atSix}}) {
        auto engine = test::engineWith(position);
        engine->setLevel(unsigned(c.level));
        EXPECT_EQ(c.leaves, engine->chooseMove(0)) << "level " << c.level;
        EXPECT_EQ(5, engine->searchLevel);
        EXPECT_EQ(1, engine->plyCount);

        // The move played is the second search's choice.
        auto reference = test::engineWith(position);
        reference->positions[1] = position;
        reference->searchLevel = 6;
        reference->search(1, 0, kWorstScore);
        const std::uint8_t* from = position.locationOf(0, reference->bestMove.piece);
        EXPECT_TRUE(
            samePly({from[0], from[1], reference->bestMove.toColumn, reference->bestMove.toRow},
                    lastPly(*engine)));

        // The next call searches at level 5, although the level chosen was another.
        const std::int32_t atFive = leavesOfSearch(engine->positions[0], 1, 5);
        const std::int32_t thenAtSix = leavesOfSearch(engine->positions[0], 1, 6);
        EXPECT_EQ(atFive < 1500 ? atFive + thenAtSix : atFive, engine->chooseMove(1));
        EXPECT_EQ(5, engine->searchLevel);
    }
}

TEST_F(MoveChoice, CapturesTheKingWhenItCan) {
    // Side 1's chariot on (4, 7) sees side 0's king down the open file.
    Position position = smallEnding();
    place(position, 1, 1, 4, 7);
    test::remove(position, 0, 13);
    auto engine = test::engineWith(position);
    // The capture ends the root at once and counts no leaf, in both searches.
    EXPECT_EQ(0, engine->chooseMove(1));
    EXPECT_EQ(1, engine->winner());
    EXPECT_TRUE(samePly({4, 7, 4, 0}, lastPly(*engine)));
    EXPECT_EQ(21, engine->playedMoves[1].piece);
    EXPECT_EQ(5, engine->searchLevel);
}

// Side 1's king on (3, 9) is walled in: its horse on (4, 9) cannot move while side 0's
// soldiers on (4, 8) and (5, 9) block the horse's legs (and the king blocks the third).
Position walledKing() {
    Position position = emptyBoard();
    place(position, 0, kKing, 5, 0);
    place(position, 0, 11, 0, 4);
    place(position, 0, 12, 4, 8);
    place(position, 0, 13, 5, 9);
    place(position, 1, kKing, 3, 9);
    place(position, 1, 2, 4, 9);
    return position;
}

TEST_F(MoveChoice, RootWithoutMovesPlaysNothing) {
    // Walled in further: a second horse on (3, 8), whose legs side 0's soldiers on (2, 8)
    // and (3, 7) block.
    Position position = walledKing();
    test::remove(position, 0, 11);
    place(position, 1, 3, 3, 8);
    place(position, 0, 14, 2, 8);
    place(position, 0, 15, 3, 7);
    auto engine = test::engineWith(position);
    MoveList list{};
    xq::generateMoves(1, position, list, nullptr);
    ASSERT_EQ(0, list.count);

    engine->bestMove = Move{2, 0, 0, 2, 8};  // left over from an earlier search
    const Position before = engine->positions[0];
    EXPECT_EQ(2, engine->chooseMove(1));  // one leaf in each of the two searches
    EXPECT_EQ(0, engine->plyCount);
    EXPECT_EQ(0, std::memcmp(&before, &engine->positions[0], sizeof(Position)));
    EXPECT_EQ(kNone, engine->bestMove.piece);
    EXPECT_EQ(5, engine->searchLevel);
}

TEST_F(MoveChoice, RootWhoseOnlyMoveIsBarredPlaysNothing) {
    // Side 1's king has a single move, (3, 9) to (3, 8). Side 0 opens with a soldier and
    // then shuffles its king, side 1 its king: after nine plies the guard bars the king's
    // step to (3, 8), and side 1 has nothing left to play.
    auto engine = test::engineWith(walledKing());
    play(*engine, 0, {0, 4, 0, 5});
    const Ply kingOut = {3, 9, 3, 8}, kingBack = {3, 8, 3, 9};
    const Ply ownOut = {5, 0, 5, 1}, ownBack = {5, 1, 5, 0};
    for (int round = 0; round < 2; ++round) {
        play(*engine, 1, kingOut);
        play(*engine, 0, ownOut);
        play(*engine, 1, kingBack);
        play(*engine, 0, ownBack);
    }
    ASSERT_EQ(9, engine->plyCount);
    EXPECT_EQ(0, engine->makeMove(1, 3, 9, 3, 8));  // barred

    engine->bestMove = Move{10, 0, 0, 3, 8};  // the barred move, left over
    const Position before = engine->positions[0];
    EXPECT_EQ(2, engine->chooseMove(1));
    EXPECT_EQ(9, engine->plyCount);
    EXPECT_EQ(0, std::memcmp(&before, &engine->positions[0], sizeof(Position)));
    EXPECT_EQ(kNone, engine->bestMove.piece);
}

TEST_F(MoveChoice, BookIsAbandonedAfterOneMissUntilRestartOrTakeBack) {
    // Side 0 opens with the cannon to the centre (X); Y is the engine's own searched
    // answer, Z and W two further legal moves. The book holds [X] (which has no answer)
    // and [X, Y, Z, W].
    const Ply x = {1, 2, 4, 2};
    auto probe = test::newEngine();
    play(*probe, 0, x);
    probe->setLevel(3);
    ASSERT_GT(probe->chooseMove(1), 0);
    const Ply y = lastPly(*probe);
    const Ply z = someMove(*probe, 0);
    play(*probe, 0, z);
    const Ply w = someMove(*probe, 1);
    std::vector<std::uint8_t> book = bookLine({x});
    book.push_back('\n');
    const std::vector<std::uint8_t> line = bookLine({x, y, z, w});
    book.insert(book.end(), line.begin(), line.end());

    auto engine = test::newEngine();
    test::loadBookBytes(*engine, book);
    ASSERT_EQ(2, engine->bookLineCount);
    bool missed = false, answered = false;
    for (unsigned seed = 1; seed <= 20 && !(missed && answered); ++seed) {
        std::srand(seed);
        const bool drawsFirstLine = std::rand() % 2 == 0;
        std::srand(seed);
        engine->resetGame();
        engine->setLevel(3);
        play(*engine, 0, x);
        if (!drawsFirstLine) {
            // [X, Y, Z, W] drawn: Y from the book, no search.
            EXPECT_EQ(0, engine->chooseMove(1));
            EXPECT_TRUE(samePly(y, lastPly(*engine)));
            answered = true;
            continue;
        }
        // [X] drawn: no move, so a search (which finds Y as well) ...
        EXPECT_GT(engine->chooseMove(1), 0);
        EXPECT_TRUE(samePly(y, lastPly(*engine)));
        EXPECT_EQ(0, engine->bookUsable);
        // ... and the game now follows [X, Y, Z, W], but the book is not asked again.
        play(*engine, 0, z);
        EXPECT_GT(engine->chooseMove(1), 0);
        EXPECT_EQ(0, engine->bookUsable);
        // A take-back makes the book available: after Z again, W comes from it.
        engine->takeBack(2);
        EXPECT_EQ(1, engine->bookUsable);
        play(*engine, 0, z);
        EXPECT_EQ(0, engine->chooseMove(1));
        EXPECT_TRUE(samePly(w, lastPly(*engine)));
        missed = true;
    }
    EXPECT_TRUE(missed);
    EXPECT_TRUE(answered);

    // An opening the book does not know ends book play until restart.
    engine->resetGame();
    play(*engine, 0, {0, 3, 0, 4});  // no line opens with this soldier, nor its mirror
    EXPECT_GT(engine->chooseMove(1), 0);
    EXPECT_EQ(0, engine->bookUsable);
    engine->resetGame();
    EXPECT_EQ(1, engine->bookUsable);
}

}  // namespace
}  // namespace xq
