// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a picked file without waiting: POSIX calls on Unix, the back-end's on Windows.
#include "file_read.h"

#include "classes.h"
#include "file_errors.h"
#include "files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

FileReadResult Problem(FileReadProblem problem, String detail = {}) {
    FileReadResult result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
}

}  // namespace

#ifndef _WIN32

namespace {

String SystemReason(int error) {
    return FileErrorText(FileErrorFromErrno(error), FileAccess::Read);
}

// Closes the descriptor however the read ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

// O_NONBLOCK keeps the open itself from waiting (a named pipe without a writer) and
// makes a read that would wait fail with EAGAIN instead (a procfs file such as the
// kernel's log); regular files ignore it. O_NOCTTY: a terminal never becomes ours.
// File names are UTF-8 on the systems this runs on.
FileReadResult ReadFileAtMost(const String& fileName, long long maxBytes) {
    const std::string path = fileName.toStdString();
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Problem(FileReadProblem::Missing);
        return Problem(FileReadProblem::Unreadable, SystemReason(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return Problem(FileReadProblem::Unreadable, SystemReason(errno));
    }
    if (!S_ISREG(info.st_mode)) return Problem(FileReadProblem::NotAFile);

    // The size a file reports is not trusted (procfs says 0): at most maxBytes + 1 bytes
    // are read, the one byte more telling a file that is too large.
    FileReadResult result;
    const long long limit = maxBytes + 1;
    result.bytes.resize(static_cast<std::size_t>(limit));
    long long got = 0;
    while (got < limit) {
        const ssize_t n =
            ::read(fd.get(), result.bytes.data() + got, static_cast<size_t>(limit - got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Problem(FileReadProblem::Unreadable, SystemReason(errno));
        }
        got += n;
    }
    if (got > maxBytes) return Problem(FileReadProblem::TooLarge);
    result.bytes.resize(static_cast<std::size_t>(got));
    return result;
}

#else

// On Windows opening a file never waits for a writer; devices and pipes are refused by
// their kind before they are opened.
FileReadResult ReadFileAtMost(const String& fileName, long long maxBytes) {
    if (!PathExists(fileName)) return Problem(FileReadProblem::Missing);
    if (!IsRegularFile(fileName)) return Problem(FileReadProblem::NotAFile);
    FileReadResult result;
    try {
        result.bytes = ReadFileBytes(fileName, static_cast<std::size_t>(maxBytes) + 1);
    } catch (const EFileReadError& e) {
        return Problem(FileReadProblem::Unreadable, FileErrorText(e.cause(), FileAccess::Read));
    }
    if (static_cast<long long>(result.bytes.size()) > maxBytes) {
        return Problem(FileReadProblem::TooLarge);
    }
    return result;
}

#endif
