// SPDX-License-Identifier: GPL-3.0-or-later
// The help window on Qt (help_viewer.h): a text browser over a close button.
#include "help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "qt_native.h"
#include "texts.h"

namespace {

// Escape closes the window: the text passes the key on to it.
class HelpWindow : public QWidget {
  public:
    // Without a parent and with the Window flag it is a top-level window of its own.
    HelpWindow() : QWidget(nullptr, Qt::Window) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {
    native_->window = std::make_unique<HelpWindow>();
    // The browser and both buttons' row start without a parent; adding them to the window's layout
    // below hands them to the window, which deletes them.
    native_->browser = new QTextBrowser;
    native_->closeButton = new QPushButton(QString::fromUtf8(texts::kClose));
    native_->browser->setOpenExternalLinks(true);
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the far end of the row.
    buttons->addStretch();
    buttons->addWidget(native_->closeButton);
    auto* layout = new QVBoxLayout(native_->window.get());
    layout->addWidget(native_->browser);
    layout->addLayout(buttons);
    // Closing only hides the window, as it is not set to delete itself, so OpenNative can show it
    // again.
    QObject::connect(native_->closeButton, &QPushButton::clicked, native_->window.get(),
                     &QWidget::close);
    native_->window->resize(640, 480);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::OpenNative(const String& fileName, const String& windowTitle) {
    QWidget* window = native_->window.get();
    window->setWindowTitle(windowTitle);
    const QFileInfo info(fileName);
    if (info.isFile() && info.isReadable()) {
        // The absolute path keeps a relative name tied to the current directory, and the stated
        // type has the file read as HTML whatever its extension.
        native_->browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()),
                                    QTextDocument::HtmlResource);
    } else {
        // The window opens even without a readable file and shows the message with the name, as
        // plain text so that no character in it counts as markup.
        native_->browser->setPlainText(QString::fromUtf8(texts::kHelpMissing).arg(fileName));
    }
    window->show();
    // A window that is already open may lie behind others, where show() alone would leave it.
    window->raise();
    window->activateWindow();
    // Focus on the text lets the keys scroll it at once.
    native_->browser->setFocus();
}

void HelpViewer::Close() {
    native_->window->close();
}
bool HelpViewer::visible() const {
    return native_->window->isVisible();
}
String HelpViewer::shownText() const {
    return native_->browser->toPlainText();
}
