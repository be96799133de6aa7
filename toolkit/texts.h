// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the player sees in the widget sets' own parts (message boxes, the help
// window, errors of the toolkit), written once for every back-end. UTF-8.
#pragma once

#include "native.h"

namespace texts {

// Message box buttons.
inline constexpr char kOk[] = "确定";
inline constexpr char kYes[] = "是";
inline constexpr char kNo[] = "否";

// The help window: its close button, its title, and what it shows when the file cannot
// be read (%1: the file's name).
inline constexpr char kClose[] = "关闭";
inline constexpr char kHelp[] = "帮助";
inline constexpr char kHelpMissing[] = "找不到帮助文件:%1";

// ShowModal on a form that is not a dialog (%1: its caption).
inline constexpr char kNotModal[] = "窗体“%1”不能以模式方式显示";

// The help window's title for a program titled title: "<title> - 帮助", or "帮助"
// alone for a program without a title.
inline String HelpTitle(const String& title) {
    return title.isEmpty() ? String(kHelp) : title + String(" - ") + String(kHelp);
}

}  // namespace texts
