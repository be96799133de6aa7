#include "file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace win32 {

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
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The dialog must not change the current folder: the engine reads its book there.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    const BOOL confirmed = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!confirmed) return false;
    fileName = buffer.data();
    return true;
}

}  // namespace win32
