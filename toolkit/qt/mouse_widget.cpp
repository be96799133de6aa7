// SPDX-License-Identifier: GPL-3.0-or-later
// A QWidget reporting presses, moves and clicks the way the components expect.
#include "mouse_widget.h"

#include <cmath>

namespace {

// Turns Qt's mouse events into the pressed, moved and clicked callbacks, with positions rounded
// down to whole pixels. A left press sets leftHeld_, and the release that follows clears it and
// decides whether there was a click. Hover and held state only schedule a repaint here.
int floorInt(qreal value) {
    return static_cast<int>(std::floor(value));
}

bool toButton(Qt::MouseButton qtButton, TMouseButton* button) {
    switch (qtButton) {
        case Qt::LeftButton:
            *button = mbLeft;
            return true;
        case Qt::RightButton:
            *button = mbRight;
            return true;
        case Qt::MiddleButton:
            *button = mbMiddle;
            return true;
        default:
            return false;
    }
}

}  // namespace

MouseWidget::MouseWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void MouseWidget::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    // Buttons without a counterpart in TMouseButton are dropped, and button stays unset for them.
    if (!toButton(event->button(), &button)) return;
    if (button == mbLeft) {
        leftHeld_ = true;
        update();
    }
    if (pressed) pressed(button, floorInt(event->position().x()), floorInt(event->position().y()));
}

// While the left button holds the mouse, Qt sends no leave or enter events: whether
// the pointer is over the widget follows its moves instead, so that a button dragged
// off springs back up and is pressed again when the pointer returns.
void MouseWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at(floorInt(event->position().x()), floorInt(event->position().y()));
    if (leftHeld_ && rect().contains(at) != hovered_) {
        hovered_ = !hovered_;
        update();
    }
    if (moved) moved(at.x(), at.y());
}

void MouseWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !leftHeld_) return;
    leftHeld_ = false;
    const QPoint at(floorInt(event->position().x()), floorInt(event->position().y()));
    hovered_ = rect().contains(at);
    update();
    if (hovered_ && clicked) clicked();
}

void MouseWidget::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void MouseWidget::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QWidget::leaveEvent(event);
}
