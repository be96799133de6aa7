#include "dialogs.h"

#include <QFileDialog>

#include "forms.h"
#include "responder.h"

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
    if (DialogResponder* responder = DialogResponder::active()) {
        QString name = fileName_;
        if (!responder->fileDialog(saving_, title_, &name)) return false;
        fileName_ = name;
        return true;
    }
    QFileDialog dialog(Application ? Application->mainWindow() : nullptr, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(saving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving_) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = dialog.selectedFiles().constFirst();
    return true;
}
