#pragma once

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One card face: a themed background with one emoji picture on top.
struct CardStyle {
    QString style;     // sunburst, synthwave, meadow, poster, circuit, confetti, metal
    QString metal;     // bronze, silver, gold, platinum (metal style only)
    QList<QColor> palette;
    int colour = -1;   // index into the palette chosen for this card; -1 takes the card's position
};

// For each picture, the palette colour that stands out most against it, each colour used about equally often.
QList<int> contrastingColours(const QList<QColor>& palette, const QList<QByteArray>& emojiSvgs);

class EmojiSet {
public:
    bool load(const QString& iconsJsonPath, QString* error);
    // The emoji as a standalone SVG document, or empty when the set lacks it.
    QByteArray svg(const QString& name) const;

private:
    QJsonObject m_icons;
    QJsonObject m_aliases;
    int m_width = 36;
    int m_height = 36;
};

QImage renderCard(const CardStyle& style, const QByteArray& emojiSvg, const QByteArray& crownSvg, int index);

// Renders an SVG into a square picture of the given size.
QImage renderSvg(const QByteArray& svg, int size);

// A labelled overview of deck folders, thumbnails at card size.
QImage contactSheet(const QString& cardsDir, const QStringList& decks, int thumb);
