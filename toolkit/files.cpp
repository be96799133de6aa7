// SPDX-License-Identifier: GPL-3.0-or-later
// The wording of a read error and the text side of paths, the same for every back-end.
// Separators are single bytes in UTF-8 and never part of another character, so paths are
// cut on their bytes.
#include "files.h"

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// The byte index of the last separator in path, or npos.
std::size_t LastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return i - 1;
    }
    return std::string::npos;
}

}  // namespace

void RaiseReadError(const String& path, bool opening, const FileError& cause) {
    const String message = String(opening ? "无法打开文件“%1”:\n%2。" : "无法读取文件“%1”:\n%2。")
                               .arg(path, FileErrorText(cause, FileAccess::Read));
    throw EFileReadError(message, cause);
}

String PathSeparator() {
#ifdef _WIN32
    return "\\";
#else
    return "/";
#endif
}

String ExtractFileName(const String& path) {
    const std::string bytes = path.toStdString();
    const std::size_t last = LastSeparator(bytes);
    return last == std::string::npos ? path : String::fromStdString(bytes.substr(last + 1));
}

String ExtractFileDir(const String& path) {
    const std::string bytes = path.toStdString();
    const std::size_t last = LastSeparator(bytes);
    if (last == std::string::npos) return String();
    // The root keeps its separator: "/a.txt" lies in "/", "c:\\a.txt" in "c:\\".
    const bool root = last == 0 || (last == 2 && bytes[1] == ':');
    return String::fromStdString(bytes.substr(0, root ? last + 1 : last));
}

String JoinPath(const String& folder, const String& name) {
    const std::string bytes = folder.toStdString();
    if (bytes.empty()) return name;
    if (IsSeparator(bytes.back())) return folder + name;
    return folder + PathSeparator() + name;
}
