#include "board.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "relief.h"
#include "text.h"
#include "wood.h"

namespace xqart {

namespace {

using namespace board;

const QRgb kInk = qRgb(0, 0, 0);

// The table: pale wood, the grain running along the long side, wide arches.
WoodStyle tableWood() {
    WoodStyle w;
    w.seed = 20240611U;
    w.early = QColor(240, 211, 162);
    w.late = QColor(201, 151, 94);
    w.heart = QPointF(250.0, -1400.0);
    w.stretch = 0.18f;
    w.ringSpacing = 13.0f;
    return w;
}

// The button plates are separate strips of wood, cut across another tree.
WoodStyle plateWood(uint32_t seed) {
    WoodStyle w = tableWood();
    w.seed = seed;
    w.early = QColor(246, 222, 178);
    w.late = QColor(212, 168, 110);
    w.heart = QPointF(-200.0, 900.0);
    w.ringSpacing = 7.0f;
    w.stretch = 0.35f;
    return w;
}

// Crisp drawing: each picture pixel is a scale x scale block, never blended.
class PixelPen {
  public:
    PixelPen(QImage& image, int scale) : image_(image), scale_(scale) {}

    void dot(int x, int y) const {
        for (int dy = 0; dy < scale_; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y * scale_ + dy));
            for (int dx = 0; dx < scale_; ++dx) line[x * scale_ + dx] = kInk;
        }
    }
    void hline(int x0, int x1, int y) const {
        for (int x = x0; x <= x1; ++x) dot(x, y);
    }
    void vline(int x, int y0, int y1) const {
        for (int y = y0; y <= y1; ++y) dot(x, y);
    }
    // A 45-degree diagonal from (x0, y0) going `length` pixels down and to the
    // right (dir = 1) or to the left (dir = -1). At 2x it stays as thick as the
    // straight lines and steps one image pixel per row.
    void diagonal(int x0, int y0, int length, int dir) const {
        const int rows = (length + 1) * scale_;
        const int xs = dir > 0 ? x0 * scale_ : x0 * scale_ + scale_ - 1;
        const int xmin = std::min(x0, x0 + dir * length) * scale_;
        const int xmax = (std::max(x0, x0 + dir * length) + 1) * scale_ - 1;
        for (int i = 0; i < rows; ++i) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y0 * scale_ + i));
            for (int k = 0; k < scale_; ++k) {
                const int x = xs + dir * (i + k);
                if (x >= xmin && x <= xmax) line[x] = kInk;
            }
        }
    }

  private:
    QImage& image_;
    int scale_;
};

int fileX(int k) {
    return kFirstLine + kSpacing * k;
}
int rankY(int k) {
    return kFirstLine + kSpacing * k;
}

void drawGrid(QImage& image, int scale) {
    const PixelPen pen(image, scale);
    for (int r = 0; r < kRanks; ++r) pen.hline(kFirstLine, kLastX, rankY(r));
    for (int f = 0; f < kFiles; ++f) {
        if (f == 0 || f == kFiles - 1) {
            pen.vline(fileX(f), kFirstLine, kLastY);
        } else {
            pen.vline(fileX(f), kFirstLine, kRiverTop);
            pen.vline(fileX(f), kRiverBottom, kLastY);
        }
    }
    // The doubled frame: one more line just outside each edge.
    pen.vline(kFirstLine - 1, kFirstLine - 1, kLastY + 1);
    pen.vline(kLastX + 1, kFirstLine - 1, kLastY + 1);
    pen.hline(kFirstLine - 1, kLastX + 1, kFirstLine - 1);
    pen.hline(kFirstLine - 1, kLastX + 1, kLastY + 1);
    // Palace diagonals.
    const int left = fileX(3), right = fileX(5);
    for (int top : {rankY(0), rankY(7)}) {
        pen.diagonal(left, top, right - left, 1);
        pen.diagonal(right, top, right - left, -1);
    }
}

// The little corner marks around a cannon or soldier point; at the edge files
// only the inner half is marked.
void drawPointMarks(QImage& image, int scale, int file, int rank) {
    const PixelPen pen(image, scale);
    constexpr int kGap = 3;
    constexpr int kArm = 7;
    const int cx = fileX(file), cy = rankY(rank);
    for (int dx : {-1, 1}) {
        if ((file == 0 && dx < 0) || (file == kFiles - 1 && dx > 0)) continue;
        for (int dy : {-1, 1}) {
            const int x = cx + dx * kGap, y = cy + dy * kGap;
            for (int i = 0; i < kArm; ++i) {
                pen.dot(x + dx * i, y);
                pen.dot(x, y + dy * i);
            }
        }
    }
}

