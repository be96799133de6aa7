// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "eval/evaluate.h"
#include "test_board.h"

namespace xq {
namespace {

using test::emptyBoard;
using test::place;

class Search : public ::testing::Test {
  protected:
    // An engine whose search starts at `depth` on `position`, with the root (for the
    // futility test) on `root`.
    std::unique_ptr<Engine> engineAt(const Position& position, int depth = 1,
                                     const Position* root = nullptr) {
        auto engine = test::engineWith(root ? *root : position);
        // These tests read the search's working storage afterwards (which child was built
        // last); with helper threads a root child may be searched on another thread's copy.
        engine->setSearchThreads(1);
        engine->positions[1] = root ? *root : position;
        engine->positions[depth] = position;
        engine->nodeCount = 0;
        return engine;
    }
};

Move move(int piece, int column, int row) {
    return Move{static_cast<std::uint8_t>(piece), 0, 0, static_cast<std::uint8_t>(column),
                static_cast<std::uint8_t>(row)};
}

// Which move of the node's list made the last child built at depth + 1, or -1.
int lastChildIndex(const Engine& engine, int depth, int side) {
    const MoveList& list = engine.searchMoves[depth];
    for (int i = 0; i < list.count; ++i) {
        Position child;
        buildChild(engine.positions[depth], child, side, list.moves[i]);
        if (std::memcmp(&child, &engine.positions[depth + 1], sizeof(Position)) == 0) return i;
    }
    return -1;
}

// The move a full-width node at `depth` takes first: its best by the exchange order of
// its children's scores.
Move firstOrderedMove(Engine& engine, int depth, int side) {
    const Position& node = engine.positions[depth];
    MoveList list{};
    xq::generateMoves(static_cast<std::uint8_t>(side), node, list, nullptr);
    float scores[kMaxMoves];
    for (int i = 0; i < list.count; ++i) {
        Position child;
        buildChild(node, child, side, list.moves[i]);
        scores[i] = engine.evaluate(child) * float(1 - 2 * side);
    }
    std::uint8_t swap[5];
    sortByScore(list.moves, scores, list.count, swap);
    return list.moves[0];
}

// --- building a child

TEST_F(Search, ChildIsTheParentWithOneMoveMade) {
    Position parent = initialPosition;
    parent.materialBalance = 1.5f;
    Position child;
    // Side 0's cannon 4 takes side 1's horse on (1, 9).
    buildChild(parent, child, 0, move(4, 1, 9));
    EXPECT_EQ(kNone, child.board[squareOf(1, 2)]);
    EXPECT_EQ(4, child.board[squareOf(1, 9)]);
    EXPECT_EQ(1, child.locationOf(0, 4)[0]);
    EXPECT_EQ(9, child.locationOf(0, 4)[1]);
    EXPECT_EQ(kNone, child.locationOf(1, 2)[0]);
    EXPECT_EQ(9, child.locationOf(1, 2)[1]);  // the row byte keeps its value
    EXPECT_EQ(6.0f, child.materialBalance);
    EXPECT_TRUE(test::isConsistent(child));

    // Side 1's horse takes side 0's soldier: the balance goes down.
    Position parent2 = emptyBoard();
    place(parent2, 1, 2, 1, 5);
    place(parent2, 0, 11, 0, 3);
    buildChild(parent2, child, 1, move(2, 0, 3));
    EXPECT_EQ(-1.5f, child.materialBalance);
    EXPECT_EQ(22, child.board[squareOf(0, 3)]);
    EXPECT_TRUE(test::isConsistent(child));
}

// --- ordering

TEST_F(Search, ExchangeSortExamples) {
    struct Case {
        std::vector<float> scores;
        std::vector<int> order;  // the moves (by original index) in the order that results
    };
    const Case cases[] = {
        {{2, 1, 2, 3}, {3, 2, 0, 1}},  // A B C D -> D C A B
        {{1, 3, 3, 2}, {1, 2, 3, 0}},  // A B C D -> B C D A
        {{5}, {0}},
        {{-1, -1, -1}, {0, 1, 2}},
        {{1, 2, 3, 4, 5}, {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Move> moves;
        for (std::size_t i = 0; i < c.scores.size(); ++i) moves.push_back(move(int(i), 0, 0));
        std::vector<float> scores = c.scores;
        std::uint8_t swap[5];
        sortByScore(moves.data(), scores.data(), int(moves.size()), swap);
        std::vector<int> order;
        for (const Move& m : moves) order.push_back(m.piece);
        EXPECT_EQ(c.order, order);
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(c.scores[order[i]], scores[i]);
    }
}

TEST_F(Search, RootMovesEndInTheExchangeOrderOfTheirChildScores) {
    for (const int side : {0, 1}) {
        auto engine = engineAt(initialPosition);
        engine->search(1, static_cast<std::uint8_t>(side), kWorstScore);

        MoveList list{};
        xq::generateMoves(static_cast<std::uint8_t>(side), initialPosition, list, nullptr);
        ASSERT_EQ(44, list.count);
        float scores[kMaxMoves];
        for (int i = 0; i < list.count; ++i) {
            Position child;
            buildChild(initialPosition, child, side, list.moves[i]);
            scores[i] = engine->evaluate(child) * float(1 - 2 * side);
        }
        std::uint8_t swap[5];
        sortByScore(list.moves, scores, list.count, swap);
        ASSERT_EQ(list.count, engine->searchMoves[1].count);
        EXPECT_EQ(0, std::memcmp(list.moves, engine->searchMoves[1].moves, list.count * 5));
    }
}

// --- king capture

TEST_F(Search, KingCaptureReturnsAtOnceAndBecomesTheBestMove) {
    // Side 0's chariot on (4, 2) sees side 1's king on (4, 9).
    Position position = emptyBoard();
    place(position, 0, kKing, 3, 0);
    place(position, 0, 0, 4, 2);
    place(position, 0, 11, 0, 3);
    place(position, 1, kKing, 4, 9);
    place(position, 1, 1, 8, 8);
    auto engine = engineAt(position);
    EXPECT_EQ(5000000.0f, engine->search(1, 0, kWorstScore));
    EXPECT_EQ(0, engine->bestMove.piece);
    EXPECT_EQ(4, engine->bestMove.toColumn);
    EXPECT_EQ(9, engine->bestMove.toRow);
    EXPECT_EQ(0, engine->nodeCount);  // sorted first, nothing else searched

    // Also below the root, in a captures-only node, and for side 1.
    Position blackToMove = emptyBoard();
    place(blackToMove, 0, kKing, 4, 0);
    place(blackToMove, 1, kKing, 3, 9);
    place(blackToMove, 1, 4, 4, 7);
    place(blackToMove, 0, 13, 4, 4);  // the cannon's screen
    auto deep = engineAt(blackToMove, 5);
    deep->searchLevel = 3;
    EXPECT_EQ(5000000.0f, deep->search(5, 1, kWorstScore));
    EXPECT_EQ(0, deep->nodeCount);
}

// --- quiet moves and the open flag

// Side 0 has ten quiet moves: king (4, 0) three, soldiers on (0, 6) and (8, 6) two each,
// soldiers on (2, 4), (4, 4) and (6, 4) one each. Side 1 has its king only and can capture
// nothing, so with searchLevel 1 every child is a captures-only node that counts a leaf.
Position nineQuietMoves() {
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 0, 11, 0, 6);
    place(position, 0, 15, 8, 6);
    place(position, 0, 12, 2, 4);
    place(position, 0, 14, 6, 4);
    place(position, 0, 13, 4, 4);  // keeps the kings apart
    place(position, 1, kKing, 4, 9);
    return position;
}

TEST_F(Search, OnlySevenQuietMovesOnceAChildScoresOrdinarily) {
    auto engine = engineAt(nineQuietMoves());
    engine->searchLevel = 1;
    engine->search(1, 0, kWorstScore);
    ASSERT_EQ(10, engine->searchMoves[1].count);
    EXPECT_EQ(7, engine->nodeCount);
    EXPECT_EQ(6, lastChildIndex(*engine, 1, 0));
}

TEST_F(Search, EveryQuietMoveWhileEveryChildIsDecisive) {
    // Nine quiet moves, after each of which side 1 takes side 0's king: its chariot on
    // (4, 9) sees the king's file, the one on (0, 0) its back rank. Every child returns
    // 5,000,000, so the open flag keeps the search going through all nine.
    Position position = nineQuietMoves();
    test::remove(position, 0, 13);
    place(position, 1, kKing, 3, 9);
    place(position, 1, 0, 4, 9);
    place(position, 1, 1, 0, 0);
    auto engine = engineAt(position);
    engine->searchLevel = 1;
    EXPECT_EQ(-5000000.0f, engine->search(1, 0, kWorstScore));
    ASSERT_EQ(9, engine->searchMoves[1].count);
    EXPECT_EQ(0, engine->nodeCount);  // king captures are no leaves
    EXPECT_EQ(8, lastChildIndex(*engine, 1, 0));
}

TEST_F(Search, CapturesAreSearchedBeyondTheQuietCap) {
    // Side 0's cannon on (4, 2) is backed by its chariot on (4, 5) against side 1's king
    // (worth 3). The chariot can take a soldier on (2, 5) but leaves the file doing so: the
    // capture sorts below the quiet moves that keep the formation, and is still searched.
    Position position = emptyBoard();
    place(position, 0, kKing, 3, 0);
    place(position, 0, 4, 4, 2);
    place(position, 0, 0, 4, 5);
    place(position, 0, 13, 4, 6);
    place(position, 1, kKing, 4, 9);
    place(position, 1, 8, 4, 8);  // so that the cannon gains little once the file opens
    place(position, 1, 11, 2, 5);
    auto engine = engineAt(position);
    engine->plyCount = 12;
    engine->searchLevel = 1;
    engine->search(1, 0, kWorstScore);
    const MoveList& list = engine->searchMoves[1];
    int captureAt = -1;
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i].toColumn == 2 && list.moves[i].toRow == 5) captureAt = i;
    ASSERT_GE(captureAt, 7);               // beyond the first seven quiet moves
    EXPECT_LT(captureAt, list.count - 1);  // and quiet moves after it are skipped
    EXPECT_EQ(captureAt, lastChildIndex(*engine, 1, 0));
    EXPECT_EQ(8, engine->nodeCount);
}

// --- captures-only depths and stand pat

// Side 0's chariot on (0, 2) can take a soldier on (0, 5) that side 1's chariot on
// (0, 9) defends; nothing else can capture anything.
Position defendedSoldier() {
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 0, 0, 0, 2);
    place(position, 1, kKing, 5, 9);
    place(position, 1, 11, 0, 5);
    place(position, 1, 0, 0, 9);
    return position;
}

