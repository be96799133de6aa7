// SPDX-License-Identifier: GPL-3.0-or-later
// The Chinese text for every cause of a file error, and the causes errno names.
#include "file_errors.h"

#include <cerrno>
#include <cstring>

// Turns the system's error numbers into a small set of causes, and a cause into the Chinese words
// shown for it. The two steps are separate because the wording can depend on whether the file was
// being read or written, which the error number alone does not tell. A number with no cause of its
// own becomes Unknown and carries the system's description along, which FileErrorText then puts
// into its message.
FileError FileErrorFromErrno(int error) {
    switch (error) {
        case ENOSPC:
            return {FileFault::DiskFull, {}};
#ifdef EDQUOT
        case EDQUOT:
            return {FileFault::QuotaExceeded, {}};
#endif
        case EROFS:
            return {FileFault::ReadOnly, {}};
        case EACCES:
        case EPERM:
            return {FileFault::NoPermission, {}};
        case ENOENT:
        // A path that runs through something that is not a folder counts as not found too.
        case ENOTDIR:
            return {FileFault::NotFound, {}};
        case EISDIR:
            return {FileFault::IsFolder, {}};
        case ENXIO:
        case ENODEV:
            return {FileFault::NotAFile, {}};
        case ENAMETOOLONG:
            return {FileFault::NameTooLong, {}};
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return {FileFault::InUse, {}};
        case EFBIG:
            return {FileFault::TooLarge, {}};
        case EIO:
            return {FileFault::DeviceError, {}};
        case ELOOP:
            return {FileFault::TooManyLinks, {}};
        case EMFILE:
        case ENFILE:
            return {FileFault::TooManyOpenFiles, {}};
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return {FileFault::WouldWait, {}};
        default:
            // The number is kept beside the system's text, so an unlisted error can still be
            // identified.
            return {FileFault::Unknown,
                    String("%1,错误代码 %2")
                        .arg(String::fromUtf8(std::strerror(error)), String::number(error))};
    }
}

// Only NoPermission, NotFound and IsFolder are worded differently for reading and writing; the
// other causes ignore access.
String FileErrorText(const FileError& error, FileAccess access) {
    const bool reading = access == FileAccess::Read;
    switch (error.fault) {
        case FileFault::DiskFull:
            return String("磁盘已满");
        case FileFault::QuotaExceeded:
            return String("已用完磁盘配额");
        case FileFault::ReadOnly:
            return String("磁盘是只读的");
        case FileFault::NoPermission:
            return reading ? String("没有读取它的权限") : String("没有写入它的权限");
        case FileFault::NotFound:
            // Writing can create a missing file, so here it is the folder that is missing.
            return reading ? String("文件不存在") : String("它所在的文件夹不存在");
        case FileFault::IsFolder:
            return reading ? String("它是一个文件夹") : String("已有同名的文件夹");
        case FileFault::NotAFile:
            return String("它不是一个普通文件");
        case FileFault::NameTooLong:
            return String("文件名太长");
        // FileErrorFromErrno does not produce this cause; it is worded here for errors built
        // elsewhere.
        case FileFault::InvalidName:
            return String("文件名含有系统不允许的字符");
        case FileFault::InUse:
            return String("它正被其他程序使用");
        case FileFault::TooLarge:
            return String("文件超过了系统允许的大小");
        case FileFault::DeviceError:
            return String("磁盘读写出错");
        case FileFault::TooManyLinks:
            return String("符号链接太多");
        case FileFault::TooManyOpenFiles:
            return String("打开的文件太多");
        case FileFault::WouldWait:
            return String("读取它要一直等待数据");
        case FileFault::Unknown:
            // Leaves the switch for the fallback below. With no default label, a compiler can warn
            // when a new FileFault has no text.
            break;
    }
    // systemText may be empty when the error was not made from an errno value.
    return error.systemText.isEmpty() ? String("未知的系统错误")
                                      : String("系统错误(%1)").arg(error.systemText);
}
