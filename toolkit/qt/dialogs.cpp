// Qt's own (non-native) file dialog, so that it behaves the same everywhere, Xvfb
// included.
#include "dialogs.h"

#include <QFileDialog>
#include <memory>

#include "file_icons.h"
#include "files.h"
#include "forms.h"
#include "qt_native.h"

QFileDialog* CreateFileDialog(const TOpenDialog& owner, QWidget* parent) {
    // One provider for every dialog; a dialog does not own the provider it is given.
    static NameOnlyIconProvider iconProvider;
    // Given the folder at once, the dialog never lists the current one.
    auto* dialog = new QFileDialog(parent, owner.title(), TOpenDialog::StartFolder());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&iconProvider);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(owner.saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (owner.saving()) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The last name is offered again, in the folder the dialog starts in.
    if (!owner.fileName().isEmpty()) dialog->selectFile(ExtractFileName(owner.fileName()));
    return dialog;
}

bool TOpenDialog::ExecuteNative(String* chosen) {
    const std::unique_ptr<QFileDialog> dialog(
        CreateFileDialog(*this, Application ? Application->mainWindow() : nullptr));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    *chosen = dialog->selectedFiles().constFirst();
    return true;
}
