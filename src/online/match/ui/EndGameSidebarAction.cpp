/*
 * Builds its widgets once in the constructor and afterwards changes them only in refresh(), which
 * reads the model and the online client anew on each connected signal. The click handlers do not
 * touch the widgets: they change the model, the view state or the room, and the result comes back
 * through those signals. The view state is also the link to the lobby controls, which read the
 * room code, invite code and flag that a leaving guest stores here.
 */
#include "online/match/ui/EndGameSidebarAction.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "online/match/OnlineGameBridge.h"
#include "online/match/ui/FittedButtonText.h"
#include "online/match/ui/OnlineControlRules.h"
#include "platform/Localization.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Style = DashboardStyle;

namespace {

// Shared by the hint under the answer buttons and the fill of the request button while it waits.
const QColor orange(0xFF, 0x95, 0x00);
// Used in the style sheet and, twice, in the text width passed to fitButtonText(); the two must
// agree or a fitted text would no longer fit between the sides.
constexpr int sidePadding = 6;

// The colour is taken by value, so setting the opacity leaves the caller's colour as it is. Orange
// at 0.9 becomes a style sheet colour with the channels 255, 149 and 0.
QString rgba(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

// A flat button on a rounded fill, 160 wide unless its text needs more of the column; its look stays
// the same while disabled.
QPushButton* rematchButton(const char* key)
{
    auto* button = new QPushButton(Localization::text(key));
    button->setFont(Style::font(16, QFont::DemiBold));
    button->setMinimumWidth(160);
    button->setMaximumWidth(ContentViewState::leftPanelWidth);
    // Comes after the text and font are set, because the fitting reads both from the button.
    fitButtonText(*button, 16, ContentViewState::leftPanelWidth - 2 * sidePadding);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Replaces the button's whole style sheet, so refresh() can call it repeatedly without rules
// piling up. The first arg() fills both colours in one step, and the second fills the padding that
// is left.
void fillButton(QPushButton& button, const QString& fill, const QString& text)
{
    button.setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                        " padding: 8px %3px; }")
                             .arg(fill, text)
                             .arg(sidePadding));
}

} // namespace

