// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pixel frame of buttons and panels, in the system's colours.
#pragma once

#include "graphics.h"

// A raised frame one pixel wide just inside rect, or a sunk one: the top and left edges
// lit (shaded when sunk), the bottom and right ones shaded (lit), which take the two
// corners where they meet the others.
void PaintFrame(TCanvas& canvas, const TRect& rect, bool sunk);
