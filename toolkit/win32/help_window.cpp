// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: a read-only RichEdit view of the help page and a close button.
#include "help_window.h"

#include <richedit.h>

#include "fonts_win32.h"
#include "help_text.h"
#include "texts.h"
#include "wide.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"XqHelpWindow";
constexpr int kCloseId = 100;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;

void RegisterClassOnce(WNDPROC procedure) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(1));
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
    registered = true;
}

bool ReadWholeFile(const std::wstring& fileName, std::string& contents) {
    HANDLE file = CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    contents.clear();
    char buffer[8192];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ::ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0) {
        contents.append(buffer, read);
    }
    CloseHandle(file);
    return ok;
}

void AppendRun(HWND view, const HelpRun& run, const std::wstring& face) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD | CFM_SIZE | CFM_FACE | CFM_CHARSET;
    format.bCharSet = DEFAULT_CHARSET;
    format.dwEffects = run.style == HelpStyle::Body ? 0 : CFE_BOLD;
    const int points = run.style == HelpStyle::Title     ? 16
                       : run.style == HelpStyle::Heading ? 13
                                                         : 11;
    format.yHeight = points * 20;  // twips
    lstrcpynW(format.szFaceName, face.c_str(), LF_FACESIZE);
    const LRESULT end = SendMessageW(view, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(view, EM_SETSEL, end, end);
    SendMessageW(view, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // RichEdit ends its paragraphs with CR alone.
    std::wstring text = Widen(run.text);
    for (wchar_t& c : text) {
        if (c == L'\n') c = L'\r';
    }
    SendMessageW(view, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

HelpWindow::~HelpWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
    if (buttonFont_ != nullptr) DeleteObject(buttonFont_);
}

void HelpWindow::Create() {
    // The RichEdit control lives in a system DLL loaded on demand.
    static HMODULE richEdit = LoadLibraryW(L"Msftedit.dll");
    RegisterClassOnce(Procedure);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    window_ = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              640, 560, nullptr, nullptr, instance, this);
    const wchar_t* viewClass = richEdit != nullptr ? MSFTEDIT_CLASS : L"EDIT";
    view_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, viewClass, L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 10,
        10, window_, nullptr, instance, nullptr);
    closeButton_ = CreateWindowExW(
        0, L"BUTTON", String(texts::kClose).wide().c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, kButtonWidth, kButtonHeight,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), instance, nullptr);
    buttonFont_ = CreatePixelFont(L"宋体", 12, false);
    SendMessageW(closeButton_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), TRUE);
    SendMessageW(view_, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
    Layout();
}

void HelpWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    MoveWindow(view_, 0, 0, width, height - kButtonHeight - 2 * kMargin, TRUE);
    MoveWindow(closeButton_, width - kButtonWidth - kMargin, height - kButtonHeight - kMargin,
               kButtonWidth, kButtonHeight, TRUE);
}

void HelpWindow::Open(const std::wstring& fileName, const std::wstring& windowTitle) {
    if (window_ == nullptr) Create();
    std::string html;
    const bool found = ReadWholeFile(fileName, html);
    SetWindowTextW(window_, windowTitle.c_str());
    Fill(html, found, fileName);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(closeButton_);
}

void HelpWindow::Fill(const std::string& html, bool found, const std::wstring& fileName) {
    SetWindowTextW(view_, L"");
    std::vector<HelpRun> runs;
    if (found) {
        runs = HelpRuns(html);
    } else {
        runs.push_back({String(texts::kHelpMissing).arg(String::fromWide(fileName)).toStdString(),
                        HelpStyle::Body});
    }
    const std::wstring face = ResolveFace(L"宋体");
    for (const HelpRun& run : runs) AppendRun(view_, run, face);
    SendMessageW(view_, EM_SETSEL, 0, 0);
    SendMessageW(view_, EM_SCROLLCARET, 0, 0);
    shown_ = PlainText(runs);
}

void HelpWindow::Close() {
    if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
}

bool HelpWindow::visible() const {
    return window_ != nullptr && IsWindowVisible(window_);
}

bool HelpWindow::PreTranslate(const MSG& msg) {
    if (window_ == nullptr || msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    Close();
    return true;
}

LRESULT CALLBACK HelpWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_SIZE:
            if (self != nullptr && self->view_ != nullptr) self->Layout();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDCANCEL) {
                ShowWindow(window, SW_HIDE);
                return 0;
            }
            break;
        case WM_CLOSE:
            // Closing only hides: the next help command shows the same window again.
            ShowWindow(window, SW_HIDE);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace win32
