#include "menus.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>()) {
    QObject::connect(action_.get(), &QAction::triggered, [this] {
        // Qt flips a checkable action on its own; the mark stays as the program set it.
        action_->setChecked(checked_);
        FireEvent(OnClick, this);
    });
}

TMenuItem::~TMenuItem() {
    // Menus do not own their actions: detach both ways before either goes.
    if (menu_) {
        menu_->clear();
        action_->setMenu(static_cast<QMenu*>(nullptr));
    }
}

void TMenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    // A separator shows no text (some styles would draw it as a section title).
    const bool separator = caption == QStringLiteral("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption);
}

// Only a checked item is checkable, so that unchecked items show no empty box.
void TMenuItem::setChecked(bool checked) {
    checked_ = checked;
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

void TMenuItem::Add(TMenuItem* item) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        action_->setMenu(menu_.get());
    }
    items_.push_back(item);
    menu_->addAction(item->action());
}

void TMenuItem::Click() {
    action_->trigger();
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), menuBar_(new QMenuBar) {}

TMainMenu::~TMainMenu() {
    if (menuBar_) {
        menuBar_->clear();
        delete menuBar_.data();
    }
}

void TMainMenu::Add(TMenuItem* item) {
    items_.push_back(item);
    menuBar_->addAction(item->action());
}
