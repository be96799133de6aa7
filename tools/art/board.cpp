// SPDX-License-Identifier: GPL-3.0-or-later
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
    w.early = QColor(240, 206, 152);
    w.late = QColor(198, 142, 80);
    w.heart = QPointF(250.0, -1400.0);
    w.stretch = 0.16f;
    w.ringSpacing = 9.0f;
    return w;
}

// The button plates are separate strips of wood, cut across another tree.
WoodStyle plateWood(uint32_t seed) {
    WoodStyle w = tableWood();
    w.seed = seed;
    w.early = QColor(230, 184, 122);
    w.late = QColor(190, 130, 70);
    w.heart = QPointF(-200.0, 1600.0);
    w.ringSpacing = 6.0f;
    w.stretch = 0.12f;
    w.warp = 0.5f;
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

// The groove around the playing field lies this far from the picture's left
// and top edges, and as far outside the frame on the right and at the bottom.
constexpr int kBoardEdge = 12;

// Multiplies the colour channels of `area` (1x pixels) by the given factors.
void tint(QImage& image, int scale, const QRect& area, float r, float g, float b) {
    const QRect pixels(area.x() * scale, area.y() * scale, area.width() * scale,
                       area.height() * scale);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(static_cast<int>(qRed(c) * r), static_cast<int>(qGreen(c) * g),
                           static_cast<int>(qBlue(c) * b));
        }
    }
}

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
    const double size = 31.0;
    const struct {
        const char* glyph;
        double file;
    } places[] = {{"楚", 1.5}, {"河", 2.5}, {"汉", 5.5}, {"界", 6.5}};
    for (const auto& place : places) {
        all.addPath(glyphPath(QString::fromUtf8(place.glyph), size,
                              QPointF(kFirstLine + kSpacing * place.file + 0.5, cy)));
    }
    return boldened(all, 0.6);
}

QRectF plateRect(int i) {
    return QRectF(kPlateX[i % 2], kPlateY[i / 2], kPlateWidth, kPlateHeight);
}

QRect playingField() {
    const int margin = kFirstLine - kBoardEdge;
    return QRect(QPoint(kBoardEdge, kBoardEdge), QPoint(kLastX + margin, kLastY + margin));
}

// Adds what `paint` draws, in 1x picture coordinates, to the relief: `depth`
// and `soften` are in 1x pixels too.
void shape(Relief& relief, int scale, float depth, int soften,
           const std::function<void(QPainter&)>& paint) {
    relief.add(
        [&](QPainter& p) {
            p.scale(scale, scale);
            p.setPen(Qt::NoPen);
            paint(p);
        },
        depth * scale, soften * scale);
}

// A carved plaque between the button plates and the move log: a sunken panel
// with the game's name standing in relief, inside a groove with stepped
// corners. It is centred over the move log.
const QRectF kPlaque(407.0, 117.0, 149.0, 64.0);
const QRectF kPlaqueFrame = kPlaque.adjusted(-6, -7, 6, 7);

QPainterPath plaqueText() {
    QPainterPath all;
    const char* glyphs[] = {"中", "国", "象", "棋"};
    const double step = 34.0;
    const double x0 = kPlaque.center().x() - 1.5 * step;
    for (int i = 0; i < 4; ++i) {
        all.addPath(glyphPath(QString::fromUtf8(glyphs[i]), 29.0,
                              QPointF(x0 + step * i, kPlaque.center().y())));
    }
    return boldened(all, 0.9);
}

// A rectangle whose corners are stepped in by `notch`.
QPainterPath notchedRect(const QRectF& r, double notch) {
    QPainterPath path;
    path.moveTo(r.left() + notch, r.top());
    path.lineTo(r.right() - notch, r.top());
    path.lineTo(r.right() - notch, r.top() + notch);
    path.lineTo(r.right(), r.top() + notch);
    path.lineTo(r.right(), r.bottom() - notch);
    path.lineTo(r.right() - notch, r.bottom() - notch);
    path.lineTo(r.right() - notch, r.bottom());
    path.lineTo(r.left() + notch, r.bottom());
    path.lineTo(r.left() + notch, r.bottom() - notch);
    path.lineTo(r.left(), r.bottom() - notch);
    path.lineTo(r.left(), r.top() + notch);
    path.lineTo(r.left() + notch, r.top() + notch);
    path.closeSubpath();
    return path;
}

void carveDecoration(Relief& relief, int scale) {
    shape(relief, scale, -3.0f, 1, [](QPainter& p) { p.drawPath(notchedRect(kPlaque, 5)); });
    // The characters rise from the panel's floor back to the surface.
    shape(relief, scale, 3.0f, 0, [](QPainter& p) { p.drawPath(plaqueText()); });
    shape(relief, scale, -1.8f, 0, [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(notchedRect(kPlaqueFrame, 8));
    });
}

// The plaque's floor is stained dark, as lacquered plaques are, so that the
// characters standing in plain wood read clearly.
void stainPlaque(QImage& image, int scale) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 104, 74));
    p.drawPath(notchedRect(kPlaque, 5).subtracted(plaqueText()));
    // The characters are gilded.
    p.setBrush(QColor(255, 226, 150));
    p.drawPath(plaqueText());
}

// The table, the button plates with their shadows, and the playing field a
// shade darker than the rest.
void layWood(QImage& image, int scale) {
    fillWood(image, QRect(0, 0, kWidth, kHeight), scale, tableWood());
    Relief shadow(image.size());
    shadow.add(
        [scale](QPainter& p) {
            p.scale(scale, scale);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) p.drawRect(plateRect(i).translated(1.2, 1.6));
        },
        1.0f, 2 * scale);
    shadow.darken(image, 0.45f);
    for (int i = 0; i < 4; ++i) {
        fillWood(image, plateRect(i).toRect(), scale, plateWood(77U + i), QPointF(i * 61.0, 0));
    }
    tint(image, scale, playingField(), 0.97f, 0.945f, 0.91f);
}

// Everything cut into the table or standing out of it.
Relief shapeRelief(int scale) {
    Relief relief(QSize(kWidth * scale, kHeight * scale));
    // A groove around the playing field marks the board on the table.
    shape(relief, scale, -1.6f, 0, [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawRect(QRectF(playingField()).adjusted(-0.5, -0.5, 0.5, 0.5));
    });
    shape(relief, scale, -2.2f, 0, [](QPainter& p) { p.drawPath(riverText()); });
    // The move log sits in a shallow recess.
    shape(relief, scale, -2.5f, 1, [](QPainter& p) {
        p.drawRect(QRectF(kLogX - 3, kLogY - 3, kLogWidth + 6, kLogHeight + 6));
    });
    for (int i = 0; i < 4; ++i) {
        const QRect r = plateRect(i).toRect();
        relief.addPlate(QRect(r.topLeft() * scale, r.size() * scale), 3.2f * scale, 2.0f * scale);
    }
    carveDecoration(relief, scale);
    return relief;
}

// Dark ink in the cuts of the river inscription.
void inkRiverText(QImage& image, int scale) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 34, 16, 170));
    p.drawPath(riverText());
}

}  // namespace

QImage drawBoard(int scale) {
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    layWood(image, scale);
    stainPlaque(image, scale);
    shapeRelief(scale).apply(image, 0.9f, 0.05f / scale);
    inkRiverText(image, scale);
    drawGrid(image, scale);
    drawMarks(image, scale);
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace xqart
