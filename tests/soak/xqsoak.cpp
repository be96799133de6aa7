// SPDX-License-Identifier: GPL-3.0-or-later
// xqsoak: plays many whole games engine against engine through the eight exports of the
// real library, as the game window would: both sides think, at mixed levels, with random
// moves, take-backs and restarts sprinkled in. After every call it checks what the
// exports show against a board of its own that follows every accepted move, so any
// corruption of the engine's state is caught at the call that caused it.
//
//   xqsoak [--games=N] [--seed=S] [--levels=3,5,7] [--cap=PLIES] [--random=PERCENT]
//          [--verbose]
//
// --levels: each side's level for a game is drawn from this list (repeat a level to make
// it likelier). --cap: a game still going after this many plies counts as capped.
// --random: the share of plies played as random tries of a player instead of think
// (about 8 % unless given); more of them make the games shorter and wilder.
// The engine reads the book "step.dat" from the current directory, so run it from the
// folder that holds the book to soak book play as well. Everything, the book's draws
// included, follows from the seed. Exits with 1 at the first broken invariant, after
// printing the calls of that game.
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "xqcore.h"

namespace {

constexpr std::uint8_t kNone = 255;
using Board = std::array<std::uint8_t, 90>;  // [column * 10 + row]

// The starting board, column by column from row 0 to row 9.
Board startingBoard() {
    Board board;
    board.fill(kNone);
    const std::uint8_t backRank[9] = {0, 2, 6, 8, 10, 9, 7, 3, 1};
    for (int column = 0; column < 9; ++column) {
        board[column * 10 + 0] = backRank[column];
        board[column * 10 + 9] = static_cast<std::uint8_t>(20 + backRank[column]);
    }
    board[1 * 10 + 2] = 4;
    board[7 * 10 + 2] = 5;
    board[1 * 10 + 7] = 24;
    board[7 * 10 + 7] = 25;
    for (int i = 0; i < 5; ++i) {
        board[(2 * i) * 10 + 3] = static_cast<std::uint8_t>(11 + i);
        board[(2 * i) * 10 + 6] = static_cast<std::uint8_t>(31 + i);
    }
    return board;
}

Board readBoard() {
    Board board;
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 10; ++row)
            board[column * 10 + row] = getboardbylocation(static_cast<unsigned char>(column),
                                                          static_cast<unsigned char>(row));
    return board;
}

struct Options {
    long games = 100;
    unsigned seed = 1;
    std::vector<int> levels = {3, 5, 7};
    int cap = 300;
    int randomPerMille = 80;
    bool verbose = false;
};

struct Totals {
    long games = 0, plies = 0, thinkPlies = 0, randomPlies = 0, bookPlies = 0;
    long takeBacks = 0, refusedTries = 0;
    long redWins = 0, blackWins = 0, capped = 0, noMove = 0, restarted = 0;
};

// One played ply as the soak remembers it.
struct Ply {
    std::uint8_t piece, fromSquare, toSquare;
};

class Soak {
  public:
    explicit Soak(const Options& options) : options_(options), random_(options.seed) {}

    bool run() {
        std::srand(options_.seed);  // the library's book draws use the C library's generator
        for (long game = 0; game < options_.games; ++game) {
            if (!playGame(game)) return false;
        }
        return true;
    }

    const Totals& totals() const { return totals_; }

  private:
    int uniform(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool chance(int percent) { return uniform(1000) < percent * 10; }

    void log(const char* format, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0) {
        char line[128];
        std::snprintf(line, sizeof line, format, a, b, c, d, e);
        calls_.emplace_back(line);
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "xqsoak: invariant broken in game %ld at ply %zu: %s\n", game_,
                     plies_.size(), what);
        std::fprintf(stderr, "calls of this game since restart (seed %u):\n", options_.seed);
        for (const std::string& call : calls_) std::fprintf(stderr, "  %s\n", call.c_str());
        return false;
    }

