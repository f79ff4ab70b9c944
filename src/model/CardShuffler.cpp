/*
 * Shuffles repeatedly and keeps the layout whose matching cards touch least. It stops early at
 * penalty zero; otherwise the best layout found is returned, which may still contain neighbouring
 * pairs.
 */
#include "model/CardShuffler.h"

#include <algorithm>

QList<MemoryCard> CardShuffler::shuffledAvoidingAdjacentPairs(const QList<MemoryCard>& cards, qint64 maxAttempts,
                                                              qint64 columns) const
{
    if (cards.size() < 2)
        return cards;
    QList<MemoryCard> best = shuffled(cards, m_random);
    qint64 bestPenalty = adjacencyPenalty(best, columns);
    // The first shuffle is not counted, so a limit of 0 or less still yields one.
    for (qint64 attempt = 0; bestPenalty > 0 && attempt < std::max<qint64>(maxAttempts, 0); ++attempt) {
        QList<MemoryCard> candidate = shuffled(cards, m_random);
        const qint64 penalty = adjacencyPenalty(candidate, columns);
        if (penalty < bestPenalty) {
            best = std::move(candidate);
            bestPenalty = penalty;
        }
    }
    return best;
}

// Each contact is counted from both cards: side by side costs 6, stacked costs 4.
qint64 CardShuffler::adjacencyPenalty(const QList<MemoryCard>& cards, qint64 columns)
{
    const qint64 c = std::max<qint64>(columns, 1);
    const qint64 n = cards.size();
    const auto samePair = [&](qint64 a, qint64 b) { return cards[a].pairID == cards[b].pairID; };
    qint64 penalty = 0;
    for (qint64 i = 0; i < n; ++i) {
        // Equal quotients mean the same row: with 4 columns, indices 3 and 4 are not neighbours.
        if (i + 1 < n && i / c == (i + 1) / c && samePair(i, i + 1))
            penalty += 3;
        if (i >= 1 && i / c == (i - 1) / c && samePair(i, i - 1))
            penalty += 3;
        if (i + c < n && samePair(i, i + c))
            penalty += 2;
        if (i - c >= 0 && samePair(i, i - c))
            penalty += 2;
    }
    return penalty;
}
