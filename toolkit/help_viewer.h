// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: shows the program's HTML help file, or says that it is missing. It
// closes by its close button "关闭" or the Escape key as well as by its title bar, so
// that it can be closed where no window manager draws one.
#pragma once

#include <memory>

#include "native.h"

// All of it is the back-end's.
class HelpViewer {
  public:
    struct Native;  // the back-end's help window

    HelpViewer();
    ~HelpViewer();

    void Open(const String& fileName, const String& title);
    void Close();
    bool visible() const;
    // The text shown, as plain text.
    String shownText() const;
    Native* native() const { return native_.get(); }

  private:
    std::unique_ptr<Native> native_;
};
