// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the program's HTML help file shown as formatted text in a read-only
// RichEdit view, with a close button. Escape closes it too. The old help engine that
// programs once handed their help files to is gone from current Windows, so the
// program shows its help itself. A missing or unreadable file is said in the window.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

class HelpWindow {
  public:
    HelpWindow() = default;
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    // Shows fileName (a full path) in the window, made or brought to the front, with
    // windowTitle as its caption.
    void Open(const std::wstring& fileName, const std::wstring& windowTitle);
    void Close();
    bool visible() const;
    // The text shown, UTF-8.
    std::string shownText() const { return shown_; }
    HWND handle() const { return window_; }

    // For the message loop: true when msg was a key the window handled (Escape).
    bool PreTranslate(const MSG& msg);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Create();
    void Layout();
    void Fill(const std::string& html, bool found, const std::wstring& fileName);

    HWND window_ = nullptr;
    HWND view_ = nullptr;
    HWND closeButton_ = nullptr;
    HFONT buttonFont_ = nullptr;
    std::string shown_;
};

}  // namespace win32
