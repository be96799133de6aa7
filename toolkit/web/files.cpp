// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own file system (Emscripten's, in memory): the program's files (the book,
// the help) lie in its root, a file chosen with 打开 is put into kChosenFolder, and a
// file written into kDownloadFolder is handed to the browser as a download as well.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "classes.h"
#include "file_errors.h"
#include "file_save.h"
#include "web_files.h"
#include "web_native.h"

namespace {

// An empty path answers false without asking the file system, so errno then tells nothing about
// it. The callers read info only after a true result.
bool Stat(const String& path, struct stat* info) {
    return !path.isEmpty() && ::stat(path.c_str(), info) == 0;
}

// errno holds only the latest failure, so this must run before any other system call can overwrite
// it.
FileError LastError() {
    return FileErrorFromErrno(errno);
}

// "/a/b.txt" gives "/a" and "b.txt" gives ".". "/b.txt" needs its own case, since cutting at slash
// 0 would leave an empty folder name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A save in the page's file system (no links, no owners): a new file of its own name in
// the target's folder, renamed over the old one once written.
class WebSaveSteps final : public SaveSteps {
  public:
    // A save that stops halfway leaves its open descriptor and temporary file to be cleared here.
    // After a successful Replace both fields are already reset and nothing is removed.
    ~WebSaveSteps() override { Discard(); }

    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        struct stat info {};
        target.path = path;
        if (::stat(path.c_str(), &info) != 0) {
            // ENOENT only means that the target is new; any other failure of stat ends the save.
            if (errno != ENOENT) return LastError();
            target.kind = SaveTargetKind::Missing;
        } else if (S_ISDIR(info.st_mode)) {
            target.kind = SaveTargetKind::FolderEntry;
        } else if (!S_ISREG(info.st_mode)) {
            target.kind = SaveTargetKind::SpecialFile;
        } else {
            target.kind = SaveTargetKind::RegularFile;
        }
        return std::nullopt;
    }

    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        const std::string folder = FolderOf(target.path.toStdString());
        // The counter moves on with each try, so a name already taken is followed by the next
        // number. Attempts run from 0 to 100, that is 101 names, before EEXIST is reported.
        for (int attempt = 0;; ++attempt) {
            const std::string name = folder + "/.xqboard-" + std::to_string(++created_) + ".tmp";
            // O_EXCL makes open fail on an existing file instead of writing into it.
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd_ >= 0) {
                temporary_ = name;
                return std::nullopt;
            }
            if (errno != EEXIST || attempt == 100) return LastError();
        }
    }

    std::optional<FileError> Write(const std::string& bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write may take fewer bytes than offered, so each turn goes on from what is already
            // done.
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) return LastError();
            // A write of 0 bytes sets no error and would keep this loop turning forever, so it is
            // reported as EIO.
            if (n == 0) return FileErrorFromErrno(EIO);
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

    std::optional<FileError> Flush() override { return std::nullopt; }  // memory only

    std::optional<FileError> Close() override {
        const int result = ::close(fd_);
        // Forgotten even when close fails, so that Discard does not close the same number again.
        fd_ = -1;
        if (result != 0) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> Replace(const SaveTarget& target) override {
        if (::rename(temporary_.c_str(), target.path.c_str()) != 0) return LastError();
        // The temporary name is gone after the rename, and clearing it keeps Discard from
        // unlinking it. When the rename fails the name stays, and Discard removes the file.
        temporary_.clear();
        return std::nullopt;
    }

    // Both fields are reset, so a second call, such as the destructor's, does nothing.
    void Discard() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        temporary_.clear();
    }

  private:
    int fd_ = -1;
    std::string temporary_;
    // Starts again with each object, so a leftover file of an earlier save can hold the same
    // number; CreateTemporary steps past it.
    int created_ = 0;
};

}  // namespace

std::unique_ptr<SaveSteps> NativeSaveSteps() {
    return std::make_unique<WebSaveSteps>();
}

bool PathExists(const String& path) {
    struct stat info {};
    return Stat(path, &info);
}

bool IsRegularFile(const String& path) {
    struct stat info {};
    return Stat(path, &info) && S_ISREG(info.st_mode);
}

bool IsFolder(const String& path) {
    struct stat info {};
    return Stat(path, &info) && S_ISDIR(info.st_mode);
}

// An empty file gives 0; -1 means that the path is missing or is no regular file.
long long FileSize(const String& path) {
    struct stat info {};
    return Stat(path, &info) && S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
}

// Reads up to maxBytes and stops there without an error, so a longer file comes back cut. With
// maxBytes 100000 the pieces asked for are 65536 and then 34464 bytes.
std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) RaiseReadError(path, true, LastError());
    std::string bytes;
    constexpr std::size_t kPiece = 64 * 1024;
    while (bytes.size() < maxBytes) {
        const std::size_t had = bytes.size();
        const std::size_t want = std::min(kPiece, maxBytes - had);
        bytes.resize(had + want);
        const ssize_t got = ::read(fd, bytes.data() + had, want);
        if (got < 0) {
            // Taken before close, which may change errno.
            const FileError cause = LastError();
            ::close(fd);
            RaiseReadError(path, false, cause);
        }
        // The string was grown by the full piece beforehand; this trims it to what arrived. At the
        // end of the file got is 0 and the whole piece goes.
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    ::close(fd);
    return bytes;
}

// Saved whole (file_save.h); a file saved into the download folder is also downloaded.
void WriteFileBytes(const String& path, const std::string& bytes) {
    // The save comes first, so an exception from it leaves no download behind.
    SaveFileWhole(*NativeSaveSteps(), path, bytes);
    if (ExtractFileDir(path) == String(web::kDownloadFolder)) {
        xq_download(ExtractFileName(path).c_str(), bytes.data(), static_cast<int>(bytes.size()));
    }
}

// Works on the text alone: the path need not exist and links are not followed. "/a/./b/../c"
// becomes "/a/c".
String AbsolutePath(const String& path) {
    std::string text = path.toStdString();
    if (text.empty() || text[0] != '/') {
        char here[1024];
        const std::string cwd = ::getcwd(here, sizeof here) ? here : "/";
        text = cwd + (cwd.back() == '/' ? "" : "/") + text;
    }
    // "." and ".." taken out.
    std::string result;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('/', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        if (part == "..") {
            // Drops the last part with its slash. At the root result is already empty and stays
            // so, which makes "/.." come out as "/".
            const std::size_t cut = result.rfind('/');
            result.erase(cut == std::string::npos ? 0 : cut);
        } else if (!part.empty() && part != ".") {
            result += "/" + part;
        }
        at = end + 1;
    }
    return String::fromStdString(result.empty() ? "/" : result);
}

String ProgramFolder() {
    return "/";
}

String HomeFolder() {
    return "/";
}

String DocumentsFolder() {
    return String();
}
