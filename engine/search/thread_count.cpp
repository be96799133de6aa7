// SPDX-License-Identifier: GPL-3.0-or-later
// The search's thread count: XQCORE_THREADS read by a written rule, else the default.
#include "search/thread_count.h"

#include <string_view>

#include "search/processors.h"

namespace xq {

namespace {

std::string_view trimmed(std::string_view text) {
    // Only spaces and tabs are trimmed, so a trailing newline stays and makes the text count as
    // invalid.
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool isAuto(std::string_view text) {
    if (text.size() != 4) return false;
    // Setting bit 0x20 lowers an ASCII capital: 'A' (0x41) becomes 'a' (0x61).
    for (std::size_t i = 0; i < 4; ++i)
        if ((text[i] | 0x20) != "auto"[i]) return false;
    return true;
}

}  // namespace

int threadsAsked(const char* text) {
    if (text == nullptr) return 0;
    const std::string_view value = trimmed(text);
    if (value.empty() || isAuto(value)) return 0;
    long count = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return 0;
        count = count * 10 + (c - '0');
        // Tested after each digit, so count is at most 64 before the next and never passes 649: no
        // digit string can overflow it. Leading zeros are harmless: "008" gives 8.
        if (count > kMaxSearchThreads) return 0;
    }
    return static_cast<int>(count);
}

int defaultSearchThreads(int processors) {
    if (processors < 1) return 1;
    return processors < kDefaultThreadCap ? processors : kDefaultThreadCap;
}

int searchThreadsFor(const char* text) {
    const int asked = threadsAsked(text);
    // Zero means no usable request; only then are the processors counted.
    return asked > 0 ? asked : defaultSearchThreads(processors::usable());
}

}  // namespace xq
