// SPDX-License-Identifier: GPL-3.0-or-later
// xqwin32probe: checks the toolkit's Win32 pieces inside a real Windows (or wine) session
// and prints one line per check, "ok ..." or "FAIL ...", exiting with 1 on a failure:
// texts through the wide functions, the art loaded from the program's resources and
// blended with its alpha, the fonts found, the help page as text, the text type's
// operations, files with Chinese names, saving that keeps the old file on a failure at
// any step, a Yes/No message box owned by a window whose timer
// keeps ticking while the box is open, with its buttons in Chinese (the box is answered by the
// probe), boxes as wide as their titles, and the file dialogs' texts and refusals.
//
//   xqwin32probe [help file]
// The toolkit's headers before windows.h, which makes macros of some of their names.
#include "classes.h"
#include "file_read.h"
#include "file_save.h"
#include "files.h"
// clang-format off
#include <windows.h>
// clang-format on

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win32/bitmap32.h"
#include "win32/file_dialog.h"
#include "win32/fonts_win32.h"
#include "win32/help_layout.h"
#include "win32/help_text.h"
#include "win32/help_window.h"
#include "win32/message_box.h"
#include "win32/wide.h"

namespace {

// Changed by Check alone and read by main at the end, for the closing line and the exit status. A
// check that does not go through Check cannot make the run fail.
int failures = 0;

// A failed check is counted and the run goes on, so code after a Check must cope with the very
// thing that failed. The text is built before the call whether the check holds or not, and calls
// inside it are made either way.
void Check(bool holds, const std::string& what) {
    std::printf("%s %s\n", holds ? "ok" : "FAIL", what.c_str());
    if (!holds) ++failures;
}

void CheckText() {
    const std::string chinese = "中国象棋 \xF0\x9F\x80\x84";  // with a character beyond 16 bits
    const std::wstring wide = win32::Widen(chinese);
    // Four Chinese characters and a space take one unit each, and U+1F004 takes two, which makes
    // 7. Its upper half stands at index 5: 0x1F004 - 0x10000 = 0xF004, whose top ten bits are
    // 0x3C, giving 0xD83C.
    Check(wide.size() == 7 && wide[0] == 0x4e2d && wide[5] == 0xd83c,
          "UTF-8 to UTF-16, surrogate pair included");
    Check(win32::Narrow(wide) == chinese, "UTF-16 back to the same UTF-8");
    // The literals are split before the b because a hex escape takes in every hex digit that
    // follows it: "\xffb" would be one escape, not the byte 0xFF and a letter.
    Check(win32::Widen("a\xff"
                       "b") ==
              L"a\xfffd"
              L"b",
          "malformed UTF-8 becomes U+FFFD");
}

void CheckPictures() {
    const win32::Bitmap32 board = win32::LoadImageResource(L"board.png");
    Check(board.width() == 574 && board.height() == 440, "board.png from the resources, 574 x 440");
    // The top byte of a pixel is its alpha: 0xff is fully opaque and 0 fully clear.
    Check((board.pixel(100, 100) >> 24) == 0xff, "the board is opaque");
    const win32::Bitmap32 big = win32::LoadImageResource(L"BOARD@2X.PNG");
    Check(big.width() == 1148, "resource names ignore case; the 2x board is 1148 wide");
    const win32::Bitmap32 piece = win32::LoadImageResource(L"piece00.png");
    Check(piece.width() == 50 && piece.height() == 50, "piece00.png, 50 x 50");
    Check((piece.pixel(0, 0) >> 24) == 0 && (piece.pixel(25, 25) >> 24) == 0xff,
          "a piece is transparent at its corner and opaque at its centre");
    Check(win32::LoadImageResource(L"nothing.png").empty(), "a missing resource: an empty picture");

    // A piece blended onto white: the corner stays white, the centre is the piece's.
    win32::Bitmap32 canvas(60, 60);
    canvas.Fill(0xffffffffu);
    // At the offset 5, 5 the piece covers 5 to 54 of the canvas in both directions, so canvas
    // pixel (5, 5) lies under the piece's corner (0, 0) and (30, 30) under its centre (25, 25).
    piece.Blend(canvas.dc(), 5, 5);
    // GDI may hold drawing calls back in a batch. Flushing completes them before the pixels are
    // read, which could otherwise still show the plain white of the fill.
    GdiFlush();
    Check(canvas.pixel(5, 5) == 0xffffffffu, "blending leaves white where the piece is clear");
    Check(canvas.pixel(30, 30) == piece.pixel(25, 25), "and shows the piece where it is opaque");

    // Equal colours alone would also hold if the copy shared the first picture's memory, so the
    // addresses of the pixels are compared as well.
    win32::Bitmap32 copy = piece;
    Check(copy.pixel(25, 25) == piece.pixel(25, 25) && copy.pixels() != piece.pixels(),
          "a copied picture has pixels of its own");
}

void CheckFonts() {
    // Which face comes back depends on the fonts of the machine, so the check asks only that it is
    // installed, and its name goes into the printed line.
    const std::wstring kai = win32::ResolveFace(L"楷体_GB2312");
    Check(win32::FaceInstalled(kai),
          "the Kai face resolves to an installed face: " + win32::Narrow(kai));
    const std::wstring sans = win32::ResolveFace(L"MS Sans Serif");
    Check(win32::FaceInstalled(sans),
          "other faces resolve to an installed face: " + win32::Narrow(sans));
    Check(!win32::FaceInstalled(L"No Such Face 12345"), "a face that does not exist is not found");
}

void CheckHelp(const char* fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string html = contents.str();
    // A file that cannot be opened gives empty text here. The checks below still run on that empty
    // text.
    Check(!html.empty(), std::string("the help file is read: ") + fileName);
    const std::string text = win32::PlainText(win32::HelpRuns(html));
    Check(win32::HelpTitle(html) == "中国象棋 帮助", "the help page's title");
    Check(text.find("1.\u00a0怎样走棋") != std::string::npos, "a heading's text");
    Check(text.find("<") == std::string::npos, "no tag is shown");
    // The list items are left unclosed on purpose of the test page: the next li or the end of the
    // list has to end them. The entity &#20013; is the decimal form of U+4E2D, 中, and a no-break
    // space joins an item's number to its text.
    const auto runs = win32::HelpRuns("<h2>A</h2><p>x &amp; y&#20013;</p><ol><li>one<li>two</ol>");
    Check(win32::PlainText(runs) == "A\n\nx & y中\n\n1.\u00a0one\n2.\u00a0two\n",
          "headings, paragraphs, entities and numbered lists");
    Check(runs.size() > 1 && runs[0].style == win32::HelpStyle::Heading, "a heading's style");
}

// The lines of a laid-out text, each as its characters.
std::vector<std::wstring> LinesOf(const win32::HelpLayout& layout) {
    std::vector<std::wstring> lines;
    for (const win32::HelpLine& line : layout.lines) {
        std::wstring text;
        // The pieces of a line are joined with nothing between them, so the cells of a table row
        // run together here. Where a piece stands can only be seen from its x.
        for (const win32::HelpPiece& piece : line.pieces) text += piece.text;
        lines.push_back(text);
    }
    return lines;
}

std::string Joined(const std::vector<std::wstring>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The bar goes between lines, not after them, so a blank line shows as two bars in a row:
        // "一||二" is three lines.
        if (i > 0) joined.push_back('|');
        joined.append(win32::Narrow(lines[i]));
    }
    return joined;
}

