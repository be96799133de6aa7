// The file dialogs: Qt's own (non-native) dialog, modal over the main window, with no
// filter or default extension. The save dialog replaces an existing file without
// asking; the open dialog accepts only the name of a file that exists. Both speak
// Chinese whatever the environment's language (names, types and dates of the listing
// included), with columns wide enough for what they show.
//
// Both start where a person can save: in the folder where a file was last chosen in
// this run, by either dialog, else in the person's documents folder, else in the home
// folder; never in the current folder, which the installed game's launcher sets to the
// program's own. The listing never reads a file's contents (file_icons.h).
#pragma once

#include <QString>

#include "classes.h"

class QFileDialog;
class QWidget;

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

    // The folder the next dialog starts in.
    static QString StartFolder();
    // The dialog that Execute shows, set up but not shown; the caller owns it.
    QFileDialog* CreateDialog(QWidget* parent) const;

  protected:
    bool saving_ = false;

  private:
    void Confirm(const QString& fileName);

    QString fileName_;
    QString title_;
};

class TSaveDialog : public TOpenDialog {
  public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { saving_ = true; }
};
