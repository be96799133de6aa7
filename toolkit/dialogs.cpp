#include "dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

#include "file_icons.h"
#include "forms.h"
#include "responder.h"

namespace {

// The folder of the file last confirmed in either dialog, for this run only.
QString lastFolder;

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

QString TOpenDialog::StartFolder() {
    if (IsFolder(lastFolder)) return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return IsFolder(documents) ? documents : QDir::homePath();
}

QFileDialog* TOpenDialog::CreateDialog(QWidget* parent) const {
    // One provider for every dialog; a dialog does not own the provider it is given.
    static NameOnlyIconProvider iconProvider;
    // Given the folder at once, the dialog never lists the current one.
    auto* dialog = new QFileDialog(parent, title_, StartFolder());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&iconProvider);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(saving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving_) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The last name is offered again, in the folder the dialog starts in.
    if (!fileName_.isEmpty()) dialog->selectFile(QFileInfo(fileName_).fileName());
    return dialog;
}

void TOpenDialog::Confirm(const QString& fileName) {
    fileName_ = fileName;
    lastFolder = QFileInfo(fileName).absolutePath();
}

bool TOpenDialog::Execute() {
    if (DialogResponder* responder = DialogResponder::active()) {
        QString name = fileName_;
        if (!responder->fileDialog(saving_, title_, &name)) return false;
        Confirm(name);
        return true;
    }
    const std::unique_ptr<QFileDialog> dialog(
        CreateDialog(Application ? Application->mainWindow() : nullptr));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    Confirm(dialog->selectedFiles().constFirst());
    return true;
}
