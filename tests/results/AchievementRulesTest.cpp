/*
 * Exercises the rules that turn game events into achievements. An event function takes the
 * counters by reference, updates them and returns the ids whose conditions now hold, in a fixed
 * order that the tests compare exactly. The result depends on the counters alone and not on
 * earlier unlocks, so the same id can be returned again. The server variant looks at counters as
 * they stand and covers fewer achievements. Counter fields that a test does not set start at zero.
 */
#include "results/AchievementRules.h"

#include <gtest/gtest.h>

#include <limits>

using A = AchievementID;
using Ids = QList<AchievementID>;

TEST(AchievementRules, FirstFastFlawlessSoloGameUnlocksInTheRuleOrder)
{
    AchievementProgressState p;
    EXPECT_EQ(AchievementRules::gameStarted(p, false), Ids{A::firstGame});
    EXPECT_EQ(AchievementRules::roundCompleted(p), Ids{A::firstRound});
    // 25 seconds is inside both speed limits, and 12 matched cards make the 6 pairs checked below.
    // With 99 credits the wallet is one short of the 100 that bring creditHoarder in a later test.
    const SoloGameFacts game{.failedAttempts = 0, .elapsedSeconds = 25, .matchedCardsOnFinalBoard = 12, .credits = 99};
    EXPECT_EQ(AchievementRules::soloGameCompleted(p, game), (Ids{A::allRoundsCompleted, A::flawlessVictory, A::speedRunner, A::lightningMind}));
    EXPECT_EQ(p.totalMatchedPairs, 6);
    EXPECT_EQ(p.consecutiveFlawlessSoloGames, 1);
    EXPECT_EQ(p.completedSoloGames, 1);
}

TEST(AchievementRules, StartedGameThresholdsAreAtLeast)
{
    struct Case {
        qint64 before;
        Ids expected;
    };
    // The counter is raised before it is compared: 8 becomes 9 and misses tenGames, while 9
    // becomes 10 and reaches it. Lower tiers stay in the result once they are passed.
    const std::vector<Case> cases{
        {8, {A::firstGame}},
        {9, {A::firstGame, A::tenGames}},
        {10, {A::firstGame, A::tenGames}}, // already unlocked then; the model ignores repeats
        {19, {A::firstGame, A::tenGames, A::twentyGames}},
        {49, {A::firstGame, A::tenGames, A::twentyGames, A::fiftyGames}},
    };
    for (const auto& c : cases) {
        AchievementProgressState p;
        p.startedGames = c.before;
        EXPECT_EQ(AchievementRules::gameStarted(p, false), c.expected) << c.before;
        EXPECT_EQ(p.startedGames, c.before + 1);
    }
    AchievementProgressState p;
    // The flag marks a versus game, which earns its own achievement at the start and not on
    // completion.
    EXPECT_EQ(AchievementRules::gameStarted(p, true), (Ids{A::firstGame, A::firstVersusGame}));
}

TEST(AchievementRules, SpeedAchievementsNeedAPositiveClock)
{
    // Both limits are inclusive: 30 seconds still earns lightningMind and 60 still earns
    // speedRunner, while 31 and 61 each lose one. A clock of 0 earns neither, although it is below
    // both limits.
    const std::vector<std::pair<qint64, Ids>> cases{
        {0, {A::allRoundsCompleted}},
        {1, {A::allRoundsCompleted, A::speedRunner, A::lightningMind}},
        {30, {A::allRoundsCompleted, A::speedRunner, A::lightningMind}},
        {31, {A::allRoundsCompleted, A::speedRunner}},
        {60, {A::allRoundsCompleted, A::speedRunner}},
        {61, {A::allRoundsCompleted}},
    };
    for (const auto& [seconds, expected] : cases) {
        AchievementProgressState p;
        // Two failed attempts keep flawlessVictory out of the results, so only the clock makes the
        // cases differ.
        EXPECT_EQ(AchievementRules::soloGameCompleted(p, {.failedAttempts = 2, .elapsedSeconds = seconds}), expected) << seconds;
    }
}

TEST(AchievementRules, FlawlessStreakCountsOnlyConsecutiveGames)
{
    AchievementProgressState p;
    const SoloGameFacts flawless{.failedAttempts = 0, .elapsedSeconds = 100};
    const SoloGameFacts failed{.failedAttempts = 1, .elapsedSeconds = 100};
    AchievementRules::soloGameCompleted(p, flawless);
    AchievementRules::soloGameCompleted(p, flawless);
    // One failed attempt sets the streak back to zero, so the two flawless games before it no
    // longer count.
    AchievementRules::soloGameCompleted(p, failed);
    EXPECT_EQ(p.consecutiveFlawlessSoloGames, 0);
    AchievementRules::soloGameCompleted(p, flawless);
    EXPECT_FALSE(AchievementRules::soloGameCompleted(p, flawless).contains(A::perfectStreak));
    // This is the third flawless game since the reset, which completes the streak, and the sixth
    // game overall, which is enough for soloVeteran.
    EXPECT_EQ(AchievementRules::soloGameCompleted(p, flawless), (Ids{A::soloVeteran, A::allRoundsCompleted, A::flawlessVictory, A::perfectStreak}));
}

