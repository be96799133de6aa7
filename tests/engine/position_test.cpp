// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine.h"

namespace xq {
namespace {

// Pins down the starting position, first as the state a reset engine holds, then as piece codes on
// squares. The first test compares raw bytes, so it covers the filler fields too; the second
// checks literal codes and then that the board and the piece locations agree.
TEST(Position, ResetGameCopiesTheInitialSetupByteForByte) {
    auto engine = std::make_unique<Engine>();
    // A nonzero pattern makes bytes that resetGame leaves unwritten show up in the comparison
    // below.
    std::memset(&engine->positions[0], 0xAB, sizeof(Position));
    engine->resetGame();
    EXPECT_EQ(0, std::memcmp(&engine->positions[0], &initialPosition, sizeof(Position)));
    EXPECT_EQ(0, std::memcmp(&engine->history[0], &initialPosition, sizeof(Position)));
    EXPECT_EQ(0, engine->plyCount);
    EXPECT_EQ(kNone, engine->playedMoves[0].piece);
    EXPECT_EQ(1, engine->bookUsable);
    EXPECT_EQ(0, initialPosition.filler[0]);
    EXPECT_EQ(0, initialPosition.filler[1]);
    EXPECT_EQ(0.0f, initialPosition.materialBalance);
}

TEST(Position, InitialBoardMatchesTheSetupTable) {
    // Row 9 and row 0 from column 0 to 8, and the cannons and soldiers.
    const std::uint8_t row9[9] = {20, 22, 26, 28, 30, 29, 27, 23, 21};
    const std::uint8_t row0[9] = {0, 2, 6, 8, 10, 9, 7, 3, 1};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(row9[column], initialPosition.board[squareOf(column, 9)]);
        EXPECT_EQ(row0[column], initialPosition.board[squareOf(column, 0)]);
    }
    EXPECT_EQ(4, initialPosition.board[squareOf(1, 2)]);
    EXPECT_EQ(25, initialPosition.board[squareOf(7, 7)]);
    EXPECT_EQ(13, initialPosition.board[squareOf(4, 3)]);
    EXPECT_EQ(35, initialPosition.board[squareOf(8, 6)]);
    EXPECT_EQ(kNone, initialPosition.board[squareOf(4, 4)]);
    int pieces = 0;
    for (int square = 0; square < kSquares; ++square) {
        const std::uint8_t code = initialPosition.board[square];
        if (code == kNone) continue;
        ++pieces;
        // Each code found must sit where its own location entry says, so one code on two squares
        // fails here, and the count of 32 then means 32 different pieces.
        const std::uint8_t* location =
            initialPosition.locationOf(sideOf(code), pieceNumberOf(code));
        EXPECT_EQ(square, squareOf(location[0], location[1])) << "code " << int(code);
    }
    EXPECT_EQ(32, pieces);
}

}  // namespace
}  // namespace xq
