// SPDX-License-Identifier: GPL-3.0-or-later
// xqtranscript: drives the engine library through its eight exports as a game does, by
// loading it at run time (LoadLibrary and GetProcAddress on Windows, dlopen and dlsym
// elsewhere), plays a fixed sequence and prints every call with its answer. Built for
// Windows and for Linux, it must print the same transcript from xqcore.dll and from
// libxqcore.so.
//
//   xqtranscript [library]     default: xqcore.dll on Windows, ./libxqcore.so elsewhere
//
// The engine reads its book from step.dat in the current directory when it is loaded, so
// the program first writes there a book of one line, and is run in a folder of its own.
// Where the library's answer is fixed by the rules (a move accepted or refused, a book
// move, a decided game), the program checks it too and exits with 1 on a mismatch.
#include <cstdint>
#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using RestartFn = void (*)();
using SetSearchDepFn = void (*)(unsigned char);
using GetBoardFn = unsigned char (*)(unsigned char, unsigned char);
using GetWinnerFn = unsigned char (*)();
using GetLastMotionFn = void (*)(unsigned char*, unsigned char*, unsigned char*);
using BackstepFn = void (*)(std::uint32_t);
using MoveFn = unsigned char (*)(unsigned char, unsigned char, unsigned char, unsigned char,
                                 unsigned char);
using ThinkFn = std::int32_t (*)(unsigned char);

// The library's eight functions, found by name.
struct Exports {
    RestartFn restart = nullptr;
    SetSearchDepFn setsearchdep = nullptr;
    GetBoardFn getboardbylocation = nullptr;
    GetWinnerFn getwinner = nullptr;
    GetLastMotionFn getlastmotion = nullptr;
    BackstepFn backstep = nullptr;
    MoveFn movechessbylocation = nullptr;
    ThinkFn think = nullptr;
};

#if defined(_WIN32)
using Handle = HMODULE;
const char* const kDefaultLibrary = "xqcore.dll";
Handle openLibrary(const char* path) {
    return LoadLibraryA(path);
}
void closeLibrary(Handle library) {
    FreeLibrary(library);
}
// Through void (*)(), which converts to and from every function pointer type.
using AnyFunction = void (*)();
AnyFunction findFunction(Handle library, const char* name) {
    return reinterpret_cast<AnyFunction>(GetProcAddress(library, name));
}
#else
using Handle = void*;
const char* const kDefaultLibrary = "./libxqcore.so";
Handle openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
void closeLibrary(Handle library) {
    dlclose(library);
}
using AnyFunction = void (*)();
AnyFunction findFunction(Handle library, const char* name) {
    return reinterpret_cast<AnyFunction>(dlsym(library, name));
}
#endif

template <typename Function>
bool bind(Handle library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(findFunction(library, name));
    if (function == nullptr) std::fprintf(stderr, "xqtranscript: no export %s\n", name);
    return function != nullptr;
}

bool bindAll(Handle library, Exports& e) {
    bool ok = bind(library, "restart", e.restart);
    ok = bind(library, "setsearchdep", e.setsearchdep) && ok;
    ok = bind(library, "getboardbylocation", e.getboardbylocation) && ok;
    ok = bind(library, "getwinner", e.getwinner) && ok;
    ok = bind(library, "getlastmotion", e.getlastmotion) && ok;
    ok = bind(library, "backstep", e.backstep) && ok;
    ok = bind(library, "movechessbylocation", e.movechessbylocation) && ok;
    ok = bind(library, "think", e.think) && ok;
    return ok;
}

struct Ply {
    unsigned char fromColumn, fromRow, toColumn, toRow;
};

struct Motion {
    unsigned char piece, toColumn, toRow;
};

// The book's one line, side 0 first: a central cannon, both horses out, chariots up.
constexpr Ply kBookLine[] = {
    {1, 2, 4, 2}, {1, 9, 2, 7}, {1, 0, 2, 2}, {0, 9, 1, 9},
    {0, 0, 1, 0}, {7, 9, 6, 7}, {7, 0, 6, 2}, {7, 7, 7, 3},
};

