// SPDX-License-Identifier: GPL-3.0-or-later
// Basics of the component layer: the error types, integer/text conversion, the
// ownership of components and the string lists behind text boxes.
//
// Naming in this layer: operations keep their toolkit names (Add, Delete, Execute,
// ShowModal, BringToFront); properties are read with a lower-case getter (left(),
// checked()) and written with a setter (setLeft, setChecked); events are std::function
// members named On... that take the sender first.
#pragma once

#include <stdexcept>
#include <vector>

#include "native.h"

// Every error the toolkit raises. The message is UTF-8 text for the default error box.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const String& message) : std::runtime_error(message.toStdString()) {}
    String message() const { return String::fromUtf8(what()); }
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
class EFOpenError : public Exception {
    using Exception::Exception;
};
class EFCreateError : public Exception {
    using Exception::Exception;
};

String IntToStr(int value);
// Decimal text to a 32-bit integer: optional leading blanks, an optional sign, digits.
// Anything else, or a value out of range, raises EConvertError.
int StrToInt(const String& text);

class TObject {
  public:
    virtual ~TObject() = default;
};

// A component may have an owner, which deletes it (newest first) when it is deleted
// itself. Deleting a component earlier takes it off its owner's list.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* owner() const { return owner_; }

  private:
    TComponent* owner_;
    std::vector<TComponent*> owned_;
};

// An ordered list of text lines. Files are read line by line (a line ends at CR LF, CR
// or LF) and written with CR LF after every line.
class TStrings {
  public:
    virtual ~TStrings() = default;

    int count() const { return static_cast<int>(lines_.size()); }
    // The line at index 0 to count() - 1; another index raises EListError.
    String strings(int index) const;
    String operator[](int index) const { return strings(index); }
    String text() const;
    void setText(const String& text);

    void Add(const String& line);
    void Delete(int index);
    void Clear();
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;

  protected:
    // Called after every change, so that a text box can show the new lines.
    virtual void changed() {}
    void assignQuietly(const std::vector<String>& lines) { lines_ = lines; }

  private:
    void checkIndex(int index) const;
    std::vector<String> lines_;
};

// Splits text into lines at CR LF, CR or LF; a final line end adds no empty line.
std::vector<String> SplitLines(const String& text);
