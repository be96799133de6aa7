// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on Linux (files.h): Qt for what a path names, POSIX calls for the
// bytes.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "classes.h"
#include "file_errors.h"
#include "file_save.h"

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

// POSIX calls rather than QFile, so that the cause of a failure is known (errno) and
// told in Chinese. Read in pieces, so that a limit far above the file's size allocates
// nothing for it.
std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    const auto fail = [&path](bool opening, int error) {
        RaiseReadError(path, opening, FileErrorFromErrno(error));
    };
    const int fd = ::open(path.toStdString().c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(true, errno);
    std::string bytes;
    constexpr std::size_t kPiece = 64 * 1024;
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(kPiece, maxBytes - bytes.size());
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        const ssize_t got = ::read(fd, bytes.data() + had, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            fail(false, error);
        }
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    ::close(fd);
    return bytes;
}

namespace {

FileError LastError() {
    return FileErrorFromErrno(errno);
}

// The folder part of a path as the system takes it: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The most symbolic links followed, as the kernel allows (ELOOP beyond).
constexpr int kMaxLinks = 40;

// A save on POSIX: the new file is made with O_EXCL under a name of its own in the
// target's folder (so that rename() replaces in one step on the same file system), given
// the old file's mode and, where we may, its owner, and renamed over the old file once
// fsync() has returned.
class PosixSaveSteps final : public SaveSteps {
  public:
    ~PosixSaveSteps() override { Discard(); }

    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        std::string name = path.toStdString();
        struct stat info {};
        for (int links = 0;; ++links) {
            if (::lstat(name.c_str(), &info) != 0) {
                // A missing name is a new file; a missing folder shows when the new file
                // is made in it.
                if (errno != ENOENT) return LastError();
                target = {SaveTargetKind::Missing, String::fromStdString(name)};
                return std::nullopt;
            }
            if (!S_ISLNK(info.st_mode)) break;
            if (links == kMaxLinks) return FileErrorFromErrno(ELOOP);
            std::string link(PATH_MAX, '\0');
            const ssize_t length = ::readlink(name.c_str(), link.data(), link.size());
            if (length < 0) return LastError();
            if (length == static_cast<ssize_t>(link.size())) {
                return FileErrorFromErrno(ENAMETOOLONG);
            }
            link.resize(static_cast<std::size_t>(length));
            name = link.front() == '/' ? link : FolderOf(name) + "/" + link;
        }
        target.path = String::fromStdString(name);
        if (S_ISDIR(info.st_mode)) {
            target.kind = SaveTargetKind::FolderEntry;
        } else if (!S_ISREG(info.st_mode)) {
            target.kind = SaveTargetKind::SpecialFile;
        } else {
            target.kind = SaveTargetKind::RegularFile;
            old_ = info;
            // A file the person may not write is not replaced behind its back, although
            // the folder would let us rename over it.
            if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
        }
        return std::nullopt;
    }

    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        const std::string folder = FolderOf(target.path.toStdString());
        for (int attempt = 0;; ++attempt) {
            const std::string name = folder + "/.xqboard-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(++created_) + ".tmp";
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                temporary_ = name;
                break;
            }
            if (errno != EEXIST || attempt == 100) return LastError();
        }
        if (target.kind == SaveTargetKind::RegularFile) KeepOwnerAndMode();
        return std::nullopt;
    }

    std::optional<FileError> Write(const std::string& bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return LastError();
            if (n == 0) return FileErrorFromErrno(EIO);
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

    std::optional<FileError> Flush() override {
        if (::fsync(fd_) != 0) return LastError();
        return std::nullopt;
    }

    // Linux closes the descriptor even when close() is interrupted, and the bytes are
    // on the disk already: EINTR is no failure here.
    std::optional<FileError> Close() override {
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0 && errno != EINTR) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> Replace(const SaveTarget& target) override {
        const std::string path = target.path.toStdString();
        if (::rename(temporary_.c_str(), path.c_str()) != 0) return LastError();
        temporary_.clear();
        SyncFolder(FolderOf(path));
        return std::nullopt;
    }

    void Discard() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        temporary_.clear();
    }

  private:
    // The old file's permissions (not its set-id bits) and, where the system lets us,
    // its owner and group. Neither loses data when refused, so neither fails the save.
    void KeepOwnerAndMode() const {
        if (::fchmod(fd_, old_.st_mode & 0777) != 0) {
            // The new file keeps the mode it was made with.
        }
        if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
            // Only the owner's own groups, or root, may be given: the new file is ours.
        }
    }

    // Makes the rename itself last through a power cut. The file is already in place, so
    // a failure here is not reported.
    static void SyncFolder(const std::string& folder) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    int fd_ = -1;
    std::string temporary_;
    struct stat old_ {};
    unsigned created_ = 0;
};

}  // namespace

std::unique_ptr<SaveSteps> NativeSaveSteps() {
    return std::make_unique<PosixSaveSteps>();
}

void WriteFileBytes(const String& path, const std::string& bytes) {
    SaveFileWhole(*NativeSaveSteps(), path, bytes);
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