// Line breaking with every character 10 pixels wide and every line 20 high.
void CheckHelpLayout() {
    // Fixed sizes make the breaks independent of the installed fonts: a width of 50 holds exactly
    // five characters, whatever their script or style.
    win32::HelpMetrics metrics;
    metrics.width = [](wchar_t, win32::HelpStyle) { return 10; };
    metrics.lineHeight = [](win32::HelpStyle) { return 20; };
    metrics.ascent = [](win32::HelpStyle) { return 16; };
    win32::HelpMargins margins;
    margins.listIndent = 20;
    // In the second case five characters fit, but the sixth is 。, which may not start a line, so 五
    // moves down with it. In the fourth, （ is the last of the four that fit and moves down to the
    // text it opens.
    const struct {
        const char* text;
        int width;
        const char* lines;
        const char* what;
    } cases[] = {
        {"一二三四五六七八", 50, "一二三四五|六七八",
         "Chinese text breaks between any two characters"},
        {"一二三四五。六七", 50, "一二三四|五。六七", "a closing mark never starts a line"},
        {"一二三四五，、六", 50, "一二三四|五，、六", "nor do two closing marks in a row"},
        {"一二三（四五六", 40, "一二三|（四五六", "an opening mark never ends a line"},
        {"走法三(四五", 40, "走法三|(四五", "nor does an ASCII opening bracket"},
        {"ab cdef gh", 50, "ab|cdef|gh", "a Latin word is not split; the space stays behind"},
        {"abcdefgh", 50, "abcde|fgh", "a word longer than the line is cut at its width"},
        {"一\n\n二", 50, "一||二", "paragraphs and the blank line between them"},
    };
    for (const auto& c : cases) {
        const std::vector<win32::HelpRun> runs{{c.text, win32::HelpStyle::Body, "", ""}};
        const std::string lines =
            Joined(LinesOf(win32::LayOutHelp(runs, c.width, metrics, margins)));
        // The lines that came out are added to the label, so a failure shows the wrong breaks
        // without a debugger.
        Check(lines == c.lines, std::string(c.what) + ": " + lines);
    }

    // A list item: indented, its further lines under its text, not under its number.
    const std::vector<win32::HelpRun> item{
        {"1.\u00a0一二三四五六", win32::HelpStyle::Body, "", ""}};
    // The indent of 20 leaves 80 pixels, or eight characters: the number, its dot, the no-break
    // space and five characters of text. The sixth goes to the second line at 20 + 3 * 10 = 50,
    // past the number, and one line height down at 20.
    const win32::HelpLayout listed = win32::LayOutHelp(item, 100, metrics, margins);
    Check(listed.lines.size() == 2 && listed.lines[0].pieces[0].x == 20 &&
              listed.lines[1].pieces[0].x == 50 && listed.lines[1].top == 20,
          "a list item is indented and its second line starts under its text");

    // A table: each row's second cell starts in one column, right of the widest first
    // cell, and a long cell's further lines start there too.
    const win32::HelpLayout table = win32::LayOutHelp(
        win32::HelpRuns("<table><tr><td>ab</td><td>一二三四五六七八九十一二三四五六</td></tr>"
                        "<tr><td>abcd</td><td>七</td></tr></table>"),
        200, metrics, margins);
    // Gives -1 for a line or piece that is not there. The label below calls it even when the line
    // count is wrong, so the bounds have to be tested here and not only in the condition.
    const auto at = [&](size_t line, size_t piece) {
        return line < table.lines.size() && piece < table.lines[line].pieces.size()
                   ? table.lines[line].pieces[piece].x
                   : -1;
    };
    // The widest first cell, "abcd", takes 40 pixels, and the second column starts at 60. That
    // leaves 140 of the 200, or fourteen characters, so the sixteen of the long cell need two
    // lines. The further line holds only that cell's text, which makes it piece 0 there, not piece
    // 1.
    Check(table.lines.size() == 3 && at(0, 1) == 60 && at(1, 0) == 60 && at(2, 1) == 60,
          "a table's second cells and their further lines start in one column: " +
              std::to_string(at(0, 1)) + " " + std::to_string(at(1, 0)) + " " +
              std::to_string(at(2, 1)));

    // The links and their targets, from the page.
    const win32::HelpLayout linked = win32::LayOutHelp(
        win32::HelpRuns("<p><a href=\"#b\">去B</a> <a href=\"http://x\">外</a></p>"
                        "<p>a</p><h2><a name=\"b\"></a>B</h2><p id=\"c\">C</p>"),
        200, metrics, margins);
    std::string links;
    for (const win32::HelpLine& line : linked.lines) {
        for (const win32::HelpPiece& piece : line.pieces) {
            if (!piece.link.empty()) links += win32::Narrow(piece.text) + ">" + piece.link + " ";
        }
    }
    // The # is dropped from the target, and the http link leaves its words as plain text with an
    // empty link, so only one entry is collected.
    Check(links == "去B>b ", "a link within the page keeps its target; others are text: " + links);
    const std::vector<std::wstring> lines = LinesOf(linked);
    // Turns a target's height into the text of the line that begins exactly there. "none" means
    // the target was not recorded, and "between lines" that its height matches no line's top, such
    // as one left in the space above a heading. The index serves both lists because LinesOf gives
    // one entry per laid-out line.
    const auto lineOf = [&](const std::string& name) {
        const auto anchor = linked.anchors.find(name);
        if (anchor == linked.anchors.end()) return std::string("none");
        for (size_t i = 0; i < linked.lines.size(); ++i) {
            if (linked.lines[i].top == anchor->second) return win32::Narrow(lines[i]);
        }
        return std::string("between lines");
    };
    Check(lineOf("b") == "B" && lineOf("c") == "C",
          "targets (a name, an id) stand at their lines: " + lineOf("b") + " " + lineOf("c"));
}

