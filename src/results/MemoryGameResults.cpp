// The model's highscore records and achievements.
#include "model/MemoryGame.h"

#include "platform/Localization.h"
#include "platform/Logging.h"
#include "platform/Settings.h"
#include "results/AchievementStore.h"
#include "results/HighscoreFile.h"
#include "results/HighscoreRanking.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {
constexpr std::chrono::milliseconds kBannerDuration{3000};

// Counters may come from the server at any size; they stop at the largest value instead of overflowing.
void addSaturating(qint64& counter, qint64 by = 1)
{
    if (__builtin_add_overflow(counter, by, &counter))
        counter = std::numeric_limits<qint64>::max();
}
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
    entry.playerName = name.isEmpty() ? Localization::text("unknown_player") : name;
    entry.elapsedSeconds = m_elapsedSeconds;
    entry.failedAttempts = m_failedAttempts;
    entry.amountCards = amountCards();
    entry.amountRounds = configuredMaxRounds();
    appendHighscoreEntry(entry);
}

void MemoryGame::storeVersusResult()
{
    const QStringList names = playerNames();
    const qint64 s1 = m_playerScores.value(0);
    const qint64 s2 = m_playerScores.value(1);
    HighscoreEntry entry;
    entry.gameMode = QStringLiteral("versus");
    entry.playerName = names.at(0);
    entry.secondPlayerName = names.at(1);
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

void MemoryGame::appendHighscoreEntry(const HighscoreEntry& entry)
{
    // The lists follow the list meant to be stored, also when writing it failed.
    updateHighscoreLists(HighscoreFile(m_platform.dataFolder).append(entry));
    unlockAchievement(AchievementID::highscoreEntry);
}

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
    if (!HighscoreFile(m_platform.dataFolder).remove(&error))
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Fehler beim Zurücksetzen der Highscores: ") + error;
}

// ---- achievements

