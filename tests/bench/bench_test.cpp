// SPDX-License-Identifier: GPL-3.0-or-later
// The bench: its positions replay, and a few of them keep their node counts and moves at
// levels 3 and 5, so that any change to the search or the evaluation shows here (the whole
// signature is checked by running xqbench, in tests/bench).
#include "../../bench/bench.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "eval/evaluate.h"
#include "test_board.h"

namespace xq {
namespace {

class Bench : public ::testing::Test {
  protected:
    void SetUp() override { engine = test::newEngine(); }

    std::unique_ptr<Engine> engine;
};

bool canCaptureKing(const Engine& engine, int side) {
    MoveList list{};
    xq::generateMoves(static_cast<std::uint8_t>(side), engine.positions[0], list, nullptr);
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        if (engine.positions[0].board[squareOf(move.toColumn, move.toRow)] % 20 == kKing)
            return true;
    }
    return false;
}

TEST_F(Bench, PositionsReplayToUndecidedGamesFromOpeningToEndgame) {
    ASSERT_GE(bench::kBenchPositionCount, 30);
    std::set<std::string> phases;
    std::set<std::string> games;
    for (const bench::BenchPosition& position : bench::kBenchPositions) {
        SCOPED_TRACE(position.name);
        const int side = bench::replay(*engine, position.moves);
        ASSERT_GE(side, 0);
        EXPECT_EQ(engine->plyCount % 2, side);
        EXPECT_EQ(kNone, engine->winner());
        EXPECT_FALSE(canCaptureKing(*engine, side));
        phases.insert(position.phase);
        EXPECT_TRUE(games.insert(position.moves).second) << "listed twice";
    }
    EXPECT_EQ((std::set<std::string>{"opening", "middlegame", "endgame"}), phases);
}

TEST_F(Bench, ReplayRefusesMalformedOrIllegalMoves) {
    EXPECT_EQ(0, bench::replay(*engine, ""));
    EXPECT_EQ(1, bench::replay(*engine, "1242"));
    EXPECT_EQ(0, bench::replay(*engine, " 1242  7967 "));
    EXPECT_EQ(2, engine->plyCount);
    EXPECT_EQ(-1, bench::replay(*engine, "124"));
    EXPECT_EQ(-1, bench::replay(*engine, "12427967"));
    EXPECT_EQ(-1, bench::replay(*engine, "12a2"));
    EXPECT_EQ(-1, bench::replay(*engine, "1242 1242"));  // side 1 does not own that square
    EXPECT_EQ(-1, bench::replay(*engine, "1011"));       // a horse does not step straight
}

TEST_F(Bench, ThinkSetsTheLevelAndEmptiesTheBook) {
    engine->bookLineCount = 3;  // whatever it held, the bench does not consult it
    engine->setLevel(7);
    const bench::Think think = bench::think(*engine, bench::kBenchPositions[36], 3);
    ASSERT_TRUE(think.valid);
    EXPECT_EQ(692, think.nodes);
    EXPECT_EQ(0, engine->bookLineCount);
    EXPECT_EQ(0, engine->bookUsable);
    EXPECT_EQ(5, engine->searchLevel);  // a small first search: repeated at 6, then 5
    // The level is set again for the next think, so it does not carry over.
    EXPECT_EQ(692, bench::think(*engine, bench::kBenchPositions[36], 3).nodes);
}

TEST_F(Bench, SubsetKeepsItsNodeCountsAndMoves) {
    struct Case {
        int position;
        int level;
        std::int32_t nodes;
        int piece;  // the PieceCode played
        int from;   // column * 10 + row
        int to;
    };
    const Case cases[] = {
        {3, 3, 7527, 3, 66, 47},    {3, 5, 34368, 3, 66, 47},  {12, 3, 2183, 3, 54, 35},
        {12, 5, 23362, 7, 60, 42},  {21, 3, 7436, 1, 29, 28},  {21, 5, 8732, 1, 29, 28},
        {31, 3, 3636, 13, 46, 47},  {31, 5, 4672, 13, 46, 47}, {32, 3, 1733, 13, 44, 45},
        {32, 5, 11449, 13, 44, 45}, {36, 3, 692, 9, 50, 41},   {36, 5, 935, 9, 50, 41},
        {42, 3, 307, 10, 41, 40},   {42, 5, 410, 10, 41, 40},  {43, 3, 966, 10, 40, 50},
        {43, 5, 1182, 10, 40, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + " level " +
                     std::to_string(c.level));
        const bench::Think think =
            bench::think(*engine, bench::kBenchPositions[c.position], c.level);
        ASSERT_TRUE(think.valid);
        EXPECT_EQ(c.nodes, think.nodes);
        EXPECT_EQ(c.piece, think.played.piece);
        EXPECT_EQ(c.from, think.played.fromColumn * 10 + think.played.fromRow);
        EXPECT_EQ(c.to, think.played.toColumn * 10 + think.played.toRow);
    }
}

TEST_F(Bench, LevelReportSumsTheThinks) {
    EXPECT_EQ(2u, bench::benchPositions(2).size());
    EXPECT_EQ(std::size_t(bench::kBenchPositionCount), bench::benchPositions().size());
    const std::span<const bench::BenchPosition> positions(bench::kBenchPositions + 36, 2);
    const bench::LevelReport report = bench::runLevel(*engine, 3, positions);
    ASSERT_TRUE(report.valid);
    ASSERT_EQ(2u, report.thinks.size());
    EXPECT_EQ(std::int64_t(report.thinks[0].nodes) + report.thinks[1].nodes, report.nodes);
    EXPECT_GE(report.maxMs, report.medianMs);
    EXPECT_GE(report.totalMs, report.maxMs);
}

}  // namespace
}  // namespace xq
