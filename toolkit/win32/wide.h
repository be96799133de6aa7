// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16 at the edge of the Windows API. The program keeps its texts in UTF-8
// and hands every text to Windows through the wide (W) functions as UTF-16, so that the
// system's ANSI code page (1252 on a Western Windows, 936 on a Chinese one) never
// decides how a Chinese text looks.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// Malformed UTF-8 becomes U+FFFD, never a lost or cut text.
std::wstring Widen(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace win32
