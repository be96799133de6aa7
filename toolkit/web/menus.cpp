// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar and its menus as page elements (page.js opens and closes them); an
// item's element holds its caption as its own text, the check mark is the style
// sheet's.
#include "menus.h"

#include "web_native.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    native_->id = xq_new_menu_item();
    web::RegisterItem(native_->id, this);
}

TMenuItem::~TMenuItem() {
    web::UnregisterItem(native_->id);
    xq_free(native_->id);
}

void TMenuItem::setCaption(const String& caption) {
    caption_ = caption;
    xq_set_menu_caption(native_->id, caption.c_str());
}

void TMenuItem::setChecked(bool checked) {
    checked_ = checked;
    xq_set_menu_checked(native_->id, checked);
}

void TMenuItem::Add(TMenuItem* item) {
    items_.push_back(item);
    xq_menu_add(native_->id, item->native()->id, 0);
}

void TMenuItem::Click() {
    FireEvent(OnClick, this);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    native_->id = xq_new_menu_bar();
}

TMainMenu::~TMainMenu() {
    xq_free(native_->id);
}

void TMainMenu::Add(TMenuItem* item) {
    items_.push_back(item);
    xq_menu_add(native_->id, item->native()->id, 1);
}
