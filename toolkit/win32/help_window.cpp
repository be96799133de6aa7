// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and its text view.
#include "help_window.h"

#include <windowsx.h>

#include <algorithm>

#include "fonts_win32.h"
#include "texts.h"
#include "wide.h"

namespace win32 {

namespace {

// Shows the help page in a window of its own, with a scrolling text view painted here and a Close
// button below it. Open reads the file, Fill turns it into runs_, and Relayout measures characters
// with GDI and has LayOutHelp make layout_, which Paint and LinkAt both read. Places in layout_
// count from the top of the text; subtracting scrollTop_ gives the view's pixels. The window is
// created at the first Open and afterwards only hidden, until the destructor. Both window
// procedures find their object through the pointer handed to CreateWindowExW, kept in
// GWLP_USERDATA.
constexpr wchar_t kClassName[] = L"XqHelpWindow";
constexpr wchar_t kViewClassName[] = L"XqHelpView";
// The button's child id, which comes back in the low word of WM_COMMAND.
constexpr int kCloseId = 100;
// In pixels at 100 %.
constexpr int kMargin = 8;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kWidth = 640;
constexpr int kHeight = 560;
constexpr int kTextMargin = 16;
constexpr int kListIndent = 24;
constexpr COLORREF kLinkColour = RGB(0, 0, 238);

// Registers both classes once in the process from one structure; what the view needs otherwise is
// overwritten between the two calls.
void RegisterClasses(WNDPROC window, WNDPROC view) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = window;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A class brush given as a system colour needs the index plus one, so that colour 0 differs
    // from no brush.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(1));
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
    type.lpfnWndProc = view;
    type.hbrBackground = nullptr;  // painted whole by the view
    type.hIcon = nullptr;
    // Any change of size repaints the whole view, as the text is wrapped anew.
    type.style = CS_HREDRAW | CS_VREDRAW;
    type.lpszClassName = kViewClassName;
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
    // ReadFile succeeding with no bytes is the end of the file; failing is an error, which makes
    // the result false although contents may already hold a part.
    while ((ok = ::ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0) {
        contents.append(buffer, read);
    }
    CloseHandle(file);
    return ok;
}

// The window's resolution where the system tells it (Windows 10 and later), else the
// screen's.
UINT DpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    // Looked up at run time, since a direct import would keep the program from starting where
    // user32 lacks the function.
    static const auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi != nullptr) {
        const UINT dpi = getDpi(window);
        if (dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // 96 is the resolution of 100 %, at which Scaled leaves sizes unchanged.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int PointsOf(HelpStyle style) {
    return style == HelpStyle::Title ? 16 : style == HelpStyle::Heading ? 13 : 11;
}

}  // namespace

HelpWindow::~HelpWindow() {
    // The window goes first, taking the view and the button with it, so the fonts are no longer in
    // use when deleted. Messages sent meanwhile still find the object's members alive.
    if (window_ != nullptr) DestroyWindow(window_);
    if (buttonFont_ != nullptr) DeleteObject(buttonFont_);
    for (const auto& [key, font] : fonts_) DeleteObject(font);
}

int HelpWindow::Scaled(int pixels) const {
    // Rounds to the nearest pixel: at 144 dpi, 88 becomes 132.
    return MulDiv(pixels, static_cast<int>(dpi_), 96);
}

void HelpWindow::Create() {
    RegisterClasses(Procedure, ViewProcedure);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The resolution can be asked only of an existing window, so it is created at its unscaled
    // size, still hidden, and resized below once dpi_ is known.
    window_ = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              kWidth, kHeight, nullptr, nullptr, instance, this);
    dpi_ = DpiOf(window_);
    // The size is a placeholder; Layout gives the view its place.
    view_ = CreateWindowExW(WS_EX_CLIENTEDGE, kViewClassName, L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 10, 10, window_,
                            nullptr, instance, this);
    closeButton_ =
        CreateWindowExW(0, L"BUTTON", String(texts::kClose).wide().c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                        Scaled(kButtonWidth), Scaled(kButtonHeight), window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), instance, nullptr);
    buttonFont_ = CreatePixelFont(L"宋体", Scaled(12), false);
    SendMessageW(closeButton_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), TRUE);
    SetWindowPos(window_, nullptr, 0, 0, Scaled(kWidth), Scaled(kHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called directly because at 96 dpi the resize above changes nothing and so brings no WM_SIZE.
    Layout();
}

void HelpWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int buttonWidth = Scaled(kButtonWidth), buttonHeight = Scaled(kButtonHeight);
    const int margin = Scaled(kMargin);
    // The view gets all but the strip of the button and a margin above and below it: 28 + 16 = 44
    // pixels at 100 %. In a window lower than that its height stays at 0.
    MoveWindow(view_, 0, 0, width, std::max(0, height - buttonHeight - 2 * margin), TRUE);
    MoveWindow(closeButton_, width - buttonWidth - margin, height - buttonHeight - margin,
               buttonWidth, buttonHeight, TRUE);
    // A new width changes where lines wrap.
    Relayout();
}

