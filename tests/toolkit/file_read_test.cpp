// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file the person picked returns at once whatever the name names, and never
// reads more than the limit, whatever size the file reports.
#include "file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

}  // namespace

TEST(ReadFileAtMost, RegularFilesUpToTheLimit) {
    QTemporaryDir dir;
    const struct {
        QByteArray bytes;
        FileReadProblem problem;
    } cases[] = {
        {"", FileReadProblem::None},
        {"0\r\n0\r\n", FileReadProblem::None},
        {QByteArray(100, 'x'), FileReadProblem::None},
        {QByteArray(101, 'x'), FileReadProblem::TooLarge},
        {QByteArray(5000, 'x'), FileReadProblem::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const FileReadResult read = ReadFileAtMost(Write(dir, "file", c.bytes), 100);
        EXPECT_EQ(read.problem, c.problem);
        if (c.problem == FileReadProblem::None) {
            EXPECT_EQ(read.bytes, c.bytes.toStdString());
        }
    }
}

// A file whose reported size is 0 is read for what it holds, and only up to the limit.
TEST(ReadFileAtMost, SizeTheFileReportsIsNotTrusted) {
    const FileReadResult whole = ReadFileAtMost(QStringLiteral("/proc/self/status"), 1 << 20);
    ASSERT_EQ(whole.problem, FileReadProblem::None);
    EXPECT_EQ(whole.bytes.rfind("Name:", 0), 0u);
    EXPECT_EQ(ReadFileAtMost(QStringLiteral("/proc/self/status"), 10).problem,
              FileReadProblem::TooLarge);
}

// Nothing that is no regular file is read, and nothing waits: a named pipe without a
// writer would hold a plain open for good (the test would never end).
TEST(ReadFileAtMost, AnythingButARegularFileIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString name;
        FileReadProblem problem;
    } cases[] = {
        {dir.path(), FileReadProblem::NotAFile},
        {fifo, FileReadProblem::NotAFile},
        {QStringLiteral("/dev/zero"), FileReadProblem::NotAFile},
        {QStringLiteral("/dev/null"), FileReadProblem::NotAFile},
        {dir.filePath(QStringLiteral("missing")), FileReadProblem::Missing},
        {dir.filePath(QStringLiteral("missing/below")), FileReadProblem::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const FileReadResult read = ReadFileAtMost(c.name, 1 << 20);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_TRUE(read.bytes.empty());
    }
}

// A file without read permission is unreadable, with the system's reason; root reads
// it all the same.
TEST(ReadFileAtMost, FileWithoutPermissionIsUnreadable) {
    QTemporaryDir dir;
    const QString name = Write(dir, "locked", "0\r\n0\r\n");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::WriteOwner));
    const FileReadResult read = ReadFileAtMost(name, 100);
    if (geteuid() == 0) {
        EXPECT_EQ(read.problem, FileReadProblem::None);
    } else {
        EXPECT_EQ(read.problem, FileReadProblem::Unreadable);
        EXPECT_EQ(read.detail, QStringLiteral("没有读取它的权限"));
    }
}
