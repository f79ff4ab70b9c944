#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

// A rounded rectangle's soft shadow (black, blurred), as a transparent picture of the given size.
// Everything in device pixels; made once and drawn many times.
QImage softShadowImage(const QSize& pixels, const QRectF& shape, qreal cornerRadius, qreal blurRadius, qreal opacity);