// Centred over the owner, kept inside the work area of the owner's screen.
void HelpWindow::Place(HWND owner) {
    if (owner == nullptr || owner == window_) return;
    RECT over{}, own{};
    GetWindowRect(owner, &over);
    GetWindowRect(window_, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    int left = (over.left + over.right - width) / 2;
    int top = (over.top + over.bottom - height) / 2;
    // The left edge is limited last, so it wins if the window is wider than the work area. With a
    // work area from 0 to 1920 and a width of 640, a left of 1500 becomes 1280. The top is treated
    // alike, which keeps the title bar in reach.
    left =
        std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - width));
    top =
        std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - height));
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HelpWindow::Open(const std::wstring& fileName, const std::wstring& windowTitle, HWND owner) {
    // Asked before our own window is shown, which would then be the active one.
    if (owner == nullptr) owner = GetActiveWindow();
    if (window_ == nullptr) Create();
    std::string html;
    const bool found = ReadWholeFile(fileName, html);
    SetWindowTextW(window_, windowTitle.c_str());
    Fill(html, found, fileName);
    // Only the first opening places the window; later ones leave it where the user moved it.
    if (!placed_) {
        Place(owner);
        placed_ = true;
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    // The view handles the scrolling keys, so it needs the focus.
    SetFocus(view_);
}

void HelpWindow::Fill(const std::string& html, bool found, const std::wstring& fileName) {
    runs_.clear();
    if (found) {
        runs_ = HelpRuns(html);
    } else {
        // A file that can't be read becomes a page of one run saying so, which then takes the same
        // path as any other.
        runs_.push_back({String(texts::kHelpMissing).arg(String::fromWide(fileName)).toStdString(),
                         HelpStyle::Body, "", ""});
    }
    shown_ = PlainText(runs_);
    // Relayout keeps the scroll position, so a new page has to reset it first.
    scrollTop_ = 0;
    Relayout();
}

// Makes each font once and keeps it in fonts_, which owns the handle until the destructor; callers
// must not delete it. The key doesn't include dpi_, set in Create: code that changes it later must
// also empty fonts_ and widths_.
HFONT HelpWindow::Font(HelpStyle style, bool link) {
    const auto key = std::make_pair(static_cast<int>(style), link);
    const auto known = fonts_.find(key);
    if (known != fonts_.end()) return known->second;
    LOGFONTW font{};
    // A negative height asks for the size of the characters without internal leading: 11 points at
    // 96 dpi give -15.
    font.lfHeight = -MulDiv(PointsOf(style), static_cast<int>(dpi_), 72);
    font.lfWeight = style == HelpStyle::Body ? FW_NORMAL : FW_BOLD;
    font.lfUnderline = link ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, ResolveFace(L"宋体").c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&font);
    fonts_.emplace(key, made);
    return made;
}

