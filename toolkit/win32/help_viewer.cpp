// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer on Win32 (help_viewer.h): our own window (help_window.h).
#include "help_viewer.h"

#include "forms.h"
#include "win32/help_window.h"
#include "win32/help_window_access.h"

// Ties the toolkit's HelpViewer to one HelpWindow that lives as long as the viewer, forwarding its
// calls with the strings converted, while HelpPreTranslate reaches the same window through
// Application.
struct HelpViewer::Native {
    win32::HelpWindow window;
};

namespace win32 {

bool HelpPreTranslate(const MSG& msg) {
    // Messages may come while there is no application or viewer; false reports them as not
    // handled.
    if (Application == nullptr || Application->helpViewer() == nullptr) return false;
    return Application->helpViewer()->native()->window.PreTranslate(msg);
}

}  // namespace win32

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {}
HelpViewer::~HelpViewer() = default;

void HelpViewer::OpenNative(const String& fileName, const String& windowTitle) {
    native_->window.Open(fileName.wide(), windowTitle.wide());
}

void HelpViewer::Close() {
    native_->window.Close();
}

bool HelpViewer::visible() const {
    return native_->window.visible();
}

String HelpViewer::shownText() const {
    return String::fromStdString(native_->window.shownText());
}
