/*
 * Checks how a flat list of entries becomes the lists for best time, best failures and best
 * versus, after a filter on cards, rounds and mode. Entries are built in memory, so neither a file
 * nor a game takes part. Results are compared as player names in order, so the name stands for the
 * entry.
 */
#include "results/HighscoreRanking.h"

#include "support/HighscoreEntries.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using HighscoreEntries::solo;
constexpr auto names = HighscoreEntries::playerNames;

// Keeps the solo builder's defaults of 1 card and 1 round, which kVersus asks for; the scores stay
// optional so that a test can leave them out.
HighscoreEntry versus(const QString& name, std::optional<qint64> s1, std::optional<qint64> s2, qint64 seconds)
{
    HighscoreEntry e = solo(name, seconds, 0);
    e.gameMode = QStringLiteral("versus");
    e.firstPlayerScore = s1;
    e.secondPlayerScore = s2;
    return e;
}

constexpr HighscoreRanking::Filter kSolo{1, 1, false};
constexpr HighscoreRanking::Filter kVersus{1, 1, true};

} // namespace

TEST(HighscoreRanking, ElevenSoloEntriesKeepTheTopTenWithStableTies)
{
    QList<HighscoreEntry> entries;
    for (int i = 0; i < 9; ++i)
        entries.append(solo(QStringLiteral("p%1").arg(i), 100 + i, 9 - i));
    entries.append(solo("slowest", 500, 0));
    entries.append(solo("tieB", 50, 20)); // same time and failures as the next: file order decides
    entries.append(solo("tieA", 50, 20));
    // Drops p8. With ten places, slowest (500 s) falls off the time list, and tieA falls off the
    // failure list because tieB equals it and stands earlier.
    entries.removeAt(8);                  // eleven entries

    const HighscoreLists lists = HighscoreRanking::rank(entries, kSolo);
    EXPECT_EQ(names(lists.bestTime), (QStringList{"tieB", "tieA", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}));
    EXPECT_EQ(names(lists.bestFailure), (QStringList{"slowest", "p7", "p6", "p5", "p4", "p3", "p2", "p1", "p0", "tieB"}));
    EXPECT_TRUE(lists.bestVersus.isEmpty());
}

TEST(HighscoreRanking, TimeTiesBreakOnFailuresAndFailureTiesOnTime)
{
    const QList<HighscoreEntry> entries{solo("a", 30, 2), solo("b", 30, 1), solo("c", 20, 2)};
    const HighscoreLists lists = HighscoreRanking::rank(entries, kSolo);
    EXPECT_EQ(names(lists.bestTime), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(names(lists.bestFailure), (QStringList{"b", "c", "a"}));
}

TEST(HighscoreRanking, VersusByMarginThenTime)
{
    const QList<HighscoreEntry> entries{
        versus("margin2", 4, 2, 10), versus("five90", 7, 2, 90), versus("five60", 1, 6, 60),
        versus("noScores", std::nullopt, std::nullopt, 5), versus("oneScore", std::nullopt, 1, 5),
    };
    const HighscoreLists lists = HighscoreRanking::rank(entries, kVersus);
    // The margins are 5, 5, 2, 1 and 0: 1 to 6 counts as 5 whichever side leads, and a missing
    // score counts as zero. Time puts five60 before five90.
    EXPECT_EQ(names(lists.bestVersus), (QStringList{"five60", "five90", "margin2", "oneScore", "noScores"}));
    EXPECT_TRUE(lists.bestTime.isEmpty());
    EXPECT_TRUE(lists.bestFailure.isEmpty());
}

TEST(HighscoreRanking, ExtremeScoresDoNotOverflowTheMargin)
{
    constexpr qint64 lo = std::numeric_limits<qint64>::min();
    constexpr qint64 hi = std::numeric_limits<qint64>::max();
    // The distance from lo to hi is 2^64 - 1, which fits quint64 but would overflow a signed
    // subtraction.
    EXPECT_EQ(HighscoreRanking::scoreMargin(versus("x", lo, hi, 1)), std::numeric_limits<quint64>::max());
    const HighscoreLists lists = HighscoreRanking::rank({versus("small", 3, 0, 1), versus("huge", hi, lo, 1)}, kVersus);
    EXPECT_EQ(names(lists.bestVersus), (QStringList{"huge", "small"}));
}

TEST(HighscoreRanking, OnlyEntriesOfTheCurrentSettingsAndModeAreListed)
{
    HighscoreEntry otherMode = solo("coop", 1, 0, 3, 2);
    otherMode.gameMode = QStringLiteral("coop");
    HighscoreEntry upperCase = solo("Solo", 1, 0, 3, 2);
    upperCase.gameMode = QStringLiteral("Solo");
    // Only match fits all of 3 cards, 2 rounds and the exact mode "solo". The others have 1 second
    // and no failures, so one let through would rank above it.
    const QList<HighscoreEntry> entries{
        solo("match", 9, 9, 3, 2), solo("cards0", 1, 0, 0, 2), solo("cards7", 1, 0, 7, 2), solo("rounds0", 1, 0, 3, 0),
        solo("otherCards", 1, 0, 4, 2), solo("otherRounds", 1, 0, 3, 1), otherMode, upperCase, versus("versus", 1, 0, 1),
    };
    const HighscoreLists lists = HighscoreRanking::rank(entries, {3, 2, false});
    EXPECT_EQ(names(lists.bestTime), QStringList{"match"});
    EXPECT_EQ(names(lists.bestFailure), QStringList{"match"});
    EXPECT_TRUE(HighscoreRanking::rank(entries, {3, 2, true}).bestVersus.isEmpty());
}
