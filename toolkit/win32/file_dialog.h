// SPDX-License-Identifier: GPL-3.0-or-later
// The system's file dialogs (GetOpenFileNameW / GetSaveFileNameW), modal to the main
// window, with one type that filters nothing ("所有文件 (*.*)") and no default extension,
// starting in the folder they are given (the toolkit gives the folder where a file was
// last chosen, else Documents), never changing the current folder (the engine reads its
// book there).
//
// As on every system the game runs on, the save dialog replaces an existing file without
// asking, and the open dialog accepts only the name of a file that exists (saying so in
// Chinese otherwise).
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// Shows the dialog in folder, offering the name in fileName; true when the user
// confirmed a name, which is then in fileName (a full path). An empty title gives
// "打开" or "另存为"; the dialog's buttons and labels are Chinese too.
bool RunFileDialog(HWND owner, bool saving, const std::wstring& title, const std::wstring& folder,
                   std::wstring& fileName);

}  // namespace win32
