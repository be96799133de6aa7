// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttons.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "forms.h"
#include "mouse_widget.h"

namespace {

// Paints a flat-capable button by hand and gives a stock push button its icon and modal role.
// TSpeedButton passes itself to its widget, which reads the caption and the flat state back
// through that pointer at each paint, so the setters only store the value and ask for a repaint. A
// click goes the other way, from the widget's clicked callback to OnClick. TBitBtn paints nothing
// itself and works on the QPushButton beneath it.
class SpeedButtonWidget : public MouseWidget {
  public:
    explicit SpeedButtonWidget(const TSpeedButton* button) : button_(button) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Dragging the pointer off while the button is held makes it look released again.
        const bool down = leftHeld() && hovered();
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (!button_->flat()) painter.fillRect(rect(), palette().color(QPalette::Button));
        if (!button_->flat() || hovered() || down) {
            const QColor light = palette().color(QPalette::Light);
            const QColor dark = palette().color(QPalette::Dark);
            // Light above and dark below reads as raised; swapping the two reads as sunken.
            painter.setPen(down ? dark : light);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(down ? light : dark);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setFont(font());
        painter.drawText(down ? rect().translated(1, 1) : rect(), Qt::AlignCenter,
                         button_->caption());
    }

  private:
    const TSpeedButton* button_;
};

}  // namespace

TSpeedButton::TSpeedButton(TWinControl* parent) : TControl(parent, new SpeedButtonWidget(this)) {
    static_cast<MouseWidget*>(widget())->clicked = [this] { FireEvent(OnClick, this); };
}

void TSpeedButton::setCaption(const String& caption) {
    caption_ = caption;
    widget()->update();
}

void TSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    widget()->update();
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent) {}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    auto* button = static_cast<QPushButton*>(widget());
    // Any other kind is only recorded: icon, role and modal result stay as they were.
    if (kind == bkOK) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton));
        setDefault(true);
        setModalResult(mrOk);
    } else if (kind == bkCancel) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCancelButton));
        setCancel(true);
        setModalResult(mrCancel);
    }
}
