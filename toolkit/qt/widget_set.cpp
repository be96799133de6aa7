// SPDX-License-Identifier: GPL-3.0-or-later
// The native things the shared components make on Qt (widget_set.h): widgets painted by
// a component through a canvas on the widget, the picture control's widget, the panel's
// container, the palette's button colours.
#include "widget_set.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "mouse_widget.h"
#include "qt_native.h"

namespace {

// Builds the widgets behind the shared components and passes their events back to them. Mouse
// handlers are moved into a MouseWidget, whose hover and press changes request a repaint; the
// paint event then opens a canvas on the widget and calls the component's painter with that
// pointer state. The picture widget instead reads its image at each paint. The remaining functions
// supply palette colours, request repaints and set button icons.
void Connect(MouseWidget* widget, TMouseHandlers mouse) {
    widget->pressed = std::move(mouse.pressed);
    widget->moved = std::move(mouse.moved);
    widget->clicked = std::move(mouse.clicked);
}

void PaintOn(QWidget* widget, const TWidgetPainter& paint, TPointerState pointer) {
    // The Native lives on the stack and the canvas only borrows it. The canvas goes first, then
    // the painter ends, before the paint event returns as Qt requires.
    TCanvas::Native native(widget);
    TCanvas canvas(&native);
    paint(canvas, pointer);
}

class PaintedWidget : public MouseWidget {
  public:
    explicit PaintedWidget(TWidgetPainter paint) : paint_(std::move(paint)) {}

  protected:
    void paintEvent(QPaintEvent*) override { PaintOn(this, paint_, {hovered(), leftHeld()}); }

  private:
    TWidgetPainter paint_;
};

class ContainerWidget : public QWidget {
  public:
    explicit ContainerWidget(TWidgetPainter paintFrame) : paintFrame_(std::move(paintFrame)) {
        // Qt fills the background from the palette before each paint event, so the painter needs
        // to draw only the frame.
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override { PaintOn(this, paintFrame_, {}); }

  private:
    TWidgetPainter paintFrame_;
};

class PictureWidget : public MouseWidget {
  public:
    // The image is borrowed and read at every paint, so it must outlive the widget's last one.
    explicit PictureWidget(const TImage* image) : image_(image) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QPixmap& picture = PixmapOf(image_->picture());
        if (picture.isNull()) return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        if (!image_->transparent()) {
            // White shows through the transparent pixels of an opaque image. The area is in units,
            // so 25 pixels at ratio 2 cover 12.5, hence the QRectF.
            painter.fillRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), Qt::white);
        }
        painter.drawPixmap(0, 0, picture);
    }

  private:
    const TImage* image_;
};

}  // namespace

namespace widgetset {

TColor SystemColour(TSystemColour colour) {
    // Fetched at each call, so a changed application palette shows in the next colour asked for.
    const QPalette palette = QApplication::palette();
    switch (colour) {
        case TSystemColour::ButtonFace:
            return FromQColor(palette.color(QPalette::Button));
        case TSystemColour::ButtonText:
            return FromQColor(palette.color(QPalette::ButtonText));
        case TSystemColour::ButtonLight:
            return FromQColor(palette.color(QPalette::Light));
        case TSystemColour::ButtonShadow:
            return FromQColor(palette.color(QPalette::Dark));
    }
    return clBlack;
}

QWidget* NewPaintedWidget(TWidgetPainter paint, TMouseHandlers mouse) {
    // Made without a parent: the caller has to place it under one or delete it.
    auto* widget = new PaintedWidget(std::move(paint));
    Connect(widget, std::move(mouse));
    return widget;
}

QWidget* NewPictureWidget(const TImage* image, TMouseHandlers mouse) {
    auto* widget = new PictureWidget(image);
    Connect(widget, std::move(mouse));
    return widget;
}

QWidget* NewContainerWidget(TWidgetPainter paintFrame) {
    return new ContainerWidget(std::move(paintFrame));
}

void InvalidateWidget(QWidget* widget) {
    // update() only schedules the repaint, and Qt merges several requests into one paint event.
    if (widget) widget->update();
}

void InvalidateWidgetRect(QWidget* widget, const TRect& rect) {
    if (widget) widget->update(ToQRect(rect));
}

void SetButtonGlyph(QWidget* widget, TBitBtnKind kind) {
    // The cast is unchecked, so the widget must be a QPushButton. Kinds other than OK and Cancel
    // leave its icon alone.
    auto* button = static_cast<QPushButton*>(widget);
    if (kind == bkOK) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton));
    } else if (kind == bkCancel) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCancelButton));
    }
}

}  // namespace widgetset
