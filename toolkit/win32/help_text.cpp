// SPDX-License-Identifier: GPL-3.0-or-later
// The help page turned into runs of styled text.
#include "help_text.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace win32 {

namespace {

// Turns an HTML page into a flat list of styled runs in one forward pass, without building a tree.
// HelpRuns cuts the page into tags, entities and text and feeds them to a RunBuilder, which
// decides from its whitespace, line and blank-line state what is really written. Names are looked
// for in a lower-cased copy; as Lower works byte by byte, offsets found there also fit the
// original, from which titles and attribute values are cut with their case kept. The runs carry
// the marks LayOutHelp later reads: tabs between cells, and a no-break space after a number or
// bullet.
std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Writes one code point in one to four bytes, six bits in each byte after the first. 0x4e2d takes
// the three-byte branch: 4, 0x38 and 0x2d become e4 b8 ad. A code of 0x110000 or more adds
// nothing.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// "&amp;", "&#20013;", "&#x4e2d;"...; an unknown entity stays as written.
std::string DecodeEntity(std::string_view entity) {
    if (entity == "amp") return "&";
    if (entity == "lt") return "<";
    if (entity == "gt") return ">";
    if (entity == "quot") return "\"";
    if (entity == "apos") return "'";
    if (entity == "nbsp") return " ";
    if (entity.size() > 1 && entity[0] == '#') {
        // The prefix decides the base: "#x4e2d" is read as hexadecimal 4e2d and "#20013" as
        // decimal, both giving the same character.
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string digits(entity.substr(hex ? 2 : 1));
        char* end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // strtoul stops at the first character that is no digit, so *end must be the terminator or
        // the entity is malformed. "#x" alone leaves no digits. Both cases, zero and codes out of
        // range fall through to the text as written.
        if (!digits.empty() && *end == '\0' && code > 0 && code < 0x110000) {
            std::string out;
            AppendUtf8(out, static_cast<std::uint32_t>(code));
            return out;
        }
    }
    std::string kept(1, '&');
    kept.append(entity);
    kept.push_back(';');
    return kept;
}

// Builds the runs: text is added to the current style; whitespace in the page collapses
// to one space, and block tags start new lines.
class RunBuilder {
  public:
    // Whitespace is only remembered here and written when a further character follows on the same
    // line, so "a \n b" gives "a b" and spaces before a line's end vanish. Going byte by byte is
    // fine for UTF-8, whose multi-byte characters contain no byte equal to these four.
    void Text(std::string_view text) {
        for (const char c : text) {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                pendingSpace_ = true;
            } else {
                if (pendingSpace_ && !atLineStart_) Put(" ");
                pendingSpace_ = false;
                Put(std::string(1, c));
            }
        }
    }
    // Adds text without collapsing it, which the tabs between cells and the spaces before a nested
    // bullet depend on. An empty text must return early, since Put looks at the last character.
    void Literal(const std::string& text) {
        if (text.empty()) return;
        if (pendingSpace_ && !atLineStart_) Put(" ");
        pendingSpace_ = false;
        Put(text);
    }
    // Ends the current line; blank adds an empty line after it (between paragraphs).
    void Break(bool blank) {
        // Repeated breaks don't pile up: a line is ended only if something stands on it, and
        // blankDone_ lets one empty line through until text follows. "</h1><p>" thus gives a
        // single empty line.
        if (!atLineStart_) Put("\n");
        if (blank && !blankDone_ && !runs_.empty()) {
            Put("\n");
            blankDone_ = true;
        }
        pendingSpace_ = false;
    }
    void SetStyle(HelpStyle style) { style_ = style; }
    HelpStyle style() const { return style_; }
    void SetLink(std::string link) { link_ = std::move(link); }
    // A target before the text that follows.
    void Anchor(std::string name) {
        // The space owed goes out first, so that it stays with the text before the target.
        if (pendingSpace_ && !atLineStart_) Put(" ");
        pendingSpace_ = false;
        runs_.push_back({"", style_, "", std::move(name)});
    }
    std::vector<HelpRun> Finish() {
        // Trims the page's end to one newline: "x\n\n" becomes "x\n". A last run that is an anchor
        // has no text and ends the loop at once.
        while (!runs_.empty() && !runs_.back().text.empty() && runs_.back().text.back() == '\n' &&
               runs_.back().text.size() > 1 &&
               runs_.back().text[runs_.back().text.size() - 2] == '\n') {
            runs_.back().text.pop_back();
        }
        return runs_;
    }

