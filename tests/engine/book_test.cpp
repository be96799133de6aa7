// SPDX-License-Identifier: GPL-3.0-or-later
// The opening book: the loader on small byte-exact fixtures, the probe through move
// choice, and the load-time path of the real library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "test_board.h"
#include "xqcore.h"

namespace xq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kCannonToCentre = {1, 2, 4, 2};
const Bytes kHorseOut = {7, 9, 6, 7};  // side 1's right horse, mirrored (1, 9) to (2, 7)
const Bytes kNewline = {'\n'};

void expectSlot(const Engine& engine, int line, int slot, const Bytes& move) {
    const BookMove& stored = engine.bookLines[line].slots[slot];
    EXPECT_EQ(move, (Bytes{stored.fromColumn, stored.fromRow, stored.toColumn, stored.toRow}))
        << "line " << line << " slot " << slot;
}

void expectEndAt(const Engine& engine, int line, int slot) {
    EXPECT_EQ(kBookEndMarker, engine.bookLines[line].slots[slot].toColumn)
        << "line " << line << " slot " << slot;
}

class Book : public ::testing::Test {
  protected:
    void SetUp() override { engine = test::newEngine(); }

    std::unique_ptr<Engine> engine;
};

// --- the loader

TEST_F(Book, SingleLineWithoutTrailingSeparator) {
    test::loadBookBytes(*engine, kCannonToCentre);
    EXPECT_EQ(1, engine->bookLineCount);
    expectSlot(*engine, 0, 0, kCannonToCentre);
    expectEndAt(*engine, 0, 1);
}

TEST_F(Book, EverySeparatorEndsALine) {
    struct Case {
        const char* name;
        Bytes bytes;
        int lines;
        std::vector<int> moves;  // moves per line
    };
    const Case cases[] = {
        {"empty file", {}, 1, {0}},
        {"a lone separator", kNewline, 2, {0, 0}},
        {"trailing separator", kCannonToCentre + kNewline, 2, {1, 0}},
        {"CR LF lines",
         kCannonToCentre + Bytes{13, 10} + kHorseOut + Bytes{13, 10},
         5,
         {1, 0, 1, 0, 0}},
        {"any byte of 10 or more", kCannonToCentre + Bytes{200} + kHorseOut, 2, {1, 1}},
        {"two moves", kCannonToCentre + kHorseOut, 1, {2}},
        {"bytes after the first are not separators", Bytes{1, 10, 13, 255} + kHorseOut, 1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::loadBookBytes(*engine, c.bytes);
        ASSERT_EQ(c.lines, engine->bookLineCount);
        for (int line = 0; line < c.lines; ++line) expectEndAt(*engine, line, c.moves[line]);
    }
    test::loadBookBytes(*engine, Bytes{1, 10, 13, 255} + kHorseOut);
    expectSlot(*engine, 0, 0, {1, 10, 13, 255});  // stored without any check
}

TEST_F(Book, MoveCutShortByTheEndOfTheFileIsDropped) {
    for (const Bytes& tail : {Bytes{7}, Bytes{7, 9}, Bytes{7, 9, 6}}) {
        test::loadBookBytes(*engine, kCannonToCentre + tail);
        EXPECT_EQ(1, engine->bookLineCount);
        expectSlot(*engine, 0, 0, kCannonToCentre);
        expectEndAt(*engine, 0, 1);
    }
}

TEST_F(Book, LineOfMoreThanThirtyMovesKeepsItsFirstThirty) {
    Bytes bytes;
    for (int move = 0; move < 33; ++move) bytes = bytes + Bytes{std::uint8_t(move % 9), 1, 2, 3};
    bytes = bytes + kNewline + kHorseOut;
    test::loadBookBytes(*engine, bytes);
    ASSERT_EQ(2, engine->bookLineCount);
    expectSlot(*engine, 0, 0, {0, 1, 2, 3});
    expectSlot(*engine, 0, 29, {29 % 9, 1, 2, 3});
    expectEndAt(*engine, 0, 30);
    // The bytes beyond were read as moves, so the next line starts where it should.
    expectSlot(*engine, 1, 0, kHorseOut);
    expectEndAt(*engine, 1, 1);
}

TEST_F(Book, MoreThanTenThousandLinesStopsAtTenThousand) {
    Bytes bytes;
    for (int line = 0; line < kBookLines + 5; ++line)
        bytes.insert(bytes.end(),
                     {std::uint8_t(line % 9), std::uint8_t(line / 9 % 10), 4, 2, '\n'});
    test::loadBookBytes(*engine, bytes);
    EXPECT_EQ(kBookLines, engine->bookLineCount);
    expectSlot(*engine, kBookLines - 1, 0,
               {std::uint8_t((kBookLines - 1) % 9), std::uint8_t((kBookLines - 1) / 9 % 10), 4, 2});
    expectEndAt(*engine, kBookLines - 1, 1);
}

TEST_F(Book, MissingOrUnreadableFileGivesAnEmptyBook) {
    engine->bookLineCount = 7;
    engine->loadBookFromFile("/nonexistent/step.dat");
    EXPECT_EQ(0, engine->bookLineCount);

    // A folder opens on some systems but cannot be read.
    const fs::path folder = fs::temp_directory_path() / ("xqbook-dir-" + std::to_string(getpid()));
    fs::create_directories(folder);
    engine->bookLineCount = 7;
    engine->loadBookFromFile(folder.c_str());
    EXPECT_EQ(0, engine->bookLineCount);
    fs::remove_all(folder);

    // The engine then searches.
    EXPECT_GT(engine->chooseMove(0), 0);
    EXPECT_EQ(1, engine->plyCount);
}

// --- the probe, through move choice

TEST_F(Book, EngineOpeningPlaysTheLineOrItsMirrorImage) {
    test::loadBookBytes(*engine, kCannonToCentre);
    std::set<int> pieces;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        engine->resetGame();
        engine->nodeCount = 12345;
        ASSERT_EQ(0, engine->chooseMove(0));
        EXPECT_EQ(12345, engine->nodeCount);  // no search ran
        EXPECT_EQ(1, engine->bookUsable);
        std::uint8_t piece, column, row;
        engine->lastMove(&piece, &column, &row);
        EXPECT_EQ(4, column);
        EXPECT_EQ(2, row);
        pieces.insert(piece);
    }
    // The line counts as stored and mirrored: both cannons come out.
    EXPECT_EQ((std::set<int>{4, 5}), pieces);
}

