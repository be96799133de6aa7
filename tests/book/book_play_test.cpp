// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped book through the real library: every line is legal under the engine's
// rules, and the computer plays from the book when it opens and when it answers the
// person's main first moves.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "book_file.h"
#include "xqcore.h"

namespace booktest {
namespace {

namespace fs = std::filesystem;

// libxqcore.so loaded from a folder that holds a copy of the shipped book, as the game is
// started from the folder with step.dat in it. The library reads the book once, when it
// is loaded, so the folder can go right after.
class Library {
  public:
    static Library& get() {
        static Library library;
        return library;
    }

    decltype(&::restart) restart = nullptr;
    decltype(&::getboardbylocation) getboardbylocation = nullptr;
    decltype(&::getwinner) getwinner = nullptr;
    decltype(&::getlastmotion) getlastmotion = nullptr;
    decltype(&::movechessbylocation) movechessbylocation = nullptr;
    decltype(&::think) think = nullptr;

  private:
    Library() {
        std::string folder = (fs::temp_directory_path() / "xqbook-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) return;
        const fs::path previous = fs::current_path();
        fs::copy_file(XQ_BOOK, fs::path(folder) / "step.dat");
        fs::current_path(folder);
        void* handle = dlopen(XQCORE, RTLD_NOW | RTLD_LOCAL);
        fs::current_path(previous);
        fs::remove_all(folder);
        if (handle == nullptr) return;
        resolve(handle, "restart", restart);
        resolve(handle, "getboardbylocation", getboardbylocation);
        resolve(handle, "getwinner", getwinner);
        resolve(handle, "getlastmotion", getlastmotion);
        resolve(handle, "movechessbylocation", movechessbylocation);
        resolve(handle, "think", think);
    }

    template <typename Function>
    static void resolve(void* handle, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
    }
};

class BookPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(lib.think, nullptr) << "cannot load " << XQCORE << ": " << dlerror();
        lib.restart();
    }

    // Lets the computer move for `side`; the move it played, if any, read back through
    // getlastmotion and the board. `result` gets what think returned.
    std::optional<Move> computerMove(std::uint8_t side, std::int32_t& result) {
        std::uint8_t before[9][10];
        for (std::uint8_t c = 0; c < 9; ++c)
            for (std::uint8_t r = 0; r < 10; ++r) before[c][r] = lib.getboardbylocation(c, r);
        result = lib.think(side);
        unsigned char piece = 255, toColumn = 255, toRow = 255;
        lib.getlastmotion(&piece, &toColumn, &toRow);
        if (piece / 20 != side || toColumn > 8 || toRow > 9) return std::nullopt;
        if (lib.getboardbylocation(toColumn, toRow) != piece) return std::nullopt;
        for (std::uint8_t c = 0; c < 9; ++c)
            for (std::uint8_t r = 0; r < 10; ++r)
                if (before[c][r] == piece && lib.getboardbylocation(c, r) == 255)
                    return Move{c, r, toColumn, toRow};
        return std::nullopt;
    }

    Library& lib = Library::get();
};

std::string describe(const Line& line) {
    std::string text;
    for (const Move& m : line) {
// GCC 12 at -O3 reports a -Wrestrict overlap inside std::string's operator+ that cannot
// happen (GCC bug 105329, a false positive of that compiler); silenced on this line only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        text += "(" + std::to_string(m[0]) + "," + std::to_string(m[1]) + ")->(" +
                std::to_string(m[2]) + "," + std::to_string(m[3]) + ") ";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    return text;
}

TEST_F(BookPlay, EveryLineIsLegalThroughTheExports) {
    const std::vector<Line>& lines = bookLines();
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lib.restart();
        for (std::size_t ply = 0; ply < lines[i].size(); ++ply) {
            const Move& m = lines[i][ply];
            const std::uint8_t side = ply % 2;
            const std::uint8_t piece = lib.getboardbylocation(m[0], m[1]);
            const bool played = piece / 20 == side &&
                                lib.movechessbylocation(side, m[0], m[1], m[2], m[3]) == 1 &&
                                lib.getboardbylocation(m[2], m[3]) == piece &&
                                lib.getboardbylocation(m[0], m[1]) == 255;
            if (!played || lib.getwinner() != 255) {
                ADD_FAILURE() << "line " << i << " fails at ply " << ply + 1 << ": "
                              << describe(lines[i]);
                break;
            }
        }
    }
}

TEST_F(BookPlay, ComputerOpensWithABookMove) {
    std::int32_t result = -1;
    const std::optional<Move> move = computerMove(0, result);
    EXPECT_EQ(result, 0) << "the computer searched instead of playing from the book";
    ASSERT_TRUE(move.has_value()) << "the computer played no move";
    EXPECT_TRUE(bookHolds({*move})) << describe({*move});
}

// The book carries a game between two computer players for as long as its shortest line:
// every line is legal along its own moves, and none stops short of another.
TEST_F(BookPlay, BookCarriesBothSidesThroughTheOpening) {
    Line game;
    for (std::size_t ply = 0; ply < kMinMoves; ++ply) {
        std::int32_t result = -1;
        const std::optional<Move> move = computerMove(ply % 2, result);
        ASSERT_EQ(result, 0) << "no book move at ply " << ply + 1 << " after " << describe(game);
        ASSERT_TRUE(move.has_value()) << "no move played at ply " << ply + 1;
        game.push_back(*move);
    }
    EXPECT_TRUE(bookHolds(game)) << describe(game);
}

struct Opening {
    const char* name;
    Move move;
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

class PersonOpens : public BookPlay, public ::testing::WithParamInterface<Opening> {};

TEST_P(PersonOpens, ComputerAnswersFromTheBook) {
    const Move opening = GetParam().move;
    ASSERT_EQ(lib.movechessbylocation(0, opening[0], opening[1], opening[2], opening[3]), 1);
    std::int32_t result = -1;
    const std::optional<Move> reply = computerMove(1, result);
    EXPECT_EQ(result, 0) << "the computer searched instead of answering from the book";
    ASSERT_TRUE(reply.has_value()) << "the computer played no move";
    EXPECT_TRUE(bookHolds({opening, *reply})) << describe({opening, *reply});
}

INSTANTIATE_TEST_SUITE_P(MainFirstMoves, PersonOpens,
                         ::testing::Values(Opening{"CannonToCentreFromLeft", {1, 2, 4, 2}},
                                           Opening{"CannonToCentreFromRight", {7, 2, 4, 2}},
                                           Opening{"LeftElephant", {2, 0, 4, 2}},
                                           Opening{"RightElephant", {6, 0, 4, 2}},
                                           Opening{"ThirdSoldierFromLeft", {2, 3, 2, 4}},
                                           Opening{"ThirdSoldierFromRight", {6, 3, 6, 4}},
                                           Opening{"LeftHorse", {1, 0, 2, 2}},
                                           Opening{"RightHorse", {7, 0, 6, 2}}),
                         [](const ::testing::TestParamInfo<Opening>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

}  // namespace
}  // namespace booktest
