// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a small file that the person picked, without ever waiting. Whatever the name
// names (a folder, a named pipe, a device, a procfs file whose size says 0 and whose
// read would wait for the kernel), the call returns at once: the file is opened
// without blocking, anything but a regular file is refused before a byte is read, a
// read that would wait counts as unreadable, and no more than the limit is read.
#pragma once

#include <string>

#include "native.h"

enum class FileReadProblem {
    None,
    Missing,     // no such file
    NotAFile,    // a folder, pipe, device or socket
    TooLarge,    // more than the limit (only limit + 1 bytes were read)
    Unreadable,  // cannot be opened or read, or its read would wait
};

struct FileReadResult {
    FileReadProblem problem = FileReadProblem::None;
    std::string bytes;  // the whole file when problem is None
    String detail;      // the system's reason for Unreadable, else empty
};

// Reads the file fileName if it is a regular file of at most maxBytes bytes.
FileReadResult ReadFileAtMost(const String& fileName, long long maxBytes);
