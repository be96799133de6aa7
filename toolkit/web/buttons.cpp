// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons and bitmap buttons as page elements; the style sheet (index.html)
// draws a flat button's frame while hovered and sunk while held.
#include "buttons.h"

#include "forms.h"
#include "web_native.h"

TSpeedButton::TSpeedButton(TWinControl* parent)
    : TControl(parent, web::NewWidget("speed", parent)) {}

void TSpeedButton::setCaption(const String& caption) {
    caption_ = caption;
    xq_set_text(widget()->id, caption.c_str());
}

void TSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    xq_set_class(widget()->id, "xq-flat", flat);
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent) {}

// The glyph is the style sheet's (a check mark or a cross before the caption), so that
// the element's own text stays the caption.
void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    xq_set_class(widget()->id, "xq-ok", kind == bkOK);
    xq_set_class(widget()->id, "xq-cancel", kind == bkCancel);
    if (kind == bkOK) {
        setDefault(true);
        setModalResult(mrOk);
    } else if (kind == bkCancel) {
        setCancel(true);
        setModalResult(mrCancel);
    }
}
