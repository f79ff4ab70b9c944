/*
 * Draws a symbol's SVG into a transparent square pixmap and recolours it, returning the empty
 * square if the icon cannot be loaded.
 */
#include "results/ui/SymbolImage.h"

#include "platform/Resources.h"
#include "platform/SymbolIcons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace SymbolImage {

QPixmap pixmap(const Resources& resources, const QString& symbolName, int pointSize, const QColor& colour,
               qreal devicePixelRatio)
{
    // Physical pixels: 20 points at a ratio of 2 give 20 * 1.3 * 2 = 52.
    const int side = int(pointSize * 1.3 * devicePixelRatio);
    QPixmap image(side, side);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(iconPathForSymbol(resources, symbolName));
    if (!renderer.isValid())
        return image;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // SourceIn keeps the alpha already drawn, so the fill colours just the icon's shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace SymbolImage
