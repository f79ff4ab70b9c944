#pragma once

#include <QImage>
#include <QPoint>

// A picture turned about its vertical centre line, seen in perspective: the projection of
// QTransform::rotate(angle, Qt::YAxis) with a chosen vanishing distance, resampled column by column
// (each column of the result is one stretched column of the source), which is several times cheaper
// than a general projective draw.
struct TurnedImage {
    QImage image;   // premultiplied; empty when the picture is edge-on
    QPoint topLeft; // of the result, relative to the picture's centre, in pixels
};

// source: premultiplied ARGB32. distance: from the eye to the picture's plane, in pixels.
// mirrored: the source is flipped left to right first (the back of a turned picture).
TurnedImage turnImage(const QImage& source, qreal angleDegrees, bool mirrored, qreal distance);
