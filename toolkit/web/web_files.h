// SPDX-License-Identifier: GPL-3.0-or-later
// Where the page's file system holds the files that come from and go to the browser.
#pragma once

namespace web {

// A file chosen with the browser's file chooser is put here (at most kChosenBytes of
// it: far above what the program reads of any file, so its own size check still
// decides).
inline constexpr const char* kChosenFolder = "/选择的文件";
inline constexpr int kChosenBytes = 16 * 1024 * 1024;
// A file written here is also handed to the browser as a download.
inline constexpr const char* kDownloadFolder = "/下载";

}  // namespace web
