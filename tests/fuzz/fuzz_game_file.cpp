// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a game file, cut into lines by the program's own
// splitter as the open command does. The reader either refuses the file with a
// message naming a line of it, or accepts a game that fits the record; an accepted game
// written out again reads back as the same game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game_file.h"
#include "invariants.h"
#include "text_lines.h"

using xq::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitTextLines(text);
    const gamefile::ParseResult result = gamefile::ParseGameFile(lines);
    if (!result.ok) {
        check(result.error.line >= 1, "a refusal names a line");
        check(static_cast<std::size_t>(result.error.line) <= lines.size() + 1,
              "the line named is in the file or just after it");
        check(!result.error.message.empty(), "a refusal says why");
        check(result.error.message.find(std::to_string(result.error.line)) != std::string::npos,
              "the message names the line");
        return 0;
    }
    const gamefile::Game& game = result.game;
    check(game.humanSide == 0 || game.humanSide == 1, "the first side is 0 or 1");
    check(game.plies.size() <= static_cast<std::size_t>(gamefile::kMaxPlies),
          "the plies fit the record");
    check(lines.size() >= game.plies.size() + 2, "every ply has its line");
    for (const auto& ply : game.plies)
        for (const int digit : ply) check(digit >= 0 && digit <= 9, "a ply is four digits");

    std::string written;
    for (const auto& line : gamefile::FormatGameFile(game)) written += line + "\r\n";
    const gamefile::ParseResult again = gamefile::ParseGameFile(SplitTextLines(written));
    check(again.ok, "a written game reads back");
    check(again.game.humanSide == game.humanSide && again.game.plies == game.plies,
          "a written game reads back unchanged");
    return 0;
}
