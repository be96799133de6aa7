// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the program's HTML help file shown as formatted text, painted by the
// window itself (help_layout.h: margins, indented lists, Chinese line breaking), its
// table of contents and other links within the page jumping to their targets, with a
// close button. Escape closes it too. It first opens centred over the program's window.
// The old help engine that programs once handed their help files to is gone from current
// Windows, so the program shows its help itself. A missing or unreadable file is said in
// the window.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "help_layout.h"
#include "help_text.h"

namespace win32 {

class HelpWindow {
  public:
    HelpWindow() = default;
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Shows fileName (a full path) in the window, made or brought to the front, with
    // windowTitle as its caption. The first time, it is placed over the active window of
    // the program (over `owner` when one is given).
    void Open(const std::wstring& fileName, const std::wstring& windowTitle, HWND owner = nullptr);
    void Close();
    bool visible() const;
    // The text shown, UTF-8.
    std::string shownText() const { return shown_; }
    HWND handle() const { return window_; }
    // The text view, its lines as laid out and how far it is scrolled (in pixels).
    HWND view() const { return view_; }
    const HelpLayout& layout() const { return layout_; }
    int scrollTop() const { return scrollTop_; }

    // For the message loop: true when msg was a key the window handled (Escape).
    bool PreTranslate(const MSG& msg);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Create();
    void Layout();
    void Place(HWND owner);
    void Fill(const std::string& html, bool found, const std::wstring& fileName);
    void Relayout();
    void ScrollTo(int top);
    void Paint(HDC dc, const RECT& area);
    const HelpPiece* LinkAt(int x, int y) const;
    HFONT Font(HelpStyle style, bool link);
    int Scaled(int pixels) const;

    HWND window_ = nullptr;
    HWND view_ = nullptr;
    HWND closeButton_ = nullptr;
    HFONT buttonFont_ = nullptr;
    bool placed_ = false;
    std::string shown_;
    std::vector<HelpRun> runs_;
    HelpLayout layout_;
    int scrollTop_ = 0;
    UINT dpi_ = 96;
    std::map<std::pair<int, bool>, HFONT> fonts_;
    std::map<std::pair<int, wchar_t>, int> widths_;
};

}  // namespace win32
