/*
 * Declares the achievements and the two records kept about them: when one was unlocked, and the
 * running counters that the rules compare with their thresholds. Both records turn into JSON
 * objects and back, and decoding yields nullopt instead of a partial result. The functions in
 * Achievements translate an id to the names used in storage, texts and icons.
 */
#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The values index a table in Achievement.cpp, so a new case needs its row at the same position
// there. Stored data uses the raw names, not these numbers.
enum class AchievementID {
    firstGame,
    firstRound,
    allRoundsCompleted,
    flawlessVictory,
    speedRunner,
    tenGames,
    firstVersusGame,
    firstOnlineGame,
    firstChatMessage,
    highscoreEntry,
    twentyGames,
    onlineRegular,
    chatty,
    soloVeteran,
    fiftyGames,
    hundredRounds,
    soloMaster,
    versusRegular,
    onlineVeteran,
    superChatty,
    perfectStreak,
    lightningMind,
    pairCollector,
    creditHoarder,
    revealPairCurious,
    revealPairExpert,
    revealPairMaster,
};

namespace Achievements {
// Every case, in declaration order.
const QList<AchievementID>& allCases();
QString rawValue(AchievementID id);
std::optional<AchievementID> fromRawValue(const QString& raw);
QString titleKey(AchievementID id);
QString descriptionKey(AchievementID id);
QString systemImage(AchievementID id);
} // namespace Achievements

// Lets the enumeration serve as a key in QHash and QSet.
inline size_t qHash(AchievementID id, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(id), seed);
}

class QJsonValue;

struct AchievementUnlock {
    AchievementID id = AchievementID::firstGame;
    QDateTime unlockedAt;
    bool operator==(const AchievementUnlock&) const = default;

    // "id": the raw value; "unlockedAt": seconds since 1 January 2001 00:00:00 UTC, a number.
    QJsonObject toJson() const;
    // Both keys required; an unknown raw value fails.
    static std::optional<AchievementUnlock> fromJson(const QJsonValue& value);
};

struct AchievementProgressState {
    qint64 startedGames = 0;
    qint64 completedRounds = 0;
    qint64 completedSoloGames = 0;
    qint64 completedVersusGames = 0;
    qint64 completedOnlineGames = 0;
    qint64 sentChatMessages = 0;
    qint64 revealPairUses = 0;
    // The rules set this back to 0 after a solo game with a failed attempt.
    qint64 consecutiveFlawlessSoloGames = 0;
    qint64 totalMatchedPairs = 0;
    bool operator==(const AchievementProgressState&) const = default;

    // Keys are the field names; all nine are required when decoding.
    QJsonObject toJson() const;
    static std::optional<AchievementProgressState> fromJson(const QJsonValue& value);
};
