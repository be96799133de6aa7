// SPDX-License-Identifier: GPL-3.0-or-later
// Test seam. While a DialogResponder exists, message boxes, error boxes, modal forms,
// file dialogs and the help command are not shown: each is recorded (kind, caption,
// text, buttons) and the ones that ask for a choice are answered from a script, in
// order. Whole flows thus run headless. A request to end the program is recorded too,
// instead of ending the message loop of the test process.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "native.h"

class TForm;

struct ShownDialog {
    String kind;     // "message", "error", "form", "open", "save", "help" or "terminate"
    String caption;  // window caption (the file name for "help")
    String text;     // message text
    std::vector<String> buttons;  // "OK", or "Yes" and "No", for message and error boxes
};

class DialogResponder {
  public:
    DialogResponder();
    ~DialogResponder();
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;

    static DialogResponder* active();

    // Script, in the order the questions come. A Yes/No box takes IDYES or IDNO; an OK
    // box, an error box and the help command need no answer.
    void answerMessage(int id);
    // A modal form: after its show handler has run, act (if given) works on the form,
    // e.g. selects a radio button; the form then closes with result, or with the
    // modal result that act left when result is mrNone.
    void answerForm(int result, std::function<void(TForm&)> act = {});
    // A file dialog: confirms fileName; an empty name cancels.
    void answerFile(const String& fileName);

    const std::vector<ShownDialog>& shown() const { return shown_; }
    const ShownDialog& last() const { return shown_.back(); }
    void clearShown() { shown_.clear(); }
    // Scripted answers not used yet.
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    // Questions that found no fitting answer (they got No, mrCancel or a cancelled
    // dialog).
    int unanswered() const { return unanswered_; }
    // Message boxes the program withdrew while they were open: each took its scripted
    // answer off the script but gave No (OK in an OK box).
    int withdrawn() const { return withdrawn_; }
    // The boxes, forms and dialogs open at this moment (inside whileOpen: the one just
    // recorded and those it opened over).
    int openNow() const { return openNow_; }

    // Runs while each box, form or file dialog is open, right after it is recorded: it
    // stands for the events that a modal box's own loop delivers meanwhile, such as the
    // ticks of a running timer that a test steps here. It may open further boxes.
    std::function<void(const ShownDialog&)> whileOpen;

    // Called by the toolkit.
    int message(const String& caption, const String& text, bool yesNo);
    void error(const String& caption, const String& text);
    int modalForm(TForm& form);
    bool fileDialog(bool saving, const String& caption, String* fileName);
    void help(const String& fileName);
    void terminate();
    // The program withdraws the message box open now (from within whileOpen).
    void withdraw();

  private:
    struct Answer {
        String kind;
        int result = 0;
        String fileName;
        std::function<void(TForm&)> act;
    };
    // The next answer if it is of this kind (taken off the script), else nullptr.
    bool take(const String& kind, Answer* answer);
    void record(ShownDialog dialog);

    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    int unanswered_ = 0;
    int withdrawn_ = 0;
    int openNow_ = 0;
    int openMessages_ = 0;          // message boxes open now (inside message())
    bool withdrawPending_ = false;  // the innermost one was withdrawn
    DialogResponder* previous_;
};
