// The local game: start, turns, matches, rounds, finish, early end and the game clock.
#include "model/MemoryGame.h"

#include "platform/Localization.h"
#include "platform/Settings.h"

#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// Runs the local game from start to result. startNewGame resets the state and deals through
// loadRound; flipCard then handles each chosen card, and a completed board leads through
// advanceToNextRoundIfNeeded to another deal or to one of the finish methods. m_firstSelectedIndex
// holds the open attempt, and m_isCheckingPair locks the board while two cards are compared or
// shown. A mismatch keeps that lock until a delayed turnBackMismatch releases it.
QString number(qint64 value)
{
    return QString::number(value);
}
} // namespace

void MemoryGame::startNewGame()
{
    setHasActivatedExtraTurnThisRound(false);
    setHasUsedRevealPairThisMatch(false);

    // Online mode without a room or match falls back to a local game. Inside one the server runs
    // the match, so the method returns before it touches names, scores or the clock.
    const OnlineConnectionState::Kind connection = m_onlineConnectionState.kind();
    if (m_gameMode == GameMode::online && connection != OnlineConnectionState::Kind::InRoom
        && connection != OnlineConnectionState::Kind::InMatch)
        setGameMode(GameMode::local);
    if (m_gameMode == GameMode::online) {
        setHeaderText(Localization::text("online_match_managed_by_server"));
        return;
    }

    if (m_isVersusMode) {
        if (!canStartVersusGame()) {
            setHeaderText(Localization::text("enter_player_names"));
            return;
        }
        // The names are trimmed only after the start check has passed, and before they are saved,
        // so the settings get the trimmed form.
        setPlayerOneName(m_playerOneName.trimmed());
        setPlayerTwoName(m_playerTwoName.trimmed());
    } else {
        if (!canStartGame()) {
            setHeaderText(Localization::text("enter_name"));
            return;
        }
        setPlayerName(m_playerName.trimmed());
    }
    savePlayerNames();

    // The old clock has to stop before the seconds are zeroed, or it would go on counting into the
    // new game. With m_timerStarted false, the first flip starts a new one.
    stopTimer();
    m_timerStarted = false;

    setElapsedSeconds(0);
    setFailedAttempts(0);
    m_consecutiveMatchedPairs = 0;
    setCurrentRound(1);
    setGameCompleted(false);
    setWinnerText(QString());
    setPlayerScores({0, 0});
    setCurrentPlayerIndex(0);
    setIsGameActive(true);
    writeGameIsActive(true);

    m_firstSelectedIndex.reset();
    m_isCheckingPair = false;
    setHasActivatedExtraTurnThisRound(false);
    setIsAwaitingExtraTurnActivationConfirmation(false);
    setQueuedExtraTurns(0);

    updateHeaderForCurrentTurn();
    recordGameStarted();
    // Dealing comes last because a failed deal sets the game inactive and writes its own header;
    // activating the game after it would undo that.
    loadRound(m_currentRound);
}

// This method and flipCard forward to each other by mode, so either can be the entry point: local
// cards end in flipCard, others in handleOnlineCardSelection.
void MemoryGame::handleCardSelection(const MemoryCard& card)
{
    if (m_gameMode == GameMode::local) {
        flipCard(card);
        return;
    }
    handleOnlineCardSelection(card);
}