// The help window opened over a window of the program: centred over it, its table of
// contents links, a click on one scrolls to its section, and no line of the page starts
// with a closing mark.
void CheckHelpWindow(const char* fileName) {
    // STATIC is a class the system registers itself, so a plain owner window needs no class or
    // window procedure of the probe's own.
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 120, 80, 575, 461, nullptr, nullptr, nullptr, nullptr);
    win32::HelpWindow help;
    help.Open(win32::Widen(fileName), L"Qivora - 帮助", owner);
    RECT over{}, shown{};
    GetWindowRect(owner, &over);
    GetWindowRect(help.handle(), &shown);
    // Left plus right is twice the centre, so these are twice the distance between the two
    // centres. The limit of 2 below therefore allows one pixel, as rounding may cost.
    const int dx = (shown.left + shown.right) - (over.left + over.right);
    const int dy = (shown.top + shown.bottom) - (over.top + over.bottom);
    Check(help.visible() &&
              ((std::abs(dx) <= 2 && std::abs(dy) <= 2) || shown.top == 0 || shown.left == 0),
          "the help window opens centred over the program's window (or at its screen's edge)");

    // The pointers lead into the window's present layout, which a change of size may replace. Only
    // their number is used, and that before the window is narrowed.
    std::vector<const win32::HelpPiece*> contents;
    std::string badStarts;
    for (const win32::HelpLine& line : help.layout().lines) {
        for (const win32::HelpPiece& piece : line.pieces) {
            if (!piece.link.empty()) contents.push_back(&piece);
        }
        if (!line.pieces.empty() && !line.pieces[0].text.empty() &&
            !win32::MayStartLine(line.pieces[0].text[0])) {
            badStarts += " " + win32::Narrow(line.pieces[0].text);
        }
    }
    Check(contents.size() >= 5,
          "the table of contents links its " + std::to_string(contents.size()) + " entries");
    Check(badStarts.empty(), "no line of the help starts with a closing mark" + badStarts);

    // Narrowed, the same page wraps more lines and still starts none with a closing mark.
    SetWindowPos(help.handle(), nullptr, 0, 0, 330, 500, SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos sends its size messages before it returns, so the window has already had its
    // new size when the layout is read again. The starts collected at the first width are dropped,
    // or they would be reported twice.
    badStarts.clear();
    for (const win32::HelpLine& line : help.layout().lines) {
        if (!line.pieces.empty() && !line.pieces[0].text.empty() &&
            !win32::MayStartLine(line.pieces[0].text[0])) {
            badStarts += " " + win32::Narrow(line.pieces[0].text);
        }
    }
    Check(badStarts.empty(), "nor in a narrow window" + badStarts);

    // A click on the second entry ("本程序执行的规则") scrolls its section to the top.
    const auto target = help.layout().anchors.find("rules");
    const win32::HelpPiece* rules = nullptr;
    int rulesTop = 0;
    for (const win32::HelpLine& line : help.layout().lines) {
        for (const win32::HelpPiece& piece : line.pieces) {
            // Only the first piece with this link is kept, since the narrow window may wrap an
            // entry over several lines.
            if (piece.link == "rules" && rules == nullptr) {
                rules = &piece;
                rulesTop = line.top;
            }
        }
    }
    if (rules != nullptr && target != help.layout().anchors.end()) {
        // The layout counts from the top of the page, and mouse messages from the top of the view,
        // so the scroll position is taken off. The small offsets put the point just inside the
        // piece instead of on its edge.
        const LPARAM at = MAKELPARAM(rules->x + 2, rulesTop - help.scrollTop() + 4);
        // Sent, not posted: both messages have been handled by the time the scroll position is
        // read below.
        SendMessageW(help.view(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(help.view(), WM_LBUTTONUP, 0, at);
        // A position above 0 shows that the page moved at all, and the 20 pixels allow for a
        // little space above the section.
        Check(help.scrollTop() > 0 && std::abs(help.scrollTop() - target->second) <= 20,
              "a click on a contents entry scrolls to its section: " +
                  std::to_string(help.scrollTop()) + " for " + std::to_string(target->second));
    } else {
        Check(false, "the contents entry for the rules and its target are laid out");
    }
    // Closed through its own object first, because destroying an owner also destroys the windows
    // it owns.
    help.Close();
    DestroyWindow(owner);
}

void CheckString() {
    // The second argument carries a %1 of its own. Filled in one pass, it comes out as it went in
    // and is not replaced by the 3.
    const String text("第%1步:%2");
    Check(text.arg("3", "车%1").toStdString() == "第3步:车%1",
          "arg fills %1 and %2 in one pass, keeping a %1 inside an argument");
    // Here %1 is the lowest, though a %2 comes before it in the text. Both %2 stay for a later
    // call.
    Check(String("%2 和 %1 和 %2").arg(7).toStdString() == "%2 和 7 和 %2",
          "arg fills the lowest place-holder only");
    Check(String("中国象棋").left(2).toStdString() == "中国", "left counts characters");
    // The lowest int is written as a difference because 2147483648 does not fit an int:
    // -2147483648 would have a wider type and could choose another overload.
    Check(String::number(-2147483647 - 1).toStdString() == "-2147483648", "number");
    Check(String("人方:1022").contains("1022") && !String("人方").contains("机"), "contains");
}

void CheckFiles() {
    const String documents = DocumentsFolder();
    Check(IsFolder(documents), "the documents folder exists: " + documents.toStdString());
    // The file is made in the session's own documents folder, over one of the same name, and is
    // deleted further down.
    const String file = JoinPath(documents, "棋局 测试.txt");
    const std::string bytes("0\r\n2\r\n0001\r\n7747\r\n");
    WriteFileBytes(file, bytes);
    Check(ReadFileBytes(file, 1000) == bytes &&
              FileSize(file) == static_cast<long long>(bytes.size()),
          "a file with a Chinese name written and read back");
    WriteFileBytes(file, "1\r\n");
    Check(ReadFileBytes(file, 1000) == "1\r\n", "a second write replaces the file");
    Check(ReadFileBytes(file, 1) == "1", "reading stops at the limit");
    // The content is three bytes long. ReadFileBytes cuts at its limit and returns what it has,
    // while ReadFileAtMost reports a longer file as TooLarge: 3 passes and 2 is refused.
    const FileReadResult whole = ReadFileAtMost(file, 3);
    Check(whole.problem == FileReadProblem::None && whole.bytes == "1\r\n",
          "a picked file of the limit's size is read whole");
    Check(ReadFileAtMost(file, 2).problem == FileReadProblem::TooLarge,
          "a picked file over the limit is refused");
    Check(ReadFileAtMost(documents, 100).problem == FileReadProblem::NotAFile,
          "a picked folder is refused as not a file");
    // The checks from here on need the file gone: the Missing result, the EFOpenError and the
    // PathExists at the end.
    DeleteFileW(file.c_str());
    Check(ReadFileAtMost(file, 100).problem == FileReadProblem::Missing,
          "a picked file that is gone is reported missing");
    bool raised = false;
    try {
        ReadFileBytes(file, 10);
    } catch (const EFOpenError& e) {
        // It is enough that the name occurs in the message, whose other words may change. An
        // exception of a type other than EFOpenError is not caught here and would end the run.
        raised = std::string(e.what()).find("棋局 测试.txt") != std::string::npos;
    }
    Check(raised, "a missing file raises EFOpenError naming the file");
    Check(!PathExists(file) && !IsRegularFile(documents), "what exists and what is a file");
}

// The native steps of a save with a failure put in at one of them (0 create, 1 write,
// 2 flush, 3 close, 4 replace): a create or a replace fails before it is made, the
// others after the real one, so that a new file has been left to remove.
class FailingSteps final : public SaveSteps {
  public:
    explicit FailingSteps(int step) : step_(step) {}
    // Passed on unchanged, so that the later steps work on the real target. An empty optional
    // means that a step succeeded.
    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        return real_->Resolve(path, target);
    }
    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        // The real step is not called, so at step 0 there is no new file to remove.
        return step_ == 0 ? kFull : real_->CreateTemporary(target);
    }
    std::optional<FileError> Write(const std::string& bytes) override {
        // The real write is an argument of after and so has been made before the failure is put
        // in.
        return after(1, real_->Write(bytes));
    }
    std::optional<FileError> Flush() override { return after(2, real_->Flush()); }
    std::optional<FileError> Close() override { return after(3, real_->Close()); }
    std::optional<FileError> Replace(const SaveTarget& target) override {
        // The new file is complete and closed at this point but has not taken the old one's place,
        // which leaves it to Discard to remove it.
        return step_ == 4 ? kFull : real_->Replace(target);
    }
    // Never made to fail: it clears away the new file, and CheckSaving looks in the folder
    // afterwards to see that this was done.
    void Discard() override { real_->Discard(); }

  private:
    std::optional<FileError> after(int step, std::optional<FileError> real) const {
        // A real failure goes before the one put in, so a genuine fault of another kind shows up
        // as a different message in the checks.
        if (real) return real;
        return step_ == step ? kFull : std::nullopt;
    }
    static inline const std::optional<FileError> kFull = FileError{FileFault::DiskFull, {}};
    int step_;
    std::unique_ptr<SaveSteps> real_ = NativeSaveSteps();
};

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> Entries(const String& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder.wide() + L"\\*").c_str(), &found);
    // A folder that cannot be searched gives an empty list, the same as an empty folder.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    // A search left open keeps the folder in use, and RemoveDirectoryW at the end of CheckSaving
    // would then fail.
    FindClose(search);
    // The system promises no order for the names it finds, and the lists are compared as a whole.
    std::sort(names.begin(), names.end());
    return names;
}

