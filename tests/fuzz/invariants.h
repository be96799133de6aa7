// SPDX-License-Identifier: GPL-3.0-or-later
// Invariants of the engine's state that must hold between any two calls, whatever came
// before. A broken invariant aborts with a message, so that libFuzzer records the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine.h"

// The entry point each fuzz target defines, called by libFuzzer or by replay_main.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace xq::fuzz {

[[noreturn]] inline void fail(const char* what, int detail = -1) {
    std::fprintf(stderr, "invariant broken: %s (%d)\n", what, detail);
    std::abort();
}

inline void check(bool holds, const char* what, int detail = -1) {
    if (!holds) fail(what, detail);
}

// side 0's material minus side 1's as the board shows it: every missing side-0 piece
// counts against side 0, every missing side-1 piece against side 1.
inline float materialFromBoard(const Position& position) {
    bool present[2][16] = {};
    for (const std::uint8_t code : position.board)
        if (code != kNone && sideOf(code) <= 1 && pieceNumberOf(code) < 16)
            present[sideOf(code)][pieceNumberOf(code)] = true;
    float balance = 0.0f;
    for (int piece = 0; piece < 16; ++piece) {
        if (!present[0][piece]) balance -= pieceValues[piece];
        if (!present[1][piece]) balance += pieceValues[piece];
    }
    return balance;
}

// Board and piece locations agree, no code stands on two squares, and the balance is the
// material counted from the board (values are multiples of 0.5, so sums are exact).
inline void checkPosition(const Position& position) {
    bool seen[2][16] = {};
    for (int square = 0; square < kSquares; ++square) {
        const std::uint8_t code = position.board[square];
        if (code == kNone) continue;
        check(sideOf(code) <= 1 && pieceNumberOf(code) < 16, "valid piece code", code);
        check(!seen[sideOf(code)][pieceNumberOf(code)], "code on two squares", code);
        seen[sideOf(code)][pieceNumberOf(code)] = true;
        const std::uint8_t* location = position.locationOf(sideOf(code), pieceNumberOf(code));
        check(location[0] <= 8 && location[1] <= 9, "location of a piece on the board", code);
        check(squareOf(location[0], location[1]) == square, "location points back", code);
    }
    for (int side = 0; side < 2; ++side)
        for (int piece = 0; piece < 16; ++piece)
            if (!seen[side][piece])
                check(position.locationOf(side, piece)[0] == kNone, "missing piece is captured",
                      side * 20 + piece);
    check(position.materialBalance == materialFromBoard(position), "material balance",
          static_cast<int>(position.materialBalance * 2));
}

// The game as a whole: the current position is valid and equals the history's last entry,
// the ply count lies within the history, the last played move stands where it went, and
// the flags hold their only values.
inline void checkGame(const Engine& engine) {
    check(engine.plyCount >= 0 && engine.plyCount <= kMaxPlies, "plyCount within the history",
          engine.plyCount);
    const Position& current = engine.positions[0];
    checkPosition(current);
    check(std::memcmp(&engine.history[engine.plyCount], &current, sizeof current) == 0,
          "history[plyCount] equals the current position", engine.plyCount);
    if (engine.plyCount > 0) {
        const PlayedMove& last = engine.playedMoves[engine.plyCount];
        check(last.toColumn <= 8 && last.toRow <= 9, "last move's to-square on the board");
        check(current.board[squareOf(last.toColumn, last.toRow)] == last.piece,
              "last moved piece stands on its to-square", last.piece);
    } else {
        check(engine.playedMoves[0].piece == kNone, "no move before the first ply");
    }
    check(engine.searchLevel == 3 || engine.searchLevel == 5 || engine.searchLevel == 6,
          "search level 3, 5 or 6", engine.searchLevel);
    check(engine.bookUsable == 0 || engine.bookUsable == 1, "bookUsable is a flag");
    check(engine.bookLineCount >= 0 && engine.bookLineCount <= kBookLines, "book line count",
          engine.bookLineCount);
}

}  // namespace xq::fuzz