  private:
    // Joins text to the last run while style and link stay the same. A run holding an anchor is
    // left empty, so the text after it starts a new one. The text must not be empty.
    void Put(const std::string& text) {
        // A line's end belongs to no link.
        const std::string& link = text == "\n" ? std::string() : link_;
        if (runs_.empty() || runs_.back().style != style_ || runs_.back().link != link ||
            !runs_.back().anchor.empty()) {
            runs_.push_back({"", style_, link, ""});
        }
        runs_.back().text += text;
        atLineStart_ = text.back() == '\n';
        if (!atLineStart_) blankDone_ = false;
    }

    std::vector<HelpRun> runs_;
    HelpStyle style_ = HelpStyle::Body;
    std::string link_;
    bool pendingSpace_ = false;
    // Both flags start out true, so whitespace before the first text is dropped and the page
    // doesn't open with an empty line.
    bool atLineStart_ = true;
    bool blankDone_ = true;
};

// One for each list now open; next is the number the following item gets in a numbered list.
struct ListState {
    bool numbered;
    int next;
};

// The value of the attribute `name` in a tag's text ("a href=\"#x\""), or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string lower = Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // The name must follow whitespace, or a search for "id" would stop at the end of
        // "data-id".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t next = at + name.size();
        while (next < lower.size() && lower[next] == ' ') ++next;
        if (!starts || next >= lower.size() || lower[next] != '=') {
            at += name.size();
            continue;
        }
        ++next;
        while (next < lower.size() && lower[next] == ' ') ++next;
        if (next >= lower.size()) return {};
        // In a href="#x" the quote is at 7 and its partner at 10, so two characters from 8 on are
        // taken: "#x". A value without quotes runs to the next whitespace or the tag's end.
        const char quote = tag[next];
        if (quote == '"' || quote == '\'') {
            const size_t end = tag.find(quote, next + 1);
            if (end == std::string_view::npos) return {};
            return std::string(tag.substr(next + 1, end - next - 1));
        }
        const size_t end = tag.find_first_of(" \t\r\n>", next);
        return std::string(tag.substr(next, end == std::string_view::npos ? end : end - next));
    }
    return {};
}

}  // namespace

std::string HelpTitle(std::string_view html) {
    const std::string lower = Lower(html);
    const size_t open = lower.find("<title>");
    if (open == std::string::npos) return {};
    // Seven is the length of "<title>". The text is returned as the page has it, with entities
    // left undecoded.
    const size_t start = open + 7;
    const size_t close = lower.find("</title>", start);
    if (close == std::string::npos) return {};
    return std::string(html.substr(start, close - start));
}

