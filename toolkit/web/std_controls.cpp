// SPDX-License-Identifier: GPL-3.0-or-later
// Text boxes, labels, push buttons, group boxes and radio buttons as page elements.
#include "std_controls.h"

#include "web_native.h"

namespace {

String JoinLines(const TStrings& lines) {
    String text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

}  // namespace

TMemo::TMemo(TWinControl* parent)
    : TControl(parent, new WebWidget("memo")),
      Lines(new TMemoLines(this)),
      lines_(static_cast<TMemoLines*>(Lines)) {}

TMemo::~TMemo() = default;

bool TMemo::readOnly() const {
    return native()->readOnly;
}
void TMemo::setReadOnly(bool readOnly) {
    native()->readOnly = readOnly;
    xq_set_read_only(widget()->id, readOnly);
}
TColor TMemo::color() const {
    return native()->colour;
}
void TMemo::setColor(const TColor& color) {
    native()->colour = color;
    xq_set_colour(widget()->id, web::CssColour(color).c_str());
}
void TMemo::setTabStop(bool tabStop) {
    (void)tabStop;  // a page has no Tab order of the form's own; the box stays reachable
}
void TMemo::setScrollBars(bool scrollBars) {
    xq_set_class(widget()->id, "xq-noscroll", !scrollBars);
}

// Every line, scrolled to the last.
void TMemo::showLines() {
    if (updating_ || !widget()) return;
    xq_set_memo(widget()->id, JoinLines(*Lines).c_str());
}

TLabel::TLabel(TWinControl* parent) : TControl(parent, new WebWidget("label")) {}
String TLabel::caption() const {
    return native()->text;
}
void TLabel::setCaption(const String& caption) {
    native()->text = caption;
    xq_set_text(widget()->id, caption.c_str());
}

TButton::TButton(TWinControl* parent) : TControl(parent, new WebWidget("button")) {}
String TButton::caption() const {
    return native()->text;
}
void TButton::setCaption(const String& caption) {
    native()->text = caption;
    xq_set_text(widget()->id, caption.c_str());
}
bool TButton::isDefault() const {
    return native()->isDefault;
}
void TButton::setDefault(bool isDefault) {
    native()->isDefault = isDefault;
    xq_set_class(widget()->id, "xq-default", isDefault);
}

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, new WebWidget("group")) {}
String TGroupBox::caption() const {
    return native()->text;
}
void TGroupBox::setCaption(const String& caption) {
    native()->text = caption;
    xq_set_text(widget()->id, caption.c_str());
}

// Radio buttons of one parent share the page's radio group (page.js names it after the
// parent), so they exclude each other.
TRadioButton::TRadioButton(TWinControl* parent) : TControl(parent, new WebWidget("radio")) {}
String TRadioButton::caption() const {
    return native()->text;
}
void TRadioButton::setCaption(const String& caption) {
    native()->text = caption;
    xq_set_text(widget()->id, caption.c_str());
}
bool TRadioButton::checked() const {
    return xq_radio_checked(widget()->id) != 0;
}
void TRadioButton::setChecked(bool checked) {
    xq_set_radio_checked(widget()->id, checked);
}
