// SPDX-License-Identifier: GPL-3.0-or-later
// The file system on Win32 (files.h), through the wide functions.
#include "files.h"

// clang-format off
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <cwctype>
#include <vector>

#include "classes.h"
#include "file_errors.h"
#include "file_save.h"

namespace {

// The system's own description of an error, in the system's language.
String SystemMessage(DWORD error) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // here, hence the cast of a pointer to the pointer. LocalFree must release it. On failure the
    // pointer stays null and only the error code is reported.
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text != nullptr ? text : L"";
    LocalFree(text);
    // System messages usually end in a full stop and a line break. They are trimmed so that the
    // code can follow in the same sentence: "Access is denied.\r\n" for error 5 becomes "Access is
    // denied", a comma and the code 5.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    const String code = String("错误代码 %1").arg(static_cast<long long>(error));
    return message.empty() ? code : String::fromWide(message) + String(",") + code;
}

// Codes that MinGW's headers lack.
constexpr DWORD kErrorDirectoryNotSupported = 336;
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

// The fault a Windows error code names.
FileError FileErrorFromWin32(DWORD error) {
    // Several codes share one fault where the user would be told the same thing. Only the default
    // case carries the system's text, because there the fault alone says nothing about the cause.
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return {FileFault::DiskFull, {}};
        case kErrorDiskQuotaExceeded:
            return {FileFault::QuotaExceeded, {}};
        case ERROR_WRITE_PROTECT:
            return {FileFault::ReadOnly, {}};
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return {FileFault::NoPermission, {}};
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return {FileFault::NotFound, {}};
        case kErrorDirectoryNotSupported:
            return {FileFault::IsFolder, {}};
        case ERROR_FILENAME_EXCED_RANGE:
            return {FileFault::NameTooLong, {}};
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return {FileFault::InvalidName, {}};
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return {FileFault::InUse, {}};
        case ERROR_FILE_TOO_LARGE:
            return {FileFault::TooLarge, {}};
        case ERROR_CRC:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_NOT_READY:
        case ERROR_SECTOR_NOT_FOUND:
            return {FileFault::DeviceError, {}};
        case ERROR_CANT_RESOLVE_FILENAME:
            return {FileFault::TooManyLinks, {}};
        case ERROR_TOO_MANY_OPEN_FILES:
            return {FileFault::TooManyOpenFiles, {}};
        default:
            return {FileFault::Unknown, SystemMessage(error)};
    }
}

// Call this straight after the function that failed: any other system call in between may
// overwrite the thread's error code.
FileError LastError() {
    return FileErrorFromWin32(GetLastError());
}

// Describes a link itself, not what it leads to, which is why Resolve follows links on its own. On
// failure the error code is left for the caller to fetch.
bool Attributes(const String& path, WIN32_FILE_ATTRIBUTE_DATA* data) {
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, data) != FALSE;
}

String KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    String result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)) && path != nullptr) {
        result = String::fromWide(path);
    }
    // Needed after a failed call too; a null pointer is accepted.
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
    // The first check discards its data, so the attributes are fetched again, and the file may
    // vanish between the two queries. Folders, devices and missing files all give -1, which tells
    // them from an empty file's 0.
    if (!IsRegularFile(path) || !Attributes(path, &data)) return -1;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967296 + 5 = 4294967301. The
    // cast must come before the shift, which would otherwise overflow 32 bits.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadFileBytes(const String& path, std::size_t maxBytes) {
    // Sharing for writing as well lets a file be read while another program holds it open for
    // writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The code below counts on this call not returning, as it would go on with an invalid
        // handle. The flag is true for a failure to open and false for one while reading.
        RaiseReadError(path, true, LastError());
    }
    std::string bytes;
    std::vector<char> buffer(65536);
    while (bytes.size() < maxBytes) {
        DWORD read = 0;
        // Never asks for more than is still allowed: with maxBytes 100000 the first read wants
        // 65536 bytes and, if it is filled, the next 34464. A longer file is cut at the limit
        // without an error.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size(), maxBytes - bytes.size()));
        if (!::ReadFile(file, buffer.data(), wanted, &read, nullptr)) {
            // Taken before CloseHandle, which could replace the error code.
            const FileError error = LastError();
            CloseHandle(file);
            RaiseReadError(path, false, error);
        }
        // A successful read of no bytes marks the end of the file.
        if (read == 0) break;
        bytes.append(buffer.data(), read);
    }
    CloseHandle(file);
    return bytes;
}

