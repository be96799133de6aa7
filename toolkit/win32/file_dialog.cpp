// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

// The dialog's own texts in Chinese whatever the system's language, as the program's
// message boxes have them: set when the dialog has made its controls.
UINT_PTR CALLBACK ChineseTexts(HWND child, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (notice->hdr.code != CDN_INITDONE) return 0;
    HWND dialog = GetParent(child);
    const bool saving = notice->lpOFN->lCustData != 0;
    auto set = [&](int id, const wchar_t* text) {
        SendMessageW(dialog, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id),
                     reinterpret_cast<LPARAM>(text));
    };
    set(IDOK, saving ? L"保存(&S)" : L"打开(&O)");
    set(IDCANCEL, L"取消");
    set(stc4, saving ? L"保存在(&I):" : L"查找范围(&I):");
    set(stc3, L"文件名(&N):");
    set(stc2, saving ? L"保存类型(&T):" : L"文件类型(&T):");
    return 0;
}

}  // namespace

bool RunFileDialog(HWND owner, bool saving, const std::wstring& title, const std::wstring& folder,
                   std::wstring& fileName) {
    // Room for a long path; the dialog writes the chosen name here.
    std::vector<wchar_t> buffer(32768, L'\0');
    std::copy(fileName.begin(), fileName.begin() + std::min<size_t>(fileName.size(), 260),
              buffer.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // Without a title of its own the dialog is called as the system calls it on a
    // Chinese Windows.
    const std::wstring caption = !title.empty() ? title : saving ? L"另存为" : L"打开";
    dialog.lpstrTitle = caption.c_str();
    dialog.lpfnHook = ChineseTexts;
    dialog.lCustData = saving ? 1 : 0;
    // The dialog must not change the current folder: the engine reads its book there.
    // The open dialog takes only a file that exists: it says so itself and stays open.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                   OFN_ENABLEHOOK | (saving ? 0 : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL confirmed = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!confirmed) return false;
    fileName = buffer.data();
    return true;
}

}  // namespace win32
