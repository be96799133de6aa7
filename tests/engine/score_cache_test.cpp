// The score cache: the key kept move by move is the key of the board it reaches, a stored
// sum read back for any board with the same key is exactly that board's evaluation, and
// boards whose hashes collide never read each other's entry.
#include "score_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine.h"
#include "eval_state.h"
#include "search.h"
#include "test_board.h"

namespace xq {
namespace {

bool sameKey(const BoardKey& a, const BoardKey& b) {
    return a.hash == b.hash && std::memcmp(a.squares, b.squares, sizeof a.squares) == 0;
}

// A random board: each piece on a random free square, or captured one time in three.
Position randomBoard(std::mt19937& random) {
    Position position = test::emptyBoard();
    for (int side = 0; side < 2; ++side) {
        for (int piece = 0; piece < 16; ++piece) {
            if (random() % 3 == 0) continue;
            int square = static_cast<int>(random() % kSquares);
            while (position.board[square] != kNone) square = static_cast<int>(random() % kSquares);
            test::place(position, side, piece, square / 10, square % 10);
        }
    }
    position.materialBalance = static_cast<float>(static_cast<int>(random() % 41) - 20) * 0.5f;
    return position;
}

// Random walks over random boards and over games from the start, through a cache of a
// few entries so that boards keep evicting each other and sharing places. At every step
// the key made move by move equals the key made from the board, and a cached sum gives
// exactly the direct evaluation, in the opening and after it.
TEST(ScoreCache, CachedScoresEqualDirectEvaluationOnRandomWalks) {
    std::mt19937 random(4242);
    auto engine = test::newEngine();
    ScoreCache cache(3);
    int hits = 0;
    int checked = 0;
    for (int walk = 0; walk < 400; ++walk) {
        const bool opening = walk % 2 == 0;
        engine->plyCount = opening ? 0 : 20;
        cache.newSearch();
        Position position = walk % 4 < 2 ? initialPosition : randomBoard(random);
        BoardKey key = BoardKey::of(position);
        std::vector<std::pair<Position, BoardKey>> path;  // for stepping back
        int side = 0;
        for (int ply = 0; ply < 60; ++ply) {
            ASSERT_TRUE(sameKey(key, BoardKey::of(position))) << "walk " << walk << " ply " << ply;
            const float direct = engine->evaluate(position);
            Fixed sum = 0;
            if (cache.find(key, sum)) {
                ++hits;
                ASSERT_EQ(direct, EvalState::total(position, sum)) << "walk " << walk;
            } else {
                cache.store(key, EvalState::of(position, opening).sum(position));
            }
            ++checked;
            if (!path.empty() && random() % 3 == 0) {  // back to the board before
                position = path.back().first;
                key = path.back().second;
                path.pop_back();
                side = 1 - side;
                continue;
            }
            MoveList list{};
            xq::generateMoves(side, position, list, nullptr);
            if (list.count == 0) break;
            const Move& move = list.moves[random() % list.count];
            if (position.board[squareOf(move.toColumn, move.toRow)] % 20 == kKing) break;
            Position child;
            buildChild(position, child, side, move);
            BoardKey childKey;
            key.makeChild(position, childKey, side, move);
            path.emplace_back(position, key);
            position = child;
            key = childKey;
            side = 1 - side;
        }
    }
    EXPECT_GT(checked, 10000);
    EXPECT_GT(hits, 100);  // walks go back and forth, so boards come again
}

// Two different boards given the same hash share an entry; neither reads the other's sum.
// A one-entry table makes every pair of boards share its place.
TEST(ScoreCache, ForcedCollisionsNeverReadAnotherBoardsSum) {
    std::mt19937 random(7);
    for (const int bits : {0, 16}) {
        ScoreCache cache(bits);
        for (int trial = 0; trial < 200; ++trial) {
            const Position a = randomBoard(random);
            // b: a with one piece captured or moved, the hash forced to a's.
            const int index = static_cast<int>(random() % 32);
            BoardKey keyA = BoardKey::of(a);
            BoardKey keyB = keyA;
            keyB.squares[index] = keyA.squares[index] == kNone ? 0 : kNone;
            cache.store(keyA, 1234);
            Fixed sum = 0;
            EXPECT_FALSE(cache.find(keyB, sum));
            ASSERT_TRUE(cache.find(keyA, sum));
            EXPECT_EQ(1234, sum);
            cache.store(keyB, 99);
            ASSERT_TRUE(cache.find(keyB, sum));
            EXPECT_EQ(99, sum);
            if (bits == 0) {
                EXPECT_FALSE(cache.find(keyA, sum));  // evicted, not confused
            }
        }
    }
}

TEST(ScoreCache, NothingCarriesOverToTheNextSearch) {
    const BoardKey key = BoardKey::of(initialPosition);
    ScoreCache cache(4);
    cache.store(key, 5);
    Fixed sum = 0;
    ASSERT_TRUE(cache.find(key, sum));
    cache.newSearch();
    EXPECT_FALSE(cache.find(key, sum));
}

// The same search twice on one engine, and once on a fresh engine, gives the same node
// count and move: whatever the first search left in the cache changes nothing.
TEST(ScoreCache, RepeatedSearchesAgreeWithAFreshEngine) {
    auto fresh = test::newEngine();
    auto used = test::newEngine();
    for (const int level : {3, 5}) {
        for (Engine* engine : {fresh.get(), used.get(), used.get()}) {
            engine->positions[1] = initialPosition;
            engine->searchLevel = static_cast<std::uint8_t>(level);
            engine->nodeCount = 0;
            engine->search(1, 0, -10000000.0f);
        }
        EXPECT_EQ(fresh->nodeCount, used->nodeCount);
        EXPECT_EQ(0, std::memcmp(&fresh->bestMove, &used->bestMove, sizeof(Move)));
        fresh = test::newEngine();
    }
}

}  // namespace
}  // namespace xq
