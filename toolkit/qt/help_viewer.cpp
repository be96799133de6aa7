#include "help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

HelpViewer::HelpViewer() : browser_(std::make_unique<QTextBrowser>()) {
    browser_->setWindowFlags(Qt::Window);
    browser_->setOpenExternalLinks(true);
    browser_->resize(640, 480);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::Open(const QString& fileName, const QString& title) {
    browser_->setWindowTitle(title.isEmpty() ? QStringLiteral("帮助")
                                             : title + QStringLiteral(" - 帮助"));
    const QFileInfo info(fileName);
    if (info.isFile() && info.isReadable()) {
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()),
                            QTextDocument::HtmlResource);
    } else {
        browser_->setPlainText(QStringLiteral("找不到帮助文件:%1").arg(fileName));
    }
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

void HelpViewer::Close() {
    browser_->close();
}
bool HelpViewer::visible() const {
    return browser_->isVisible();
}
QString HelpViewer::shownText() const {
    return browser_->toPlainText();
}