void MemoryGame::flipCard(const MemoryCard& card)
{
    if (m_gameMode == GameMode::online) {
        handleCardSelection(card);
        return;
    }
    // The lock keeps a third card from being turned while a mismatch or a revealed pair is still
    // showing.
    if (!m_isGameActive || m_isCheckingPair)
        return;
    // The card passed in may be an older copy, so it is found by id and its state is read from the
    // board. Cards already face up or matched are ignored, which also stops a card from being
    // paired with itself.
    const auto found = std::find_if(m_cards.cbegin(), m_cards.cend(), [&card](const MemoryCard& c) { return c.id == card.id; });
    if (found == m_cards.cend() || found->isFaceUp || found->isMatched)
        return;
    const qint64 index = found - m_cards.cbegin();

    // The clock starts with the first flip of the game, not with the deal. The flag stays set in
    // later rounds, so time runs on across them.
    if (!m_timerStarted) {
        m_timerStarted = true;
        startTimer();
    }
    playCardFlipSound();

    QList<MemoryCard> cards = m_cards;
    cards[index].isFaceUp = true;
    setCards(cards);

    const QString currentName = playerNames().value(m_currentPlayerIndex);
    // An index outside the board counts as no open attempt, so this card becomes the first one and
    // the later access by firstIndex stays in range.
    if (!m_firstSelectedIndex || *m_firstSelectedIndex < 0 || *m_firstSelectedIndex >= cards.size()) {
        m_firstSelectedIndex = index;
        if (m_isVersusMode)
            setHeaderText(Localization::format(QStringLiteral("player_choose_second_card"), {currentName}));
        return;
    }

    m_isCheckingPair = true;
    const qint64 firstIndex = *m_firstSelectedIndex;
    if (cards[firstIndex].pairID == cards[index].pairID) {
        playCardDoneSound();
        cards[firstIndex].isMatched = true;
        cards[index].isMatched = true;
        setCards(cards);
        ++m_consecutiveMatchedPairs;
        // Only the score changes here. The current player stays the same, so whoever finds a pair
        // goes on.
        if (m_isVersusMode) {
            QList<qint64> scores = m_playerScores;
            if (m_currentPlayerIndex >= 0 && m_currentPlayerIndex < scores.size())
                ++scores[m_currentPlayerIndex];
            setPlayerScores(scores);
        }
        // The count runs 1, 2, then back to 0. In versus mode the first two matches are announced
        // and the third leaves the header as it was.
        if (m_consecutiveMatchedPairs == 3)
            m_consecutiveMatchedPairs = 0; // the third match in a row stays silent
        else if (m_isVersusMode)
            setHeaderText(Localization::format(QStringLiteral("player_found_pair"), {currentName}));
        // The attempt is closed before the board is checked for completion, because that check may
        // deal the next round or finish the game.
        m_firstSelectedIndex.reset();
        m_isCheckingPair = false;
        if (std::all_of(m_cards.cbegin(), m_cards.cend(), [](const MemoryCard& c) { return c.isMatched; }))
            advanceToNextRoundIfNeeded();
        return;
    }

    setFailedAttempts(m_failedAttempts + 1);
    m_consecutiveMatchedPairs = 0;
    // The player is captured now, so the turn passes on from whoever missed, whatever the current
    // index is a second later.
    const qint64 player = m_currentPlayerIndex;
    // Runs even when the game was ended or restarted meanwhile.
    m_platform.scheduler.after(1000ms, [self = QPointer<MemoryGame>(this), firstIndex, index, player] {
        // The pointer is null once the game object has been destroyed, and the callback then does
        // nothing.
        if (self)
            self->turnBackMismatch(firstIndex, index, player);
    });
}

void MemoryGame::turnBackMismatch(qint64 firstIndex, qint64 secondIndex, qint64 playerIndex)
{
    playCardResetSound();
    QList<MemoryCard> cards = m_cards;
    // After a restart the positions belong to the new board; a pair found there meanwhile stays face up.
    for (const qint64 position : {firstIndex, secondIndex}) {
        if (position >= 0 && position < cards.size() && !cards[position].isMatched)
            cards[position].isFaceUp = false;
    }
    // After a restart the player may already have turned the first card of a new attempt; clearing
    // the attempt without turning that card back would leave it face up for good.
    if (m_firstSelectedIndex && *m_firstSelectedIndex >= 0 && *m_firstSelectedIndex < cards.size()
        && !cards[*m_firstSelectedIndex].isMatched)
        cards[*m_firstSelectedIndex].isFaceUp = false;
    setCards(cards);
    m_firstSelectedIndex.reset();
    // Ends the lock set in flipCard; cards can be chosen again from here on.
    m_isCheckingPair = false;
    if (m_isVersusMode) {
        // Passes the turn between the two players: after 0 comes 1, and after 1 comes (1 + 1) % 2
        // = 0.
        setCurrentPlayerIndex((playerIndex + 1) % 2);
        setHeaderText(Localization::format(QStringLiteral("player_turn"), {playerNames().value(m_currentPlayerIndex)}));
    }
}

