// SPDX-License-Identifier: GPL-3.0-or-later
// The order of a save's steps, what is undone when one fails, and the message.
#include "file_save.h"

#include "classes.h"

namespace {

// Runs a save as a chain in which each step starts only if the one before returned no error. Fail
// throws, so the first error ends SaveFileWhole.
[[noreturn]] void Fail(const String& path, const FileError& error, bool oldFileKept) {
    String message =
        String("无法保存文件“%1”:\n%2。").arg(path, FileErrorText(error, FileAccess::Write));
    if (oldFileKept) message += String("\n原来的文件没有改变。");
    throw EFCreateError(message);
}

}  // namespace

void SaveFileWhole(SaveSteps& steps, const String& path, const std::string& bytes) {
    SaveTarget target;
    if (const auto error = steps.Resolve(path, target)) {
        // The kind is read although Resolve failed: unless Resolve set it before returning the
        // error, it is still Missing and the message omits the kept file.
        Fail(path, *error, target.kind == SaveTargetKind::RegularFile);
    }
    if (target.kind == SaveTargetKind::FolderEntry) Fail(path, {FileFault::IsFolder, {}}, false);
    if (target.kind == SaveTargetKind::SpecialFile) Fail(path, {FileFault::NotAFile, {}}, false);

    const bool replacing = target.kind == SaveTargetKind::RegularFile;
    const auto undone = [&](const std::optional<FileError>& error) {
        if (!error) return;
        // Discard must come before Fail, which never returns; it also runs when CreateTemporary
        // itself failed.
        steps.Discard();
        Fail(path, *error, replacing);
    };
    undone(steps.CreateTemporary(target));
    undone(steps.Write(bytes));
    undone(steps.Flush());
    undone(steps.Close());
    undone(steps.Replace(target));
}
