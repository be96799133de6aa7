// The menu bar and its items. An item with items of its own opens a menu; the caption
// "-" makes a separator. Choosing an item does not change its check mark: the handler
// sets it.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <vector>

#include "controls.h"

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool checked() const { return checked_; }
    void setChecked(bool checked);

    void Add(TMenuItem* item);
    int count() const { return static_cast<int>(items_.size()); }
    TMenuItem* items(int index) const { return items_.at(static_cast<size_t>(index)); }
    // Chooses the item as the user would.
    void Click();

    QAction* action() const { return action_.get(); }
    // The item's menu, or nullptr for an item without items.
    QMenu* menu() const { return menu_.get(); }

    TNotifyEvent OnClick;

  private:
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> menu_;
    std::vector<TMenuItem*> items_;
    QString caption_;
    bool checked_ = false;
};

class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    void Add(TMenuItem* item);
    int count() const { return static_cast<int>(items_.size()); }
    TMenuItem* items(int index) const { return items_.at(static_cast<size_t>(index)); }
    QMenuBar* menuBar() const { return menuBar_; }

  private:
    QPointer<QMenuBar> menuBar_;
    std::vector<TMenuItem*> items_;
};
