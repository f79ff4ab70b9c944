/*
 * Wraps Qt's global generator, whose bounded() excludes the bound itself.
 */
#include "model/RandomSource.h"

#include <QRandomGenerator>

RandomSource systemRandomSource()
{
    return [](qint64 bound) { return QRandomGenerator::global()->bounded(bound); };
}
