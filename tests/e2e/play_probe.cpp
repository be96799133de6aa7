// SPDX-License-Identifier: GPL-3.0-or-later
// xqplayprobe: reads the board of the real xqboard window, for the end-to-end test
// that plays moves with real clicks.
//   xqplayprobe shot WINDOW OUT.png    saves the window's pixels as a PNG
//   xqplayprobe diff A.png B.png       prints the screen squares ("column row", from
//                                      the top left) whose piece area differs
//   xqplayprobe square SHOT.png C R    prints what stands on screen square (C, R):
//                                      "red", "black" or "empty", and "marked" when the
//                                      last-move marks stand at its four corners
//   xqplayprobe dots SHOT.png          prints the screen squares with a move dot
//   xqplayprobe ring SHOT.png          prints the screen squares with the check ring
//   xqplayprobe close WINDOW           asks the window to close, as its close box does
// Squares are told apart by the piece area around their grid point: red characters, or
// grid lines that no piece hides; the last-move marks lie outside it, at the corners.
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "x11_grab.h"

namespace {

constexpr int kClientHeight = 442;
constexpr int kRadius = 15;  // the piece area: inside the 20-pixel disc

using x11::grab;

// The panel fills the client area under the menu bar; the grid point of screen square
// (c, r) is panel pixel (27 + 43c, 27 + 43r).
QPoint gridPoint(const QImage& shot, int column, int row) {
    const int menu = shot.height() - kClientHeight;
    return {27 + 43 * column, 27 + 43 * row + menu};
}

bool isRed(QRgb c) {
    return qRed(c) > 140 && qGreen(c) < 100 && qBlue(c) < 100;
}
bool isDark(QRgb c) {
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool isMark(QRgb c) {
    return qBlue(c) > 170 && qRed(c) < 80 && qGreen(c) < 150;
}

int countNear(const QImage& shot, QPoint centre, bool (*test)(QRgb)) {
    int n = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            if (dx * dx + dy * dy <= kRadius * kRadius &&
                test(shot.pixel(centre + QPoint(dx, dy)))) {
                ++n;
            }
        }
    }
    return n;
}

// A piece hides the grid lines that run out from its square's grid point; on an empty
// square at least two of the four arms show (one or two lie off the board or in the
// river at the edges). Dark pixels on the 48 arm pixels from 3 to 14 pixels out.
int visibleLinePixels(const QImage& shot, QPoint grid) {
    int n = 0;
    for (int d = 3; d <= 14; ++d) {
        for (const QPoint arm : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)}) {
            if (isDark(shot.pixel(grid + arm))) ++n;
        }
    }
    return n;
}

int areaDifference(const QImage& a, const QImage& b, QPoint centre) {
    int n = 0;
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            if (dx * dx + dy * dy > kRadius * kRadius) continue;
            const QRgb p = a.pixel(centre + QPoint(dx, dy)), q = b.pixel(centre + QPoint(dx, dy));
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                          std::abs(qBlue(p) - qBlue(q));
            if (d > 60) ++n;
        }
    }
    return n;
}

bool marked(const QImage& shot, QPoint grid) {
    for (const QPoint corner :
         {QPoint(-20, -20), QPoint(20, -20), QPoint(-20, 20), QPoint(20, 20)}) {
        // The corner pixel of the mark, one pixel further in for the box's far edges.
        const QPoint at = grid + corner + QPoint(corner.x() > 0 ? -1 : 1, corner.y() > 0 ? -1 : 1);
        if (!isMark(shot.pixel(at))) return false;
    }
    return true;
}

int diff(const char* first, const char* second) {
    const QImage a(QString::fromLocal8Bit(first)), b(QString::fromLocal8Bit(second));
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "xqplayprobe: cannot compare %s and %s\n", first, second);
        return 2;
    }
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 8; ++c) {
            if (areaDifference(a, b, gridPoint(a, c, r)) > 40) std::printf("%d %d\n", c, r);
        }
    }
    return 0;
}

int square(const char* file, int column, int row) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) return 2;
    const QPoint grid = gridPoint(shot, column, row);
    const char* what = "empty";
    if (countNear(shot, grid, isRed) >= 15) {
        what = "red";
    } else if (visibleLinePixels(shot, grid) < 18) {
        what = "black";
    }
    std::printf("%s%s\n", what, marked(shot, grid) ? " marked" : "");
    return 0;
}

// A piece's disc, and the hints centred on it, have their centre at the panel point
// (26 + 43c, 26 + 43r), a pixel edge. Counts the pixels that pass `test` among those whose
// centres lie between `inner` and `outer` from it.
int countInBand(const QImage& shot, int column, int row, double inner, double outer,
                bool (*test)(QRgb)) {
    const int menu = shot.height() - kClientHeight;
    const double cx = 26 + 43 * column, cy = 26 + 43 * row + menu;
    int n = 0;
    const int reach = static_cast<int>(outer) + 1;
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
        for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 >= inner * inner && d2 <= outer * outer && test(shot.pixel(x, y))) ++n;
        }
    }
    return n;
}

// The dot's translucent green over wood, ink or a piece; no piece or mark is green.
bool isDot(QRgb c) {
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 30;
}
// The ring's red, brighter than the red pieces' ink.
bool isRing(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
}

// The squares whose centre (within 4 pixels) is mostly dot, or whose band 21 to 23
// pixels out, outside the piece's disc, shows the ring on a good part of its length.
int hints(const char* file, bool ring) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) return 2;
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 8; ++c) {
            const bool shown = ring ? countInBand(shot, c, r, 21.0, 23.0, isRing) >= 60
                                    : countInBand(shot, c, r, 0.0, 4.0, isDot) >= 20;
            if (shown) std::printf("%d %d\n", c, r);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "diff" && argc == 4) return diff(argv[2], argv[3]);
    if (command == "square" && argc == 5)
        return square(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if ((command == "dots" || command == "ring") && argc == 3)
        return hints(argv[2], command == "ring");
    if (command == "close" && argc == 3) {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "xqplayprobe: cannot open the display\n");
            return 2;
        }
        x11::close(display, std::strtoul(argv[2], nullptr, 0));
        XCloseDisplay(display);
        return 0;
    }
    if (command == "shot" && argc == 4) {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "xqplayprobe: cannot open the display\n");
            return 2;
        }
        const QImage shot = grab(display, std::strtoul(argv[2], nullptr, 0));
        XCloseDisplay(display);
        return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3])) ? 0 : 2;
    }
    std::fprintf(stderr,
                 "usage: xqplayprobe shot WINDOW OUT.png | diff A.png B.png | square SHOT.png C R"
                 " | dots SHOT.png | ring SHOT.png | close WINDOW\n");
    return 2;
}