TEST_F(Book, MirroredMatchAnswersMirrored) {
    test::loadBookBytes(*engine, kCannonToCentre + kHorseOut);
    ASSERT_EQ(1, engine->makeMove(0, 7, 2, 4, 2));  // the mirror image of the book's move
    EXPECT_EQ(0, engine->chooseMove(1));
    EXPECT_EQ(2, engine->plyCount);
    const PlayedMove& reply = engine->playedMoves[2];
    EXPECT_EQ((Bytes{22, 1, 9, 2, 7}),
              (Bytes{reply.piece, reply.fromColumn, reply.fromRow, reply.toColumn, reply.toRow}));
}

TEST_F(Book, DirectMatchAnswersAsStored) {
    test::loadBookBytes(*engine, kCannonToCentre + kHorseOut);
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
    EXPECT_EQ(0, engine->chooseMove(1));
    const PlayedMove& reply = engine->playedMoves[2];
    EXPECT_EQ(23, reply.piece);
    EXPECT_EQ(6, reply.toColumn);
    EXPECT_EQ(7, reply.toRow);
}

TEST_F(Book, DrawCountsCandidatesInLineOrder) {
    // After side 0's cannon from (1, 2) to the centre, three lines match: the first as
    // stored (a soldier reply), the second mirrored (it opens with the other cannon; its
    // horse reply comes out mirrored), the third as stored (the other horse).
    const Bytes lines = kCannonToCentre + Bytes{6, 6, 6, 5} + kNewline + Bytes{7, 2, 4, 2} +
                        kHorseOut + kNewline + kCannonToCentre + kHorseOut;
    test::loadBookBytes(*engine, lines);
    const int replyOfDraw[3] = {34, 22, 23};
    std::set<int> replies;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        const int draw = std::rand() % 3;
        std::srand(seed);
        engine->resetGame();
        ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
        ASSERT_EQ(0, engine->chooseMove(1));
        const int piece = engine->playedMoves[2].piece;
        EXPECT_EQ(replyOfDraw[draw], piece) << "seed " << seed;
        replies.insert(piece);
    }
    EXPECT_EQ((std::set<int>{22, 23, 34}), replies);
}

TEST_F(Book, EmptyLineAtThePlyOfTheGameYieldsNoMove) {
    // An empty file is one empty line: it matches at ply 0 and has no move.
    test::loadBookBytes(*engine, {});
    ASSERT_EQ(1, engine->bookLineCount);
    EXPECT_EQ(0, engine->probeBook(0));
    EXPECT_EQ(0, engine->plyCount);
    EXPECT_GT(engine->chooseMove(0), 0);  // so the engine searches
    EXPECT_EQ(0, engine->bookUsable);
    EXPECT_EQ(1, engine->plyCount);
}

TEST_F(Book, EndOfTheLineEndsBookPlay) {
    test::loadBookBytes(*engine, kCannonToCentre + kHorseOut + Bytes{1, 0, 2, 2});
    ASSERT_EQ(1, engine->makeMove(0, 1, 2, 4, 2));
    ASSERT_EQ(0, engine->chooseMove(1));  // (7, 9) to (6, 7) from the book
    ASSERT_EQ(1, engine->makeMove(0, 1, 0, 2, 2));
    // The line matches all three plies and has no fourth move: no book move, a search.
    EXPECT_EQ(0, engine->probeBook(1));
    EXPECT_EQ(3, engine->plyCount);
    EXPECT_GT(engine->chooseMove(1), 0);
    EXPECT_EQ(0, engine->bookUsable);
    EXPECT_EQ(4, engine->plyCount);
}

