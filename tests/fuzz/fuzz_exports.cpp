// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a byte stream chooses calls of the eight exports and their arguments (any
// side, square, level and take-back, legal moves and wild ones, long games up to the full
// history), and after every call the engine's state must still hold together. The calls
// go to an Engine of our own through the same operations the exports call, so that the
// state can be inspected. Every think reseeds the book's draw from the input's step
// number, so that a run depends on the input alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "engine.h"
#include "invariants.h"

#ifndef XQ_SOURCE_DIR
#define XQ_SOURCE_DIR "."
#endif

namespace {

using xq::Engine;
using xq::kNone;
using xq::fuzz::check;

// A think that searches costs a search at level 3 and, in the opening, one at level 6 as
// well: far more than everything else an input does. The target "exports" allows no
// search at all (think still runs whenever the book answers, the game is decided or the
// side is not 0 or 1); "exports_think" allows one search per input.
#ifndef XQ_FUZZ_SEARCHES
#define XQ_FUZZ_SEARCHES 0
#endif
constexpr int kSearchesPerInput = XQ_FUZZ_SEARCHES;
constexpr int kManyPliesPerInput = 1100;

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t next32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | next();
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The exports, as exports.cpp has them, on our own Engine.
struct Exports {
    Engine& engine;
    void restart() { engine.resetGame(); }
    void setsearchdep(unsigned char level) { engine.setLevel(level); }
    unsigned char getboardbylocation(unsigned char c, unsigned char r) {
        return engine.pieceAt(c, r);
    }
    unsigned char getwinner() { return engine.winner(); }
    void getlastmotion(unsigned char* piece, unsigned char* toColumn, unsigned char* toRow) {
        if (piece && toColumn && toRow) engine.lastMove(piece, toColumn, toRow);
    }
    void backstep(std::uint32_t plies) { engine.takeBack(plies); }
    unsigned char movechessbylocation(unsigned char side, unsigned char fc, unsigned char fr,
                                      unsigned char tc, unsigned char tr) {
        return engine.makeMove(side, fc, fr, tc, tr);
    }
    std::int32_t think(unsigned char side) { return engine.chooseMove(side); }
};

// Everything a call may change in the game, to compare before and after.
struct Snapshot {
    xq::Position position;
    std::int32_t plyCount;
    xq::PlayedMove lastPlayed;
    std::uint8_t searchLevel;
    std::int32_t bookUsable;

    explicit Snapshot(const Engine& engine)
        : position(engine.positions[0]),
          plyCount(engine.plyCount),
          lastPlayed(engine.playedMoves[engine.plyCount]),
          searchLevel(engine.searchLevel),
          bookUsable(engine.bookUsable) {}

