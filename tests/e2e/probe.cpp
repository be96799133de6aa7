// SPDX-License-Identifier: GPL-3.0-or-later
// xqprobe: looks at the real xqboard window on an X display.
//   xqprobe check WINDOW SHOT.png   reads the window's pixels, saves them as a PNG and
//                                   checks that the board, the pieces, the buttons, the
//                                   log and the menu bar are drawn; retries for a few
//                                   seconds while the window is still being painted
//   xqprobe close WINDOW            asks the window to close, as its close box does
#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "x11_grab.h"

namespace {

constexpr int kClientWidth = 575;
constexpr int kClientHeight = 442;

using x11::grab;

int luminance(QRgb c) {
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}
bool isRed(QRgb c) {
    return qRed(c) > 140 && qGreen(c) < 100 && qBlue(c) < 100;
}
bool isDark(QRgb c) {
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Pixels within radius of a point of the client area that pass a test.
int countNear(const QImage& shot, int menu, int cx, int cy, int radius,
              const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            if (test(shot.pixel(x, y + menu))) ++n;
        }
    }
    return n;
}

int countIn(const QImage& shot, int menu, QRect area, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(shot.pixel(x, y + menu))) ++n;
        }
    }
    return n;
}

struct Check {
    std::string name;
    bool passed;
    std::string detail;
};

// Client-area coordinates: the panel fills the client area, the board picture lies at
// (1, 1) on it, so picture pixel (x, y) is client pixel (x + 1, y + 1). A sprite at
// rest on screen square (c, r) has its corner at (43c + 1, 43r + 1) and its disc's
// centre 25 pixels further.
std::vector<Check> inspect(const QImage& shot) {
    std::vector<Check> checks;
    auto add = [&](const std::string& name, bool passed, const std::string& detail) {
        checks.push_back({name, passed, detail});
    };
    const int menu = shot.height() - kClientHeight;
    add("window width", shot.width() == kClientWidth, std::to_string(shot.width()));
    add("menu bar height", menu >= 12 && menu <= 40, std::to_string(menu));
    if (shot.width() != kClientWidth || menu < 12 || menu > 40) return checks;

    // Grid lines where no piece covers them: column 1 between screen rows 3 and 4, and
    // the line of screen row 4 between columns 1 and 2; plain wood beside them.
    const QRgb vertical = shot.pixel(70, 177 + menu);
    const QRgb horizontal = shot.pixel(91, 199 + menu);
    const QRgb wood = shot.pixel(80, 185 + menu);
    add("vertical grid line is dark", luminance(vertical) < 90,
        std::to_string(luminance(vertical)));
    add("horizontal grid line is dark", luminance(horizontal) < 90,
        std::to_string(luminance(horizontal)));
    add("wood beside the lines is light", luminance(wood) > 120, std::to_string(luminance(wood)));

    // The kings: red at the bottom centre, black at the top centre.
    const int redKing = countNear(shot, menu, 173 + 25, 388 + 25, 14, isRed);
    const int blackKing = countNear(shot, menu, 173 + 25, 1 + 25, 14, isDark);
    add("red king's character", redKing >= 15, std::to_string(redKing));
    add("black king's character", blackKing >= 15, std::to_string(blackKing));
    const int redChariot = countNear(shot, menu, 1 + 25, 388 + 25, 14, isRed);
    add("red chariot's character", redChariot >= 15, std::to_string(redChariot));
    const int redSoldier = countNear(shot, menu, 173 + 25, 259 + 25, 14, isRed);
    add("red centre soldier's character", redSoldier >= 15, std::to_string(redSoldier));
    // An empty square shows no red.
    const int empty = countNear(shot, menu, 44 + 25, 216 + 25, 14, isRed);
    add("empty square has no piece", empty == 0, std::to_string(empty));

    // The buttons' captions over their plates, the log's colour, the menu captions.
    const int caption = countIn(shot, menu, QRect(425, 37, 30, 14), isDark);
    add("first button's caption", caption >= 10, std::to_string(caption));
    const QRgb log = shot.pixel(396 + 86, 200 + 150 + menu);
    const bool logColour = std::abs(qRed(log) - 0xFD) <= 3 && std::abs(qGreen(log) - 0xB1) <= 3 &&
                           std::abs(qBlue(log) - 0x02) <= 3;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06X", log & 0xFFFFFF);
    add("move log background FDB102", logColour, hex);
    const int menuText = countIn(shot, 0, QRect(0, 0, 200, menu), isDark);
    add("menu bar captions", menuText >= 20, std::to_string(menuText));
    return checks;
}

int check(Display* display, Window window, const char* out) {
    std::vector<Check> checks;
    QImage shot;
    for (int attempt = 0; attempt < 25; ++attempt) {
        shot = grab(display, window);
        checks = shot.isNull() ? std::vector<Check>{{"window readable", false, ""}} : inspect(shot);
        bool all = true;
        for (const Check& c : checks) all = all && c.passed;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!shot.isNull()) shot.save(QString::fromLocal8Bit(out));
    int failed = 0;
    for (const Check& c : checks) {
        std::printf("%s %s (%s)\n", c.passed ? "ok  " : "FAIL", c.name.c_str(), c.detail.c_str());
        if (!c.passed) ++failed;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xqprobe check WINDOW SHOT.png | close WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xqprobe: cannot open the display\n");
        return 2;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const std::string command = argv[1];
    int result = 2;
    if (command == "check" && argc == 4) result = check(display, window, argv[3]);
    if (command == "close") {
        x11::close(display, window);
        result = 0;
    }
    XCloseDisplay(display);
    return result;
}