// step.dat: four bytes a move, a byte of 10 or more ends the line.
bool writeBook() {
    std::FILE* file = std::fopen("step.dat", "wb");
    if (file == nullptr) return false;
    for (const Ply& ply : kBookLine) {
        const unsigned char bytes[4] = {ply.fromColumn, ply.fromRow, ply.toColumn, ply.toRow};
        std::fwrite(bytes, 1, 4, file);
    }
    std::fputc('\n', file);
    return std::fclose(file) == 0;
}

class Transcript {
  public:
    explicit Transcript(const Exports& exports) : e(exports) {}

    int failures() const { return failures_; }

    void section(const char* title) { std::printf("\n== %s\n", title); }

    void restart() {
        e.restart();
        std::printf("restart()\n");
    }

    void level(unsigned char level) {
        e.setsearchdep(level);
        std::printf("setsearchdep(%u)\n", level);
    }

    // Plays a move and checks the answer against `expected` (1 played, 0 refused).
    void move(unsigned char side, Ply ply, unsigned char expected) {
        const unsigned char result =
            e.movechessbylocation(side, ply.fromColumn, ply.fromRow, ply.toColumn, ply.toRow);
        std::printf("movechessbylocation(%u, %u,%u -> %u,%u) = %u", side, ply.fromColumn,
                    ply.fromRow, ply.toColumn, ply.toRow, result);
        check(result == expected, expected ? "the move is played" : "the move is refused");
        if (result) printLastMotion();
        std::printf("\n");
    }

    std::int32_t think(unsigned char side) {
        const std::int32_t nodes = e.think(side);
        std::printf("think(%u) = %ld", side, static_cast<long>(nodes));
        printLastMotion();
        std::printf("\n");
        return nodes;
    }

    void backstep(std::uint32_t plies) {
        e.backstep(plies);
        std::printf("backstep(%lu)", static_cast<unsigned long>(plies));
        printLastMotion();
        std::printf("\n");
    }

    unsigned char winner() {
        const unsigned char winner = e.getwinner();
        std::printf("getwinner() = %u\n", winner);
        return winner;
    }

    unsigned char square(unsigned char column, unsigned char row) {
        const unsigned char code = e.getboardbylocation(column, row);
        std::printf("getboardbylocation(%u, %u) = %u\n", column, row, code);
        return code;
    }

    // The whole board, row 9 at the top: each square's piece code, "." for an empty one.
    void board() {
        std::printf("board:\n");
        for (int row = 9; row >= 0; --row) {
            std::string line = "  ";
            for (int column = 0; column < 9; ++column) {
                const unsigned char code = e.getboardbylocation(static_cast<unsigned char>(column),
                                                                static_cast<unsigned char>(row));
                char cell[8];
                if (code == 255)
                    std::snprintf(cell, sizeof cell, "  .");
                else
                    std::snprintf(cell, sizeof cell, "%3u", code);
                line += cell;
            }
            std::printf("%s\n", line.c_str());
        }
    }

    // The last ply as getlastmotion reports it.
    Motion lastMotion() {
        Motion motion{};
        e.getlastmotion(&motion.piece, &motion.toColumn, &motion.toRow);
        return motion;
    }

    void check(bool holds, const char* what) {
        if (holds) return;
        ++failures_;
        std::printf("  [MISMATCH: expected %s]", what);
        std::fprintf(stderr, "xqtranscript: expected %s\n", what);
    }

  private:
    void printLastMotion() {
        const Motion last = lastMotion();
        std::printf("  last: piece %u to %u,%u", last.piece, last.toColumn, last.toRow);
    }

    const Exports& e;
    int failures_ = 0;
};

