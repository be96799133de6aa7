// SPDX-License-Identifier: GPL-3.0-or-later
// What forms and the application do the same on every widget set: modal results, the
// form list, and the boxes and help, which the test responder answers when active.
#include "forms.h"

#include <algorithm>

#include "help_viewer.h"
#include "responder.h"

// Decides whether a dialog request goes to an active DialogResponder or to the native back-end.
// For modal forms, inModalLoop_ records that a native loop is running, which setModalResult and
// Close consult to choose how to act. For message boxes, openBoxes_ lets WithdrawMessageBox,
// called while MessageBox is still waiting, find the latest one.
TApplication* Application = nullptr;

int TForm::ShowModal() {
    modalResult_ = mrNone;
    if (DialogResponder* responder = DialogResponder::active()) {
        // inModalLoop_ stays false here, so a result set by a handler meanwhile is only stored,
        // and the responder's return value then replaces it.
        return modalResult_ = responder->modalForm(*this);
    }
    inModalLoop_ = true;
    int result = mrCancel;
    try {
        result = ShowModalNative();
    } catch (...) {
        inModalLoop_ = false;
        throw;
    }
    inModalLoop_ = false;
    modalResult_ = result;
    return modalResult_;
}

void TForm::setModalResult(int result) {
    modalResult_ = result;
    // mrNone only clears the stored result; the loop goes on.
    if (inModalLoop_ && result != mrNone) EndModalNative(result);
}

void TForm::Close() {
    if (inModalLoop_) {
        setModalResult(mrCancel);
    } else {
        CloseNative();
    }
}

TForm* ParentForm(TControl* control) {
    // The search starts at control itself, so a form yields itself and nullptr yields nullptr.
    for (TControl* c = control; c != nullptr; c = c->parent()) {
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    }
    return nullptr;
}

void TApplication::Terminate() {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->terminate();
        return;
    }
    terminated_ = true;
    QuitNative();
}

void TApplication::removeForm(TForm* form) {
    // If the first form is removed, the next one in the list becomes mainForm().
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

TNativeWidget* TApplication::mainWindow() const {
    TForm* form = mainForm();
    return form ? form->widget() : nullptr;
}

bool TApplication::HelpCommand(int command, int data) {
    (void)data;
    if (command == HELP_QUIT) {
        if (helpViewer_) helpViewer_->Close();
        return true;
    }
    // Unlike the other responder branches this one does not return: the help window opens as well.
    if (DialogResponder* responder = DialogResponder::active()) responder->help(helpFile_);
    if (!helpViewer_) helpViewer_ = std::make_unique<HelpViewer>();
    helpViewer_->Open(helpFile_, title_);
    return true;
}

int TApplication::MessageBox(const String& text, const String& caption, int flags) {
    // Only the low four bits choose the buttons: flags of 0x24 give 4, which is MB_YESNO.
    const bool yesNo = (flags & 0xF) == MB_YESNO;
    if (DialogResponder* responder = DialogResponder::active()) {
        return responder->message(caption, text, yesNo);
    }
    TOpenMessageBox box;
    box.yesNo = yesNo;
    // The list points at a local variable, so the entry must be popped on the exception path too.
    // Boxes opened meanwhile have popped theirs by then, so the last entry is this one.
    openBoxes_.push_back(&box);
    bool yes = false;
    try {
        yes = MessageBoxNative(text, caption, box);
    } catch (...) {
        openBoxes_.pop_back();
        throw;
    }
    openBoxes_.pop_back();
    if (!yesNo) return IDOK;
    return yes ? IDYES : IDNO;
}

void TApplication::WithdrawMessageBox() {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->withdraw();
        return;
    }
    if (openBoxes_.empty()) return;
    const TOpenMessageBox& box = *openBoxes_.back();
    if (box.handle == nullptr) return;
    CloseMessageBoxNative(box, box.yesNo ? IDNO : IDOK);
}

void TApplication::ShowException(const String& message) {
    if (DialogResponder* responder = DialogResponder::active()) {
        responder->error(title_, message);
        return;
    }
    ErrorBoxNative(message);
}