    // What the exports show must match the board kept here.
    bool checkState() {
        const Board shown = readBoard();
        bool seen[256] = {};
        for (const std::uint8_t code : shown) {
            if (code == kNone) continue;
            if (!((code <= 15) || (code >= 20 && code <= 35)))
                return fail("a square holds no piece code");
            if (seen[code]) return fail("a piece stands on two squares");
            seen[code] = true;
        }
        if (shown != board_) return fail("the board differs from the moves played");
        const std::uint8_t expectedWinner = !seen[10] ? 1 : !seen[30] ? 0 : kNone;
        if (getwinner() != expectedWinner) return fail("getwinner disagrees with the kings");
        if (getboardbylocation(9, 0) != kNone || getboardbylocation(0, 10) != kNone ||
            getboardbylocation(255, 255) != kNone)
            return fail("a square off the board is not empty");
        unsigned char piece = 0, column = 0, row = 0;
        getlastmotion(&piece, &column, &row);
        if (plies_.empty()) {
            if (piece != kNone) return fail("a last move before the first ply");
        } else {
            const Ply& last = plies_.back();
            if (piece != last.piece || column * 10 + row != last.toSquare)
                return fail("getlastmotion is not the last ply");
        }
        return true;
    }

    void record(std::uint8_t piece, int from, int to) {
        board_[to] = piece;
        board_[from] = kNone;
        boards_.push_back(board_);
        plies_.push_back({piece, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
        ++totals_.plies;
    }

    int findPiece(std::uint8_t code) const {
        for (int square = 0; square < 90; ++square)
            if (board_[square] == code) return square;
        return -1;
    }

    // think for the side to move. Returns false on a broken invariant; sets moved.
    bool engineMove(int side, bool& moved) {
        const int level = levels_[side];
        setsearchdep(static_cast<unsigned char>(level));
        log("setsearchdep(%d); think(%d)", level, side);
        const std::int32_t leaves = think(static_cast<unsigned char>(side));
        if (leaves < 0) return fail("think returned a negative count");
        const Board shown = readBoard();
        moved = shown != board_;
        if (!moved) return checkState();
        unsigned char piece = 0, column = 0, row = 0;
        getlastmotion(&piece, &column, &row);
        if (piece / 20 != side) return fail("think moved a piece of the other side");
        const int from = findPiece(piece);
        if (from < 0 || column > 8 || row > 9) return fail("think's move makes no sense");
        if (board_[column * 10 + row] != kNone && board_[column * 10 + row] / 20 == side)
            return fail("think captured its own piece");
        record(piece, from, column * 10 + row);
        ++totals_.thinkPlies;
        if (leaves == 0 && plies_.size() <= 30) ++totals_.bookPlies;
        return checkState();
    }

    // A move as a player might try it: random own piece to a random square, until one is
    // accepted. Every refused try must leave the game as it was.
    bool randomMove(int side, bool& moved) {
        moved = false;
        for (int attempt = 0; attempt < 60 && !moved; ++attempt) {
            std::vector<int> own;
            for (int square = 0; square < 90; ++square)
                if (board_[square] != kNone && board_[square] / 20 == side) own.push_back(square);
            if (own.empty()) return true;
            const int from = own[uniform(static_cast<int>(own.size()))];
            const int to = uniform(100);  // a few targets off the board too
            const int wrongSide = chance(10) ? 1 - side : side;
            const int fc = from / 10, fr = from % 10, tc = to / 10, tr = to % 10;
            log("movechessbylocation(%d, %d, %d, %d, %d)", wrongSide, fc, fr, tc, tr);
            const unsigned char result =
                movechessbylocation(static_cast<unsigned char>(wrongSide),
                                    static_cast<unsigned char>(fc), static_cast<unsigned char>(fr),
                                    static_cast<unsigned char>(tc), static_cast<unsigned char>(tr));
            if (result == 1) {
                if (wrongSide != side) return fail("a move of the other side's piece was played");
                if (tc > 8 || tr > 9) return fail("a move off the board was played");
                if (board_[to] != kNone && board_[to] / 20 == side)
                    return fail("a move onto an own piece was played");
                record(board_[from], from, to);
                ++totals_.randomPlies;
                moved = true;
            } else if (result != 0) {
                return fail("movechessbylocation answered neither 0 nor 1");
            } else {
                ++totals_.refusedTries;
            }
            if (!checkState()) return false;
        }
        return true;
    }

    bool takeBack(std::uint32_t plies) {
        log("backstep(%d)", static_cast<int>(plies));
        backstep(plies);
        if (plies <= plies_.size()) {
            for (std::uint32_t i = 0; i < plies; ++i) {
                boards_.pop_back();
                plies_.pop_back();
            }
            board_ = boards_.back();
            if (plies > 0) ++totals_.takeBacks;
        }
        return checkState();
    }

    bool startGame() {
        calls_.clear();
        log("restart()");
        restart();
        board_ = startingBoard();
        boards_.assign(1, board_);
        plies_.clear();
        for (int& level : levels_)
            level = options_.levels[uniform(static_cast<int>(options_.levels.size()))];
        return checkState();
    }

    bool playGame(long game) {
        game_ = game;
        if (!startGame()) return false;
        const char* result = nullptr;
        while (result == nullptr) {
            const int side = static_cast<int>(plies_.size() % 2);
            if (static_cast<int>(plies_.size()) >= options_.cap) {
                result = "capped";
                ++totals_.capped;
                break;
            }
            const int roll = uniform(1000);
            bool moved = true;
            if (roll < 30 && plies_.size() >= 2) {
                if (!takeBack(2)) return false;  // the window's take-back: one move each
                continue;
            }
            if (roll < 35) {
                if (!takeBack(chance(50) ? static_cast<std::uint32_t>(plies_.size()) + 1
                                         : 0xFFFFFFFFu))  // more than was played: ignored
                    return false;
                continue;
            }
            if (roll < 38) {
                result = "restarted";
                ++totals_.restarted;
                break;
            }
            if (roll < 40 + options_.randomPerMille) {
                if (!randomMove(side, moved)) return false;
                if (!moved && !engineMove(side, moved)) return false;
            } else {
                if (!engineMove(side, moved)) return false;
            }
            if (!moved) {
                result = "no move";
                ++totals_.noMove;
                break;
            }
            const unsigned char winner = getwinner();
            if (winner != kNone) {
                result = winner == 0 ? "red wins" : "black wins";
                ++(winner == 0 ? totals_.redWins : totals_.blackWins);
                // A decided game: think plays nothing and says so.
                log("think(%d)", 1 - side);
                if (think(static_cast<unsigned char>(1 - side)) != 0)
                    return fail("think searched in a decided game");
                if (!checkState()) return false;
            }
        }
        ++totals_.games;
        if (options_.verbose) {
            std::printf("game %ld: %s after %zu plies (levels %d/%d)\n", game, result,
                        plies_.size(), levels_[0], levels_[1]);
            std::fflush(stdout);
        }
        return true;
    }

    Options options_;
    std::mt19937 random_;
    Totals totals_;
    long game_ = 0;
    int levels_[2] = {3, 3};
    Board board_{};
    std::vector<Board> boards_;
    std::vector<Ply> plies_;
    std::vector<std::string> calls_;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return arg.compare(0, length, name) == 0 ? arg.c_str() + length : nullptr;
        };
        if (const char* games = value("--games=")) {
            options.games = std::atol(games);
        } else if (const char* seed = value("--seed=")) {
            options.seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
        } else if (const char* cap = value("--cap=")) {
            options.cap = std::atoi(cap);
        } else if (const char* percent = value("--random=")) {
            options.randomPerMille = std::atoi(percent) * 10;
        } else if (const char* levels = value("--levels=")) {
            options.levels.clear();
            for (const char* p = levels; *p != '\0'; ++p)
                if (*p == '3' || *p == '5' || *p == '7') options.levels.push_back(*p - '0');
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            return false;
        }
    }
    return options.games > 0 && options.cap > 0 && options.cap < 999 && !options.levels.empty() &&
           options.randomPerMille >= 0 && options.randomPerMille <= 960;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: xqsoak [--games=N] [--seed=S] [--levels=3,5,7] [--cap=PLIES] "
                     "[--random=PERCENT] [--verbose]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Soak soak(options);
    const bool ok = soak.run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Totals& t = soak.totals();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "xqsoak: %ld games, %ld plies (%ld by think, %ld of them from the book; "
        "%ld random), %ld take-backs, %ld refused tries\n",
        t.games, t.plies, t.thinkPlies, t.bookPlies, t.randomPlies, t.takeBacks, t.refusedTries);
    std::printf(
        "results: red wins %ld, black wins %ld, capped at %d plies %ld, no move %ld, "
        "restarted %ld\n",
        t.redWins, t.blackWins, options.cap, t.capped, t.noMove, t.restarted);
    std::printf("peak memory: %ld KiB, time: %.1f s\n", usage.ru_maxrss, seconds);
    std::printf("%s\n", ok ? "all invariants held" : "FAILED");
    return ok ? 0 : 1;
}
