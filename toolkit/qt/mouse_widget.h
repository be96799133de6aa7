// SPDX-License-Identifier: GPL-3.0-or-later
// A widget that reports presses, moves and clicks the way the forms expect: a click is
// a left press and release over the same widget; while a button is held the pressed
// widget keeps receiving the moves (Qt's implicit grab); moves arrive without a pressed
// button too (mouse tracking).
#pragma once

#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "controls.h"

class MouseWidget : public QWidget {
  public:
    explicit MouseWidget(QWidget* parent = nullptr);

    std::function<void(TMouseButton, int, int)> pressed;
    std::function<void(int, int)> moved;
    std::function<void()> clicked;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool hovered() const { return hovered_; }
    bool leftHeld() const { return leftHeld_; }

  private:
    bool leftHeld_ = false;
    bool hovered_ = false;
};