// The message a save raises, or empty text when it succeeds.
std::string SaveError(SaveSteps* steps, const String& path) {
    // Each call really tries to save. The bytes differ from the "1\r\n0\r\n" that CheckSaving
    // writes first, so an old file and a replaced one can be told apart. Only EFCreateError is
    // turned into text.
    try {
        if (steps != nullptr) {
            SaveFileWhole(*steps, path, "0\r\n0\r\n");
        } else {
            WriteFileBytes(path, "0\r\n0\r\n");
        }
    } catch (const EFCreateError& e) {
        return e.what();
    }
    return {};
}

// The kept flag adds the sentence that the old file is unchanged. It is given where a regular file
// already stood under the name, not for a missing folder, a folder, a device or a name that is not
// allowed.
std::string Refusal(const String& path, const char* cause, bool kept) {
    return "无法保存文件“" + path.toStdString() + "”:\n" + cause + "。" +
           (kept ? "\n原来的文件没有改变。" : "");
}

void CheckSaving() {
    const String folder = JoinPath(DocumentsFolder(), "保存测试");
    // The result is not looked at, since a folder left by an earlier run will do. Other files in
    // it would fail the checks below, which expect keep.txt and nothing else.
    CreateDirectoryW(folder.c_str(), nullptr);
    const String file = JoinPath(folder, "keep.txt");
    const std::string old("1\r\n0\r\n");
    WriteFileBytes(file, old);
    for (int step = 0; step <= 4; ++step) {
        // A new object for each step, because each one owns native steps of its own and must not
        // carry over the state of a failed save.
        FailingSteps steps(step);
        const std::string message = SaveError(&steps, file);
        const std::string what = " (failure at step " + std::to_string(step) + ")";
        Check(message == Refusal(file, "磁盘已满", true), "the refusal in Chinese" + what);
        Check(ReadFileBytes(file, 100) == old, "the old file is unchanged" + what);
        Check(Entries(folder) == std::vector<std::wstring>{L"keep.txt"},
              "no new file is left beside it" + what);
    }

    const String missing = JoinPath(folder, "无此文件夹\\game.txt");
    Check(SaveError(nullptr, missing) == Refusal(missing, "它所在的文件夹不存在", false),
          "a missing folder is named in Chinese: " + SaveError(nullptr, missing));
    Check(SaveError(nullptr, folder) == Refusal(folder, "已有同名的文件夹", false),
          "a folder under the name is refused");
    const String device = JoinPath(folder, "nul");
    Check(SaveError(nullptr, device) == Refusal(device, "它不是一个普通文件", false),
          "a device name is refused");
    const String invalid = JoinPath(folder, "a?b.txt");
    Check(SaveError(nullptr, invalid) == Refusal(invalid, "文件名含有系统不允许的字符", false),
          "a name with a character Windows forbids: " + SaveError(nullptr, invalid));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    Check(SaveError(nullptr, file) == Refusal(file, "没有写入它的权限", true) &&
              ReadFileBytes(file, 100) == old,
          "a read-only file is not replaced");
    // The attribute has to go before the save and the DeleteFileW below, as Windows refuses to
    // delete a read-only file.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A share mode of 0 refuses every further opening until the handle is closed, even from the
    // same process, so the probe can play the other program itself. The handle must be closed
    // before the save that follows.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const FileReadResult locked = ReadFileAtMost(file, 100);
    Check(locked.problem == FileReadProblem::Unreadable &&
              locked.detail.toStdString() == "它正被其他程序使用",
          "a file another program holds is unreadable, in Chinese: " + locked.detail.toStdString());
    CloseHandle(held);
    // The order matters: && works from left to right, so the save is made first and the read and
    // the listing see its result.
    Check(SaveError(nullptr, file).empty() && ReadFileBytes(file, 100) == "0\r\n0\r\n" &&
              Entries(folder) == std::vector<std::wstring>{L"keep.txt"},
          "a save replaces the file and leaves nothing beside it");
    // RemoveDirectoryW removes only an empty folder, so the file goes first.
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The message box, answered by a timer of its owner: the same timer that keeps ticking
// while the box is open (as the glide does), reads the box's buttons and presses No.
int ticks = 0;
// Both stay empty unless Tick has found the box, so a box that was never read fails the check of
// its buttons.
std::wstring yesText, noText;

// The timer procedure is called from the message loop that runs while the box is open, on the same
// thread, so plain globals serve and need no lock.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ++ticks;
    // The first two ticks only count. Pressing No at once would close the box before the check
    // could see that the timer kept running.
    if (ticks < 3) return;
    // #32770 is the window class of the system's dialogs. The search goes by class and title
    // alone, so no other dialog with this title may be open at the time.
    HWND box = FindWindowW(L"#32770", L"信息");
    if (box == nullptr) return;
    wchar_t text[32];
    GetDlgItemTextW(box, IDYES, text, 32);
    yesText = text;
    GetDlgItemTextW(box, IDNO, text, 32);
    noText = text;
    // Posted, so that the box handles the press in its own loop after this call has returned. The
    // message is the one a button sends to its parent when clicked.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
}

