#include "file_dialog.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace win32 {

namespace {

std::wstring lastFolder;

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path != nullptr) result = path;
    CoTaskMemFree(path);
    return result;
}

}  // namespace

std::wstring StartFolder() {
    if (!lastFolder.empty() && IsFolder(lastFolder)) return lastFolder;
    const std::wstring documents = KnownFolder(FOLDERID_Documents);
    if (!documents.empty() && IsFolder(documents)) return documents;
    return KnownFolder(FOLDERID_Profile);
}

void RememberFolderOf(const std::wstring& fileName) {
    const size_t slash = fileName.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    // "C:\game.xq" keeps its backslash: "C:" alone would mean C:'s current folder.
    lastFolder = fileName.substr(0, slash == 2 && fileName[1] == L':' ? 3 : slash);
}

bool RunFileDialog(HWND owner, bool saving, const std::wstring& title, std::wstring& fileName) {
    // Room for a long path; the dialog writes the chosen name here.
    std::vector<wchar_t> buffer(32768, L'\0');
    const std::wstring folder = StartFolder();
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
    RememberFolderOf(fileName);
    return true;
}

}  // namespace win32
