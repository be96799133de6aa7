// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs start where a person can save, come back to the folder last used,
// and list a folder without reading any file in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "file_icons.h"
#include "qt_native.h"
#include "responder.h"
#include "toolkit.h"

namespace {

// Points HOME (and the XDG settings that name the documents folder) at a scratch
// folder for one test, and puts them back after it.
class ScratchHome {
  public:
    ScratchHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~ScratchHome() {
        qputenv("HOME", home_);
        if (config_.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", config_);
        }
    }
    QTemporaryDir dir;

  private:
    QByteArray home_, config_;
};

}  // namespace

// Neither dialog starts in the current folder. Without a folder used before: the
// documents folder, or home where there is none. Then the folder of the last file
// confirmed in either dialog, while it exists.
TEST(FileDialogs, StartInDocumentsOrHomeThenInTheFolderLastUsed) {
    ScratchHome home;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    TOpenDialog open(nullptr);
    TSaveDialog save(nullptr);
    DialogResponder responder;

    const QString games = home.dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(games));
    responder.answerFile(games + QStringLiteral("/one.txt"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(TOpenDialog::StartFolder(), games);
    // A folder that is gone is not offered again.
    ASSERT_TRUE(QDir(games).removeRecursively());
    EXPECT_EQ(TOpenDialog::StartFolder(), home.dir.path());
    const QString documents = home.dir.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(TOpenDialog::StartFolder(), documents);

    // The real dialogs start there, and the name last chosen is offered again.
    for (TOpenDialog* dialog :
         {static_cast<TOpenDialog*>(&open), static_cast<TOpenDialog*>(&save)}) {
        const std::unique_ptr<QFileDialog> shown(CreateFileDialog(*dialog, nullptr));
        EXPECT_EQ(shown->directory().absolutePath(), documents);
        EXPECT_NE(shown->directory().absolutePath(), QDir::currentPath());
    }
    const std::unique_ptr<QFileDialog> again(CreateFileDialog(save, nullptr));
    EXPECT_EQ(again->selectedFiles().value(0), documents + QStringLiteral("/one.txt"));
    ASSERT_TRUE(QDir::setCurrent(before));
}

namespace {

// Watches a folder for any file in it being opened or read (inotify).
class OpenWatch {
  public:
    explicit OpenWatch(const QString& folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // Names of the files in the folder opened or read since the watch began.
    QStringList touched() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names << QString::fromLocal8Bit(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        names.removeDuplicates();
        return names;
    }

  private:
    int fd_ = -1;
};

// A folder with a game file (no extension, as the save command leaves it), a picture and
// a named pipe, whose read would block until someone writes to it. A name without a
// known extension is what makes Qt's own provider read a file to find its type.
class Folder {
  public:
    Folder() {
        pipe = dir.filePath(QStringLiteral("pipe"));
        EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const char* name : {"game", "picture.png"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("0\r\n0\r\n");
        }
    }
    // Had anything opened the pipe for reading, it would still wait there: a writer
    // that may open it now both shows that and lets the reader go.
    bool pipeWasOpened() const {
        const int writer = open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        return writer >= 0;
    }
    QTemporaryDir dir;
    QString pipe;
};

// Shows the dialog on the folder, lets it list the folder with icons and types, and
// types a name into its name field, which is completed from the same listing. Returns
// the names listed.
QStringList ListIn(QFileDialog& dialog, const QString& folderPath) {
    dialog.setDirectory(folderPath);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    if (!model) return {};
    const QModelIndex folder = model->index(folderPath);
    // Qt's dialog lists no named pipe (a "system" file).
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 2; }, 5000))
        << model->rowCount(folder) << " rows";
    for (int row = 0; row < model->rowCount(folder); ++row) {
        // Asking for the icon and the type makes the model fetch them.
        model->data(model->index(row, 0, folder), Qt::DecorationRole);
        model->data(model->index(row, 2, folder));
    }
    // The listing's thread delivers icons and types in its own time: wait for all of
    // them rather than for a fixed while, which a loaded machine can outlast.
    const auto described = [&] {
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex index = model->index(row, 0, folder);
            if (model->data(index, Qt::DecorationRole).value<QIcon>().isNull() ||
                model->data(model->index(row, 2, folder)).toString().isEmpty())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(described, 5000)) << "icons and types never arrived";
    QStringList listed;
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex index = model->index(row, 0, folder);
        listed << model->fileName(index);
        EXPECT_FALSE(model->data(index, Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_FALSE(model->data(model->index(row, 2, folder)).toString().isEmpty());
    }
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clear();
        QTest::keyClicks(name, folderPath + QStringLiteral("/pi"));
        QTest::qWait(300);
    }
    dialog.hide();
    listed.sort();
    return listed;
}

}  // namespace

