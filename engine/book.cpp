// SPDX-License-Identifier: GPL-3.0-or-later
// The opening book "step.dat": lines of 4-byte moves, each line the game from its first
// ply, read once at load. A probe matches the game so far against every line as stored
// and mirrored left to right, draws one matching line and plays its next move through
// makeMove, which validates it like any other move.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine.h"

namespace xq {

void Engine::loadBook() {
    loadBookFromFile("step.dat");
}

// A file that cannot be opened gives an empty book; the engine then always searches.
void Engine::loadBookFromFile(const char* path) {
    bookLineCount = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return;
    loadBookFromStream(file);
    std::fclose(file);
}

// Reads byte by byte. A byte of 10 or more where a move would begin ends the line; a move
// cut short by the end of the file is dropped. Lines beyond the 10000th are not stored,
// and a line is cut to its first 30 moves (its end marker takes the 31st slot); the bytes
// past those limits are still read, so the rest of the file parses as it would otherwise.
// A read error leaves an empty book rather than a partial one.
void Engine::loadBookFromStream(std::FILE* file) {
    bookLineCount = 0;
    int slot = 0;
    auto endLine = [&] {
        if (bookLineCount < kBookLines) {
            // The whole slot is written, so that a probe comparing it reads set bytes.
            bookLines[bookLineCount].slots[slot] = BookMove{0, 0, kBookEndMarker, 0};
            ++bookLineCount;
        }
        slot = 0;
    };
    for (;;) {
        const int first = std::fgetc(file);
        if (first == EOF) break;
        if (first >= 10) {
            endLine();
            continue;
        }
        const bool store = bookLineCount < kBookLines && slot < kBookMovesPerLine;
        std::uint8_t bytes[4] = {static_cast<std::uint8_t>(first), 0, 0, 0};
        int read = 1;
        for (; read < 4; ++read) {
            const int byte = std::fgetc(file);
            if (byte == EOF) break;
            bytes[read] = static_cast<std::uint8_t>(byte);
        }
        if (store) {
            BookMove& move = bookLines[bookLineCount].slots[slot];
            move.fromColumn = bytes[0];
            move.fromRow = bytes[1];
            move.toColumn = bytes[2];
            move.toRow = bytes[3];
        }
        if (read < 4) break;  // the end marker below overwrites the partial move
        if (slot < kBookMovesPerLine) ++slot;
    }
    if (std::ferror(file)) {
        bookLineCount = 0;
        return;
    }
    endLine();
}

namespace {

constexpr int kBookPlies = 30;

// How a line matched the game so far, one bit per way it can be played.
constexpr std::uint8_t kAsStored = 1;
constexpr std::uint8_t kMirrored = 2;

// A stored column as played the given way.
constexpr int columnAs(std::uint8_t way, int column) {
    return way == kMirrored ? mirrorColumn(column) : column;
}

// Whether the line's first moves, played the given way, are the game's plies 1..plies.
bool matches(const BookLine& line, std::uint8_t way, const PlayedMove* played, int plies) {
    for (int k = 0; k < plies; ++k) {
        const BookMove& slot = line.slots[k];
        const PlayedMove& move = played[k + 1];
        if (columnAs(way, slot.fromColumn) != move.fromColumn || slot.fromRow != move.fromRow ||
            columnAs(way, slot.toColumn) != move.toColumn || slot.toRow != move.toRow)
            return false;
    }
    return true;
}

}  // namespace

// A line that matches both as stored and mirrored (every line at ply 0, later a line
// whose moves so far all keep to the centre file) counts as two candidates, first as
// stored and then mirrored: the book then plays each line and its mirror image alike.
// Candidates are counted and drawn the same way, so the draw always selects one.
std::uint8_t Engine::probeBook(std::uint8_t side) {
    static std::array<std::uint8_t, kBookLines> marks;
    marks.fill(0);
    const int plies = plyCount;
    if (plies >= kBookPlies) return 0;
    if (bookLineCount <= 0) return 0;

    const int lines = bookLineCount < kBookLines ? bookLineCount : kBookLines;
    int candidates = 0;
    for (int line = 0; line < lines; ++line) {
        for (const std::uint8_t way : {kAsStored, kMirrored}) {
            if (!matches(bookLines[line], way, playedMoves, plies)) continue;
            marks[line] |= way;
            ++candidates;
        }
    }
    if (candidates == 0) return 0;

    int pick = std::rand() % candidates;
    for (int line = 0; line < lines; ++line) {
        for (const std::uint8_t way : {kAsStored, kMirrored}) {
            if ((marks[line] & way) == 0) continue;
            if (pick-- != 0) continue;
            const BookMove& move = bookLines[line].slots[plies];
            return makeMove(side, static_cast<std::uint8_t>(columnAs(way, move.fromColumn)),
                            move.fromRow, static_cast<std::uint8_t>(columnAs(way, move.toColumn)),
                            move.toRow);
        }
    }
    return 0;  // not reached: the draw is below the number of candidates
}

}  // namespace xq
