#pragma once

#include "model/MemoryCard.h"
#include "model/PictureList.h"
#include "model/RandomSource.h"
#include "online/client/OnlineSupport.h"
#include "platform/PhotoLibrary.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "results/Achievement.h"
#include "results/HighscoreEntry.h"
#include "results/PowerupModels.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class CardShuffler;
struct CreateRoomCardLayoutPayload;
class ModalAlertQueue;
class OnlineGameBridge;
class SecureCreditsStore;
struct VisibleCardState;
struct VisibleGameState;

// The one game model of the process. Its members are implemented by the subsystem that owns them:
// src/model (state, deal, local engine, power-ups, picture sources, sounds), src/results (highscores,
// achievements, wallet and store), src/online/match (online operations).
class MemoryGame final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString playerName READ playerName WRITE setPlayerName NOTIFY playerNameChanged)
    Q_PROPERTY(QList<HighscoreEntry> bestTimeScores READ bestTimeScores NOTIFY bestTimeScoresChanged)
    Q_PROPERTY(QList<HighscoreEntry> bestFailureScores READ bestFailureScores NOTIFY bestFailureScoresChanged)
    Q_PROPERTY(QList<HighscoreEntry> bestVersusScores READ bestVersusScores NOTIFY bestVersusScoresChanged)
    Q_PROPERTY(QList<MemoryCard> cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(qint64 currentRound READ currentRound NOTIFY currentRoundChanged)
    Q_PROPERTY(bool gameCompleted READ gameCompleted NOTIFY gameCompletedChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged)
    Q_PROPERTY(qint64 elapsedSeconds READ elapsedSeconds NOTIFY elapsedSecondsChanged)
    Q_PROPERTY(qint64 failedAttempts READ failedAttempts NOTIFY failedAttemptsChanged)
    Q_PROPERTY(bool isGameActive READ isGameActive NOTIFY isGameActiveChanged)
    Q_PROPERTY(bool isVersusMode READ isVersusMode WRITE setIsVersusMode NOTIFY isVersusModeChanged)
    Q_PROPERTY(QString playerOneName READ playerOneName WRITE setPlayerOneName NOTIFY playerOneNameChanged)
    Q_PROPERTY(QString playerTwoName READ playerTwoName WRITE setPlayerTwoName NOTIFY playerTwoNameChanged)
    Q_PROPERTY(qint64 currentPlayerIndex READ currentPlayerIndex NOTIFY currentPlayerIndexChanged)
    Q_PROPERTY(QList<qint64> playerScores READ playerScores NOTIFY playerScoresChanged)
    Q_PROPERTY(QString winnerText READ winnerText NOTIFY winnerTextChanged)
    Q_PROPERTY(GameMode gameMode READ gameMode NOTIFY gameModeChanged)
    Q_PROPERTY(OnlineConnectionState onlineConnectionState READ onlineConnectionState NOTIFY onlineConnectionStateChanged)
    Q_PROPERTY(std::optional<OnlineMatchSnapshot> onlineMatch READ onlineMatch NOTIFY onlineMatchChanged)
    Q_PROPERTY(std::optional<QString> onlinePlayerName READ onlinePlayerName NOTIFY onlinePlayerNameChanged)
    Q_PROPERTY(QList<OnlineChatEntry> onlineChatMessages READ onlineChatMessages NOTIFY onlineChatMessagesChanged)
    Q_PROPERTY(QString onlineChatDraft READ onlineChatDraft WRITE setOnlineChatDraft NOTIFY onlineChatDraftChanged)
    Q_PROPERTY(QSet<QString> blockedOnlinePlayers READ blockedOnlinePlayers NOTIFY blockedOnlinePlayersChanged)
    Q_PROPERTY(qint64 onlineConnectedUserCount READ onlineConnectedUserCount NOTIFY onlineConnectedUserCountChanged)
    Q_PROPERTY(QList<AchievementUnlock> unlockedAchievements READ unlockedAchievements NOTIFY unlockedAchievementsChanged)
    Q_PROPERTY(std::optional<AchievementID> latestUnlockedAchievement READ latestUnlockedAchievement NOTIFY latestUnlockedAchievementChanged)
    Q_PROPERTY(qint64 credits READ credits NOTIFY creditsChanged)
    Q_PROPERTY(QSet<PremiumDeckID> unlockedPremiumDecks READ unlockedPremiumDecks NOTIFY unlockedPremiumDecksChanged)
    Q_PROPERTY(QHash<PowerupID, qint64> purchasedPowerups READ purchasedPowerups NOTIFY purchasedPowerupsChanged)
    Q_PROPERTY(qint64 queuedExtraTurns READ queuedExtraTurns NOTIFY queuedExtraTurnsChanged)
    Q_PROPERTY(bool isAwaitingExtraTurnActivationConfirmation READ isAwaitingExtraTurnActivationConfirmation NOTIFY isAwaitingExtraTurnActivationConfirmationChanged)
    Q_PROPERTY(bool hasActivatedExtraTurnThisRound READ hasActivatedExtraTurnThisRound NOTIFY hasActivatedExtraTurnThisRoundChanged)
    Q_PROPERTY(QSet<qint64> highlightedOnlineCardIndices READ highlightedOnlineCardIndices NOTIFY highlightedOnlineCardIndicesChanged)
    Q_PROPERTY(bool hasUsedRevealPairThisMatch READ hasUsedRevealPairThisMatch NOTIFY hasUsedRevealPairThisMatchChanged)
    Q_PROPERTY(std::optional<QString> onlineDeckOverrideName READ onlineDeckOverrideName NOTIFY onlineDeckOverrideNameChanged)
    Q_PROPERTY(std::optional<qint64> onlineDeckOverrideSize READ onlineDeckOverrideSize NOTIFY onlineDeckOverrideSizeChanged)
    Q_PROPERTY(QSet<qint64> onlineRematchRequestedPlayerIndices READ onlineRematchRequestedPlayerIndices NOTIFY onlineRematchRequestedPlayerIndicesChanged)

public:
    explicit MemoryGame(const Platform& platform, QObject* parent = nullptr);
    // With the random source of the deal and its shuffles (tests replay or count its draws).
    MemoryGame(const Platform& platform, RandomSource random, QObject* parent = nullptr);
    ~MemoryGame() override;

    // ---- published state
    const QString& playerName() const { return m_playerName; }
    const QList<HighscoreEntry>& bestTimeScores() const { return m_bestTimeScores; }
    const QList<HighscoreEntry>& bestFailureScores() const { return m_bestFailureScores; }
    const QList<HighscoreEntry>& bestVersusScores() const { return m_bestVersusScores; }
    const QList<MemoryCard>& cards() const { return m_cards; }
    qint64 currentRound() const { return m_currentRound; }
    bool gameCompleted() const { return m_gameCompleted; }
    const QString& headerText() const { return m_headerText; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }
    qint64 failedAttempts() const { return m_failedAttempts; }
    bool isGameActive() const { return m_isGameActive; }
    bool isVersusMode() const { return m_isVersusMode; }
    const QString& playerOneName() const { return m_playerOneName; }
    const QString& playerTwoName() const { return m_playerTwoName; }
    qint64 currentPlayerIndex() const { return m_currentPlayerIndex; }
    const QList<qint64>& playerScores() const { return m_playerScores; }
    const QString& winnerText() const { return m_winnerText; }
    GameMode gameMode() const { return m_gameMode; }
    const OnlineConnectionState& onlineConnectionState() const { return m_onlineConnectionState; }
    const std::optional<OnlineMatchSnapshot>& onlineMatch() const { return m_onlineMatch; }
    const std::optional<QString>& onlinePlayerName() const { return m_onlinePlayerName; }
    const QList<OnlineChatEntry>& onlineChatMessages() const { return m_onlineChatMessages; }
    const QString& onlineChatDraft() const { return m_onlineChatDraft; }
    const QSet<QString>& blockedOnlinePlayers() const { return m_blockedOnlinePlayers; }
    qint64 onlineConnectedUserCount() const { return m_onlineConnectedUserCount; }
    const QList<AchievementUnlock>& unlockedAchievements() const { return m_unlockedAchievements; }
    const std::optional<AchievementID>& latestUnlockedAchievement() const { return m_latestUnlockedAchievement; }
    qint64 credits() const { return m_credits; }
    const QSet<PremiumDeckID>& unlockedPremiumDecks() const { return m_unlockedPremiumDecks; }
    const QHash<PowerupID, qint64>& purchasedPowerups() const { return m_purchasedPowerups; }
    qint64 queuedExtraTurns() const { return m_queuedExtraTurns; }
    bool isAwaitingExtraTurnActivationConfirmation() const { return m_isAwaitingExtraTurnActivationConfirmation; }
    bool hasActivatedExtraTurnThisRound() const { return m_hasActivatedExtraTurnThisRound; }
    const QSet<qint64>& highlightedOnlineCardIndices() const { return m_highlightedOnlineCardIndices; }
    bool hasUsedRevealPairThisMatch() const { return m_hasUsedRevealPairThisMatch; }
    const std::optional<QString>& onlineDeckOverrideName() const { return m_onlineDeckOverrideName; }
    const std::optional<qint64>& onlineDeckOverrideSize() const { return m_onlineDeckOverrideSize; }
    const QSet<qint64>& onlineRematchRequestedPlayerIndices() const { return m_onlineRematchRequestedPlayerIndices; }

    // ---- state bound by the views
    // The end-game, rematch and lobby actions clear these two flags themselves.
    void setHasActivatedExtraTurnThisRound(bool value)
    {
        m_hasActivatedExtraTurnThisRound = value;
        Q_EMIT hasActivatedExtraTurnThisRoundChanged();
    }
    void setHasUsedRevealPairThisMatch(bool value)
    {
        m_hasUsedRevealPairThisMatch = value;
        Q_EMIT hasUsedRevealPairThisMatchChanged();
    }
    void setPlayerName(const QString& value)
    {
        m_playerName = value;
        Q_EMIT playerNameChanged();
    }
    void setIsVersusMode(bool value)
    {
        m_isVersusMode = value;
        Q_EMIT isVersusModeChanged();
    }
    void setPlayerOneName(const QString& value)
    {
        m_playerOneName = value;
        Q_EMIT playerOneNameChanged();
    }
    void setPlayerTwoName(const QString& value)
    {
        m_playerTwoName = value;
        Q_EMIT playerTwoNameChanged();
    }
    void setOnlineChatDraft(const QString& value)
    {
        m_onlineChatDraft = value;
        Q_EMIT onlineChatDraftChanged();
    }

    // ---- derived values, read afresh from the settings every time
    qint64 amountCards() const;
    qint64 pairsPerRound() const;
    qint64 cardColumns() const;
    qint64 cardRows() const;
    qint64 configuredMaxRounds() const;
    QString cardDeck() const;
    std::optional<QString> selectedPhotoAlbumName() const;
    std::optional<QString> customImageFolderURL() const; // a local directory path
    QStringList playerNames() const;
    QString formattedElapsedTime() const;
    bool canStartGame() const;
    bool canStartVersusGame() const;
    bool isSoloShopAvailable() const;
    bool isShopAvailable() const;

    void showLocalizedAlert(const QString& messageKey, const std::optional<QString>& informativeTextKey = std::nullopt);

    const Platform& platform() const { return m_platform; }
    const AchievementProgressState& achievementProgress() const { return m_achievementProgress; }
    OnlineGameBridge* onlineBridge() const { return m_onlineBridge.get(); }

    // Constants.
    static constexpr const char* achievementsKey = "Velquorin.Achievements.Unlocked";
    static constexpr const char* achievementProgressKey = "Velquorin.Achievements.Progress";
    static constexpr const char* blockedOnlinePlayersKey = "Velquorin.Online.BlockedPlayers";
    static constexpr const char* photoAlbumPrefix = "iPhoto: ";
    static constexpr const char* customFolderDeckName = "Custom Folder";
    static constexpr const char* customImageFolderPathKey = "CustomImageFolderPath";
    static constexpr qint64 maxHighscoreEntries = 10;
    static constexpr const char* playerNameKey = "PlayerName";
    static constexpr const char* playerOneNameKey = "PlayerOneName";
    static constexpr const char* playerTwoNameKey = "PlayerTwoName";

    // ==== local game (src/model) ====
    void startNewGame();
    void flipCard(const MemoryCard& card);
    void endGame();
    // A tap on a board card: local play flips it; online play sends the choice.
    void handleCardSelection(const MemoryCard& card);

    // Sound effects; each plays only while "PlaySounds" and its own switch are exactly 1.
    void playCardFlipSound();
    void playCardDoneSound();
    void playCardResetSound();
    void playDoneSound();
    void playRematchRequestSound();
    void playMessageReceivedSound();
    void playAchievementSound();
    // ==== end local game ====

    // ==== results and achievements (src/results) ====
    void recordGameStarted();
    void recordRoundCompleted();
    void recordSoloGameCompleted();
    void recordVersusGameCompleted();
    void recordRevealPairUsed();
    void recordChatMessageSent();
    void storeCurrentResult();
    void storeVersusResult();
    void reloadHighscoresForCurrentSettings();
    void resetHighscores();
    bool hasUnlockedAchievement(AchievementID id) const;
    // Unlocks once: stored with its date, shown as the banner for 3.0 s, with the achievement sound.
    void unlockAchievement(AchievementID id);
    // The server's counters replace the local ones, also when lower.
    void replaceAchievementProgress(const AchievementProgressState& progress);
    // The data folder and the highscore file (none without a data folder); both create the folder.
    std::optional<QString> highscoreFolderURL() const;
    std::optional<QString> highscoreFileURL() const;
    // Every stored result in file order; empty when the file is missing or does not decode.
    QList<HighscoreEntry> allStoredHighscores() const;
    // ==== end results and achievements ====

    // ==== wallet and store (src/results) ====
    void grantCredits(qint64 amount);
    void buyPowerup(PowerupID powerup);
    void unlockPremiumDeck(PremiumDeckID deck);
    // ==== end wallet and store ====

    // ==== highscore page (src/results) ====
    // Writes every stored result as "highscores.html" and opens it in the default application.
    void openHighscoresHTML();
    QString buildHighscoresHTML(const QList<HighscoreEntry>& entries) const;
    // ==== end highscore page ====

    // ==== power-ups in play (src/model) ====
    // The sidebar's power-up buttons: spend one when the rules allow, else refuse with an alert or do nothing.
    void activateExtraTurnsPowerupIfPossible();
    void activateRevealPairPowerupIfPossible();
    // The server refused an online extra-turn activation: gives it back while one is awaiting confirmation.
    void rollbackExtraTurnPowerupActivationIfNeeded();
    // True outside online play; online, whether this player may choose a card now.
    bool isOnlineTurn() const;
    // ==== end power-ups in play ====

    // ==== online (src/online/match) ====
    // Moving between local play, the lobby, a room and a match.
    void prepareForOnlineMatch(const QString& playerName);
    void leaveOnlineMatchLocally();
    void closeOnlineRoomLocally();
    // The host's end of a match: the room, its board and the connection stay.
    void endOnlineMatchButKeepRoom();
    void applyOnlineRoomCode(const QString& code);
    void applyOnlineError(const QString& text);
    // One server match state: snapshot, header, turn, scores, highlights, sounds, then the board.
    void applyOnlineState(const VisibleGameState& state);

    // Room chat with report and a block list kept in the settings.
    void sendOnlineChatMessage();
    void reportOnlineChatMessage(const OnlineChatEntry& entry);
    void blockOnlinePlayer(const QString& name);
    void unblockOnlinePlayer(const QString& name);
    void appendSystemChatMessage(const QString& text);
    // The name this player chats and reports under; never empty.
    QString onlineOwnPlayerNameForModeration() const;

    // The layout proposed to the server for a new room or round, one entry per card in board order.
    QList<CreateRoomCardLayoutPayload> onlineInitialCardLayout(const QString& deckName, qint64 deckSize) const;
    // ==== end online ====

Q_SIGNALS:
    void playerNameChanged();
    void bestTimeScoresChanged();
    void bestFailureScoresChanged();
    void bestVersusScoresChanged();
    void cardsChanged();
    void currentRoundChanged();
    void gameCompletedChanged();
    void headerTextChanged();
    void elapsedSecondsChanged();
    void failedAttemptsChanged();
    void isGameActiveChanged();
    void isVersusModeChanged();
    void playerOneNameChanged();
    void playerTwoNameChanged();
    void currentPlayerIndexChanged();
    void playerScoresChanged();
    void winnerTextChanged();
    void gameModeChanged();
    void onlineConnectionStateChanged();
    void onlineMatchChanged();
    void onlinePlayerNameChanged();
    void onlineChatMessagesChanged();
    void onlineChatDraftChanged();
    void blockedOnlinePlayersChanged();
    void onlineConnectedUserCountChanged();
    void unlockedAchievementsChanged();
    void latestUnlockedAchievementChanged();
    void creditsChanged();
    void unlockedPremiumDecksChanged();
    void purchasedPowerupsChanged();
    void queuedExtraTurnsChanged();
    void isAwaitingExtraTurnActivationConfirmationChanged();
    void hasActivatedExtraTurnThisRoundChanged();
    void highlightedOnlineCardIndicesChanged();
    void hasUsedRevealPairThisMatchChanged();
    void onlineDeckOverrideNameChanged();
    void onlineDeckOverrideSizeChanged();
    void onlineRematchRequestedPlayerIndicesChanged();

private:
    // ---- published state, written by the model's operations
    void setBestTimeScores(const QList<HighscoreEntry>& value)
    {
        m_bestTimeScores = value;
        Q_EMIT bestTimeScoresChanged();
    }
    void setBestFailureScores(const QList<HighscoreEntry>& value)
    {
        m_bestFailureScores = value;
        Q_EMIT bestFailureScoresChanged();
    }
    void setBestVersusScores(const QList<HighscoreEntry>& value)
    {
        m_bestVersusScores = value;
        Q_EMIT bestVersusScoresChanged();
    }
    void setCards(const QList<MemoryCard>& value)
    {
        m_cards = value;
        Q_EMIT cardsChanged();
    }
    void setCurrentRound(qint64 value)
    {
        m_currentRound = value;
        Q_EMIT currentRoundChanged();
    }
    void setGameCompleted(bool value)
    {
        m_gameCompleted = value;
        Q_EMIT gameCompletedChanged();
    }
    void setHeaderText(const QString& value)
    {
        m_headerText = value;
        Q_EMIT headerTextChanged();
    }
    void setElapsedSeconds(qint64 value)
    {
        m_elapsedSeconds = value;
        Q_EMIT elapsedSecondsChanged();
    }
    void setFailedAttempts(qint64 value)
    {
        m_failedAttempts = value;
        Q_EMIT failedAttemptsChanged();
    }
    void setIsGameActive(bool value)
    {
        m_isGameActive = value;
        Q_EMIT isGameActiveChanged();
    }
    void setCurrentPlayerIndex(qint64 value)
    {
        m_currentPlayerIndex = value;
        Q_EMIT currentPlayerIndexChanged();
    }
    void setPlayerScores(const QList<qint64>& value)
    {
        m_playerScores = value;
        Q_EMIT playerScoresChanged();
    }
    void setWinnerText(const QString& value)
    {
        m_winnerText = value;
        Q_EMIT winnerTextChanged();
    }
    void setGameMode(GameMode value)
    {
        m_gameMode = value;
        Q_EMIT gameModeChanged();
    }
    void setOnlineConnectionState(const OnlineConnectionState& value)
    {
        m_onlineConnectionState = value;
        Q_EMIT onlineConnectionStateChanged();
    }
    void setOnlineMatch(const std::optional<OnlineMatchSnapshot>& value)
    {
        m_onlineMatch = value;
        Q_EMIT onlineMatchChanged();
    }
    void setOnlinePlayerName(const std::optional<QString>& value)
    {
        m_onlinePlayerName = value;
        Q_EMIT onlinePlayerNameChanged();
    }
    void setOnlineChatMessages(const QList<OnlineChatEntry>& value)
    {
        m_onlineChatMessages = value;
        Q_EMIT onlineChatMessagesChanged();
    }
    void setBlockedOnlinePlayers(const QSet<QString>& value)
    {
        m_blockedOnlinePlayers = value;
        Q_EMIT blockedOnlinePlayersChanged();
    }
    void setOnlineConnectedUserCount(qint64 value)
    {
        m_onlineConnectedUserCount = value;
        Q_EMIT onlineConnectedUserCountChanged();
    }
    void setUnlockedAchievements(const QList<AchievementUnlock>& value)
    {
        m_unlockedAchievements = value;
        Q_EMIT unlockedAchievementsChanged();
    }
    void setLatestUnlockedAchievement(const std::optional<AchievementID>& value)
    {
        m_latestUnlockedAchievement = value;
        Q_EMIT latestUnlockedAchievementChanged();
    }
    void setCredits(qint64 value)
    {
        m_credits = value;
        Q_EMIT creditsChanged();
    }
    void setUnlockedPremiumDecks(const QSet<PremiumDeckID>& value)
    {
        m_unlockedPremiumDecks = value;
        Q_EMIT unlockedPremiumDecksChanged();
    }
    void setPurchasedPowerups(const QHash<PowerupID, qint64>& value)
    {
        m_purchasedPowerups = value;
        Q_EMIT purchasedPowerupsChanged();
    }
    void setQueuedExtraTurns(qint64 value)
    {
        m_queuedExtraTurns = value;
        Q_EMIT queuedExtraTurnsChanged();
    }
    void setIsAwaitingExtraTurnActivationConfirmation(bool value)
    {
        m_isAwaitingExtraTurnActivationConfirmation = value;
        Q_EMIT isAwaitingExtraTurnActivationConfirmationChanged();
    }
    void setHighlightedOnlineCardIndices(const QSet<qint64>& value)
    {
        m_highlightedOnlineCardIndices = value;
        Q_EMIT highlightedOnlineCardIndicesChanged();
    }
    void setOnlineDeckOverrideName(const std::optional<QString>& value)
    {
        m_onlineDeckOverrideName = value;
        Q_EMIT onlineDeckOverrideNameChanged();
    }
    void setOnlineDeckOverrideSize(const std::optional<qint64>& value)
    {
        m_onlineDeckOverrideSize = value;
        Q_EMIT onlineDeckOverrideSizeChanged();
    }
    void setOnlineRematchRequestedPlayerIndices(const QSet<qint64>& value)
    {
        m_onlineRematchRequestedPlayerIndices = value;
        Q_EMIT onlineRematchRequestedPlayerIndicesChanged();
    }

    // ==== private: local game (src/model) ====
    // No game runs any more: result, header and pending attempt cleared, "GameIsActive" 0.
    void clearEndedGame();
    // Tests of the model reach its private state and steps through this.
    friend struct MemoryGameTestAccess;
    // Dealing.
    void loadRound(qint64 round);
    void failDeal(qint64 round);
    // The current deck's candidate pictures; decoded only when used.
    PictureList loadImages();
    QList<MemoryCard> shuffledCardsAvoidingAdjacentPairs(const QList<MemoryCard>& cards, qint64 maxAttempts) const;
    qint64 adjacencyPenalty(const QList<MemoryCard>& cards) const;

    // Picture sources.
    PictureList loadImagesFromBundle();
    PictureList loadImagesFromCustomFolder();
    PictureList loadImagesFromPhotoLibrary();
    std::optional<PhotoAlbum> fetchPhotoAlbum(const QString& name) const;
    // A built-in deck's pictures with their file names; at most pairCount of them.
    QList<KeyedPicture> loadImagesAndKeysForOnlineRoom(const QString& deckName, qint64 pairCount) const;

    // The engine's steps.
    void savePlayerNames();
    void updateHeaderForCurrentTurn();
    void startTimer();
    void stopTimer();
    void advanceToNextRoundIfNeeded();
    void finishSoloGame();
    void finishVersusGame();
    void turnBackMismatch(qint64 firstIndex, qint64 secondIndex, qint64 playerIndex);
    // "GameIsActive" and gameStatusChanged.
    void writeGameIsActive(bool active);
    void playSoundEffect(const char* fileName, const char* switchKey);
    // ==== end private: local game ====

    // ==== private: results and achievements (src/results) ====
    // Fills unlockedAchievements and achievementProgress from the settings (initialiser).
    void loadAchievementsAtStart();
    QList<AchievementUnlock> loadUnlockedAchievements() const;
    AchievementProgressState loadAchievementProgress() const;
    void saveAchievements();
    void appendHighscoreEntry(const HighscoreEntry& entry);
    void updateHighscoreLists(const QList<HighscoreEntry>& entries);
    // ==== end private: results and achievements ====

    // ==== private: wallet and store (src/results) ====
    // Copies the stored wallet into credits, decks, power-ups and queued extra turns (initialiser).
    void loadWalletAtStart();
    void persistCreditsWallet();
    // ==== end private: wallet and store ====

    // ==== private: power-ups in play (src/model) ====
    friend struct MemoryGamePowerupsTestAccess;
    // One fewer of the kind, written to the wallet.
    void spendPowerup(PowerupID powerup);
    // The hidden pair whose first card lies lowest on the board.
    std::optional<std::pair<qint64, qint64>> firstHiddenPair() const;
    void turnBackRevealedPair(const std::pair<qint64, qint64>& positions, const std::pair<QUuid, QUuid>& cardIDs);
    // ==== end private: power-ups in play ====

    // ==== private: online (src/online/match) ====
    // The bridge writes the client's connection, user count and chat into the published state.
    friend class OnlineGameBridge;
    friend struct MemoryGameOnlineTestAccess;
    // The online branch of handleCardSelection: asks the server to turn the card when the rules allow.
    void handleOnlineCardSelection(const MemoryCard& card);
    // An online power-up activation, sent through the bridge's client.
    void sendOnlinePowerupActivation(PowerupID powerup);
    void rebuildOnlineCards(const QList<VisibleCardState>& serverCards);
    // The picture for a server image key; `sourcePictures` is read on first need and kept for the rebuild.
    std::optional<QImage> imageForOnlineKey(const QString& key, std::optional<PictureList>& sourcePictures);
    std::optional<QImage> localImageForDeckKey(const QString& key) const;
    static std::optional<QImage> onlineIndexedImage(const PictureList& pictures, const QString& key);
    static QString onlineWinnerText(const VisibleGameState& state);
    void stopGameTimerForOnlineState();
    QList<MemoryCard> makePreviewCardsForOnlineRoom(const QString& deckName, qint64 pairCount) const;
    // ==== end private: online ====

    Platform m_platform;

    QString m_playerName;
    QList<HighscoreEntry> m_bestTimeScores;
    QList<HighscoreEntry> m_bestFailureScores;
    QList<HighscoreEntry> m_bestVersusScores;
    QList<MemoryCard> m_cards;
    qint64 m_currentRound = 1;
    bool m_gameCompleted = false;
    QString m_headerText;
    qint64 m_elapsedSeconds = 0;
    qint64 m_failedAttempts = 0;
    bool m_isGameActive = false;
    bool m_isVersusMode = false;
    QString m_playerOneName;
    QString m_playerTwoName;
    qint64 m_currentPlayerIndex = 0;
    QList<qint64> m_playerScores{0, 0};
    QString m_winnerText;
    GameMode m_gameMode = GameMode::local;
    OnlineConnectionState m_onlineConnectionState;
    std::optional<OnlineMatchSnapshot> m_onlineMatch;
    std::optional<QString> m_onlinePlayerName;
    QList<OnlineChatEntry> m_onlineChatMessages;
    QString m_onlineChatDraft;
    QSet<QString> m_blockedOnlinePlayers;
    qint64 m_onlineConnectedUserCount = 0;
    QList<AchievementUnlock> m_unlockedAchievements;
    std::optional<AchievementID> m_latestUnlockedAchievement;
    qint64 m_credits = 0;
    QSet<PremiumDeckID> m_unlockedPremiumDecks;
    QHash<PowerupID, qint64> m_purchasedPowerups;
    qint64 m_queuedExtraTurns = 0;
    bool m_isAwaitingExtraTurnActivationConfirmation = false;
    bool m_hasActivatedExtraTurnThisRound = false;
    QSet<qint64> m_highlightedOnlineCardIndices;
    bool m_hasUsedRevealPairThisMatch = false;
    std::optional<QString> m_onlineDeckOverrideName;
    std::optional<qint64> m_onlineDeckOverrideSize;
    QSet<qint64> m_onlineRematchRequestedPlayerIndices;

    // Plain state.
    std::optional<bool> m_savedLocalIsVersusMode;
    std::optional<QString> m_savedLocalPlayerOneName;
    std::optional<QString> m_savedLocalPlayerTwoName;
    qint64 m_consecutiveMatchedPairs = 0;
    AchievementProgressState m_achievementProgress;
    std::unique_ptr<SecureCreditsStore> m_secureCreditsStore;
    std::unique_ptr<OnlineGameBridge> m_onlineBridge;
    std::optional<qint64> m_firstSelectedIndex;
    bool m_isCheckingPair = false;
    std::optional<ScheduledTask> m_timer;
    bool m_timerStarted = false;
    RandomSource m_random;
    std::unique_ptr<CardShuffler> m_shuffler;
    std::unique_ptr<ModalAlertQueue> m_alertQueue;
};
