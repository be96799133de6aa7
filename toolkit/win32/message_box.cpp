#include "message_box.h"

#include <string>

namespace win32 {

namespace {

HHOOK renamingHook = nullptr;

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
                      MB_SETFOREGROUND | (icon == Icon::Error ? MB_ICONERROR : 0);
    // A box opened from inside another box's hook chain keeps the outer hook.
    const bool outermost = renamingHook == nullptr;
    if (outermost) {
        renamingHook = SetWindowsHookExW(WH_CBT, RenameButtons, nullptr, GetCurrentThreadId());
    }
    const int result = MessageBoxW(owner, message.c_str(), title.c_str(), type);
    if (outermost && renamingHook != nullptr) {
        UnhookWindowsHookEx(renamingHook);
        renamingHook = nullptr;
    }
    return result;
}

}  // namespace win32
