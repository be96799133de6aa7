// SPDX-License-Identifier: GPL-3.0-or-later
// Standard controls: the text box with its lines, labels, push buttons, group boxes
// and radio buttons.
#pragma once

#include <memory>
#include <vector>

#include "controls.h"
#include "graphics.h"

class TMemo;

// The lines of a text box; every change shows at once in the box.
class TMemoLines : public TStrings {
  public:
    explicit TMemoLines(TMemo* memo) : memo_(memo) {}
    void takeFromBox(const std::vector<String>& lines) { assignQuietly(lines); }

  protected:
    void changed() override;

  private:
    TMemo* memo_;
};

// A multi-line text box. Its lines (Lines) are the authority; what the user types into
// an editable box is taken back into them.
class TMemo : public TControl {
  public:
    explicit TMemo(TWinControl* parent);
    ~TMemo() override;

    TStrings* const Lines;

    bool readOnly() const;
    void setReadOnly(bool readOnly);
    TColor color() const;
    void setColor(const TColor& color);
    // A box without a tab stop is skipped by the Tab key (a click still focuses it).
    void setTabStop(bool tabStop);
    void setScrollBars(bool scrollBars);

  private:
    friend class TMemoLines;
    void showLines();

    std::unique_ptr<TMemoLines> lines_;
    bool updating_ = false;
};

class TLabel : public TControl {
  public:
    explicit TLabel(TWinControl* parent);
    String caption() const;
    void setCaption(const String& caption);
};

// A push button. With a modal result set, a click also closes the modal form that
// holds the button with that result. The default button answers Enter, the cancel
// button Esc.
class TButton : public TControl {
  public:
    explicit TButton(TWinControl* parent);

    String caption() const;
    void setCaption(const String& caption);
    bool isDefault() const;
    void setDefault(bool isDefault);
    bool cancel() const { return cancel_; }
    void setCancel(bool cancel);
    int modalResult() const { return modalResult_; }
    void setModalResult(int modalResult) { modalResult_ = modalResult; }
    // Clicks the button as the user would (its handler, then its modal result).
    void Click();

    TNotifyEvent OnClick;

  private:
    int modalResult_ = 0;
    bool cancel_ = false;
};

class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TWinControl* parent);
    String caption() const;
    void setCaption(const String& caption);
};

// Radio buttons with the same parent exclude each other.
class TRadioButton : public TControl {
  public:
    explicit TRadioButton(TWinControl* parent);
    String caption() const;
    void setCaption(const String& caption);
    bool checked() const;
    void setChecked(bool checked);
};
