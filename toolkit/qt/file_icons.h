// SPDX-License-Identifier: GPL-3.0-or-later
// Icons and type names for the file dialogs, decided by a file's name and kind alone.
// Qt's own provider sniffs each listed file's contents to find its type, and reading a
// named pipe or a file under /proc such as /proc/kmsg blocks for good, freezing the
// dialog and the window with it. Nothing here opens a file.
#pragma once

#include <QFileIconProvider>

class NameOnlyIconProvider : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
