// Dealing a round of the local game.
#include "model/MemoryGame.h"

#include "model/CardShuffler.h"
#include "model/ModalAlertQueue.h"
#include "platform/Localization.h"
#include "platform/Notifier.h"
#include "platform/Settings.h"

namespace {
// Deals one round onto the board. loadRound clears the turn state, gets pictures from the source
// the settings select, draws one per pair, doubles each into two cards and passes the deck to the
// shuffler. If the source yields too few pictures, failDeal ends the game instead and queues an
// alert. The deck name and the album choice steer both loadImages and the failure text, so their
// conditions have to stay in step.
QString number(qint64 value)
{
    return QString::number(value);
}
} // namespace

void MemoryGame::loadRound(qint64 round)
{
    setHasActivatedExtraTurnThisRound(false);
    setIsAwaitingExtraTurnActivationConfirmation(false);
    setQueuedExtraTurns(0);
    m_firstSelectedIndex.reset();
    m_isCheckingPair = false;
    setCurrentRound(round);

    if (m_isVersusMode)
        setHeaderText(Localization::format(QStringLiteral("player_turn"), {playerNames().value(m_currentPlayerIndex)}));
    else
        setHeaderText(Localization::format(QStringLiteral("round_of_rounds"), {number(round), number(configuredMaxRounds())}));

    const qint64 pairs = pairsPerRound();
    const QList<QImage> pictures = loadImages().randomSelection(pairs, m_random);
    // A short draw is never dealt as a smaller board: with 8 pairs wanted and 7 pictures found,
    // the round fails.
    if (pictures.size() < pairs) {
        failDeal(round);
        return;
    }

    QList<MemoryCard> deck;
    deck.reserve(pictures.size() * 2);
    for (const QImage& picture : pictures) {
        // flipCard compares this id and not the picture, so both copies must share it. Eight
        // pictures give eight ids and 16 cards.
        const QUuid pairID = QUuid::createUuid();
        for (int copy = 0; copy < 2; ++copy) {
            MemoryCard card;
            card.image = picture;
            card.pairID = pairID;
            deck.append(card);
        }
    }
    setCards(shuffledCardsAvoidingAdjacentPairs(deck, 200));
}

void MemoryGame::failDeal(qint64 round)
{
    const QString deck = cardDeck();
    const std::optional<QString> album = selectedPhotoAlbumName();
    const qint64 pairs = pairsPerRound();
    QString text;
    // A chosen album counts even when the deck name is something else, as in loadImages.
    if (deck == QLatin1String("iPhoto") || album)
        text = Localization::format(album ? QStringLiteral("iphoto_not_enough_images_in_album") : QStringLiteral("iphoto_not_enough_images"),
                                    {number(pairs)});
    else if (deck == QLatin1String(customFolderDeckName))
        text = Localization::format(QStringLiteral("custom_folder_not_enough_images"), {number(pairs)});
    else
        text = Localization::format(QStringLiteral("not_enough_images_for_round"), {number(pairs), number(round)});

    setHeaderText(text);
    setIsGameActive(false);
    writeGameIsActive(false);
    // On an empty board a mismatch callback still waiting finds its positions out of range and
    // turns nothing.
    setCards({});

    // The one alert that is not localised.
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = QStringLiteral("Velquorin");
    request.informativeText = text;
    request.buttons = {QStringLiteral("OK")};
    m_alertQueue->show(request);
}

PictureList MemoryGame::loadImages()
{
    const QString deck = cardDeck();
    if (deck == QLatin1String("iPhoto") || selectedPhotoAlbumName())
        return loadImagesFromPhotoLibrary();
    if (deck == QLatin1String(customFolderDeckName))
        return loadImagesFromCustomFolder();
    return loadImagesFromBundle();
}

QList<MemoryCard> MemoryGame::shuffledCardsAvoidingAdjacentPairs(const QList<MemoryCard>& cards, qint64 maxAttempts) const
{
    return m_shuffler->shuffledAvoidingAdjacentPairs(cards, maxAttempts, cardColumns());
}

// Uses the same column count as the shuffle, so both judge the same grid.
qint64 MemoryGame::adjacencyPenalty(const QList<MemoryCard>& cards) const
{
    return CardShuffler::adjacencyPenalty(cards, cardColumns());
}

// The setting is written before the signal goes out, so a directly connected listener that reads
// it sees the new value.
void MemoryGame::writeGameIsActive(bool active)
{
    m_platform.settings.setInteger(QStringLiteral("GameIsActive"), active ? 1 : 0);
    Q_EMIT m_platform.notifier.gameStatusChanged();
}
