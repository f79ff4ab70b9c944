/*
 * Builds the sidebar column once and afterwards only updates it: the connected game signals all
 * lead to one refresh, which derives texts, visibility and enabled states from the game's current
 * values. Button clicks go the other way, as calls on the game or as flags set in the view state.
 * The logo is handled apart from the column, because it is moved onto the top-level window and no
 * longer follows the sidebar by itself. Events of the sidebar and of its watched ancestors
 * therefore reposition it, and the destructor deletes it.
 */
#include "app/SidebarView.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "model/MemoryGame.h"
#include "online/match/ui/EndGameSidebarAction.h"
#include "platform/Localization.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Style = DashboardStyle;

namespace {
constexpr int logoSide = 180;
constexpr int topPadding = 12;

// Created without a parent; the layout it is added to gives it one.
QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    QPalette p = line->palette();
    // A plain line frame is drawn in the WindowText colour, so this sets the colour of the line.
    p.setColor(QPalette::WindowText, Style::gray(0.35));
    line->setPalette(p);
    return line;
}

// Filled accent button of the power-ups.
QPushButton* powerupButton(const char* key)
{
    auto* button = new QPushButton(Localization::text(key));
    button->setFont(Style::font(12, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0A7AFF; color: white; border: none; border-radius: 6px; padding: 4px 10px; }"
        "QPushButton:pressed { background: #0860C8; }"
        "QPushButton:disabled { background: rgba(142,142,147,0.35); color: rgba(255,255,255,0.85); }"));
    return button;
}

QPushButton* actionButton(const char* key)
{
    auto* button = new QPushButton(Localization::text(key));
    button->setFont(Style::font(16, QFont::DemiBold));
    Style::styleBorderedButton(*button);
    return button;
}

// Returns the container and hands its layout back through the reference, so callers can fill it
// and change the margins or spacing. Hiding the container hides the whole block at once.
QWidget* group(QVBoxLayout*& layout)
{
    auto* widget = new QWidget;
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return widget;
}

qint64 owned(const MemoryGame& game, PowerupID id)
{
    // A power-up without an entry counts as 0 owned.
    return game.purchasedPowerups().value(id, 0);
}
} // namespace