std::vector<HelpRun> HelpRuns(std::string_view html) {
    RunBuilder out;
    std::vector<ListState> lists;
    bool inHead = false;
    bool firstCell = true;
    std::string pendingAnchor;
    size_t at = 0;
    while (at < html.size()) {
        const char c = html[at];
        if (c == '&') {
            const size_t semicolon = html.find(';', at);
            // A semicolon must come within ten characters, so an entity's name has nine at most.
            // An ampersand without one falls through and is taken as plain text.
            if (semicolon != std::string_view::npos && semicolon - at <= 10) {
                if (!inHead) out.Literal(DecodeEntity(html.substr(at + 1, semicolon - at - 1)));
                at = semicolon + 1;
                continue;
            }
        }
        if (c != '<') {
            // The search starts one character on, so a lone '&' is consumed as text and the loop
            // moves forward.
            const size_t next = html.find_first_of("<&", at + 1);
            const size_t end = next == std::string_view::npos ? html.size() : next;
            if (!inHead) out.Text(html.substr(at, end - at));
            at = end;
            continue;
        }
        const size_t close = html.find('>', at);
        // A tag that isn't closed ends the page; what was read before it is kept.
        if (close == std::string_view::npos) break;
        const std::string_view whole = html.substr(at + 1, close - at - 1);
        std::string tag = Lower(whole);
        at = close + 1;
        const bool ending = !tag.empty() && tag[0] == '/';
        if (ending) tag.erase(0, 1);
        // The name ends at whitespace or a slash, so "br/" is read as "br". The slash of an ending
        // tag has been removed already.
        tag = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        if (tag == "head") inHead = !ending;
        if (inHead) continue;
        if (!ending) {
            // A target: <a name="x"> or any element's id.
            std::string name = tag == "a" ? Attribute(whole, "name") : std::string();
            if (name.empty()) name = Attribute(whole, "id");
            if (!name.empty() && tag != "a") {
                // A block's id names the place where the block begins.
                pendingAnchor = name;
            } else if (!name.empty()) {
                out.Anchor(name);
            }
        }
        if (tag == "a") {
            const std::string target = ending ? std::string() : Attribute(whole, "href");
            // Only links within the page: the window opens nothing else.
            out.SetLink(!target.empty() && target[0] == '#' ? target.substr(1) : std::string());
        }
        if (tag == "h1" || tag == "h2" || tag == "h3") {
            // The line is ended before the style changes, so its newline still belongs to the
            // style of the text it closes.
            out.Break(true);
            out.SetStyle(ending ? HelpStyle::Body
                                : (tag == "h1" ? HelpStyle::Title : HelpStyle::Heading));
            if (ending) out.Break(true);
        } else if (tag == "p" || tag == "table") {
            out.Break(true);
        } else if (tag == "br") {
            out.Break(false);
        } else if (tag == "b" || tag == "strong" || tag == "th") {
            // The tab is written ahead of the change to bold, and the first cell of a row gets
            // none.
            if (tag == "th" && !ending) out.Literal(firstCell ? "" : "\t");
            if (tag == "th" && !ending) firstCell = false;
            out.SetStyle(ending ? HelpStyle::Body : HelpStyle::Bold);
        } else if (tag == "ol" || tag == "ul") {
            if (ending) {
                if (!lists.empty()) lists.pop_back();
                // Only the outermost list is set off by an empty line. Ending looks at the stack
                // after the pop and opening looks before the push, so both ask whether an outer
                // list remains.
                out.Break(lists.empty());
            } else {
                out.Break(lists.empty());
                lists.push_back({tag == "ol", 1});
            }
        } else if (tag == "li" && !ending) {
            // A no-break space after the number or bullet: a view that wraps lines
            // would otherwise break there, before an item's long run of Chinese text.
            out.Break(false);
            // Four spaces for each level below the first: in a list three deep, eight. LayOutHelp
            // measures them to indent the item's further lines.
            std::string bullet(lists.size() > 1 ? (lists.size() - 1) * 4 : 0, ' ');
            if (!lists.empty() && lists.back().numbered) {
                bullet += std::to_string(lists.back().next++) + ".\u00a0";
            } else {
                bullet += "•\u00a0";
            }
            out.Literal(bullet);
        } else if (tag == "tr") {
            out.Break(false);
            firstCell = true;
        } else if (tag == "td" && !ending) {
            // LayOutHelp recognises a table row by this tab and lines up the second cells by it.
            if (!firstCell) out.Literal("\t");
            firstCell = false;
        }
        // Added only after the tag's own line breaks, so the target stands on the block's first
        // line and not at the end of the line before.
        if (!pendingAnchor.empty()) {
            out.Anchor(pendingAnchor);
            pendingAnchor.clear();
        }
    }
    out.Break(false);
    return out.Finish();
}

std::string PlainText(const std::vector<HelpRun>& runs) {
    std::string text;
    for (const HelpRun& run : runs) text += run.text;
    return text;
}

}  // namespace win32
