// The model's way into and out of online play, between lobby, room and match, and the card layout
// proposed for a new room or round.
#include "model/MemoryGame.h"

#include "online/client/OnlineProtocol.h"
#include "platform/Localization.h"

#include <QHash>

void MemoryGame::prepareForOnlineMatch(const QString& playerName)
{
    // Saved only on the way in from local play, so a second connect keeps the first values.
    if (m_gameMode == GameMode::local) {
        m_savedLocalIsVersusMode = m_isVersusMode;
        m_savedLocalPlayerOneName = playerName;
        m_savedLocalPlayerTwoName = m_playerTwoName;
    }
    setGameMode(GameMode::online);
    setOnlinePlayerName(playerName.trimmed());
    setOnlineMatch(std::nullopt);
    setIsGameActive(false);
    setGameCompleted(false);
    setWinnerText(QString());
    setOnlineRematchRequestedPlayerIndices({});
}

void MemoryGame::leaveOnlineMatchLocally()
{
    stopGameTimerForOnlineState();
    m_firstSelectedIndex.reset();
    m_isCheckingPair = false;
    setGameMode(GameMode::local);
    if (m_savedLocalIsVersusMode)
        setIsVersusMode(*m_savedLocalIsVersusMode);
    // The solo name becomes the name given when connecting.
    if (m_savedLocalPlayerOneName)
        setPlayerName(*m_savedLocalPlayerOneName);
    if (m_savedLocalPlayerTwoName)
        setPlayerTwoName(*m_savedLocalPlayerTwoName);
    m_savedLocalIsVersusMode.reset();
    m_savedLocalPlayerOneName.reset();
    m_savedLocalPlayerTwoName.reset();
    setOnlineConnectionState(OnlineConnectionState::disconnected());
    setOnlineMatch(std::nullopt);
    setIsGameActive(false);
    setWinnerText(QString());
    setOnlineRematchRequestedPlayerIndices({});
    setHeaderText(Localization::text("enter_name"));
    setCards({});
    // Deck and board size follow the settings again.
    setOnlineDeckOverrideName(std::nullopt);
    setOnlineDeckOverrideSize(std::nullopt);
}

void MemoryGame::closeOnlineRoomLocally()
{
    stopGameTimerForOnlineState();
    m_firstSelectedIndex.reset();
    m_isCheckingPair = false;
    setOnlineMatch(std::nullopt);
    setIsGameActive(false);
    setGameCompleted(false);
    setWinnerText(QString());
    setCards({});
    setOnlineConnectionState(OnlineConnectionState::connected());
    setGameMode(GameMode::online);
    setOnlineDeckOverrideName(std::nullopt);
    setOnlineDeckOverrideSize(std::nullopt);
    setOnlineRematchRequestedPlayerIndices({});
}

void MemoryGame::endOnlineMatchButKeepRoom()
{
    stopTimer(); // timerStarted stays as it is
    clearEndedGame();
}

void MemoryGame::applyOnlineRoomCode(const QString& code)
{
    // An empty code (this player removed on the server's side) leaves the model as it is.
    if (!code.isEmpty())
        setOnlineConnectionState(OnlineConnectionState::inRoom(code));
}

void MemoryGame::applyOnlineError(const QString& text)
{
    if (!text.isEmpty())
        setHeaderText(text);
}

// ---- room card layout

QList<CreateRoomCardLayoutPayload> MemoryGame::onlineInitialCardLayout(const QString& deckName, qint64 deckSize) const
{
    static const QHash<qint64, qint64> pairsBySize{{2, 8}, {3, 10}, {4, 12}, {5, 14}, {6, 20}};
    const QList<MemoryCard> preview = makePreviewCardsForOnlineRoom(deckName, pairsBySize.value(deckSize, 6));

    // Pair numbers by first appearance of each key on the proposed board.
    QHash<QString, qint64> numbers;
    QList<CreateRoomCardLayoutPayload> layout;
    layout.reserve(preview.size());
    for (const MemoryCard& card : preview) {
        const auto known = numbers.constFind(card.imageKey);
        const qint64 number = known != numbers.cend() ? *known : numbers.insert(card.imageKey, numbers.size()).value();
        layout.append({card.imageKey, number});
    }
    return layout;
}

QList<MemoryCard> MemoryGame::makePreviewCardsForOnlineRoom(const QString& deckName, qint64 pairCount) const
{
    QList<MemoryCard> cards;
    for (const KeyedPicture& picture : loadImagesAndKeysForOnlineRoom(deckName, pairCount)) {
        const QUuid pairID = QUuid::createUuid();
        for (int copy = 0; copy < 2; ++copy) {
            MemoryCard card;
            card.image = picture.image;
            card.pairID = pairID;
            card.imageKey = picture.key;
            cards.append(card);
        }
    }
    // Neighbours are judged by the model's current board columns.
    return shuffledCardsAvoidingAdjacentPairs(cards, 200);
}
