// SPDX-License-Identifier: GPL-3.0-or-later
// Laying the help page out in lines.
#include "help_layout.h"

#include <algorithm>

#include "wide.h"

namespace win32 {

namespace {

constexpr wchar_t kNoBreakSpace = 0x00a0;

// Characters between which a line may break without a space: Chinese characters, kana,
// the full-width forms and the marks Chinese text is set with.
bool IsWide(wchar_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x2014 && c <= 0x2026);
}

// One character of the page with what it carries.
struct Item {
    wchar_t c;
    HelpStyle style;
    int link;  // index into the links, or -1
};

bool MayBreakBefore(const std::vector<Item>& items, size_t i) {
    const wchar_t before = items[i - 1].c, at = items[i].c;
    if (before == kNoBreakSpace || at == kNoBreakSpace || before == L'\t') return false;
    if (before == L' ') return true;
    if (at == L' ') return false;
    if (!MayStartLine(at) || !MayEndLine(before)) return false;
    return IsWide(before) || IsWide(at);
}

}  // namespace

bool MayStartLine(wchar_t c) {
    static const std::wstring closing =
        L"。，、；：？！）」』】》〉〕〗〙〛”’…‥·々〻ー"
        L"\uff09\uff0c\uff0e\uff1a\uff1b\uff01\uff1f\uff3d\uff5d\uff60"
        L",.;:!?)]}%";
    return closing.find(c) == std::wstring::npos;
}

bool MayEndLine(wchar_t c) {
    static const std::wstring opening = L"（「『【《〈〔〖〘〚“‘\uff08\uff3b\uff5b\uff5f([{";
    return opening.find(c) == std::wstring::npos;
}

