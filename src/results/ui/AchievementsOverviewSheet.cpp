/*
 * Shows the achievements as a scrolling column of rows, each with a symbol, title, badge and
 * description. The constructor builds the rows once and keeps pointers to their changeable parts
 * in m_rows. From then on refresh() and style() update them, first at the end of construction and
 * again whenever the game signals a change in its unlocked achievements. The game is held by
 * reference, so it has to outlive the dialog.
 */
#include "results/ui/AchievementsOverviewSheet.h"

#include "app/DashboardStyle.h"

#include "model/MemoryGame.h"
#include "platform/Localization.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
} // namespace

AchievementsOverviewSheet::AchievementsOverviewSheet(MemoryGame& game, QWidget* parent)
    : QDialog(parent)
    , m_game(game)
    , m_order(Achievements::allCases())
{
    setWindowTitle(Localization::text("achievements_window_title"));
    setMinimumSize(720, 460);
    resize(760, 620);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(Localization::text("achievements_window_title"), content);
    title->setFont(DashboardStyle::pointFont(22, QFont::Bold));
    auto* close = new QPushButton(Localization::text("close_button"), content);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);
    stack->addLayout(header);

    for (AchievementID id : m_order) {
        Row row;
        row.frame = new QFrame(content);
        // style() uses this name in its style sheet selector, so it must be set before the first
        // refresh(), differ between rows and be valid after a "#".
        row.frame->setObjectName(Achievements::rawValue(id));
        auto* line = new QHBoxLayout(row.frame);
        line->setContentsMargins(14, 14, 14, 14);
        line->setSpacing(12);
        line->setAlignment(Qt::AlignTop);

        row.symbol = new QLabel(row.frame);
        row.symbol->setFixedWidth(28);
        row.symbol->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        line->addWidget(row.symbol, 0, Qt::AlignTop);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* titleRow = new QHBoxLayout;
        auto* rowTitle = new QLabel(Localization::text(Achievements::titleKey(id)), row.frame);
        rowTitle->setFont(DashboardStyle::pointFont(15, QFont::DemiBold));
        // Built for locked rows too; style() only shows or hides it.
        row.badge = new QLabel(Localization::text("achievement_unlocked_badge"), row.frame);
        row.badge->setFont(DashboardStyle::pointFont(11, QFont::Bold));
        row.badge->setStyleSheet(QStringLiteral("QLabel { background: rgba(52, 199, 89, 0.18); border-radius: 9px; padding: 4px 8px; }"));
        titleRow->addWidget(rowTitle);
        titleRow->addWidget(row.badge);
        titleRow->addStretch(1);
        auto* description = new QLabel(Localization::text(Achievements::descriptionKey(id)), row.frame);
        description->setFont(DashboardStyle::pointFont(13, QFont::Normal));
        description->setWordWrap(true);
        description->setForegroundRole(QPalette::PlaceholderText);
        texts->addLayout(titleRow);
        texts->addWidget(description);
        line->addLayout(texts, 1);

        stack->addWidget(row.frame);
        // The map holds a copy of the row, but its pointers still refer to the same widgets, which
        // their Qt parents own and delete.
        m_rows.insert(id, row);
    }
    // Takes up spare height below the last row, so the rows stay together at the top.
    stack->addStretch(1);
    scroll->setWidget(content);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // With the dialog as receiver, Qt drops the connection when the dialog is destroyed.
    connect(&m_game, &MemoryGame::unlockedAchievementsChanged, this, &AchievementsOverviewSheet::refresh);
    // The signal covers later changes only, so the first state is applied here; before this call
    // no row has a symbol picture or a frame style.
    refresh();
}

void AchievementsOverviewSheet::refresh()
{
    // Goes over all rows, not just the changed one. m_rows[id] yields a reference, so style()
    // records the state in the stored row and not in a copy.
    for (AchievementID id : std::as_const(m_order))
        style(m_rows[id], id, m_game.hasUnlockedAchievement(id));
}

void AchievementsOverviewSheet::style(Row& row, AchievementID id, bool unlocked)
{
    row.unlocked = unlocked;
    row.badge->setVisible(unlocked);
    const QColor symbolColour = unlocked ? QColor(255, 204, 0) : palette().color(QPalette::PlaceholderText);
    row.symbol->setPixmap(DashboardStyle::symbol(m_game.platform().resources, Achievements::systemImage(id), 28, symbolColour,
                                              devicePixelRatioF()));
    // QLabel derives from QFrame, so a plain QFrame selector would also put the border and
    // background on the labels inside; the object name limits the rule to this frame.
    row.frame->setStyleSheet(unlocked ? QStringLiteral("QFrame#%1 { background: rgba(52, 199, 89, 0.12); border: 1px solid "
                                                       "rgba(52, 199, 89, 0.45); border-radius: 12px; }")
                                            .arg(row.frame->objectName())
                                      : QStringLiteral("QFrame#%1 { background: rgba(142, 142, 147, 0.08); border: 1px solid "
                                                       "rgba(142, 142, 147, 0.2); border-radius: 12px; }")
                                            .arg(row.frame->objectName()));
}

QList<QFrame*> AchievementsOverviewSheet::rows() const
{
    QList<QFrame*> frames;
    // Follows m_order because a QHash has no defined iteration order.
    for (AchievementID id : m_order)
        frames.append(m_rows.value(id).frame);
    return frames;
}

bool AchievementsOverviewSheet::rowShowsUnlocked(AchievementID id) const
{
    const Row row = m_rows.value(id);
    // isHidden() looks at the badge's own hidden state, so the answer also holds before the dialog
    // is shown, when isVisible() would still be false.
    return row.unlocked && row.badge && !row.badge->isHidden();
}
