// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file: a failure at any step leaves the old file exactly as it was and no
// stray file beside it, with a Chinese message; devices, pipes and folders are refused
// untouched; a symbolic link stays a link; the old file's mode is kept.
#include "file_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>

#include "classes.h"
#include "files.h"

namespace {

enum class Step { Create, Write, Flush, Close, Replace };

// The platform's own steps, with a failure put in at one of them. A create or a
// rename fails before it is made; a write, flush or close after the real one, so that
// the failed save has left a new file behind that must go.
class FailingSteps final : public SaveSteps {
  public:
    FailingSteps(Step step, int error) : step_(step), error_(FileErrorFromErrno(error)) {}

    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        return real_->Resolve(path, target);
    }
    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        if (step_ == Step::Create) return error_;
        return real_->CreateTemporary(target);
    }
    std::optional<FileError> Write(const std::string& bytes) override {
        return after(Step::Write, real_->Write(bytes));
    }
    std::optional<FileError> Flush() override { return after(Step::Flush, real_->Flush()); }
    std::optional<FileError> Close() override { return after(Step::Close, real_->Close()); }
    std::optional<FileError> Replace(const SaveTarget& target) override {
        if (step_ == Step::Replace) return error_;
        return real_->Replace(target);
    }
    void Discard() override { real_->Discard(); }

  private:
    std::optional<FileError> after(Step step, std::optional<FileError> real) const {
        EXPECT_FALSE(real.has_value());
        if (step_ == step) return error_;
        return real;
    }

    Step step_;
    FileError error_;
    std::unique_ptr<SaveSteps> real_ = NativeSaveSteps();
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything in the folder, hidden files included.
QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

// The message of the error a save raises, or empty text when it succeeds.
QString SaveError(SaveSteps& steps, const QString& path, const std::string& bytes) {
    try {
        SaveFileWhole(steps, path, bytes);
    } catch (const EFCreateError& e) {
        return e.message();
    }
    return {};
}

QString SaveError(const QString& path, const std::string& bytes) {
    try {
        WriteFileBytes(path, bytes);
    } catch (const EFCreateError& e) {
        return e.message();
    }
    return {};
}

QString Message(const QString& path, const char* cause, bool oldKept) {
    QString text = QStringLiteral("无法保存文件“%1”:\n%2。").arg(path, QString::fromUtf8(cause));
    if (oldKept) text += QStringLiteral("\n原来的文件没有改变。");
    return text;
}

const std::string kGame = "0\r\n2\r\n1242\r\n1927\r\n";
const QByteArray kOldGame = "1\r\n0\r\n";

}  // namespace

TEST(SaveFile, FailureAtEveryStepKeepsTheOldFileAndSaysWhyInChinese) {
    const struct {
        Step step;
        int error;
        const char* cause;
    } cases[] = {
        {Step::Create, EROFS, "磁盘是只读的"},       {Step::Create, ENOSPC, "磁盘已满"},
        {Step::Write, ENOSPC, "磁盘已满"},           {Step::Write, EDQUOT, "已用完磁盘配额"},
        {Step::Flush, EIO, "磁盘读写出错"},          {Step::Close, ENOSPC, "磁盘已满"},
        {Step::Replace, EACCES, "没有写入它的权限"}, {Step::Replace, ENAMETOOLONG, "文件名太长"},
    };
    for (const bool oldFile : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step) << ", errno "
                                            << c.error << (oldFile ? ", over a file" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("keep.txt"));
            if (oldFile) WriteAll(path, kOldGame);
            FailingSteps steps(c.step, c.error);
            EXPECT_EQ(SaveError(steps, path, kGame), Message(path, c.cause, oldFile));
            if (oldFile) {
                EXPECT_EQ(ReadAll(path), kOldGame);
                EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("keep.txt")});
            } else {
                EXPECT_TRUE(Entries(dir).isEmpty()) << Entries(dir).join(' ').toStdString();
            }
        }
    }
}

