/*
 * Tests achievements as the game model handles them: recording an event raises counters, unlocks
 * achievements, shows the newest as a banner and stores the result in the settings. The tests
 * drive a manual scheduler instead of waiting, and look at the raw stored bytes or build a second
 * model to see what was saved. Settings that should be found at load time must be written before
 * the first call to game(), since that call creates the model.
 */
#include "model/MemoryGame.h"
#include "results/AchievementStore.h"
#include "support/TestPlatform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using A = AchievementID;

namespace {

const QString kUnlocked = QString::fromLatin1(MemoryGame::achievementsKey);
const QString kProgress = QString::fromLatin1(MemoryGame::achievementProgressKey);

// Drops the unlock times, which depend on the clock, and keeps the order, so tests can compare
// with a fixed list.
QList<AchievementID> ids(const QList<AchievementUnlock>& unlocks)
{
    QList<AchievementID> out;
    for (const auto& u : unlocks)
        out.append(u.id);
    return out;
}

class AchievementsModelTest : public ::testing::Test {
protected:
    // Created on first use, so a test can fill the settings before the model reads them. Later
    // calls return the same model.
    MemoryGame& game()
    {
        if (!m_game)
            m_game = std::make_unique<MemoryGame>(test.platform());
        return *m_game;
    }
    // Builds a second model over the same settings while the first may still exist. It shares no
    // memory state with the first, so what it reports must have been stored.
    std::unique_ptr<MemoryGame> restart()
    {
        return std::make_unique<MemoryGame>(test.platform());
    }

    // Declared before the model so that it is destroyed after it: members are destroyed in reverse
    // order, and the model is built on this platform.
    TestPlatform test;
    std::unique_ptr<MemoryGame> m_game;
};

} // namespace

TEST_F(AchievementsModelTest, FirstSoloGameUnlocksInOrderAndTheBannerEndsOnHighscoreEntry)
{
    QSignalSpy banner(&game(), &MemoryGame::latestUnlockedAchievementChanged);
    game().setPlayerName(QStringLiteral("Ada"));
    game().recordGameStarted();
    game().recordRoundCompleted();
    game().recordSoloGameCompleted();
    game().storeCurrentResult();
    EXPECT_EQ(ids(game().unlockedAchievements()), (QList<A>{A::firstGame, A::firstRound, A::allRoundsCompleted, A::flawlessVictory, A::highscoreEntry}));
    EXPECT_EQ(game().latestUnlockedAchievement(), A::highscoreEntry);
    // The signal comes once for each of the five unlocks, even though they follow one another
    // without any time passing.
    EXPECT_EQ(banner.count(), 5);
    EXPECT_EQ(game().achievementProgress().startedGames, 1);
    EXPECT_EQ(game().achievementProgress().completedRounds, 1);
    EXPECT_EQ(game().achievementProgress().consecutiveFlawlessSoloGames, 1);

    test.scheduler.advance(3000ms);
    EXPECT_EQ(game().latestUnlockedAchievement(), std::nullopt);
}

TEST_F(AchievementsModelTest, TenthStartedGameUnlocksTenGamesOnce)
{
    for (int i = 0; i < 9; ++i)
        game().recordGameStarted();
    EXPECT_FALSE(game().hasUnlockedAchievement(A::tenGames));
    game().recordGameStarted();
    EXPECT_TRUE(game().hasUnlockedAchievement(A::tenGames));
    // The eleventh start still meets the condition for ten games. Comparing the whole list, times
    // included, shows that the repeat neither adds an entry nor renews the old one.
    const auto before = game().unlockedAchievements();
    game().recordGameStarted();
    EXPECT_EQ(game().unlockedAchievements(), before);
    EXPECT_EQ(game().achievementProgress().startedGames, 11);
}

TEST_F(AchievementsModelTest, ALaterUnlockKeepsTheBannerForItsOwnThreeSeconds)
{
    game().unlockAchievement(A::chatty);
    // The first banner is due to end at 3000 ms and the second, shown at 2000 ms, at 5000 ms. The
    // steps below stop at 3000, 4999 and 5000 ms to check both sides of the second limit.
    test.scheduler.advance(2000ms);
    game().unlockAchievement(A::soloVeteran);
    test.scheduler.advance(1000ms); // the first unlock's timer runs and leaves the newer banner
    EXPECT_EQ(game().latestUnlockedAchievement(), A::soloVeteran);
    test.scheduler.advance(1999ms);
    EXPECT_EQ(game().latestUnlockedAchievement(), A::soloVeteran);
    test.scheduler.advance(1ms);
    EXPECT_EQ(game().latestUnlockedAchievement(), std::nullopt);
}

TEST_F(AchievementsModelTest, RepeatedUnlockChangesNothing)
{
    game().unlockAchievement(A::chatty);
    // Lets the first banner run out, so that a banner or timer started by the repeated unlock
    // would show up in the counts below.
    test.scheduler.advance(3000ms);
    const QByteArray stored = test.settings.data(kUnlocked);
    QSignalSpy banner(&game(), &MemoryGame::latestUnlockedAchievementChanged);
    game().unlockAchievement(A::chatty);
    EXPECT_EQ(banner.count(), 0);
    EXPECT_EQ(test.settings.data(kUnlocked), stored);
    EXPECT_EQ(test.scheduler.pendingCount(), 0);
}

