// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace xqart {

// The Kai face every character of the art is written in.
QFont kaiFont(double pixelSize);

// The outline of `text` in the Kai face at `pixelSize`, moved so that the
// middle of its ink lies on `centre`.
QPainterPath glyphPath(const QString& text, double pixelSize, QPointF centre);

// `path` made bolder by `width` (the outline grows by half of it on each side),
// as carved or brushed characters are heavier than the face's strokes.
QPainterPath boldened(const QPainterPath& path, double width);

}  // namespace xqart
