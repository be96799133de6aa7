// SPDX-License-Identifier: GPL-3.0-or-later
// The one Engine: the game's current position and history, the search's working
// storage and the opening book, all in fixed arrays. Created once when the library
// is loaded and never copied; nothing is allocated after that.
//
// Where its members are defined:
//   engine.cpp          the constructor and destructor, the search threads
//                       (setSearchThreads, searchThreads, endSearchThreads,
//                       endSearchThreadsAtUnload, searchThreadsRunning) and evaluate,
//                       which gives the game's ply count to eval/evaluate.h
//   game_state.cpp      resetGame, setLevel, pieceAt, winner
//   move_execution.cpp  makeMove, isLegalMove, takeBack, lastMove
//   repetition.cpp      barredMove (the repetition guard)
//   book.cpp            loadBook, loadBookFromFile, loadBookFromStream, probeBook
//   search/search.cpp   search (the search's own parts are in search/)
//   move_choice.cpp     chooseMove
//   exports.cpp         creates the one Engine and calls it from the eight exports
// Move generation is not a member: it belongs to the rules library (rules/rules.h),
// which the game window links too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "rules/position.h"
#include "rules/rules.h"
#include "search/thread_count.h"

namespace xq {

class SearchPool;

constexpr int kMaxPlies = 999;        // history holds plies 0-999
constexpr int kSearchPositions = 23;  // positions[0] is the game, 1.. the search depths
constexpr int kSearchMoveLists = 22;

class Engine {
  public:
    // Every field starts at zero except the history and the book lines, which are always
    // written before they are read (a ply's entry when it is played, a line when the book
    // is loaded). Leaving them unset keeps their 1.4 MB of pages untouched until used; the
    // constructor is user-provided so that `Engine()` does not zero them either.
    // The search runs on the number of threads searchThreadsFromEnvironment gives.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- game state (exports restart, setsearchdep, getboardbylocation, getwinner)
    void resetGame();
    void setLevel(unsigned level);  // only the low 8 bits count: 3 -> 3, 5 -> 5, 7 -> 6
    std::uint8_t pieceAt(std::uint8_t column, std::uint8_t row) const;
    std::uint8_t winner() const;  // 0 or 1: the side that captured a king; 255 otherwise

    // --- playing moves, history, repetition guard
    std::uint8_t makeMove(std::uint8_t side, std::uint8_t fromColumn, std::uint8_t fromRow,
                          std::uint8_t toColumn, std::uint8_t toRow);
    bool isLegalMove(std::uint8_t side, std::uint8_t pieceNumber, std::uint8_t toColumn,
                     std::uint8_t toRow) const;
    void takeBack(std::uint32_t plies);
    void lastMove(std::uint8_t* piece, std::uint8_t* toColumn, std::uint8_t* toRow) const;
    // The move the repetition guard bars for the side about to move in the game's current
    // position (an entry of playedMoves), or nullptr when it bars none. Changes nothing:
    // the caller passes it to generateMoves.
    const PlayedMove* barredMove() const;

    // --- opening book
    void loadBook();                          // "step.dat" in the current directory
    void loadBookFromFile(const char* path);  // a missing file gives an empty book
    void loadBookFromStream(std::FILE* file);
    std::uint8_t probeBook(std::uint8_t side);

    // --- evaluation, search, move choice
    float evaluate(const Position& position) const;
    float search(std::uint8_t depth, std::uint8_t side, float parentBest);
    std::int32_t chooseMove(std::uint8_t side);
    // The threads a search runs on, 1 to kMaxSearchThreads: the calling thread and as
    // many helpers as it takes, started at the first search that needs them and waiting
    // between searches. Every count gives the same moves and node counts. Setting it
    // waits for the old helpers to end and allocates the new ones' storage; with too
    // little memory for them the search runs on one thread.
    void setSearchThreads(int count);
    int searchThreads() const;
    // Ends the helper threads and waits for them; the next search that shares its work
    // starts new ones.
    void endSearchThreads();
    // For the unloading of the library: ends the helper threads without waiting for
    // them to return (the loader's lock on Windows would keep them from returning).
    void endSearchThreadsAtUnload();
    // Whether helper threads are running: from the first search that shares its work
    // until they are ended.
    bool searchThreadsRunning() const;

    // The fields, each with the part of the engine that owns it (writes it; the others
    // only read it). No code depends on their order: the Engine is never copied or
    // written out as bytes. They stay open to the engine's own code and its tests, which
    // set up games and searches through them; the pool is the search's alone.

    // The game (game_state.cpp, move_execution.cpp): positions[0] is the game's
    // position, history[p] the position after ply p and playedMoves[p] its move.
    PlayedMove playedMoves[kMaxPlies + 1]{};
    Position history[kMaxPlies + 1];
    std::int32_t plyCount{};
    std::uint8_t searchLevel{};  // setLevel

    // The search's working storage (search/search.cpp, move_choice.cpp): the positions
    // of the depths below the game's, their move lists and ordering scores, the root's
    // best move, the bytes its sort exchanges moves through and the leaves counted.
    Position positions[kSearchPositions]{};
    MoveList searchMoves[kSearchMoveLists]{};
    Move bestMove{};
    std::uint8_t swapMove[5]{};
    std::int32_t nodeCount{};
    float moveScores[kMaxMoves]{};

    // The opening book (book.cpp): its lines, and whether it may still match the game.
    BookLine bookLines[kBookLines];
    std::int32_t bookUsable{};
    std::int32_t bookLineCount{};

  private:
    // The helper threads, when the search runs on more than one (engine.cpp).
    std::unique_ptr<SearchPool> pool_;
};

// The thread count XQCORE_THREADS asks for, else the default for the processors the
// process may use (thread_count.h).
int searchThreadsFromEnvironment();

}  // namespace xq
