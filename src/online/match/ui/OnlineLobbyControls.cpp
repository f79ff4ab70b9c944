/*
 * Lays out the lobby box and turns its buttons into calls on the bridge and its client. User input
 * is stored in the view state, and refresh() rewrites the controls from the model, the view state
 * and the client whenever one of the connected signals arrives. The usual path is connect, then
 * create, browse or rejoin a room, and refresh() enables the buttons to suit that order. Actions
 * that send the player's name stop with a warning if it is empty.
 */
#include "online/match/ui/OnlineLobbyControls.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "app/HighlightedNameField.h"
#include "app/RoundedPanel.h"
#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/ServerEndpoint.h"
#include "online/match/OnlineGameBridge.h"
#include "online/match/ui/FittedButtonText.h"
#include "online/match/ui/OnlineControlRules.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "platform/Settings.h"
#include "platform/Workspace.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Style = DashboardStyle;
using Light = OnlineControlRules::StatusLight;
using Kind = OnlineConnectionState::Kind;

namespace {

// These three sizes also enter the text width that refresh() computes for the room buttons, so
// layout and fitting change together.
constexpr int boxWidth = 380;
constexpr int boxPadding = 16;
constexpr int rowSpacing = 10;

QPushButton* prominentButton(const char* key)
{
    auto* button = new QPushButton(Localization::text(key));
    button->setFont(Style::font(13, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0A7AFF; color: white; border: none; border-radius: 6px; padding: 4px 10px;"
        " min-width: 90px; }"
        "QPushButton:pressed { background: #0860C8; }"));
    return button;
}

// The padding rule is appended to the bordered style, so it wins over an earlier rule with the
// same selector and leaves the rest of that style in place.
QPushButton* borderedButton(const char* key, int pixelSize)
{
    auto* button = new QPushButton(Localization::text(key));
    button->setFont(Style::font(pixelSize, QFont::DemiBold));
    Style::styleBorderedButton(*button);
    // Narrower sides than the ordinary buttons, so that the room row fits the box.
    button->setStyleSheet(button->styleSheet() + QStringLiteral("QPushButton { padding: 4px 6px; }"));
    return button;
}

QColor lightColor(Light light)
{
    switch (light) {
    case Light::red:
        return Style::red();
    case Light::yellow:
        return QColor(0xFF, 0xCC, 0x00);
    case Light::green:
        break;
    }
    return Style::green();
}

} // namespace

OnlineStatusLight::OnlineStatusLight(QWidget* parent)
    : QWidget(parent)
{
    // Equal sides make the ellipse in paintEvent() a circle.
    setFixedSize(12, 12);
}

void OnlineStatusLight::setColor(const QColor& color)
{
    // refresh() sets the colour on each pass, mostly without a change of state; this spares the
    // repaint.
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void OnlineStatusLight::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(rect()));
}

