// SPDX-License-Identifier: GPL-3.0-or-later
// Between the Win32 back-end's message loops and its help window: Escape in the help
// window closes it, whichever loop is running.
#pragma once

#include <windows.h>

namespace win32 {

// True when msg was taken by the help window.
bool HelpPreTranslate(const MSG& msg);

}  // namespace win32
