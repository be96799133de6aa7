// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs on Win32 (dialogs.h): the system's own (file_dialog.h).
#include "dialogs.h"

#include "files.h"
#include "forms.h"
#include "win32/file_dialog.h"
#include "win32/widget.h"

// Runs the system file dialog, owned by the main window if there is one; name goes in as a bare
// file name and returns as the full path, and cancelling leaves *chosen untouched.
bool TOpenDialog::ExecuteNative(String* chosen) {
    HWND owner = nullptr;
    if (Application != nullptr && Application->mainWindow() != nullptr) {
        owner = Application->mainWindow()->hwnd();
    }
    std::wstring name = ExtractFileName(fileName()).wide();
    if (!win32::RunFileDialog(owner, saving(), title().wide(), StartFolder().wide(), name)) {
        return false;
    }
    *chosen = String::fromWide(name);
    return true;
}