// A cause without a text of our own is told in the system's words, with its code.
TEST(SaveFile, UnknownCauseShowsTheSystemsTextAndCode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteAll(path, kOldGame);
    FailingSteps steps(Step::Replace, EXDEV);
    const QString message = SaveError(steps, path, kGame);
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法保存文件“%1”:\n系统错误(").arg(path)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("错误代码 %1").arg(EXDEV)));
    EXPECT_EQ(ReadAll(path), kOldGame);
}

// The write step's own check, on a real failure: a file size limit stops the write half
// way, as a full disk would.
TEST(SaveFile, RealWriteFailureKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteAll(path, kOldGame);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = SaveError(path, kGame);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, Message(path, "文件超过了系统允许的大小", true));
    EXPECT_EQ(ReadAll(path), kOldGame);
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("keep.txt")});
}

TEST(SaveFile, PipesAndFoldersAreRefusedAndLeftAsTheyWere) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString linkToFifo = dir.filePath(QStringLiteral("to-pipe"));
    ASSERT_EQ(symlink("pipe", QFile::encodeName(linkToFifo).constData()), 0);

    EXPECT_EQ(SaveError(fifo, kGame), Message(fifo, "它不是一个普通文件", false));
    EXPECT_EQ(SaveError(linkToFifo, kGame), Message(linkToFifo, "它不是一个普通文件", false));
    EXPECT_EQ(SaveError(folder, kGame), Message(folder, "已有同名的文件夹", false));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("folder"), QStringLiteral("pipe"),
                                         QStringLiteral("to-pipe")}));
}

// The link is kept and the file it leads to is written, through a chain of links, a
// relative one into another folder, and one that leads to no file yet.
TEST(SaveFile, SymbolicLinkStaysALinkAndItsTargetIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("games")));
    const QString target = dir.filePath(QStringLiteral("games/real.txt"));
    WriteAll(target, kOldGame);
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    ASSERT_EQ(symlink("games/real.txt", QFile::encodeName(first).constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()),
              0);
    EXPECT_EQ(SaveError(second, kGame), QString());
    EXPECT_EQ(ReadAll(target), QByteArray::fromStdString(kGame));
    EXPECT_EQ(QFile::symLinkTarget(second), first);
    EXPECT_EQ(QFile::symLinkTarget(first), target);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("games"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("real.txt")});

    const QString dangling = dir.filePath(QStringLiteral("new"));
    ASSERT_EQ(symlink("games/new.txt", QFile::encodeName(dangling).constData()), 0);
    EXPECT_EQ(SaveError(dangling, kGame), QString());
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("games/new.txt"))),
              QByteArray::fromStdString(kGame));
    EXPECT_FALSE(QFile::symLinkTarget(dangling).isEmpty());
}

TEST(SaveFile, ReplacedFileKeepsItsMode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    WriteAll(path, kOldGame);
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chmod(name.constData(), 0640), 0);
    EXPECT_EQ(SaveError(path, kGame), QString());
    struct stat info {};
    ASSERT_EQ(stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadAll(path), QByteArray::fromStdString(kGame));
}

TEST(SaveFile, NamesThatCannotBeMadeAreRefused) {
    QTemporaryDir dir;
    const QString noFolder = dir.filePath(QStringLiteral("no/such/folder/game.txt"));
    EXPECT_EQ(SaveError(noFolder, kGame), Message(noFolder, "它所在的文件夹不存在", false));
    const QString longName = dir.filePath(QString(300, QLatin1Char('x')));
    EXPECT_EQ(SaveError(longName, kGame), Message(longName, "文件名太长", false));
    EXPECT_TRUE(Entries(dir).isEmpty());
}

// Read errors are told in Chinese as well.
TEST(ReadFile, ErrorsSayWhyInChinese) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    try {
        ReadFileBytes(missing, 100);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("无法打开文件“%1”:\n文件不存在。").arg(missing));
    }
    try {
        ReadFileBytes(dir.path(), 100);
        ADD_FAILURE() << "a folder was read";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("无法读取文件“%1”:\n它是一个文件夹。").arg(dir.path()));
    }
}