HelpLayout LayOutHelp(const std::vector<HelpRun>& runs, int width, const HelpMetrics& metrics,
                      const HelpMargins& margins) {
    std::vector<Item> items;
    std::vector<std::string> links;
    std::vector<std::pair<size_t, std::string>> anchors;  // before which item
    for (const HelpRun& run : runs) {
        if (!run.anchor.empty()) anchors.emplace_back(items.size(), run.anchor);
        int link = -1;
        if (!run.link.empty()) {
            links.push_back(run.link);
            link = static_cast<int>(links.size()) - 1;
        }
        for (const wchar_t c : Widen(run.text)) items.push_back({c, run.style, link});
    }

    HelpLayout layout;
    int top = margins.top;
    const int right = width - margins.right;
    const int gap = std::max(1, margins.listIndent);

    // The paragraphs (lines of the page), and for the rows of a table (a tab between
    // their cells) the column where the second cell starts: right of the widest first
    // cell of the same table, at most two fifths of the way across.
    struct Paragraph {
        size_t begin, end;
        int column = -1;  // the second cell's x, or -1 without cells
    };
    std::vector<Paragraph> paragraphs;
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin;
        while (end < items.size() && items[end].c != L'\n') ++end;
        paragraphs.push_back({begin, end});
        begin = end + 1;
    }
    auto firstCellWidth = [&](const Paragraph& p) {
        int w = 0;
        for (size_t i = p.begin; i < p.end; ++i) {
            if (items[i].c == L'\t') return w;
            w += metrics.width(items[i].c, items[i].style);
        }
        return -1;
    };
    for (size_t first = 0; first < paragraphs.size();) {
        size_t last = first;
        int widest = -1;
        while (last < paragraphs.size() && firstCellWidth(paragraphs[last]) >= 0) {
            widest = std::max(widest, firstCellWidth(paragraphs[last]));
            ++last;
        }
        if (last == first) {
            ++first;
            continue;
        }
        const int column = margins.left + std::min(widest + gap, (right - margins.left) * 2 / 5);
        for (size_t i = first; i < last; ++i) paragraphs[i].column = column;
        first = last;
    }
    // Where item i ends that starts at x: a tab goes to the column (or a gap on).
    int column = -1;
    auto advance = [&](size_t i, int x) {
        if (items[i].c == L'\t') return std::max(x + gap, column);
        return x + metrics.width(items[i].c, items[i].style);
    };

    // Emits the line of items [begin, end) starting at x, spaces at its end dropped.
    std::vector<size_t> lineBegins;  // each line's first item
    auto emit = [&](size_t begin, size_t end, int x) {
        lineBegins.push_back(begin);
        while (end > begin && (items[end - 1].c == L' ')) --end;
        HelpLine line;
        line.top = top;
        bool cellStarts = false;
        for (size_t i = begin; i < end; ++i) {
            const Item& item = items[i];
            if (item.c == L'\t') {
                x = advance(i, x);
                cellStarts = true;
                continue;
            }
            const int w = metrics.width(item.c, item.style);
            const std::string& link = item.link < 0 ? std::string() : links[item.link];
            if (line.pieces.empty() || line.pieces.back().style != item.style ||
                line.pieces.back().link != link || cellStarts) {
                cellStarts = false;
                line.pieces.push_back({x, 0, L"", item.style, link});
            }
            HelpPiece& piece = line.pieces.back();
            piece.text.push_back(item.c == kNoBreakSpace ? L' ' : item.c);
            piece.width += w;
            x += w;
            line.height = std::max(line.height, metrics.lineHeight(item.style));
            line.ascent = std::max(line.ascent, metrics.ascent(item.style));
        }
        if (line.height == 0) {
            line.height = metrics.lineHeight(HelpStyle::Body);
            line.ascent = metrics.ascent(HelpStyle::Body);
        }
        top += line.height;
        layout.lines.push_back(std::move(line));
    };

    for (const Paragraph& paragraph : paragraphs) {
        const size_t begin = paragraph.begin, end = paragraph.end;
        column = paragraph.column;
        // A list item: its spaces of nesting, then its number or bullet and a no-break
        // space. Its further lines start under its text.
        size_t prefix = begin;
        while (prefix < end && items[prefix].c == L' ') ++prefix;
        size_t mark = prefix;
        while (mark < end && items[mark].c >= L'0' && items[mark].c <= L'9') ++mark;
        if (mark > prefix && mark < end && items[mark].c == L'.') ++mark;
        if (mark == prefix && mark < end && items[mark].c == L'•') ++mark;
        const bool listItem = mark > prefix && mark < end && items[mark].c == kNoBreakSpace;
        const int first = margins.left + (listItem ? margins.listIndent : 0);
        // A table row's further lines start in its second column.
        int further = column >= 0 ? column : first;
        if (listItem) {
            for (size_t i = begin; i <= mark; ++i)
                further += metrics.width(items[i].c, items[i].style);
        }
        if (begin == end) emit(begin, end, first);
        size_t lineStart = begin;
        int x = first;
        size_t lastBreak = begin;  // where the current line may end at the latest
        for (size_t i = begin; i < end; ++i) {
            if (i > lineStart && MayBreakBefore(items, i)) lastBreak = i;
            const int w = advance(i, x) - x;
            const bool space = items[i].c == L' ';
            if (x + w > right && i > lineStart && !space) {
                // Break at the last opportunity; without one (a word longer than the
                // line), at this character.
                const size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                emit(lineStart, breakAt, lineStart == begin ? first : further);
                lineStart = breakAt;
                while (lineStart < end && items[lineStart].c == L' ') ++lineStart;
                lastBreak = lineStart;
                x = further;
                for (size_t j = lineStart; j < i; ++j) x = advance(j, x);
            }
            x = advance(i, x);
        }
        if (lineStart < end) emit(lineStart, end, lineStart == begin ? first : further);
    }

    // A target's place: the last line that starts at or before the item it stands before.
    for (const auto& [at, name] : anchors) {
        int place = margins.top;
        for (size_t i = 0; i < lineBegins.size() && lineBegins[i] <= at; ++i) {
            place = layout.lines[i].top;
        }
        layout.anchors[name] = place;
    }
    layout.height = top + margins.bottom;
    return layout;
}

}  // namespace win32
