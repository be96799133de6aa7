// SPDX-License-Identifier: GPL-3.0-or-later
// The system's message box with its buttons renamed by a hook as it first shows.
#include "message_box.h"

#include <string>

#include "box_width.h"
#include "texts.h"
#include "win32/string.h"

namespace win32 {

namespace {

HHOOK renamingHook = nullptr;

// Told the window of the box ShowMessageBox is opening once it is first activated; null
// once it has been.
std::function<void(HWND)>* opening = nullptr;

// The box's dialog is activated before it first shows: the moment to rename its buttons.
LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring(className) == L"#32770") {
            SetDlgItemTextW(box, IDOK, String(texts::kOk).wide().c_str());
            SetDlgItemTextW(box, IDYES, String(texts::kYes).wide().c_str());
            SetDlgItemTextW(box, IDNO, String(texts::kNo).wide().c_str());
            FitTitle(box);
            if (opening != nullptr) {
                std::function<void(HWND)>* shown = opening;
                opening = nullptr;
                if (*shown) (*shown)(box);
            }
        }
    }
    return CallNextHookEx(renamingHook, code, wParam, lParam);
}

}  // namespace

int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, Buttons buttons,
                   Icon icon, std::function<void(HWND)> shown) {
    const std::wstring message(text);
    const std::wstring title(caption);
    const UINT type = (buttons == Buttons::YesNo ? MB_YESNO : MB_OK) | MB_APPLMODAL |
                      MB_SETFOREGROUND |
                      (icon == Icon::Error     ? MB_ICONERROR
                       : icon == Icon::Warning ? MB_ICONWARNING
                                               : 0);
    // A box opened from inside another box's hook chain keeps the outer hook.
    const bool outermost = renamingHook == nullptr;
    if (outermost) {
        renamingHook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
    }
    std::function<void(HWND)>* outer = opening;
    opening = &shown;
    const int result = MessageBoxW(owner, message.c_str(), title.c_str(), type);
    opening = outer;
    if (outermost && renamingHook != nullptr) {
        UnhookWindowsHookEx(renamingHook);
        renamingHook = nullptr;
    }
    return result;
}

void CloseMessageBox(HWND box, int button) {
    if (box == nullptr || !IsWindow(box)) return;
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace win32
