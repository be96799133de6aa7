// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs: modal over the main window, with no filter or default extension.
// The save dialog replaces an existing file without asking; the open dialog accepts only
// the name of a file that exists. Both speak Chinese whatever the environment's language
// (names, types and dates of the listing included), with columns wide enough for what
// they show.
//
// Both start where a person can save: in the folder where a file was last chosen in
// this run, by either dialog, else in the person's documents folder, else in the home
// folder; never in the current folder, which the installed game's launcher sets to the
// program's own. The listing never reads a file's contents.
#pragma once

#include "classes.h"

class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* owner);

    String fileName() const { return fileName_; }
    void setFileName(const String& fileName) { fileName_ = fileName; }
    // An empty title shows the widget set's own ("打开", "另存为").
    String title() const { return title_; }
    void setTitle(const String& title) { title_ = title; }

    bool saving() const { return saving_; }

    // Shows the dialog; true when the user confirmed a file name (then in fileName()).
    // A DialogResponder answers instead, when one is active. (Shared.)
    bool Execute();

    // The folder the next dialog starts in. (Shared.)
    static String StartFolder();

  protected:
    bool saving_ = false;

  private:
    // The back-end's dialog, modal over the main window, starting in StartFolder()
    // and offering the file name part of fileName(): true with the chosen path (as
    // the person confirmed it) in *chosen, false when cancelled.
    bool ExecuteNative(String* chosen);
    // Takes a confirmed name: fileName() and the start folder of the next dialog.
    void Confirm(const String& fileName);

    String fileName_;
    String title_;
};

class TSaveDialog : public TOpenDialog {
  public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { saving_ = true; }
};
