// SPDX-License-Identifier: GPL-3.0-or-later
// xqplayprobe: reads the board of the real xqboard window, for the end-to-end test
// that plays moves with real clicks.
//   xqplayprobe shot WINDOW OUT.png    saves the window's pixels as a PNG
//   xqplayprobe diff A.png B.png       prints the screen squares ("column row", from
//                                      the top left) whose piece area differs
//   xqplayprobe square SHOT.png C R    prints what stands on screen square (C, R):
//                                      "red", "black" or "empty", and "marked" when the
//                                      last-move marks stand at its four corners
//   xqplayprobe board SHOT.png         prints the 90 screen squares in one line, row by
//                                      row from the top left: r (red), b (black), . (empty)
//   xqplayprobe logbar SHOT.png        prints how many pixels of the move log's right-hand
//                                      strip, where a scroll bar would stand and no line
//                                      reaches, are not the log's orange
//   xqplayprobe compare A.png B.png [DIFF.png]
//                                      compares the client areas of two windows' shots
//                                      pixel by pixel (below), and draws the differing
//                                      pixels into DIFF.png; exits with 1 when the board
//                                      area differs
//   xqplayprobe dots SHOT.png          prints the screen squares with a move dot
//   xqplayprobe ring SHOT.png          prints the screen squares with the check ring
//   xqplayprobe close WINDOW           asks the window to close, as its close box does
//   xqplayprobe unscale SHOT.png SCALE OUT.png
//                                      the client area of a shot of the window at another
//                                      scale (1.5 at 150 %) scaled back to 575 x 442, as a
//                                      shot with no menu bar for the commands above
// Squares are told apart by the piece area around their grid point: red characters, or
// grid lines that no piece hides; the last-move marks lie outside it, at the corners.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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

const char* standing(const QImage& shot, QPoint grid) {
    if (countNear(shot, grid, isRed) >= 15) return "red";
    if (visibleLinePixels(shot, grid) < 18) return "black";
    return "empty";
}

int square(const char* file, int column, int row) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) return 2;
    const QPoint grid = gridPoint(shot, column, row);
    std::printf("%s%s\n", standing(shot, grid), marked(shot, grid) ? " marked" : "");
    return 0;
}

int unscale(const char* file, double scale, const char* out) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull() || scale <= 0) return 2;
    const int client = static_cast<int>(std::lround(kClientHeight * scale));
    const QImage back =
        shot.copy(0, shot.height() - client, shot.width(), client)
            .scaled(575, kClientHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return back.save(QString::fromLocal8Bit(out)) ? 0 : 2;
}

int board(const char* file) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) return 2;
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 8; ++c) {
            const char what = standing(shot, gridPoint(shot, c, r))[0];
            std::putchar(what == 'e' ? '.' : what);
        }
    }
    std::putchar('\n');
    return 0;
}

// The move log lies at (396, 200), 173 x 228, in the client area; its lines are short
// ("人方: 1242"), so the 16 pixels inside its right-hand border hold only its background.
bool isLogColour(QRgb c) {
    return std::abs(qRed(c) - 253) < 24 && std::abs(qGreen(c) - 177) < 24 &&
           std::abs(qBlue(c) - 2) < 24;
}

int logBar(const char* file) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) return 2;
    const int menu = shot.height() - kClientHeight;
    int n = 0;
    for (int y = 200 + 4; y < 200 + 228 - 4; ++y) {
        for (int x = 396 + 173 - 20; x < 396 + 173 - 4; ++x) {
            if (!isLogColour(shot.pixel(x, y + menu))) ++n;
        }
    }
    std::printf("%d\n", n);
    return 0;
}

// The comparison of two shots of the window in the same state (the Linux window and the
// Windows one under wine): the client areas, pixel by pixel, a pixel differing when one
// of its channels differs by more than 2. The pixels fall into four parts, each reported
// with its count and the box around its differing pixels:
//   buttons    the four speed buttons' captions (the Kai face's rendering is the
//              system's own), 60 x 20 each;
//   log frame  the move log's 3-pixel border (the toolkits draw their own frames);
//   log lines  inside the frame: the log's lines (the system's text rendering);
//   panel frame the panel's 1-pixel border where the board picture leaves it bare (the
//              top and left lines and the bottom line; the picture covers the right one
//              but for its top pixel), drawn in the system's own light and shadow colours;
//   board      everything else: the board picture, the pieces, the marks and hints, the
//              decoration. Only this part must not differ.
struct Part {
    const char* name;
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void add(int x, int y) {
        ++count;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

int compare(const char* first, const char* second, const char* picture) {
    const QImage a(QString::fromLocal8Bit(first)), b(QString::fromLocal8Bit(second));
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.width() < 575) {
        std::fprintf(stderr, "xqplayprobe: cannot compare %s and %s\n", first, second);
        return 2;
    }
    const int menuA = a.height() - kClientHeight, menuB = b.height() - kClientHeight;
    const QRect buttons[] = {
        {410, 34, 60, 20}, {483, 34, 60, 20}, {410, 80, 60, 20}, {483, 80, 60, 20}};
    const QRect log(396, 200, 173, 228), inside = log.adjusted(3, 3, -3, -3);
    Part parts[] = {{"board"}, {"buttons"}, {"log frame"}, {"log lines"}, {"panel frame"}};
    // The picture of the differences: the first shot's client area faded, the differing
    // pixels in magenta.
    QImage differences = a.copy(0, menuA, 575, kClientHeight);
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < 575; ++x) {
            const QRgb p = differences.pixel(x, y);
            differences.setPixel(x, y,
                                 qRgb(192 + qRed(p) / 4, 192 + qGreen(p) / 4, 192 + qBlue(p) / 4));
        }
    }
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < 575; ++x) {
            const QRgb p = a.pixel(x, y + menuA), q = b.pixel(x, y + menuB);
            if (std::abs(qRed(p) - qRed(q)) <= 2 && std::abs(qGreen(p) - qGreen(q)) <= 2 &&
                std::abs(qBlue(p) - qBlue(q)) <= 2) {
                continue;
            }
            const QPoint at(x, y);
            int part = 0;
            if (std::any_of(std::begin(buttons), std::end(buttons),
                            [&](const QRect& r) { return r.contains(at); })) {
                part = 1;
            } else if (x == 0 || y == 0 || y == kClientHeight - 1) {
                part = 4;
            } else if (inside.contains(at)) {
                part = 3;
            } else if (log.contains(at)) {
                part = 2;
            }
            parts[part].add(x, y);
            differences.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    if (picture != nullptr && !differences.save(QString::fromLocal8Bit(picture))) return 2;
    for (const Part& part : parts) {
        if (part.count == 0) {
            std::printf("%s: 0 pixels differ\n", part.name);
        } else {
            std::printf("%s: %d pixels differ, within (%d, %d) to (%d, %d)\n", part.name,
                        part.count, part.left, part.top, part.right, part.bottom);
        }
    }
    return parts[0].count == 0 ? 0 : 1;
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
    if (command == "board" && argc == 3) return board(argv[2]);
    if (command == "unscale" && argc == 5) return unscale(argv[2], std::atof(argv[3]), argv[4]);
    if (command == "logbar" && argc == 3) return logBar(argv[2]);
    if (command == "compare" && (argc == 4 || argc == 5))
        return compare(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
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
                 " | board SHOT.png | logbar SHOT.png | compare A.png B.png [DIFF.png] | dots "
                 "SHOT.png | ring "
                 "SHOT.png | close WINDOW\n");
    return 2;
}
