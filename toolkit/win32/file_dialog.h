// The system's file dialogs (GetOpenFileNameW / GetSaveFileNameW), modal to the main
// window, with no filter and no default extension. They start where a person can save:
// in the folder where a file was last chosen in this run, by either dialog, else in the
// person's Documents folder, else in the profile folder; never in the current folder,
// which the installed game's shortcut sets to the program's own.
//
// As on every system the game runs on, the save dialog replaces an existing file without
// asking, and the open dialog accepts the name of a file that does not exist (the
// program then reports that it cannot read it).
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// Shows the dialog; true when the user confirmed a name, which is then in fileName (a
// full path). An empty title shows the system's own ("打开", "另存为").
bool RunFileDialog(HWND owner, bool saving, const std::wstring& title, std::wstring& fileName);

// The folder the next dialog starts in.
std::wstring StartFolder();
// Remembers the folder of a chosen file for the next dialog.
void RememberFolderOf(const std::wstring& fileName);

}  // namespace win32
