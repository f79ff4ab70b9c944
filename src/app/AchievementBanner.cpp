/*
 * Shows an unlocked achievement as a panel that slides in from the top of its parent near the
 * right edge, and slides out again. setAchievement prepares the icon and size and starts the
 * animation; each tick updates m_presence, from 0 (out) to 1 (in), and calls place(), which moves,
 * shows or hides the widget. paintEvent uses the same value as its opacity. The widget is larger
 * than the visible panel by shadowRadius on each side, which sizing, placing and painting all take
 * into account. Without a parent it is never placed and stays hidden.
 */
#include "app/AchievementBanner.h"

#include "app/DashboardStyle.h"
#include "app/EaseInOut.h"

#include "app/SoftShadow.h"
#include "platform/Localization.h"
#include "platform/Resources.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int kPaddingH = 14;
constexpr int kPaddingV = 10;
constexpr int kSpacing = 10;
constexpr int kLineSpacing = 2;
constexpr int kIconSize = 20;
constexpr qreal kCornerRadius = 12;

const QColor kYellow = QColor::fromRgbF(1.0f, 0.8f, 0.0f);

// The symbol from the bundled icons, tinted; a star when the icon is missing.
QImage symbolImage(const Resources& resources, const QString& name, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap icon = DashboardStyle::symbol(resources, name, pixels, kYellow, 1.0);
    if (!icon.isNull()) {
        painter.drawPixmap(0, 0, icon);
        return image;
    }
    QPainterPath star;
    const QPointF centre(pixels / 2.0, pixels / 2.0);
    // Ten points 36 degrees apart, starting at the top, alternate between the outer and inner
    // radius. For 20 pixels the radii are 10 and 4.4, and the first point is (10, 0).
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0 ? 0.5 : 0.22) * pixels;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    painter.fillPath(star, kYellow);
    return image;
}
} // namespace

AchievementBanner::AchievementBanner(const Resources& resources, QWidget* parent)
    : QWidget(parent)
    , m_resources(resources)
{
    // Clicks go through to the widgets beneath the banner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_animation = makeEaseInOutAnimation(animationMilliseconds, this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Blends from the place where the animation began, so a change of direction midway does
        // not jump.
        m_presence = m_from + (m_to - m_from) * value.toReal();
        place();
    });
    // Sets the exact end value, because animatePresence compares m_presence with its target for
    // equality. Stopping the animation midway does not emit finished.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_presence = m_to;
        place();
    });
    hide();
}

AchievementBanner::~AchievementBanner() = default;

void AchievementBanner::setAchievement(const std::optional<AchievementID>& achievement)
{
    if (achievement) {
        m_achievement = achievement;
        const qreal ratio = devicePixelRatioF();
        // Drawn in device pixels and then tagged with the ratio, so that it stays sharp: at a
        // ratio of 1.5 the 20-unit icon is 30 pixels wide.
        m_icon = symbolImage(m_resources, Achievements::systemImage(*achievement), int(std::ceil(kIconSize * ratio)));
        m_icon.setDevicePixelRatio(ratio);
        // The width depends on the title, so it is set again for each achievement.
        resize(sizeHint());
        update();
        animatePresence(1);
    } else {
        // The content stays while it slides out.
        animatePresence(0);
    }
}

void AchievementBanner::animatePresence(qreal target)
{
    // Does nothing when the banner is already moving to the target or resting there, so a repeated
    // call does not restart the slide.
    if (m_to == target && (m_animation->state() == QAbstractAnimation::Running || m_presence == target))
        return;
    m_animation->stop();
    // A slide cut short goes on from its current point: at 0.4 on the way in, a call with 0 runs
    // from 0.4 to 0.
    m_from = m_presence;
    m_to = target;
    m_animation->start();
    place();
}

QString AchievementBanner::captionText() const
{
    return Localization::text("achievement_unlocked_title");
}

QString AchievementBanner::titleText() const
{
    return m_achievement ? Localization::text(Achievements::titleKey(*m_achievement)) : QString();
}

