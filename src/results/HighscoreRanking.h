#pragma once

#include "results/HighscoreEntry.h"

#include <QList>
#include <QString>

// The three top lists for one board size, round count and mode.
struct HighscoreLists {
    QList<HighscoreEntry> bestTime;
    QList<HighscoreEntry> bestFailure;
    QList<HighscoreEntry> bestVersus;
    bool operator==(const HighscoreLists&) const = default;
};

// Picks the entries of the current settings and ranks them; ties on both keys keep file order.
class HighscoreRanking {
public:
    struct Filter {
        qint64 amountCards = 1;
        qint64 amountRounds = 1;
        bool versus = false;
    };

    static constexpr qsizetype maxEntries = 10;

    // Versus: the margin list, the solo lists empty. Solo: the time and failure lists, versus empty.
    static HighscoreLists rank(const QList<HighscoreEntry>& entries, const Filter& filter);

    // |firstPlayerScore - secondPlayerScore|, an absent score counting as 0.
    static quint64 scoreMargin(const HighscoreEntry& entry);
};
