// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions, component ownership and string lists with their files, the same on
// every widget set.
#include "classes.h"

#include <algorithm>
#include <limits>
#include <string>

#include "files.h"

// Converts between integers and text, ties components to owners, and keeps lists of text lines
// that can be loaded from and saved to files. Failed conversions and bad indexes leave as
// exceptions before any state changes. SplitLines is the one place that cuts text into lines, for
// both setText and LoadFromFile, while text() joins them again for SaveToFile. Each list operation
// that alters lines_ calls changed() last, so an override sees the finished list.
String IntToStr(int value) {
    return String::number(value);
}

// Works on the UTF-8 bytes: blanks, signs and digits are single bytes there, and any
// other character makes the text invalid whatever its bytes.
int StrToInt(const String& text) {
    const std::string bytes = text.toStdString();
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) {
        negative = bytes[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    long long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        value = value * 10 + (bytes[i] - '0');
        // Stops before value can overflow. The limit is 2147483648, one above the largest int, so
        // that "-2147483648" still gets through; a break leaves i on a digit, which the length
        // test below rejects.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) break;
    }
    if (negative) value = -value;
    // No digits ("" or "-") and leftover characters ("12 ") both fail here, as does an unsigned
    // 2147483648.
    if (i == firstDigit || i != bytes.size() || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min()) {
        throw EConvertError(String("“%1”不是有效的整数值").arg(text));
    }
    return static_cast<int>(value);
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
    while (!owned_.empty()) {
        TComponent* child = owned_.back();
        owned_.pop_back();
        // The child is already off the list, so clearing its owner keeps its destructor from
        // searching owned_ again. Reading back() afresh each round allows for a child whose
        // destructor deletes a sibling.
        child->owner_ = nullptr;
        delete child;
    }
    if (owner_) {
        auto& siblings = owner_->owned_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// CR and LF are single bytes in UTF-8 and never part of another character, so the text
// is cut on its bytes.
std::vector<String> SplitLines(const String& text) {
    const std::string bytes = text.toStdString();
    std::vector<String> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(String::fromStdString(bytes.substr(start, i - start)));
        // CR LF counts as one line end, so "a\r\n\r\nb" gives "a", "" and "b".
        i += c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        start = i;
    }
    if (start < bytes.size()) lines.push_back(String::fromStdString(bytes.substr(start)));
    return lines;
}

void TStrings::checkIndex(int index) const {
    if (index < 0 || index >= count()) {
        throw EListError(String("列表索引越界 (%1)").arg(index));
    }
}

String TStrings::strings(int index) const {
    checkIndex(index);
    return lines_[static_cast<std::size_t>(index)];
}

// Line ends are normalised: after setText("a\nb") this returns "a\r\nb\r\n".
String TStrings::text() const {
    String all;
    for (const String& line : lines_) all += line + "\r\n";
    return all;
}

void TStrings::setText(const String& text) {
    lines_ = SplitLines(text);
    changed();
}

void TStrings::Add(const String& line) {
    lines_.push_back(line);
    changed();
}

void TStrings::Delete(int index) {
    checkIndex(index);
    lines_.erase(lines_.begin() + index);
    changed();
}

void TStrings::Clear() {
    lines_.clear();
    changed();
}

void TStrings::LoadFromFile(const String& fileName) {
    // Read before lines_ is touched: if this throws, the old lines stay.
    const std::string bytes = ReadFileBytes(fileName, std::numeric_limits<std::size_t>::max());
    lines_ = SplitLines(String::fromStdString(bytes));
    changed();
}

void TStrings::SaveToFile(const String& fileName) const {
    WriteFileBytes(fileName, text().toStdString());
}
