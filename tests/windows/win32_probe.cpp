// SPDX-License-Identifier: GPL-3.0-or-later
// xqwin32probe: checks the toolkit's Win32 pieces inside a real Windows (or wine) session
// and prints one line per check, "ok ..." or "FAIL ...", exiting with 1 on a failure:
// texts through the wide functions, the art loaded from the program's resources and
// blended with its alpha, the fonts found, the help page as text, the text type's
// operations, files with Chinese names, saving that keeps the old file on a failure at
// any step, and a Yes/No message box owned by a window whose timer
// keeps ticking while the box is open, with its buttons in Chinese (the box is answered by the
// probe).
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
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win32/bitmap32.h"
#include "win32/file_dialog.h"
#include "win32/fonts_win32.h"
#include "win32/help_text.h"
#include "win32/message_box.h"
#include "win32/wide.h"

namespace {

int failures = 0;

void Check(bool holds, const std::string& what) {
    std::printf("%s %s\n", holds ? "ok" : "FAIL", what.c_str());
    if (!holds) ++failures;
}

void CheckText() {
    const std::string chinese = "中国象棋 \xF0\x9F\x80\x84";  // with a character beyond 16 bits
    const std::wstring wide = win32::Widen(chinese);
    Check(wide.size() == 7 && wide[0] == 0x4e2d && wide[5] == 0xd83c,
          "UTF-8 to UTF-16, surrogate pair included");
    Check(win32::Narrow(wide) == chinese, "UTF-16 back to the same UTF-8");
    Check(win32::Widen("a\xff"
                       "b") ==
              L"a\xfffd"
              L"b",
          "malformed UTF-8 becomes U+FFFD");
}

void CheckPictures() {
    const win32::Bitmap32 board = win32::LoadImageResource(L"board.png");
    Check(board.width() == 574 && board.height() == 440, "board.png from the resources, 574 x 440");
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
    piece.Blend(canvas.dc(), 5, 5);
    GdiFlush();
    Check(canvas.pixel(5, 5) == 0xffffffffu, "blending leaves white where the piece is clear");
    Check(canvas.pixel(30, 30) == piece.pixel(25, 25), "and shows the piece where it is opaque");

    win32::Bitmap32 copy = piece;
    Check(copy.pixel(25, 25) == piece.pixel(25, 25) && copy.pixels() != piece.pixels(),
          "a copied picture has pixels of its own");
}

void CheckFonts() {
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
    Check(!html.empty(), std::string("the help file is read: ") + fileName);
    const std::string text = win32::PlainText(win32::HelpRuns(html));
    Check(win32::HelpTitle(html) == "中国象棋 帮助", "the help page's title");
    Check(text.find("1.\u00a0怎样走棋") != std::string::npos, "a heading's text");
    Check(text.find("<") == std::string::npos, "no tag is shown");
    const auto runs = win32::HelpRuns("<h2>A</h2><p>x &amp; y&#20013;</p><ol><li>one<li>two</ol>");
    Check(win32::PlainText(runs) == "A\n\nx & y中\n\n1.\u00a0one\n2.\u00a0two\n",
          "headings, paragraphs, entities and numbered lists");
    Check(runs.size() > 1 && runs[0].style == win32::HelpStyle::Heading, "a heading's style");
}

void CheckString() {
    const String text("第%1步:%2");
    Check(text.arg("3", "车%1").toStdString() == "第3步:车%1",
          "arg fills %1 and %2 in one pass, keeping a %1 inside an argument");
    Check(String("%2 和 %1 和 %2").arg(7).toStdString() == "%2 和 7 和 %2",
          "arg fills the lowest place-holder only");
    Check(String("中国象棋").left(2).toStdString() == "中国", "left counts characters");
    Check(String::number(-2147483647 - 1).toStdString() == "-2147483648", "number");
    Check(String("人方:1022").contains("1022") && !String("人方").contains("机"), "contains");
}

void CheckFiles() {
    const String documents = DocumentsFolder();
    Check(IsFolder(documents), "the documents folder exists: " + documents.toStdString());
    const String file = JoinPath(documents, "棋局 测试.txt");
    const std::string bytes("0\r\n2\r\n0001\r\n7747\r\n");
    WriteFileBytes(file, bytes);
    Check(ReadFileBytes(file, 1000) == bytes &&
              FileSize(file) == static_cast<long long>(bytes.size()),
          "a file with a Chinese name written and read back");
    WriteFileBytes(file, "1\r\n");
    Check(ReadFileBytes(file, 1000) == "1\r\n", "a second write replaces the file");
    Check(ReadFileBytes(file, 1) == "1", "reading stops at the limit");
    const FileReadResult whole = ReadFileAtMost(file, 3);
    Check(whole.problem == FileReadProblem::None && whole.bytes == "1\r\n",
          "a picked file of the limit's size is read whole");
    Check(ReadFileAtMost(file, 2).problem == FileReadProblem::TooLarge,
          "a picked file over the limit is refused");
    Check(ReadFileAtMost(documents, 100).problem == FileReadProblem::NotAFile,
          "a picked folder is refused as not a file");
    DeleteFileW(file.c_str());
    Check(ReadFileAtMost(file, 100).problem == FileReadProblem::Missing,
          "a picked file that is gone is reported missing");
    bool raised = false;
    try {
        ReadFileBytes(file, 10);
    } catch (const EFOpenError& e) {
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
    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        return real_->Resolve(path, target);
    }
    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        return step_ == 0 ? kFull : real_->CreateTemporary(target);
    }
    std::optional<FileError> Write(const std::string& bytes) override {
        return after(1, real_->Write(bytes));
    }
    std::optional<FileError> Flush() override { return after(2, real_->Flush()); }
    std::optional<FileError> Close() override { return after(3, real_->Close()); }
    std::optional<FileError> Replace(const SaveTarget& target) override {
        return step_ == 4 ? kFull : real_->Replace(target);
    }
    void Discard() override { real_->Discard(); }