TEST_F(Search, CapturesOnlyNodeSearchesTheCaptureAndStandsPat) {
    const Position position = defendedSoldier();
    auto engine = engineAt(position, 4);
    engine->searchLevel = 3;
    const float score = engine->search(4, 0, kWorstScore);
    // Chariot takes, chariot retakes, then side 0 has nothing to capture: one leaf. Losing
    // the chariot for a soldier is worse than standing pat.
    EXPECT_EQ(1, engine->nodeCount);
    EXPECT_EQ(engine->evaluate(position), score);
    EXPECT_EQ(0, engine->positions[5].board[squareOf(0, 5)]);   // the capture was searched
    EXPECT_EQ(20, engine->positions[6].board[squareOf(0, 5)]);  // and so was the recapture

    // Without the defender, taking the soldier is better than standing pat.
    Position undefended = position;
    test::remove(undefended, 1, 0);
    auto engine2 = engineAt(undefended, 4);
    engine2->searchLevel = 3;
    const float gain = engine2->search(4, 0, kWorstScore);
    EXPECT_EQ(1, engine2->nodeCount);
    EXPECT_EQ(engine2->evaluate(engine2->positions[5]), gain);
    EXPECT_GT(gain, engine2->evaluate(undefended));
}

TEST_F(Search, CapturesOnlyNodeWithoutCapturesIsOneLeaf) {
    Position position = defendedSoldier();
    test::remove(position, 1, 11);
    test::remove(position, 1, 0);
    for (const int side : {0, 1}) {
        auto engine = engineAt(position, 4);
        engine->searchLevel = 3;
        const float score = engine->search(4, static_cast<std::uint8_t>(side), kWorstScore);
        EXPECT_EQ(1, engine->nodeCount);
        EXPECT_EQ(engine->evaluate(position) * float(1 - 2 * side), score);
    }
}

