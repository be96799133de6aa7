// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs' icons and type names on Qt, from a file's name and kind alone.
#include "file_icons.h"

#include <QMimeDatabase>

namespace {

// MatchExtension looks at the name only; the other modes read the file.
QMimeType MimeTypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

// What a folder or a file is follows from the file system's own data (stat), which
// never blocks; a file's icon from its name's type, as the desktop theme draws it.
QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isDir()) return QFileIconProvider::icon(Folder);
    const QMimeType mime = MimeTypeByName(info);
    const QIcon themed =
        QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    return themed.isNull() ? QFileIconProvider::icon(File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    // By kind, read from stat; Qt's own word for it has no Chinese translation.
    if (info.isDir()) return QStringLiteral("文件夹");
    return MimeTypeByName(info).comment();
}
