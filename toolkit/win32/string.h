// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's text type on Win32: Unicode text held as UTF-16, the form every wide
// (W) function of Windows takes, with the subset of operations that native.h lists
// (the meaning of each is Qt's QString's, so that the window's code reads the same on
// both back-ends). UTF-8 comes in and goes out at the edges: the sources' literals, the
// engine's and the files' bytes.
#pragma once

#include <string>
#include <string_view>

class String {
  public:
    String() = default;
    // From UTF-8; malformed bytes become U+FFFD.
    String(const char* utf8);  // NOLINT: implicit, as the sources' literals need
    static String fromUtf8(const char* utf8) { return String(utf8); }
    static String fromStdString(const std::string& utf8);
    std::string toStdString() const;

    static String number(int value) { return number(static_cast<long long>(value)); }
    static String number(long long value);

    // Replaces every occurrence of the lowest-numbered place-holder %1 to %99 by text.
    String arg(const String& text) const;
    // The lowest-numbered place-holder by first, the next lowest by second, in one pass
    // (so a "%2" inside first is kept as it is).
    String arg(const String& first, const String& second) const;
    String arg(int value) const { return arg(number(value)); }
    String arg(long long value) const { return arg(number(value)); }

    bool isEmpty() const { return text_.empty(); }
    void clear() { text_.clear(); }
    // The first n UTF-16 units (all of them if n is larger; none if n is negative).
    String left(int n) const;
    bool contains(const String& text) const { return text_.find(text.text_) != std::wstring::npos; }

    String& operator+=(const String& other) {
        text_ += other.text_;
        return *this;
    }
    friend String operator+(String a, const String& b) { return a += b; }
    friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
    friend bool operator!=(const String& a, const String& b) { return a.text_ != b.text_; }
    friend bool operator<(const String& a, const String& b) { return a.text_ < b.text_; }

    // For the back-end, at the Windows API.
    static String fromWide(std::wstring_view text);
    const std::wstring& wide() const { return text_; }
    const wchar_t* c_str() const { return text_.c_str(); }

  private:
    String arguments(const String* texts, int count) const;

    std::wstring text_;
};
