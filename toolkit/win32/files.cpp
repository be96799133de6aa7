// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on Win32 (files.h), through the wide functions.
#include "files.h"

// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <vector>

#include "classes.h"

namespace {

// Answers questions about paths, reads and writes whole files, and finds the folders the program
// needs. The path queries share one attributes call and report failure as false or -1, while
// reading and writing throw an exception that carries the path and the system's message, tidied
// here of trailing line ends, spaces and full stops. Writing fills a temporary file and then
// renames it over the target, so the old contents stay in place if the write fails. Known folders
// that cannot be found come back as an empty String.
String SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // text, hence the cast; the buffer must be released with LocalFree. If there is no message,
    // text stays null and the error number is shown instead.
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text != nullptr ? text : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    if (message.empty()) message = L"错误 " + std::to_wstring(error);
    return String::fromWide(message);
}

bool Attributes(const String& path, WIN32_FILE_ATTRIBUTE_DATA* data) {
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, data) != FALSE;
}

String KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    String result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path != nullptr) {
        result = String::fromWide(path);
    }
    // The buffer must be released whether or not the call succeeded; CoTaskMemFree ignores null.
    CoTaskMemFree(path);
    return result;
}

}  // namespace

bool PathExists(const String& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return !path.isEmpty() && Attributes(path, &data);
}

bool IsRegularFile(const String& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The order matters: data is uninitialised until Attributes has succeeded.
    return !path.isEmpty() && Attributes(path, &data) &&
           (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool IsFolder(const String& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return !path.isEmpty() && Attributes(path, &data) &&
           (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

long long FileSize(const String& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!IsRegularFile(path) || !Attributes(path, &data)) return -1;
    // The low half is unsigned, so it cannot disturb the high half: high 1 and low 5 give
    // 4294967301.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw EFOpenError(String("无法打开文件“%1”。%2").arg(path, SystemMessage(GetLastError())));
    }
    std::string bytes;
    std::vector<char> buffer(65536);
    // Stops at maxBytes or at the end of the file, whichever comes first; a longer file is cut
    // without an error. With maxBytes 70000, the first request is for 65536 bytes and the second
    // for at most 4464.
    while (bytes.size() < maxBytes) {
        DWORD read = 0;
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size(), maxBytes - bytes.size()));
        if (!::ReadFile(file, buffer.data(), wanted, &read, nullptr)) {
            // Saved before CloseHandle, which may overwrite the thread's last error.
            const DWORD error = GetLastError();
            CloseHandle(file);
            throw EFOpenError(String("无法读取文件“%1”。%2").arg(path, SystemMessage(error)));
        }
        if (read == 0) break;
        bytes.append(buffer.data(), read);
    }
    CloseHandle(file);
    return bytes;
}

void WriteFileBytes(const String& path, const std::string& bytes) {
    // Beside the target, so that the rename stays on one volume.
    const String temporary = path + ".tmp-xqboard";
    // CREATE_ALWAYS also replaces a temporary file left by an earlier run.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw EFCreateError(
            String("无法创建文件“%1”。%2").arg(path, SystemMessage(GetLastError())));
    }
    DWORD written = 0;
    // Empty content needs no write call, as creating the file is enough. A short write counts as a
    // failure.
    const bool wrote =
        bytes.empty() ||
        (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    const DWORD writeError = GetLastError();
    const bool flushed = wrote && FlushFileBuffers(file);
    // The handle is opened without sharing, so it must be closed before the file can be renamed or
    // deleted.
    CloseHandle(file);
    if (!wrote || !flushed) {
        DeleteFileW(temporary.c_str());
        throw EFCreateError(String("无法写入文件“%1”。%2").arg(path, SystemMessage(writeError)));
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        throw EFCreateError(String("无法写入文件“%1”。%2").arg(path, SystemMessage(error)));
    }
}

String AbsolutePath(const String& path) {
    // Asked with no buffer, the call returns the length including the terminating null; the second
    // call returns it without. For C:\a that is 5, then 4, and the resize drops the spare
    // character.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    full.resize(written);
    return String::fromWide(full);
}

String ProgramFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    // Cuts at the last separator of either kind, so C:\Games\a.exe gives C:\Games.
    const size_t slash = path.find_last_of(L"\\/");
    return String::fromWide(slash == std::wstring::npos ? L"." : path.substr(0, slash));
}

String HomeFolder() {
    return KnownFolder(FOLDERID_Profile);
}

String DocumentsFolder() {
    const String documents = KnownFolder(FOLDERID_Documents);
    // A Documents folder that is configured but does not exist counts as none.
    return IsFolder(documents) ? documents : String();
}