OnlineLobbyControls::OnlineLobbyControls(MemoryGame& game, ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_state(state)
{
    setObjectName(QStringLiteral("onlineLobbyControls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* box = new RoundedPanel(Style::green(0.05), 14);
    box->setObjectName(QStringLiteral("onlineBox"));
    box->setFixedWidth(boxWidth);
    auto* boxRows = new QVBoxLayout(box);
    boxRows->setContentsMargins(boxPadding, boxPadding, boxPadding, boxPadding);
    boxRows->setSpacing(12);
    boxRows->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    boxRows->addWidget(Style::plainLabel(Localization::text("online_title"), Style::font(16, QFont::Bold)));
    // Creates the member widgets that the connections below and refresh() use, so it has to run
    // before them.
    boxRows->addWidget(buildControls());
    column->addWidget(box, 0, Qt::AlignLeft);

    auto* highscores = borderedButton("online_highscores_button", 16);
    highscores->setObjectName(QStringLiteral("onlineHighscoresButton"));
    column->addWidget(highscores, 0, Qt::AlignLeft);
    connect(highscores, &QPushButton::clicked, this, &OnlineLobbyControls::openOnlineHighscores);

    // textEdited reports typing but not text set by the program, so a value shown by refresh()
    // does not come back as input.
    connect(m_nameField, &QLineEdit::textEdited, &m_state, &ContentViewState::setOnlinePlayerName);
    // clicked is not emitted by setChecked(), so refresh() can set the box without storing the
    // value again.
    connect(m_privateRoom, &QCheckBox::clicked, &m_state, &ContentViewState::setCreatePrivateRoom);
    connect(m_connectButton, &QPushButton::clicked, this, &OnlineLobbyControls::connectOrLeave);
    connect(m_rejoinButton, &QPushButton::clicked, this, &OnlineLobbyControls::rejoinMatch);
    connect(m_roomButton, &QPushButton::clicked, this, &OnlineLobbyControls::roomButtonAction);
    connect(m_openRoomsButton, &QPushButton::clicked, this, &OnlineLobbyControls::openRooms);

    for (auto signal : {&MemoryGame::onlineConnectionStateChanged, &MemoryGame::playerNameChanged})
        connect(&m_game, signal, this, &OnlineLobbyControls::refresh);
    // The last invite code is not watched, because refresh() does not read it; rejoinMatch()
    // fetches it at the click.
    for (auto signal : {&ContentViewState::onlinePlayerNameChanged, &ContentViewState::createPrivateRoomChanged,
                        &ContentViewState::showRejoinMatchButtonChanged, &ContentViewState::lastMatchRoomCodeChanged})
        connect(&m_state, signal, this, &OnlineLobbyControls::refresh);
    // The bridge and its client live as long as the model; the host and the invite code are read from
    // the client.
    if (OnlineGameBridge* bridge = m_game.onlineBridge()) {
        const OnlineGameClient* client = &bridge->client();
        connect(client, &OnlineGameClient::availableRoomsChanged, this, &OnlineLobbyControls::refresh);
        connect(client, &OnlineGameClient::currentRoomIsPrivateChanged, this, &OnlineLobbyControls::refresh);
        connect(client, &OnlineGameClient::currentInviteCodeChanged, this, &OnlineLobbyControls::refresh);
    }
    // The controls are built with empty or default content; this first pass gives them their real
    // text, state and visibility.
    refresh();
}

// The returned widget has no parent yet; the layout it is added to passes it to the box. Texts
// that depend on the state are left empty for refresh().
QWidget* OnlineLobbyControls::buildControls()
{
    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("onlineControlsView"));
    auto* rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);

    auto* name = new QVBoxLayout;
    name->setSpacing(6);
    name->addWidget(Style::plainLabel(Localization::text("online_name_optional"), Style::font(14, QFont::DemiBold)));
    m_nameField = new HighlightedNameField(QString());
    m_nameField->setObjectName(QStringLiteral("onlineNameField"));
    name->addWidget(m_nameField);
    rows->addLayout(name);

    auto* connection = new QWidget;
    // The row has a widget of its own so that its width stays at 320, whatever the status text or
    // the rejoin button take up.
    connection->setFixedWidth(320);
    auto* connectionRow = new QHBoxLayout(connection);
    connectionRow->setContentsMargins(0, 0, 0, 0);
    connectionRow->setSpacing(10);
    m_connectButton = prominentButton("connect_button");
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    connectionRow->addWidget(m_connectButton, 0, Qt::AlignVCenter);
    m_rejoinButton = borderedButton("rejoin_button", 13);
    m_rejoinButton->setObjectName(QStringLiteral("rejoinButton"));
    connectionRow->addWidget(m_rejoinButton, 0, Qt::AlignVCenter);
    auto* status = new QHBoxLayout;
    status->setSpacing(8);
    m_statusLight = new OnlineStatusLight;
    m_statusLight->setObjectName(QStringLiteral("statusLight"));
    status->addWidget(m_statusLight, 0, Qt::AlignVCenter);
    m_statusText = Style::plainLabel(QString(), Style::font(13, QFont::DemiBold));
    m_statusText->setObjectName(QStringLiteral("connectionIndicator"));
    status->addWidget(m_statusText, 0, Qt::AlignVCenter);
    connectionRow->addLayout(status);
    // Takes the spare width, so the row stays on the left when the rejoin button is hidden.
    connectionRow->addStretch();
    rows->addWidget(connection);

    auto* room = new QHBoxLayout;
    room->setSpacing(rowSpacing);
    m_privateRoom = new QCheckBox(Localization::text("private_room_toggle"));
    m_privateRoom->setObjectName(QStringLiteral("privateRoomCheckbox"));
    m_privateRoom->setFont(Style::font(13, QFont::DemiBold));
    room->addWidget(m_privateRoom, 0, Qt::AlignVCenter);
    m_roomButton = borderedButton("create_room_button", 13);
    m_roomButton->setObjectName(QStringLiteral("roomButton"));
    room->addWidget(m_roomButton, 0, Qt::AlignVCenter);
    m_openRoomsButton = borderedButton("open_rooms_button", 13);
    m_openRoomsButton->setObjectName(QStringLiteral("openRoomsButton"));
    room->addWidget(m_openRoomsButton, 0, Qt::AlignVCenter);
    room->addStretch();
    rows->addLayout(room);

    m_inviteLine = Style::plainLabel(QString(), Style::font(16, QFont::Bold));
    m_inviteLine->setObjectName(QStringLiteral("inviteLine"));
    Style::setTextColor(*m_inviteLine, Style::secondaryText(*this));
    rows->addWidget(m_inviteLine);
    return controls;
}

// Sets each control from the current state instead of from the signal that came, so the order of
// signals does not matter and repeated calls are harmless. The setters used here do not trigger
// the handlers connected to user input.
void OnlineLobbyControls::refresh()
{
    const Kind kind = m_game.onlineConnectionState().kind();
    const bool disconnected = kind == Kind::Disconnected;
    const bool inRoom = OnlineControlRules::isInRoom(m_game);

    m_nameField->showValue(m_state.onlinePlayerName());
    // Locked once connecting starts: the name has been handed over by then, and
    // isCurrentUserHost() compares the room's host with this field.
    m_nameField->setEnabled(disconnected);

    // The same test as in connectOrLeave(), so label and action agree. While still connecting, the
    // button already reads as leaving and breaks off the attempt.
    m_connectButton->setText(Localization::text(disconnected ? "connect_button" : "leave_button"));
    m_rejoinButton->setVisible(OnlineControlRules::canRejoinMatch(m_game, m_state));
    // Not while connecting either: a join sent before the socket is open is lost, and the button with it.
    m_rejoinButton->setEnabled(kind == Kind::Connected);
    m_statusLight->setColor(lightColor(OnlineControlRules::statusLight(m_game)));
    m_statusText->setText(OnlineControlRules::connectionIndicatorText(m_game));

    m_privateRoom->setChecked(m_state.createPrivateRoom());
    // The choice matters only for creating a room, so it is locked while disconnected and again
    // once the player is in a room.
    m_privateRoom->setEnabled(kind == Kind::Connecting || kind == Kind::Connected);
    // Outside a room the button creates one; inside, the label depends on whether the player is
    // the host. roomButtonAction() makes the same split with isInRoom().
    const char* roomKey = "create_room_button";
    if (inRoom)
        roomKey = OnlineControlRules::isCurrentUserHost(m_game, m_state) ? "close_room_button" : "leave_room_button";
    m_roomButton->setText(Localization::text(roomKey));
    // The two room buttons share what the switch leaves of the box's inner width.
    const int buttonText = (boxWidth - 2 * boxPadding - m_privateRoom->sizeHint().width() - 2 * rowSpacing) / 2 - 14;
    // With a switch 120 wide, each text gets (380 - 32 - 120 - 20) / 2 - 14 = 90 pixels. The
    // search starts at 13 on each pass, so the room button grows back when its label gets shorter.
    fitButtonText(*m_roomButton, 13, buttonText);
    fitButtonText(*m_openRoomsButton, 13, buttonText);
    // Unlike the rejoin button, these two are already enabled while the connection is being made.
    m_roomButton->setEnabled(!disconnected);
    m_openRoomsButton->setEnabled(!disconnected);

    const QString invite = OnlineControlRules::shownInviteCode(m_game);
    m_inviteLine->setText(invite.isEmpty() ? QString() : Localization::format(QStringLiteral("Passwort: %@"), {invite}));
    // Hidden when there is no code, so that the empty line takes no space in the box.
    m_inviteLine->setVisible(!invite.isEmpty());
}

// One button for two actions. Leaving needs no name and applies to each kind but Disconnected;
// connecting first resets the match flags and versus mode, then checks the name.
void OnlineLobbyControls::connectOrLeave()
{
    OnlineGameBridge* bridge = m_game.onlineBridge();
    if (m_game.onlineConnectionState().kind() != Kind::Disconnected) {
        if (bridge)
            bridge->disconnect();
        return;
    }
    // Done before the name check, so these resets stay even if the warning below ends the call.
    m_game.setHasActivatedExtraTurnThisRound(false);
    m_game.setHasUsedRevealPairThisMatch(false);
    m_game.setIsVersusMode(false);
    const QString name = OnlineControlRules::trimmedOnlineOrLocalPlayerName(m_game, m_state);
    if (name.isEmpty()) {
        showNameRequiredAlert();
        return;
    }
    // Tested after the name, so the name warning appears even where there is no bridge.
    if (!bridge)
        return;
    // The address is read from the settings at each connect, so a changed setting takes effect at
    // the next one.
    bridge->connect(ServerEndpoint::serverURL(m_game.platform().settings), name);
}

// Needs an open connection, which refresh() ensures by enabling the button only in the Connected
// state. It uses the room data that the guest's way through EndGameSidebarAction::endGame()
// stored.
void OnlineLobbyControls::rejoinMatch()
{
    m_game.setHasActivatedExtraTurnThisRound(false);
    m_game.setHasUsedRevealPairThisMatch(false);
    const QString name = OnlineControlRules::trimmedOnlineOrLocalPlayerName(m_game, m_state);
    if (name.isEmpty()) {
        showNameRequiredAlert();
        // Returns with the rejoin flag still set, so the player can enter a name and try again.
        return;
    }
    if (OnlineGameBridge* bridge = m_game.onlineBridge()) {
        const QString& invite = m_state.lastMatchInviteCode();
        // An empty stored code means the room was not private or the code was unknown; it is
        // passed as no code instead of an empty one.
        bridge->client().joinRoom(name, m_state.lastMatchRoomCode(),
                                  invite.isEmpty() ? std::nullopt : std::optional<QString>(invite));
    }
    // The offer counts for one try. The room code stays stored, but canRejoinMatch() needs the
    // flag as well, so the button disappears.
    m_state.setShowRejoinMatchButton(false);
}

// Leaves the current room or creates a new one. For creating, the name, the deck and the bridge
// are checked in this order, and the first failure ends the call before a request is sent.
void OnlineLobbyControls::roomButtonAction()
{
    OnlineGameBridge* bridge = m_game.onlineBridge();
    if (OnlineControlRules::isInRoom(m_game)) {
        // Host and guest take the same path; only the label differs.
        m_state.setShowRejoinMatchButton(false);
        // Leaving by this button is final: without flag and codes no rejoin is offered, unlike
        // when a guest ends the game from the sidebar.
        m_state.setLastMatchRoomCode(QString());
        m_state.setLastMatchInviteCode(QString());
        if (bridge)
            bridge->leaveRoom();
        return;
    }
    m_game.setIsVersusMode(false);
    const QString name = OnlineControlRules::trimmedOnlineOrLocalPlayerName(m_game, m_state);
    if (name.isEmpty()) {
        showNameRequiredAlert();
        return;
    }
    const QString deck = m_game.cardDeck();
    // Album decks are recognised by their prefix because the rest of the name varies; they share
    // one warning with the plain photo deck.
    if (deck == QLatin1String("iPhoto") || deck.startsWith(QLatin1String(MemoryGame::photoAlbumPrefix))) {
        showIPhotoOnlineNotSupportedAlert();
        return;
    }
    if (deck == QLatin1String(MemoryGame::customFolderDeckName)) {
        showCustomFolderOnlineNotSupportedAlert();
        return;
    }
    if (!bridge)
        return;
    // A room gets at least one round: a stored 0 or -3 becomes 1, while 5 stays 5.
    const qint64 rounds = std::max<qint64>(1, m_game.platform().settings.integer(QStringLiteral("AmountRounds")));
    // The deck checked above is the one sent. The privacy choice comes from the view state, which
    // holds what the checkbox shows.
    bridge->client().createRoom(name, rounds, m_game.amountCards(), deck, m_state.createPrivateRoom());
}

// Asks for a new list and opens the browser without waiting for the answer. The browser opens even
// without a bridge, just with no request sent.
void OnlineLobbyControls::openRooms()
{
    m_game.setIsVersusMode(false);
    if (OnlineGameBridge* bridge = m_game.onlineBridge())
        bridge->client().listRooms();
    m_state.setShowingRoomBrowser(true);
}

void OnlineLobbyControls::openOnlineHighscores()
{
    // No stored address means the service's own page; a stored one that the endpoint rules refuse
    // (not https with a host) opens nothing.
    const Settings& settings = m_game.platform().settings;
    const QString stored = settings.text(QString::fromLatin1(ServerEndpoint::highscoresURLKey)).trimmed();
    const QUrl url = ServerEndpoint::highscoresURL(settings);
    // A difference means that the stored address was not accepted and another one was returned.
    // Without this test, the button would open a page other than the one that was set. Strict
    // parsing turns a malformed address into an empty URL, which then differs as well.
    if (!stored.isEmpty() && url != QUrl(stored, QUrl::StrictMode))
        return;
    m_game.platform().workspace.open(url);
}

// The common way for the three warnings below, which differ only in their text keys. Callers
// return right after it, so the action that was refused does not go on.
void OnlineLobbyControls::showWarning(const char* messageKey, const char* informativeKey)
{
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = Localization::text(messageKey);
    request.informativeText = Localization::text(informativeKey);
    request.buttons = {Localization::text("alert_ok")};
    m_game.platform().alerts.runModal(request);
}

void OnlineLobbyControls::showNameRequiredAlert()
{
    showWarning("online_name_required_title", "online_name_required_message");
}

void OnlineLobbyControls::showIPhotoOnlineNotSupportedAlert()
{
    showWarning("online_iphoto_not_supported_title", "online_iphoto_not_supported_info");
}

void OnlineLobbyControls::showCustomFolderOnlineNotSupportedAlert()
{
    showWarning("online_custom_folder_not_supported_title", "online_custom_folder_not_supported_info");
}
