// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar and its items. An item with items of its own opens a menu; the caption
// "-" makes a separator. Choosing an item does not change its check mark: the handler
// sets it.
#pragma once

#include <memory>
#include <vector>

#include "controls.h"

class TMenuItem : public TComponent {
  public:
    struct Native;  // the back-end's menu entry and, for an item with items, its menu

    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    String caption() const { return caption_; }
    void setCaption(const String& caption);
    bool checked() const { return checked_; }
    void setChecked(bool checked);

    void Add(TMenuItem* item);
    int count() const { return static_cast<int>(items_.size()); }
    TMenuItem* items(int index) const { return items_.at(static_cast<size_t>(index)); }
    // Chooses the item as the user would.
    void Click();

    Native* native() const { return native_.get(); }

    TNotifyEvent OnClick;

  private:
    std::unique_ptr<Native> native_;
    std::vector<TMenuItem*> items_;
    String caption_;
    bool checked_ = false;
};

class TMainMenu : public TComponent {
  public:
    struct Native;  // the back-end's menu bar

    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    void Add(TMenuItem* item);
    int count() const { return static_cast<int>(items_.size()); }
    TMenuItem* items(int index) const { return items_.at(static_cast<size_t>(index)); }
    Native* native() const { return native_.get(); }

  private:
    std::unique_ptr<Native> native_;
    std::vector<TMenuItem*> items_;
};