TEST(AchievementRules, CountersAndWalletOfASoloGameUnlockTheirTiersLast)
{
    AchievementProgressState p;
    p.completedSoloGames = 24;
    p.totalMatchedPairs = 95;
    p.consecutiveFlawlessSoloGames = 2;
    // This game takes several counters to their limits at once: 24 games become 25, 95 pairs
    // become 100 and a streak of 2 becomes 3. The 100 credits are just enough, and the zero clock
    // keeps the speed achievements out.
    const SoloGameFacts game{.failedAttempts = 0, .elapsedSeconds = 0, .matchedCardsOnFinalBoard = 11, .credits = 100};
    EXPECT_EQ(AchievementRules::soloGameCompleted(p, game), (Ids{A::soloVeteran, A::soloMaster, A::allRoundsCompleted, A::flawlessVictory,
                                                                 A::perfectStreak, A::pairCollector, A::creditHoarder}));
    EXPECT_EQ(p.totalMatchedPairs, 100); // 11 matched cards: 5 pairs
}

TEST(AchievementRules, VersusChatAndRevealPairTiers)
{
    AchievementProgressState p;
    // The first call makes 9 games and the second makes 10, where versusRegular begins. The empty
    // first result also shows that completing a versus game does not return firstVersusGame.
    p.completedVersusGames = 8;
    EXPECT_EQ(AchievementRules::versusGameCompleted(p), Ids{});
    EXPECT_EQ(AchievementRules::versusGameCompleted(p), Ids{A::versusRegular});

    p.sentChatMessages = 60; // as a server may set it: all tiers come with the next message
    EXPECT_EQ(AchievementRules::chatMessageSent(p), (Ids{A::firstChatMessage, A::chatty, A::superChatty}));

    // Uses go from 3 to 4 without a result, then to 5 for the first tier. Further down, 19 becomes
    // 20 and all three tiers are returned together.
    p.revealPairUses = 3;
    EXPECT_EQ(AchievementRules::revealPairUsed(p), Ids{});
    EXPECT_EQ(AchievementRules::revealPairUsed(p), Ids{A::revealPairCurious});
    p.revealPairUses = 19;
    EXPECT_EQ(AchievementRules::revealPairUsed(p), (Ids{A::revealPairCurious, A::revealPairExpert, A::revealPairMaster}));
}

TEST(AchievementRules, ServerCountersUnlockTheirGroupsButNeverChatRevealOrStreak)
{
    AchievementProgressState online;
    online.completedOnlineGames = 5;
    EXPECT_EQ(AchievementRules::serverProgress(online), (Ids{A::firstOnlineGame, A::onlineRegular}));

    // All nine counters are high enough for their tiers, so what is absent from the result is
    // absent by rule. Besides chat, reveal and streak ids, firstVersusGame is not returned either,
    // even with 10 completed versus games.
    AchievementProgressState all;
    all.startedGames = 50;
    all.completedRounds = 100;
    all.completedOnlineGames = 25;
    all.completedSoloGames = 25;
    all.completedVersusGames = 10;
    all.totalMatchedPairs = 100;
    all.sentChatMessages = 60;
    all.revealPairUses = 30;
    all.consecutiveFlawlessSoloGames = 9;
    EXPECT_EQ(AchievementRules::serverProgress(all),
              (Ids{A::firstGame, A::tenGames, A::twentyGames, A::fiftyGames, A::firstRound, A::hundredRounds, A::firstOnlineGame,
                   A::onlineRegular, A::onlineVeteran, A::soloVeteran, A::soloMaster, A::versusRegular, A::pairCollector}));
    EXPECT_EQ(AchievementRules::serverProgress({}), Ids{});
}

TEST(AchievementRules, HugeServerCountersStopAtTheLargestValue)
{
    AchievementProgressState p;
    p.startedGames = std::numeric_limits<qint64>::max();
    // 40 matched cards add 20 pairs, but only 1 fits below the largest value. Plain signed
    // addition would overflow, which is undefined in C++, so the counter has to stop at the
    // maximum.
    p.totalMatchedPairs = std::numeric_limits<qint64>::max() - 1;
    AchievementRules::gameStarted(p, false);
    AchievementRules::soloGameCompleted(p, {.matchedCardsOnFinalBoard = 40});
    EXPECT_EQ(p.startedGames, std::numeric_limits<qint64>::max());
    EXPECT_EQ(p.totalMatchedPairs, std::numeric_limits<qint64>::max());
}
