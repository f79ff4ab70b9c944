#pragma once

#include "results/Achievement.h"

#include <QDialog>
#include <QHash>

class MemoryGame;
class QFrame;
class QLabel;

// Lists all achievements in their order, unlocked ones marked; restyles a row when it unlocks.
class AchievementsOverviewSheet final : public QDialog {
    Q_OBJECT
public:
    explicit AchievementsOverviewSheet(MemoryGame& game, QWidget* parent = nullptr);

    // For tests: the row widgets in display order and whether a row shows as unlocked.
    QList<QFrame*> rows() const;
    bool rowShowsUnlocked(AchievementID id) const;

private:
    struct Row {
        QFrame* frame = nullptr;
        QLabel* symbol = nullptr;
        QLabel* badge = nullptr;
        bool unlocked = false;
    };
    void refresh();
    void style(Row& row, AchievementID id, bool unlocked);

    MemoryGame& m_game;
    QList<AchievementID> m_order;
    QHash<AchievementID, Row> m_rows;
};
