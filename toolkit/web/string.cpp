// SPDX-License-Identifier: GPL-3.0-or-later
#include "string.h"

#include <algorithm>
#include <vector>

// Walks the UTF-8 one character at a time, taking each length from the lead byte, and cuts at the
// byte offset reached. left(2) of "a" and an emoji returns "a": the emoji needs two units, and 1 +
// 2 is over 2.
String String::left(int n) const {
    if (n <= 0) return {};
    std::size_t at = 0;
    int units = 0;
    while (at < text_.size()) {
        const auto lead = static_cast<unsigned char>(text_[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int needs = length == 4 ? 2 : 1;
        if (units + needs > n) break;
        units += needs;
        // A sequence cut short at the end of the text must not carry the offset past it.
        at = std::min(text_.size(), at + length);
    }
    return fromStdString(text_.substr(0, at));
}

namespace {

// A place-holder at `at`: "%" and one or two digits making 1 to 99; 0 if none.
int PlaceHolder(const std::string& text, std::size_t at, std::size_t* length) {
    if (text[at] != '%' || at + 1 >= text.size()) return 0;
    auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1;
    };
    const int first = digit(at + 1);
    if (first < 0) return 0;
    // digit gives -1 past the end of the text, so a "%1" that ends it is read as one digit.
    const int second = digit(at + 2);
    // "%05" is place-holder 5 of length 3; "%00" fails the test and ends as 0.
    if (second >= 0 && first * 10 + second >= 1) {
        *length = 3;
        return first * 10 + second;
    }
    *length = 2;
    return first;  // "%0" gives 0: no place-holder
}

}  // namespace

// The first pass collects the numbers in use, the second puts the texts in. With two texts, "%3 %1
// %3" has the numbers {1, 3}: %1 takes texts[0] and both %3 take texts[1].
String String::arguments(const String* texts, int count) const {
    // The numbers used, lowest first; the i-th lowest takes texts[i].
    std::vector<int> numbers;
    for (std::size_t at = 0; at < text_.size(); ++at) {
        std::size_t length = 0;
        const int number = PlaceHolder(text_, at, &length);
        if (number > 0) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Higher numbers stay in the text for a later call: "%1 of %2" with one text keeps its %2.
    if (numbers.size() > static_cast<std::size_t>(count))
        numbers.resize(static_cast<std::size_t>(count));

    std::string result;
    for (std::size_t at = 0; at < text_.size();) {
        std::size_t length = 0;
        const int number = PlaceHolder(text_, at, &length);
        const auto found = std::find(numbers.begin(), numbers.end(), number);
        if (number > 0 && found != numbers.end()) {
            // The inserted text is not scanned again, so a "%2" inside an argument stays as it is.
            result += texts[found - numbers.begin()].text_;
            at += length;
        } else {
            result += text_[at++];
        }
    }
    return fromStdString(result);
}

String String::arg(const String& text) const {
    return arguments(&text, 1);
}

String String::arg(const String& first, const String& second) const {
    const String texts[2] = {first, second};
    return arguments(texts, 2);
}
