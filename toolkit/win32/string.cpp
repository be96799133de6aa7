// SPDX-License-Identifier: GPL-3.0-or-later
// String on Win32: the text subset of native.h over UTF-16.
#include "string.h"

#include <algorithm>
#include <vector>

#include "wide.h"

// A null pointer gives an empty string.
String::String(const char* utf8) : text_(win32::Widen(utf8 != nullptr ? utf8 : "")) {}

String String::fromStdString(const std::string& utf8) {
    return fromWide(win32::Widen(utf8));
}

std::string String::toStdString() const {
    return win32::Narrow(text_);
}

String String::fromWide(std::wstring_view text) {
    String result;
    result.text_.assign(text);
    return result;
}

String String::number(long long value) {
    return fromWide(std::to_wstring(value));
}

// n counts UTF-16 units. Zero or less gives an empty string, and more than the length gives the
// whole text, since substr stops at the end.
String String::left(int n) const {
    if (n <= 0) return {};
    return fromWide(std::wstring_view(text_).substr(0, static_cast<size_t>(n)));
}

namespace {

// A place-holder at `at`: "%" and one or two digits making 1 to 99; 0 if none.
int PlaceHolder(const std::wstring& text, size_t at, size_t* length) {
    if (text[at] != L'%' || at + 1 >= text.size()) return 0;
    auto digit = [&](size_t i) {
        return i < text.size() && text[i] >= L'0' && text[i] <= L'9' ? text[i] - L'0' : -1;
    };
    const int first = digit(at + 1);
    if (first < 0) return 0;
    const int second = digit(at + 2);
    // Two digits win over one: "%12" is 12, not 1 followed by "2". "%05" is 5 with length 3, while
    // "%1x" is 1 with length 2.
    if (second >= 0 && first * 10 + second >= 1) {
        *length = 3;
        return first * 10 + second;
    }
    *length = 2;
    return first;  // "%0" gives 0: no place-holder
}

}  // namespace

// Numbers count by rank, not value: in "%3 %1" the numbers are 1 and 3, so "%1" takes texts[0] and
// "%3" takes texts[1]. A repeated number gets the same text each time.
String String::arguments(const String* texts, int count) const {
    // The numbers used, lowest first; the i-th lowest takes texts[i].
    std::vector<int> numbers;
    for (size_t at = 0; at < text_.size(); ++at) {
        size_t length = 0;
        const int number = PlaceHolder(text_, at, &length);
        if (number > 0) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Higher numbers without a text stay as written for a later call: "%1 %2" with the single text
    // "a" becomes "a %2".
    if (numbers.size() > static_cast<size_t>(count)) numbers.resize(static_cast<size_t>(count));

    std::wstring result;
    for (size_t at = 0; at < text_.size();) {
        size_t length = 0;
        const int number = PlaceHolder(text_, at, &length);
        const auto found = std::find(numbers.begin(), numbers.end(), number);
        if (number > 0 && found != numbers.end()) {
            // Goes straight to the result and is not searched again, so a "%1" inside an inserted
            // text survives this call.
            result += texts[found - numbers.begin()].text_;
            at += length;
        } else {
            result += text_[at++];
        }
    }
    return fromWide(result);
}

String String::arg(const String& text) const {
    return arguments(&text, 1);
}

// Not the same as two single calls: "%1 %2" with "%2" and "x" gives "%2 x" here, but "x x" when
// chained.
String String::arg(const String& first, const String& second) const {
    const String texts[2] = {first, second};
    return arguments(texts, 2);
}
