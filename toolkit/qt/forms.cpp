// SPDX-License-Identifier: GPL-3.0-or-later
// Forms and the application on Qt (forms.h): a form is a QWidget or, for bsDialog, a
// QDialog, its client area under the menu bar; message boxes are QMessageBoxes.
#include "forms.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>

#include "help_viewer.h"
#include "menus.h"
#include "qt_native.h"
#include "std_controls.h"
#include "texts.h"

namespace {

// The frame's only layout stacks the menu bar over the client area and keeps the
// window at exactly their size; the controls inside the client area are placed by hand.
QWidget* buildFrame(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->setFixedSize(100, 100);
    layout->addWidget(client);
    return client;
}

// A window opens where its layout puts it, moved as little as needed to lie wholly on
// the screen that holds that place (or its top left part, when it is larger than the
// screen): with a large scale factor the layout's fixed place would push it off a
// small screen.
void KeepOnScreen(QWidget* window) {
    if (window->layout()) window->layout()->activate();
    QScreen* screen = QGuiApplication::screenAt(window->pos());
    if (screen == nullptr) screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The frame (title bar, borders) is known once the window has been shown.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    int x = std::min(window->x(), area.x() + area.width() - frame.width());
    int y = std::min(window->y(), area.y() + area.height() - frame.height());
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    if (x != window->x() || y != window->y()) window->move(x, y);
}

// A window manager frames a window only after it has been shown: the placement on
// showing counts with the bare window, and the frame (its title bar, above all) could
// push the window's bottom edge off the screen. So the window is kept on screen once
// more at the first move after showing at which the frame is known, the window
// manager's own placing of the framed window. Later moves are the person's and are
// left alone.
class FramePlacement {
  public:
    void shown() { settled_ = false; }
    void moved(QWidget* window) {
        if (settled_ || !window->isVisible()) return;
        if (window->frameGeometry().size() == window->size()) return;  // no frame yet
        settled_ = true;
        KeepOnScreen(window);
    }

  private:
    bool settled_ = true;
};

class MainFrame : public QWidget {
  public:
    explicit MainFrame(TForm* form) : form_(form) {}
    void setVisible(bool visible) override {
        if (visible && !isVisible()) KeepOnScreen(this);
        QWidget::setVisible(visible);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // Again, now that the frame around the window may be known.
        KeepOnScreen(this);
        placement_.shown();
        if (!event->spontaneous()) form_->DoShow();
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        placement_.moved(this);
    }
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (Application && Application->mainForm() == form_) Application->Terminate();
    }

  private:
    TForm* form_;
    FramePlacement placement_;
};

class DialogFrame : public QDialog {
  public:
    explicit DialogFrame(TForm* form) : form_(form) {}
    void setVisible(bool visible) override {
        if (visible && !isVisible()) KeepOnScreen(this);
        QDialog::setVisible(visible);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        KeepOnScreen(this);
        placement_.shown();
        if (!event->spontaneous()) form_->DoShow();
    }
    void moveEvent(QMoveEvent* event) override {
        QDialog::moveEvent(event);
        placement_.moved(this);
    }
    // Esc clicks the cancel button, if the form has one (its handler runs too).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && form_->cancelButton()) {
            form_->cancelButton()->Click();
            return;
        }
        QDialog::keyPressEvent(event);
    }

  private:
    TForm* form_;
    FramePlacement placement_;
};

QWidget* makeFrame(TForm* form, TBorderStyle style) {
    if (style == bsDialog) {
        auto* dialog = new DialogFrame(form);
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        return dialog;
    }
    auto* frame = new MainFrame(form);
    frame->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    return frame;
}

}  // namespace

TForm::TForm(TBorderStyle style) : TWinControl(nullptr, makeFrame(this, style)) {
    native()->client = buildFrame(widget());
    setFont(TFont{});
    if (Application) Application->addForm(this);
}

TForm::~TForm() {
    if (Application) Application->removeForm(this);
}

QWidget* TForm::clientWidget() const {
    return native()->client;
}

String TForm::caption() const {
    return widget()->windowTitle();
}
void TForm::setCaption(const String& caption) {
    widget()->setWindowTitle(caption);
}
int TForm::clientWidth() const {
    return clientWidget()->width();
}
int TForm::clientHeight() const {
    return clientWidget()->height();
}
void TForm::setClientSize(int width, int height) {
    clientWidget()->setFixedSize(width, height);
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    widget()->layout()->setMenuBar(menu ? MenuBarOf(menu) : nullptr);
}

void TForm::setIcon(const std::vector<TPicture>& pictures) {
    QIcon icon;
    for (const TPicture& picture : pictures) {
        if (!picture.isEmpty()) icon.addPixmap(PixmapOf(picture));
    }
    if (!icon.isNull()) widget()->setWindowIcon(icon);
}

int TForm::ShowModalNative() {
    auto* dialog = qobject_cast<QDialog*>(widget());
    if (dialog == nullptr) {
        throw Exception(String(texts::kNotModal).arg(caption()));
    }
    const int result = dialog->exec();
    return result == QDialog::Rejected ? mrCancel : result;
}

void TForm::EndModalNative(int result) {
    if (auto* dialog = qobject_cast<QDialog*>(widget())) dialog->done(result);
}

void TForm::CloseNative() {
    widget()->close();
}

TApplication::TApplication(int& argc, char** argv) : native_(std::make_unique<Native>()) {
    native_->application = std::make_unique<QApplication>(argc, argv);
    Application = this;
    // The main window's close ends the program, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    helpViewer_.reset();
    Application = nullptr;
    native_->application.reset();
}

void TApplication::Initialize() {
    InstallFontSubstitutions();
    // Everything the person sees speaks Chinese, whatever language the environment
    // names: the texts Qt formats itself (the file dialogs' types, for one) included.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication::setFont(ToQFont(TFont{"MS Sans Serif", 12, false}));
    auto* translator = new QTranslator(native_->application.get());
    const QString locale = QStringLiteral("qtbase_zh_CN");
    if (translator->load(locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(locale, QStringLiteral("/usr/share/qt6/translations"))) {
        QApplication::installTranslator(translator);
    }
}

void TApplication::Run() {
    if (terminated_) return;
    if (TForm* form = mainForm()) form->Show();
    QApplication::exec();
}

void TApplication::QuitNative() {
    QCoreApplication::exit(0);
}

String TApplication::exeName() const {
    return QCoreApplication::applicationFilePath();
}

bool TApplication::MessageBoxNative(const String& text, const String& caption,
                                    TOpenMessageBox& open) {
    QMessageBox box(mainWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    if (open.yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts::kYes));
        box.button(QMessageBox::No)->setText(QString::fromUtf8(texts::kNo));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QString::fromUtf8(texts::kOk));
    }
    open.handle = &box;
    return box.exec() == QMessageBox::Yes;
}

void TApplication::CloseMessageBoxNative(const TOpenMessageBox& open, int button) {
    static_cast<QMessageBox*>(open.handle)
        ->done(button == IDNO ? QMessageBox::No : QMessageBox::Ok);
}

void TApplication::ErrorBoxNative(const String& message) {
    QMessageBox box(mainWindow());
    box.setWindowTitle(title_);
    box.setText(message);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(texts::kOk));
    box.exec();
}
