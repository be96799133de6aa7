// SPDX-License-Identifier: GPL-3.0-or-later
// Visible controls: absolute placement in the parent's pixels, visibility, z-order,
// fonts, and the event types with their guarded dispatch.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "classes.h"
#include "fonts.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, int x, int y)>;

// Shows the exception being handled in the application's default error box. Call it
// only inside a catch block. (Shared.)
void ShowCurrentException();

// Runs an event handler, if one is set. An exception that escapes the handler is shown
// in the default error box and the program goes on with the next event.
template <class Handler, class... Args>
void FireEvent(const Handler& handler, Args&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ShowCurrentException();
    }
}

class TWinControl;

// A control owns one native widget of the back-end, placed at (left, top) in its
// parent's client area. Controls created later lie above earlier siblings. Everything
// but parent() and font() is the back-end's.
class TControl : public TComponent {
  public:
    struct Native;  // the back-end's part: the widget and what it needs to run it

    ~TControl() override;

    // The native widget; nullptr once the widget set has destroyed it.
    TNativeWidget* widget() const;
    Native* native() const { return native_.get(); }
    TWinControl* parent() const { return parent_; }

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    // The control's own visibility flag (a visible control inside a hidden parent
    // still answers true).
    bool visible() const;
    void setVisible(bool visible);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    void BringToFront();
    // Puts the control just under sibling (a control with the same parent) in the
    // stacking order.
    void StackUnder(TControl* sibling);
    // Paints the control at once, not at the next turn of the message loop.
    void Repaint();

    const TFont& font() const { return font_; }
    void setFont(const TFont& font);

  protected:
    // The control takes ownership of widget and puts it into the parent's client area.
    // Used by the back-end's constructors of the control kinds.
    TControl(TWinControl* parent, TNativeWidget* widget);

  private:
    std::unique_ptr<Native> native_;
    TWinControl* parent_;
    TFont font_;
};

// A control that holds other controls.
class TWinControl : public TControl {
  public:
    // The widget in which child controls are placed.
    virtual TNativeWidget* clientWidget() const { return widget(); }

  protected:
    using TControl::TControl;
};