namespace {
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

void MemoryGame::unlockAchievement(AchievementID id)
{
    if (hasUnlockedAchievement(id))
        return;
    QList<AchievementUnlock> unlocks = m_unlockedAchievements;
    unlocks.append(AchievementUnlock{id, QDateTime::currentDateTimeUtc()});
    setUnlockedAchievements(unlocks);
    setLatestUnlockedAchievement(id);
    // TODO(sound): playAchievementSound(); once the model's sound operations are in.
    saveAchievements();
    // A newer unlock within the 3 s owns the banner; this timer then leaves it alone.
    const QPointer<MemoryGame> self(this);
    m_platform.scheduler.after(kBannerDuration, [self, id] {
        if (self && self->m_latestUnlockedAchievement == id)
            self->setLatestUnlockedAchievement(std::nullopt);
    });
}

void MemoryGame::recordGameStarted()
{
    AchievementProgressState& p = m_achievementProgress;
    addSaturating(p.startedGames);
    saveAchievements();
    unlockAchievement(AchievementID::firstGame);
    if (p.startedGames >= 10)
        unlockAchievement(AchievementID::tenGames);
    if (p.startedGames >= 20)
        unlockAchievement(AchievementID::twentyGames);
    if (p.startedGames >= 50)
        unlockAchievement(AchievementID::fiftyGames);
    if (m_isVersusMode)
        unlockAchievement(AchievementID::firstVersusGame);
}

void MemoryGame::recordRoundCompleted()
{
    AchievementProgressState& p = m_achievementProgress;
    addSaturating(p.completedRounds);
    saveAchievements();
    unlockAchievement(AchievementID::firstRound);
    if (p.completedRounds >= 100)
        unlockAchievement(AchievementID::hundredRounds);
}

void MemoryGame::recordSoloGameCompleted()
{
    AchievementProgressState& p = m_achievementProgress;
    addSaturating(p.completedSoloGames);
    // Only the final board counts.
    const auto matched = std::count_if(m_cards.cbegin(), m_cards.cend(), [](const MemoryCard& c) { return c.isMatched; });
    addSaturating(p.totalMatchedPairs, matched / 2);
    if (m_failedAttempts == 0)
        addSaturating(p.consecutiveFlawlessSoloGames);
    else
        p.consecutiveFlawlessSoloGames = 0;
    saveAchievements();
    if (p.completedSoloGames >= 5)
        unlockAchievement(AchievementID::soloVeteran);
    if (p.completedSoloGames >= 25)
        unlockAchievement(AchievementID::soloMaster);
    unlockAchievement(AchievementID::allRoundsCompleted);
    if (m_failedAttempts == 0)
        unlockAchievement(AchievementID::flawlessVictory);
    if (m_elapsedSeconds > 0 && m_elapsedSeconds <= 60)
        unlockAchievement(AchievementID::speedRunner);
    if (m_elapsedSeconds > 0 && m_elapsedSeconds <= 30)
        unlockAchievement(AchievementID::lightningMind);
    if (p.consecutiveFlawlessSoloGames >= 3)
        unlockAchievement(AchievementID::perfectStreak);
    if (p.totalMatchedPairs >= 100)
        unlockAchievement(AchievementID::pairCollector);
    if (m_credits >= 100)
        unlockAchievement(AchievementID::creditHoarder);
}

void MemoryGame::recordVersusGameCompleted()
{
    addSaturating(m_achievementProgress.completedVersusGames);
    saveAchievements();
    if (m_achievementProgress.completedVersusGames >= 10)
        unlockAchievement(AchievementID::versusRegular);
}

void MemoryGame::recordChatMessageSent()
{
    AchievementProgressState& p = m_achievementProgress;
    addSaturating(p.sentChatMessages);
    saveAchievements();
    unlockAchievement(AchievementID::firstChatMessage);
    if (p.sentChatMessages >= 10)
        unlockAchievement(AchievementID::chatty);
    if (p.sentChatMessages >= 50)
        unlockAchievement(AchievementID::superChatty);
}

void MemoryGame::recordRevealPairUsed()
{
    AchievementProgressState& p = m_achievementProgress;
    addSaturating(p.revealPairUses);
    saveAchievements();
    if (p.revealPairUses >= 5)
        unlockAchievement(AchievementID::revealPairCurious);
    if (p.revealPairUses >= 10)
        unlockAchievement(AchievementID::revealPairExpert);
    if (p.revealPairUses >= 20)
        unlockAchievement(AchievementID::revealPairMaster);
}

void MemoryGame::replaceAchievementProgress(const AchievementProgressState& progress)
{
    m_achievementProgress = progress;
    saveAchievements();
    const AchievementProgressState& p = m_achievementProgress;
    if (p.startedGames >= 1) {
        unlockAchievement(AchievementID::firstGame);
        if (p.startedGames >= 10)
            unlockAchievement(AchievementID::tenGames);
        if (p.startedGames >= 20)
            unlockAchievement(AchievementID::twentyGames);
        if (p.startedGames >= 50)
            unlockAchievement(AchievementID::fiftyGames);
    }
    if (p.completedRounds >= 1) {
        unlockAchievement(AchievementID::firstRound);
        if (p.completedRounds >= 100)
            unlockAchievement(AchievementID::hundredRounds);
    }
    if (p.completedOnlineGames >= 1) {
        unlockAchievement(AchievementID::firstOnlineGame);
        if (p.completedOnlineGames >= 5)
            unlockAchievement(AchievementID::onlineRegular);
        if (p.completedOnlineGames >= 25)
            unlockAchievement(AchievementID::onlineVeteran);
    }
    if (p.completedSoloGames >= 5)
        unlockAchievement(AchievementID::soloVeteran);
    if (p.completedSoloGames >= 25)
        unlockAchievement(AchievementID::soloMaster);
    if (p.completedVersusGames >= 10)
        unlockAchievement(AchievementID::versusRegular);
    if (p.totalMatchedPairs >= 100)
        unlockAchievement(AchievementID::pairCollector);
}
