// SPDX-License-Identifier: GPL-3.0-or-later
// The standard controls' shared part: a text box's lines, a button's cancel role and
// its click with the modal result.
#include "std_controls.h"

#include "forms.h"

// Passes changed lines on to the memo's box, and a button's cancel role and modal result to its
// form.
void TMemoLines::changed() {
    memo_->showLines();
}

void TButton::setCancel(bool cancel) {
    cancel_ = cancel;
    if (TForm* form = ParentForm(this)) form->setCancelButton(cancel ? this : nullptr);
}

void TButton::Click() {
    FireEvent(OnClick, this);
    // Read after the handler, which may still change it; 0 leaves the form alone.
    if (modalResult_ != 0) {
        if (TForm* form = ParentForm(this)) form->setModalResult(modalResult_);
    }
}
