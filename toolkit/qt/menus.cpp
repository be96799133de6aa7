// SPDX-License-Identifier: GPL-3.0-or-later
// Menus on Qt (menus.h): a menu bar of QMenus and QActions.
#include "menus.h"

#include "qt_native.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    native_->action = std::make_unique<QAction>();
    QObject::connect(native_->action.get(), &QAction::triggered, [this] {
        // Qt flips a checkable action on its own; the mark stays as the program set it.
        native_->action->setChecked(checked_);
        FireEvent(OnClick, this);
    });
}

TMenuItem::~TMenuItem() {
    // Menus do not own their actions: detach both ways before either goes.
    if (native_->menu) {
        native_->menu->clear();
        native_->action->setMenu(static_cast<QMenu*>(nullptr));
    }
}

void TMenuItem::setCaption(const String& caption) {
    caption_ = caption;
    // A separator shows no text (some styles would draw it as a section title).
    const bool separator = caption == QStringLiteral("-");
    native_->action->setSeparator(separator);
    native_->action->setText(separator ? QString() : caption);
}

// Only a checked item is checkable, so that unchecked items show no empty box.
void TMenuItem::setChecked(bool checked) {
    checked_ = checked;
    native_->action->setCheckable(checked);
    native_->action->setChecked(checked);
}

void TMenuItem::Add(TMenuItem* item) {
    if (!native_->menu) {
        native_->menu = std::make_unique<QMenu>();
        native_->action->setMenu(native_->menu.get());
    }
    items_.push_back(item);
    native_->menu->addAction(ActionOf(item));
}

void TMenuItem::Click() {
    native_->action->trigger();
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), native_(std::make_unique<Native>()) {
    native_->menuBar = new QMenuBar;
}

TMainMenu::~TMainMenu() {
    if (QMenuBar* bar = native_->menuBar) {
        bar->clear();
        delete bar;
    }
}

void TMainMenu::Add(TMenuItem* item) {
    items_.push_back(item);
    native_->menuBar->addAction(ActionOf(item));
}