void HelpWindow::Relayout() {
    // Before Create has made the view there is nothing to measure with.
    if (view_ == nullptr) return;
    RECT client{};
    GetClientRect(view_, &client);
    HDC dc = GetDC(view_);
    HelpMetrics metrics;
    // LayOutHelp asks for the same character's width several times, so each is measured once per
    // style and kept. These functions hold dc by reference and may be called only until it is
    // released below.
    metrics.width = [&](wchar_t c, HelpStyle style) {
        const auto key = std::make_pair(static_cast<int>(style), c);
        const auto known = widths_.find(key);
        if (known != widths_.end()) return known->second;
        SelectObject(dc, Font(style, false));
        SIZE size{};
        GetTextExtentPoint32W(dc, &c, 1, &size);
        widths_.emplace(key, static_cast<int>(size.cx));
        return static_cast<int>(size.cx);
    };
    auto textMetrics = [&](HelpStyle style) {
        SelectObject(dc, Font(style, false));
        TEXTMETRICW measured{};
        GetTextMetricsW(dc, &measured);
        return measured;
    };
    metrics.lineHeight = [&](HelpStyle style) {
        const TEXTMETRICW measured = textMetrics(style);
        // A little lead between lines, as a text view gives.
        return static_cast<int>(measured.tmHeight + measured.tmExternalLeading) + Scaled(3);
    };
    metrics.ascent = [&](HelpStyle style) {
        // At 100 %, two of the three pixels added to the line's height lie above the text and the
        // rest below.
        return static_cast<int>(textMetrics(style).tmAscent) + Scaled(2);
    };
    HelpMargins margins;
    margins.left = margins.right = Scaled(kTextMargin);
    // Three quarters of the side margin: 12 pixels at 100 %.
    margins.top = margins.bottom = Scaled(kTextMargin) * 3 / 4;
    margins.listIndent = Scaled(kListIndent);
    layout_ =
        LayOutHelp(runs_, std::max(static_cast<int>(client.right), Scaled(100)), metrics, margins);
    ReleaseDC(view_, dc);
    // The new layout may be shorter, so the old position is limited again and the scroll bar gets
    // the new range.
    ScrollTo(scrollTop_);
    InvalidateRect(view_, nullptr, FALSE);
}

// The scrolling code passes any position here, even one past either end, and relies on this to
// limit it.
void HelpWindow::ScrollTo(int top) {
    RECT client{};
    GetClientRect(view_, &client);
    const int page = client.bottom;
    // With 1000 pixels of text and a page of 400, top stays within 0 to 600. Text shorter than the
    // page makes the upper limit negative, and the outer max then gives 0.
    scrollTop_ = std::max(0, std::min(top, layout_.height - page));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its maximum, hence the 1 taken off: 999 with a page of 400 lets the thumb
    // reach 600, the same limit as above.
    info.nMax = std::max(0, layout_.height - 1);
    info.nPage = static_cast<UINT>(std::max(0, page));
    info.nPos = scrollTop_;
    SetScrollInfo(view_, SB_VERT, &info, TRUE);
    InvalidateRect(view_, nullptr, FALSE);
}

