// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file so that a failed save never costs the old one: the bytes go to a new
// file beside it, which takes the old one's place in one step only once every byte is
// on the disk; on any failure the new file is removed and the old one is exactly as it
// was. The order and the checks are written once here; each back-end supplies the
// native steps (SaveSteps).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "file_errors.h"
#include "native.h"

// What a name stands for when a file is to be saved under it.
enum class SaveTargetKind { Missing, RegularFile, FolderEntry, SpecialFile };

struct SaveTarget {
    SaveTargetKind kind = SaveTargetKind::Missing;
    // The file to replace: the name itself, or the file its symbolic links lead to, so
    // that a link stays a link and its target is written.
    String path;
};

// The native steps of one save, run in this order by SaveFileWhole. A step returns
// nothing when it succeeded and the cause when it failed.
class SaveSteps {
  public:
    virtual ~SaveSteps() = default;
    // What path names, following symbolic links, without opening it; an existing file
    // that we may not write is refused here.
    virtual std::optional<FileError> Resolve(const String& path, SaveTarget& target) = 0;
    // Creates a new file of a unique name in the target's folder and opens it.
    virtual std::optional<FileError> CreateTemporary(const SaveTarget& target) = 0;
    // Writes all the bytes to it.
    virtual std::optional<FileError> Write(const std::string& bytes) = 0;
    // Returns once the system holds the bytes on the disk.
    virtual std::optional<FileError> Flush() = 0;
    virtual std::optional<FileError> Close() = 0;
    // Puts the new file in the target's place in one step.
    virtual std::optional<FileError> Replace(const SaveTarget& target) = 0;
    // After a failed step: closes the new file if it is open and deletes it.
    virtual void Discard() = 0;
};

// Writes bytes as the whole file at path through steps. A device, a pipe or a folder
// under that name is refused before anything is created. Raises EFCreateError with a
// Chinese message naming the file and the cause, and saying so when an old file was
// kept.
void SaveFileWhole(SaveSteps& steps, const String& path, const std::string& bytes);

// Back-end: the steps of this platform, fresh for one save.
std::unique_ptr<SaveSteps> NativeSaveSteps();
