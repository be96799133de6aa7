// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own (non-native) file dialog, so that it behaves the same everywhere, Xvfb
// included.
#include "dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "file_icons.h"
#include "files.h"
#include "forms.h"
#include "qt_native.h"

namespace {

// Qt's file list writes sizes and dates in the system's locale, which is English when
// the environment names no language (LANG unset): here they are written in Chinese
// whatever the environment says. Names and types pass unchanged (the types come from
// the icon provider, in the application's Chinese locale).
class ChineseFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole ||
            (index.column() != kSize && index.column() != kDate)) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        if (index.column() == kDate) {
            return chinese.toString(files->lastModified(source), QStringLiteral("yyyy/M/d HH:mm"));
        }
        return files->isDir(source) ? QString() : chinese.formattedDataSize(files->size(source));
    }

  private:
    static constexpr int kSize = 1;
    static constexpr int kDate = 3;
};

// The list's columns at least as wide as their widest entry and their heading.
void WidenColumns(QFileDialog* dialog) {
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr || list->model() == nullptr) return;
    QHeaderView* header = list->header();
    for (int column = 0; column < header->count(); ++column) {
        const int wanted =
            std::max({static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column),
                      header->sectionSizeHint(column), column == 0 ? 220 : 0});
        if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
    }
}

}  // namespace

QFileDialog* CreateFileDialog(const TOpenDialog& owner, QWidget* parent) {
    // One provider for every dialog; a dialog does not own the provider it is given.
    static NameOnlyIconProvider iconProvider;
    // Given the folder at once, the dialog never lists the current one.
    auto* dialog = new QFileDialog(parent, owner.title(), TOpenDialog::StartFolder());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&iconProvider);
    // Opening takes only a file that exists; saving may name a new one.
    dialog->setFileMode(owner.saving() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setAcceptMode(owner.saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (owner.saving()) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The last name is offered again, in the folder the dialog starts in.
    if (!owner.fileName().isEmpty()) dialog->selectFile(ExtractFileName(owner.fileName()));
    // The details list, in Chinese, wide enough for its four columns; widened again
    // whenever a folder's entries have come in.
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setProxyModel(new ChineseFileColumns(dialog));
    // Room for the columns, within the screen the dialog opens on.
    QSize size = QSize(760, 460).expandedTo(dialog->size());
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    dialog->resize(size);
    // The list fills in bit by bit (names first, types and sizes as they come), so the
    // columns are widened again, once the events of the moment are handled, whenever
    // entries come in or change.
    const auto widenSoon = [dialog] {
        QTimer::singleShot(0, dialog, [dialog] { WidenColumns(dialog); });
    };
    QAbstractItemModel* list = dialog->proxyModel();
    QObject::connect(list, &QAbstractItemModel::rowsInserted, dialog, widenSoon);
    QObject::connect(list, &QAbstractItemModel::dataChanged, dialog, widenSoon);
    QObject::connect(list, &QAbstractItemModel::layoutChanged, dialog, widenSoon);
    WidenColumns(dialog);
    return dialog;
}

bool TOpenDialog::ExecuteNative(String* chosen) {
    const std::unique_ptr<QFileDialog> dialog(
        CreateFileDialog(*this, Application ? Application->mainWindow() : nullptr));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
    *chosen = dialog->selectedFiles().constFirst();
    return true;
}
