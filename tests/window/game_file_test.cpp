// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking game files without the window: what a valid file gives, and every kind of
// damaged file with the line it is refused at.
#include "game_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gamefile::FormatGameFile;
using gamefile::Game;
using gamefile::ParseGameFile;
using gamefile::ParseResult;

namespace {

using Lines = std::vector<std::string>;

// One damaged file and the refusal it must produce. GoogleTest builds the test's name from `name`,
// so it has to be unique in the table and free of spaces and punctuation.
struct BadLines {
    const char* name;
    Lines lines;
    // Counted from 1, and it may lie one past the end when a line is missing: a file of no lines
    // is refused at 1, and "0", "2", "1242" at 4, where the second ply should stand.
    int line;             // the line the file is refused at
    const char* message;  // the whole message
};

}  // namespace

TEST(GameFileParse, ValidFileGivesSideAndPlies) {
    // Side, count, then one line per ply, so ply k stands on line k + 2. Each of the four digits
    // fills one Ply field in order: "7242" gives {7, 2, 4, 2}.
    const ParseResult r = ParseGameFile({"1", "3", "7242", "1927", "0001"});
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.game.humanSide, 1);
    // Must stop the test on a wrong size, because indexing past the end of the vector below would
    // be undefined.
    ASSERT_EQ(r.game.plies.size(), 3u);
    EXPECT_EQ(r.game.plies[0], (gamefile::Ply{7, 2, 4, 2}));
    EXPECT_EQ(r.game.plies[1], (gamefile::Ply{1, 9, 2, 7}));
    EXPECT_EQ(r.game.plies[2], (gamefile::Ply{0, 0, 0, 1}));
}

TEST(GameFileParse, WhatTheReaderIgnoresOrAccepts) {
    // Lines after n + 2 and characters after the fourth are not read.
    ParseResult r = ParseGameFile({"0", "1", "1242xyz  ", "garbage", ""});
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.game.plies, (std::vector<gamefile::Ply>{{1, 2, 4, 2}}));

    // A count of 0 or less reads no ply line at all.
    for (const char* count : {"0", "-1", "-3", "-99999999999999999999"}) {
        // "not a ply" would be refused if it were read, so success proves that the loop over plies
        // never starts. The last count is too large for a 64-bit integer, yet it still counts as
        // negative instead of failing as an overflow.
        r = ParseGameFile({"1", count, "not a ply"});
        ASSERT_TRUE(r.ok) << count << ": " << r.error.message;
        EXPECT_EQ(r.game.humanSide, 1);
        EXPECT_TRUE(r.game.plies.empty()) << count;
    }

    // Numbers as the program reads them: leading blanks and a sign.
    r = ParseGameFile({" +0", "\t1", "9999"});
    // Blanks are accepted only in front: the refusal table below has "0 " turned down as not an
    // integer.
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.game.humanSide, 0);
    // Digits off the board are the engine's to refuse, not the reader's.
    EXPECT_EQ(r.game.plies, (std::vector<gamefile::Ply>{{9, 9, 9, 9}}));

    // The largest record.
    Lines full{"0", "200"};
    for (int i = 0; i < 200; ++i) full.push_back("0001");
    r = ParseGameFile(full);
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.game.plies.size(), 200u);
}

// Carries no state of its own; it exists so that each BadLines entry runs and is reported as a
// separate test.
class GameFileRefusal : public ::testing::TestWithParam<BadLines> {};

TEST_P(GameFileRefusal, NamesTheProblemAndTheLine) {
    const BadLines& bad = GetParam();
    const ParseResult r = ParseGameFile(bad.lines);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error.line, bad.line);
    EXPECT_EQ(r.error.message, bad.message);
    // Ties the table's two expectations together: an entry whose `line` disagrees with the number
    // inside its `message` fails here, even if the parser returns both as listed.
    EXPECT_NE(r.error.message.find("第 " + std::to_string(bad.line) + " 行"), std::string::npos);
}

