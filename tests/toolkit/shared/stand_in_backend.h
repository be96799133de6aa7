// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a widget set, so that the toolkit's shared logic runs in a test without
// one: files in memory, and every call the shared code makes into a back-end recorded,
// with the answers a test sets. Only what the shared code reaches is there.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit.h"

namespace standin {

struct Backend {
    // The file system: regular files by path, and folders.
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::string documents;  // empty: the system names no documents folder
    std::string home = "/home/player";
    std::string program = "/opt/xqboard";
    // The reason a read or a write fails, for paths listed here.
    std::map<std::string, std::string> failing;

    // What the back-end was asked, in order: "quit", "message <caption>|<text>|<yes/no or
    // ok>", "error <caption>|<text>", "end-modal <result>", "close", "help-open
    // <file>|<title>", "help-close", "withdraw", "file-dialog <start folder>|<offered name>",
    // "timer <running or stopped>".
    std::vector<std::string> calls;
    // The next native message box's answer.
    bool answerYes = false;
    // Runs inside a form's native modal loop; its result ends the loop unless the form
    // was ended with a result first (through setModalResult or Close).
    std::function<int(TForm&)> modalLoop;
    // The native file dialog's answers, in order; nothing = cancelled.
    std::deque<std::optional<std::string>> fileAnswers;

    void clearCalls() { calls.clear(); }
};

// The one stand-in, fresh for each test (the fixture resets it).
Backend& backend();
void Reset();

}  // namespace standin
