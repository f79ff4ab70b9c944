#pragma once

#include "app/MemoryCardView.h"
#include "model/MemoryGame.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

// Reaches the model's published state that only the engine and the online part write.
struct MemoryGameTestAccess {
    static void setGameMode(MemoryGame& g, GameMode mode) { g.setGameMode(mode); }
    static void setConnection(MemoryGame& g, const OnlineConnectionState& state) { g.setOnlineConnectionState(state); }
    static void setIsGameActive(MemoryGame& g, bool active) { g.setIsGameActive(active); }
    static void setCards(MemoryGame& g, const QList<MemoryCard>& cards) { g.setCards(cards); }
    static void setHeaderText(MemoryGame& g, const QString& text) { g.setHeaderText(text); }
    static void setHighlights(MemoryGame& g, const QSet<qint64>& indices)
    {
        g.setHighlightedOnlineCardIndices(indices);
    }
    static void setOnlineDeckOverrideSize(MemoryGame& g, std::optional<qint64> size)
    {
        g.setOnlineDeckOverrideSize(size);
    }
};

namespace window_test {

// Lets pending layouts and deferred deletions happen.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every running animation below the widget jumps to its end.
inline void finishAnimations(const QObject& root)
{
    for (QVariantAnimation* animation : root.findChildren<QVariantAnimation*>())
        if (animation->state() != QAbstractAnimation::Stopped)
            animation->setCurrentTime(animation->duration());
}

// Two cards of the same pair, by board index.
inline std::pair<qsizetype, qsizetype> firstPair(const QList<MemoryCard>& cards)
{
    for (qsizetype i = 0; i < cards.size(); ++i)
        for (qsizetype j = i + 1; j < cards.size(); ++j)
            if (cards[i].pairID == cards[j].pairID)
                return {i, j};
    return {-1, -1};
}

// A board of locally dealt cards with plain coloured pictures, n pairs.
inline QList<MemoryCard> syntheticCards(int pairs)
{
    QList<MemoryCard> cards;
    for (int p = 0; p < pairs; ++p) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((p * 37) % 360, 160, 220));
        const QUuid pair = QUuid::createUuid();
        for (int k = 0; k < 2; ++k) {
            MemoryCard card;
            card.image = picture;
            card.pairID = pair;
            cards.append(card);
        }
    }
    return cards;
}

} // namespace window_test
