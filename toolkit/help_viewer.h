// The help window: shows the program's HTML help file, or says that it is missing.
#pragma once

#include <QString>
#include <memory>

class QTextBrowser;

class HelpViewer {
  public:
    HelpViewer();
    ~HelpViewer();

    void Open(const QString& fileName, const QString& title);
    void Close();
    bool visible() const;
    // The text shown, as plain text.
    QString shownText() const;

  private:
    std::unique_ptr<QTextBrowser> browser_;
};
