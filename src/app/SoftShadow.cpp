/*
 * Paints a rounded rectangle's shadow into an 8-bit alpha mask, blurs that mask and returns it as
 * a premultiplied picture. Blurring alpha alone is enough because the colour is black throughout.
 * Each blur pass reads from a copied line and writes back into the mask.
 */
#include "app/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Three box passes over the alpha channel: close to a Gaussian of the given radius.
void blurAlpha(QImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    // Each pass averages 2r + 1 pixels: a radius of 12 gives r = 6 and 13 pixels, while a radius
    // of 0 still gives 3.
    const int r = std::max(1, radius / 2);
    std::vector<int> line(size_t(std::max(w, h)));
    const auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < length; ++k)
                line[size_t(k)] = *at(i, k);
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += line[size_t(std::clamp(k, 0, length - 1))];
            for (int k = 0; k < length; ++k) {
                *at(i, k) = uchar(sum / (2 * r + 1));
                // Slides the window one pixel; indices past either end reuse the edge pixel, as in
                // the clamped starting sum.
                sum += line[size_t(std::min(k + r + 1, length - 1))] - line[size_t(std::max(k - r, 0))];
            }
        }
    };
    // One detach up front: scanLine() on a writable image checks for sharing on every call.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int round = 0; round < 3; ++round) {
        pass(h, w, [&](int y, int x) { return bits + y * stride + x; });
        pass(w, h, [&](int x, int y) { return bits + y * stride + x; });
    }
}
} // namespace

QImage softShadowImage(const QSize& pixels, const QRectF& shape, qreal cornerRadius, qreal blurRadius, qreal opacity)
{
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The painter must end before the blur touches the mask's pixels.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(shape, cornerRadius, cornerRadius);
        painter.fillPath(path, QColor(0, 0, 0, int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255))));
    }
    blurAlpha(mask, int(std::lround(blurRadius)));
    return mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
