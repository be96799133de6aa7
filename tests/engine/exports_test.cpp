// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as the game window sees it: only the eight exports of the real shared
// library, loaded with dlopen. One library instance serves the whole process, so every
// test starts with restart().
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine.h"
#include "test_board.h"
#include "xqcore.h"

namespace {

struct Exports {
    decltype(&::restart) restart = nullptr;
    decltype(&::setsearchdep) setsearchdep = nullptr;
    decltype(&::getboardbylocation) getboardbylocation = nullptr;
    decltype(&::getwinner) getwinner = nullptr;
    decltype(&::getlastmotion) getlastmotion = nullptr;
    decltype(&::backstep) backstep = nullptr;
    decltype(&::movechessbylocation) movechessbylocation = nullptr;
    decltype(&::think) think = nullptr;
};

using Board = std::array<std::array<unsigned char, 10>, 9>;  // [column][row]

template <typename Function>
void bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    ASSERT_NE(nullptr, function) << name << ": " << dlerror();
}

class ExportsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        library_ = dlopen(XQCORE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library_) << dlerror();
        bind(library_, "restart", xq_.restart);
        bind(library_, "setsearchdep", xq_.setsearchdep);
        bind(library_, "getboardbylocation", xq_.getboardbylocation);
        bind(library_, "getwinner", xq_.getwinner);
        bind(library_, "getlastmotion", xq_.getlastmotion);
        bind(library_, "backstep", xq_.backstep);
        bind(library_, "movechessbylocation", xq_.movechessbylocation);
        bind(library_, "think", xq_.think);
    }
    // Unloading deletes the library's Engine.
    static void TearDownTestSuite() {
        if (library_ != nullptr) dlclose(library_);
        library_ = nullptr;
        xq_ = Exports{};
    }

    void SetUp() override {
        ASSERT_NE(nullptr, xq_.restart);
        xq_.restart();
    }

    static Board readBoard() {
        Board board{};
        for (int column = 0; column < 9; ++column)
            for (int row = 0; row < 10; ++row)
                board[column][row] = xq_.getboardbylocation(static_cast<unsigned char>(column),
                                                            static_cast<unsigned char>(row));
        return board;
    }

    struct Motion {
        int piece, column, row;
        bool operator==(const Motion&) const = default;
    };
    static Motion lastMotion() {
        unsigned char piece = 0, column = 0, row = 0;
        xq_.getlastmotion(&piece, &column, &row);
        return {piece, column, row};
    }

    static int move(int side, int fromColumn, int fromRow, int toColumn, int toRow) {
        return xq_.movechessbylocation(
            static_cast<unsigned char>(side), static_cast<unsigned char>(fromColumn),
            static_cast<unsigned char>(fromRow), static_cast<unsigned char>(toColumn),
            static_cast<unsigned char>(toRow));
    }

    static void* library_;
    static Exports xq_;
};

void* ExportsTest::library_ = nullptr;
Exports ExportsTest::xq_;

// The initial setup, row 9 first, as the player sees it with side 0 at the bottom.
constexpr unsigned char E = 255;
constexpr unsigned char kInitialRows[10][9] = {
    {20, 22, 26, 28, 30, 29, 27, 23, 21},  // row 9
    {E, E, E, E, E, E, E, E, E},          {E, 24, E, E, E, E, E, 25, E},
    {31, E, 32, E, 33, E, 34, E, 35},     {E, E, E, E, E, E, E, E, E},
    {E, E, E, E, E, E, E, E, E},          {11, E, 12, E, 13, E, 14, E, 15},
    {E, 4, E, E, E, E, E, 5, E},          {E, E, E, E, E, E, E, E, E},
    {0, 2, 6, 8, 10, 9, 7, 3, 1},  // row 0
};

Board initialBoard() {
    Board board{};
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 9; ++column)
            board[column][row] = kInitialRows[9 - row][column];
    return board;
}

TEST_F(ExportsTest, RestartGivesTheInitialSetup) {
    EXPECT_EQ(initialBoard(), readBoard());
    EXPECT_EQ(10, xq_.getboardbylocation(4, 0));
    EXPECT_EQ(30, xq_.getboardbylocation(4, 9));
    EXPECT_EQ(255, xq_.getwinner());
    EXPECT_EQ(255, lastMotion().piece);
}

TEST_F(ExportsTest, SquaresOffTheBoardReadAsEmpty) {
    EXPECT_EQ(255, xq_.getboardbylocation(9, 0));
    EXPECT_EQ(255, xq_.getboardbylocation(0, 10));
    EXPECT_EQ(255, xq_.getboardbylocation(255, 255));
    EXPECT_EQ(255, xq_.getboardbylocation(200, 3));
}

