// SPDX-License-Identifier: GPL-3.0-or-later
// Game files: checking the lines of a file, naming the line at fault, and writing a
// game's lines.
#include "game_file.h"

#include <optional>

namespace gamefile {

namespace {

// A number line as the program reads numbers: optional leading blanks (space, tab), an
// optional sign, then only digits to the end of the line. The value saturates far
// beyond any count we accept, so a long run of digits is "too large", not "no number".
std::optional<long long> ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        if (value < 1'000'000'000'000LL) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The line's text in quotes, to show the player what was found: only short, plain ASCII
// text is quoted (anything else could not be shown faithfully), else nothing.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 16;
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) return {};
    }
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "…";
    return "“" + shown + "”";
}

std::string LineName(int line) {
    return "第 " + std::to_string(line) + " 行";
}

// Ply n stands on line n + 2.
std::string PlyName(int ply) {
    return "第 " + std::to_string(ply) + " 步";
}

const std::string kPlyRange = "0 到 " + std::to_string(kMaxPlies);

ParseResult Refuse(int line, std::string message) {
    ParseResult result;
    result.error = Error{line, std::move(message)};
    return result;
}

}  // namespace

ParseResult ParseGameFile(const std::vector<std::string>& lines) {
    // Line 1: who moves first.
    if (lines.empty()) return Refuse(1, "文件是空的,第 1 行缺少先走方(应为 0 或 1)。");
    const std::optional<long long> side = ReadNumber(lines[0]);
    if (!side) {
        if (lines[0].empty()) return Refuse(1, "第 1 行是空行,应为先走方 0 或 1。");
        return Refuse(1, "第 1 行" + Quoted(lines[0]) + "不是整数,应为先走方 0 或 1。");
    }
    if (*side != 0 && *side != 1) {
        return Refuse(1, "第 1 行的先走方" + Quoted(lines[0]) + "不是 0 或 1。");
    }

    // Line 2: the number of plies.
    if (lines.size() < 2) return Refuse(2, "第 2 行缺少步数(应为 " + kPlyRange + " 的整数)。");
    const std::optional<long long> count = ReadNumber(lines[1]);
    if (!count) {
        if (lines[1].empty())
            return Refuse(2, "第 2 行是空行,应为步数(" + kPlyRange + " 的整数)。");
        return Refuse(2, "第 2 行" + Quoted(lines[1]) + "不是整数,应为步数(" + kPlyRange + ")。");
    }
    if (*count > kMaxPlies) {
        return Refuse(2, "第 2 行的步数" + Quoted(lines[1]) + "不在 " + kPlyRange + " 之间。");
    }

    // Lines 3 to n + 2: the plies, each its first four characters as digits. A count of
    // 0 or less is a game without plies.
    ParseResult result;
    result.game.humanSide = static_cast<int>(*side);
    const int plies = *count > 0 ? static_cast<int>(*count) : 0;
    result.game.plies.reserve(static_cast<std::size_t>(plies));
    for (int ply = 1; ply <= plies; ++ply) {
        const int line = ply + 2;
        const std::string plyName = PlyName(ply);
        if (static_cast<std::size_t>(line) > lines.size()) {
            return Refuse(line, LineName(line) + "缺少" + plyName + ":步数是 " +
                                    std::to_string(plies) + ",文件却只有 " +
                                    std::to_string(lines.size()) + " 行。");
        }
        const std::string_view text = lines[static_cast<std::size_t>(line - 1)];
        if (text.size() < 4) {
            if (text.empty())
                return Refuse(line, LineName(line) + "是空行,应为" + plyName + "的四位数字。");
            return Refuse(line, LineName(line) + "的" + plyName + Quoted(text) + "不足四位数字。");
        }
        Ply digits{};
        for (int k = 0; k < 4; ++k) {
            const char c = text[static_cast<std::size_t>(k)];
            if (!IsDigit(c)) {
                return Refuse(line, LineName(line) + "的" + plyName + Quoted(text.substr(0, 4)) +
                                        "应为四位数字,第 " + std::to_string(k + 1) +
                                        " 个字符不是数字。");
            }
            digits[static_cast<std::size_t>(k)] = c - '0';
        }
        result.game.plies.push_back(digits);
    }
    result.ok = true;
    return result;
}

std::string RefusedPlyMessage(int ply, const Ply& digits) {
    std::string text;
    for (int value : digits) text.push_back(static_cast<char>('0' + value));
    return LineName(ply + 2) + "的" + PlyName(ply) + Quoted(text) + "不合规则,无法走这一步。";
}

std::vector<std::string> FormatGameFile(const Game& game) {
    std::vector<std::string> lines;
    lines.push_back(std::to_string(game.humanSide));
    lines.push_back(std::to_string(game.plies.size()));
    for (const Ply& ply : game.plies) {
        std::string line;
        for (int value : ply) line.push_back(static_cast<char>('0' + value));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace gamefile
