#include "app/CardTurn.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Two premultiplied pixels mixed with weights a + b = 256.
inline quint32 mix(quint32 x, quint32 a, quint32 y, quint32 b)
{
    quint32 t = ((x & 0xff00ff) * a + (y & 0xff00ff) * b) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    x &= 0xff00ff00;
    return x | t;
}
} // namespace

TurnedImage turnImage(const QImage& sourceImage, qreal angleDegrees, bool mirrored, qreal distance)
{
    const QImage source = sourceImage.format() == QImage::Format_ARGB32_Premultiplied
                              ? sourceImage
                              : sourceImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal radians = qDegreesToRadians(angleDegrees);
    const qreal c = std::cos(radians);
    const qreal s = std::sin(radians);
    const int width = source.width();
    const int height = source.height();
    if (std::abs(c) < 1e-3 || width < 2 || height < 2 || distance <= 0)
        return {};
    const qreal a = width / 2.0;
    const qreal b = height / 2.0;
    const qreal k = s / distance;
    // Where the two side edges land, and how tall the nearer one stands.
    const qreal x1 = -a * c / (1 + a * k);
    const qreal x2 = a * c / (1 - a * k);
    const qreal nearest = std::min(1 + a * k, 1 - a * k);
    if (nearest <= 0)
        return {};
    const int left = int(std::floor(std::min(x1, x2)));
    const int right = int(std::ceil(std::max(x1, x2)));
    const int half = int(std::ceil(b / nearest));

    TurnedImage result;
    result.image = QImage(right - left, 2 * half, QImage::Format_ARGB32_Premultiplied);
    result.image.fill(Qt::transparent);
    result.topLeft = QPoint(left, -half);

    const auto* pixels = reinterpret_cast<const quint32*>(source.constBits());
    const qsizetype stride = source.bytesPerLine() / 4;
    auto* out = reinterpret_cast<quint32*>(result.image.bits());
    const qsizetype outStride = result.image.bytesPerLine() / 4;

    // Per column: where it samples the source and how fast it walks down it.
    struct Column {
        int x0 = 0;
        quint32 fx = 0;
        bool leftInside = false;
        bool rightInside = false;
        int firstRow = 1;
        int lastRow = 0;
        qint64 step = 0; // source rows per result row, 16.16 fixed point
        qint64 sy = 0;   // the source row of the next result row, 16.16 fixed point
    };
    std::vector<Column> columns(size_t(result.image.width()));
    for (int column = 0; column < result.image.width(); ++column) {
        const qreal x = left + column + 0.5;
        const qreal denominator = c + x * k;
        const qreal w = c / denominator; // the column's depth factor; positive in front of the eye
        const qreal u = x / denominator;
        if (!(w > 0) || u < -a || u > a)
            continue;
        Column& col = columns[size_t(column)];
        const qreal sx = (mirrored ? -u : u) + a - 0.5;
        col.x0 = int(std::floor(sx));
        col.fx = quint32((sx - col.x0) * 256);
        col.leftInside = col.x0 >= 0 && col.x0 < width;
        col.rightInside = col.x0 + 1 >= 0 && col.x0 + 1 < width;
        col.firstRow = std::max(0, int(std::floor(half - b / w)));
        col.lastRow = std::min(result.image.height() - 1, int(std::ceil(half + b / w)));
        col.step = qint64(std::llround(w * 65536));
        col.sy = qint64(std::llround(((col.firstRow - half + 0.5) * w + b - 0.5) * 65536));
    }

    // Row by row, so that both pictures are read and written along their lines.
    for (int row = 0; row < result.image.height(); ++row) {
        quint32* line = out + row * outStride;
        for (Column& col : columns) {
            if (row < col.firstRow || row > col.lastRow)
                continue;
            const qint64 sy = col.sy;
            col.sy += col.step;
            const int y0 = int(sy >> 16);
            if (y0 < -1 || y0 >= height)
                continue;
            const auto fy = quint32((sy >> 8) & 0xff);
            const quint32* upper = y0 >= 0 ? pixels + y0 * stride : nullptr;
            const quint32* lower = y0 + 1 < height ? pixels + (y0 + 1) * stride : nullptr;
            const quint32 tl = upper && col.leftInside ? upper[col.x0] : 0u;
            const quint32 tr = upper && col.rightInside ? upper[col.x0 + 1] : 0u;
            const quint32 bl = lower && col.leftInside ? lower[col.x0] : 0u;
            const quint32 br = lower && col.rightInside ? lower[col.x0 + 1] : 0u;
            if ((tl | tr | bl | br) == 0)
                continue;
            const quint32 top = mix(tl, 256 - col.fx, tr, col.fx);
            const quint32 bottom = mix(bl, 256 - col.fx, br, col.fx);
            line[&col - columns.data()] = mix(top, 256 - fy, bottom, fy);
        }
    }
    return result;
}
