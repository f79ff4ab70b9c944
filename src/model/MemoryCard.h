#pragma once

#include <QImage>
#include <QString>
#include <QUuid>

// One card of the board.
struct MemoryCard {
    QUuid id = QUuid::createUuid();
    QImage image;
    QUuid pairID;
    QString imageKey; // empty for locally dealt cards; the server's key online
    bool isFaceUp = false;
    bool isMatched = false;

    bool operator==(const MemoryCard& other) const
    {
        return id == other.id && pairID == other.pairID && imageKey == other.imageKey && isFaceUp == other.isFaceUp
            && isMatched == other.isMatched && image.cacheKey() == other.image.cacheKey();
    }
};

enum class GameMode { local, online };
