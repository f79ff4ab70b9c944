/*
 * Supplies a stopped animation running from 0.0 to 1.0, which the caller starts and follows
 * through valueChanged.
 */
#include "app/EaseInOut.h"

#include <QEasingCurve>
#include <QPointF>
#include <QVariantAnimation>

QVariantAnimation* makeEaseInOutAnimation(int milliseconds, QObject* parent)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setDuration(milliseconds);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QEasingCurve easeInOut(QEasingCurve::BezierSpline);
    // The start at (0, 0) is implied.
    easeInOut.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    animation->setEasingCurve(easeInOut);
    return animation;
}
