// The model's highscore records and achievements.
#include "model/MemoryGame.h"

#include "platform/Localization.h"
#include "platform/Logging.h"
#include "platform/Settings.h"
#include "results/AchievementRules.h"
#include "results/AchievementStore.h"
#include "results/HighscoreFile.h"
#include "results/HighscoreRanking.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace {
constexpr std::chrono::milliseconds kBannerDuration{3000};
} // namespace

// ---- highscores

std::optional<QString> MemoryGame::highscoreFolderURL() const
{
    return HighscoreFile(m_platform.dataFolder).folderPath();
}

std::optional<QString> MemoryGame::highscoreFileURL() const
{
    return HighscoreFile(m_platform.dataFolder).filePath();
}

QList<HighscoreEntry> MemoryGame::allStoredHighscores() const
{
    return HighscoreFile(m_platform.dataFolder).entries();
}

void MemoryGame::storeCurrentResult()
{
    HighscoreEntry entry;
    entry.gameMode = QStringLiteral("solo");
    const QString name = m_playerName.trimmed();
    // A name made only of blanks is trimmed to nothing and stored as the localized text for an
    // unknown player.
    entry.playerName = name.isEmpty() ? Localization::text("unknown_player") : name;
    entry.elapsedSeconds = m_elapsedSeconds;
    entry.failedAttempts = m_failedAttempts;
    entry.amountCards = amountCards();
    entry.amountRounds = configuredMaxRounds();
    appendHighscoreEntry(entry);
}

// The names are read with at(), so playerNames() must return at least two; a missing score reads
// as 0.
void MemoryGame::storeVersusResult()
{
    const QStringList names = playerNames();
    const qint64 s1 = m_playerScores.value(0);
    const qint64 s2 = m_playerScores.value(1);
    HighscoreEntry entry;
    entry.gameMode = QStringLiteral("versus");
    entry.playerName = names.at(0);
    entry.secondPlayerName = names.at(1);
    // With 5 to 3 the first name wins, with 3 to 5 the second; at 4 to 4 neither branch runs and
    // winnerName keeps its default.
    if (s1 > s2)
        entry.winnerName = names.at(0);
    else if (s2 > s1)
        entry.winnerName = names.at(1);
    entry.elapsedSeconds = m_elapsedSeconds;
    entry.failedAttempts = m_failedAttempts;
    entry.firstPlayerScore = s1;
    entry.secondPlayerScore = s2;
    entry.amountCards = amountCards();
    entry.amountRounds = configuredMaxRounds();
    appendHighscoreEntry(entry);
}

// Solo and versus results both end here. The unlock is requested each time, but unlockAchievement
// returns early once the id is held.
void MemoryGame::appendHighscoreEntry(const HighscoreEntry& entry)
{
    // The lists follow the list meant to be stored, also when writing it failed.
    updateHighscoreLists(HighscoreFile(m_platform.dataFolder).append(entry));
    unlockAchievement(AchievementID::highscoreEntry);
}

// Ranks the given list for the current layout, round count and mode, and fills only the lists of
// that mode. The others are emptied, so no scores of the other mode stay behind.
void MemoryGame::updateHighscoreLists(const QList<HighscoreEntry>& entries)
{
    const HighscoreLists lists = HighscoreRanking::rank(entries, {amountCards(), configuredMaxRounds(), m_isVersusMode});
    if (m_isVersusMode) {
        setBestVersusScores(lists.bestVersus);
        setBestTimeScores({});
        setBestFailureScores({});
    } else {
        setBestTimeScores(lists.bestTime);
        setBestFailureScores(lists.bestFailure);
        setBestVersusScores({});
    }
}

// Ranks the stored entries with the settings in force now, so it has to run after the layout,
// round count or mode has changed, not before.
void MemoryGame::reloadHighscoresForCurrentSettings()
{
    const auto entries = HighscoreFile(m_platform.dataFolder).load();
    if (!entries) {
        setBestTimeScores({});
        setBestFailureScores({});
        return;
    }
    updateHighscoreLists(*entries);
}

void MemoryGame::resetHighscores()
{
    setBestTimeScores({});
    setBestFailureScores({});
    QString error;
    // A failed removal is only logged; the two lists above are already empty by then.
    if (!HighscoreFile(m_platform.dataFolder).remove(&error))
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Fehler beim Zurücksetzen der Highscores: ") + error;
}

// ---- achievements

