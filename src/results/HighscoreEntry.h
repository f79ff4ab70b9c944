#pragma once

#include "platform/UuidText.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

class QJsonValue;

// One stored result of a local game. gameMode is "solo" or "versus".
struct HighscoreEntry {
    QUuid id = QUuid::createUuid();
    QString gameMode;
    QString playerName;
    std::optional<QString> secondPlayerName;
    std::optional<QString> winnerName;
    qint64 elapsedSeconds = 0;
    qint64 failedAttempts = 0;
    std::optional<qint64> firstPlayerScore;
    std::optional<qint64> secondPlayerScore;
    qint64 amountCards = 1;
    qint64 amountRounds = 1;

    bool operator==(const HighscoreEntry&) const = default;

    // Keys are the field names; absent optionals are left out.
    QJsonObject toJson() const;
    // Strict on the seven required keys and their types; optionals may be absent or null; unknown
    // keys are ignored. None when the value is not a valid entry.
    static std::optional<HighscoreEntry> fromJson(const QJsonValue& value);
};

// The UUID text form of the stored files: 36 characters, upper case, no braces.
// uuidText: see platform/UuidText.h
std::optional<QUuid> uuidFromText(const QString& text);
