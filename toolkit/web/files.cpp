// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own file system (Emscripten's, in memory): the program's files (the book,
// the help) lie in its root, a file chosen with 打开 is put into kChosenFolder, and a
// file written into kDownloadFolder is handed to the browser as a download as well.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "classes.h"
#include "web_files.h"
#include "web_native.h"

namespace {

String Reason(int error) {
    switch (error) {
        case ENOENT:
            return String("文件不存在");
        case EACCES:
        case EPERM:
            return String("没有权限");
        case ENOSPC:
            return String("空间不足");
        default:
            return String("系统错误 %1").arg(error);
    }
}

bool Stat(const String& path, struct stat* info) {
    return !path.isEmpty() && ::stat(path.c_str(), info) == 0;
}

}  // namespace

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

long long FileSize(const String& path) {
    struct stat info {};
    return Stat(path, &info) && S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
}

std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw EFOpenError(String("无法打开文件“%1”。%2").arg(path, Reason(errno)));
    }
    std::string bytes;
    char piece[64 * 1024];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof piece, maxBytes - bytes.size());
        const std::size_t got = std::fread(piece, 1, want, file);
        bytes.append(piece, got);
        if (got < want) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw EFOpenError(String("无法读取文件“%1”。%2").arg(path, Reason(EIO)));
    return bytes;
}

// Written under a new name and renamed over the old file once complete.
void WriteFileBytes(const String& path, const std::string& bytes) {
    const std::string target = path.toStdString();
    const std::string temporary = target + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        throw EFCreateError(String("无法创建文件“%1”。%2").arg(path, Reason(errno)));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw EFCreateError(String("无法写入文件“%1”。%2").arg(path, Reason(error)));
    }
    if (ExtractFileDir(path) == String(web::kDownloadFolder)) {
        xq_download(ExtractFileName(path).c_str(), bytes.data(), static_cast<int>(bytes.size()));
    }
}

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
