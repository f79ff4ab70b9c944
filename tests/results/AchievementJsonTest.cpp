/*
 * Pins the stored JSON forms of achievements: the raw id names, one unlock with its date, the
 * unlock list and the progress counters. Ids pass through rawValue and fromRawValue, unlocks and
 * counters through toJson, and the store's encode and decode functions work on whole byte arrays.
 * Decoding is strict throughout, so one bad element or counter makes the whole value come back as
 * nullopt.
 */
#include "results/Achievement.h"
#include "results/AchievementStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

TEST(AchievementID, RawValuesAreCaseNamesAndRoundTripInOrder)
{
    const auto& all = Achievements::allCases();
    ASSERT_EQ(all.size(), 27);
    EXPECT_EQ(all.first(), AchievementID::firstGame);
    EXPECT_EQ(all.last(), AchievementID::revealPairMaster);
    QSet<QString> raws;
    for (const AchievementID id : all) {
        // A set drops duplicates, so its final size of 27 proves that no two achievements share a
        // raw name.
        raws.insert(Achievements::rawValue(id));
        EXPECT_EQ(Achievements::fromRawValue(Achievements::rawValue(id)), id);
    }
    EXPECT_EQ(raws.size(), 27);
    EXPECT_EQ(Achievements::rawValue(AchievementID::lightningMind), "lightningMind");
    EXPECT_EQ(Achievements::titleKey(AchievementID::allRoundsCompleted), "achievement_all_rounds_title");
    EXPECT_EQ(Achievements::descriptionKey(AchievementID::speedRunner), "achievement_speedrunner_description");
    EXPECT_EQ(Achievements::systemImage(AchievementID::tenGames), Achievements::systemImage(AchievementID::revealPairExpert));
    // The match is case-sensitive: firstGame is a raw name, FirstGame is not.
    EXPECT_FALSE(Achievements::fromRawValue("FirstGame"));
    EXPECT_FALSE(Achievements::fromRawValue(""));
}

TEST(AchievementUnlockJson, DatesAreSecondsSince2001AsANumber)
{
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0, 250), Qt::UTC);
    const AchievementUnlock unlock{AchievementID::chatty, at};
    const QJsonObject o = unlock.toJson();
    EXPECT_EQ(o.value("id").toString(), "chatty");
    // From 2001 to 2026 there are 25 years with 6 leap days, which is 9131 days or 788918400
    // seconds; the 250 ms add .25. A quarter is exact in binary, so the round trip below can
    // compare for equality.
    EXPECT_DOUBLE_EQ(o.value("unlockedAt").toDouble(), 788918400.25);
    EXPECT_EQ(AchievementUnlock::fromJson(o), unlock);

    const auto zero = AchievementUnlock::fromJson(QJsonDocument::fromJson(R"({"id":"firstGame","unlockedAt":0})").object());
    // Zero is a valid time, the start of 2001 itself, and must not be taken for a missing value.
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->unlockedAt, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(AchievementUnlockJson, RejectsUnknownIdsAndMissingOrMistypedKeys)
{
    // The last case is a proper number, but 1e300 seconds do not fit a 64-bit count of
    // milliseconds.
    for (const char* json : {R"({"id":"firstGame"})", R"({"unlockedAt":1})", R"({"id":"megaGame","unlockedAt":1})",
                             R"({"id":3,"unlockedAt":1})", R"({"id":"firstGame","unlockedAt":"1"})",
                             R"({"id":"firstGame","unlockedAt":1e300})"})
        EXPECT_FALSE(AchievementUnlock::fromJson(QJsonDocument::fromJson(json).object())) << json;
}

TEST(AchievementStoreJson, UnlockListIsAllOrNothing)
{
    EXPECT_EQ(AchievementStore::decodeUnlocks(R"([{"id":"chatty","unlockedAt":5},{"id":"nope","unlockedAt":6}])"), std::nullopt);
    EXPECT_EQ(AchievementStore::decodeUnlocks(R"({"id":"chatty","unlockedAt":5})"), std::nullopt);
    // An empty array decodes to an empty list, which callers can tell apart from the nullopt of a
    // failed decode.
    EXPECT_EQ(AchievementStore::decodeUnlocks("[]"), QList<AchievementUnlock>{});
    const auto twice = AchievementStore::decodeUnlocks(R"([{"id":"chatty","unlockedAt":5},{"id":"chatty","unlockedAt":6}])");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->size(), 1); // each achievement at most once
}

TEST(AchievementStoreJson, ProgressNeedsAllNineIntegerCounters)
{
    AchievementProgressState p;
    p.startedGames = 1;
    p.completedRounds = 2;
    p.completedSoloGames = 3;
    p.completedVersusGames = 4;
    p.completedOnlineGames = 5;
    p.sentChatMessages = 6;
    p.revealPairUses = 7;
    p.consecutiveFlawlessSoloGames = 8;
    // Nine billion does not fit 32 bits, so the round trip fails if the counter is narrowed on the
    // way.
    p.totalMatchedPairs = 9'000'000'000;
    const QByteArray data = AchievementStore::encodeProgress(p);
    EXPECT_FALSE(data.contains('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(data).object().size(), 9);
    EXPECT_EQ(AchievementStore::decodeProgress(data), p);

    // Starting from a complete object and spoiling one key shows that this key alone causes the
    // rejection.
    QJsonObject missing = p.toJson();
    missing.remove("revealPairUses");
    EXPECT_FALSE(AchievementStore::decodeProgress(QJsonDocument(missing).toJson()));
    QJsonObject fraction = p.toJson();
    fraction.insert("startedGames", 1.5);
    EXPECT_FALSE(AchievementStore::decodeProgress(QJsonDocument(fraction).toJson()));
    EXPECT_FALSE(AchievementStore::decodeProgress("[]"));
}
