// SPDX-License-Identifier: GPL-3.0-or-later
// Controls on Qt (controls.h): each owns a QWidget placed by hand in its parent's
// client area.
#include "controls.h"

#include "qt_native.h"

// A control without a parent, such as a form, keeps its widget as a top-level window and is not
// shown here. With a parent, the widget goes into the parent's client widget, so positions count
// from the client area. setParent() hides a widget, hence the show() after it.
TControl::TControl(TWinControl* parent, QWidget* widget)
    : TComponent(parent), native_(std::make_unique<Native>()), parent_(parent) {
    native_->widget = widget;
    if (parent_) {
        widget->setParent(parent_->clientWidget());
        widget->show();
    }
}

// Deleting a QWidget also deletes its child widgets; deleting null does nothing.
TControl::~TControl() {
    delete native_->widget.data();
}

QWidget* TControl::widget() const {
    return native_->widget.data();
}

int TControl::left() const {
    return widget() ? widget()->x() : 0;
}
int TControl::top() const {
    return widget() ? widget()->y() : 0;
}
int TControl::width() const {
    return widget() ? widget()->width() : 0;
}
int TControl::height() const {
    return widget() ? widget()->height() : 0;
}

// Each single setter reads the other coordinate back: setLeft(30) on a control at (10, 20) moves
// it to (30, 20).
void TControl::setLeft(int left) {
    if (QWidget* w = widget()) w->move(left, w->y());
}

void TControl::setTop(int top) {
    if (QWidget* w = widget()) w->move(w->x(), top);
}

void TControl::setWidth(int width) {
    if (QWidget* w = widget()) w->resize(width, w->height());
}

void TControl::setHeight(int height) {
    if (QWidget* w = widget()) w->resize(w->width(), height);
}

void TControl::setBounds(int left, int top, int width, int height) {
    if (QWidget* w = widget()) w->setGeometry(left, top, width, height);
}

// A child answers for its own flag only: isVisible() would be false for every control on a form
// not yet shown.
bool TControl::visible() const {
    QWidget* w = widget();
    if (!w) return false;
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void TControl::setVisible(bool visible) {
    if (QWidget* w = widget()) w->setVisible(visible);
}

void TControl::BringToFront() {
    if (QWidget* w = widget()) w->raise();
}

// Qt restacks only widgets that share a parent widget.
void TControl::StackUnder(TControl* sibling) {
    if (QWidget* w = widget(); w && sibling && sibling->widget()) w->stackUnder(sibling->widget());
}

// Paints before returning, unlike update(), so calling it from a paint handler would recurse.
void TControl::Repaint() {
    if (QWidget* w = widget()) w->repaint();
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    if (QWidget* w = widget()) w->setFont(ToQFont(font));
}
