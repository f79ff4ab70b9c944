// Whole local games driven through the engine, checking what they leave in the results.
#include "model/ModelTestSupport.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using A = AchievementID;

namespace {

// Keeps the order of the unlocks, so that tests can compare the sequence and not just the set.
QList<AchievementID> ids(const QList<AchievementUnlock>& unlocks)
{
    QList<AchievementID> out;
    for (const auto& u : unlocks)
        out.append(u.id);
    return out;
}

// Sets up the shortest game, one round at card setting 1, on a deck of 20 written for the test.
// The settings are in place before a test calls makeGame().
class ResultsGameTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        writeDeck(QStringLiteral("Animals"), 20);
        useDeck(QStringLiteral("Animals"));
        tp.settings.setInteger(QStringLiteral("AmountCards"), 1);
        tp.settings.setInteger(QStringLiteral("AmountRounds"), 1);
    }
    // Counts by the end of the path, because other sounds are recorded in the same list and the
    // folder in front does not matter.
    int achievementSounds() const
    {
        return int(std::count_if(tp.sounds.played.cbegin(), tp.sounds.played.cend(),
                                 [](const FakeSounds::Played& p) { return p.filePath.endsWith(QStringLiteral("got_achievement.mp3")); }));
    }
};

} // namespace

TEST_F(ResultsGameTest, FirstFastFlawlessSoloGameUnlocksInOrderEndingOnHighscoreEntry)
{
    enableAllSounds();
    makeGame().setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    ASSERT_TRUE(game->isGameActive());
    EXPECT_EQ(ids(game->unlockedAchievements()), QList<A>{A::firstGame});

    tap(firstUnmatched()); // starts the clock
    // All of the game's time passes here, between the two taps of the first pair. The rest of the
    // board is cleared without adding a second, hence exactly 25 below.
    tp.scheduler.advance(25s);
    tap(partnerOf(firstUnmatched()));
    clearBoard();
    ASSERT_TRUE(game->gameCompleted());
    ASSERT_EQ(game->elapsedSeconds(), 25);

    // The order matters: firstGame comes at the start, and highscoreEntry comes last, so it is the
    // one reported as latest. Seven unlocks also mean seven sounds.
    EXPECT_EQ(ids(game->unlockedAchievements()), (QList<A>{A::firstGame, A::firstRound, A::allRoundsCompleted, A::flawlessVictory,
                                                             A::speedRunner, A::lightningMind, A::highscoreEntry}));
    EXPECT_EQ(game->latestUnlockedAchievement(), A::highscoreEntry);
    EXPECT_EQ(achievementSounds(), 7);
    EXPECT_EQ(game->achievementProgress().totalMatchedPairs, 6);
    ASSERT_EQ(game->bestTimeScores().size(), 1);
    EXPECT_EQ(game->bestTimeScores().at(0).elapsedSeconds, 25);
    EXPECT_EQ(game->bestTimeScores().at(0).failedAttempts, 0);

    // The latest unlock is only a passing notice, gone after three seconds of scheduler time.
    tp.scheduler.advance(3s);
    EXPECT_EQ(game->latestUnlockedAchievement(), std::nullopt);
}

TEST_F(ResultsGameTest, OnlyTheFinalBoardCountsTowardsMatchedPairs)
{
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 3);
    makeGame().setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    for (int round = 0; round < 3; ++round)
        clearBoard();
    ASSERT_TRUE(game->gameCompleted());
    EXPECT_EQ(game->achievementProgress().completedRounds, 3);
    // Three boards of 6 pairs make 18 matches, yet the total grows by 6, the last board alone. The
    // rounds are counted in full, and the whole game leaves one result.
    EXPECT_EQ(game->achievementProgress().totalMatchedPairs, 6);
    EXPECT_EQ(game->allStoredHighscores().size(), 1);
    EXPECT_EQ(game->allStoredHighscores().at(0).amountRounds, 3);
}

TEST_F(ResultsGameTest, VersusGameEndedEarlyIsStoredButNotCountedAsCompleted)
{
    makeGame().setIsVersusMode(true);
    game->setPlayerOneName(QStringLiteral("Ada"));
    game->setPlayerTwoName(QStringLiteral("Bo"));
    game->startNewGame();
    EXPECT_EQ(ids(game->unlockedAchievements()), (QList<A>{A::firstGame, A::firstVersusGame}));
    // One pair for the first player makes it 1 to 0, so ending the game now gives a winner and not
    // a draw.
    matchOnePair();
    game->endGame();

    const auto stored = game->allStoredHighscores();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).gameMode, "versus");
    EXPECT_EQ(stored.at(0).winnerName, QStringLiteral("Ada"));
    EXPECT_EQ(stored.at(0).firstPlayerScore, 1);
    EXPECT_EQ(stored.at(0).secondPlayerScore, 0);
    EXPECT_TRUE(game->hasUnlockedAchievement(A::highscoreEntry));
    // Ending early stores the result and unlocks highscoreEntry, but the counter of completed
    // versus games stays at zero.
    EXPECT_EQ(game->achievementProgress().completedVersusGames, 0);
    EXPECT_EQ(game->bestVersusScores().size(), 1);
}
