// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file dialogs with Chinese labels and places, starting in a given folder.
#include "file_dialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "message_box.h"

namespace win32 {

namespace {

// The places bar (the column of folder buttons at the dialog's left) names its folders as
// the shell does, in the system's language: each button that bears the shell's name of
// one of these folders is given its Chinese name.
void ChinesePlaces(HWND dialog) {
    HWND places = GetDlgItem(dialog, ctl1);
    if (places == nullptr) return;
    const struct {
        int folder;
        const wchar_t* chinese;
    } names[] = {
        {CSIDL_DESKTOP, L"桌面"},          {CSIDL_PERSONAL, L"文档"}, {CSIDL_DRIVES, L"计算机"},
        {CSIDL_RECENT, L"最近访问的位置"}, {CSIDL_NETWORK, L"网络"},
    };
    std::vector<std::pair<std::wstring, const wchar_t*>> known;
    for (const auto& name : names) {
        PIDLIST_ABSOLUTE item = nullptr;
        if (FAILED(SHGetSpecialFolderLocation(nullptr, name.folder, &item))) continue;
        SHFILEINFOW info{};
        if (SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_DISPLAYNAME) != 0) {
            known.emplace_back(info.szDisplayName, name.chinese);
        }
        CoTaskMemFree(item);
    }
    const int count = static_cast<int>(SendMessageW(places, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (!SendMessageW(places, TB_GETBUTTON, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&button))) {
            continue;
        }
        wchar_t text[MAX_PATH] = {};
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = text;
        info.cchText = static_cast<int>(std::size(text));
        if (SendMessageW(places, TB_GETBUTTONINFOW, static_cast<WPARAM>(button.idCommand),
                         reinterpret_cast<LPARAM>(&info)) < 0) {
            continue;
        }
        for (const auto& [shellName, chinese] : known) {
            if (shellName != text) continue;
            info.pszText = const_cast<wchar_t*>(chinese);
            SendMessageW(places, TB_SETBUTTONINFOW, static_cast<WPARAM>(button.idCommand),
                         reinterpret_cast<LPARAM>(&info));
            break;
        }
    }
}

// A label of the dialog that its new text overflows grows to the left, where the
// dialog leaves room before the labels; its right edge stays short of the field it names,
// which would otherwise cover the label's end.
RECT PlaceIn(HWND dialog, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void FitLabel(HWND dialog, int id, std::initializer_list<int> fields) {
    HWND label = GetDlgItem(dialog, id);
    if (label == nullptr) return;
    const int length = GetWindowTextLengthW(label);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    // Without the ampersand, which marks the underlined letter and takes no room.
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT place = PlaceIn(dialog, label);
    for (const int fieldId : fields) {
        HWND field = GetDlgItem(dialog, fieldId);
        // The dialog is not shown yet: the field's own style says whether it is.
        if (field == nullptr || (GetWindowLongPtrW(field, GWL_STYLE) & WS_VISIBLE) == 0) continue;
        place.right = std::min(place.right, PlaceIn(dialog, field).left - 1);
        break;
    }
    const int needed = size.cx + 2;
    if (place.right - place.left >= needed) return;
    const int left = std::max(4, static_cast<int>(place.right) - needed);
    SetWindowPos(label, nullptr, left, place.top, place.right - left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The open dialog takes only the name of a file that exists. The system would say so
// in its own language; the program says it in Chinese, naming the file as typed, and the
// dialog stays open. True when the name is refused.
bool RefuseMissingFile(HWND child, const OPENFILENAMEW& request) {
    const DWORD attributes = GetFileAttributesW(request.lpstrFile);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    HWND dialog = GetParent(child);
    const std::wstring name(request.lpstrFile + request.nFileOffset);
    ShowMessageBox(dialog, name + L"\n文件未找到。请检查指定的文件名是否正确。",
                   request.lpstrTitle != nullptr ? request.lpstrTitle : L"打开", Buttons::Ok,
                   Icon::Warning);
    SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
    return true;
}

// The dialog's own texts in Chinese whatever the system's language, as the program's
// message boxes have them: set when the dialog has made its controls.
UINT_PTR CALLBACK ChineseTexts(HWND child, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
    const bool saving = notice->lpOFN->lCustData != 0;
    if (notice->hdr.code == CDN_FILEOK) return !saving && RefuseMissingFile(child, *notice->lpOFN);
    if (notice->hdr.code != CDN_INITDONE) return 0;
    HWND dialog = GetParent(child);
    auto set = [&](int id, const wchar_t* text) {
        SendMessageW(dialog, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id),
                     reinterpret_cast<LPARAM>(text));
    };
    set(IDOK, saving ? L"保存(&S)" : L"打开(&O)");
    set(IDCANCEL, L"取消");
    set(stc4, saving ? L"保存在(&I):" : L"查找范围(&I):");
    set(stc3, L"文件名(&N):");
    set(stc2, saving ? L"保存类型(&T):" : L"文件类型(&T):");
    // The labels of the folder box, the name (a combo box or a field) and the type box.
    FitLabel(dialog, stc4, {cmb2});
    FitLabel(dialog, stc3, {cmb13, edt1});
    FitLabel(dialog, stc2, {cmb1});
    ChinesePlaces(dialog);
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
    // One type that filters nothing, named as a Chinese Windows names it: an empty type
    // box would look broken.
    dialog.lpstrFilter = L"所有文件 (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpfnHook = ChineseTexts;
    dialog.lCustData = saving ? 1 : 0;
    // The dialog must not change the current folder: the engine reads its book there.
    // The open dialog takes only a file that exists: the hook checks the name (the
    // system's own check, OFN_FILEMUSTEXIST, would answer in the system's language).
    dialog.Flags =
        OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_ENABLEHOOK;
    const BOOL confirmed = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!confirmed) return false;
    fileName = buffer.data();
    return true;
}

}  // namespace win32
