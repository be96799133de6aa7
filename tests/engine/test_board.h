// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for engine tests: build positions by placing pieces one by one, keeping
// board and pieceLocation consistent, and make a fresh Engine that starts from such a
// position.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "engine.h"

namespace xq::test {

// A board with no piece on it: every square empty, every piece marked captured
// (column 255, row 0), filler 0 and a material balance of 0.
inline Position emptyBoard() {
    Position position{};
    for (auto& square : position.board) square = kNone;
    for (auto& location : position.pieceLocation) {
        location[0] = kNone;
        location[1] = 0;
    }
    position.materialBalance = 0.0f;
    return position;
}

// Takes side's piece off the board (marks it captured). Does nothing if it is not on it.
inline void remove(Position& position, int side, int piece) {
    std::uint8_t* location = position.locationOf(side, piece);
    if (location[0] == kNone) return;
    position.board[squareOf(location[0], location[1])] = kNone;
    location[0] = kNone;
}

// Puts side's piece on (column, row). A piece already on the board is moved from its old
// square; a piece already standing on (column, row) is taken off first.
inline void place(Position& position, int side, int piece, int column, int row) {
    remove(position, side, piece);
    const std::uint8_t occupant = position.board[squareOf(column, row)];
    if (occupant != kNone) remove(position, sideOf(occupant), pieceNumberOf(occupant));
    position.board[squareOf(column, row)] = codeOf(side, piece);
    std::uint8_t* location = position.locationOf(side, piece);
    location[0] = static_cast<std::uint8_t>(column);
    location[1] = static_cast<std::uint8_t>(row);
}

// Sets every byte of the fields a new Engine leaves unset, the history and the book lines.
inline void fillUnsetFields(Engine& engine, std::uint8_t value) {
    std::memset(static_cast<void*>(engine.history), value, sizeof engine.history);
    std::memset(static_cast<void*>(engine.bookLines), value, sizeof engine.bookLines);
}

// A fresh Engine after resetGame, level 3, no book and the repetition guard off. The
// history and book lines, which a new Engine leaves unset, are zeroed here, so that tests
// that set plyCount directly read known entries.
inline std::unique_ptr<Engine> newEngine() {
    auto engine = std::make_unique<Engine>();
    fillUnsetFields(*engine, 0);
    engine->resetGame();
    engine->searchLevel = 3;
    engine->bookLineCount = 0;
    return engine;
}

// Loads `bytes` as the engine's book, through a temporary file.
inline void loadBookBytes(Engine& engine, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    if (!bytes.empty()) {
        ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    }
    std::rewind(file);
    engine.loadBookFromStream(file);
    std::fclose(file);
}

// A fresh Engine whose game starts from `position`: positions[0] = history[0] = position,
// plyCount 0.
inline std::unique_ptr<Engine> engineWith(const Position& position) {
    auto engine = newEngine();
    engine->positions[0] = position;
    engine->history[0] = position;
    return engine;
}

// A generated move reduced to what the generator sets: piece number and to-square.
struct Target {
    int piece;
    int column;
    int row;
    bool operator==(const Target&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Target& target) {
    return out << "{" << target.piece << ", " << target.column << ", " << target.row << "}";
}

inline std::vector<Target> targetsOf(const MoveList& list) {
    std::vector<Target> targets;
    for (int i = 0; i < list.count; ++i) {
        const Move& move = list.moves[i];
        targets.push_back({move.piece, move.toColumn, move.toRow});
    }
    return targets;
}

// side's moves in `position`, unfiltered, in generation order.
inline std::vector<Target> movesOf(const Engine& /*engine*/, int side, const Position& position) {
    MoveList list{};
    xq::generateMoves(static_cast<std::uint8_t>(side), position, list, nullptr);
    return targetsOf(list);
}

// The moves of one piece only, in generation order, as (column, row) pairs.
inline std::vector<std::pair<int, int>> targetsOfPiece(const Engine& engine, int side, int piece,
                                                       const Position& position) {
    std::vector<std::pair<int, int>> squares;
    for (const Target& target : movesOf(engine, side, position))
        if (target.piece == piece) squares.emplace_back(target.column, target.row);
    return squares;
}

// True when board and pieceLocation agree: every piece on the board is where its
// location says, and every square holds 255 or a piece whose location points back.
inline bool isConsistent(const Position& position) {
    int onBoard = 0;
    for (int square = 0; square < kSquares; ++square) {
        const std::uint8_t code = position.board[square];
        if (code == kNone) continue;
        if (sideOf(code) > 1 || pieceNumberOf(code) > 15) return false;
        const std::uint8_t* location = position.locationOf(sideOf(code), pieceNumberOf(code));
        if (location[0] > 8 || squareOf(location[0], location[1]) != square) return false;
        ++onBoard;
    }
    int located = 0;
    for (const auto& location : position.pieceLocation)
        if (location[0] != kNone) ++located;
    return onBoard == located;
}

}  // namespace xq::test
