// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a widget set, so that the toolkit's shared logic runs in a test without
// one: files in memory, pictures as plain pixel arrays, canvases that write down their
// strokes, and every call the shared code makes into a back-end recorded, with the
// answers a test sets. Only what the shared code reaches is there: the smallest model
// of a back-end.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit.h"
#include "widget_set.h"

namespace standin {

// A native widget the shared code asked for: what it paints with and the mouse handlers
// it gave. The control's widget() stays nullptr.
struct MadeWidget {
    std::string kind;  // "painted", "picture" or "container"
    TWidgetPainter paint;
    TMouseHandlers mouse;
};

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
    // ok>", "close-box <caption>|<IDNO or IDOK>", "error <caption>|<text>", "end-modal
    // <result>", "close", "help-open <file>|<window title>", "help-close", "file-dialog
    // <start folder>|<offered name>", "timer <running or stopped>", "scaled <width>x<height>
    // at <ratio>", "glyph <kind>", "default <on or off>".
    std::vector<std::string> calls;
    // The next native message box's answer, unless it is closed by the program first.
    bool answerYes = false;
    // Runs while a native message box is open (its caption given), before it is
    // answered; false boxOnScreen keeps it from ever reaching the screen meanwhile.
    std::function<void(const std::string& caption)> whileBoxOpen;
    bool boxOnScreen = true;
    // The widgets made, in order.
    std::vector<MadeWidget> widgets;
    // How many repaints were asked for.
    int invalidated = 0;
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

// The system colours of the stand-in, each told apart by its name in the strokes.
constexpr TColor kButtonFace(1, 1, 1);
constexpr TColor kButtonText(2, 2, 2);
constexpr TColor kButtonLight(3, 3, 3);
constexpr TColor kButtonShadow(4, 4, 4);

}  // namespace standin

// A canvas that writes down its strokes: "fill <left>,<top> <width>x<height> <colour>"
// and "text <left>,<top> <width>x<height> <text> in <font> <height> <colour>", colours
// by name (face, text, light, shadow) or as r,g,b,a.
struct TCanvas::Native {
    std::vector<std::string> strokes;
    TColor pen = clBlack;
    TFont font;
};

// A picture: device pixels (premultiplied 0xAARRGGBB, row after row) at a pixel ratio.
struct TPicture::Native {
    int width = 0;  // logical
    int height = 0;
    double ratio = 1.0;
    std::vector<std::uint32_t> pixels;
    int deviceWidth() const { return static_cast<int>(width * ratio); }
    int deviceHeight() const { return static_cast<int>(height * ratio); }
};