void CheckMessageBox() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    // Set before the box is opened, since the call below returns only when the box has been
    // answered, and the timer is what answers it. At 50 ms the third tick comes after about 150
    // ms.
    SetTimer(owner, 1, 50, Tick);
    const int answer = win32::ShowMessageBox(owner, L"要保存吗?", L"信息", win32::Buttons::YesNo);
    KillTimer(owner, 1);
    Check(answer == IDNO, "the Yes/No box answers IDNO for its No button");
    Check(ticks >= 3, "the owner's timer ticked while the box was open");
    Check(yesText == L"是" && noText == L"否", "the buttons read 是 and 否");
    DestroyWindow(owner);
}

// A box closed by the program while it is open, from a timer of its owner as the game's
// events come: it closes as a press of the button given would.
int closeTicks = 0;
HWND shownBox = nullptr;
int buttonToPress = IDNO;

void CALLBACK CloseShownBox(HWND, UINT, UINT_PTR, DWORD) {
    // Tested for exactly 3, so the box is closed once, even if more ticks come before the timer is
    // stopped.
    if (++closeTicks == 3) win32::CloseMessageBox(shownBox, buttonToPress);
}

void CheckClosedBox() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    win32::CloseMessageBox(nullptr, IDNO);  // none open: nothing happens
    const struct {
        win32::Buttons buttons;
        int button;
        const char* what;
    } cases[] = {
        {win32::Buttons::YesNo, IDNO, "a Yes/No box closed as No answers No"},
        {win32::Buttons::Ok, IDOK, "an OK box closed as OK answers OK"},
    };
    for (const auto& c : cases) {
        // Reset for each case, as the timer procedure reads these globals. The first box's handle,
        // if left in place, would make the test for a shown box pass without the second one.
        closeTicks = 0;
        shownBox = nullptr;
        buttonToPress = c.button;
        SetTimer(owner, 2, 50, CloseShownBox);
        // The callback hands over the box's handle while the call is still waiting, which is how
        // the timer knows what to close.
        const int answer =
            win32::ShowMessageBox(owner, L"棋局已结束", L"信息", c.buttons, win32::Icon::None,
                                  [](HWND box) { shownBox = box; });
        KillTimer(owner, 2);
        Check(answer == c.button && closeTicks >= 3 && shownBox != nullptr, c.what);
    }
    DestroyWindow(owner);
}

