// SPDX-License-Identifier: GPL-3.0-or-later
// A new Engine leaves its history and book lines unset (their pages stay untouched until
// a game and a book fill them). These tests fill the unset bytes with a different pattern
// in two engines and play the same game on both: if anything read an entry before writing
// it, the two would part.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine.h"
#include "test_board.h"

namespace xq {
namespace {

// What a caller can see of the engine after each step.
struct Observed {
    std::vector<int> results;
    void add(int value) { results.push_back(value); }
};

std::unique_ptr<Engine> engineWithUnsetBytes(std::uint8_t fill) {
    auto engine = std::make_unique<Engine>();
    test::fillUnsetFields(*engine, fill);
    return engine;
}

// A book of two lines: the central cannon and a horse reply; and the central cannon
// alone, which ends at the ply the probe below asks for. No separator after the last
// line: one there would add an empty third line, which the draw at ply 0 may pick, and
// the first probe's result would then hang on the C library's random numbers.
const std::vector<std::uint8_t> kSmallBook = {1, 2, 4, 2, 1, 9, 2, 7, 10, 1, 2, 4, 2};

void lastMove(Engine& engine, Observed& seen) {
    std::uint8_t piece = 0, column = 0, row = 0;
    engine.lastMove(&piece, &column, &row);
    seen.add(piece);
    seen.add(column);
    seen.add(row);
}

// The steps the library and the window take: reset, book, moves, take-backs, a chariot
// shuffling between two squares (the repetition guard) and searches.
Observed play(Engine& engine) {
    Observed seen;
    std::srand(7);
    engine.resetGame();
    engine.searchLevel = 3;
    test::loadBookBytes(engine, kSmallBook);
    lastMove(engine, seen);
    seen.add(engine.probeBook(0));
    seen.add(engine.probeBook(1));
    seen.add(engine.probeBook(0));  // ply 2: the short line ends here
    lastMove(engine, seen);
    engine.takeBack(static_cast<std::uint32_t>(engine.plyCount));  // back to the start
    lastMove(engine, seen);
    for (int cycle = 0; cycle < 3; ++cycle) {
        seen.add(engine.makeMove(0, 0, 0, 0, 1));
        seen.add(engine.makeMove(1, 0, 9, 0, 8));
        seen.add(engine.makeMove(0, 0, 1, 0, 0));
        seen.add(engine.makeMove(1, 0, 8, 0, 9));
    }
    seen.add(engine.chooseMove(0));
    lastMove(engine, seen);
    seen.add(engine.chooseMove(1));
    seen.add(engine.plyCount);
    seen.add(std::memcmp(&engine.positions[0], &engine.history[engine.plyCount], sizeof(Position)));
    seen.add(engine.positions[0].board[squareOf(4, 2)]);
    return seen;
}

TEST(FreshEngine, UnsetHistoryAndBookLinesAreNeverRead) {
    auto zeroed = engineWithUnsetBytes(0x00);
    auto filled = engineWithUnsetBytes(0xA5);
    const Observed a = play(*zeroed);
    const Observed b = play(*filled);
    EXPECT_EQ(a.results, b.results);
    // The game did get somewhere: the book played, the guard and the searches ran.
    ASSERT_GE(a.results.size(), 20u);
    EXPECT_EQ(1, a.results[3]);  // the book's first move
}

}  // namespace
}  // namespace xq