// Each entry keeps the lines before the faulty one valid, so the refusal can only come from the
// line under test. The messages also fix how the offending text is quoted: an overlong number is
// shortened with an ellipsis, and text that is not ASCII is not quoted at all. PlyNotAscii holds
// five bytes, so it passes the length check and is refused at its third character.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameFileRefusal,
    ::testing::Values(
        BadLines{"Empty", {}, 1, "文件是空的,第 1 行缺少先走方(应为 0 或 1)。"},
        BadLines{"SideEmptyLine", {"", "0"}, 1, "第 1 行是空行,应为先走方 0 或 1。"},
        BadLines{"SideNotANumber", {"abc", "0"}, 1, "第 1 行“abc”不是整数,应为先走方 0 或 1。"},
        BadLines{"SideTrailingBlank", {"0 ", "0"}, 1, "第 1 行“0 ”不是整数,应为先走方 0 或 1。"},
        BadLines{"SideNotAscii", {"零", "0"}, 1, "第 1 行不是整数,应为先走方 0 或 1。"},
        BadLines{"SideTwo", {"2", "0"}, 1, "第 1 行的先走方“2”不是 0 或 1。"},
        BadLines{"SideNegative", {"-1", "0"}, 1, "第 1 行的先走方“-1”不是 0 或 1。"},
        BadLines{"SideHuge",
                 {"99999999999999999999", "0"},
                 1,
                 "第 1 行的先走方“9999999999999999…”不是 0 或 1。"},
        BadLines{"CountMissing", {"0"}, 2, "第 2 行缺少步数(应为 0 到 200 的整数)。"},
        BadLines{"CountEmptyLine", {"0", ""}, 2, "第 2 行是空行,应为步数(0 到 200 的整数)。"},
        BadLines{"CountNotANumber", {"0", "2x"}, 2, "第 2 行“2x”不是整数,应为步数(0 到 200)。"},
        BadLines{"CountAbove200", {"0", "201"}, 2, "第 2 行的步数“201”不在 0 到 200 之间。"},
        BadLines{
            "PlyMissing", {"0", "2", "1242"}, 4, "第 4 行缺少第 2 步:步数是 2,文件却只有 3 行。"},
        BadLines{
            "PlyEmptyLine", {"0", "2", "1242", ""}, 4, "第 4 行是空行,应为第 2 步的四位数字。"},
        BadLines{"PlyShort", {"0", "1", "124"}, 3, "第 3 行的第 1 步“124”不足四位数字。"},
        BadLines{"PlyNotDigits",
                 {"0", "2", "1242", "19a7"},
                 4,
                 "第 4 行的第 2 步“19a7”应为四位数字,第 3 个字符不是数字。"},
        BadLines{"PlySignedDigits",
                 {"0", "1", "-123"},
                 3,
                 "第 3 行的第 1 步“-123”应为四位数字,第 1 个字符不是数字。"},
        BadLines{"PlyNotAscii",
                 {"0", "1", "12\xe5\x9b\x9b"},
                 3,
                 "第 3 行的第 1 步应为四位数字,第 3 个字符不是数字。"}),
    [](const ::testing::TestParamInfo<BadLines>& testInfo) { return testInfo.param.name; });

TEST(GameFileFormat, WritesSideCountAndOneLinePerPly) {
    Game game;
    // A default Game has side 0 and no plies, and the count line is written even then.
    EXPECT_EQ(FormatGameFile(game), (Lines{"0", "0"}));
    game.humanSide = 1;
    game.plies = {{7, 2, 4, 2}, {1, 9, 2, 7}};
    const Lines lines = FormatGameFile(game);
    EXPECT_EQ(lines, (Lines{"1", "2", "7242", "1927"}));
    // The text was compared literally first, so a mistake shared by writer and reader cannot
    // cancel out in this round trip.
    const ParseResult back = ParseGameFile(lines);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.game.humanSide, game.humanSide);
    EXPECT_EQ(back.game.plies, game.plies);
}