// The area must start at (0, 0), as a client rectangle does, since its right and bottom are used
// as width and height.
void HelpWindow::Paint(HDC target, const RECT& area) {
    // Into a buffer first, so that scrolling does not flicker.
    const int width = area.right, height = area.bottom;
    HDC dc = CreateCompatibleDC(target);
    HBITMAP buffer = CreateCompatibleBitmap(target, std::max(1, width), std::max(1, height));
    HGDIOBJ oldBitmap = SelectObject(dc, buffer);
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    // Pieces of different sizes on one line then share a baseline, at the line's top plus its
    // ascent.
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    HGDIOBJ oldFont = SelectObject(dc, Font(HelpStyle::Body, false));
    for (const HelpLine& line : layout_.lines) {
        const int top = line.top - scrollTop_;
        // Lines stand in order from top to bottom: those above the view are skipped, and the first
        // one below it ends the loop.
        if (top + line.height < 0) continue;
        if (top > height) break;
        for (const HelpPiece& piece : line.pieces) {
            const bool link = !piece.link.empty();
            SelectObject(dc, Font(piece.style, link));
            SetTextColor(dc, link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
            TextOutW(dc, piece.x, top + line.ascent, piece.text.c_str(),
                     static_cast<int>(piece.text.size()));
        }
    }
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // The old objects go back in before the deletes, as a bitmap can't be deleted while selected,
    // and the fonts in fonts_ must outlast this context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(buffer);
    DeleteDC(dc);
}

// Takes a point in the view's pixels and returns the link's piece there, or null. The pointer
// leads into layout_ and holds only until the next Relayout.
const HelpPiece* HelpWindow::LinkAt(int x, int y) const {
    const int at = y + scrollTop_;
    for (const HelpLine& line : layout_.lines) {
        if (at < line.top || at >= line.top + line.height) continue;
        for (const HelpPiece& piece : line.pieces) {
            if (!piece.link.empty() && x >= piece.x && x < piece.x + piece.width) return &piece;
        }
        return nullptr;
    }
    return nullptr;
}

void HelpWindow::Close() {
    if (window_ != nullptr) ShowWindow(window_, SW_HIDE);
}

bool HelpWindow::visible() const {
    return window_ != nullptr && IsWindowVisible(window_);
}

bool HelpWindow::PreTranslate(const MSG& msg) {
    if (window_ == nullptr || msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
    // Escape counts whether the window itself or one of its children, such as the button, has the
    // focus.
    if (msg.hwnd != window_ && !IsChild(window_, msg.hwnd)) return false;
    Close();
    return true;
}

LRESULT CALLBACK HelpWindow::ViewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(view, GWLP_USERDATA));
    // Until WM_NCCREATE has stored the pointer there is no object to work with.
    if (self == nullptr) return DefWindowProcW(view, message, wParam, lParam);
    const int line = self->Scaled(20);
    RECT client{};
    GetClientRect(view, &client);
    // A page is one line less than the view, so a line of the old text stays in sight, but not
    // less than one line.
    const int page = std::max(line, static_cast<int>(client.bottom) - line);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(view, &paint);
            self->Paint(dc, client);
            EndPaint(view, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background is erased; Paint fills it in its buffer, and erasing here
            // would flicker.
            return 1;
        case WM_VSCROLL: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            // The thumb's position is asked for because the message itself carries only 16 bits of
            // it, too few for a long text.
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(view, SB_VERT, &info);
            int top = self->scrollTop_;
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    top -= line;
                    break;
                case SB_LINEDOWN:
                    top += line;
                    break;
                case SB_PAGEUP:
                    top -= page;
                    break;
                case SB_PAGEDOWN:
                    top += page;
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION:
                    top = info.nTrackPos;
                    break;
                case SB_TOP:
                    top = 0;
                    break;
                case SB_BOTTOM:
                    top = self->layout_.height;
                    break;
                default:
                    break;
            }
            self->ScrollTo(top);
            return 0;
        }
        case WM_MOUSEWHEEL:
            // Turning away from the user is positive and scrolls up. A notch of 120 moves three
            // lines, 60 pixels at 100 %; dividing last lets finer wheels count, so 30 moves 15.
            self->ScrollTo(self->scrollTop_ -
                           GET_WHEEL_DELTA_WPARAM(wParam) * 3 * line / WHEEL_DELTA);
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_UP:
                    self->ScrollTo(self->scrollTop_ - line);
                    return 0;
                case VK_DOWN:
                    self->ScrollTo(self->scrollTop_ + line);
                    return 0;
                case VK_PRIOR:
                    self->ScrollTo(self->scrollTop_ - page);
                    return 0;
                case VK_NEXT:
                case VK_SPACE:
                    self->ScrollTo(self->scrollTop_ + page);
                    return 0;
                case VK_HOME:
                    self->ScrollTo(0);
                    return 0;
                case VK_END:
                    self->ScrollTo(self->layout_.height);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_LBUTTONDOWN:
            SetFocus(view);
            return 0;
        case WM_LBUTTONUP:
            if (const HelpPiece* link = self->LinkAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
                // A link whose target isn't on the page does nothing.
                const auto target = self->layout_.anchors.find(link->link);
                if (target != self->layout_.anchors.end()) {
                    // Leaves half a text margin above the target, 8 pixels at 100 %.
                    self->ScrollTo(target->second - self->Scaled(kTextMargin) / 2);
                }
            }
            return 0;
        case WM_SETCURSOR:
            // The message carries no position, so the pointer's is fetched. Outside the client
            // area, as over the scroll bar, the system picks the cursor.
            if (LOWORD(lParam) == HTCLIENT) {
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(view, &at);
                const bool overLink = self->LinkAt(at.x, at.y) != nullptr;
                SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(overLink ? 32649 : 32512)));
                return TRUE;  // IDC_HAND over a link, IDC_ARROW elsewhere
            }
            break;
        case WM_GETDLGCODE:
            // Asks dialog-style keyboard handling to leave the arrow keys to the view instead of
            // moving the focus.
            return DLGC_WANTARROWS;
        default:
            break;
    }
    return DefWindowProcW(view, message, wParam, lParam);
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
            // A size message can arrive while Create is still at work and there is no view to
            // place.
            if (self != nullptr && self->view_ != nullptr) self->Layout();
            return 0;
        case WM_COMMAND:
            // IDCANCEL is what dialog-style keyboard handling sends for Escape.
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
