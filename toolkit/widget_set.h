// SPDX-License-Identifier: GPL-3.0-or-later
// The few native things the shared components make and use through the back-end: a
// widget the component paints on a canvas, a picture widget, a container, the system's
// colours for painting controls, and repaint requests. The back-end defines every
// function declared here; the components are written once on top of them.
#pragma once

#include <functional>

#include "buttons.h"
#include "controls.h"
#include "ext_controls.h"
#include "graphics.h"

// The colours the system paints its push buttons with.
enum class TSystemColour {
    ButtonFace,    // a button's face
    ButtonText,    // its caption
    ButtonLight,   // the lit edges of a raised frame
    ButtonShadow,  // the shaded edges of a raised frame
};

// Where the pointer is, as the widget set tracks it for a widget: over it (hovered), and
// the left button pressed on it and not yet released (leftHeld, which stays set while the
// pointer leaves the widget with the button down).
struct TPointerState {
    bool hovered = false;
    bool leftHeld = false;
};

// The mouse as a widget reports it, in the widget's own logical pixels. A press keeps
// the moves coming to the pressed widget until the release; moves arrive with no button
// held too; a click is a left press and release over the same widget. Any handler may be
// empty.
struct TMouseHandlers {
    std::function<void(TMouseButton button, int x, int y)> pressed;
    std::function<void(int x, int y)> moved;
    std::function<void()> clicked;
};

// Paints a widget on a canvas covering it, in its logical pixels.
using TWidgetPainter = std::function<void(TCanvas& canvas, TPointerState pointer)>;

namespace widgetset {

// The system's colour for painting a control.
TColor SystemColour(TSystemColour colour);

// A windowless widget painted by paint: nothing lies under what it paints but what is
// beneath the widget. It takes the mouse and is painted again whenever its pointer
// state changes.
TNativeWidget* NewPaintedWidget(TWidgetPainter paint, TMouseHandlers mouse);

// The widget of a picture control: image->picture() at (0, 0), over white unless
// image->transparent(); painted again on InvalidateWidget. It takes the mouse over its
// whole rectangle; the pointer changes nothing of its look.
TNativeWidget* NewPictureWidget(const TImage* image, TMouseHandlers mouse);

// A container for child controls, with the background of a form; paintFrame paints on
// that background, under the children.
TNativeWidget* NewContainerWidget(TWidgetPainter paintFrame);

// The whole widget, or the rectangle in its logical pixels, is painted again at the next
// turn of the message loop; the requests add up until then. Nothing for nullptr.
void InvalidateWidget(TNativeWidget* widget);
void InvalidateWidgetRect(TNativeWidget* widget, const TRect& rect);

// Shows a bitmap button's standard glyph for kind (or none, where the widget set's push
// buttons carry text only).
void SetButtonGlyph(TNativeWidget* button, TBitBtnKind kind);

}  // namespace widgetset