TEST_F(Search, DepthElevenIsALeaf) {
    const Position position = defendedSoldier();  // a capture is there, but not searched
    auto engine = engineAt(position, 11);
    EXPECT_EQ(-engine->evaluate(position), engine->search(11, 1, kWorstScore));
    EXPECT_EQ(1, engine->nodeCount);
}

TEST_F(Search, NodeWithoutMovesScoresStaticallyAndCountsOneLeaf) {
    // Side 1's king on (3, 9) is walled in by its own horses, whose legs are blocked by
    // side 0's soldiers.
    Position position = emptyBoard();
    place(position, 0, kKing, 4, 0);
    place(position, 1, kKing, 3, 9);
    place(position, 1, 2, 4, 9);
    place(position, 1, 3, 3, 8);
    place(position, 0, 11, 4, 8);
    place(position, 0, 12, 5, 9);
    place(position, 0, 13, 2, 8);
    place(position, 0, 14, 3, 7);
    position.materialBalance = 6.0f;  // a swing above 5 does not matter without moves
    Position root = position;
    root.materialBalance = 0.0f;
    auto engine = engineAt(position, 2, &root);
    engine->searchLevel = 3;
    EXPECT_EQ(-engine->evaluate(position), engine->search(2, 1, kWorstScore));
    EXPECT_EQ(0, engine->searchMoves[2].count);
    EXPECT_EQ(1, engine->nodeCount);
}