void movesAndTakeBacks(Transcript& t) {
    t.section("moves accepted and refused, take-backs");
    t.restart();
    t.board();
    t.move(0, {4, 3, 4, 5}, 0);  // a pawn moves one step only
    t.move(0, {1, 9, 2, 7}, 0);  // the other side's horse
    t.move(2, {1, 2, 4, 2}, 0);  // no such side
    t.move(0, {4, 4, 4, 5}, 0);  // an empty square
    t.move(0, {9, 0, 8, 0}, 0);  // off the board
    t.move(0, {1, 0, 1, 2}, 0);  // a horse moves like a horse
    t.move(0, {0, 0, 0, 3}, 0);  // a chariot does not pass its own pawn
    t.move(0, {4, 0, 4, 2}, 0);  // the king keeps to one step
    t.move(0, {2, 0, 4, 2}, 1);  // an elephant
    t.move(1, {1, 7, 1, 0}, 1);  // a cannon captures over a screen
    t.move(0, {0, 0, 1, 0}, 1);  // the chariot takes it back
    t.square(1, 0);
    t.square(1, 7);
    t.square(9, 9);
    t.backstep(1);
    t.backstep(5);  // more plies than were played: nothing
    t.backstep(2);
    t.backstep(0);
    t.board();
}

void bookGame(Transcript& t) {
    t.section("a game through the book");
    t.restart();
    t.level(3);
    const int plies = static_cast<int>(sizeof kBookLine / sizeof kBookLine[0]);
    for (int ply = 0; ply < plies; ply += 2) {
        t.move(0, kBookLine[ply], 1);
        const std::int32_t nodes = t.think(1);
        const Ply bookMove = kBookLine[ply + 1];
        const Motion played = t.lastMotion();
        t.check(
            nodes == 0 && played.toColumn == bookMove.toColumn && played.toRow == bookMove.toRow,
            "the book's move, with no search");
    }
    // The line has ended: the engine searches.
    t.move(0, {0, 3, 0, 4}, 1);
    t.check(t.think(1) > 0, "a search after the book's line");
    t.board();
    t.backstep(2);
    t.backstep(2);
    t.check(t.think(0) == 0, "the book's move again after a take-back");
}

void levels(Transcript& t) {
    t.section("levels 3, 5 and 7");
    t.restart();
    t.move(0, {2, 3, 2, 4}, 1);  // leaves the book
    for (const unsigned char level : {3, 5, 7}) {
        t.level(level);
        t.check(t.think(1) > 0, "a search");
        t.level(level);
        t.check(t.think(0) > 0, "a search");
    }
    t.level(4);  // not a level: ignored
    t.check(t.think(1) > 0, "a search");
    t.board();
}

void decidedGame(Transcript& t) {
    t.section("a decided game");
    t.restart();
    const Ply plies[] = {
        {1, 2, 4, 2}, {1, 9, 2, 7}, {4, 3, 4, 4}, {7, 9, 6, 7}, {4, 4, 4, 5},
        {0, 9, 0, 8}, {4, 5, 4, 6}, {8, 9, 8, 8}, {4, 2, 4, 9},  // the cannon takes the king
    };
    unsigned char side = 0;
    for (const Ply& ply : plies) {
        t.check(t.winner() == 255, "no winner yet");
        t.move(side, ply, 1);
        side ^= 1;
    }
    t.check(t.winner() == 0, "side 0 has won");
    t.check(t.think(1) == 0, "no search once the game is decided");
    t.board();
    t.backstep(1);
    t.check(t.winner() == 255, "no winner after the take-back");
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The same bytes as on Linux: "\n", not "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const char* path = argc > 1 ? argv[1] : kDefaultLibrary;
    if (!writeBook()) {
        std::fprintf(stderr, "xqtranscript: cannot write step.dat in the current directory\n");
        return 1;
    }
    Handle library = openLibrary(path);
    if (library == nullptr) {
        std::fprintf(stderr, "xqtranscript: cannot load %s\n", path);
        return 1;
    }
    Exports exports;
    if (!bindAll(library, exports)) return 1;

    Transcript transcript(exports);
    std::printf("xqtranscript: the eight exports found\n");
    movesAndTakeBacks(transcript);
    bookGame(transcript);
    levels(transcript);
    decidedGame(transcript);
    closeLibrary(library);
    std::printf("\nend, %d mismatches\n", transcript.failures());
    return transcript.failures() == 0 ? 0 : 1;
}