TEST_F(AchievementsModelTest, BannerTimerOutlivingTheModelDoesNothing)
{
    game().unlockAchievement(A::chatty);
    // Destroys the model while its banner timer is still pending. The scheduler belongs to the
    // platform and lives on, so the callback must notice that its model is gone; reaching the end
    // without a crash is the check.
    m_game.reset();
    test.scheduler.advance(3000ms);
    SUCCEED();
}

TEST_F(AchievementsModelTest, UnlocksAndCountersSurviveARestartAsJsonData)
{
    game().recordChatMessageSent();
    game().recordRevealPairUsed();
    const auto unlocks = game().unlockedAchievements();

    const auto stored = test.settings.dataValue(kUnlocked);
    ASSERT_TRUE(stored);
    const QJsonArray array = QJsonDocument::fromJson(*stored).array();
    // Only the chat message unlocks something here. One use of the reveal raises its counter but
    // stays below the first tier of 5.
    ASSERT_EQ(array.size(), 1);
    EXPECT_EQ(array.at(0).toObject().value("id").toString(), "firstChatMessage");
    const double seconds = array.at(0).toObject().value("unlockedAt").toDouble();
    // 978307200000 is the start of 2001 in Unix milliseconds, so the subtraction moves the current
    // time to the stored scale. The 60 seconds of tolerance cover the time between the unlock and
    // this line.
    const double expected = (QDateTime::currentMSecsSinceEpoch() - 978307200000.0) / 1000.0;
    EXPECT_NEAR(seconds, expected, 60.0);
    ASSERT_TRUE(test.settings.dataValue(kProgress));

    const auto again = restart();
    EXPECT_EQ(again->unlockedAchievements(), unlocks);
    // The banner is not part of the stored state, so a restart does not announce old unlocks
    // again.
    EXPECT_EQ(again->latestUnlockedAchievement(), std::nullopt);
    EXPECT_EQ(again->achievementProgress().sentChatMessages, 1);
    EXPECT_EQ(again->achievementProgress().revealPairUses, 1);
}

TEST_F(AchievementsModelTest, UnknownStoredIdLoadsAsEmptyAndIsKeptBeforeTheNextSave)
{
    const QByteArray old = R"([{"id":"firstGame","unlockedAt":1},{"id":"fromTheFuture","unlockedAt":2}])";
    // Both values must be in place before game() is first called below. The list fails on its one
    // unknown id, and the progress on the counters that it lacks.
    test.settings.setData(kUnlocked, old);
    test.settings.setData(kProgress, R"({"startedGames":4})");
    EXPECT_TRUE(game().unlockedAchievements().isEmpty());
    EXPECT_EQ(game().achievementProgress(), AchievementProgressState{});

    // Starting a game changes both stored values, the counter and the firstGame unlock, so both
    // old values must be copied to their backup keys before they are overwritten.
    game().recordGameStarted();
    EXPECT_EQ(test.settings.data(AchievementStore::backupKey(kUnlocked)), old);
    EXPECT_EQ(test.settings.data(AchievementStore::backupKey(kProgress)), R"({"startedGames":4})");
    EXPECT_EQ(ids(restart()->unlockedAchievements()), QList<A>{A::firstGame});

    // Later saves leave the kept values alone.
    game().recordGameStarted();
    // By now the stored list is one that the model wrote and can read, so there is nothing new to
    // keep and the first backup must survive.
    EXPECT_EQ(test.settings.data(AchievementStore::backupKey(kUnlocked)), old);
}

TEST_F(AchievementsModelTest, AValueOfAnotherTypeIsKeptAsIs)
{
    test.settings.setText(kProgress, QStringLiteral("not data"));
    // The backup key is already taken, so the new copy has to go under the same key with -2 added,
    // leaving the earlier one untouched.
    test.settings.setData(AchievementStore::backupKey(kProgress), "an earlier kept value");
    game().recordRoundCompleted();
    EXPECT_EQ(test.settings.data(AchievementStore::backupKey(kProgress)), "an earlier kept value");
    // The copy is read back as text, because the value keeps its stored type and is not turned
    // into data.
    EXPECT_EQ(test.settings.text(AchievementStore::backupKey(kProgress) + "-2"), "not data");
    EXPECT_EQ(restart()->achievementProgress().completedRounds, 1);
}

TEST_F(AchievementsModelTest, ServerCountersReplaceLocalOnesAndUnlockOnlyWhatTheyReach)
{
    AchievementProgressState server;
    server.completedOnlineGames = 5;
    game().replaceAchievementProgress(server);
    EXPECT_EQ(ids(game().unlockedAchievements()), (QList<A>{A::firstOnlineGame, A::onlineRegular}));
    EXPECT_EQ(game().achievementProgress(), server);

    for (int i = 0; i < 3; ++i)
        game().recordGameStarted();
    const auto before = game().unlockedAchievements();
    // Apart from one started game these counters are zero, so completedOnlineGames falls from 5 to
    // 0. The achievements it had unlocked stay, since lower counters never take an unlock back.
    AchievementProgressState lower;
    lower.startedGames = 1;
    game().replaceAchievementProgress(lower);
    EXPECT_EQ(game().achievementProgress(), lower);
    EXPECT_EQ(game().unlockedAchievements(), before);
    EXPECT_EQ(restart()->achievementProgress(), lower);
}
