#pragma once

#include "model/MemoryCard.h"
#include "model/RandomSource.h"

#include <QList>

// Orders a deck so that the two cards of a pair seldom touch on a board of the given width.
class CardShuffler {
public:
    explicit CardShuffler(RandomSource random) : m_random(std::move(random)) {}

    // The best of 1 + maxAttempts uniform shuffles (a negative maxAttempts counts as 0); stops at penalty 0.
    QList<MemoryCard> shuffledAvoidingAdjacentPairs(const QList<MemoryCard>& cards, qint64 maxAttempts, qint64 columns) const;

    // 3 for each card whose pair lies beside it in the same row, 2 for each card whose pair lies
    // directly above or below it.
    static qint64 adjacencyPenalty(const QList<MemoryCard>& cards, qint64 columns);

    const RandomSource& random() const { return m_random; }

private:
    RandomSource m_random;
};
