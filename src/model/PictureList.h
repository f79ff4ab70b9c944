#pragma once

#include "model/RandomSource.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A picture with its name, for the card layout proposed for an online room.
struct KeyedPicture {
    QImage image;
    QString key;

    bool operator==(const KeyedPicture& other) const { return key == other.key && image == other.image; }
};

// The candidate pictures of one source, in the source's order. Listing is cheap; a picture is
// decoded only when it is asked for, so a folder of thousands of photos costs only what a deal uses.
// A candidate that cannot be decoded is skipped wherever pictures are counted.
class PictureList {
public:
    using Decoder = std::function<QImage(const QString& item)>;

    enum class Decoding { oneAtATime, concurrent };

    PictureList() = default;
    // A concurrent decoder is called from several threads at once.
    PictureList(QStringList items, Decoder decoder, Decoding decoding = Decoding::oneAtATime)
        : m_items(std::move(items)), m_decoder(std::move(decoder)), m_decoding(decoding)
    {
    }
    // Picture files decoded at card size, several at a time.
    static PictureList ofFiles(QStringList paths);

    const QStringList& items() const { return m_items; }
    qsizetype candidateCount() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Up to `count` pictures chosen uniformly at random among those that decode, in random order:
    // the candidates are shuffled and decoded in that order until enough have loaded.
    QList<QImage> randomSelection(qsizetype count, const RandomSource& random) const;
    // The first `count` pictures that decode, in the source's order.
    QList<QImage> first(qsizetype count) const;
    // The picture at position n among those that decode, in the source's order.
    std::optional<QImage> pictureAt(qsizetype n) const;
    // Every picture that decodes, in the source's order.
    QList<QImage> all() const { return first(m_items.size()); }

    // With the candidates' file names as keys: all that decode, in the source's order, when fewer than
    // `count` do; else `count` of them chosen uniformly at random, in random order.
    QList<KeyedPicture> keyedSelection(qsizetype count, const RandomSource& random) const;

private:
    // Decodes the candidates at `order` in that order until `count` have loaded, handing each that
    // loads to `take` in order. Never decodes more candidates than it still needs.
    void decodeInOrder(const QList<qsizetype>& order, qsizetype count, const std::function<void(qsizetype, QImage)>& take) const;
    QList<QImage> decodeBatch(const QList<qsizetype>& indices) const;

    QStringList m_items;
    Decoder m_decoder;
    Decoding m_decoding = Decoding::oneAtATime;
};
