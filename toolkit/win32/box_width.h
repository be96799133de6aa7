// SPDX-License-Identifier: GPL-3.0-or-later
// A message box made wide enough for its title. The system sizes its boxes by their text
// and buttons alone, so a short text under a longer title ("对不起,您不能这么走." under
// "信息" at some scales) cuts the title to "…".
#pragma once

#include <windows.h>

namespace win32 {

// The width of the box that its title needs, in pixels: the text in the caption face,
// the frame, and the icon and buttons a title bar may hold.
int TitleWidthNeeded(HWND box);

// Widens the box (not yet shown) to TitleWidthNeeded, keeping its centre, and moves its
// buttons so that they keep their place in the row (centred or at its right end).
void FitTitle(HWND box);

}  // namespace win32
