// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as the opening book "step.dat", then a short game in which
// the book is probed at every ply. The loaded lines are compared with a plain reading of
// the same bytes, and every move the book plays must be the next move of the line the
// draw picked, as stored or mirrored.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine.h"
#include "invariants.h"

namespace {

using xq::BookMove;
using xq::Engine;
using xq::fuzz::check;

constexpr int kGamePlies = 32;  // past the 30 plies the book covers

// The file as lines of moves, read independently of the loader: a byte of 10 or more
// where a move would begin ends a line, a move cut short by the end is dropped, and the
// last line ends with the file. The engine keeps 10000 lines of at most 30 moves.
struct Line {
    const BookMove* moves;
    int length;
    const BookMove& operator[](int k) const { return moves[k]; }
};

struct Book {
    std::vector<BookMove> moves;
    std::vector<Line> lines;
};

Book readBook(const std::uint8_t* data, std::size_t size) {
    Book book;
    book.moves.reserve(size / 4 + 1);
    std::vector<std::pair<std::size_t, int>> spans(1, {0, 0});  // first move, length
    std::size_t at = 0;
    while (at < size) {
        if (data[at] >= 10) {
            spans.emplace_back(book.moves.size(), 0);
            ++at;
            continue;
        }
        if (size - at < 4) break;
        book.moves.push_back({data[at], data[at + 1], data[at + 2], data[at + 3]});
        ++spans.back().second;
        at += 4;
    }
    if (spans.size() > xq::kBookLines) spans.resize(xq::kBookLines);
    for (const auto& [first, length] : spans)
        book.lines.push_back({book.moves.data() + first,
                              length < xq::kBookMovesPerLine ? length : xq::kBookMovesPerLine});
    return book;
}

std::FILE* openBytes(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return std::tmpfile();  // fmemopen refuses an empty buffer on some systems
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

void checkLoaded(const Engine& engine, const std::vector<Line>& lines) {
    check(engine.bookLineCount == static_cast<int>(lines.size()), "book line count",
          engine.bookLineCount);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const xq::BookLine& stored = engine.bookLines[l];
        const int length = lines[l].length;
        for (int k = 0; k < length; ++k) {
            const BookMove& a = stored.slots[k];
            const BookMove& b = lines[l][k];
            check(a.fromColumn == b.fromColumn && a.fromRow == b.fromRow &&
                      a.toColumn == b.toColumn && a.toRow == b.toRow,
                  "book move as in the file", static_cast<int>(l));
        }
        check(stored.slots[length].toColumn == xq::kBookEndMarker, "end marker after the line",
              static_cast<int>(l));
    }
}

struct Candidate {
    const Line* line;
    bool mirrored;
};

bool matches(const Line& line, const xq::PlayedMove* played, int plies, bool mirrored) {
    if (line.length < plies) return false;
    for (int k = 0; k < plies; ++k) {
        const BookMove& slot = line[k];
        const xq::PlayedMove& move = played[k + 1];
        const int fromColumn = mirrored ? 8 - move.fromColumn : move.fromColumn;
        const int toColumn = mirrored ? 8 - move.toColumn : move.toColumn;
        if (slot.fromColumn != fromColumn || slot.fromRow != move.fromRow ||
            slot.toColumn != toColumn || slot.toRow != move.toRow)
            return false;
    }
    return true;
}

// Every line that fits the game so far, in line order; a line that fits both ways counts
// twice, as stored first (the engine's rule for lines that keep to the centre file).
std::vector<Candidate> candidatesOf(const std::vector<Line>& lines, const Engine& engine) {
    std::vector<Candidate> candidates;
    for (const auto& line : lines) {
        if (matches(line, engine.playedMoves, engine.plyCount, false))
            candidates.push_back({&line, false});
        if (matches(line, engine.playedMoves, engine.plyCount, true))
            candidates.push_back({&line, true});
    }
    return candidates;
}

bool isListed(Engine& engine, std::uint8_t side, const BookMove& move) {
    if (move.fromColumn > 8 || move.fromRow > 9 || move.toColumn > 8 || move.toRow > 9)
        return false;
    const std::uint8_t code =
        engine.positions[0].board[xq::squareOf(move.fromColumn, move.fromRow)];
    if (code == xq::kNone || xq::sideOf(code) != side) return false;
    xq::MoveList list;
    xq::generateMoves(side, engine.positions[0], list, engine.barredMove());
    for (int i = 0; i < list.count; ++i)
        if (list.moves[i].piece == xq::pieceNumberOf(code) &&
            list.moves[i].toColumn == move.toColumn && list.moves[i].toRow == move.toRow)
            return true;
    return false;
}

// A move for the ply when the book has none, chosen from the input so that games differ.
void playOtherMove(Engine& engine, std::uint8_t side, unsigned choice) {
    xq::MoveList list;
    xq::generateMoves(side, engine.positions[0], list, engine.barredMove());
    if (list.count == 0) return;
    const xq::Move& move = list.moves[choice % list.count];
    const std::uint8_t* from = engine.positions[0].locationOf(side, move.piece);
    check(engine.makeMove(side, from[0], from[1], move.toColumn, move.toRow) == 1,
          "a listed move is played");
}

// One probe, with the draw predicted from the same seed. False once no line fits the game
// any more: then none will at a later ply either.
bool probeOnce(Engine& engine, const std::vector<Line>& lines, std::uint8_t side, unsigned seed,
               unsigned choice) {
    const int ply = engine.plyCount;
    const std::vector<Candidate> candidates = candidatesOf(lines, engine);
    bool expectPlayed = false;
    BookMove expected{};
    if (ply < 30 && !candidates.empty()) {
        std::srand(seed);
        const Candidate& drawn = candidates[std::rand() % candidates.size()];
        if (drawn.line->length > ply) {
            expected = (*drawn.line)[ply];
            if (drawn.mirrored) {
                expected.fromColumn = static_cast<std::uint8_t>(8 - expected.fromColumn);
                expected.toColumn = static_cast<std::uint8_t>(8 - expected.toColumn);
            }
            expectPlayed = isListed(engine, side, expected);
        }
    }

    const xq::Position before = engine.positions[0];
    std::srand(seed);
    const std::uint8_t played = engine.probeBook(side);
    xq::fuzz::checkGame(engine);
    check(played == (expectPlayed ? 1 : 0), "book probe result as predicted", ply);
    if (played) {
        const xq::PlayedMove& move = engine.playedMoves[engine.plyCount];
        check(engine.plyCount == ply + 1, "a book move adds one ply");
        check(move.fromColumn == expected.fromColumn && move.fromRow == expected.fromRow &&
                  move.toColumn == expected.toColumn && move.toRow == expected.toRow,
              "the drawn line's move is played", ply);
    } else {
        check(engine.plyCount == ply, "no book move, no ply");
        check(std::memcmp(&before, &engine.positions[0], sizeof before) == 0,
              "no book move, position unchanged");
        playOtherMove(engine, side, choice);
        xq::fuzz::checkGame(engine);
    }
    return !candidates.empty();
}

Engine& theEngine() {
    static const std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = theEngine();
    engine.resetGame();
    engine.searchLevel = 3;

    std::FILE* file = openBytes(data, size);
    if (file == nullptr) return 0;
    engine.loadBookFromStream(file);
    std::fclose(file);

    const Book book = readBook(data, size);
    checkLoaded(engine, book.lines);
    xq::fuzz::checkGame(engine);

    unsigned hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    for (int ply = 0; ply < kGamePlies && engine.winner() == xq::kNone; ++ply) {
        const auto side = static_cast<std::uint8_t>(ply % 2);
        if (!probeOnce(engine, book.lines, side, hash + static_cast<unsigned>(ply),
                       hash >> (ply % 16)))
            break;
    }
    return 0;
}
