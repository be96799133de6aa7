// The file dialogs: Qt's own (non-native) dialog, modal over the main window, with no
// filter or default extension. The save dialog replaces an existing file without
// asking; the open dialog accepts the name of a file that does not exist.
#pragma once

#include <QString>

#include "classes.h"

class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* owner);

    QString fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // An empty title shows Qt's own ("打开", "另存为").
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Shows the dialog; true when the user confirmed a file name (then in fileName()).
    bool Execute();

  protected:
    bool saving_ = false;

  private:
    QString fileName_;
    QString title_;
};

class TSaveDialog : public TOpenDialog {
  public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { saving_ = true; }
};