// The file dialogs, read by a timer of their owner while they are open and then
// cancelled: each label shows its whole text left of the field it names, and the places
// bar names its folders in Chinese (no button keeps the shell's own name of the desktop,
// the documents or the computer, unless that name is Chinese already).
struct DialogLook {
    // Set on the first reading, after which further ticks do nothing. It also tells an unread
    // dialog from one with no cut labels.
    bool seen = false;
    std::vector<std::wstring> cutLabels;
    std::vector<std::wstring> places;
    std::wstring type;
};
DialogLook look;
const wchar_t* dialogTitle = L"";

// GetWindowRect gives screen coordinates. The mapping from nullptr, the screen, treats the
// rectangle as two points and moves both into the dialog's client area, so the places of several
// controls can be compared.
RECT PlaceIn(HWND dialog, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void CALLBACK ReadDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowW(L"#32770", dialogTitle);
    if (dialog == nullptr || look.seen) return;
    look.seen = true;
    // The ids come from dlgs.h, each label with the field it names: the folder, the file name and
    // the file type.
    const struct { int label, field; } pairs[] = {{stc4, cmb2}, {stc3, cmb13}, {stc2, cmb1}};
    for (const auto& pair : pairs) {
        HWND label = GetDlgItem(dialog, pair.label), field = GetDlgItem(dialog, pair.field);
        // A pair the dialog does not have is passed over and not counted as a cut label.
        if (label == nullptr || field == nullptr) continue;
        wchar_t text[64] = {};
        GetWindowTextW(label, text, 64);
        std::wstring shown(text);
        // The & only marks the access key and is not drawn, so it must not add to the measured
        // width.
        shown.erase(std::remove(shown.begin(), shown.end(), L'&'), shown.end());
        HDC dc = GetDC(label);
        // A fresh device context holds the system's default font. The label's own is selected, or
        // the width would be that of another font, and the old one is put back before the context
        // is released.
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        const RECT at = PlaceIn(dialog, label);
        // A label ends at its own right edge or where its field begins, whichever comes first.
        // With a label from 10 to 80 and a field from 70, 60 pixels show, and a text 65 wide
        // counts as cut.
        const int visible = std::min(at.right, PlaceIn(dialog, field).left) - at.left;
        if (visible < size.cx) look.cutLabels.push_back(shown);
    }
    wchar_t type[64] = {};
    GetDlgItemTextW(dialog, cmb1, type, 64);
    look.type = type;
    // The places bar is a toolbar with the id ctl1. Without it the count is 0 and the list stays
    // empty, which fails the check in CheckFileDialogs.
    HWND places = GetDlgItem(dialog, ctl1);
    const int count =
        places == nullptr ? 0 : static_cast<int>(SendMessageW(places, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // Two messages are needed for a name: TB_GETBUTTON takes the button's index and gives its
        // command id, and TB_GETBUTTONINFOW finds the button by that id.
        SendMessageW(places, TB_GETBUTTON, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&button));
        wchar_t text[MAX_PATH] = {};
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = text;
        info.cchText = MAX_PATH;
        SendMessageW(places, TB_GETBUTTONINFOW, static_cast<WPARAM>(button.idCommand),
                     reinterpret_cast<LPARAM>(&info));
        look.places.emplace_back(text);
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
}

bool Chinese(const std::wstring& text) {
    // One character from U+4E00 to U+9FFF is enough, so a name that mixes Chinese with Latin
    // letters passes, while "Desktop" does not.
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

void CheckFileDialogs() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    for (const bool saving : {false, true}) {
        // The look and the title are set before the timer starts, since ReadDialog finds the
        // window by this title and skips a look already marked as seen.
        look = DialogLook{};
        dialogTitle = saving ? L"另存为" : L"打开";
        SetTimer(owner, 3, 100, ReadDialog);
        std::wstring name;
        const bool chosen = win32::RunFileDialog(owner, saving, L"", L"", name);
        KillTimer(owner, 3);
        const std::string which = saving ? "the save dialog" : "the open dialog";
        std::string cut, english;
        for (const std::wstring& label : look.cutLabels)
            cut.append(" ").append(win32::Narrow(label));
        for (const std::wstring& place : look.places) {
            if (!Chinese(place)) english.append(" ").append(win32::Narrow(place));
        }
        Check(look.seen && !chosen, which + " opened and was cancelled");
        // An empty list of cut labels is also what an unread look holds, so the check asks for
        // seen as well.
        Check(look.seen && cut.empty(), which + ": every label shows its whole text" + cut);
        Check(look.seen && !look.places.empty() && english.empty(),
              which + ": the places bar names its " + std::to_string(look.places.size()) +
                  " folders in Chinese" + english);
        Check(look.type == L"所有文件 (*.*)",
              which + ": the type box shows 所有文件 (*.*): " + win32::Narrow(look.type));
    }
    DestroyWindow(owner);
}

// The open dialog given the name of a file that does not exist: the program's own box
// says so in Chinese, over the dialog, which stays open. Driven step by step by a timer:
// the name typed and confirmed, the box read and closed, the dialog cancelled.
struct MissingFileRun {
    // 0: the name is to be typed; 1: the box is awaited; 2: the box is to go away; 3: the dialog
    // has been cancelled. One tick moves it by one step at most.
    int step = 0;
    HWND dialog = nullptr;  // found before the box, which bears the same title
    std::wstring boxText;
    bool stayedOpen = false;
};
MissingFileRun missingRun;

// Looks for the box by its owner, because a search by title could return the dialog, which has the
// same one.
HWND BoxOwnedBy(HWND owner) {
    struct Search {
        HWND owner, found;
    } search{owner, nullptr};
    // The callback takes nothing from its surroundings, as a plain function pointer requires, and
    // gets the search through its LPARAM. TRUE goes on to the next window; FALSE stops at the
    // first match.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (GetWindow(window, GW_OWNER) != s->owner || std::wstring(className) != L"#32770" ||
                !IsWindowVisible(window)) {
                return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CALLBACK TypeMissingName(HWND, UINT, UINT_PTR, DWORD) {
    // Looked up only until it is found. A new search at a later tick could return the box in place
    // of the dialog.
    if (missingRun.dialog == nullptr) missingRun.dialog = FindWindowW(L"#32770", L"打开");
    HWND dialog = missingRun.dialog;
    if (dialog == nullptr) return;
    if (missingRun.step == 0) {
        const wchar_t* name = L"没有这个文件.txt";
        // The name field has the id cmb13 or edt1, depending on the dialog's template, so the text
        // is set for both.
        SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(name));
        SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(name));
        missingRun.step = 1;
        // Posted, so that this tick returns before the box opens. The next ticks then come through
        // the box's own message loop and can answer it.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    } else if (missingRun.step == 1) {
        HWND box = BoxOwnedBy(dialog);
        if (box == nullptr) return;
        wchar_t text[256] = {};
        // 0xFFFF is -1 in 16 bits, the id that static texts usually bear.
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        missingRun.boxText = text;
        missingRun.step = 2;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    } else if (missingRun.step == 2 && BoxOwnedBy(dialog) == nullptr) {
        // Read only after the box has gone. A window that no longer exists is not visible, so a
        // dialog closed along with the box would give false.
        missingRun.stayedOpen = IsWindowVisible(dialog) != FALSE;
        missingRun.step = 3;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    }
}

