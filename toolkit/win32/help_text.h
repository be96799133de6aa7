// SPDX-License-Identifier: GPL-3.0-or-later
// Our help file is a small HTML page. The help window shows it as formatted text: this
// turns the page into runs of text, each with a style, keeping what the page says and
// how it is structured (headings, paragraphs, numbered and bulleted lists, bold, table
// rows) and dropping what a plain text view cannot do (links, the head).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

enum class HelpStyle { Body, Bold, Title, Heading };

struct HelpRun {
    std::string text;  // UTF-8; lines end with "\n"
    HelpStyle style = HelpStyle::Body;
};

// The page's <title>, or an empty text.
std::string HelpTitle(std::string_view html);
std::vector<HelpRun> HelpRuns(std::string_view html);
// All runs' text, as shown.
std::string PlainText(const std::vector<HelpRun>& runs);

}  // namespace win32