void MemoryGame::advanceToNextRoundIfNeeded()
{
    recordRoundCompleted();
    // The round just completed is compared, so with a maximum of 3 the game ends after round 3 and
    // after round 2 another one is dealt.
    if (m_currentRound >= configuredMaxRounds()) {
        playDoneSound();
        if (m_isVersusMode)
            finishVersusGame();
        else
            finishSoloGame();
        return;
    }
    setCurrentRound(m_currentRound + 1);
    loadRound(m_currentRound);
    // Written also after a failed deal; the header is not drawn while no game is active.
    if (m_isVersusMode) {
        setHeaderText(Localization::format(QStringLiteral("player_starts_round"),
                                           {playerNames().value(m_currentPlayerIndex), number(m_currentRound)}));
    } else {
        // A solo game gets its reveal back with each new round. In versus mode this branch is
        // skipped, so the limit lasts until the next startNewGame.
        setHasActivatedExtraTurnThisRound(false);
        setHasUsedRevealPairThisMatch(false);
        setHeaderText(Localization::format(QStringLiteral("round_of_rounds"), {number(m_currentRound), number(configuredMaxRounds())}));
    }
}

void MemoryGame::finishSoloGame()
{
    setGameCompleted(true);
    recordSoloGameCompleted();
    setIsGameActive(false);
    writeGameIsActive(false);
    stopTimer();
    // The result is stored before the highscores are reloaded, so that the reload can pick it up.
    // The clock is already stopped, but the elapsed seconds remain for the text below.
    storeCurrentResult();
    reloadHighscoresForCurrentSettings();
    const QString name = m_playerName.trimmed();
    setWinnerText(Localization::format(QStringLiteral("singleplayer_result"),
                                       {name.isEmpty() ? Localization::text("unknown_player") : name, formattedElapsedTime(),
                                        number(m_failedAttempts)}));
    setHeaderText(m_winnerText);
}

void MemoryGame::finishVersusGame()
{
    setGameCompleted(true);
    recordVersusGameCompleted();
    setIsGameActive(false);
    writeGameIsActive(false);
    stopTimer();
    storeVersusResult();
    reloadHighscoresForCurrentSettings();
    // value() gives 0 for a missing score, so a short list does not break the comparison.
    const qint64 s0 = m_playerScores.value(0);
    const qint64 s1 = m_playerScores.value(1);
    const QStringList names = playerNames();
    QString text;
    // The winner's score is put first: 3 to 5 names the second player with 5 and 3.
    if (s0 > s1)
        text = Localization::format(QStringLiteral("player_wins_score"), {names.value(0), number(s0), number(s1)});
    else if (s1 > s0)
        text = Localization::format(QStringLiteral("player_wins_score"), {names.value(1), number(s1), number(s0)});
    else
        text = Localization::format(QStringLiteral("draw_score"), {number(s0), number(s1)});
    setWinnerText(text);
    setHeaderText(m_winnerText);
}

// An early end stores a result only in versus mode; a solo game is dropped without one. Storing
// comes before the state is cleared.
void MemoryGame::endGame()
{
    stopTimer();
    if (m_isVersusMode)
        storeVersusResult();
    reloadHighscoresForCurrentSettings();
    clearEndedGame();
}

// Clears the result texts, the open attempt and the active state. It does not itself empty the
// board or reset scores and time; startNewGame resets those two, and its deal replaces the board.
void MemoryGame::clearEndedGame()
{
    setGameCompleted(false);
    setWinnerText(QString());
    setHeaderText(QString());
    m_firstSelectedIndex.reset();
    m_isCheckingPair = false;
    setIsGameActive(false);
    writeGameIsActive(false);
}

// All three names are written whatever the mode, so the names of the mode not being played are
// kept too.
void MemoryGame::savePlayerNames()
{
    Settings& settings = m_platform.settings;
    settings.setText(QString::fromLatin1(playerNameKey), m_playerName);
    settings.setText(QString::fromLatin1(playerOneNameKey), m_playerOneName);
    settings.setText(QString::fromLatin1(playerTwoNameKey), m_playerTwoName);
}

void MemoryGame::updateHeaderForCurrentTurn()
{
    if (m_isVersusMode)
        setHeaderText(Localization::format(QStringLiteral("player_turn"), {playerNames().value(m_currentPlayerIndex)}));
    else
        setHeaderText(Localization::format(QStringLiteral("round_of_rounds"), {number(m_currentRound), number(configuredMaxRounds())}));
}

void MemoryGame::startTimer()
{
    // Any running timer is cancelled first; two at once would count each second twice.
    stopTimer();
    // The time is a count of ticks, not a difference between clock readings.
    m_timer = m_platform.scheduler.every(1000ms, [self = QPointer<MemoryGame>(this)] {
        if (self)
            self->setElapsedSeconds(self->m_elapsedSeconds + 1);
    });
}

void MemoryGame::stopTimer()
{
    if (m_timer)
        m_timer->cancel();
    m_timer.reset();
}