void CheckMissingFile() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetTimer(owner, 4, 150, TypeMissingName);
    std::wstring name;
    const bool chosen = win32::RunFileDialog(owner, false, L"", L"", name);
    KillTimer(owner, 4);
    // Cancelling alone would also leave chosen false. Step 3 shows that the name was typed and the
    // box was found and closed before that.
    Check(!chosen && missingRun.step == 3,
          "the open dialog refused a missing file and was cancelled");
    Check(missingRun.boxText == L"没有这个文件.txt\n文件未找到。请检查指定的文件名是否正确。",
          "the refusal is the program's own Chinese box: " + win32::Narrow(missingRun.boxText));
    Check(missingRun.stayedOpen, "the dialog stays open after the refusal");
    DestroyWindow(owner);
}

// Boxes whose title is longer than their text needs: each is wide enough to show its
// title whole beside the close button, and keeps its buttons inside it.
struct BoxFit {
    bool seen = false;
    int width = 0, needed = 0;
    bool buttonsInside = false;
};
BoxFit boxFit;
const wchar_t* fitTitle = L"";

void CALLBACK MeasureBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(L"#32770", fitTitle);
    if (box == nullptr || boxFit.seen) return;
    boxFit.seen = true;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The title is drawn in the caption font of the user's settings, not in the box's own font, so
    // that font is made from the system's metrics to measure it.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, fitTitle, static_cast<int>(wcslen(fitTitle)), &size);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    // Deleted only after the old font has been selected again, as GDI does not free a font still
    // in use by a device context.
    DeleteObject(font);
    RECT outer{}, client{};
    GetWindowRect(box, &outer);
    GetClientRect(box, &client);
    // The client area starts at 0, so the width less client.right is the frame on both sides. With
    // a title 200 wide, a caption 20 high and 6 of frame, the need is 200 + 4 * 20 + 6 = 286.
    boxFit.width = outer.right - outer.left;
    // The title's text, the frame on both sides, and the window's icon and three
    // buttons as a window manager draws them even for a box (wine's, under openbox).
    boxFit.needed = size.cx + 4 * metrics.iCaptionHeight + (boxFit.width - client.right);
    boxFit.buttonsInside = true;
    // Goes through the direct children of the box, its text as well as its buttons, and compares
    // their left and right edges only, not their height.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place = PlaceIn(box, child);
        if (place.left < 0 || place.right > client.right) boxFit.buttonsInside = false;
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

