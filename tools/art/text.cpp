// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <QPainterPathStroker>

namespace xqart {

QFont kaiFont(double pixelSize) {
    QFont font(QStringLiteral("AR PL UKai CN"));
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Outlines are scaled from a large size so that 1x and 2x share one shape.
    font.setPixelSize(static_cast<int>(pixelSize * 8));
    return font;
}

QPainterPath glyphPath(const QString& text, double pixelSize, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, kaiFont(pixelSize), text);
    QTransform shrink;
    shrink.scale(1.0 / 8, 1.0 / 8);
    path = shrink.map(path);
    const QPointF offset = centre - path.boundingRect().center();
    return path.translated(offset);
}

QPainterPath boldened(const QPainterPath& path, double width) {
    QPainterPathStroker stroke;
    stroke.setWidth(width);
    stroke.setJoinStyle(Qt::RoundJoin);
    return path.united(stroke.createStroke(path)).simplified();
}

}  // namespace xqart