// Both dialogs list the folder, with icons and types, and neither opens nor reads any
// file in it.
TEST(FileDialogs, ListingReadsNoFile) {
    Folder folder;
    OpenWatch watch(folder.dir.path());
    ASSERT_TRUE(watch.ok());
    TOpenDialog open(nullptr);
    TSaveDialog save(nullptr);
    for (TOpenDialog* owner :
         {static_cast<TOpenDialog*>(&open), static_cast<TOpenDialog*>(&save)}) {
        const std::unique_ptr<QFileDialog> dialog(CreateFileDialog(*owner, nullptr));
        EXPECT_EQ(ListIn(*dialog, folder.dir.path()), (QStringList{"game", "picture.png"}));
    }
    EXPECT_FALSE(folder.pipeWasOpened());
    EXPECT_EQ(watch.touched(), QStringList()) << "files opened or read while listing";
}

// The watch sees what Qt's own icon provider does: it reads the listed files to find
// their types, which is what blocks on a file such as /proc/kmsg.
TEST(FileDialogs, QtsOwnProviderReadsTheListedFiles) {
    Folder folder;
    OpenWatch watch(folder.dir.path());
    ASSERT_TRUE(watch.ok());
    QFileDialog dialog(nullptr, QString(), folder.dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ListIn(dialog, folder.dir.path());
    EXPECT_FALSE(watch.touched().isEmpty());
    EXPECT_FALSE(folder.pipeWasOpened());
}

// The provider names a file's type and picks its icon from its name alone.
TEST(FileDialogs, IconProviderGoesByTheName) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n");  // a picture's first bytes under a text file's name
    file.close();
    OpenWatch watch(dir.path());
    NameOnlyIconProvider provider;
    const QFileInfo info(file.fileName());
    EXPECT_EQ(provider.type(info),
              QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment());
    EXPECT_FALSE(provider.icon(info).isNull());
    EXPECT_FALSE(provider.icon(QFileInfo(dir.path())).isNull());
    EXPECT_EQ(watch.touched(), QStringList());
}

// The open dialog takes only a file that exists; the save dialog any name.
TEST(FileDialogs, OpenTakesOnlyExistingFiles) {
    TOpenDialog open(nullptr);
    TSaveDialog save(nullptr);
    const std::unique_ptr<QFileDialog> opening(CreateFileDialog(open, nullptr));
    const std::unique_ptr<QFileDialog> saving(CreateFileDialog(save, nullptr));
    EXPECT_EQ(opening->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(saving->fileMode(), QFileDialog::AnyFile);
}

namespace {

bool HasLatinLetter(const QString& text) {
    for (QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    }
    return false;
}

bool HasChinese(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    }
    return false;
}

}  // namespace

// The details list speaks Chinese whatever the environment's language (this process's
// system locale is whatever the test runs under, English or C included): headings,
// types, sizes and dates; and every column is as wide as what it shows.
TEST(FileDialogs, ListIsChineseWithColumnsWideEnough) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("game.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    TOpenDialog open(nullptr);
    open.setFileName(file.fileName());
    DialogResponder responder;
    responder.answerFile(file.fileName());
    ASSERT_TRUE(open.Execute());  // the dialog now starts in that folder
    const std::unique_ptr<QFileDialog> dialog(CreateFileDialog(open, nullptr));
    dialog->show();
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    QTRY_COMPARE(model->rowCount(root), 2);

    for (int column = 0; column < 4; ++column) {
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_TRUE(HasChinese(heading)) << heading.toStdString();
    }
    for (int row = 0; row < 2; ++row) {
        const QString name = model->index(row, 0, root).data().toString();
        SCOPED_TRACE(name.toStdString());
        const QString type = model->index(row, 2, root).data().toString();
        EXPECT_TRUE(HasChinese(type)) << type.toStdString();
        const QString date = model->index(row, 3, root).data().toString();
        EXPECT_FALSE(date.isEmpty());
        EXPECT_FALSE(HasLatinLetter(date)) << date.toStdString();
        if (name == QStringLiteral("game.txt")) {
            const QString size = model->index(row, 1, root).data().toString();
            EXPECT_TRUE(size.startsWith(QStringLiteral("2.9"))) << size.toStdString();
        }
    }
    // The list fills in bit by bit; the columns follow it.
    QHeaderView* header = list->header();
    const auto wideEnough = [&] {
        for (int column = 0; column < 4; ++column) {
            const int content =
                static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column);
            if (header->sectionSize(column) < std::max(content, header->sectionSizeHint(column))) {
                return false;
            }
        }
        return true;
    };
    QTRY_VERIFY(wideEnough());
}