// --- cut-off

TEST_F(Search, NodeReturnsAsSoonAsTheParentWillNotPreferIt) {
    Position position = nineQuietMoves();
    // At depth 2 for side 0, with a parent that already has a better line than any
    // ordinary score: the first child ends the node.
    auto engine = engineAt(position, 2);
    engine->searchLevel = 2;
    engine->search(2, 0, 1000.0f);
    EXPECT_EQ(1, engine->nodeCount);
    Position first;
    buildChild(engine->positions[2], first, 0, firstOrderedMove(*engine, 2, 0));
    EXPECT_EQ(0, std::memcmp(&first, &engine->positions[3], sizeof(Position)));

    // With the root's bound, the seven quiet moves are searched.
    auto engine2 = engineAt(position, 2);
    engine2->searchLevel = 2;
    engine2->search(2, 0, kWorstScore);
    EXPECT_EQ(7, engine2->nodeCount);
}

// --- futility

struct FutilityCase {
    float swing;   // materialBalance at the node minus at the root
    int side;      // side to move at the node
    bool returns;  // whether the node returns its best ordering score at once
};

// Leaves when the node goes on: seven of side 0's quiet moves, side 1's three king moves.
constexpr int kLeavesWithoutFutility[2] = {7, 3};

TEST_F(Search, FutilityReturnFromASwingOfFive) {
    // The node's balance says who is ahead; its ordering scores follow it. A return needs
    // a swing whose whole part is above 4 and a best ordering score below 0.
    const FutilityCase cases[] = {
        {-5.0f, 0, true}, {5.0f, 1, true},  {-4.5f, 0, false}, {4.5f, 1, false}, {-10.0f, 0, true},
        {-5.5f, 0, true}, {5.0f, 0, false}, {-5.0f, 1, false}, {0.0f, 0, false},
    };
    for (const FutilityCase& c : cases) {
        Position root = nineQuietMoves();
        Position node = root;
        node.materialBalance = c.swing;
        auto engine = engineAt(node, 2, &root);
        engine->searchLevel = 2;  // the children are captures-only leaves
        const float score = engine->search(2, static_cast<std::uint8_t>(c.side), kWorstScore);
        if (c.returns) {
            EXPECT_EQ(0, engine->nodeCount) << c.swing << " side " << c.side;
            EXPECT_LT(score, 0.0f);
            EXPECT_EQ(engine->moveScores[0], score);
            for (int i = 1; i < engine->searchMoves[2].count; ++i)
                EXPECT_LE(engine->moveScores[i], score);
        } else {
            EXPECT_EQ(kLeavesWithoutFutility[c.side], engine->nodeCount)
                << c.swing << " side " << c.side;
        }
    }
}

