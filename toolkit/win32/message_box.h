// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes whose buttons read 是, 否 and 确定 on every system language. The system's
// box takes its button texts from the system language (Yes/No/OK on an English
// Windows), so a hook renames them before the box shows. The box is modal to its owner;
// its own message loop goes on dispatching the owner's timers.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

namespace win32 {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Warning, Error };

// No icon unless asked for. Returns IDOK, IDYES or IDNO; closing a Yes/No box by its close box is
// not offered by the system (it has none), closing an OK box gives IDOK. shown, if given,
// is called with the box's window once it is on screen.
int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, Buttons buttons,
                   Icon icon = Icon::None, std::function<void(HWND)> shown = nullptr);

// Closes box, if it is still open, as a press of its button (IDNO, IDOK) would; its
// ShowMessageBox then returns that button.
void CloseMessageBox(HWND box, int button);

}  // namespace win32
