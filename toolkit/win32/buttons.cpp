// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons and bitmap buttons on Win32 (buttons.h). A speed button is windowless:
// a flat one over the board shows the board through it.
#include "buttons.h"

#include "forms.h"
#include "win32/widget.h"

namespace {

// Keeps no copy of the button's state: each paint reads flat and caption again through the
// pointer, so a setter needs only to store the value and invalidate.
class SpeedButtonWidget : public WindowlessWidget {
  public:
    explicit SpeedButtonWidget(const TSpeedButton* button) : button_(button) {}

  protected:
    void Paint(HDC dc, int, int, const RECT&) override {
        const int scale = LineWidth();
        RECT r = DeviceArea();
        // Dragging the pointer off the button while the left button is held draws it raised again,
        // or bare if it is flat.
        const bool down = leftHeld() && hovered();
        if (!button_->flat()) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        if (!button_->flat() || hovered() || down) {
            auto line = [&](int left, int top, int right, int bottom, int colour) {
                RECT edge{left, top, right, bottom};
                FillRect(dc, &edge, GetSysColorBrush(colour));
            };
            // The light seems to come from the upper left, so swapping the two colours for the
            // top-left and bottom-right edges makes the button look sunken.
            const int light = down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
            const int dark = down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
            line(r.left, r.top, r.right, r.top + scale, light);
            line(r.left, r.top, r.left + scale, r.bottom, light);
            line(r.left, r.bottom - scale, r.right, r.bottom, dark);
            line(r.right - scale, r.top, r.right, r.bottom, dark);
        }
        // Shifted only after the face and edges are drawn, so that the caption alone moves by one
        // line width.
        if (down) OffsetRect(&r, scale, scale);
        // The previous font goes back into the DC at the end, since the DC belongs to the caller.
        HGDIOBJ oldFont =
            SelectObject(dc, font() != nullptr ? font() : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const std::wstring caption = button_->caption().wide();
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, oldFont);
    }

  private:
    const TSpeedButton* button_;
};

}  // namespace

// The widget is made before this object is complete, so its constructor may only store the
// pointer.
TSpeedButton::TSpeedButton(TWinControl* parent) : TControl(parent, new SpeedButtonWidget(this)) {
    widget()->clicked = [this] { FireEvent(OnClick, this); };
}

void TSpeedButton::setCaption(const String& caption) {
    caption_ = caption;
    widget()->Invalidate();
}

void TSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    widget()->Invalidate();
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent) {}

// The kinds' glyphs are left out: the system's push buttons carry text only, and the
// captions say what the buttons do.
void TBitBtn::setKind(TBitBtnKind kind) {
    // Kinds other than these two are only stored.
    kind_ = kind;
    if (kind == bkOK) {
        setDefault(true);
        setModalResult(mrOk);
    } else if (kind == bkCancel) {
        setCancel(true);
        setModalResult(mrCancel);
    }
}
