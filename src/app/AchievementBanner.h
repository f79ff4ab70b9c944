#pragma once

#include "results/Achievement.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class Resources;

// The banner of a newly unlocked achievement at the main view's top-trailing corner. It fades and
// slides in from the top edge and back out over 0.25 s; a newer unlock replaces its content at once.
class AchievementBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int animationMilliseconds = 250;
    static constexpr int outerPadding = 16;
    static constexpr int shadowRadius = 8;

    AchievementBanner(const Resources& resources, QWidget* parent = nullptr);
    ~AchievementBanner() override;

    // Shows the achievement, or takes the banner away when there is none.
    void setAchievement(const std::optional<AchievementID>& achievement);
    const std::optional<AchievementID>& achievement() const { return m_achievement; }

    // Places the banner in its parent's top-trailing corner for the current progress.
    void place();
    // 0 gone ... 1 fully in.
    qreal presence() const { return m_presence; }
    QVariantAnimation* animation() const { return m_animation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animatePresence(qreal target);
    QString captionText() const;
    QString titleText() const;
    QRect panelRect() const;

    const Resources& m_resources;
    std::optional<AchievementID> m_achievement;
    QImage m_icon;
    qreal m_presence = 0;
    qreal m_from = 0;
    qreal m_to = 0;
    QVariantAnimation* m_animation = nullptr;
};
