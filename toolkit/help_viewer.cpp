/*
 * Shows a local HTML file, or a message in its place, in one top-level window that is built once
 * and reused. Open sets the title, loads the text and brings the window forward; closing by
 * button, key or Close only hides it, so the next Open can show it again.
 */
#include "help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Escape closes the window: the text passes the key on to it.
class HelpWindow : public QWidget {
  public:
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

// The layouts make the browser and the button children of the window, which deletes them; only
// window_ is an owning pointer.
HelpViewer::HelpViewer()
    : window_(std::make_unique<HelpWindow>()),
      browser_(new QTextBrowser),
      closeButton_(new QPushButton(QStringLiteral("关闭"))) {
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(browser_);
    layout->addLayout(buttons);
    QObject::connect(closeButton_, &QPushButton::clicked, window_.get(), &QWidget::close);
    window_->resize(640, 480);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::Open(const QString& fileName, const QString& title) {
    window_->setWindowTitle(title.isEmpty() ? QStringLiteral("帮助")
                                            : title + QStringLiteral(" - 帮助"));
    const QFileInfo info(fileName);
    // Checked at each Open, so a file that has appeared since the last call is found; a folder
    // counts as missing.
    if (info.isFile() && info.isReadable()) {
        // Naming the type keeps Qt from guessing it from the file's extension.
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()),
                            QTextDocument::HtmlResource);
    } else {
        browser_->setPlainText(QStringLiteral("找不到帮助文件:%1").arg(fileName));
    }
    window_->show();
    // show() alone may leave an already open window behind the others.
    window_->raise();
    window_->activateWindow();
    browser_->setFocus();
}

void HelpViewer::Close() {
    window_->close();
}
bool HelpViewer::visible() const {
    return window_->isVisible();
}
QString HelpViewer::shownText() const {
    return browser_->toPlainText();
}
