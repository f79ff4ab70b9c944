#pragma once

#include "results/HighscoreEntry.h"

#include <QStringList>

// Small builders of stored results for the tests of the lists, the file and the exported page.
namespace HighscoreEntries {

inline HighscoreEntry withMode(const QString& mode, const QString& name, qint64 seconds, qint64 failed, qint64 cards = 1,
                               qint64 rounds = 1)
{
    HighscoreEntry e;
    e.gameMode = mode;
    e.playerName = name;
    e.elapsedSeconds = seconds;
    e.failedAttempts = failed;
    e.amountCards = cards;
    e.amountRounds = rounds;
    return e;
}

inline HighscoreEntry solo(const QString& name, qint64 seconds, qint64 failed, qint64 cards = 1, qint64 rounds = 1)
{
    return withMode(QStringLiteral("solo"), name, seconds, failed, cards, rounds);
}

inline QStringList playerNames(const QList<HighscoreEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out.append(e.playerName);
    return out;
}

} // namespace HighscoreEntries
