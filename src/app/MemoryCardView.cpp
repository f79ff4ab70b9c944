/*
 * Shows one card and turns it between resting poses. setCard() derives the target pose from the
 * card's flags, and animateTo() starts from the pose on screen; each animation step mixes m_from
 * and m_target into m_presented, which paintEvent() draws. The back and front come from cached
 * pixmaps, redrawn when something they depend on changes, and are blended and projected while the
 * card turns. setCellGeometry() must supply a non-empty cell before anything is painted.
 */
#include "app/MemoryCardView.h"
#include "app/EaseInOut.h"

#include "app/CardTurn.h"
#include "app/SoftShadow.h"

#include "platform/Resources.h"
#include "platform/Settings.h"

#include <QEasingCurve>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// The vanishing distance of the turn, in card sides: close enough to read as 3-D.
constexpr qreal kPerspectiveSides = 3.0;
// Room around a face for the border drawn across its edge and for the back's shadow.
constexpr qreal kFacePad = 8;

QColor rgb(qreal r, qreal g, qreal b, qreal a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

QColor systemYellow(qreal alpha)
{
    return rgb(1.0, 0.8, 0.0, alpha);
}

QColor systemGray(qreal alpha)
{
    return rgb(0.557, 0.557, 0.576, alpha);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void strokeRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour, qreal width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(rect, radius));
}

QLinearGradient diagonal(const QRectF& rect, const QList<QColor>& stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    const qsizetype last = std::max<qsizetype>(1, stops.size() - 1);
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(qreal(i) / qreal(last), stops[i]);
    return gradient;
}

// The picture scaled to fill the rectangle, cropped to it, with rounded corners (device pixels).
QImage roundedPicture(const QImage& picture, const QSize& pixels, qreal radiusInPixels)
{
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (picture.isNull() || pixels.isEmpty())
        return result;
    const QImage filled = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Centres the crop: a 400x200 picture for a 100x100 target is scaled to 200x100, and 50 pixels
    // are cut off on the left and right.
    const QPoint offset((filled.width() - pixels.width()) / 2, (filled.height() - pixels.height()) / 2);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // The white shape serves as a mask. SourceIn then keeps the picture only where the mask has
    // coverage, which gives it antialiased corners.
    painter.fillPath(roundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radiusInPixels), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPoint(0, 0), filled, QRect(offset, pixels));
    return result;
}

QPixmap emptyFace(const QSizeF& cardSize, qreal pixelRatio)
{
    // The pad is added on all sides and the pixel size rounded up, so nothing is cut: a width of
    // 100.3 becomes 116.3 points, and at ratio 2 the 232.6 pixels become 233.
    const QSizeF logical = cardSize + QSizeF(2 * kFacePad, 2 * kFacePad);
    QPixmap face(QSize(int(std::ceil(logical.width() * pixelRatio)), int(std::ceil(logical.height() * pixelRatio))));
    face.setDevicePixelRatio(pixelRatio);
    face.fill(Qt::transparent);
    return face;
}

} // namespace

// Only the four names below get a border colour of their own. Any other deck has the two-colour
// back, and frontFace() gives it the yellow border.
MemoryCardView::DeckStyle MemoryCardView::deckStyle(const QString& deckName)
{
    if (deckName == QLatin1String("Bronze Exclusive"))
        return {{rgb(0.42, 0.24, 0.14), rgb(0.68, 0.43, 0.24), rgb(0.86, 0.67, 0.45)}, rgb(0.72, 0.45, 0.20)};
    if (deckName == QLatin1String("Silver Exclusive"))
        return {{rgb(0.35, 0.38, 0.42), rgb(0.62, 0.67, 0.73), rgb(0.88, 0.91, 0.95)}, rgb(0.72, 0.74, 0.78)};
    if (deckName == QLatin1String("Gold Exclusive"))
        return {{rgb(0.55, 0.38, 0.02), rgb(0.80, 0.62, 0.12), rgb(0.97, 0.84, 0.30)}, rgb(0.88, 0.72, 0.16)};
    if (deckName == QLatin1String("Platinum Exclusive"))
        return {{rgb(0.45, 0.48, 0.54), rgb(0.72, 0.75, 0.80), rgb(0.93, 0.95, 0.98)}, rgb(0.68, 0.82, 0.90)};
    return {{rgb(0.08, 0.66, 0.74), rgb(0.03, 0.42, 0.54)}, std::nullopt};
}

