// SPDX-License-Identifier: GPL-3.0-or-later
// The file system as the window and the toolkit need it. Paths are String; a folder is
// named without a final separator. Nothing here follows a path other than to look at
// what it names, so a device or a pipe is never opened just to be checked.
#pragma once

#include <cstddef>
#include <string>

#include "classes.h"
#include "file_errors.h"
#include "native.h"

// What ReadFileBytes raises: an EFOpenError whose message names the file and the cause,
// keeping the cause for a caller that words a message of its own.
class EFileReadError : public EFOpenError {
  public:
    EFileReadError(const String& message, const FileError& cause)
        : EFOpenError(message), cause_(cause) {}
    const FileError& cause() const { return cause_; }

  private:
    FileError cause_;
};

// Back-end (each widget set's platform has its own calls for these):

// Something exists at path: a file, a folder, a device, a pipe...
bool PathExists(const String& path);
// path names a regular file (following symbolic links).
bool IsRegularFile(const String& path);
// path names a folder (following symbolic links).
bool IsFolder(const String& path);
// The size in bytes of the regular file at path; -1 for anything else.
long long FileSize(const String& path);
// The bytes of the file at path, at most maxBytes of them from its start. Raises
// EFileReadError (RaiseReadError) when it cannot be opened or read.
std::string ReadFileBytes(const String& path, std::size_t maxBytes);
// Writes bytes as the whole file at path, replacing it. The bytes go to a new file that
// takes the old one's place only once complete, so a failed write leaves the old file
// as it was. Raises EFCreateError with a message naming the file and the reason.
void WriteFileBytes(const String& path, const std::string& bytes);
// path made absolute against the current folder, with the platform's separators, "."
// and ".." taken out.
String AbsolutePath(const String& path);
// The folder that holds the running program.
String ProgramFolder();
// The person's home folder.
String HomeFolder();
// The person's documents folder, or empty text when the system names none.
String DocumentsFolder();

// Shared (toolkit/files.cpp):

// Raises EFileReadError for the file at path, which could not be opened (opening) or
// read: "无法打开文件“path”:" and the cause in Chinese.
[[noreturn]] void RaiseReadError(const String& path, bool opening, const FileError& cause);

// Pure text on the platform's separators ('/' everywhere, '\\' as well on Windows):

// The platform's own separator: "/" or "\\".
String PathSeparator();
// The last part of path: "c:\\games\\a.txt" and "/games/a.txt" give "a.txt".
String ExtractFileName(const String& path);
// Everything before the last separator: "/games/a.txt" gives "/games", "/a.txt" gives
// "/"; a path without a separator gives empty text.
String ExtractFileDir(const String& path);
// folder and name joined by one separator.
String JoinPath(const String& folder, const String& name);
