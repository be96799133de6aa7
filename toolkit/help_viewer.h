// The help window: shows the program's HTML help file, or says that it is missing. It
// closes by its close button "关闭" or the Escape key as well as by its title bar, so
// that it can be closed where no window manager draws one.
#pragma once

#include <QString>
#include <memory>

class QPushButton;
class QTextBrowser;
class QWidget;

class HelpViewer {
  public:
    HelpViewer();
    ~HelpViewer();

    void Open(const QString& fileName, const QString& title);
    void Close();
    bool visible() const;
    // The text shown, as plain text.
    QString shownText() const;
    // The window, its text and its close button.
    QWidget* window() const { return window_.get(); }
    QTextBrowser* browser() const { return browser_; }
    QPushButton* closeButton() const { return closeButton_; }

  private:
    std::unique_ptr<QWidget> window_;
    QTextBrowser* browser_;
    QPushButton* closeButton_;
};
