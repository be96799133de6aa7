// SPDX-License-Identifier: GPL-3.0-or-later
// Between the Win32 back-end's forms and menus: a form's window receives the command id
// of a chosen menu item and hands it here.
#pragma once

#include <windows.h>

class TMainMenu;

// Runs the item's click; false when no item has that id.
bool ChooseMenuCommand(unsigned id);
// The menu bar's menu.
HMENU MenuBarOf(TMainMenu* menu);
