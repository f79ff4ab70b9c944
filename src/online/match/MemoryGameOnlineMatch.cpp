// The model in an online match: the server's state to board, header, turn and sounds, and the card
// choices sent back to the server.
#include "model/MemoryGame.h"

#include "model/PictureFiles.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/OnlineProtocol.h"
#include "online/match/OnlineGameBridge.h"
#include "platform/Localization.h"
#include "platform/Logging.h"

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>

#include <algorithm>

namespace {

// Tried in this order by localImageForDeckKey(); the first file that decodes is taken.
const QStringList kDeckKeyExtensions{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                     QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif")};

// Name-based ids for server cards whose id does not fit the fixed form, and for pairs by image key.
const QUuid kOnlineCardNamespace = QUuid::fromString(QStringLiteral("7A0B3C52-51E4-4F0B-9C55-2D2F8F8C6E10"));
// A version 5 UUID is a hash of namespace and name, so the same key gives the same id in every
// run. Separate namespaces keep card ids and pair ids apart even for equal names.
const QUuid kOnlinePairNamespace = QUuid::fromString(QStringLiteral("1C6D8E04-93B1-4A7E-8F2D-6B0E5A4C3D21"));

constexpr qint64 kLargestFixedFormCardId = 0xFFFFFFFFFFFF; // 12 hexadecimal digits

// The same server card keeps the same id from one state to the next.
QUuid stableCardUUID(qint64 serverId)
{
    if (serverId < 0 || serverId > kLargestFixedFormCardId)
        return QUuid::createUuidV5(kOnlineCardNamespace, QString::number(serverId));
    // For example, 255 becomes "0000000000FF", the last group of the UUID.
    const QString digits = QString::number(serverId, 16).toUpper().rightJustified(12, QLatin1Char('0'));
    return QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-") + digits);
}

// Cards showing the same key share one pair id.
QUuid pairUUID(const QString& imageKey)
{
    return QUuid::createUuidV5(kOnlinePairNamespace, imageKey);
}

// Returns exactly two scores whatever the input length: missing ones become 0 and extra ones are
// dropped, so {7} gives {7, 0}. onlineWinnerText() relies on this when it indexes 0 and 1 without
// a check.
QList<qint64> normalizedScores(const QList<qint64>& scores)
{
    return {scores.value(0, 0), scores.value(1, 0)};
}

// The first position whose name is this player's trimmed online name.
std::optional<qsizetype> ownIndex(const QStringList& players, const std::optional<QString>& onlinePlayerName)
{
    if (!onlinePlayerName)
        return std::nullopt;
    const QString own = onlinePlayerName->trimmed();
    // An empty name is nobody's.
    if (own.isEmpty())
        return std::nullopt;
    // The match is exact and case-sensitive, and only the own name has been trimmed, not the names
    // in the list.
    const qsizetype index = players.indexOf(own);
    if (index < 0)
        return std::nullopt;
    return index;
}

bool isUpAndUnmatched(bool isFaceUp, bool isMatched)
{
    return isFaceUp && !isMatched;
}

QImage placeholderPicture()
{
    QColor background(236, 236, 236);
    // The palette belongs to QGuiApplication; with a plain core application, or none, the fixed
    // grey stays.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        background = QGuiApplication::palette().color(QPalette::Window);
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// An optional sign and decimal digits, nothing else (no spaces).
bool isDecimalInteger(QStringView text)
{
    // A sign on its own leaves an empty view, which the last line refuses.
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// ---- card choices

void MemoryGame::handleOnlineCardSelection(const MemoryCard& card)
{
    if (!m_isGameActive || !isOnlineTurn())
        return;
    // The card is looked up by id on the current board and judged by the flags found there, not by
    // those of the argument. Its position in m_cards is what the server is sent, so the list must
    // keep the server's order.
    const auto found =
        std::find_if(m_cards.cbegin(), m_cards.cend(), [&card](const MemoryCard& c) { return c.id == card.id; });
    if (found == m_cards.cend() || found->isFaceUp || found->isMatched)
        return;
    const auto turnedUp = std::count_if(m_cards.cbegin(), m_cards.cend(),
                                        [](const MemoryCard& c) { return isUpAndUnmatched(c.isFaceUp, c.isMatched); });
    // Two unmatched cards are already up; a third choice has to wait until a later state turns
    // them down or marks them matched.
    if (turnedUp >= 2)
        return;
    // The board changes only with the server's next state.
    if (m_onlineBridge)
        m_onlineBridge->client().flipCard(found - m_cards.cbegin());
}

// Only sends the request; nothing in the model changes here.
void MemoryGame::sendOnlinePowerupActivation(PowerupID powerup)
{
    if (m_onlineBridge)
        m_onlineBridge->client().activatePowerup(Powerups::rawValue(powerup));
}

// ---- server state

void MemoryGame::applyOnlineState(const VisibleGameState& state)
{
    const QString status = Localization::format(state.messageKey, state.messageArguments);

    // The old cards, finished flag and rematch requests are copied before the setters below
    // overwrite them, because the sounds are chosen by comparing the old state with the new one.
    // The match and header fields are set first, then the card sounds are played, and the cards
    // are rebuilt last.
    const QList<MemoryCard> previousCards = m_cards;
    const bool wasCompleted = m_gameCompleted;
    const QSet<qint64> previousRematchRequests = m_onlineRematchRequestedPlayerIndices;

    OnlineMatchSnapshot match;
    match.roomCode = state.roomCode;
    for (qsizetype i = 0; i < state.players.size(); ++i)
        match.players.append({state.players.at(i), state.scores.value(i, 0)});
    match.currentPlayerIndex = state.currentPlayerIndex;
    match.round = state.round;
    match.maxRounds = state.maxRounds;
    match.deckName = state.deckName;
    match.deckSize = state.deckSize;
    match.message = status;
    match.finished = state.finished;
    setOnlineMatch(match);
    setOnlineConnectionState(OnlineConnectionState::inMatch(state.roomCode));

    const QSet<qint64> rematchRequests(state.rematchRequestedPlayerIndices.cbegin(),
                                       state.rematchRequestedPlayerIndices.cend());
    setOnlineRematchRequestedPlayerIndices(rematchRequests);

    setGameMode(GameMode::online);
    setIsGameActive(true);
    setGameCompleted(state.finished);
    setCurrentRound(state.round);
    // The model has two seats, so any index above 0 becomes 1 and a negative one becomes 0. The
    // match snapshot above keeps the server's own number.
    setCurrentPlayerIndex(state.currentPlayerIndex > 0 ? 1 : 0);
    setPlayerScores(normalizedScores(state.scores));

    const std::optional<qsizetype> own = ownIndex(state.players, m_onlinePlayerName);
    // The own position comes from the name list and may lie beyond the extra turns list, so it is
    // checked before at() is used.
    if (own && *own < state.activeExtraTurns.size()) {
        setQueuedExtraTurns(state.activeExtraTurns.at(*own));
        bool someoneElseAsked = false;
        for (const qint64 index : rematchRequests) {
            // Counts only a valid index that is not this player's and was absent from the last
            // state. With own index 1, going from {1} to {0, 1} plays the sound; receiving {0, 1}
            // again does not.
            if (index >= 0 && index < state.players.size() && index != *own && !previousRematchRequests.contains(index))
                someoneElseAsked = true;
        }
        if (someoneElseAsked)
            playRematchRequestSound();
    } else {
        setQueuedExtraTurns(0);
    }
    // An unknown own position, or a list too short to hold it, counts as not used.
    setHasUsedRevealPairThisMatch(own ? state.revealPairUsedByPlayer.value(*own, false) : false);
    setHighlightedOnlineCardIndices(
        QSet<qint64>(state.highlightedCardIndices.cbegin(), state.highlightedCardIndices.cend()));

    // A seat the server gives no name for keeps the name it had.
    if (!state.players.isEmpty())
        setPlayerOneName(state.players.at(0));
    if (state.players.size() >= 2)
        setPlayerTwoName(state.players.at(1));
    setHeaderText(status);
    setOnlineDeckOverrideName(state.deckName);
    setOnlineDeckOverrideSize(state.deckSize);

    if (state.finished) {
        setWinnerText(onlineWinnerText(state));
        stopGameTimerForOnlineState();
    }

    // Totals are compared, not single cards. Going from 2 matched cards to 4 plays the done sound.
    // With equal totals, unmatched cards that were up before and none up now mean a failed pair
    // was turned back, which plays the reset sound. A lower total, as a fresh board gives, plays
    // neither.
    const auto matchedBefore =
        std::count_if(previousCards.cbegin(), previousCards.cend(), [](const MemoryCard& c) { return c.isMatched; });
    const auto matchedNow =
        std::count_if(state.cards.cbegin(), state.cards.cend(), [](const VisibleCardState& c) { return c.isMatched; });
    if (matchedNow > matchedBefore) {
        playCardDoneSound();
    } else if (matchedNow == matchedBefore) {
        const bool upNow = std::any_of(state.cards.cbegin(), state.cards.cend(), [](const VisibleCardState& c) {
            return isUpAndUnmatched(c.isFaceUp, c.isMatched);
        });
        const bool upBefore = std::any_of(previousCards.cbegin(), previousCards.cend(), [](const MemoryCard& c) {
            return isUpAndUnmatched(c.isFaceUp, c.isMatched);
        });
        if (!upNow && upBefore)
            playCardResetSound();
    }
    // The saved flag is needed because m_gameCompleted already holds the new value; further
    // finished states stay silent.
    if (state.finished && !wasCompleted)
        playDoneSound();
    // The boards may differ in length, so only shared positions are compared; with an empty
    // previous board there are none, and no flip sound is played. The loop stops at the first
    // newly raised card, so two cards turned in one state make one sound.
    const qsizetype compared = std::min(previousCards.size(), state.cards.size());
    for (qsizetype i = 0; i < compared; ++i) {
        if (!previousCards.at(i).isFaceUp &&
            isUpAndUnmatched(state.cards.at(i).isFaceUp, state.cards.at(i).isMatched)) {
            playCardFlipSound();
            break;
        }
    }

    rebuildOnlineCards(state.cards);
}

void MemoryGame::rebuildOnlineCards(const QList<VisibleCardState>& serverCards)
{
    const QImage placeholder = placeholderPicture();
    // Filled by the first key that needs the numbered pictures and shared by the rest of the loop,
    // so loadImages() runs at most once per rebuild.
    std::optional<PictureList> sourcePictures;
    // The two cards of a pair turned up together are looked up once.
    QHash<QString, std::optional<QImage>> lookedUp;
    QList<MemoryCard> cards;
    cards.reserve(serverCards.size());
    for (const VisibleCardState& server : serverCards) {
        // A card sent without a key gets the empty one: it shows the placeholder and has the same
        // pair id as every other such card, so equal pair ids alone do not prove a pair.
        const QString key = server.imageKey.value_or(QString());
        auto found = lookedUp.find(key);
        // A miss is stored too, as an empty optional, so a key without a picture is not searched
        // for again in this loop.
        if (found == lookedUp.end())
            found = lookedUp.insert(key, imageForOnlineKey(key, sourcePictures));
        const std::optional<QImage> picture = *found;
        qCDebug(lcVelquorin).noquote() << QStringLiteral("[CLIENT] visibleCard id=") + QString::number(server.id) +
                                              QStringLiteral(" key=") + key + QStringLiteral(" faceUp=") +
                                              yesNo(server.isFaceUp) + QStringLiteral(" matched=") +
                                              yesNo(server.isMatched) + QStringLiteral(" foundImage=") +
                                              yesNo(picture.has_value());
        MemoryCard card;
        card.id = stableCardUUID(server.id);
        card.image = picture.value_or(placeholder);
        card.pairID = pairUUID(key);
        card.imageKey = key;
        card.isFaceUp = server.isFaceUp;
        card.isMatched = server.isMatched;
        cards.append(card);
    }
    // The old board must stay in m_cards until the loop is done, because imageForOnlineKey() takes
    // pictures from it. The new list is in the server's order, which handleOnlineCardSelection()
    // needs for the positions it sends.
    setCards(cards);
}

// Tries the current board first, then a file in the deck's folder named after the key, and last,
// for keys starting with "pair_", the numbered picture of the loaded list. Reading the list is put
// off until a key gets that far.
std::optional<QImage> MemoryGame::imageForOnlineKey(const QString& key, std::optional<PictureList>& sourcePictures)
{
    if (key.isEmpty())
        return std::nullopt;
    // The board before this rebuild: a picture shown once is never read again.
    for (const MemoryCard& card : std::as_const(m_cards)) {
        if (card.imageKey == key)
            return card.image;
    }
    if (std::optional<QImage> picture = localImageForDeckKey(key))
        return picture;
    if (!key.startsWith(QLatin1String("pair_")))
        return std::nullopt;
    if (!sourcePictures)
        sourcePictures = loadImages();
    return onlineIndexedImage(*sourcePictures, key);
}

std::optional<QImage> MemoryGame::localImageForDeckKey(const QString& key) const
{
    // Names from the server reach no file outside the deck's folder.
    const QString deck = cardDeck();
    if (!PictureFiles::isPlainName(deck) || !PictureFiles::isPlainName(key))
        return std::nullopt;
    const QString folder = m_platform.resources.path(QStringLiteral("Cards/") + deck);
    for (const QString& extension : kDeckKeyExtensions) {
        const QString path = folder + QLatin1Char('/') + key + QLatin1Char('.') + extension;
        if (!QFileInfo(path).isFile())
            continue;
        const QImage picture = PictureFiles::decode(path);
        // A file that exists but does not decode does not end the search; the next extension is
        // tried.
        if (!picture.isNull())
            return picture;
    }
    return std::nullopt;
}

std::optional<QImage> MemoryGame::onlineIndexedImage(const PictureList& pictures, const QString& key)
{
    QString number = key;
    // "pair_12" leaves "12" and asks for picture 12, while "pair_" alone leaves nothing and is
    // refused below.
    number.remove(QStringLiteral("pair_"));
    // Checked separately because toLongLong() would also accept spaces around the number.
    if (!isDecimalInteger(number))
        return std::nullopt;
    bool fits = false;
    const qlonglong n = number.toLongLong(&fits, 10);
    // Digits alone can still exceed 64 bits, which clears fits; "pair_-3" parses but is refused as
    // negative.
    if (!fits || n < 0)
        return std::nullopt;
    return pictures.pictureAt(qsizetype(n));
}

QString MemoryGame::onlineWinnerText(const VisibleGameState& state)
{
    // Only the first two scores decide: {4, 6} names the second player and {5, 5} is a draw. A
    // player missing from the list is shown under the localized default name.
    const QList<qint64> scores = normalizedScores(state.scores);
    if (scores.at(0) == scores.at(1))
        return Localization::text("draw");
    const QString first = state.players.size() >= 1 ? state.players.at(0) : Localization::text("player_one");
    const QString second = state.players.size() >= 2 ? state.players.at(1) : Localization::text("player_two");
    return Localization::format(QStringLiteral("winner_is"), {scores.at(0) > scores.at(1) ? first : second});
}

void MemoryGame::stopGameTimerForOnlineState()
{
    stopTimer();
    // Cleared together with the stop, so the model does not take the halted timer for a started
    // one.
    m_timerStarted = false;
}
