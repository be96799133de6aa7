// SPDX-License-Identifier: GPL-3.0-or-later
// Controls as absolutely placed page elements; their geometry is kept here as well, so
// that reading it never asks the page to lay itself out.
#include "controls.h"

#include "forms.h"
#include "web_native.h"

WebWidget::WebWidget(const char* kind) : id(xq_create(kind, 0)) {
    web::Register(this);
}
WebWidget::WebWidget(int existing) : id(existing) {
    web::Register(this);
}
WebWidget::~WebWidget() {
    web::Unregister(this);
    xq_free(id);
}

TControl::TControl(TWinControl* parent, WebWidget* widget)
    : TComponent(parent), native_(std::make_unique<Native>()), parent_(parent) {
    native_->widget.reset(widget);
    web::RegisterControl(this);
    if (parent_ && parent_->clientWidget()) xq_adopt(parent_->clientWidget()->id, widget->id);
}

TControl::~TControl() {
    web::UnregisterControl(this);
}

WebWidget* TControl::widget() const {
    return native_->widget.get();
}

int TControl::left() const {
    return native_->left;
}
int TControl::top() const {
    return native_->top;
}
int TControl::width() const {
    return native_->width;
}
int TControl::height() const {
    return native_->height;
}

void TControl::setLeft(int left) {
    setBounds(left, native_->top, native_->width, native_->height);
}
void TControl::setTop(int top) {
    setBounds(native_->left, top, native_->width, native_->height);
}
void TControl::setWidth(int width) {
    setBounds(native_->left, native_->top, width, native_->height);
}
void TControl::setHeight(int height) {
    setBounds(native_->left, native_->top, native_->width, height);
}

void TControl::setBounds(int left, int top, int width, int height) {
    const bool resized = width != native_->width || height != native_->height;
    native_->left = left;
    native_->top = top;
    native_->width = width;
    native_->height = height;
    // A form's place and size are the page's: centred, sized by its client area.
    if (dynamic_cast<TForm*>(this) || !native_->widget) return;
    native_->widget->width = width;
    native_->widget->height = height;
    xq_set_bounds(native_->widget->id, left, top, width, height);
    if (resized) web::SchedulePaint(native_->widget.get());
}

bool TControl::visible() const {
    return native_->visible;
}

// A form is shown and hidden as a whole window, and runs its show handler whenever it
// appears.
void TControl::setVisible(bool visible) {
    const bool appears = visible && !native_->visible;
    native_->visible = visible;
    if (!native_->widget) return;
    if (auto* form = dynamic_cast<TForm*>(this)) {
        xq_show_form(native_->widget->id, visible);
        if (appears) form->DoShow();
        return;
    }
    xq_set_visible(native_->widget->id, visible);
}

void TControl::BringToFront() {
    if (native_->widget) xq_bring_to_front(native_->widget->id);
}

void TControl::StackUnder(TControl* sibling) {
    if (native_->widget && sibling && sibling->widget())
        xq_stack_under(native_->widget->id, sibling->widget()->id);
}

// The element's pixels are changed at once; the page shows them when the browser
// draws its next frame, which the program hands it here.
void TControl::Repaint() {
    if (native_->widget && native_->widget->repaint) native_->widget->repaint();
    web::ShowFrame();
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    if (native_->widget)
        xq_set_font(native_->widget->id, web::CssFamily(font.name).c_str(), font.height, font.bold);
    web::SchedulePaint(native_->widget.get());
}
