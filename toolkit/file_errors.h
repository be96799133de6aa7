// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be read or written, told to the player in our own Chinese
// whatever system reported it. Each back-end turns its system's error codes into a
// FileFault (errno has its mapping here, for every C library; Windows's codes are the
// Win32 back-end's); the text for a fault is written only here. The system's own
// words, which follow the environment's language, are shown only for a cause we do
// not know.
#pragma once

#include "native.h"

enum class FileFault {
    DiskFull,          // no space left on the disk
    QuotaExceeded,     // the person's share of the disk is used up
    ReadOnly,          // a read-only disk or file system
    NoPermission,      // the file or its folder may not be read or written by us
    NotFound,          // reading: no such file; writing: no such folder
    IsFolder,          // the name is a folder's
    NotAFile,          // a device, a pipe or a socket
    NameTooLong,       // the name, or one part of it, is too long
    InvalidName,       // a character the file system does not allow in a name
    InUse,             // another program holds the file
    TooLarge,          // larger than the system lets a file grow
    DeviceError,       // the disk failed to read or write
    TooManyLinks,      // symbolic links that never end in a file
    TooManyOpenFiles,  // the program or the system has no file handle left
    WouldWait,         // a read that would wait for data without end
    Unknown,           // anything else: the system's own words are shown
};

// Whether the file was to be read or written: a few causes read differently.
enum class FileAccess { Read, Write };

struct FileError {
    FileFault fault = FileFault::Unknown;
    // The system's description with its code, shown only for FileFault::Unknown.
    String systemText;
};

// The fault an errno value names (any C library's: Linux, MinGW, the browser's).
FileError FileErrorFromErrno(int error);

// The cause in Chinese, without a final full stop: "磁盘已满".
String FileErrorText(const FileError& error, FileAccess access);
