/*
 * Entries are narrowed to one board size, round count and mode, then ordered by a comparison that
 * depends on the mode and cut to at most `maxEntries`. Filtering and sorting work on pointers into
 * the caller's list, which must stay unchanged during the call; an entry is copied only once it
 * has made a list.
 */
#include "results/HighscoreRanking.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Stable top-n: a stable sort of the candidates keeps equal entries in file order.
template <typename Less> QList<HighscoreEntry> topEntries(QList<const HighscoreEntry*> candidates, Less less)
{
    std::stable_sort(candidates.begin(), candidates.end(), [&](const HighscoreEntry* a, const HighscoreEntry* b) { return less(*a, *b); });
    QList<HighscoreEntry> top;
    const qsizetype n = std::min(candidates.size(), HighscoreRanking::maxEntries);
    top.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        top.append(*candidates.at(i));
    return top;
}

} // namespace

quint64 HighscoreRanking::scoreMargin(const HighscoreEntry& entry)
{
    // Unsigned, so that no two stored scores can overflow.
    const qint64 a = entry.firstPlayerScore.value_or(0);
    const qint64 b = entry.secondPlayerScore.value_or(0);
    // Scores of -3 and 5 take the second branch and give 8: the unsigned subtraction wraps modulo
    // 2^64 and still yields the exact distance.
    return a > b ? quint64(a) - quint64(b) : quint64(b) - quint64(a);
}

HighscoreLists HighscoreRanking::rank(const QList<HighscoreEntry>& entries, const Filter& filter)
{
    const QString mode = filter.versus ? QStringLiteral("versus") : QStringLiteral("solo");
    QList<const HighscoreEntry*> kept;
    for (const HighscoreEntry& e : entries)
        if (e.amountCards == filter.amountCards && e.amountRounds == filter.amountRounds && e.gameMode == mode)
            kept.append(&e);

    HighscoreLists lists;
    if (filter.versus) {
        // Widest margin first, then shorter time: 7 to 2 in 90 seconds precedes 2 to 7 in 120
        // seconds.
        lists.bestVersus = topEntries(kept, [](const HighscoreEntry& a, const HighscoreEntry& b) {
            const quint64 ma = scoreMargin(a);
            const quint64 mb = scoreMargin(b);
            return ma != mb ? ma > mb : a.elapsedSeconds < b.elapsedSeconds;
        });
    } else {
        lists.bestTime = topEntries(kept, [](const HighscoreEntry& a, const HighscoreEntry& b) {
            return a.elapsedSeconds != b.elapsedSeconds ? a.elapsedSeconds < b.elapsedSeconds : a.failedAttempts < b.failedAttempts;
        });
        // `topEntries` takes its candidates by value, so `kept` is still in file order here
        // despite the sort for `bestTime`.
        lists.bestFailure = topEntries(kept, [](const HighscoreEntry& a, const HighscoreEntry& b) {
            return a.failedAttempts != b.failedAttempts ? a.failedAttempts < b.failedAttempts : a.elapsedSeconds < b.elapsedSeconds;
        });
    }
    return lists;
}
