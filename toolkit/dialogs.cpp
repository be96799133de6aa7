// SPDX-License-Identifier: GPL-3.0-or-later
// What the file dialogs do the same on every widget set: the responder first, the
// folder to start in, the confirmation.
#include "dialogs.h"

#include "files.h"
#include "responder.h"

namespace {

// The folder of the file last confirmed in either dialog, for this run only.
String lastFolder;

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

String TOpenDialog::StartFolder() {
    if (IsFolder(lastFolder)) return lastFolder;
    const String documents = DocumentsFolder();
    return IsFolder(documents) ? documents : HomeFolder();
}

void TOpenDialog::Confirm(const String& fileName) {
    fileName_ = fileName;
    lastFolder = ExtractFileDir(AbsolutePath(fileName));
}

bool TOpenDialog::Execute() {
    String chosen = fileName_;
    if (DialogResponder* responder = DialogResponder::active()) {
        if (!responder->fileDialog(saving_, title_, &chosen)) return false;
    } else if (!ExecuteNative(&chosen)) {
        return false;
    }
    Confirm(chosen);
    return true;
}
