// SPDX-License-Identifier: GPL-3.0-or-later
// TControl on Win32: the control owns its widget (widget.h) and places it in its parent.
#include "controls.h"

#include "win32/widget.h"

// Forwards position, visibility, stacking, repainting and font to a native widget that each
// control owns. Bounds are not cached in the control: getters ask the widget, and the single-value
// setters read the other three values from it and go through setBounds. The font is the exception,
// kept in font_ as well as handed to the widget.
struct TControl::Native {
    Win32Widget* widget = nullptr;
};

TControl::TControl(TWinControl* parent, TNativeWidget* widget)
    : TComponent(parent), native_(std::make_unique<Native>()), parent_(parent) {
    native_->widget = widget;
    widget->control = this;
    // A control without a parent attaches to null. The font follows only after attaching.
    widget->Attach(parent_ != nullptr ? parent_->clientWidget() : nullptr);
    setFont(font_);
}

TControl::~TControl() {
    // Native holds a raw pointer, so destroying native_ alone would not free the widget.
    delete native_->widget;
    native_->widget = nullptr;
}

TNativeWidget* TControl::widget() const {
    return native_->widget;
}

int TControl::left() const {
    return native_->widget->left();
}
int TControl::top() const {
    return native_->widget->top();
}
int TControl::width() const {
    return native_->widget->width();
}
int TControl::height() const {
    return native_->widget->height();
}

void TControl::setLeft(int left) {
    // The parameter hides the getter of that name: setLeft(15) on a control at (10, 20) passes 15
    // and 20.
    setBounds(left, top(), width(), height());
}
void TControl::setTop(int top) {
    setBounds(left(), top, width(), height());
}
void TControl::setWidth(int width) {
    setBounds(left(), top(), width, height());
}
void TControl::setHeight(int height) {
    setBounds(left(), top(), width(), height);
}
void TControl::setBounds(int left, int top, int width, int height) {
    native_->widget->SetBounds(left, top, width, height);
}

bool TControl::visible() const {
    return native_->widget->visible();
}
void TControl::setVisible(bool visible) {
    native_->widget->SetVisible(visible);
}

void TControl::BringToFront() {
    native_->widget->BringToFront();
}

void TControl::StackUnder(TControl* sibling) {
    if (sibling != nullptr) native_->widget->StackUnder(sibling->widget());
}

void TControl::Repaint() {
    native_->widget->Repaint();
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    native_->widget->SetFont(font.name.wide(), font.height, font.bold);
}