    bool sameGame(const Engine& engine) const {
        return std::memcmp(&position, &engine.positions[0], sizeof position) == 0 &&
               plyCount == engine.plyCount &&
               std::memcmp(&lastPlayed, &engine.playedMoves[engine.plyCount], sizeof lastPlayed) ==
                   0;
    }
};

std::uint8_t expectedWinner(const xq::Position& position) {
    bool king[2] = {false, false};
    for (const std::uint8_t code : position.board) {
        if (code == xq::codeOf(0, xq::kKing)) king[0] = true;
        if (code == xq::codeOf(1, xq::kKing)) king[1] = true;
    }
    if (!king[0]) return 1;
    if (!king[1]) return 0;
    return kNone;
}

// An accepted move changed exactly the two squares it names, moved the side's own piece,
// and wrote itself into the history.
void checkPlayed(const Snapshot& before, const Engine& engine, std::uint8_t side) {
    check(engine.plyCount == before.plyCount + 1, "a played move adds one ply");
    const xq::PlayedMove& move = engine.playedMoves[engine.plyCount];
    const int from = xq::squareOf(move.fromColumn, move.fromRow);
    const int to = xq::squareOf(move.toColumn, move.toRow);
    check(move.fromColumn <= 8 && move.fromRow <= 9, "from-square on the board");
    check(from != to, "a move goes somewhere");
    check(xq::sideOf(move.piece) == side, "the side's own piece moved", move.piece);
    check(before.position.board[from] == move.piece, "the piece came from its square");
    const std::uint8_t captured = before.position.board[to];
    check(captured == kNone || xq::sideOf(captured) == 1 - side, "only enemy pieces captured",
          captured);
    const xq::Position& now = engine.positions[0];
    for (int square = 0; square < xq::kSquares; ++square) {
        if (square == from)
            check(now.board[square] == kNone, "from-square emptied");
        else if (square != to)
            check(now.board[square] == before.position.board[square], "other squares unchanged",
                  square);
    }
}

std::uint8_t sideFrom(std::uint8_t byte) {
    return byte < 240 ? static_cast<std::uint8_t>(byte & 1) : byte;  // mostly 0 and 1
}

// movechessbylocation with one of the side's listed moves (or that move's target shifted
// a little, which is usually illegal), so that games get somewhere. False when the side
// has no move at all.
bool playListedMove(Exports& xq, std::uint8_t sideByte, std::uint8_t pick, std::uint8_t twist) {
    Engine& engine = xq.engine;
    const auto side = static_cast<std::uint8_t>(sideByte & 1);
    xq::MoveList list;
    xq::generateMoves(side, engine.positions[0], list, engine.barredMove());
    if (list.count == 0) return false;
    const xq::Move& move = list.moves[pick % list.count];
    const std::uint8_t* from = engine.positions[0].locationOf(side, move.piece);
    auto toColumn = move.toColumn;
    auto toRow = move.toRow;
    if (twist >= 224) {
        toColumn = static_cast<std::uint8_t>(toColumn + (twist & 3) - 1);
        toRow = static_cast<std::uint8_t>(toRow + ((twist >> 2) & 3) - 1);
    }
    const Snapshot before(engine);
    const std::uint8_t played = xq.movechessbylocation(sideByte, from[0], from[1], toColumn, toRow);
    if (played)
        checkPlayed(before, engine, side);
    else
        check(before.sameGame(engine), "a refused move changes nothing");
    if (twist < 224 && sideByte <= 1 && before.plyCount < xq::kMaxPlies)
        check(played == 1, "a listed move is accepted");
    return true;
}

void takeBack(Exports& xq, std::uint32_t plies) {
    Engine& engine = xq.engine;
    const Snapshot before(engine);
    xq.backstep(plies);
    if (plies > static_cast<std::uint32_t>(before.plyCount)) {
        check(before.sameGame(engine), "too long a take-back is ignored");
        check(engine.bookUsable == before.bookUsable, "ignored take-back keeps the book state");
    } else {
        check(engine.plyCount == before.plyCount - static_cast<std::int32_t>(plies),
              "take-back removes the plies");
        check(engine.bookUsable == 1, "take-back makes the book usable");
    }
}

// Every field of the game, the book and the search's results from `from` into `to`; the
// search's cache and threads are each engine's own and are not copied.
void copyGame(Engine& to, const Engine& from) {
    std::copy(std::begin(from.positions), std::end(from.positions), to.positions);
    std::copy(std::begin(from.searchMoves), std::end(from.searchMoves), to.searchMoves);
    to.bestMove = from.bestMove;
    std::copy(std::begin(from.swapMove), std::end(from.swapMove), to.swapMove);
    to.searchLevel = from.searchLevel;
    std::copy(std::begin(from.playedMoves), std::end(from.playedMoves), to.playedMoves);
    std::copy(std::begin(from.history), std::end(from.history), to.history);
    to.plyCount = from.plyCount;
    to.nodeCount = from.nodeCount;
    std::copy(std::begin(from.moveScores), std::end(from.moveScores), to.moveScores);
    std::copy(std::begin(from.bookLines), std::end(from.bookLines), to.bookLines);
    to.bookUsable = from.bookUsable;
    to.bookLineCount = from.bookLineCount;
}

// Whether think would play a book move, and which: the probe is tried on a copy of the
// engine with the same seed for the draw.
bool bookAnswers(const Engine& engine, std::uint8_t side, unsigned seed, xq::PlayedMove& move) {
    static const std::unique_ptr<Engine> copy = std::make_unique<Engine>();
    copyGame(*copy, engine);
    std::srand(seed);
    if (copy->probeBook(side) == 0) return false;
    move = copy->playedMoves[copy->plyCount];
    return true;
}

void think(Exports& xq, std::uint8_t side, int& searches, unsigned seed) {
    Engine& engine = xq.engine;
    const bool hasWork = side <= 1 && engine.winner() == kNone;
    xq::PlayedMove bookMove{};
    const bool fromBook = hasWork && engine.bookUsable && bookAnswers(engine, side, seed, bookMove);
    if (hasWork && !fromBook) {
        // This think searches.
        if (engine.searchLevel != 3 || searches >= kSearchesPerInput) return;
        ++searches;
    }
    std::srand(seed);
    const Snapshot before(engine);
    const std::int32_t leaves = xq.think(side);
    check(leaves >= 0, "think counts leaves", leaves);
    if (!hasWork) {
        check(before.sameGame(engine) && leaves == 0, "think with nothing to do plays nothing");
        return;
    }
    // The book stays in use exactly as long as it answers.
    check(engine.bookUsable == (fromBook ? 1 : 0), "book in use after think");
    if (engine.plyCount == before.plyCount) {
        check(!fromBook, "the book's move is played");
        check(before.sameGame(engine), "think without a move changes nothing");
        return;
    }
    checkPlayed(before, engine, side);
    if (fromBook) {
        check(std::memcmp(&bookMove, &engine.playedMoves[engine.plyCount], sizeof bookMove) == 0,
              "think plays the book's move");
        check(leaves == 0, "a book move, no search");
    }
    // A search may count no leaf at all and still play a move other than a king capture:
    // nodes cut off by futility count none, so a root whose every reply is settled that
    // way (the corpus keeps such a game) plays a legal move after zero leaves.
}

// Many plies in one go, each a listed move picked by a small generator: the way to fill
// the history up to its last entry.
void playMany(Exports& xq, int plies, std::uint32_t state) {
    Engine& engine = xq.engine;
    for (int i = 0; i < plies; ++i) {
        state = state * 1103515245u + 12345u;
        // Once kings are gone a game may go on until a side has nothing left to move;
        // then the other side moves again, so that the history can still fill up.
        const auto side = static_cast<std::uint8_t>(engine.plyCount % 2);
        const auto pick = static_cast<std::uint8_t>(state >> 16);
        if (!playListedMove(xq, side, pick, 0)) playListedMove(xq, 1 - side, pick, 0);
        xq::fuzz::checkGame(engine);
    }
}

void step(Exports& xq, Input& in, int& searches, int& manyPlies, unsigned seed) {
    Engine& engine = xq.engine;
    switch (in.next() % 10) {
        case 0: {
            const std::uint8_t level = engine.searchLevel;
            xq.restart();
            check(std::memcmp(&engine.positions[0], &xq::initialPosition,
                              sizeof xq::initialPosition) == 0,
                  "restart sets up the board");
            check(engine.plyCount == 0 && engine.bookUsable == 1, "restart starts a new game");
            check(engine.searchLevel == level, "restart keeps the level");
            break;
        }
        case 1: {
            const std::uint8_t byte = in.next();
            const std::uint8_t level = byte < 128 ? "\3\5\7"[byte % 3] : byte;
            const std::uint8_t old = engine.searchLevel;
            xq.setsearchdep(level);
            const std::uint8_t expected = level == 3 ? 3 : level == 5 ? 5 : level == 7 ? 6 : old;
            check(engine.searchLevel == expected, "level set as asked", level);
            break;
        }
        case 2: {
            const std::uint8_t column = in.next();
            const std::uint8_t row = in.next();
            const std::uint8_t code = xq.getboardbylocation(column, row);
            if (column > 8 || row > 9)
                check(code == kNone, "off the board is empty");
            else
                check(code == engine.positions[0].board[xq::squareOf(column, row)],
                      "square as on the board");
            break;
        }
        case 3:
            check(xq.getwinner() == expectedWinner(engine.positions[0]), "winner from the kings");
            break;
        case 4: {
            unsigned char piece = 1, toColumn = 2, toRow = 3;
            const std::uint8_t mode = in.next();
            if (mode >= 240) {  // a missing place: the export does nothing
                xq.getlastmotion(nullptr, &toColumn, &toRow);
                check(toColumn == 2 && toRow == 3, "no place, nothing written");
                break;
            }
            xq.getlastmotion(&piece, &toColumn, &toRow);
            const xq::PlayedMove& last = engine.playedMoves[engine.plyCount];
            check(piece == last.piece, "last move's piece");
            if (engine.plyCount > 0)
                check(toColumn == last.toColumn && toRow == last.toRow, "last move's square");
            else
                check(piece == kNone, "no last move at the start");
            break;
        }
        case 5: {
            std::uint32_t plies = 0;
            switch (in.next() % 4) {
                case 0:
                    plies = in.next() % 4;
                    break;
                case 1:
                    plies = in.next32();
                    break;
                case 2:
                    plies = 0xFFFFFFFFu;
                    break;
                default:
                    plies = static_cast<std::uint32_t>(engine.plyCount) + in.next() % 3 - 1;
            }
            takeBack(xq, plies);
            break;
        }
        case 6: {
            const std::uint8_t side = sideFrom(in.next());
            std::uint8_t squares[4];
            for (auto& byte : squares) byte = in.next();
            const Snapshot before(engine);
            if (xq.movechessbylocation(side, squares[0], squares[1], squares[2], squares[3]))
                checkPlayed(before, engine, side);
            else
                check(before.sameGame(engine), "a refused move changes nothing");
            break;
        }
        case 7: {
            const std::uint8_t side = sideFrom(in.next());
            const std::uint8_t pick = in.next();
            const std::uint8_t twist = in.next();
            playListedMove(xq, side, pick, twist);
            break;
        }
        case 8:
            think(xq, sideFrom(in.next()), searches, seed);
            break;
        default: {
            // Enough for a full history, but not much more per input, to keep inputs fast.
            const int plies = std::min(in.next() * 4, kManyPliesPerInput - manyPlies);
            manyPlies += plies;
            playMany(xq, plies, in.next());
            break;
        }
    }
    xq::fuzz::checkGame(engine);
}

// A fresh engine as the library makes it (new game, level 3, the project's book, or an
// empty one), copied whole before every input so that each run starts from the same state.
const Engine& pristine(bool withBook) {
    static const auto make = [](bool book) {
        auto engine = std::make_unique<Engine>();
        engine->resetGame();
        engine->searchLevel = 3;
        if (book)
            engine->loadBookFromFile(XQ_SOURCE_DIR "/data/step.dat");
        else
            engine->bookLineCount = 0;
        return engine;
    };
    static const std::unique_ptr<Engine> withBookEngine = make(true);
    static const std::unique_ptr<Engine> emptyBookEngine = make(false);
    return withBook ? *withBookEngine : *emptyBookEngine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Input in(data, size);
    copyGame(*engine, pristine((in.next() & 1) == 0));
    Exports xq{*engine};
    xq::fuzz::checkGame(*engine);
    int searches = 0;
    int manyPlies = 0;
    for (unsigned seed = 1; !in.done(); ++seed) step(xq, in, searches, manyPlies, seed);
    return 0;
}
