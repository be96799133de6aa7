// SPDX-License-Identifier: GPL-3.0-or-later
// The test responder: records every box and dialog and answers them from its script.
#include "responder.h"

#include "forms.h"

namespace {
// Innermost live responder, or null when there is none. Construction saves the former one in
// previous_ and destruction puts it back, so nested responders form a stack and must be destroyed
// in reverse order of creation.
DialogResponder* current = nullptr;
}

DialogResponder::DialogResponder() : previous_(current) {
    current = this;
}
DialogResponder::~DialogResponder() {
    current = previous_;
}
DialogResponder* DialogResponder::active() {
    return current;
}

void DialogResponder::answerMessage(int id) {
    answers_.push_back({"message", id, {}, {}});
}

void DialogResponder::answerForm(int result, std::function<void(TForm&)> act) {
    answers_.push_back({"form", result, {}, std::move(act)});
}

void DialogResponder::answerFile(const String& fileName) {
    answers_.push_back({"file", 0, fileName, {}});
}

// The script is strictly ordered: only the front answer is looked at. If a form opens while a
// "file" answer is in front, unanswered_ goes up by one and the file answer stays there for a
// later question.
bool DialogResponder::take(const String& kind, Answer* answer) {
    if (answers_.empty() || answers_.front().kind != kind) {
        ++unanswered_;
        return false;
    }
    *answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

// The copy handed to whileOpen stays valid while it opens more boxes.
void DialogResponder::record(ShownDialog dialog) {
    shown_.push_back(dialog);
    ++openNow_;
    if (whileOpen) whileOpen(dialog);
    --openNow_;
}

int DialogResponder::message(const String& caption, const String& text, bool yesNo) {
    ++openMessages_;
    record({"message", caption, text,
            yesNo ? std::vector<String>{"Yes", "No"} : std::vector<String>{"OK"}});
    --openMessages_;
    const bool withdrawnNow = withdrawPending_;
    // Cleared before the OK box returns, or its withdrawal would turn the next Yes/No box into a
    // No.
    withdrawPending_ = false;
    if (!yesNo) return IDOK;
    Answer answer;
    const bool answered = take("message", &answer);
    if (withdrawnNow) return IDNO;
    return answered ? answer.result : IDNO;
}

void DialogResponder::withdraw() {
    if (openMessages_ == 0) return;
    withdrawPending_ = true;
    ++withdrawn_;
}

void DialogResponder::error(const String& caption, const String& text) {
    record({"error", caption, text, {"OK"}});
}

int DialogResponder::modalForm(TForm& form) {
    record({"form", form.caption(), {}, {}});
    Answer answer;
    const bool answered = take("form", &answer);
    // The form's answer is already off the script here, so a box opened by the show handler takes
    // the answer after it.
    form.DoShow();
    if (!answered) return mrCancel;
    if (answer.act) answer.act(form);
    const int result = answer.result != mrNone ? answer.result : form.modalResult();
    return result != mrNone ? result : mrCancel;
}

bool DialogResponder::fileDialog(bool saving, const String& caption, String* fileName) {
    record({saving ? "save" : "open", caption, {}, {}});
    Answer answer;
    // An empty name uses up its answer without counting as unanswered; *fileName is then left as
    // it was.
    if (!take("file", &answer) || answer.fileName.isEmpty()) return false;
    *fileName = answer.fileName;
    return true;
}

void DialogResponder::help(const String& fileName) {
    // Bypasses record(), so whileOpen does not run and openNow_ stays unchanged.
    shown_.push_back({"help", fileName, {}, {}});
}

void DialogResponder::terminate() {
    shown_.push_back({"terminate", {}, {}, {}});
}
