#pragma once

#include "model/MemoryCard.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class Resources;
class Settings;

// One card of the board: the back with the deck's gradient and the logo, the front with the picture.
// Turning is a half turn about the vertical axis with the two sides cross-fading; found pairs get a
// border, premium decks a thicker tinted one with decorative layers. Taps are handled by the board.
//
// The widget is larger than its cell (see overflowMargin) so that the perspective of a turning card can
// reach into the gaps between cells; it never takes mouse events.
class MemoryCardView final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 14;
    static constexpr qreal imageInset = 8;
    static constexpr int animationMilliseconds = 450;
    static constexpr const char* cardDeckKey = "CardDeck";
    static constexpr const char* defaultDeck = "Cyberpunk";

    // The styling of a deck name, compared exactly (case-sensitive, untrimmed).
    struct DeckStyle {
        QList<QColor> backStops;                  // top-leading to bottom-trailing, evenly spaced
        std::optional<QColor> premiumBorderColor; // present only for the premium decks
        bool isPremium() const { return premiumBorderColor.has_value(); }
    };
    static DeckStyle deckStyle(const QString& deckName);
    // "CardDeck" as text, or the default deck when it is absent.
    static QString deckName(const Settings& settings);

    // What the card looks like at rest for a state; the animation runs between two of these.
    struct Pose {
        qreal angle = 0; // degrees about the vertical axis
        qreal backOpacity = 1;
        qreal frontOpacity = 0;
        qreal opacity = 1; // the whole card
        bool operator==(const Pose&) const = default;
    };
    static Pose restingPose(bool faceUp, bool matched, bool removeMatch);

    // Room around the cell for the turning card's perspective, its border and its shadow.
    static int overflowMargin(qreal side);
    // Within a cell of the given rectangle.
    static QRectF logoRect(const QRectF& cell);
    static QRectF pictureRect(const QRectF& cell);

    // The logo of the application resources ("Velquorin.png", else "Velquorin.svg"); null when missing.
    static QImage loadLogo(const Resources& resources);

    MemoryCardView(const MemoryCard& card, qint64 index, bool removeMatch, const Settings& settings, QImage logo,
                   QWidget* parent = nullptr);
    ~MemoryCardView() override;

    // A new state of the same card; a change of face-up, matched or removeMatch animates.
    void setCard(const MemoryCard& card, qint64 index, bool removeMatch);
    // Places the widget so that its cell is the given rectangle of the parent.
    void setCellGeometry(const QRectF& cell);

    const MemoryCard& card() const { return m_card; }
    qint64 index() const { return m_index; }
    bool removeMatch() const { return m_removeMatch; }
    QRectF cellRect() const { return m_cell; } // in the widget's coordinates
    QRectF cellGeometry() const { return m_cell.translated(pos()); }
    const Pose& presentedPose() const { return m_presented; }
    QVariantAnimation* animation() const { return m_animation; }
    // A drawn side: the card with room for its border and shadow, and where a turn puts it.
    QRectF faceRect() const;
    QTransform faceTransform(qreal angle, bool mirrored) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(const Pose& target);
    const QPixmap& backFace(const QString& deck, const DeckStyle& style);
    const QPixmap& frontFace(const QString& deck, const DeckStyle& style, bool shown);
    void drawFace(class QPainter& painter, const QPixmap& face, qreal angle, bool mirrored) const;
    const QPixmap& crossFade(const QPixmap& back, qreal backOpacity, const QPixmap& front, qreal frontOpacity);

    MemoryCard m_card;
    qint64 m_index = 0;
    bool m_removeMatch = false;
    const Settings& m_settings;
    QImage m_logo;
    QRectF m_cell;

    Pose m_presented;
    Pose m_from;
    Pose m_target;
    QVariantAnimation* m_animation = nullptr;

    // Rendered sides, remade when what they show changes.
    struct Face {
        QPixmap pixmap;
        QString deck;
        QSizeF size;
        qreal pixelRatio = 0;
        qint64 imageKey = 0;
        bool shown = false;
    };
    Face m_back;
    Face m_front;
    QPixmap m_mirroredFront;
    qint64 m_mirroredSource = 0;
    QPixmap m_blend;
};
