// SPDX-License-Identifier: GPL-3.0-or-later
// Game files: reading and checking them, and writing them, with no GUI dependency.
//
// A game file is text in lines, each ended by CR LF:
//   line 1      HumanSide: 0 (the human moves first) or 1 (the computer moves first)
//   line 2      n, the number of plies that follow, at most 200; 0 or less: none
//   line 3..n+2 one ply each: four digits, from column, from row, to column, to row,
//               in engine coordinates
// Lines after line n + 2, and characters after the fourth of a ply line, are ignored.
//
// ParseGameFile checks the whole file before the caller changes anything, so that a
// damaged file never costs the player the game in progress. The digits of a ply are
// not checked against the board: whether a ply may be played is the engine's to judge,
// and RefusedPlyMessage names a ply it refuses.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "board_geometry.h"

namespace gamefile {

// The most plies a game record holds.
constexpr int kMaxPlies = board::kMaxPlies;
// Files larger than this are not opened: a game file written by the program is at most
// 202 lines of a few bytes, and reading a large file picked by mistake would stall the
// window.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// From column, from row, to column, to row; each 0 to 9 as read from its digit.
using Ply = std::array<int, 4>;

struct Game {
    int humanSide = 0;
    std::vector<Ply> plies;  // at most kMaxPlies
};

// Why a file was refused: the 1-based line at fault and a sentence in Chinese (UTF-8)
// that names the problem and that line.
struct Error {
    int line = 0;
    std::string message;
};

struct ParseResult {
    bool ok = false;
    Game game;    // valid when ok
    Error error;  // valid when not ok
};

// Reads and checks the lines of a game file.
ParseResult ParseGameFile(const std::vector<std::string>& lines);

// The sentence (Chinese, UTF-8) that names ply number ply (1-based) of a file, and its
// line, as one the engine refuses.
std::string RefusedPlyMessage(int ply, const Ply& digits);

// The lines of a game file for this game (without line ends).
std::vector<std::string> FormatGameFile(const Game& game);

}  // namespace gamefile
