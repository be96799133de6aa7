// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include <string>
#include <vector>

#include "box_width.h"

namespace win32 {

namespace {

HHOOK renamingHook = nullptr;

// The boxes ShowMessageBox has open, the latest last; an entry is null from the call until
// its box is first activated.
std::vector<HWND> openBoxes;

// The box's dialog is activated before it first shows: the moment to rename its buttons.
LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring(className) == L"#32770") {
            SetDlgItemTextW(box, IDOK, L"确定");
            SetDlgItemTextW(box, IDYES, L"是");
            SetDlgItemTextW(box, IDNO, L"否");
            FitTitle(box);
            if (!openBoxes.empty() && openBoxes.back() == nullptr) openBoxes.back() = box;
        }
    }
    return CallNextHookEx(renamingHook, code, wParam, lParam);
}

}  // namespace

int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, Buttons buttons,
                   Icon icon) {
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
    openBoxes.push_back(nullptr);
    const int result = MessageBoxW(owner, message.c_str(), title.c_str(), type);
    openBoxes.pop_back();
    if (outermost && renamingHook != nullptr) {
        UnhookWindowsHookEx(renamingHook);
        renamingHook = nullptr;
    }
    return result;
}

void WithdrawMessageBox() {
    if (openBoxes.empty()) return;
    const HWND box = openBoxes.back();
    if (box == nullptr || !IsWindow(box)) return;
    // As a click on its No button would, or on OK in a box without one.
    const int button = GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK;
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace win32
