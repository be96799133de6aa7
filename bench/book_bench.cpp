// SPDX-License-Identifier: GPL-3.0-or-later
// xqbookbench: how long the engine takes to load an opening book and to probe it.
//
//   xqbookbench [BOOK]    (default: data/step.dat of the source tree)
//
// Prints the lines loaded, the time of one load, and the time of one probe at the start
// (every line matches) and one ply before the end of the book's longest line (every line
// is compared up to that ply, the most work a probe does with this book).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration elapsed, int times) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / times;
}

// The mean time of a probe for `side` in the engine's current game, the move it plays
// taken back after each.
double probeTime(xq::Engine& engine, std::uint8_t side, int times) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < times; ++i) {
        engine.bookUsable = 1;
        if (engine.probeBook(side) == 1) engine.takeBack(1);
    }
    return microseconds(Clock::now() - start, times);
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : XQ_SOURCE_DIR "/data/step.dat";
    auto engine = std::make_unique<xq::Engine>();
    std::srand(1);

    constexpr int kLoads = 20;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kLoads; ++i) engine->loadBookFromFile(path);
    const double load = microseconds(Clock::now() - start, kLoads);
    std::printf("%s: %d lines, one load %.0f us\n", path, engine->bookLineCount, load);

    int longest = 0, length = 0;
    for (int i = 0; i < engine->bookLineCount; ++i) {
        int moves = 0;
        while (moves < 30 && engine->bookLines[i].slots[moves].toColumn != xq::kBookEndMarker)
            ++moves;
        if (moves > length) longest = i, length = moves;
    }
    constexpr int kProbes = 2000;
    engine->resetGame();
    std::printf("one probe at ply 0: %.2f us\n", probeTime(*engine, 0, kProbes));
    int ply = 0;
    for (; ply + 1 < length; ++ply) {
        const xq::BookMove& move = engine->bookLines[longest].slots[ply];
        if (engine->makeMove(ply % 2, move.fromColumn, move.fromRow, move.toColumn, move.toRow) !=
            1)
            break;
    }
    std::printf("one probe at ply %d: %.2f us\n", ply, probeTime(*engine, ply % 2, kProbes));
    return 0;
}
