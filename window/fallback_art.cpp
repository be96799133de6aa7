#include "fallback_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "board_geometry.h"

namespace {

using board::kGrid;

int lineAt(int k) {
    return board::GridLine(k);
}

}  // namespace

QPixmap PaintBoardPlaceholder() {
    QPixmap board(574, 440);
    board.fill(QColor(0xE8, 0xC8, 0x8E));
    QPainter painter(&board);
    painter.setPen(Qt::black);
    for (int k = 0; k <= 9; ++k) painter.drawLine(lineAt(0), lineAt(k), lineAt(8), lineAt(k));
    for (int k = 0; k <= 8; ++k) {
        const bool edge = k == 0 || k == 8;
        painter.drawLine(lineAt(k), lineAt(0), lineAt(k), edge ? lineAt(9) : lineAt(4));
        if (!edge) painter.drawLine(lineAt(k), lineAt(5), lineAt(k), lineAt(9));
    }
    // The doubled outer frame: one more line just outside the grid's border lines.
    painter.drawRect(lineAt(0) - 1, lineAt(0) - 1, lineAt(8) - lineAt(0) + 2,
                     lineAt(9) - lineAt(0) + 2);
    painter.drawLine(lineAt(3), lineAt(0), lineAt(5), lineAt(2));
    painter.drawLine(lineAt(5), lineAt(0), lineAt(3), lineAt(2));
    painter.drawLine(lineAt(3), lineAt(7), lineAt(5), lineAt(9));
    painter.drawLine(lineAt(5), lineAt(7), lineAt(3), lineAt(9));
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(QRect(lineAt(0), lineAt(4), lineAt(8) - lineAt(0), kGrid), Qt::AlignCenter,
                     QStringLiteral("楚 河          汉 界"));
    // Plates under the four buttons (board picture at (1, 1) on the panel).
    for (const QPoint& at : {QPoint(409, 33), QPoint(482, 33), QPoint(409, 79), QPoint(482, 79)}) {
        painter.fillRect(QRect(at, QSize(60, 20)), QColor(0xD9, 0xB3, 0x6C));
        painter.setPen(QColor(0xF4, 0xE2, 0xB8));
        painter.drawLine(at.x(), at.y(), at.x() + 59, at.y());
        painter.drawLine(at.x(), at.y(), at.x(), at.y() + 19);
        painter.setPen(QColor(0x7A, 0x55, 0x22));
        painter.drawLine(at.x(), at.y() + 19, at.x() + 59, at.y() + 19);
        painter.drawLine(at.x() + 59, at.y(), at.x() + 59, at.y() + 19);
    }
    return board;
}

QPixmap PaintPiecePlaceholder(int index) {
    static const char* const kCharacters[14] = {"车", "马", "炮", "相", "仕", "帅", "兵",
                                                "车", "马", "炮", "象", "士", "将", "卒"};
    QPixmap piece(50, 50);
    piece.fill(Qt::transparent);
    if (index < 0 || index >= 14) return piece;
    QPainter painter(&piece);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x6B, 0x45, 0x1A), 1.5));
    painter.setBrush(QColor(0xE9, 0xC7, 0x8B));
    painter.drawEllipse(QRectF(5.5, 5.5, 39, 39));
    const QColor ink = index < 7 ? QColor(0xC0, 0x10, 0x10) : QColor(0x10, 0x10, 0x10);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(9.5, 9.5, 31, 31));
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(5, 5, 40, 40), Qt::AlignCenter, QString::fromUtf8(kCharacters[index]));
    return piece;
}

namespace {

// A band from `inner` to `outer` around the centre of a transparent square of `size`.
QPixmap PaintBand(int size, double inner, double outer, const QColor& colour) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    QPainterPath band;
    band.addEllipse(centre, outer, outer);
    if (inner > 0) band.addEllipse(centre, inner, inner);
    painter.fillPath(band, colour);
    return picture;
}

}  // namespace

QPixmap PaintCheckRingPlaceholder(int scale) {
    return PaintBand(48 * scale, 20.5 * scale, 23.5 * scale, QColor(230, 24, 24));
}

QPixmap PaintMoveDotPlaceholder(int scale) {
    return PaintBand(14 * scale, 0.0, 6.0 * scale, QColor(16, 160, 72, 192));
}