TEST_F(ExportsTest, CannonToTheCentre) {
    EXPECT_EQ(1, move(0, 1, 2, 4, 2));
    EXPECT_EQ((Motion{4, 4, 2}), lastMotion());
    EXPECT_EQ(255, xq_.getboardbylocation(1, 2));
    EXPECT_EQ(4, xq_.getboardbylocation(4, 2));
}

TEST_F(ExportsTest, RefusedMovesChangeNothing) {
    ASSERT_EQ(1, move(0, 7, 2, 4, 2));
    const Board before = readBoard();
    const Motion motionBefore = lastMotion();
    struct Request {
        int side, fromColumn, fromRow, toColumn, toRow;
    };
    const Request refused[] = {
        {1, 1, 2, 4, 2},   // side 0's cannon, asked for by side 1
        {0, 1, 0, 1, 1},   // a horse does not move straight
        {0, 9, 0, 8, 0},   // column 9 is off the board
        {0, 0, 0, 0, 10},  // row 10 is off the board
        {1, 4, 4, 4, 3},   // empty square
        {3, 0, 9, 0, 8},   // no such side
        {1, 1, 7, 1, 2},   // cannon capture without a screen
    };
    for (const Request& r : refused) {
        EXPECT_EQ(0, move(r.side, r.fromColumn, r.fromRow, r.toColumn, r.toRow))
            << r.side << ": " << r.fromColumn << "," << r.fromRow << " -> " << r.toColumn << ","
            << r.toRow;
        EXPECT_EQ(before, readBoard());
        EXPECT_EQ(motionBefore, lastMotion());
    }
    // The game goes on from where it was: one ply has been played.
    xq_.backstep(1);
    EXPECT_EQ(initialBoard(), readBoard());
}

TEST_F(ExportsTest, CaptureShowsOnTheBoard) {
    ASSERT_EQ(1, move(0, 1, 2, 1, 9));  // cannon 4 takes side 1's horse over (1,7)
    EXPECT_EQ(4, xq_.getboardbylocation(1, 9));
    EXPECT_EQ(255, xq_.getboardbylocation(1, 2));
    EXPECT_EQ((Motion{4, 1, 9}), lastMotion());
    ASSERT_EQ(1, move(1, 0, 9, 1, 9));  // chariot takes the cannon back
    EXPECT_EQ(20, xq_.getboardbylocation(1, 9));
    EXPECT_EQ((Motion{20, 1, 9}), lastMotion());
    xq_.backstep(2);
    EXPECT_EQ(initialBoard(), readBoard());
}

TEST_F(ExportsTest, BackstepNeedsEnoughPlies) {
    ASSERT_EQ(1, move(0, 1, 2, 4, 2));
    const Board afterOne = readBoard();
    xq_.backstep(2);  // only one ply played: nothing happens
    EXPECT_EQ(afterOne, readBoard());
    EXPECT_EQ((Motion{4, 4, 2}), lastMotion());

    ASSERT_EQ(1, move(1, 7, 9, 6, 7));
    xq_.backstep(2);
    EXPECT_EQ(initialBoard(), readBoard());
    EXPECT_EQ(255, lastMotion().piece);

    xq_.backstep(0);  // nothing to see
    EXPECT_EQ(initialBoard(), readBoard());
}

TEST_F(ExportsTest, SideZeroWinsByCapturingTheKing) {
    ASSERT_EQ(1, move(0, 1, 2, 4, 2));  // central cannon
    ASSERT_EQ(1, move(1, 4, 6, 4, 5));
    ASSERT_EQ(1, move(0, 4, 3, 4, 4));
    ASSERT_EQ(1, move(1, 0, 6, 0, 5));
    ASSERT_EQ(1, move(0, 4, 2, 4, 5));  // the cannon takes the soldier over (4,4)
    ASSERT_EQ(1, move(1, 3, 9, 4, 8));  // the advisor becomes a screen
    EXPECT_EQ(255, xq_.getwinner());
    ASSERT_EQ(1, move(0, 4, 5, 4, 9));  // the cannon takes the king
    EXPECT_EQ(0, xq_.getwinner());
    EXPECT_EQ((Motion{4, 4, 9}), lastMotion());

    EXPECT_EQ(1, move(1, 0, 5, 0, 4));  // moves are still accepted
    EXPECT_EQ(0, xq_.getwinner());
    xq_.backstep(2);  // back past the capture
    EXPECT_EQ(255, xq_.getwinner());
    EXPECT_EQ(30, xq_.getboardbylocation(4, 9));

    ASSERT_EQ(1, move(0, 4, 5, 4, 9));
    EXPECT_EQ(0, xq_.getwinner());
    xq_.restart();
    EXPECT_EQ(255, xq_.getwinner());
    EXPECT_EQ(initialBoard(), readBoard());
}