  private:
    std::optional<FileError> after(int step, std::optional<FileError> real) const {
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
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The message a save raises, or empty text when it succeeds.
std::string SaveError(SaveSteps* steps, const String& path) {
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

std::string Refusal(const String& path, const char* cause, bool kept) {
    return "无法保存文件“" + path.toStdString() + "”:\n" + cause + "。" +
           (kept ? "\n原来的文件没有改变。" : "");
}

void CheckSaving() {
    const String folder = JoinPath(DocumentsFolder(), "保存测试");
    CreateDirectoryW(folder.c_str(), nullptr);
    const String file = JoinPath(folder, "keep.txt");
    const std::string old("1\r\n0\r\n");
    WriteFileBytes(file, old);
    for (int step = 0; step <= 4; ++step) {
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
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const FileReadResult locked = ReadFileAtMost(file, 100);
    Check(locked.problem == FileReadProblem::Unreadable &&
              locked.detail.toStdString() == "它正被其他程序使用",
          "a file another program holds is unreadable, in Chinese: " + locked.detail.toStdString());
    CloseHandle(held);
    Check(SaveError(nullptr, file).empty() && ReadFileBytes(file, 100) == "0\r\n0\r\n" &&
              Entries(folder) == std::vector<std::wstring>{L"keep.txt"},
          "a save replaces the file and leaves nothing beside it");
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The message box, answered by a timer of its owner: the same timer that keeps ticking
// while the box is open (as the glide does), reads the box's buttons and presses No.
int ticks = 0;
std::wstring yesText, noText;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ++ticks;
    if (ticks < 3) return;
    HWND box = FindWindowW(L"#32770", L"信息");
    if (box == nullptr) return;
    wchar_t text[32];
    GetDlgItemTextW(box, IDYES, text, 32);
    yesText = text;
    GetDlgItemTextW(box, IDNO, text, 32);
    noText = text;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
}

void CheckMessageBox() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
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
        closeTicks = 0;
        shownBox = nullptr;
        buttonToPress = c.button;
        SetTimer(owner, 2, 50, CloseShownBox);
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
    bool seen = false;
    std::vector<std::wstring> cutLabels;
    std::vector<std::wstring> places;
};
DialogLook look;
const wchar_t* dialogTitle = L"";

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
    const struct { int label, field; } pairs[] = {{stc4, cmb2}, {stc3, cmb13}, {stc2, cmb1}};
    for (const auto& pair : pairs) {
        HWND label = GetDlgItem(dialog, pair.label), field = GetDlgItem(dialog, pair.field);
        if (label == nullptr || field == nullptr) continue;
        wchar_t text[64] = {};
        GetWindowTextW(label, text, 64);
        std::wstring shown(text);
        shown.erase(std::remove(shown.begin(), shown.end(), L'&'), shown.end());
        HDC dc = GetDC(label);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        const RECT at = PlaceIn(dialog, label);
        const int visible = std::min(at.right, PlaceIn(dialog, field).left) - at.left;
        if (visible < size.cx) look.cutLabels.push_back(shown);
    }
    HWND places = GetDlgItem(dialog, ctl1);
    const int count =
        places == nullptr ? 0 : static_cast<int>(SendMessageW(places, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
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
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF; });
}

void CheckFileDialogs() {
    HWND owner = CreateWindowExW(0, L"STATIC", L"Qivora probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    for (const bool saving : {false, true}) {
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
        Check(look.seen && cut.empty(), which + ": every label shows its whole text" + cut);
        Check(look.seen && !look.places.empty() && english.empty(),
              which + ": the places bar names its " + std::to_string(look.places.size()) +
                  " folders in Chinese" + english);
    }
    DestroyWindow(owner);
}

}  // namespace

int main(int argc, char** argv) {
    CheckText();
    CheckPictures();
    CheckFonts();
    CheckHelp(argc > 1 ? argv[1] : "xqcore.hlp");
    CheckString();
    CheckFiles();
    CheckSaving();
    CheckMessageBox();
    CheckClosedBox();
    CheckFileDialogs();
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