TEST_F(Book, BookMovesAreValidatedLikeAnyOther) {
    struct Case {
        const char* name;
        Bytes line;
    };
    const Case cases[] = {
        {"off the board", {1, 2, 40, 2}},
        {"not a move of that piece", {1, 0, 1, 1}},
        {"a piece of the other side", {1, 7, 4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::loadBookBytes(*engine, c.line);
        engine->resetGame();
        EXPECT_EQ(0, engine->probeBook(0));
        EXPECT_EQ(0, engine->plyCount);
    }
}

TEST_F(Book, BookAnswersUpToThePly30) {
    // A line of 30 legal moves, each picked from the generator's list (never a king
    // capture): the book follows it to its end.
    Bytes line;
    for (int ply = 0; ply < 30; ++ply) {
        const std::uint8_t side = std::uint8_t(ply % 2);
        MoveList list{};
        xq::generateMoves(side, engine->positions[0], list, engine->barredMove());
        ASSERT_GT(list.count, 0);
        for (int pick = (ply * 7) % list.count;; pick = (pick + 1) % list.count) {
            const Move& move = list.moves[pick];
            const Position& position = engine->positions[0];
            if (position.board[squareOf(move.toColumn, move.toRow)] % 20 == kKing) continue;
            const std::uint8_t* from = position.locationOf(side, move.piece);
            line = line + Bytes{from[0], from[1], move.toColumn, move.toRow};
            ASSERT_EQ(1, engine->makeMove(side, from[0], from[1], move.toColumn, move.toRow));
            break;
        }
    }
    test::loadBookBytes(*engine, line);
    engine->resetGame();
    for (int ply = 0; ply < 30; ++ply) {
        ASSERT_EQ(0, engine->chooseMove(std::uint8_t(ply % 2))) << "ply " << ply;
        EXPECT_EQ(line[4 * ply + 3], engine->playedMoves[ply + 1].toRow);
    }
    EXPECT_EQ(1, engine->bookUsable);
    EXPECT_EQ(0, engine->probeBook(0));  // ply 30: never consulted
    EXPECT_EQ(30, engine->plyCount);
}

// --- the real library reads "step.dat" when it is loaded

// Runs `body` in a child process whose current directory is a scratch folder holding
// `book` as step.dat (none when empty), and returns its exit status.
template <typename Body>
int inScratchFolder(const std::string& tag, const Bytes* book, Body body) {
    const fs::path folder =
        fs::temp_directory_path() / ("xqbook-" + tag + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    if (book != nullptr) {
        std::ofstream out(folder / "step.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(book->data()), std::streamsize(book->size()));
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(90);
        // This process may hold the library already (the exports suite loads it); a copy
        // under another name is then loaded afresh and runs its load hook here.
        std::string path = XQCORE_LIBRARY_PATH;
        if (void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(loaded);
            std::error_code error;
            fs::copy_file(path, folder / "libxqcore-copy.so", error);
            if (error) _exit(91);
            path = (folder / "libxqcore-copy.so").string();
        }
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) _exit(92);
        _exit(body(library));
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::remove_all(folder);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

template <typename Function>
Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

TEST(BookAtLoad, LibraryReadsStepDatFromTheCurrentFolder) {
    const Bytes book = kCannonToCentre;
    const int status = inScratchFolder("book", &book, [](void* library) {
        auto think = symbol<decltype(&::think)>(library, "think");
        auto getlastmotion = symbol<decltype(&::getlastmotion)>(library, "getlastmotion");
        if (think == nullptr || getlastmotion == nullptr) return 93;
        if (think(0) != 0) return 1;  // a book move, no search
        unsigned char piece = 0, column = 0, row = 0;
        getlastmotion(&piece, &column, &row);
        if ((piece != 4 && piece != 5) || column != 4 || row != 2) return 2;
        return 0;
    });
    EXPECT_EQ(0, status);
}

TEST(BookAtLoad, LibraryWithoutStepDatSearches) {
    const int status = inScratchFolder("nobook", nullptr, [](void* library) {
        auto think = symbol<decltype(&::think)>(library, "think");
        auto getboardbylocation =
            symbol<decltype(&::getboardbylocation)>(library, "getboardbylocation");
        if (think == nullptr || getboardbylocation == nullptr) return 93;
        if (think(0) <= 0) return 1;  // searched
        int moved = 0;
        for (unsigned char column = 0; column < 9; ++column)
            for (unsigned char row = 0; row < 4; ++row)
                if (getboardbylocation(column, row) != initialPosition.board[column * 10 + row])
                    ++moved;
        return moved == 0 ? 2 : 0;
    });
    EXPECT_EQ(0, status);
}

}  // namespace
}  // namespace xq