TEST_F(Search, NoFutilityReturnAtTheRootOrInCapturesOnlyNodes) {
    Position position = nineQuietMoves();
    position.materialBalance = -20.0f;
    auto root = engineAt(position);
    root->searchLevel = 1;
    root->search(1, 0, kWorstScore);
    EXPECT_EQ(7, root->nodeCount);

    Position rootPosition = nineQuietMoves();
    auto deep = engineAt(position, 2, &rootPosition);
    deep->searchLevel = 1;
    deep->search(2, 0, kWorstScore);
    EXPECT_EQ(1, deep->nodeCount);  // no capture: one leaf, whatever the swing
}

// --- the root

TEST_F(Search, RootUsesTheRepetitionFilter) {
    // Both horses shuffle twice; side 0's horse back to (2, 2) is then barred.
    auto engine = test::newEngine();
    const int plies[8][4] = {{1, 0, 2, 2}, {1, 9, 2, 7}, {2, 2, 1, 0}, {2, 7, 1, 9},
                             {1, 0, 2, 2}, {1, 9, 2, 7}, {2, 2, 1, 0}, {2, 7, 1, 9}};
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(1, engine->makeMove(std::uint8_t(i % 2), std::uint8_t(plies[i][0]),
                                      std::uint8_t(plies[i][1]), std::uint8_t(plies[i][2]),
                                      std::uint8_t(plies[i][3])));
    engine->positions[1] = engine->positions[0];
    engine->search(1, 0, kWorstScore);
    ASSERT_NE(nullptr, engine->barredMove());
    const MoveList& list = engine->searchMoves[1];
    EXPECT_EQ(43, list.count);
    for (int i = 0; i < list.count; ++i)
        EXPECT_FALSE(list.moves[i].piece == 2 && list.moves[i].toColumn == 2 &&
                     list.moves[i].toRow == 2);
}

TEST_F(Search, StartPositionAtEachLevel) {
    // Fixed node counts and moves: any change to the search or the evaluation shows here.
    struct Case {
        int level;
        std::int32_t nodes;
        Move best;
    };
    const Case cases[] = {
        {3, 1957, {5, 0, 0, 4, 2}},   // the cannon to the centre
        {5, 11912, {2, 0, 0, 2, 2}},  // the horse out
    };
    for (const Case& c : cases) {
        auto engine = engineAt(initialPosition);
        engine->searchLevel = static_cast<std::uint8_t>(c.level);
        engine->search(1, 0, kWorstScore);
        EXPECT_EQ(c.nodes, engine->nodeCount) << "level " << c.level;
        EXPECT_EQ(int(c.best.piece), int(engine->bestMove.piece)) << "level " << c.level;
        EXPECT_EQ(int(c.best.toColumn), int(engine->bestMove.toColumn)) << "level " << c.level;
        EXPECT_EQ(int(c.best.toRow), int(engine->bestMove.toRow)) << "level " << c.level;
    }
}

// The same search twice on one engine, and once on a fresh engine, gives the same node
// count and move: whatever the first search left behind changes nothing.
TEST_F(Search, RepeatedSearchesAgreeWithAFreshEngine) {
    auto fresh = test::newEngine();
    auto used = test::newEngine();
    for (const int level : {3, 5}) {
        for (Engine* engine : {fresh.get(), used.get(), used.get()}) {
            engine->positions[1] = initialPosition;
            engine->searchLevel = static_cast<std::uint8_t>(level);
            engine->nodeCount = 0;
            engine->search(1, 0, kWorstScore);
        }
        EXPECT_EQ(fresh->nodeCount, used->nodeCount);
        EXPECT_EQ(0, std::memcmp(&fresh->bestMove, &used->bestMove, sizeof(Move)));
        fresh = test::newEngine();
    }
}

}  // namespace
}  // namespace xq
