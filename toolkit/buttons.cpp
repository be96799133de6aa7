// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons, painted here on the toolkit's canvas for every widget set, and the
// kinds of bitmap buttons.
#include "buttons.h"

#include "forms.h"
#include "frames.h"
#include "widget_set.h"

namespace {

// Held down is pressed with the pointer still over the button: dragged off, it springs
// back up (and a release there is no click).
void PaintSpeedButton(const TSpeedButton& button, TCanvas& canvas, TPointerState pointer) {
    const bool down = pointer.leftHeld && pointer.hovered;
    const TRect area{0, 0, button.width(), button.height()};
    if (!button.flat()) {
        canvas.FillRect(area, widgetset::SystemColour(TSystemColour::ButtonFace));
    }
    if (!button.flat() || pointer.hovered || down) PaintFrame(canvas, area, down);
    canvas.setFont(button.font());
    canvas.setPen(widgetset::SystemColour(TSystemColour::ButtonText));
    canvas.TextCentred(down ? TRect{1, 1, area.width, area.height} : area, button.caption());
}

TMouseHandlers ClickOnly(std::function<void()> clicked) {
    TMouseHandlers handlers;
    handlers.clicked = std::move(clicked);
    return handlers;
}

}  // namespace

TSpeedButton::TSpeedButton(TWinControl* parent)
    : TControl(parent, widgetset::NewPaintedWidget(
                           [this](TCanvas& canvas, TPointerState pointer) {
                               PaintSpeedButton(*this, canvas, pointer);
                           },
                           ClickOnly([this] { FireEvent(OnClick, this); }))) {}

void TSpeedButton::setCaption(const String& caption) {
    caption_ = caption;
    widgetset::InvalidateWidget(widget());
}

void TSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    widgetset::InvalidateWidget(widget());
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent) {}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    widgetset::SetButtonGlyph(widget(), kind);
    if (kind == bkOK) {
        setDefault(true);
        setModalResult(mrOk);
    } else if (kind == bkCancel) {
        setCancel(true);
        setModalResult(mrCancel);
    }
}