// A stored name is returned unchecked, as deckStyle() copes with names it does not know.
QString MemoryCardView::deckName(const Settings& settings)
{
    const QString key = QString::fromLatin1(cardDeckKey);
    if (!settings.contains(key))
        return QString::fromLatin1(defaultDeck);
    return settings.text(key);
}

// Face down rests at 0 degrees with the back visible, face up at 180 with the front. A matched
// card counts as shown even when it is not face up. A removed one heads back to 0 degrees while
// its front and the whole card fade out, and its back stays hidden.
MemoryCardView::Pose MemoryCardView::restingPose(bool faceUp, bool matched, bool removeMatch)
{
    const bool shown = faceUp || matched;
    const bool removed = removeMatch && matched;
    Pose pose;
    pose.angle = shown && !removed ? 180 : 0;
    pose.backOpacity = shown ? 0 : 1;
    pose.frontOpacity = shown && !removed ? 1 : 0;
    pose.opacity = removed ? 0 : 1;
    return pose;
}

int MemoryCardView::overflowMargin(qreal side)
{
    // Turned by almost a quarter, the near edge of the face (card and pad, half width h) grows by
    // 1 / (1 - h / distance); that is also more than it ever reaches sideways.
    const qreal half = side / 2 + kFacePad;
    const qreal distance = kPerspectiveSides * side;
    // For a side of 100, half is 58 and the distance 300, so the near edge reaches 58 / (1 -
    // 0.193) = 71.9. Less the cell's own 50, that rounds up to a margin of 22.
    return int(std::ceil(half / (1 - half / distance) - side / 2));
}

