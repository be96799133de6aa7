// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting text into lines, the one splitter of the program: the text boxes' lines
// (TStrings) and the game files both come through it. Plain bytes, no widget set, so
// that a fuzz target can run it alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of text, each ended by CR LF, a lone CR or a lone LF; a final line end adds
// no empty line. CR and LF are single bytes in UTF-8 and never part of another
// character, so UTF-8 text is cut correctly on its bytes.
inline std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        start = i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}
