#pragma once

#include <QJsonValue>

#include <optional>

// A JSON number that is a whole number within the signed 64-bit range; none otherwise.
std::optional<qint64> jsonInteger(const QJsonValue& value);
