#pragma once

#include <QString>
#include <QUuid>

// A UUID in its canonical 8-4-4-4-12 form, upper case (as stored files and peers expect).
inline QString uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}
