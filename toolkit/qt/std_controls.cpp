// SPDX-License-Identifier: GPL-3.0-or-later
// The standard controls on Qt (std_controls.h): the text box, label, push button, group
// box and radio button as Qt's own widgets.
#include "std_controls.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include "forms.h"
#include "qt_native.h"

namespace {

// Backs the standard controls with Qt widgets: each constructor hands a new widget to its base,
// and the methods cast widget() back to that type to read or set its properties. The memo also
// keeps its text in Lines, so text runs both ways: showLines writes the lines into the box, and
// textChanged takes typing back into them. The updating_ flag keeps the first from setting off the
// second.
QPlainTextEdit* box(const TControl* control) {
    return static_cast<QPlainTextEdit*>(control->widget());
}

// A group box drawn as the forms' designs expect: its frame's top edge runs through the
// middle of the caption's line, which interrupts it near the left. Qt's own styles put
// the caption above the frame, so the frame starts a whole line down and the controls
// placed in the first line of the box (the dialogs' radio buttons) sit on its edge.
class CaptionOnFrameGroupBox : public QGroupBox {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString text = title();
        const QRect textArea(kCaptionIndent, 0, metrics.horizontalAdvance(text) + 2 * kCaptionGap,
                             metrics.height());
        // An etched line, as a group box's frame is drawn on Windows; the widget styles'
        // own group box frames place themselves a line below the top.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
        painter.save();
        if (!text.isEmpty()) painter.setClipRegion(QRegion(rect()).subtracted(textArea));
        qDrawShadeRect(&painter, frame, palette(), true, 1);
        painter.restore();
        if (!text.isEmpty()) {
            style()->drawItemText(&painter, textArea, Qt::AlignCenter, palette(), isEnabled(), text,
                                  QPalette::WindowText);
        }
    }

  private:
    static constexpr int kCaptionIndent = 6;
    static constexpr int kCaptionGap = 2;
};

}  // namespace

// Lines is declared before lines_, so it is already set when lines_ is built from it. lines_ owns
// the object; Lines is a plain pointer to the same one.
TMemo::TMemo(TWinControl* parent)
    : TControl(parent, new QPlainTextEdit),
      Lines(new TMemoLines(this)),
      lines_(static_cast<TMemoLines*>(Lines)) {
    QObject::connect(box(this), &QPlainTextEdit::textChanged, [this] {
        if (!updating_) lines_->takeFromBox(SplitLines(box(this)->toPlainText()));
    });
}

TMemo::~TMemo() = default;

void TMemo::showLines() {
    QPlainTextEdit* edit = box(this);
    // A null widget stays null through the cast in box(); the lines are then kept without being
    // shown.
    if (!edit) return;
    QStringList lines;
    for (int i = 0; i < Lines->count(); ++i) lines.append(Lines->strings(i));
    // setPlainText emits textChanged before it returns, so the flag has to be up just around this
    // call.
    updating_ = true;
    edit->setPlainText(lines.join(u'\n'));
    updating_ = false;
    // The newest line stays in view, as the log is read from its end.
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
}

bool TMemo::readOnly() const {
    return box(this)->isReadOnly();
}
void TMemo::setReadOnly(bool readOnly) {
    box(this)->setReadOnly(readOnly);
}

TColor TMemo::color() const {
    return FromQColor(box(this)->palette().color(QPalette::Base));
}

void TMemo::setColor(const TColor& color) {
    // Changes one role in a copy of the palette, so the other colours stay as they are.
    QPalette palette = box(this)->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    box(this)->setPalette(palette);
}

void TMemo::setTabStop(bool tabStop) {
    // StrongFocus takes focus by Tab and by click, ClickFocus by click alone.
    box(this)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // In both cases Tab moves on to the next control instead of typing a tab character.
    box(this)->setTabChangesFocus(true);
}

void TMemo::setScrollBars(bool scrollBars) {
    const auto policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    box(this)->setVerticalScrollBarPolicy(policy);
    box(this)->setHorizontalScrollBarPolicy(policy);
}

TLabel::TLabel(TWinControl* parent) : TControl(parent, new QLabel) {
    // By default QLabel guesses whether text is markup; as plain text a caption such as "<b>"
    // shows as written.
    static_cast<QLabel*>(widget())->setTextFormat(Qt::PlainText);
}
String TLabel::caption() const {
    return static_cast<QLabel*>(widget())->text();
}
void TLabel::setCaption(const String& caption) {
    static_cast<QLabel*>(widget())->setText(caption);
}

TButton::TButton(TWinControl* parent) : TControl(parent, new QPushButton) {
    auto* button = static_cast<QPushButton*>(widget());
    // Otherwise a button in a dialog could become the default by taking focus, and Enter would not
    // stay with the one chosen through setDefault.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

String TButton::caption() const {
    return static_cast<QPushButton*>(widget())->text();
}
void TButton::setCaption(const String& caption) {
    static_cast<QPushButton*>(widget())->setText(caption);
}
bool TButton::isDefault() const {
    return static_cast<QPushButton*>(widget())->isDefault();
}
void TButton::setDefault(bool isDefault) {
    static_cast<QPushButton*>(widget())->setDefault(isDefault);
}

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, new CaptionOnFrameGroupBox) {}
String TGroupBox::caption() const {
    return static_cast<QGroupBox*>(widget())->title();
}
void TGroupBox::setCaption(const String& caption) {
    static_cast<QGroupBox*>(widget())->setTitle(caption);
}

TRadioButton::TRadioButton(TWinControl* parent) : TControl(parent, new QRadioButton) {}
String TRadioButton::caption() const {
    return static_cast<QRadioButton*>(widget())->text();
}
void TRadioButton::setCaption(const String& caption) {
    static_cast<QRadioButton*>(widget())->setText(caption);
}
bool TRadioButton::checked() const {
    return static_cast<QRadioButton*>(widget())->isChecked();
}

// Qt does not let the checked button of an exclusive set be unchecked directly.
void TRadioButton::setChecked(bool checked) {
    auto* radio = static_cast<QRadioButton*>(widget());
    if (checked) {
        radio->setChecked(true);
        return;
    }
    // Outside the exclusive set the button can go off and leave its whole group unchecked;
    // exclusivity is restored at once for later clicks.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}