void CheckBoxWidths() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    const struct {
        const wchar_t* text;
        const wchar_t* title;
    } cases[] = {
        {L"对不起,您不能这么走.", L"信息"},
        {L"是", L"信息"},
        {L"棋局已结束", L"一个比正文长得多的标题，要整个显示出来"},
    };
    for (const auto& c : cases) {
        // Cleared for each box, or MeasureBox would take the next one as measured already.
        boxFit = BoxFit{};
        fitTitle = c.title;
        SetTimer(owner, 5, 100, MeasureBox);
        win32::ShowMessageBox(owner, c.text, c.title, win32::Buttons::Ok);
        KillTimer(owner, 5);
        // The test for seen is needed because an unmeasured box has 0 for both widths, and 0 >= 0
        // holds.
        Check(boxFit.seen && boxFit.width >= boxFit.needed && boxFit.buttonsInside,
              "the box \"" + win32::Narrow(c.text) + "\" is " + std::to_string(boxFit.width) +
                  " wide, its title \"" + win32::Narrow(c.title) + "\" needs " +
                  std::to_string(boxFit.needed) + "; its controls inside it");
    }
    DestroyWindow(owner);
}

}  // namespace

// The checks run one after another on one thread, and each has its boxes closed before the next
// begins. The timers rely on this, as several of them find their window by a title that other
// checks use too, 信息 or 打开.
int main(int argc, char** argv) {
    CheckText();
    CheckPictures();
    CheckFonts();
    CheckHelp(argc > 1 ? argv[1] : "xqcore.hlp");
    CheckHelpLayout();
    CheckHelpWindow(argc > 1 ? argv[1] : "xqcore.hlp");
    CheckString();
    CheckFiles();
    CheckSaving();
    CheckMessageBox();
    CheckClosedBox();
    CheckFileDialogs();
    CheckMissingFile();
    CheckBoxWidths();
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
