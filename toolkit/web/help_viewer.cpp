// SPDX-License-Identifier: GPL-3.0-or-later
// The help window in the page: the HTML help in a frame over the game, its contents
// links working there; "关闭" and Escape close it.
#include "help_viewer.h"

#include "classes.h"
#include "files.h"
#include "texts.h"
#include "web_native.h"

HelpViewer::HelpViewer() : native_(std::make_unique<Native>()) {}

HelpViewer::~HelpViewer() {
    Close();
}

void HelpViewer::OpenNative(const String& fileName, const String& windowTitle) {
    std::string html;
    try {
        html = ReadFileBytes(fileName, 4 * 1024 * 1024);
    } catch (const Exception&) {
        html.clear();
    }
    if (html.empty()) {
        const String missing = String(texts::kHelpMissing).arg(fileName);
        native_->text = missing;
        // The file's name as text, not as markup.
        std::string shown;
        for (const char c : missing.toStdString()) {
            shown += c == '<'   ? std::string("&lt;")
                     : c == '&' ? std::string("&amp;")
                                : std::string(1, c);
        }
        html =
            "<!DOCTYPE html><meta charset=\"utf-8\"><body "
            "style=\"font-family:XQSans,sans-serif\">" +
            shown + "</body>";
    } else {
        native_->text = String();
    }
    xq_open_help(windowTitle.c_str(), html.c_str());
}

void HelpViewer::Close() {
    xq_close_help();
}

bool HelpViewer::visible() const {
    return xq_help_open() != 0;
}

String HelpViewer::shownText() const {
    if (!native_->text.isEmpty()) return native_->text;
    return String::fromStdString(web::TakeText(xq_help_text()));
}