// Adds up the same fonts, paddings and gaps that paintEvent uses, so the two must change together.
// A text 150 wide gives a panel of 14 + 20 + 10 + 150 + 14 = 208, plus the shadow margins.
QSize AchievementBanner::sizeHint() const
{
    const QFontMetrics caption(DashboardStyle::font(12, QFont::DemiBold));
    const QFontMetrics title(DashboardStyle::font(14, QFont::Bold));
    const int textWidth = std::max(caption.horizontalAdvance(captionText()), title.horizontalAdvance(titleText()));
    const int textHeight = caption.height() + kLineSpacing + title.height();
    const int width = kPaddingH + kIconSize + kSpacing + textWidth + kPaddingH;
    const int height = kPaddingV + std::max(kIconSize, textHeight) + kPaddingV;
    return QSize(width + 2 * shadowRadius, height + 2 * shadowRadius);
}

QRect AchievementBanner::panelRect() const
{
    return rect().adjusted(shadowRadius, shadowRadius, -shadowRadius, -shadowRadius);
}

void AchievementBanner::place()
{
    QWidget* container = parentWidget();
    if (!container)
        return;
    const QSize size = sizeHint();
    // Position is reckoned for the panel without its shadow. At presence 1 its top is at
    // outerPadding, at 0 it is at -panelHeight; with a padding of 20 and a height of 56, say, 0.5
    // gives 20 - 38 = -18.
    const int panelHeight = size.height() - 2 * shadowRadius;
    // Moving in from the top edge: fully out is the whole banner above the container.
    const qreal panelTop = outerPadding - (1 - m_presence) * (outerPadding + panelHeight);
    // Puts the panel's right edge, not the shadow's, outerPadding from the container's right edge.
    const int x = container->width() - outerPadding - (size.width() - shadowRadius);
    // The widget begins shadowRadius above its panel.
    move(x, int(std::lround(panelTop)) - shadowRadius);
    // Setting no achievement does not clear m_achievement, so it is the presence falling to 0 that
    // hides the banner.
    setVisible(m_achievement.has_value() && m_presence > 0.001);
    if (isVisible())
        raise();
    update();
}

void AchievementBanner::paintEvent(QPaintEvent*)
{
    if (!m_achievement)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to all that follows, so shadow, panel, icon and text fade together during the slide.
    painter.setOpacity(m_presence);

    const QRect panel = panelRect();
    const qreal ratio = devicePixelRatioF();
    // The shadow is computed in device pixels, so size, rectangle, corner and blur are all scaled
    // by the ratio; tagging the image with it brings the drawing back to widget units.
    QImage shadow = softShadowImage((QSizeF(size()) * ratio).toSize(),
                                    QRectF(QPointF(panel.topLeft()) * ratio, QSizeF(panel.size()) * ratio),
                                    kCornerRadius * ratio, shadowRadius * ratio, 0.33);
    shadow.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), shadow);

    // A thin, slightly translucent material over the board.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(panel), kCornerRadius, kCornerRadius);
    QColor material = palette().color(QPalette::Base);
    material.setAlphaF(0.88f);
    painter.fillPath(shape, material);

    const int iconTop = panel.top() + (panel.height() - kIconSize) / 2;
    painter.drawImage(QRectF(panel.left() + kPaddingH, iconTop, kIconSize, kIconSize), m_icon);

    const QFont captionFont = DashboardStyle::font(12, QFont::DemiBold);
    const QFont titleFont = DashboardStyle::font(14, QFont::Bold);
    const QFontMetrics caption(captionFont);
    const QFontMetrics title(titleFont);
    const int textLeft = panel.left() + kPaddingH + kIconSize + kSpacing;
    const int textHeight = caption.height() + kLineSpacing + title.height();
    // Centres the two lines as one block, on its own and not aligned to the icon's top.
    const int textTop = panel.top() + (panel.height() - textHeight) / 2;
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.6f);
    painter.setFont(captionFont);
    painter.setPen(secondary);
    // drawText takes the baseline, so the ascent is added to the top of the line.
    painter.drawText(QPoint(textLeft, textTop + caption.ascent()), captionText());
    painter.setFont(titleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(textLeft, textTop + caption.height() + kLineSpacing + title.ascent()), titleText());
}
