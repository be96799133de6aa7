// SPDX-License-Identifier: GPL-3.0-or-later
// Our help file is a small HTML page. The help window shows it as formatted text: this
// turns the page into runs of text, each with a style, keeping what the page says and
// how it is structured (headings, paragraphs, numbered and bulleted lists, bold, table
// rows, the links within the page and their targets) and dropping the head.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

enum class HelpStyle { Body, Bold, Title, Heading };

struct HelpRun {
    std::string text;  // UTF-8; lines end with "\n"
    HelpStyle style = HelpStyle::Body;
    std::string link;    // the target's name for the text of a link within the page ("#name")
    std::string anchor;  // a target's name (<a name> or an id): an empty run where it stands
};

// The page's <title>, or an empty text.
std::string HelpTitle(std::string_view html);
std::vector<HelpRun> HelpRuns(std::string_view html);
// All runs' text, as shown.
std::string PlainText(const std::vector<HelpRun>& runs);

}  // namespace win32
