// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 to UTF-16 and back, for the Windows API.
#include "wide.h"

#include <windows.h>

namespace win32 {

// Converts text between UTF-8 and UTF-16 with two calls each way, the first measuring the result
// and the second filling a string of that size.
std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), length);
    return result;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // The explicit size lets embedded zeros through and leaves no terminator in length; empty
    // input returned earlier because Windows rejects size 0.
    const int size = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

}  // namespace win32
