// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped opening book as a file: its format, its limits, and how the engine's own
// loader reads it.
#include "book_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine.h"

namespace booktest {
namespace {

constexpr std::size_t kMaxMoves = 30;
constexpr std::size_t kMaxLines = 10000;

TEST(BookFile, HoldsWholeLinesWithinTheLimits) {
    const std::vector<std::uint8_t> bytes = readBookBytes();
    ASSERT_FALSE(bytes.empty()) << "cannot read " << XQ_BOOK;
    // A separator at the very end would load as one more, empty, line: drawn at the first
    // move it would give no book move at all.
    EXPECT_NE(bytes.back(), kSeparator);

    bool ragged = false;
    const std::vector<Line> lines = splitLines(bytes, &ragged);
    EXPECT_FALSE(ragged) << "a line holds a part of a move";
    EXPECT_LE(lines.size(), kMaxLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_GE(lines[i].size(), kMinMoves);
        EXPECT_LE(lines[i].size(), kMaxMoves);
        for (const Move& move : lines[i]) {
            EXPECT_LE(move[0], 8);
            EXPECT_LE(move[1], 9);
            EXPECT_LE(move[2], 8);
            EXPECT_LE(move[3], 9);
        }
    }
}

TEST(BookFile, LoadsIntoTheEngineLineForLine) {
    auto engine = std::make_unique<xq::Engine>();
    engine->loadBookFromFile(XQ_BOOK);
    const std::vector<Line>& lines = bookLines();
    ASSERT_EQ(engine->bookLineCount, static_cast<std::int32_t>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const xq::BookLine& loaded = engine->bookLines[i];
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            const xq::BookMove& slot = loaded.slots[k];
            ASSERT_EQ((Move{slot.fromColumn, slot.fromRow, slot.toColumn, slot.toRow}), lines[i][k])
                << "line " << i << ", move " << k;
        }
        EXPECT_EQ(loaded.slots[lines[i].size()].toColumn, xq::kBookEndMarker) << "line " << i;
    }
}

// The probe plays every line both as stored and mirrored, so a mirror image is a wasted
// line that only doubles the weight of its branch; and a line that is the start of a
// longer one ends book play early whenever it is drawn.
TEST(BookFile, HoldsNoMirroredRepeatedOrCutShortLine) {
    const std::vector<Line>& lines = bookLines();
    std::set<Line> oriented;
    for (const Line& line : lines) {
        const Line mirrored = mirror(line);
        oriented.insert(std::max(line, mirrored));
    }
    EXPECT_EQ(oriented.size(), lines.size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& shorter = lines[i];
        const Line mirrored = mirror(shorter);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const Line& longer = lines[j];
            if (i == j || longer.size() <= shorter.size()) continue;
            EXPECT_FALSE(std::equal(shorter.begin(), shorter.end(), longer.begin()) ||
                         std::equal(mirrored.begin(), mirrored.end(), longer.begin()))
                << "line " << i << " is the start of line " << j;
        }
    }
}

}  // namespace
}  // namespace booktest
