// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "classes.h"

// Answers questions about paths, reads and writes whole files, and names the standard folders. The
// queries report through their return value, while reading and writing throw an exception that
// carries the path and Qt's own error text. Paths made here come back with the platform's
// separators.
bool PathExists(const String& path) {
    return !path.isEmpty() && QFileInfo(path).exists();
}

// Links are followed: a link to a file counts as a file, a link to a folder does not.
bool IsRegularFile(const String& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsFolder(const String& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// An empty file gives 0; a folder or a missing path gives -1.
long long FileSize(const String& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() ? info.size() : -1;
}

// Read in pieces, so that a limit far above the file's size allocates nothing for it.
std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(String("无法打开文件“%1”。%2").arg(path, file.errorString()));
    }
    std::string bytes;
    constexpr std::size_t kPiece = 64 * 1024;
    while (bytes.size() < maxBytes) {
        // The last piece is cut to the limit: with 100000 bytes allowed, 65536 are asked for
        // first, then 34464.
        const std::size_t want = std::min(kPiece, maxBytes - bytes.size());
        const QByteArray piece = file.read(static_cast<qint64>(want));
        // An empty piece can mean the end or a failure, so the error is tested first; otherwise a
        // failed read would pass for a short file.
        if (file.error() != QFileDevice::NoError) {
            throw EFOpenError(String("无法读取文件“%1”。%2").arg(path, file.errorString()));
        }
        if (piece.isEmpty()) break;
        bytes.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
    return bytes;
}

// QSaveFile writes under a temporary name and renames at the end; where a folder does
// not allow that, it writes the file directly.
void WriteFileBytes(const String& path, const std::string& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw EFCreateError(String("无法创建文件“%1”。%2").arg(path, file.errorString()));
    }
    // The result needs no test here, as QSaveFile remembers a failed write and commit() then
    // returns false.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!file.commit()) {
        throw EFCreateError(String("无法写入文件“%1”。%2").arg(path, file.errorString()));
    }
}

String AbsolutePath(const String& path) {
    // Dots are resolved in the text alone, so the path need not exist: "a/../b" becomes "b" in the
    // current folder.
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

String ProgramFolder() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

String HomeFolder() {
    return QDir::toNativeSeparators(QDir::homePath());
}

String DocumentsFolder() {
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
