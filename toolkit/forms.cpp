#include "forms.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>

#include "help_viewer.h"
#include "menus.h"
#include "responder.h"
#include "std_controls.h"

TApplication* Application = nullptr;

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
        if (!event->spontaneous()) form_->DoShow();
    }
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (Application && Application->mainForm() == form_) Application->Terminate();
    }

  private:
    TForm* form_;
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
        if (!event->spontaneous()) form_->DoShow();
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
    client_ = buildFrame(widget());
    setFont(TFont{});
    if (Application) Application->addForm(this);
}

TForm::~TForm() {
    if (Application) Application->removeForm(this);
}

QString TForm::caption() const {
    return widget()->windowTitle();
}
void TForm::setCaption(const QString& caption) {
    widget()->setWindowTitle(caption);
}
int TForm::clientWidth() const {
    return client_->width();
}
int TForm::clientHeight() const {
    return client_->height();
}
void TForm::setClientSize(int width, int height) {
    client_->setFixedSize(width, height);
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    widget()->layout()->setMenuBar(menu ? menu->menuBar() : nullptr);
}

int TForm::ShowModal() {
    modalResult_ = mrNone;
    if (DialogResponder* responder = DialogResponder::active()) {
        return modalResult_ = responder->modalForm(*this);
    }
    auto* dialog = qobject_cast<QDialog*>(widget());
    if (dialog == nullptr) {
        throw Exception(QStringLiteral("窗体“%1”不能以模式方式显示").arg(caption()));
    }
    inModalLoop_ = true;
    const int result = dialog->exec();
    inModalLoop_ = false;
    modalResult_ = result == QDialog::Rejected ? mrCancel : result;
    return modalResult_;
}

void TForm::setModalResult(int result) {
    modalResult_ = result;
    if (inModalLoop_ && result != mrNone) {
        if (auto* dialog = qobject_cast<QDialog*>(widget())) dialog->done(result);
    }
}

void TForm::Close() {
    if (inModalLoop_) {
        setModalResult(mrCancel);
    } else {
        widget()->close();
    }
}

TForm* ParentForm(TControl* control) {
    for (TControl* c = control; c != nullptr; c = c->parent()) {
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    }
    return nullptr;
}

void ShowCurrentException() {
    QString message;
    try {
        throw;
    } catch (const Exception& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("未知错误");
    }
    if (Application) Application->ShowException(message);
}

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)) {
    Application = this;
    // The main window's close ends the program, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();
    helpViewer_.reset();
    Application = nullptr;
    qt_.reset();
}

void TApplication::Initialize() {
    InstallFontSubstitutions();
    // Everything the person sees speaks Chinese, whatever language the environment
    // names: the texts Qt formats itself (the file dialogs' types, for one) included.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication::setFont(ToQFont(TFont{QStringLiteral("MS Sans Serif"), 12, false}));
    auto* translator = new QTranslator(qt_.get());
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

void TApplication::Terminate() {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->terminate();
        return;
    }
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::removeForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

QWidget* TApplication::mainWindow() const {
    TForm* form = mainForm();
    return form ? form->widget() : nullptr;
}

QString TApplication::exeName() const {
    return QCoreApplication::applicationFilePath();
}

bool TApplication::HelpCommand(int command, int data) {
    (void)data;
    if (command == HELP_QUIT) {
        if (helpViewer_) helpViewer_->Close();
        return true;
    }
    if (DialogResponder* responder = DialogResponder::active()) responder->help(helpFile_);
    if (!helpViewer_) helpViewer_ = std::make_unique<HelpViewer>();
    helpViewer_->Open(helpFile_, title_);
    return true;
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags) {
    const bool yesNo = (flags & 0xF) == MB_YESNO;
    if (DialogResponder* responder = DialogResponder::active()) {
        return responder->message(caption, text, yesNo);
    }
    QMessageBox box(mainWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    }
    openBoxes_.push_back(&box);
    const int pressed = box.exec();
    openBoxes_.pop_back();
    if (!yesNo) return IDOK;
    return pressed == QMessageBox::Yes ? IDYES : IDNO;
}

void TApplication::WithdrawMessageBox() {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->withdraw();
        return;
    }
    if (openBoxes_.empty()) return;
    auto* box = static_cast<QMessageBox*>(openBoxes_.back());
    box->done(box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
}

void TApplication::ShowException(const QString& message) {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->error(title_, message);
        return;
    }
    QMessageBox box(mainWindow());
    box.setWindowTitle(title_);
    box.setText(message);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}
