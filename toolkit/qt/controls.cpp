#include "controls.h"

TControl::TControl(TWinControl* parent, QWidget* widget)
    : TComponent(parent), widget_(widget), parent_(parent) {
    if (parent_) {
        widget->setParent(parent_->clientWidget());
        widget->show();
    }
}

TControl::~TControl() {
    delete widget_.data();
}

int TControl::left() const {
    return widget_ ? widget_->x() : 0;
}
int TControl::top() const {
    return widget_ ? widget_->y() : 0;
}
int TControl::width() const {
    return widget_ ? widget_->width() : 0;
}
int TControl::height() const {
    return widget_ ? widget_->height() : 0;
}

void TControl::setLeft(int left) {
    if (widget_) widget_->move(left, widget_->y());
}

void TControl::setTop(int top) {
    if (widget_) widget_->move(widget_->x(), top);
}

void TControl::setWidth(int width) {
    if (widget_) widget_->resize(width, widget_->height());
}

void TControl::setHeight(int height) {
    if (widget_) widget_->resize(widget_->width(), height);
}

void TControl::setBounds(int left, int top, int width, int height) {
    if (widget_) widget_->setGeometry(left, top, width, height);
}

bool TControl::visible() const {
    if (!widget_) return false;
    return widget_->isWindow() ? widget_->isVisible() : !widget_->isHidden();
}

void TControl::setVisible(bool visible) {
    if (widget_) widget_->setVisible(visible);
}

void TControl::BringToFront() {
    if (widget_) widget_->raise();
}

void TControl::Repaint() {
    if (widget_) widget_->repaint();
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    if (widget_) widget_->setFont(ToQFont(font));
}
