#pragma once

class QObject;
class QVariantAnimation;

// A 0...1 animation on the standard ease-in-out curve (cubic Bézier 0.42, 0, 0.58, 1).
QVariantAnimation* makeEaseInOutAnimation(int milliseconds, QObject* parent);
