// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pixel frame of buttons and panels.
#include "frames.h"

#include "widget_set.h"

// Paints the frame as four one-pixel strips, with sunk merely swapping the two system colours
// between the edge pairs.
void PaintFrame(TCanvas& canvas, const TRect& rect, bool sunk) {
    const TColor light = widgetset::SystemColour(TSystemColour::ButtonLight);
    const TColor shadow = widgetset::SystemColour(TSystemColour::ButtonShadow);
    const TColor topLeft = sunk ? shadow : light;
    const TColor bottomRight = sunk ? light : shadow;
    canvas.FillRect({rect.left, rect.top, rect.width, 1}, topLeft);
    canvas.FillRect({rect.left, rect.top, 1, rect.height}, topLeft);
    // Painted after the top and left strips so that it covers their ends; with top 0 and height 5
    // it fills row 4.
    canvas.FillRect({rect.left, rect.bottom() - 1, rect.width, 1}, bottomRight);
    canvas.FillRect({rect.right() - 1, rect.top, 1, rect.height}, bottomRight);
}