void drawMarks(QImage& image, int scale) {
    for (int file : {1, 7}) {
        for (int rank : {2, 7}) drawPointMarks(image, scale, file, rank);
    }
    for (int file = 0; file < kFiles; file += 2) {
        for (int rank : {3, 6}) drawPointMarks(image, scale, file, rank);
    }
}

// The river inscription, as paths centred on their places.
QPainterPath riverText() {
    const double cy = (kRiverTop + kRiverBottom + 1) / 2.0;
    QPainterPath all;
    const double size = 30.0;
    const struct {
        const char* glyph;
        double file;
    } places[] = {{"楚", 1.5}, {"河", 2.5}, {"汉", 5.5}, {"界", 6.5}};
    for (const auto& place : places) {
        all.addPath(glyphPath(QString::fromUtf8(place.glyph), size,
                              QPointF(kFirstLine + kSpacing * place.file + 0.5, cy)));
    }
    return all;
}

QRectF plateRect(int i) {
    return QRectF(kPlateX[i % 2], kPlateY[i / 2], kPlateWidth, kPlateHeight);
}

// A carved plaque between the button plates and the move log: a sunken panel
// with the game's name standing in relief, framed by a groove, and a cloud
// scroll in each corner.
const QRectF kPlaque(404.0, 114.0, 154.0, 70.0);

QPainterPath plaqueText() {
    QPainterPath all;
    const char* glyphs[] = {"中", "国", "象", "棋"};
    const double step = 34.0;
    const double x0 = kPlaque.center().x() - 1.5 * step;
    for (int i = 0; i < 4; ++i) {
        all.addPath(glyphPath(QString::fromUtf8(glyphs[i]), 27.0,
                              QPointF(x0 + step * i, kPlaque.center().y())));
    }
    return all;
}

// One cloud scroll: a spiral with a tail, `mirror` flips it left to right.
QPainterPath cloudScroll(QPointF at, double size, bool mirrorX, bool mirrorY) {
    QPainterPath path;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double angle = 2.6 * M_PI * t;
        const double r = size * (0.12 + 0.88 * t);
        double x = r * std::cos(angle), y = r * std::sin(angle);
        if (mirrorX) x = -x;
        if (mirrorY) y = -y;
        const QPointF p = at + QPointF(x, y);
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    return path;
}

void carveDecoration(Relief& relief, int scale) {
    const double s = scale;
    // The sunken panel.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(kPlaque, 6, 6);
        },
        -3.0f * s, scale);
    // Characters raised from the panel's floor back to the surface.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setPen(Qt::NoPen);
            p.drawPath(plaqueText());
        },
        3.0f * s, 0);
    // A groove around the panel.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 1.6));
            p.drawRoundedRect(kPlaque.adjusted(-5, -5, 5, 5), 9, 9);
            const double r = 5.0;
            const QRectF frame = kPlaque.adjusted(-5, -12, 5, 12);
            p.drawPath(cloudScroll(frame.topLeft() + QPointF(r + 2, 0), r, false, false));
            p.drawPath(cloudScroll(frame.topRight() + QPointF(-r - 2, 0), r, true, false));
            p.drawPath(cloudScroll(frame.bottomLeft() + QPointF(r + 2, 0), r, false, true));
            p.drawPath(cloudScroll(frame.bottomRight() + QPointF(-r - 2, 0), r, true, true));
        },
        -1.8f * s, 0);
}

}  // namespace

QImage drawBoard(int scale) {
    const double s = scale;
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    fillWood(image, QRect(0, 0, kWidth, kHeight), scale, tableWood());
    for (int i = 0; i < 4; ++i) {
        fillWood(image, plateRect(i).toRect(), scale, plateWood(77U + i), QPointF(i * 61.0, 0));
    }

    Relief relief(image.size());
    // A groove around the playing field marks the board on the table.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawRect(QRectF(11.5, 11.5, kLastX + 15 - 11.5, kLastY + 15 - 11.5));
        },
        -1.6f * s, 0);
    // The river inscription is cut in.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setPen(Qt::NoPen);
            p.drawPath(riverText());
        },
        -2.2f * s, 0);
    // The move log sits in a shallow recess.
    relief.add(
        [&](QPainter& p) {
            p.scale(s, s);
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(kLogX - 3, kLogY - 3, kLogWidth + 6, kLogHeight + 6));
        },
        -2.5f * s, scale);
    for (int i = 0; i < 4; ++i) {
        const QRectF r = plateRect(i);
        relief.addPlate(QRect(r.x() * s, r.y() * s, r.width() * s, r.height() * s), 2.6f * s,
                        2.0f * s);
    }
    carveDecoration(relief, scale);
    relief.apply(image, 0.9f / s, 0.05f / s);

    // Ink in the cuts of the river inscription.
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 34, 16, 170));
        p.drawPath(riverText());
    }

    drawGrid(image, scale);
    drawMarks(image, scale);
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace xqart
