#pragma once

#include "platform/UuidText.h"

#include <QString>
#include <QUuid>

#include <optional>

// One stored result of a local game. gameMode is "solo" or "versus". Its file form: HighscoreJson.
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
};
