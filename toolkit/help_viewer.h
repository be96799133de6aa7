// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: shows the program's HTML help file, or says that it is missing. It
// closes by its close button "关闭" or the Escape key as well as by its title bar, so
// that it can be closed where no window manager draws one.
#pragma once

#include <memory>

#include "native.h"

// Open is shared (the window's title); the rest is the back-end's.
class HelpViewer {
  public:
    struct Native;  // the back-end's help window

    HelpViewer();
    ~HelpViewer();

    // Shows the file in the window, titled "<title> - 帮助" ("帮助" for no title).
    void Open(const String& fileName, const String& title);
    void Close();
    bool visible() const;
    // The text shown, as plain text.
    String shownText() const;
    Native* native() const { return native_.get(); }

  private:
    // Back-end: shows the file, or texts::kHelpMissing, in the window titled windowTitle.
    void OpenNative(const String& fileName, const String& windowTitle);

    std::unique_ptr<Native> native_;
};
