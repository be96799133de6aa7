// SPDX-License-Identifier: GPL-3.0-or-later
// The help page's text laid out in lines for the help window to paint: wrapped at the
// window's width with Chinese line breaking (a line may break between any two Chinese
// characters and at spaces, but never starts with a closing mark such as 。，、）」 nor
// ends with an opening one such as （「), list items indented with their continuation
// lines under the item's text, and each link's text and each target's place kept.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "help_text.h"

namespace win32 {

// A stretch of one line in one style, and one link or none.
struct HelpPiece {
    int x = 0;
    int width = 0;
    std::wstring text;
    HelpStyle style = HelpStyle::Body;
    std::string link;
};

struct HelpLine {
    int top = 0;
    int height = 0;
    int ascent = 0;  // the baseline's distance from the top
    std::vector<HelpPiece> pieces;
};

struct HelpLayout {
    std::vector<HelpLine> lines;
    std::map<std::string, int> anchors;  // a target's name: the top of its line
    int height = 0;                      // the whole text's, margins included
};

// How wide a character is and how tall a line is, in each style (in pixels).
struct HelpMetrics {
    std::function<int(wchar_t, HelpStyle)> width;
    std::function<int(HelpStyle)> lineHeight;
    std::function<int(HelpStyle)> ascent;
};

struct HelpMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    int listIndent = 0;  // a list item's further indent
};

// The rules of Chinese line breaking, for one character.
bool MayStartLine(wchar_t c);
bool MayEndLine(wchar_t c);

// Lays the runs out in `width` pixels (margins included).
HelpLayout LayOutHelp(const std::vector<HelpRun>& runs, int width, const HelpMetrics& metrics,
                      const HelpMargins& margins);

}  // namespace win32
