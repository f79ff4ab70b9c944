/*
 * Runs the game model against a real highscores.json in the test platform's data folder and
 * compares three views of the same results: the file itself, the ranked lists and the full stored
 * list. Tests prepare settings and files first, then store, reload or reset through the model. The
 * lists are a snapshot: storing a result or reloading changes them, while a change of settings or
 * mode alone does not. Several tests break the storage on purpose to pin what survives.
 */
#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "results/HighscoreFile.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/HighscoreEntries.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr auto names = HighscoreEntries::playerNames;
// Fixes failed attempts at 0, so entries differ only in mode, name, time and settings.
HighscoreEntry stored(const QString& mode, const QString& name, qint64 seconds, qint64 cards, qint64 rounds)
{
    return HighscoreEntries::withMode(mode, name, seconds, 0, cards, rounds);
}

// Every test starts at 2 cards and 3 rounds, so a seeded entry needs exactly these values to show
// up before the settings change.
class HighscoresModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test.settings.setInteger(QStringLiteral("AmountCards"), 2);
        test.settings.setInteger(QStringLiteral("AmountRounds"), 3);
    }
    // Builds the model on first use, so that a test can seed the file, remove the data folder or
    // block it before the model exists. Later calls return the same instance, whose lists
    // therefore carry over between steps.
    MemoryGame& game()
    {
        if (!m_game)
            m_game = std::make_unique<MemoryGame>(test.platform());
        return *m_game;
    }
    QString filePath() const { return QDir(test.dataFolderPath()).filePath(QStringLiteral("highscores.json")); }
    // Reads the file from disk and not through the model. A file that is absent or holds no array
    // gives an empty array, so later lookups yield empty values and the expectations fail without
    // a crash.
    QJsonArray fileArray() const
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array() : QJsonArray();
    }
    void seed(const QList<HighscoreEntry>& entries) { writeFile(HighscoreFile::encode(entries)); }
    // Creates the folder first, because opening a file for writing does not create its parents. A
    // failed ASSERT_TRUE leaves only this helper; the calling test runs on, already marked as
    // failed.
    void writeFile(const QByteArray& bytes)
    {
        QDir().mkpath(test.dataFolderPath());
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Declared before m_game so that it is destroyed after the model, which was built from its
    // platform.
    TestPlatform test;
    std::unique_ptr<MemoryGame> m_game;
};

} // namespace

TEST_F(HighscoresModelTest, FirstSoloResultCreatesFolderAndFileWithTheSevenKeys)
{
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
    // Removes the folder after the model has been built, so the store itself has to create it
    // again.
    ASSERT_TRUE(QDir(test.dataFolderPath()).removeRecursively());
    game().setPlayerName(QStringLiteral("  Ada \n"));
    game().storeCurrentResult();

    ASSERT_TRUE(QFile::exists(filePath()));
    const QJsonArray array = fileArray();
    ASSERT_EQ(array.size(), 1);
    const QJsonObject o = array.at(0).toObject();
    // The exact count catches extra keys too, such as a winnerName in a solo result.
    EXPECT_EQ(o.size(), 7);
    EXPECT_EQ(o.value("gameMode").toString(), "solo");
    EXPECT_EQ(o.value("playerName").toString(), "Ada");
    EXPECT_EQ(o.value("amountCards").toInteger(), 2);
    EXPECT_EQ(o.value("amountRounds").toInteger(), 3);
    EXPECT_EQ(names(game().bestTimeScores()), QStringList{"Ada"});
    EXPECT_EQ(names(game().bestFailureScores()), QStringList{"Ada"});
    EXPECT_TRUE(game().hasUnlockedAchievement(AchievementID::highscoreEntry));
}

TEST_F(HighscoresModelTest, EmptySoloNameIsStoredAsUnknownPlayer)
{
    // Only whitespace: trimming leaves nothing, so the localized placeholder is stored instead.
    game().setPlayerName(QStringLiteral(" \t "));
    game().storeCurrentResult();
    EXPECT_EQ(fileArray().at(0).toObject().value("playerName").toString(), Localization::text("unknown_player"));
}

TEST_F(HighscoresModelTest, VersusGameAtNilNilIsADrawWithoutWinnerName)
{
    game().setPlayerOneName(QStringLiteral(" Ada "));
    game().setIsVersusMode(true);
    game().storeVersusResult();

    const QJsonObject o = fileArray().at(0).toObject();
    EXPECT_FALSE(o.contains("winnerName"));
    EXPECT_EQ(o.value("gameMode").toString(), "versus");
    EXPECT_EQ(o.value("playerName").toString(), "Ada");
    EXPECT_EQ(o.value("secondPlayerName").toString(), Localization::text("player_two"));
    // The fallback of -1 tells a stored 0 from a missing key, which would otherwise also read as
    // 0.
    EXPECT_EQ(o.value("firstPlayerScore").toInteger(-1), 0);
    EXPECT_EQ(o.value("secondPlayerScore").toInteger(-1), 0);
    EXPECT_EQ(names(game().bestVersusScores()), QStringList{"Ada"});
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
}