TEST_F(ExportsTest, SideOneWinsByCapturingTheKing) {
    ASSERT_EQ(1, move(0, 4, 3, 4, 4));
    ASSERT_EQ(1, move(1, 1, 7, 4, 7));  // central cannon
    ASSERT_EQ(1, move(0, 0, 3, 0, 4));
    ASSERT_EQ(1, move(1, 4, 6, 4, 5));
    ASSERT_EQ(1, move(0, 3, 0, 4, 1));  // the advisor becomes a screen
    ASSERT_EQ(1, move(1, 4, 7, 4, 4));  // the cannon takes the soldier over (4,5)
    ASSERT_EQ(1, move(0, 0, 4, 0, 5));
    ASSERT_EQ(1, move(1, 4, 4, 4, 0));  // the cannon takes the king
    EXPECT_EQ(1, xq_.getwinner());
    EXPECT_EQ((Motion{24, 4, 0}), lastMotion());
}

TEST_F(ExportsTest, RepetitionGuardBarsTheShuffledHorse) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(1, move(0, 1, 0, 2, 2));
        ASSERT_EQ(1, move(1, 1, 9, 2, 7));
        ASSERT_EQ(1, move(0, 2, 2, 1, 0));
        ASSERT_EQ(1, move(1, 2, 7, 1, 9));
    }
    EXPECT_EQ(0, move(0, 1, 0, 2, 2));
    EXPECT_EQ(initialBoard(), readBoard());
    EXPECT_EQ(1, move(0, 1, 0, 0, 2));
}

TEST_F(ExportsTest, RestartKeepsNothingOfTheOldGame) {
    ASSERT_EQ(1, move(0, 1, 2, 4, 2));
    ASSERT_EQ(1, move(1, 1, 7, 4, 7));
    xq_.restart();
    EXPECT_EQ(initialBoard(), readBoard());
    EXPECT_EQ(255, lastMotion().piece);
    xq_.backstep(1);  // nothing to take back
    EXPECT_EQ(initialBoard(), readBoard());
}

TEST_F(ExportsTest, SetsearchdepAcceptsAnyValueQuietly) {
    // The level itself is internal (see SetLevel below); through the exports only the
    // absence of any effect on the game can be seen.
    for (int level : {3, 5, 7, 4, 0, 6, 255}) xq_.setsearchdep(static_cast<unsigned char>(level));
    EXPECT_EQ(initialBoard(), readBoard());
    EXPECT_EQ(1, move(0, 1, 2, 4, 2));
}

// The level mapping behind setsearchdep, on an Engine of its own.
TEST(SetLevel, MapsThreeFiveSevenAndIgnoresEverythingElse) {
    auto engine = xq::test::newEngine();
    struct Step {
        unsigned level;
        int expected;
    };
    const Step steps[] = {{7, 6}, {4, 6},   {3, 3},       {5, 5},       {0, 5},
                          {6, 5}, {255, 5}, {256 + 3, 3}, {256 + 7, 6}, {8, 6}};
    for (const Step& step : steps) {
        engine->setLevel(step.level);
        EXPECT_EQ(step.expected, engine->searchLevel) << "after setLevel(" << step.level << ")";
    }
    engine->resetGame();
    EXPECT_EQ(6, engine->searchLevel);  // a new game keeps the level
}

// The library's dynamic symbol table holds exactly the eight exports.
TEST(Symbols, TheLibraryExportsExactlyTheEightFunctions) {
    const std::string command = std::string("nm -D --defined-only '") + XQCORE_LIBRARY_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(nullptr, pipe);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        // "<address> <type> <name>": the name is the last field.
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        const auto space = text.find_last_of(' ');
        names.insert(space == std::string::npos ? text : text.substr(space + 1));
    }
    const int status = pclose(pipe.release());
    ASSERT_EQ(0, status) << command;
    const std::set<std::string> expected = {
        "backstep", "getboardbylocation", "getlastmotion", "getwinner", "movechessbylocation",
        "restart",  "setsearchdep",       "think"};
    EXPECT_EQ(expected, names);
}

}  // namespace
