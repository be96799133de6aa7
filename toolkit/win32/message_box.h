// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes whose buttons read 是, 否 and 确定 on every system language. The system's
// box takes its button texts from the system language (Yes/No/OK on an English
// Windows), so a hook renames them before the box shows. The box is modal to its owner;
// its own message loop goes on dispatching the owner's timers.
#pragma once

#include <windows.h>

#include <string_view>

namespace win32 {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Warning, Error };

// No icon unless asked for. Returns IDOK, IDYES or IDNO; closing a Yes/No box by its close box is
// not offered by the system (it has none), closing an OK box gives IDOK.
int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, Buttons buttons,
                   Icon icon = Icon::None);

// Closes the box opened last by ShowMessageBox, if it is still open, as its No button (OK
// in an OK box) would; its ShowMessageBox then returns IDNO (IDOK).
void WithdrawMessageBox();

}  // namespace win32