namespace {

// A name Windows gives to a device in every folder ("nul", "com1.txt"), or a name in
// the device space "\\.\": never a file to save over.
bool IsDeviceName(const String& path) {
    const std::wstring& wide = path.wide();
    if (wide.rfind(L"\\\\.\\", 0) == 0) return true;
    std::wstring name = ExtractFileName(path).wide();
    // Cuts at the first dot, not the last, since "com1.tar.txt" still names the device. Without a
    // dot, find gives npos and the whole name stays.
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && (name.back() == L' ' || name.back() == L':')) name.pop_back();
    for (wchar_t& c : name) c = static_cast<wchar_t>(towupper(c));
    static const wchar_t* const kDevices[] = {L"CON", L"PRN",    L"AUX",
                                              L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices) {
        if (name == device) return true;
    }
    // Matches COM1 to COM9 and LPT1 to LPT9 by exact length, so "COM10" and "COMA" remain ordinary
    // names.
    return name.size() == 4 && (name.rfind(L"COM", 0) == 0 || name.rfind(L"LPT", 0) == 0) &&
           name[3] >= L'1' && name[3] <= L'9';
}

// The file a symbolic link or junction leads to, or empty text when it leads nowhere.
String LinkTarget(const String& path) {
    // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the link to its end. Access 0 asks only
    // for information, not for the contents, and FILE_FLAG_BACKUP_SEMANTICS is required to open a
    // folder, which a junction leads to.
    HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring final(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    // On success the length excludes the closing null; if the buffer is too small it is the size
    // needed, so a value not below the buffer's size means that no path was written.
    if (length == 0 || length >= final.size()) return {};
    final.resize(length);
    return String::fromWide(final);
}

// A save on Win32: the new file is made with CREATE_NEW under a name of its own in the
// target's folder and moved over the old one with MoveFileExW once FlushFileBuffers has
// returned.
class Win32SaveSteps final : public SaveSteps {
  public:
    // Clears up after a save that stopped halfway. After a successful Replace there is no handle
    // and no name left, so this does nothing.
    ~Win32SaveSteps() override { Discard(); }

    std::optional<FileError> Resolve(const String& path, SaveTarget& target) override {
        target.path = path;
        // Checked before the disk is asked, because such a name has no ordinary file behind it.
        // The kind is reported through the target; no error is returned for it.
        if (IsDeviceName(path)) {
            target.kind = SaveTargetKind::SpecialFile;
            return std::nullopt;
        }
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!Attributes(path, &data)) {
            const DWORD error = GetLastError();
            // A missing name is a new file; a missing folder shows when the new file is
            // made in it.
            if (error == ERROR_FILE_NOT_FOUND) {
                target.kind = SaveTargetKind::Missing;
                return std::nullopt;
            }
            return FileErrorFromWin32(error);
        }
        DWORD attributes = data.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            // A link stays a link: the file it leads to is replaced. One that leads
            // nowhere is replaced by the file, as the system's own saving does.
            const String linked = LinkTarget(path);
            // From here on the path and attributes are those of the linked file, so the temporary
            // file is made in that file's folder and the link is left alone.
            if (!linked.isEmpty() && Attributes(linked, &data)) {
                target.path = linked;
                attributes = data.dwFileAttributes;
            } else {
                // Drops the dead link's own attributes, so that a directory or read-only flag on
                // it does not decide the checks below. The path stays that of the link.
                attributes = FILE_ATTRIBUTE_NORMAL;
            }
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            target.kind = SaveTargetKind::FolderEntry;
        } else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
            target.kind = SaveTargetKind::SpecialFile;
        } else {
            target.kind = SaveTargetKind::RegularFile;
            // A read-only file is not replaced behind its back.
            if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
                return FileError{FileFault::NoPermission, {}};
            }
        }
        return std::nullopt;
    }

    std::optional<FileError> CreateTemporary(const SaveTarget& target) override {
        // The temporary file shares the target's folder, so that the later move is a rename within
        // one volume and not a copy. A bare file name has no folder part and uses the current one.
        String folder = ExtractFileDir(target.path);
        if (folder.isEmpty()) folder = ".";
        // Tries up to 101 names, as attempt runs from 0 to 100. Only a name already taken leads to
        // another try; any other error ends the loop at once. The counter rises each time, so
        // process 1234 tries "xqboard-1234-1.tmp", then "xqboard-1234-2.tmp".
        for (int attempt = 0;; ++attempt) {
            const String name = JoinPath(
                folder, String("xqboard-%1-%2.tmp")
                            .arg(String::number(static_cast<long long>(GetCurrentProcessId())),
                                 String::number(static_cast<long long>(++created_))));
            file_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file_ != INVALID_HANDLE_VALUE) {
                // Stored only once the file has been made here, so that Discard cannot delete a
                // file that someone else created under that name.
                temporary_ = name;
                return std::nullopt;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS || attempt == 100) return FileErrorFromWin32(error);
        }
    }

    std::optional<FileError> Write(const std::string& bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // Pieces of at most 1 MiB keep the count within a DWORD: 2.5 MiB go out as 1, 1 and
            // 0.5 if each is written in full. A short write just moves done on by less.
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            DWORD written = 0;
            if (!::WriteFile(file_, bytes.data() + done, want, &written, nullptr)) {
                return LastError();
            }
            // Success with nothing written would repeat this loop forever, so it is treated as a
            // full disk.
            if (written == 0) return FileError{FileFault::DiskFull, {}};
            done += written;
        }
        return std::nullopt;
    }

    std::optional<FileError> Flush() override {
        if (!FlushFileBuffers(file_)) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> Close() override {
        const BOOL closed = CloseHandle(file_);
        // Forgotten even when closing fails, so that Discard does not close the same handle twice.
        file_ = INVALID_HANDLE_VALUE;
        if (!closed) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> Replace(const SaveTarget& target) override {
        // Must follow Close: the file was opened without sharing, so its own open handle would
        // block the move.
        if (!MoveFileExW(temporary_.c_str(), target.path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return LastError();
        }
        // The temporary name no longer exists, so Discard has nothing to delete. After a failed
        // move the name is kept and Discard removes the file.
        temporary_.clear();
        return std::nullopt;
    }

    void Discard() override {
        // The handle goes first, since the unshared file cannot be deleted while it is open. Both
        // members are then reset, so a second call does nothing.
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
        if (!temporary_.isEmpty()) DeleteFileW(temporary_.c_str());
        temporary_.clear();
    }

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    String temporary_;
    unsigned created_ = 0;
};

}  // namespace

std::unique_ptr<SaveSteps> NativeSaveSteps() {
    return std::make_unique<Win32SaveSteps>();
}

void WriteFileBytes(const String& path, const std::string& bytes) {
    // The temporary steps object lives until the end of this statement, so its destructor discards
    // an unfinished file even if the save throws.
    SaveFileWhole(*NativeSaveSteps(), path, bytes);
}

String AbsolutePath(const String& path) {
    // Asked with no buffer, the function returns the size including the closing null; the second
    // call returns the length without it. For "C:\a" that is 5, then 4, hence the resize. If the
    // first call fails, the path comes back unchanged.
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
    const size_t slash = path.find_last_of(L"\\/");
    // Keeps what stands before the last separator: "C:\Games\x.exe" gives "C:\Games".
    return String::fromWide(slash == std::wstring::npos ? L"." : path.substr(0, slash));
}

String HomeFolder() {
    return KnownFolder(FOLDERID_Profile);
}

String DocumentsFolder() {
    const String documents = KnownFolder(FOLDERID_Documents);
    // The system may name a folder that is not there, on a missing drive for instance; callers
    // then get empty text. An empty answer from KnownFolder ends the same way, as IsFolder refuses
    // it.
    return IsFolder(documents) ? documents : String();
}
