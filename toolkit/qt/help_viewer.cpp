#include "help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "qt_native.h"

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {
    native_->browser.setWindowFlags(Qt::Window);
    native_->browser.setOpenExternalLinks(true);
    native_->browser.resize(640, 480);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::Open(const String& fileName, const String& title) {
    native_->browser.setWindowTitle(title.isEmpty() ? QStringLiteral("帮助")
                                                    : title + QStringLiteral(" - 帮助"));
    const QFileInfo info(fileName);
    if (info.isFile() && info.isReadable()) {
        native_->browser.setSource(QUrl::fromLocalFile(info.absoluteFilePath()),
                                   QTextDocument::HtmlResource);
    } else {
        native_->browser.setPlainText(QStringLiteral("找不到帮助文件:%1").arg(fileName));
    }
    native_->browser.show();
    native_->browser.raise();
    native_->browser.activateWindow();
}

void HelpViewer::Close() {
    native_->browser.close();
}
bool HelpViewer::visible() const {
    return native_->browser.isVisible();
}
String HelpViewer::shownText() const {
    return native_->browser.toPlainText();
}
