#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class Resources;

// A symbol's bundled SVG icon, tinted and rendered at a point size.
namespace SymbolImage {
QPixmap pixmap(const Resources& resources, const QString& symbolName, int pointSize, const QColor& colour,
               qreal devicePixelRatio = 1.0);
}
