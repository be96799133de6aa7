// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped book file read as lines of moves, and the mirror image of a line, for the
// book tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace booktest {

// From column, from row, to column, to row.
using Move = std::array<std::uint8_t, 4>;
using Line = std::vector<Move>;

constexpr std::uint8_t kSeparator = 10;
// Every line runs at least this many plies, so the book carries a game that long.
constexpr std::size_t kMinMoves = 14;

inline std::vector<std::uint8_t> readBookBytes() {
    std::ifstream file(XQ_BOOK, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Splits at every separator byte; bytes left over at the end of a line, short of a whole
// move, are reported through `ragged`.
inline std::vector<Line> splitLines(const std::vector<std::uint8_t>& bytes,
                                    bool* ragged = nullptr) {
    std::vector<Line> lines(1);
    std::vector<std::uint8_t> pending;
    auto closeLine = [&] {
        if (!pending.empty() && ragged) *ragged = true;
        pending.clear();
    };
    for (const std::uint8_t byte : bytes) {
        if (byte == kSeparator) {
            closeLine();
            lines.emplace_back();
            continue;
        }
        pending.push_back(byte);
        if (pending.size() == 4) {
            lines.back().push_back({pending[0], pending[1], pending[2], pending[3]});
            pending.clear();
        }
    }
    closeLine();
    return lines;
}

inline const std::vector<Line>& bookLines() {
    static const std::vector<Line> lines = splitLines(readBookBytes());
    return lines;
}

inline Move mirror(const Move& move) {
    return {static_cast<std::uint8_t>(8 - move[0]), move[1], static_cast<std::uint8_t>(8 - move[2]),
            move[3]};
}

inline Line mirror(const Line& line) {
    Line result;
    for (const Move& move : line) result.push_back(mirror(move));
    return result;
}

// True when some book line begins with `game`, as stored or mirrored.
inline bool bookHolds(const Line& game) {
    const Line mirrored = mirror(game);
    return std::any_of(bookLines().begin(), bookLines().end(), [&](const Line& line) {
        if (line.size() < game.size()) return false;
        return std::equal(game.begin(), game.end(), line.begin()) ||
               std::equal(mirrored.begin(), mirrored.end(), line.begin());
    });
}

}  // namespace booktest
