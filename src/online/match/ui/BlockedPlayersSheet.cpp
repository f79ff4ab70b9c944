/*
 * Lists the players blocked in the model and lets the user unblock them one at a time. The
 * constructor builds the fixed parts once, and rebuildRows fills in the names and picks between
 * the list and the empty notice. An unblock click changes the model alone; the model's change
 * signal then brings the rebuild, so rows are replaced as a set and not edited in place.
 */
#include "online/match/ui/BlockedPlayersSheet.h"

#include "app/DashboardStyle.h"
#include "model/MemoryGame.h"
#include "platform/Localization.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

BlockedPlayersSheet::BlockedPlayersSheet(MemoryGame& game, QWidget* parent)
    : QDialog(parent)
    , m_game(game)
{
    setWindowTitle(Localization::text("chat_blocked_players_title"));
    setFixedSize(420, 320);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(14);
    stack->addWidget(DashboardStyle::plainLabel(Localization::text("chat_blocked_players_title"),
                                                DashboardStyle::font(18, QFont::Bold), this));

    m_empty =
        DashboardStyle::plainLabel(Localization::text("chat_blocked_players_empty"), DashboardStyle::font(13), this);
    DashboardStyle::setTextColor(*m_empty, DashboardStyle::secondaryText(*m_empty));
    stack->addWidget(m_empty);

    m_list = new QScrollArea(this);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* host = new QWidget(m_list);
    m_rowsLayout = new QVBoxLayout(host);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(8);
    // Stays last in the layout, since rows are inserted ahead of it, and so keeps a short list at
    // the top.
    m_rowsLayout->addStretch(1);
    m_list->setWidget(host);
    stack->addWidget(m_list, 1);
    // Keeps the close row at the bottom while the list is hidden.
    stack->addStretch(0);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    m_close = new QPushButton(Localization::text("close_button"), this);
    // Enter closes the dialog. The unblock buttons turn autoDefault off so that they do not take
    // over that key when focused.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    closeRow->addWidget(m_close);
    stack->addLayout(closeRow);

    connect(&m_game, &MemoryGame::blockedOnlinePlayersChanged, this, &BlockedPlayersSheet::rebuildRows);
    rebuildRows();
}

QStringList BlockedPlayersSheet::sortedNames(const MemoryGame& game)
{
    QStringList names(game.blockedOnlinePlayers().cbegin(), game.blockedOnlinePlayers().cend());
    std::sort(names.begin(), names.end());
    return names;
}

void BlockedPlayersSheet::rebuildRows()
{
    // Deferred: the clicked unblock button is among the rows being replaced.
    for (const Row& row : std::as_const(m_rows)) {
        // Hidden at once, as deletion waits for the event loop and old rows would otherwise show
        // beside the new ones.
        row.widget->hide();
        row.widget->deleteLater();
    }
    // Dropped now because these pointers dangle once the deferred deletion runs.
    m_rows.clear();

    const QStringList names = sortedNames(m_game);
    m_empty->setVisible(names.isEmpty());
    m_list->setVisible(!names.isEmpty());
    QWidget* host = m_list->widget();
    // Counts from the top, ahead of old rows still awaiting deletion: one new row over two old
    // gives new, old, old, stretch.
    int position = 0;
    for (const QString& name : names) {
        Row row;
        row.name = name;
        row.widget = new QWidget(host);
        auto* line = new QHBoxLayout(row.widget);
        line->setContentsMargins(0, 4, 0, 4);
        QLabel* label = DashboardStyle::plainLabel(name, DashboardStyle::font(13), row.widget);
        line->addWidget(label, 1);
        row.unblock = new QPushButton(Localization::text("chat_unblock_player_button"), row.widget);
        row.unblock->setAutoDefault(false);
        DashboardStyle::styleBorderedButton(*row.unblock);
        // The name is captured by copy because the list it comes from ends with this call.
        connect(row.unblock, &QPushButton::clicked, this, [this, name] { m_game.unblockOnlinePlayer(name); });
        line->addWidget(row.unblock);
        m_rowsLayout->insertWidget(position++, row.widget);
        // A child created under a parent that is already visible starts hidden, which is the case
        // on rebuilds while the dialog is open.
        row.widget->show();
        m_rows.append(row);
    }
}