QRectF MemoryCardView::logoRect(const QRectF& cell)
{
    // The shorter side decides, so the square fits either way: a 100 by 80 cell gives a side of
    // 28.
    const qreal side = 0.35 * std::min(cell.width(), cell.height());
    return QRectF(cell.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QRectF MemoryCardView::pictureRect(const QRectF& cell)
{
    const QRectF inset = cell.adjusted(imageInset, imageInset, -imageInset, -imageInset);
    // A cell no larger than both insets leaves no valid area. The empty rectangle makes
    // frontFace() skip the picture.
    return inset.isValid() ? inset : QRectF(cell.center(), QSizeF(0, 0));
}

// A PNG that is missing or cannot be read falls through to the SVG, drawn into 512 by 512 pixels.
// If that is invalid too, the result is a null image, and backFace() leaves the logo out.
QImage MemoryCardView::loadLogo(const Resources& resources)
{
    const QString png = resources.path(QStringLiteral("Velquorin.png"));
    if (QFileInfo::exists(png)) {
        QImageReader reader(png);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    QSvgRenderer svg(resources.path(QStringLiteral("Velquorin.svg")));
    if (!svg.isValid())
        return {};
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// Starts in the card's resting pose with the target equal to it, so a new view does not animate.
MemoryCardView::MemoryCardView(const MemoryCard& card, qint64 index, bool removeMatch, const Settings& settings,
                               QImage logo, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_index(index)
    , m_removeMatch(removeMatch)
    , m_settings(settings)
    , m_logo(std::move(logo))
    , m_presented(restingPose(card.isFaceUp, card.isMatched, removeMatch))
    , m_target(m_presented)
{
    // The widget reaches beyond its cell by the overflow margin, so clicks must pass through to
    // what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);

    m_animation = makeEaseInOutAnimation(animationMilliseconds, this);
    // One eased value drives all four parts of the pose. At t = 0.25 of a turn from face down to
    // face up, the angle is 45, the back's opacity 0.75 and the front's 0.25.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
        m_presented = {mix(m_from.angle, m_target.angle), mix(m_from.backOpacity, m_target.backOpacity),
                       mix(m_from.frontOpacity, m_target.frontOpacity), mix(m_from.opacity, m_target.opacity)};
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Lands on the exact target, because painting compares the angle with 0 and 180 to within
        // 1e-6.
        m_presented = m_target;
        update();
    });
}

MemoryCardView::~MemoryCardView() = default;

void MemoryCardView::setCard(const MemoryCard& card, qint64 index, bool removeMatch)
{
    // Must be compared before m_card is replaced. The key identifies the image's data without
    // comparing pixels.
    const bool pictureChanged = card.image.cacheKey() != m_card.image.cacheKey();
    m_card = card;
    m_index = index;
    m_removeMatch = removeMatch;
    animateTo(restingPose(card.isFaceUp, card.isMatched, removeMatch));
    // animateTo() does nothing when the pose stays the same, so a new picture on a resting card
    // needs its own repaint.
    if (pictureChanged)
        update();
}

void MemoryCardView::animateTo(const Pose& target)
{
    // Setting the same card state again during a turn must not restart the turn.
    if (target == m_target)
        return;
    // Stopping midway does not emit finished(), so m_presented stays at the pose on screen and the
    // new turn begins there without a jump.
    m_animation->stop();
    m_from = m_presented;
    m_target = target;
    // Comes last, as starting may deliver a first value at once, and the handler mixes m_from with
    // m_target.
    m_animation->start();
}

// Takes the cell in the parent's coordinates. The widget gets whole pixels while m_cell keeps the
// fraction: a 100 by 100 cell at (10.5, 20) with margin 22 puts the widget at (-12, -2) and m_cell
// at (22.5, 22).
void MemoryCardView::setCellGeometry(const QRectF& cell)
{
    const int margin = overflowMargin(std::min(cell.width(), cell.height()));
    const QRect outer = cell.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    const QRectF inner = cell.translated(-QPointF(outer.topLeft()));
    if (outer == geometry() && inner == m_cell)
        return;
    m_cell = inner;
    setGeometry(outer);
    update();
}

// Returns a reference into the cache, valid until the next rebuild. The style is left out of the
// comparison because it follows from the deck name.
const QPixmap& MemoryCardView::backFace(const QString& deck, const DeckStyle& style)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_back.pixmap.isNull() && m_back.deck == deck && m_back.size == m_cell.size() && m_back.pixelRatio == ratio)
        return m_back.pixmap;
    m_back = {emptyFace(m_cell.size(), ratio), deck, m_cell.size(), ratio, 0, false};

    const QRectF card(QPointF(kFacePad, kFacePad), m_cell.size());
    const QSize pixels = m_back.pixmap.size();
    QPainter painter(&m_back.pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    // The shadow is drawn in device pixels, then the rest in points.
    painter.save();
    painter.resetTransform();
    const QRectF cardPixels(card.topLeft() * ratio, card.size() * ratio);
    painter.drawImage(0, 0, softShadowImage(pixels, cardPixels, cornerRadius * ratio, 3 * ratio, 0.33));
    painter.restore();

    painter.fillPath(roundedRect(card, cornerRadius), diagonal(card, style.backStops));
    strokeRounded(painter, card, cornerRadius, QColor(255, 255, 255, 64), 2);

    if (!m_logo.isNull()) {
        const QRectF frame = logoRect(card);
        // Fits the logo into the frame without distortion: 512 by 256 in a frame of 35 becomes 35
        // by 17.5.
        QSizeF fitted = QSizeF(m_logo.size()).scaled(frame.size(), Qt::KeepAspectRatio);
        const QRectF target(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // Scaled to device pixels beforehand, because smooth scaling averages the source, while
        // the painter's own filter would skip pixels when shrinking this far.
        const QImage scaled = m_logo.scaled((fitted * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(target, scaled);
    }
    return m_back.pixmap;
}

// Works like backFace(), but the picture and shown also decide whether the cache holds.
const QPixmap& MemoryCardView::frontFace(const QString& deck, const DeckStyle& style, bool shown)
{
    const qreal ratio = devicePixelRatioF();
    const qint64 imageKey = m_card.image.cacheKey();
    if (!m_front.pixmap.isNull() && m_front.deck == deck && m_front.size == m_cell.size() &&
        m_front.pixelRatio == ratio && m_front.imageKey == imageKey && m_front.shown == shown)
        return m_front.pixmap;
    m_front = {emptyFace(m_cell.size(), ratio), deck, m_cell.size(), ratio, imageKey, shown};

    const QRectF card(QPointF(kFacePad, kFacePad), m_cell.size());
    QPainter painter(&m_front.pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    painter.fillPath(roundedRect(card, cornerRadius), systemGray(0.12));

    const QRectF picture = pictureRect(card);
    if (!picture.isEmpty()) {
        const QSize pixels = (picture.size() * ratio).toSize();
        // Takes the inset off the radius so the picture's corners run parallel to the card's,
        // stopping at 0 when the inset is larger.
        const qreal radius = std::max(cornerRadius - imageInset, 0.0);
        painter.drawImage(picture, roundedPicture(m_card.image, pixels, radius * ratio));
    }

    // The flags change as soon as a card is set, so a front still visible while turning back is
    // drawn without a border.
    if (!shown)
        return m_front.pixmap;

    const QColor border = style.premiumBorderColor.value_or(systemYellow(1.0));
    QColor stroke = border;
    stroke.setAlphaF(0.95f);
    // The stroke is centred on the card's edge, so half of it falls outside: 5 points for a
    // premium deck, within the 8 of kFacePad.
    const qreal width = style.isPremium() ? 10 : 5;
    // Two strokes at 0.95 leave 0.05 * 0.05 of what lies beneath, a cover of about 0.9975.
    strokeRounded(painter, card, cornerRadius, stroke, width);
    strokeRounded(painter, card, cornerRadius, stroke, width);

    if (style.isPremium()) {
        strokeRounded(painter, card.adjusted(3, 3, -3, -3), cornerRadius - 3, QColor(255, 255, 255, 128), 1.5);
        // The faint edge's one-point blur, spread over two strokes.
        strokeRounded(painter, card, cornerRadius, rgb(0, 0, 0, 0.07), 2.5);
        strokeRounded(painter, card, cornerRadius, rgb(0, 0, 0, 0.10), 1);
        const QRectF sheen = card.adjusted(4, 4, -4, -4);
        // Screen can only lighten, so the fading white adds a sheen without dulling the picture or
        // border.
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        painter.fillPath(
            roundedRect(sheen, cornerRadius),
            diagonal(sheen, {QColor(255, 255, 255, 56), QColor(255, 255, 255, 20), QColor(255, 255, 255, 0)}));
    }
    return m_front.pixmap;
}

QRectF MemoryCardView::faceRect() const
{
    return QRectF(QPointF(0, 0), m_cell.size() + QSizeF(2 * kFacePad, 2 * kFacePad));
}

QTransform MemoryCardView::faceTransform(qreal angle, bool mirrored) const
{
    // A turn about the vertical axis through the card's centre, seen in perspective (the matrix of
    // QTransform::rotate(angle, Qt::YAxis), with the vanishing distance scaled to the card).
    const qreal radians = qDegreesToRadians(angle);
    const qreal distance = kPerspectiveSides * std::max(m_cell.width(), m_cell.height());
    const QPointF centre = m_cell.center();
    const QPointF faceCentre = faceRect().center();
    // At 60 degrees and a distance of 300, x = 50 maps to 25 / 0.856 = 29.2 and x = -50 to -25 /
    // 1.144 = -21.8, so the right edge is the nearer one.
    const QTransform turn(std::cos(radians), 0, -std::sin(radians) / distance, 0, 1, 0, 0, 0, 1);
    // The order matters: the face's centre moves to the origin, is mirrored and turned there, and
    // then moves to the cell's centre. At 180 degrees the turn flips the face, and mirroring it
    // first makes the front read correctly.
    QTransform transform = QTransform::fromTranslate(-faceCentre.x(), -faceCentre.y());
    if (mirrored)
        transform *= QTransform::fromScale(-1, 1);
    transform *= turn;
    transform *= QTransform::fromTranslate(centre.x(), centre.y());
    return transform;
}

void MemoryCardView::drawFace(QPainter& painter, const QPixmap& face, qreal angle, bool mirrored) const
{
    const qreal radians = qDegreesToRadians(angle);
    const qreal c = std::cos(radians);
    // Within about 0.06 degrees of a quarter turn the face has practically no width left.
    if (std::abs(c) < 1e-3)
        return; // edge-on
    const QPointF faceOrigin = m_cell.topLeft() - QPointF(kFacePad, kFacePad);
    // The back lies flat at 0 degrees and the mirrored front at 180.
    const bool upright = mirrored ? std::abs(angle - 180) < 1e-6 : std::abs(angle) < 1e-6;
    if (upright) {
        // On whole pixels and without filtering: a plain copy, by far the cheapest draw.
        painter.resetTransform();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(faceOrigin.toPoint(), face);
        return;
    }
    // The same projection as faceTransform(), resampled column by column (see CardTurn).
    const qreal ratio = face.devicePixelRatio();
    // The image is measured in device pixels, so the distance is too: a 100-point card at ratio 2
    // uses 600.
    const qreal distance = kPerspectiveSides * std::max(m_cell.width(), m_cell.height()) * ratio;
    TurnedImage turned = turnImage(face.toImage(), angle, mirrored, distance);
    if (turned.image.isNull())
        return;
    turned.image.setDevicePixelRatio(ratio);
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // topLeft is an offset from the card's centre in device pixels, so it is divided by the ratio
    // to get back to points.
    painter.drawImage((m_cell.center() + QPointF(turned.topLeft) / ratio).toPoint(), turned.image);
}

// Returns a reference to m_blend, which the next call overwrites.
const QPixmap& MemoryCardView::crossFade(const QPixmap& back, qreal backOpacity, const QPixmap& front,
                                         qreal frontOpacity)
{
    // Both sides share the turn, the front mirrored: blend them flat, then turn the blend once.
    if (m_mirroredFront.cacheKey() == 0 || m_mirroredSource != front.cacheKey()) {
        // The blend is later drawn unmirrored, so the front is flipped here and reads correctly
        // once the turn passes a quarter. The flipped copy is reused until frontFace() produces
        // another pixmap.
        QImage mirrored = front.toImage().mirrored(true, false);
        mirrored.setDevicePixelRatio(front.devicePixelRatio());
        m_mirroredFront = QPixmap::fromImage(mirrored);
        m_mirroredSource = front.cacheKey();
    }
    if (m_blend.size() != back.size() || m_blend.devicePixelRatio() != back.devicePixelRatio()) {
        m_blend = QPixmap(back.size());
        m_blend.setDevicePixelRatio(back.devicePixelRatio());
    }
    // The pixmap is reused from frame to frame, so the previous blend has to be cleared.
    m_blend.fill(Qt::transparent);
    QPainter painter(&m_blend);
    painter.setOpacity(backOpacity);
    painter.drawPixmap(0, 0, back);
    painter.setOpacity(frontOpacity);
    painter.drawPixmap(0, 0, m_mirroredFront);
    return m_blend;
}

void MemoryCardView::paintEvent(QPaintEvent*)
{
    const Pose pose = m_presented;
    const bool backShows = pose.backOpacity > 0.001;
    const bool frontShows = pose.frontOpacity > 0.001;
    // A fully faded or faceless card and an empty cell stop here, before any face is built.
    if (pose.opacity <= 0.001 || m_cell.isEmpty() || (!backShows && !frontShows))
        return;
    QPainter painter(this);

    // Read at every draw, so a changed deck shows at the next redraw.
    const QString deck = deckName(m_settings);
    const DeckStyle style = deckStyle(deck);
    const bool turning = std::abs(pose.angle) > 1e-6 && std::abs(pose.angle - 180) > 1e-6;
    if (turning && backShows && frontShows) {
        // The front and back lie in separate caches, so fetching one leaves the reference to the
        // other valid.
        const QPixmap& front = frontFace(deck, style, m_card.isFaceUp || m_card.isMatched);
        const QPixmap& blend = crossFade(backFace(deck, style), pose.backOpacity, front, pose.frontOpacity);
        // The blend already contains both face opacities, so only the card's own is applied.
        painter.setOpacity(pose.opacity);
        drawFace(painter, blend, pose.angle, false);
        return;
    }
    if (backShows) {
        painter.setOpacity(pose.opacity * pose.backOpacity);
        drawFace(painter, backFace(deck, style), pose.angle, false);
    }
    // A face-up match being removed comes here even while turning, as its back stays at 0. Its two
    // fades multiply: halfway, 0.5 * 0.5 gives 0.25.
    if (frontShows) {
        painter.setOpacity(pose.opacity * pose.frontOpacity);
        drawFace(painter, frontFace(deck, style, m_card.isFaceUp || m_card.isMatched), pose.angle, true);
    }
}