TEST_F(HighscoresModelTest, ListsShowOnlyTheCurrentSettingsUntilTheyChange)
{
    // With 2 cards and 3 rounds only here fits in solo mode: otherCards differs in cards,
    // otherRounds in rounds and duel in mode. The last two are as quick as otherCards, so time
    // alone could not explain the result.
    seed({stored("solo", "here", 5, 2, 3), stored("solo", "otherCards", 1, 4, 3), stored("solo", "otherRounds", 1, 2, 1),
          stored("versus", "duel", 1, 2, 3)});
    EXPECT_EQ(names(game().bestTimeScores()), QStringList{"here"});
    EXPECT_TRUE(game().bestVersusScores().isEmpty());

    test.settings.setInteger(QStringLiteral("AmountCards"), 4);
    game().reloadHighscoresForCurrentSettings();
    EXPECT_EQ(names(game().bestTimeScores()), QStringList{"otherCards"});

    test.settings.setInteger(QStringLiteral("AmountCards"), 2);
    game().setIsVersusMode(true);
    EXPECT_EQ(names(game().bestTimeScores()), QStringList{"otherCards"}); // the switch rebuilds nothing
    game().reloadHighscoresForCurrentSettings();
    EXPECT_EQ(names(game().bestVersusScores()), QStringList{"duel"});
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
    EXPECT_TRUE(game().bestFailureScores().isEmpty());
}

TEST_F(HighscoresModelTest, UndecodableFileEmptiesSoloListsKeepsVersusAndSurvivesTheNextStore)
{
    seed({stored("versus", "duel", 1, 2, 3)});
    game().setIsVersusMode(true);
    game().reloadHighscoresForCurrentSettings();
    ASSERT_EQ(game().bestVersusScores().size(), 1);

    // Cut off in the middle of an object, so the JSON cannot be parsed. The reload keeps duel in
    // the versus list although the stored entries now read as empty.
    writeFile("[{\"truncated\":");
    game().reloadHighscoresForCurrentSettings();
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
    EXPECT_EQ(game().bestVersusScores().size(), 1);
    EXPECT_TRUE(game().allStoredHighscores().isEmpty());

    // Storing must not overwrite bytes it could not read: they are moved aside under a suffixed
    // name, and a new file starts with this one result.
    game().storeVersusResult();
    const QStringList aside = QDir(test.dataFolderPath()).entryList({QStringLiteral("highscores.json.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(test.dataFolderPath()).filePath(aside.at(0)));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "[{\"truncated\":");
    EXPECT_EQ(game().allStoredHighscores().size(), 1);
}

TEST_F(HighscoresModelTest, ResetEmptiesSoloListsAndRemovesTheFile)
{
    seed({stored("solo", "a", 5, 2, 3)});
    ASSERT_EQ(game().bestTimeScores().size(), 1);
    game().resetHighscores();
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
    EXPECT_TRUE(game().bestFailureScores().isEmpty());
    EXPECT_FALSE(QFile::exists(filePath()));
    game().resetHighscores(); // nothing there: still fine
    EXPECT_TRUE(game().allStoredHighscores().isEmpty());
}

TEST_F(HighscoresModelTest, WithoutADataFolderNothingIsStoredAndNothingBreaks)
{
    // Must come before the first call of game(), so that the model never sees a folder. Each
    // operation then has to cope without one, and the achievement still unlocks although nothing
    // is stored.
    test.withoutDataFolder();
    EXPECT_FALSE(game().highscoreFileURL());
    EXPECT_FALSE(game().highscoreFolderURL());
    game().storeCurrentResult();
    game().storeVersusResult();
    game().reloadHighscoresForCurrentSettings();
    game().resetHighscores();
    EXPECT_TRUE(game().allStoredHighscores().isEmpty());
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(test.dataFolderPath()));
    EXPECT_TRUE(game().hasUnlockedAchievement(AchievementID::highscoreEntry));
}

// A plain file where the folder should be: the read and the write both fail.
TEST_F(HighscoresModelTest, AFailedWriteStillListsTheNewResultAndUnlocks)
{
    // Only the parent folder is created, which leaves the data folder's own path free for the
    // blocking file.
    QDir().mkpath(QFileInfo(test.dataFolderPath()).path());
    QFile blocker(test.dataFolderPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    game().setPlayerName(QStringLiteral("Ada"));
    game().storeCurrentResult();
    // The new result is listed from memory, since the write could not succeed.
    EXPECT_EQ(names(game().bestTimeScores()), QStringList{"Ada"});
    EXPECT_EQ(names(game().bestFailureScores()), QStringList{"Ada"});
    EXPECT_TRUE(game().hasUnlockedAchievement(AchievementID::highscoreEntry));
    EXPECT_TRUE(QFileInfo(test.dataFolderPath()).isFile());
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "not a folder");

    // The next rebuild reads the file that was never written.
    game().reloadHighscoresForCurrentSettings();
    EXPECT_TRUE(game().bestTimeScores().isEmpty());
}

TEST_F(HighscoresModelTest, AllStoredHighscoresAreInFileOrderAcrossSettings)
{
    // first takes 9 seconds and second takes 1, so sorting by time would swap them. Their modes
    // and settings differ as well, which shows that the full list is not filtered; the new result
    // goes to the end.
    seed({stored("solo", "first", 9, 1, 1), stored("versus", "second", 1, 6, 9)});
    game().storeCurrentResult();
    EXPECT_EQ(names(game().allStoredHighscores()), (QStringList{"first", "second", Localization::text("unknown_player")}));
    EXPECT_EQ(game().highscoreFileURL(), filePath());
}