EndGameSidebarAction::EndGameSidebarAction(MemoryGame& game, ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_state(state)
{
    setObjectName(QStringLiteral("endGameSidebarAction"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_endGameButton = new QPushButton(Localization::text("end_game"));
    m_endGameButton->setObjectName(QStringLiteral("endGameButton"));
    m_endGameButton->setFont(Style::font(16, QFont::DemiBold));
    Style::styleBorderedButton(*m_endGameButton, Style::red());
    column->addWidget(m_endGameButton, 0, Qt::AlignLeft);

    // Created without a parent; adding it to the column further down makes this widget the owner.
    // Hiding the block hides the answer group and the request button with it.
    m_rematchBlock = new QWidget;
    m_rematchBlock->setObjectName(QStringLiteral("rematchBlock"));
    auto* block = new QVBoxLayout(m_rematchBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(6);

    m_answerGroup = new QWidget;
    m_answerGroup->setObjectName(QStringLiteral("rematchAnswerGroup"));
    auto* answer = new QVBoxLayout(m_answerGroup);
    answer->setContentsMargins(0, 0, 0, 0);
    answer->setSpacing(8);
    m_acceptButton = rematchButton("accept_rematch_button");
    m_acceptButton->setObjectName(QStringLiteral("acceptRematchButton"));
    fillButton(*m_acceptButton, rgba(QColor(0xFF, 0xCC, 0x00), 0.95), QStringLiteral("black"));
    answer->addWidget(m_acceptButton, 0, Qt::AlignLeft);
    m_declineButton = rematchButton("decline_rematch_button");
    m_declineButton->setObjectName(QStringLiteral("declineRematchButton"));
    fillButton(*m_declineButton, rgba(Style::red(), 0.9), QStringLiteral("white"));
    answer->addWidget(m_declineButton, 0, Qt::AlignLeft);
    m_hint = Style::plainLabel(Localization::text("opponent_requested_rematch_hint"), Style::font(10, QFont::DemiBold));
    m_hint->setObjectName(QStringLiteral("rematchHint"));
    Style::setTextColor(*m_hint, orange);
    answer->addWidget(m_hint);
    block->addWidget(m_answerGroup);

    m_requestButton = rematchButton("request_rematch_button");
    m_requestButton->setObjectName(QStringLiteral("requestRematchButton"));
    block->addWidget(m_requestButton, 0, Qt::AlignLeft);
    column->addWidget(m_rematchBlock);

    connect(m_endGameButton, &QPushButton::clicked, this, &EndGameSidebarAction::endGame);
    connect(m_acceptButton, &QPushButton::clicked, this, &EndGameSidebarAction::requestRematch);
    connect(m_requestButton, &QPushButton::clicked, this, &EndGameSidebarAction::requestRematch);
    connect(m_declineButton, &QPushButton::clicked, this, &EndGameSidebarAction::declineRematch);

    // The list compiles only while these signals share one signature. The player name is among
    // them because refresh() finds the own index by that name.
    for (auto signal : {&MemoryGame::isGameActiveChanged, &MemoryGame::gameModeChanged, &MemoryGame::gameCompletedChanged,
                        &MemoryGame::onlineConnectionStateChanged, &MemoryGame::onlinePlayerNameChanged,
                        &MemoryGame::onlineRematchRequestedPlayerIndicesChanged})
        connect(&m_game, signal, this, &EndGameSidebarAction::refresh);
    // The own index is looked up in the client's player list; the bridge lives as long as the model.
    if (OnlineGameBridge* bridge = m_game.onlineBridge())
        connect(&bridge->client(), &OnlineGameClient::gameStateChanged, this, &EndGameSidebarAction::refresh);
    refresh();
}

// Picks one of three looks for the rematch block. With the own index 0, no requests show the
// request button, {1} shows accept and decline, and {0} or {0, 1} shows the disabled waiting
// button, since the own request takes precedence.
void EndGameSidebarAction::refresh()
{
    m_endGameButton->setVisible(m_game.isGameActive());

    const bool rematch = m_game.gameMode() == GameMode::online && m_game.gameCompleted()
        && OnlineControlRules::isInRoom(m_game);
    m_rematchBlock->setVisible(rematch);
    // The parts inside keep their last look while the block is hidden; the next pass that shows it
    // sets them again.
    if (!rematch)
        return;

    const std::optional<qint64> mine = OnlineControlRules::myOnlinePlayerIndex(m_game);
    // An unknown own index counts as not requested, so the request button stays enabled.
    const bool requested = mine && m_game.onlineRematchRequestedPlayerIndices().contains(*mine);
    const bool answer = OnlineControlRules::otherPlayerRequestedRematch(m_game) && !requested;
    m_answerGroup->setVisible(answer);
    m_requestButton->setVisible(!answer);
    m_requestButton->setText(Localization::text(requested ? "waiting_for_rematch_button" : "request_rematch_button"));
    // Repeated because the text may just have changed; the search starts at 16 again, so a shorter
    // label gets its size back.
    fitButtonText(*m_requestButton, 16, ContentViewState::leftPanelWidth - 2 * sidePadding);
    m_requestButton->setEnabled(!requested);
    fillButton(*m_requestButton, requested ? rgba(orange, 0.9) : rgba(Style::gray(), 0.18), QStringLiteral("palette(text)"));
}

// Clears the two per-match flags in each mode, then takes one of three ways: local end, guest
// leaving, or host ending the match.
void EndGameSidebarAction::endGame()
{
    m_game.setHasActivatedExtraTurnThisRound(false);
    m_game.setHasUsedRevealPairThisMatch(false);
    if (m_game.gameMode() != GameMode::online) {
        m_game.endGame();
        return;
    }
    OnlineGameBridge* bridge = m_game.onlineBridge();
    if (bridge && !OnlineControlRules::isCurrentUserHost(m_game, m_state)) {
        // The guest leaves and keeps what it needs to come back; the client knows the invite code only
        // of a room it created.
        const OnlineGameClient& client = bridge->client();
        // Copied before leaveRoom() below, while the client is still in the room. An empty invite
        // code is later turned into no code at all by the lobby's rejoinMatch().
        m_state.setLastMatchRoomCode(client.roomCode());
        m_state.setLastMatchInviteCode(client.currentRoomIsPrivate() ? client.currentInviteCode() : QString());
        m_state.setShowRejoinMatchButton(true);
        bridge->leaveRoom();
        return;
    }
    // Reached by the host, or online without a bridge: nothing is left to rejoin, so data from an
    // earlier match is dropped too.
    m_state.setShowRejoinMatchButton(false);
    m_state.setLastMatchRoomCode(QString());
    m_state.setLastMatchInviteCode(QString());
    if (bridge)
        bridge->endOnlineMatchButKeepRoom();
}

// Serves both the accept and the request button. The waiting look is not set here; it follows when
// the model's set of requesting indices changes.
void EndGameSidebarAction::requestRematch()
{
    m_game.setHasActivatedExtraTurnThisRound(false);
    m_game.setHasUsedRevealPairThisMatch(false);
    if (OnlineGameBridge* bridge = m_game.onlineBridge())
        bridge->client().requestRematch();
}

void EndGameSidebarAction::declineRematch()
{
    if (OnlineGameBridge* bridge = m_game.onlineBridge())
        bridge->client().declineRematch();
}
