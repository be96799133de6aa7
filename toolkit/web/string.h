// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's text type in the browser: Unicode text held as UTF-8, the form the page's
// calls take, with the subset of operations that native.h lists (each with the meaning
// of Qt's QString, so that the window's code reads the same on every back-end).
#pragma once

#include <string>

class String {
  public:
    String() = default;
    String(const char* utf8) : text_(utf8 != nullptr ? utf8 : "") {}  // NOLINT: implicit
    static String fromUtf8(const char* utf8) { return String(utf8); }
    static String fromStdString(const std::string& utf8) {
        String result;
        result.text_ = utf8;
        return result;
    }
    std::string toStdString() const { return text_; }
    const char* c_str() const { return text_.c_str(); }

    static String number(int value) { return number(static_cast<long long>(value)); }
    static String number(long long value) { return fromStdString(std::to_string(value)); }

    // Replaces every occurrence of the lowest-numbered place-holder %1 to %99 by text.
    String arg(const String& text) const;
    // The lowest-numbered place-holder by first, the next lowest by second, in one pass.
    String arg(const String& first, const String& second) const;
    String arg(int value) const { return arg(number(value)); }
    String arg(long long value) const { return arg(number(value)); }

    bool isEmpty() const { return text_.empty(); }
    void clear() { text_.clear(); }
    // The first n UTF-16 units, as QString counts them (a character beyond the Basic
    // Multilingual Plane counts two and is never cut in half here).
    String left(int n) const;
    bool contains(const String& text) const { return text_.find(text.text_) != std::string::npos; }

    String& operator+=(const String& other) {
        text_ += other.text_;
        return *this;
    }
    friend String operator+(String a, const String& b) { return a += b; }
    friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
    friend bool operator!=(const String& a, const String& b) { return a.text_ != b.text_; }
    friend bool operator<(const String& a, const String& b) { return a.text_ < b.text_; }

  private:
    String arguments(const String* texts, int count) const;

    std::string text_;
};
