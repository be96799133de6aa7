// SPDX-License-Identifier: GPL-3.0-or-later
// The search on several threads: the same moves, node counts and levels as on one
// thread, and the record a root child's search keeps, which is what makes that so.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <random>
#include <thread>
#include <vector>

#include "../../bench/bench.h"
#include "eval/evaluate.h"
#include "search/search.h"
#include "search/search_pool.h"
#include "search/search_work.h"
#include "test_board.h"

namespace xq {
namespace {

// What a think leaves that a later call can read.
struct ThinkResult {
    std::int32_t returned;
    PlayedMove played;
    Move bestMove;
    std::uint8_t level;
    std::int32_t plies;
    bool operator==(const ThinkResult& other) const {
        return returned == other.returned && std::memcmp(&played, &other.played, 5) == 0 &&
               std::memcmp(&bestMove, &other.bestMove, 5) == 0 && level == other.level &&
               plies == other.plies;
    }
};

ThinkResult think(Engine& engine, int side) {
    ThinkResult result{};
    result.returned = engine.chooseMove(static_cast<std::uint8_t>(side));
    result.played = engine.playedMoves[engine.plyCount];
    result.bestMove = engine.bestMove;
    result.level = engine.searchLevel;
    result.plies = engine.plyCount;
    return result;
}

std::unique_ptr<Engine> engineOn(int threads) {
    auto engine = test::newEngine();
    engine->setSearchThreads(threads);
    return engine;
}

// Every third bench position (opening to endgame) at levels 3, 5 and 7: two further
// thinks from each, on 1, 2 and 4 threads, give the same results. Levels 3 and 5 can fall back
// to a second search at level 6, which is compared too.
TEST(ParallelSearch, ThinksMatchOneThreadOnBenchPositions) {
    auto one = engineOn(1);
    auto two = engineOn(2);
    auto four = engineOn(4);
    ASSERT_EQ(1, one->searchThreads());
    ASSERT_EQ(2, two->searchThreads());
    ASSERT_EQ(4, four->searchThreads());
    int compared = 0;
    for (int index = 0; index < bench::kBenchPositionCount; index += 3) {
        const bench::BenchPosition& position = bench::kBenchPositions[index];
        for (const int level : {3, 5, 7}) {
            SCOPED_TRACE(std::string(position.name) + " level " + std::to_string(level));
            int side = 0;
            for (Engine* engine : {one.get(), two.get(), four.get()}) {
                engine->resetGame();
                side = bench::replay(*engine, position.moves);
                ASSERT_GE(side, 0);
                engine->bookUsable = 0;
                engine->setLevel(static_cast<unsigned>(level));
            }
            for (int ply = 0; ply < 2 && one->winner() == kNone; ++ply, side = 1 - side) {
                const ThinkResult expected = think(*one, side);
                EXPECT_TRUE(expected == think(*two, side)) << "2 threads, ply " << ply;
                EXPECT_TRUE(expected == think(*four, side)) << "4 threads, ply " << ply;
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, 80);
}

// Short random games at levels 3 and 5, the engine thinking for both sides: the same
// games on 1 and 3 threads. Small enough for the ThreadSanitizer build.
TEST(ParallelSearch, QuickGamesMatchOneThread) {
    std::mt19937 random(515);
    auto one = engineOn(1);
    auto three = engineOn(3);
    for (int game = 0; game < 4; ++game) {
        const unsigned level = game % 2 == 0 ? 3 : 5;
        for (Engine* engine : {one.get(), three.get()}) {
            engine->resetGame();
            engine->bookUsable = 0;
            engine->setLevel(level);
        }
        // A few random opening plies, the same on both, then thinks.
        for (int ply = 0; ply < 4; ++ply) {
            MoveList list{};
            xq::generateMoves(ply % 2, one->positions[0], list, one->barredMove());
            const Move& move = list.moves[random() % list.count];
            const std::uint8_t* from = one->positions[0].locationOf(ply % 2, move.piece);
            const std::uint8_t fromColumn = from[0], fromRow = from[1];
            for (Engine* engine : {one.get(), three.get()})
                ASSERT_EQ(1, engine->makeMove(static_cast<std::uint8_t>(ply % 2), fromColumn,
                                              fromRow, move.toColumn, move.toRow));
        }
        for (int ply = 4; ply < 8 && one->winner() == kNone; ++ply) {
            const ThinkResult expected = think(*one, ply % 2);
            ASSERT_TRUE(expected == think(*three, ply % 2)) << "game " << game << " ply " << ply;
        }
    }
}

// A root child searched with a lower bound, its course recorded, gives for every higher
// bound exactly the score and leaf count of a search given that bound.
TEST(ParallelSearch, ChildRecordAnswersForEveryHigherBound) {
    auto engine = test::newEngine();
    std::vector<Position> positions(kSearchPositions);
    std::vector<MoveList> lists(kSearchMoveLists);
    std::vector<float> scores(kMaxMoves);
    const std::atomic<float> noBound{kWorstScore};
    int checked = 0;
    int stoppedEarly = 0;
    for (int index = 0; index < bench::kBenchPositionCount; index += 3) {
        engine->resetGame();
        const int side = bench::replay(*engine, bench::kBenchPositions[index].moves);
        ASSERT_GE(side, 0);
        engine->searchLevel = index % 2 == 0 ? 3 : 5;
        positions[1] = engine->positions[0];
        MoveList rootMoves{};
        xq::generateMoves(side, positions[1], rootMoves, nullptr);
        for (int j = 0; j < rootMoves.count && j < 6; ++j) {
            if (positions[1]
                        .board[squareOf(rootMoves.moves[j].toColumn, rootMoves.moves[j].toRow)] %
                    20 ==
                kKing)
                continue;
            auto searchChild = [&](float bound, ChildRecord* record) {
                SearchWork work{SearchSettings::of(*engine, false), positions.data(), lists.data(),
                                scores.data()};
                buildChild(positions[1], positions[2], side, rootMoves.moves[j]);
                work.record = record;
                const float score = searchFrom(work, 2, 1 - side, bound);
                if (record != nullptr) {
                    record->score = score;
                    record->totalLeaves = work.nodeCount;
                }
                return std::make_pair(score, work.nodeCount);
            };
            ChildRecord record;
            record.liveBound = &noBound;
            searchChild(kWorstScore, &record);
            // Bounds between and at the recorded improvements, both sides of each.
            std::vector<float> bounds{kWorstScore, 1e7f};
            for (int k = 0; k < record.steps; ++k) {
                bounds.push_back(-record.best[k]);
                bounds.push_back(-record.best[k] - 0.25f);
                bounds.push_back(-record.best[k] + 0.25f);
            }
            for (const float bound : bounds) {
                const auto [score, leaves] = searchChild(bound, nullptr);
                float recordedScore = 0.0f;
                std::int32_t recordedLeaves = 0;
                record.resultFor(bound, recordedScore, recordedLeaves);
                EXPECT_EQ(score, recordedScore) << "position " << index << " move " << j;
                EXPECT_EQ(leaves, recordedLeaves) << "position " << index << " move " << j;
                stoppedEarly += leaves < record.totalLeaves;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(stoppedEarly, 20);  // the higher bounds do cut the children short
}

// Helpers stopped after a search, whether waited for or ended as at unloading, are
// started again by the next search, which then ends (a helper that kept the old stop
// would leave it waiting for ever) and thinks as one thread does.
TEST(ParallelSearch, HelpersStartAgainAfterAStop) {
    for (const bool atUnload : {false, true}) {
        SCOPED_TRACE(atUnload ? "ended as at unloading" : "stopped");
        auto one = engineOn(1);
        auto three = engineOn(3);
        for (Engine* engine : {one.get(), three.get()}) {
            engine->resetGame();
            engine->bookUsable = 0;
            engine->setLevel(3);
        }
        ASSERT_TRUE(think(*one, 0) == think(*three, 0));
        ASSERT_TRUE(three->searchThreadsRunning());
        if (atUnload)
            three->endSearchThreadsAtUnload();
        else
            three->endSearchThreads();
        EXPECT_FALSE(three->searchThreadsRunning());
        for (int side : {1, 0}) {
            const ThinkResult expected = think(*one, side);
            auto again = std::async(std::launch::async, [&] { return think(*three, side); });
            if (again.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
                // The future would wait for the search on its way out: end here, loudly.
                std::fprintf(stderr, "the search after the stop never ended\n");
                std::abort();
            }
            EXPECT_TRUE(expected == again.get()) << "side " << side;
            EXPECT_TRUE(three->searchThreadsRunning());
        }
    }
}

// A root whose first children lose the king gives their siblings no bound to stop at: a
// sibling searched meanwhile would be searched whole, however early the one-thread
// search stops it once a later child keeps the king. So the children are taken one at a
// time until one does, and then shared: on four threads they are searched no further
// than on one. (A position from a game of the fuzz target: the first two children in the
// root's order leave side 0's king to be captured.)
TEST(ParallelSearch, ChildrenAfterLostKingsWaitForABoundToStopAt) {
    const int pieces[][3] = {{0, 6, 31}, {0, 8, 22}, {1, 1, 21}, {1, 2, 32}, {1, 7, 5},
                             {2, 1, 25}, {2, 3, 12}, {2, 5, 26}, {3, 0, 8},  {3, 1, 2},
                             {3, 2, 3},  {3, 8, 30}, {4, 0, 10}, {4, 1, 9},  {4, 3, 20},
                             {4, 6, 13}, {4, 7, 1},  {4, 8, 28}, {5, 9, 29}, {6, 3, 14},
                             {6, 4, 34}, {6, 9, 27}, {7, 0, 0},  {7, 9, 23}, {8, 4, 15}};
    Position root = test::emptyBoard();
    for (const auto& [column, row, code] : pieces)
        test::place(root, code / 20, code % 20, column, row);

    auto one = engineOn(1);
    one->positions[1] = root;
    one->searchLevel = 3;
    one->bestMove.piece = kNone;
    one->search(1, 0, kWorstScore);

    auto shared = engineOn(1);
    shared->positions[1] = root;
    shared->searchLevel = 3;
    shared->bestMove.piece = kNone;
    auto pool = SearchPool::create(4);
    ASSERT_NE(nullptr, pool);
    pool->searchRoot(*shared, 0);

    EXPECT_EQ(one->nodeCount, shared->nodeCount);
    EXPECT_EQ(0, std::memcmp(&one->bestMove, &shared->bestMove, sizeof(Move)));
    // The first child's children are shared too, and so are those of the last root
    // children, which the threads with no root child left take, and those of the root
    // child after the lost kings, which the threads kept waiting at the root take: one of
    // them started before the one in front of it settled searches what no bound needed,
    // here 510,000 to 610,000 leaves against 397,757. The children after the lost kings
    // searched whole cost 670,000 to 785,000.
    EXPECT_GE(pool->leavesSearched(), one->nodeCount);
    EXPECT_LE(pool->leavesSearched(), one->nodeCount + one->nodeCount * 5 / 8);
}

#if defined(__linux__)
int threadsOfProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// The count once threads just joined have left the process: a joined thread can stay
// listed in /proc/self/task for a moment after the join returns, while the system ends
// it, so the count is read again, for up to a second, while it is above `expected`. A
// thread that is never ended stays counted.
int threadsOfProcessAfterEnding(int expected) {
    int count = threadsOfProcess();
    for (int i = 0; i < 1000 && count > expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = threadsOfProcess();
    }
    return count;
}

// The helpers start at the first search, not before, wait between searches and are gone
// when the Engine is.
TEST(ParallelSearch, HelpersStartAtTheFirstSearchAndEndWithTheEngine) {
    // A thread started and ended first, so that a thread a sanitizer starts with the
    // process's first thread is there before counting.
    std::thread([] {}).join();
    const int before = threadsOfProcess();
    {
        auto engine = engineOn(3);
        EXPECT_EQ(before, threadsOfProcess());
        engine->setLevel(3);
        engine->bookUsable = 0;
        EXPECT_GT(engine->chooseMove(0), 0);
        EXPECT_EQ(before + 2, threadsOfProcess());
        EXPECT_GT(engine->chooseMove(1), 0);
        EXPECT_EQ(before + 2, threadsOfProcess());
        engine->setSearchThreads(1);
        EXPECT_EQ(before, threadsOfProcessAfterEnding(before));
        EXPECT_GT(engine->chooseMove(0), 0);
        EXPECT_EQ(before, threadsOfProcess());
    }
    EXPECT_EQ(before, threadsOfProcessAfterEnding(before));
}

// The first child of the root is searched alone, so the helpers are woken only for a root
// with at least two children after it, or for a first child (or its first child, and so
// on) with at least two children after its own first: a lone king with two moves against
// a lone king leaves them unstarted; the same king beside an advisor (five moves) starts
// them, and so does the lone king against a king and a chariot, whose first child has
// many moves. A root of four moves that each lose the king has nothing worth sharing and
// leaves them unstarted too. Each gives one thread's result.
TEST(ParallelSearch, HelpersStartOnlyWhereTwoChildrenFollowAFirst) {
    std::thread([] {}).join();
    const int before = threadsOfProcess();
    Position position = test::emptyBoard();
    test::place(position, 0, kKing, 3, 0);
    test::place(position, 1, kKing, 5, 9);
    Position wider = position;
    test::place(wider, 0, kAdvisor8, 4, 1);
    Position deeper = position;
    test::place(deeper, 1, kChariot0, 8, 5);
    // Chariots on the king's file and the next one, and a soldier across the river: each
    // of the four moves leaves the king to be taken, so nothing is worth sharing.
    Position lost = position;
    test::place(lost, 1, kChariot0, 3, 5);
    test::place(lost, 1, kChariot1, 4, 7);
    test::place(lost, 0, kSoldier11, 0, 6);
    struct Case {
        const char* name;
        const Position* root;
        int moves;
        bool helpersStart;
    };
    const Case cases[] = {{"two kings", &position, 2, false},
                          {"an advisor beside the king", &wider, 5, true},
                          {"a chariot for the other side", &deeper, 2, true},
                          {"every move loses the king", &lost, 4, false}};
    for (const auto& [name, root, moves, helpersStart] : cases) {
        SCOPED_TRACE(name);
        auto one = engineOn(1);
        auto three = engineOn(3);
        for (Engine* engine : {one.get(), three.get()}) {
            engine->positions[1] = *root;
            engine->searchLevel = 3;
            engine->bestMove.piece = kNone;
            engine->search(1, 0, kWorstScore);
        }
        MoveList list{};
        xq::generateMoves(0, *root, list, nullptr);
        ASSERT_EQ(moves, list.count);
        const int expected = helpersStart ? before + 2 : before;
        EXPECT_EQ(expected, threadsOfProcessAfterEnding(expected));
        EXPECT_EQ(one->nodeCount, three->nodeCount);
        EXPECT_EQ(0, std::memcmp(&one->bestMove, &three->bestMove, sizeof(Move)));
        EXPECT_NE(kNone, three->bestMove.piece);
    }
}
#endif

}  // namespace
}  // namespace xq