namespace {
// One after another: each plays the sound and saves; the banner ends on the last.
void unlockInOrder(MemoryGame& game, const QList<AchievementID>& ids)
{
    for (const AchievementID id : ids)
        game.unlockAchievement(id);
}

AchievementStore achievementStore(Settings& settings)
{
    return AchievementStore(settings, QString::fromLatin1(MemoryGame::achievementsKey), QString::fromLatin1(MemoryGame::achievementProgressKey));
}
} // namespace

QList<AchievementUnlock> MemoryGame::loadUnlockedAchievements() const
{
    return achievementStore(m_platform.settings).loadUnlocks();
}

AchievementProgressState MemoryGame::loadAchievementProgress() const
{
    return achievementStore(m_platform.settings).loadProgress();
}

// Has to run before anything is recorded: saveAchievements writes the fields as they stand, so an
// earlier save would store the unloaded state. The latest unlock is cleared, so achievements read
// from the settings are not announced again.
void MemoryGame::loadAchievementsAtStart()
{
    m_unlockedAchievements = loadUnlockedAchievements();
    m_latestUnlockedAchievement.reset();
    m_achievementProgress = loadAchievementProgress();
}

void MemoryGame::saveAchievements()
{
    achievementStore(m_platform.settings).save(m_unlockedAchievements, m_achievementProgress);
}

bool MemoryGame::hasUnlockedAchievement(AchievementID id) const
{
    return std::any_of(m_unlockedAchievements.cbegin(), m_unlockedAchievements.cend(), [id](const AchievementUnlock& u) { return u.id == id; });
}

// Takes effect once per id; a repeated call returns before the sound, the save and the timer.
void MemoryGame::unlockAchievement(AchievementID id)
{
    if (hasUnlockedAchievement(id))
        return;
    // A copy is extended, so the field still holds the old list when the setter receives the new
    // one.
    QList<AchievementUnlock> unlocks = m_unlockedAchievements;
    unlocks.append(AchievementUnlock{id, QDateTime::currentDateTimeUtc()});
    setUnlockedAchievements(unlocks);
    setLatestUnlockedAchievement(id);
    playAchievementSound();
    saveAchievements();
    // A newer unlock within the 3 s owns the banner; this timer then leaves it alone.
    const QPointer<MemoryGame> self(this);
    // With A unlocked at 0 s and B at 1 s, A's timer at 3 s finds B as the latest and does
    // nothing; B's own timer clears it at 4 s. The QPointer turns null if the game is destroyed
    // first.
    m_platform.scheduler.after(kBannerDuration, [self, id] {
        if (self && self->m_latestUnlockedAchievement == id)
            self->setLatestUnlockedAchievement(std::nullopt);
    });
}

void MemoryGame::recordGameStarted()
{
    const auto unlocks = AchievementRules::gameStarted(m_achievementProgress, m_isVersusMode);
    // Progress is saved even when no achievement is due, since unlockAchievement saves only for an
    // id not yet held. The other record methods keep the same order.
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

void MemoryGame::recordRoundCompleted()
{
    const auto unlocks = AchievementRules::roundCompleted(m_achievementProgress);
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

void MemoryGame::recordSoloGameCompleted()
{
    SoloGameFacts game;
    game.failedAttempts = m_failedAttempts;
    game.elapsedSeconds = m_elapsedSeconds;
    // Counts on m_cards as it stands, so the method must be called while the final board is still
    // in place.
    game.matchedCardsOnFinalBoard = std::count_if(m_cards.cbegin(), m_cards.cend(), [](const MemoryCard& c) { return c.isMatched; });
    game.credits = m_credits;
    const auto unlocks = AchievementRules::soloGameCompleted(m_achievementProgress, game);
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

void MemoryGame::recordVersusGameCompleted()
{
    const auto unlocks = AchievementRules::versusGameCompleted(m_achievementProgress);
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

void MemoryGame::recordChatMessageSent()
{
    const auto unlocks = AchievementRules::chatMessageSent(m_achievementProgress);
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

void MemoryGame::recordRevealPairUsed()
{
    const auto unlocks = AchievementRules::revealPairUsed(m_achievementProgress);
    saveAchievements();
    unlockInOrder(*this, unlocks);
}

// The given state replaces the local one whole, without merging. Achievements already unlocked
// stay, even if the new progress would not earn them, because the rules' result is only used to
// add ids.
void MemoryGame::replaceAchievementProgress(const AchievementProgressState& progress)
{
    m_achievementProgress = progress;
    saveAchievements();
    unlockInOrder(*this, AchievementRules::serverProgress(m_achievementProgress));
}