SidebarView::SidebarView(MemoryGame& game, ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_state(state)
{
    setObjectName(QStringLiteral("sidebar"));
    // The leading padding is added on top of the panel width, so the content keeps the full panel
    // width beside it.
    setFixedWidth(ContentViewState::leftPanelWidth + leadingPadding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(leadingPadding, topPadding, 0, 12);
    column->setSpacing(12);

    // The logo lives on the window so that it can rise into the header; the column keeps its lower part.
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("sidebarLogo"));
    m_logo->setAlignment(Qt::AlignCenter);
    // Once raised on the window, the logo can lie over other widgets; clicks there have to pass
    // through to them.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap logo(game.platform().resources.path(QStringLiteral("Velquorin.png")));
    if (!logo.isNull()) {
        // Scaled in device pixels and then tagged with the ratio, so it stays sharp: at a ratio of
        // 2 the pixmap fits 360 by 360 pixels but takes up 180 by 180 on screen.
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled = logo.scaled(QSize(logoSide, logoSide) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        m_logo->setPixmap(scaled);
    }
    // Reserves the part of the logo that stays inside the column, since the logo itself is in no
    // layout.
    auto* logoSpace = new QWidget;
    logoSpace->setFixedSize(logoSide, logoSide - logoRise);
    column->addWidget(logoSpace);

    // The reference to the pointer makes the assignment fill the member array and not a loop copy.
    for (QLabel*& row : m_playerRows) {
        row = Style::plainLabel(QString(), Style::monospaced(14, QFont::DemiBold));
        column->addWidget(row);
    }
    m_soloName = Style::plainLabel(QString(), Style::font(18, QFont::DemiBold));
    m_soloName->setObjectName(QStringLiteral("soloName"));
    m_soloName->setFixedWidth(180);
    Style::setTextColor(*m_soloName, Style::blue(0.95));
    column->addWidget(m_soloName);

    QVBoxLayout* online = nullptr;
    m_onlineBlock = group(online);
    m_onlineBlock->setObjectName(QStringLiteral("onlineBlock"));
    // Tighter than the spacing that group sets.
    online->setSpacing(2);
    auto* onlineRow = new QHBoxLayout;
    onlineRow->setSpacing(6);
    auto* antenna = new QLabel;
    antenna->setPixmap(Style::symbol(game.platform().resources, QStringLiteral("antenna.radiowaves.left.and.right"), 20,
                                     Style::secondaryText(*this), devicePixelRatioF()));
    onlineRow->addWidget(antenna);
    auto* onlineTitle = Style::plainLabel(Localization::text("online_mode_label"), Style::font(20, QFont::DemiBold));
    Style::setTextColor(*onlineTitle, Style::secondaryText(*this));
    onlineRow->addWidget(onlineTitle);
    onlineRow->addStretch();
    online->addLayout(onlineRow);
    m_onlineUsers = Style::plainLabel(QString(), Style::monospaced(13, QFont::DemiBold));
    m_onlineUsers->setContentsMargins(2, 0, 0, 0);
    Style::setTextColor(*m_onlineUsers, Style::secondaryText(*this));
    online->addWidget(m_onlineUsers);
    column->addWidget(m_onlineBlock);

    m_time = Style::plainLabel(QString(), Style::monospaced(14, QFont::DemiBold));
    m_failedAttempts = Style::plainLabel(QString(), Style::monospaced(14, QFont::DemiBold));
    column->addWidget(m_time);
    column->addWidget(m_failedAttempts);

    // Credits and power-ups.
    QVBoxLayout* credits = nullptr;
    m_credits = group(credits);
    m_credits->setObjectName(QStringLiteral("creditsSection"));
    m_credits->setFixedWidth(ContentViewState::leftPanelWidth - 15);
    credits->setContentsMargins(0, 10, 0, 0);
    credits->addWidget(divider());
    auto* creditsTitle = Style::plainLabel(Localization::text("Credits"), Style::font(13, QFont::DemiBold));
    creditsTitle->setContentsMargins(0, 10, 0, 0);
    Style::setTextColor(*creditsTitle, Style::secondaryText(*this));
    credits->addWidget(creditsTitle);
    m_creditsBalance = Style::plainLabel(QString(), Style::font(22, QFont::Bold));
    m_creditsBalance->setObjectName(QStringLiteral("creditsBalance"));
    m_creditsBalance->setContentsMargins(0, 0, 0, 10);
    Style::setTextColor(*m_creditsBalance, Style::yellow());
    credits->addWidget(m_creditsBalance);
    credits->addWidget(divider());

    QVBoxLayout* extra = nullptr;
    m_extraTurnGroup = group(extra);
    m_extraTurnGroup->setObjectName(QStringLiteral("extraTurnGroup"));
    m_extraTurnCount = Style::plainLabel(QString(), Style::monospaced(12));
    extra->addWidget(m_extraTurnCount);
    m_extraTurnButton = powerupButton("activate_extra_turn_button");
    m_extraTurnButton->setObjectName(QStringLiteral("extraTurnButton"));
    extra->addWidget(m_extraTurnButton, 0, Qt::AlignLeft);
    m_extraTurnsActive = Style::plainLabel(QString(), Style::monospaced(12, QFont::DemiBold));
    Style::setTextColor(*m_extraTurnsActive, Style::green());
    extra->addWidget(m_extraTurnsActive);
    credits->addWidget(m_extraTurnGroup);

    QVBoxLayout* reveal = nullptr;
    m_revealPairGroup = group(reveal);
    m_revealPairGroup->setObjectName(QStringLiteral("revealPairGroup"));
    m_revealPairCount = Style::plainLabel(QString(), Style::monospaced(12));
    reveal->addWidget(m_revealPairCount);
    m_revealPairButton = powerupButton("activate_reveal_pair_button");
    m_revealPairButton->setObjectName(QStringLiteral("revealPairButton"));
    reveal->addWidget(m_revealPairButton, 0, Qt::AlignLeft);
    credits->addWidget(m_revealPairGroup);
    column->addWidget(m_credits);

    // Takes up the spare height, which keeps the buttons below at the bottom of the sidebar.
    column->addStretch(1);

    // Store and achievements.
    auto* actions = new QVBoxLayout;
    actions->setSpacing(12);
    actions->addSpacing(20);
    m_storeButton = actionButton("open_store_button");
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    actions->addWidget(m_storeButton, 0, Qt::AlignLeft);
    m_achievementsButton = actionButton("open_achievements_button");
    m_achievementsButton->setObjectName(QStringLiteral("achievementsButton"));
    actions->addWidget(m_achievementsButton, 0, Qt::AlignLeft);
    column->addLayout(actions);

    m_endGameSlot = new QVBoxLayout;
    m_endGameSlot->setSpacing(10);
    m_endGameSlot->setContentsMargins(0, 10, 0, 0);
    m_endGameSlot->addWidget(new EndGameSidebarAction(m_game, m_state), 0, Qt::AlignLeft);
    column->addLayout(m_endGameSlot);

    connect(m_storeButton, &QPushButton::clicked, this, [this] { m_state.setShowingPowerupStore(true); });
    connect(m_achievementsButton, &QPushButton::clicked, this, [this] { m_state.setShowingAchievements(true); });
    // These go straight to the game. The sidebar changes no count itself; it shows the result when
    // the game's signals trigger a refresh.
    connect(m_extraTurnButton, &QPushButton::clicked, &m_game, &MemoryGame::activateExtraTurnsPowerupIfPossible);
    connect(m_revealPairButton, &QPushButton::clicked, &m_game, &MemoryGame::activateRevealPairPowerupIfPossible);

    // The braced list compiles only while all these signals share one signature; a signal with
    // parameters needs its own connect. The elapsed time is among them, so refresh also runs as
    // the clock advances and should stay cheap.
    for (auto signal : {&MemoryGame::isVersusModeChanged, &MemoryGame::gameModeChanged,
                        &MemoryGame::onlineConnectionStateChanged, &MemoryGame::playerNameChanged,
                        &MemoryGame::playerOneNameChanged, &MemoryGame::playerTwoNameChanged,
                        &MemoryGame::playerScoresChanged, &MemoryGame::onlineMatchChanged,
                        &MemoryGame::elapsedSecondsChanged, &MemoryGame::failedAttemptsChanged,
                        &MemoryGame::onlineConnectedUserCountChanged, &MemoryGame::creditsChanged,
                        &MemoryGame::purchasedPowerupsChanged, &MemoryGame::queuedExtraTurnsChanged,
                        &MemoryGame::isGameActiveChanged, &MemoryGame::hasActivatedExtraTurnThisRoundChanged,
                        &MemoryGame::hasUsedRevealPairThisMatchChanged})
        connect(&m_game, signal, this, &SidebarView::refresh);
    // Nothing has been signalled yet, so the first values are filled in directly.
    refresh();
    watchAncestors();
    placeLogo();
}

SidebarView::~SidebarView()
{
    // The logo is usually a child of the window and would outlive the sidebar. If the window has
    // already deleted it, the guarded pointer is null and the delete does nothing.
    delete m_logo.data();
}

bool SidebarView::canShowStoreButton(const MemoryGame& game)
{
    // A solo local game needs no connection. Other games, a local versus game included, depend on
    // the connection state below.
    if (game.gameMode() == GameMode::local && !game.isVersusMode())
        return true;
    switch (game.onlineConnectionState().kind()) {
    case OnlineConnectionState::Kind::InRoom:
    case OnlineConnectionState::Kind::InMatch:
    case OnlineConnectionState::Kind::Connected:
        return true;
    case OnlineConnectionState::Kind::Disconnected:
    case OnlineConnectionState::Kind::Connecting:
        return false;
    }
    return false;
}

// Recomputes everything from the game, whichever signal came in, so it can be called at any time
// and in any order. Exactly one of three blocks is chosen: the two player rows, the online block,
// or the time and failed attempts.
void SidebarView::refresh()
{
    const bool versus = m_game.isVersusMode();
    const QStringList names = m_game.playerNames();
    const QList<qint64> scores = m_game.playerScores();
    for (int i = 0; i < 2; ++i) {
        m_playerRows[i]->setVisible(versus);
        // value() gives an empty name or a score of 0 when a list is shorter than two, so no index
        // can run out of range.
        if (versus)
            m_playerRows[i]->setText(Localization::format(QStringLiteral("%@: %lld"),
                                                          {names.value(i), QString::number(scores.value(i))}));
    }
    // A name made only of spaces counts as empty and hides the row.
    const QString soloName = m_game.playerName().trimmed();
    m_soloName->setVisible(!versus && !soloName.isEmpty());
    m_soloName->setText(soloName);
    // Connecting already counts as online here. An online game that is disconnected falls through
    // to the clock, as a solo local game does.
    const bool onlineBlock = !versus && m_game.gameMode() == GameMode::online
        && m_game.onlineConnectionState().kind() != OnlineConnectionState::Kind::Disconnected;
    m_onlineBlock->setVisible(onlineBlock);
    m_onlineUsers->setText(
        Localization::format(QStringLiteral("online_users_label"), {QString::number(m_game.onlineConnectedUserCount())}));
    const bool clock = !versus && !onlineBlock;
    m_time->setVisible(clock);
    m_failedAttempts->setVisible(clock);
    m_time->setText(Localization::format(QStringLiteral("time_label"), {m_game.formattedElapsedTime()}));
    m_failedAttempts->setText(
        Localization::format(QStringLiteral("failed_attempts_label"), {QString::number(m_game.failedAttempts())}));

    const bool store = canShowStoreButton(m_game);
    // The power-up groups sit inside this section, so hiding it hides them too, whatever their own
    // visibility says below.
    m_credits->setVisible(store);
    m_storeButton->setVisible(store);
    m_creditsBalance->setText(Localization::format(QStringLiteral("%lld"), {QString::number(m_game.credits())}));

    const qint64 extraTurns = owned(m_game, PowerupID::extraTurn);
    // Extra turns are offered only in online mode and with at least one owned; the reveal group
    // further down has no such mode condition.
    m_extraTurnGroup->setVisible(m_game.gameMode() == GameMode::online && extraTurns >= 1);
    m_extraTurnCount->setText(
        Localization::format(QStringLiteral("extra_turns_inventory_format"), {QString::number(extraTurns)}));
    // Can be activated once per round, while the reveal button below is limited to once per match.
    // Both need an active game.
    m_extraTurnButton->setEnabled(m_game.isGameActive() && !m_game.hasActivatedExtraTurnThisRound());
    m_extraTurnsActive->setVisible(m_game.queuedExtraTurns() >= 1);
    m_extraTurnsActive->setText(
        Localization::format(QStringLiteral("extra_turns_active_format"), {QString::number(m_game.queuedExtraTurns())}));

    const qint64 reveals = owned(m_game, PowerupID::revealPair);
    m_revealPairGroup->setVisible(reveals >= 1);
    m_revealPairCount->setText(
        Localization::format(QStringLiteral("reveal_pair_inventory_format"), {QString::number(reveals)}));
    m_revealPairButton->setEnabled(m_game.isGameActive() && !m_game.hasUsedRevealPairThisMatch());
}

bool SidebarView::event(QEvent* event)
{
    // The base class handles the event first and its result is returned unchanged; placing the
    // logo is only a side effect.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        placeLogo();
        break;
    case QEvent::Show:
    // A logo parented to the window does not disappear with the sidebar, so hiding has to be
    // passed on by placeLogo.
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        placeLogo();
        break;
    default:
        break;
    }
    return handled;
}

// Catches changes that the sidebar gets no event for: when an ancestor moves, the sidebar keeps
// its position within its parent but not within the window. The filter only observes, and the
// watched widget still receives the event.
bool SidebarView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // A new parent higher up changes the chain of ancestors, so the list is rebuilt before the
        // logo is placed.
        watchAncestors();
        placeLogo();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        placeLogo();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SidebarView::watchAncestors()
{
    // The old filters go first, so that widgets no longer above the sidebar stop triggering it.
    // Some may have been destroyed since, which leaves their guarded pointers null.
    for (const QPointer<QWidget>& w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
}

void SidebarView::placeLogo()
{
    // The logo may have been deleted along with the window that held it.
    if (!m_logo)
        return;
    // Within a window the logo sits on the top-level widget, above the header; alone it stays clipped.
    QWidget* host = isWindow() ? this : window();
    // Reparenting hides a widget, so it is done only when the host really changes; the visibility
    // is set again below.
    if (m_logo->parentWidget() != host) {
        m_logo->setParent(host);
    }
    // The logo's lower edge meets that of the reserved space: it starts at 12 - logoRise and is
    // 180 high, the space starts at 12 and is 180 - logoRise high, and both end at 192 - logoRise.
    const QPoint topLeft = mapTo(host, QPoint(leadingPadding, topPadding - logoRise));
    m_logo->setGeometry(QRect(topLeft, QSize(logoSide, logoSide)));
    // When the sidebar is itself the window, the logo is its child and can stay marked visible,
    // appearing and disappearing with it. Otherwise it has to copy the sidebar's visibility.
    m_logo->setVisible(isVisible() || isWindow());
    // Brings the logo to the front of the host's other children, a newly joined window's included.
    m_logo->raise();
}
