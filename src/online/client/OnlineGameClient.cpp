/*
 * Runs one online session over a single transport: it opens the socket, sends encoded messages and
 * holds the session's state, announcing changes by signals. The operations build payloads and pass
 * them to send, which drops them when the transport has no task. connect first runs disconnect, so
 * a session starts from cleared state. When the socket ends, the event handlers set the phase or
 * error text and emit disconnectRequested; they leave the full reset to whoever answers that
 * signal by calling disconnect. Two timers run between connect and disconnect, one for pings and
 * one for the room list.
 */
#include "online/client/OnlineGameClient.h"

#include "model/MemoryGame.h"
#include "online/client/AnonymousPlayerIDStore.h"
#include "online/client/ChatText.h"
#include "online/client/ClientTransport.h"
#include "online/client/WebSocketTransport.h"
#include "platform/Logging.h"

#include <QDateTime>
#include <QStringDecoder>

namespace {

const QString appVersion = QStringLiteral("1.0");

} // namespace

// These texts are what m_connectionState holds, what connectionStateChanged carries and what
// lobbyTick compares, so changing one changes what listeners receive.
QString OnlineGameClient::rawValue(ConnectionPhase phase)
{
    switch (phase) {
    case ConnectionPhase::disconnected: return QStringLiteral("disconnected");
    case ConnectionPhase::connecting: return QStringLiteral("connecting");
    case ConnectionPhase::open: return QStringLiteral("open");
    case ConnectionPhase::connected: return QStringLiteral("connected");
    case ConnectionPhase::closed: return QStringLiteral("closed");
    case ConnectionPhase::error: return QStringLiteral("error");
    }
    return {};
}

OnlineGameClient::OnlineGameClient(SecretStore& secrets, Scheduler& scheduler, Alerts& alerts, QObject* parent)
    : OnlineGameClient(secrets, scheduler, alerts, std::make_unique<WebSocketTransport>(), parent)
{
}

// The anonymous id is fetched once, here. Even when the secret store cannot keep it, this client
// goes on using the same id for its whole life.
OnlineGameClient::OnlineGameClient(SecretStore& secrets, Scheduler& scheduler, Alerts& alerts,
                                   std::unique_ptr<ClientTransport> transport, QObject* parent)
    : QObject(parent),
      m_connectionState(rawValue(ConnectionPhase::disconnected)),
      m_scheduler(scheduler),
      m_alerts(alerts),
      m_transport(transport.release()),
      m_timers(scheduler),
      m_anonymousPlayerID(AnonymousPlayerIDStore(secrets).getOrCreateID())
{
    // release() gave up the unique_ptr's ownership; from here on the QObject parent deletes the
    // transport.
    m_transport->setParent(this);
    QObject::connect(m_transport, &ClientTransport::opened, this, &OnlineGameClient::onOpened);
    QObject::connect(m_transport, &ClientTransport::closedByPeer, this, &OnlineGameClient::onClosedByPeer);
    QObject::connect(m_transport, &ClientTransport::failed, this, &OnlineGameClient::onFailed);
    QObject::connect(m_transport, &ClientTransport::textReceived, this, [this](const QString& text) { receiveFrame(text.toUtf8()); });
    // The decoding only tests that the bytes are valid UTF-8. The frame is passed on as the
    // original bytes, the same form a text frame takes after toUtf8().
    QObject::connect(m_transport, &ClientTransport::binaryReceived, this, [this](const QByteArray& bytes) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString text = utf8(bytes);
        if (!utf8.hasError())
            receiveFrame(bytes); // else dropped unread
    });
}

OnlineGameClient::~OnlineGameClient()
{
    // The transport is a child and is deleted by the QObject destructor, after this class's own
    // members are gone. Cutting the connections first keeps its signals from reaching them.
    m_timers.stop();
    m_transport->disconnect(this);
}

MemoryGame* OnlineGameClient::game() const
{
    return m_game.data();
}

void OnlineGameClient::setGame(MemoryGame* game)
{
    m_game = game;
}

// ---- operations

void OnlineGameClient::connect(const QUrl& url, const QString& playerName)
{
    // Must come before the assignments below, since it clears the player name and ends in the
    // disconnected phase.
    disconnect();
    ++m_session;
    m_localPlayerName = playerName;
    setConnectionState(ConnectionPhase::connecting);
    m_transport->open(url);
    m_listening = true;

    HelloPayload hello;
    hello.appVersion = appVersion;
    hello.playerName = playerName;
    hello.anonymousPlayerID = m_anonymousPlayerID;
    if (m_game)
        hello.achievementProgress = m_game->achievementProgress();
    // Sent without waiting for onOpened, because the transport holds text until the socket opens.
    // It is queued ahead of the room list request below.
    send(ClientMessage::hello(hello));

    // The ticks go through a QPointer, so one that runs after the client is destroyed does
    // nothing.
    const QPointer<OnlineGameClient> self(this);
    m_timers.start([self] { if (self) self->pingTick(); }, [self] { if (self) self->lobbyTick(); });
    // lobbyTick sends nothing before the connected phase, so this call is what asks for the list
    // at the start.
    send(ClientMessage::listRooms());
}

void OnlineGameClient::createRoom(const QString& playerName, qint64 rounds, qint64 deckSize, const QString& deckName, bool isPrivate)
{
    CreateRoomPayload payload;
    payload.playerName = playerName;
    payload.rounds = rounds;
    payload.deckSize = deckSize;
    payload.deckName = deckName;
    payload.anonymousPlayerID = m_anonymousPlayerID;
    payload.isPrivate = isPrivate;
    // Sets the optional in any case, to an empty list when no game or layout source is there; the
    // dereferences below rely on that.
    payload.initialCardLayout = cardLayout(deckName, deckSize);

    // Used for the log line alone: pair 3 with key cat appears as 3:cat.
    QStringList entries;
    for (const CreateRoomCardLayoutPayload& card : *payload.initialCardLayout)
        entries.append(QString::number(card.pairId) + QLatin1Char(':') + card.imageKey);
    qCDebug(lcVelquorin).noquote() << QStringLiteral("[CLIENT] createRoom deck=") + deckName + QStringLiteral(" deckSize=")
            + QString::number(deckSize) + QStringLiteral(" layoutCount=") + QString::number(payload.initialCardLayout->size())
            + QStringLiteral(" layout=") + entries.join(QLatin1Char(','));
    send(ClientMessage::createRoom(payload));
}

// Needs no current room, unlike the calls below. The player id and rejoin token go along when the
// client holds them; disconnect clears both, so a join after a new connect carries neither until
// they are set again.
void OnlineGameClient::joinRoom(const QString& playerName, const QString& roomCode, const std::optional<QString>& inviteCode)
{
    send(ClientMessage::joinRoom({playerName, roomCode, m_playerId, m_rejoinToken, m_anonymousPlayerID, inviteCode}));
}

void OnlineGameClient::listRooms()
{
    send(ClientMessage::listRooms());
}

// Outside a room this returns silently, without an error text, as the other in-room calls do.
void OnlineGameClient::flipCard(qint64 cardIndex)
{
    if (inRoom())
        send(ClientMessage::flipCard({m_roomCode, cardIndex}));
}

void OnlineGameClient::activatePowerup(const QString& powerupId)
{
    if (inRoom())
        send(ClientMessage::activatePowerup({m_roomCode, powerupId}));
}

void OnlineGameClient::leaveRoom()
{
    if (!inRoom())
        return;
    // Sent while the invite state is still in place. Only the private flag and invite code are
    // reset here; the room code, player list and game state stay as they are.
    send(ClientMessage::leaveRoom({m_roomCode}));
    setCurrentRoomIsPrivate(false);
    setCurrentInviteCode(QString());
}

void OnlineGameClient::requestRematch()
{
    if (inRoom())
        send(ClientMessage::rematchRequest({m_roomCode}));
}

void OnlineGameClient::declineRematch()
{
    if (inRoom())
        send(ClientMessage::rematchDecline({m_roomCode}));
}

void OnlineGameClient::sendChatMessage(const QString& text, const QString& senderName)
{
    // Trimming comes before the cut, so surrounding blanks do not use up the limit: ten spaces
    // followed by 250 letters are sent as all 250 letters.
    const QString trimmed = text.trimmed();
    if (!inRoom() || trimmed.isEmpty())
        return;
    send(ClientMessage::chatMessage({m_roomCode, senderName, ChatText::firstCharacters(trimmed, ChatText::maximumCharacters),
                                     QDateTime::currentDateTimeUtc()}));
}

// Takes the room code from the caller and does not check inRoom(), so a report does not depend on
// the current room. All five texts must be non-empty after trimming, otherwise nothing is sent.
void OnlineGameClient::reportChatMessage(const QString& roomCode, const QString& reporterName, const QString& senderName,
                                         const QString& message, const QString& messageID)
{
    ReportChatMessagePayload payload{roomCode.trimmed(), reporterName.trimmed(), senderName.trimmed(), message.trimmed(),
                                     messageID.trimmed(), QDateTime::currentDateTimeUtc()};
    if (payload.roomCode.isEmpty() || payload.reporterName.isEmpty() || payload.senderName.isEmpty()
        || payload.message.isEmpty() || payload.messageID.isEmpty())
        return;
    // The cut cannot empty the message, since it is non-empty here and the limit is above zero.
    payload.message = ChatText::firstCharacters(payload.message, ChatText::maximumCharacters);
    send(ClientMessage::reportChatMessage(payload));
}

// Resets the session and may be called at any time, also without a connection. The setters emit
// even when nothing changes, so listeners hear the full round of signals on each call, including
// the one made by connect. The connected user count is not part of the reset.
void OnlineGameClient::disconnect()
{
    // connect counts up once more after calling this, so connecting during session 4 ends in
    // session 6.
    ++m_session;
    setChatMessages({});
    m_localPlayerName.clear();
    setRoomCode(QString());
    setCurrentRoomIsPrivate(false);
    setCurrentInviteCode(QString());
    setPlayersInRoom({});
    setAvailableRooms({});
    setGameState(std::nullopt);
    setPlayerId(std::nullopt);
    setRejoinToken(std::nullopt);
    setLastError(QString());
    m_timers.stop();
    // Frames stop before the socket closes, so its end is silent.
    m_listening = false;
    // Held frames belong to the session that ends here. They go together with the pause flag, so
    // the next session starts with an empty queue and unpaused.
    m_framesPaused = false;
    m_heldFrames.clear();
    m_transport->cancel();
    setConnectionState(ConnectionPhase::disconnected);
}

// ---- send path

void OnlineGameClient::send(const ClientMessage& message)
{
    if (!m_transport->hasTask())
        return; // dropped without a trace
    // Neither an encoding error nor a refused send is returned to the caller; both show up only as
    // the last error.
    const ProtocolResult<QByteArray> encoded = encode(message);
    if (!encoded) {
        setLastError(encoded.error().text);
        return;
    }
    // The encoded message is UTF-8 bytes, while the transport takes the text of a frame, hence the
    // conversion back to QString.
    if (const std::optional<QString> failure = m_transport->sendText(QString::fromUtf8(encoded.value())))
        setLastError(*failure);
}

bool OnlineGameClient::hasCardLayout() const
{
    return m_game && m_cardLayoutSource;
}

QList<CreateRoomCardLayoutPayload> OnlineGameClient::cardLayout(const QString& deckName, qint64 deckSize) const
{
    // Guards the call below, which needs a source that has been set. createRoom then proposes an
    // empty layout.
    if (!hasCardLayout())
        return {};
    return m_cardLayoutSource(deckName, deckSize);
}

// ---- timers

void OnlineGameClient::pingTick()
{
    // A tick can arrive after the task has ended and before the owner has called disconnect, which
    // is what stops the timers.
    if (!m_transport->hasTask())
        return;
    // A failed ping only leaves a text. The phase and the timers stay as they are.
    if (const std::optional<QString> failure = m_transport->ping())
        setLastError(QStringLiteral("Ping failed: ") + *failure);
}

void OnlineGameClient::lobbyTick()
{
    // The open phase is not enough, and inside a room the list is not refreshed.
    if (m_connectionState == rawValue(ConnectionPhase::connected) && m_roomCode.isEmpty())
        send(ClientMessage::listRooms());
}

// ---- transport events

void OnlineGameClient::onOpened()
{
    // An open socket is not yet the connected phase, so the periodic list requests do not start
    // here.
    setConnectionState(ConnectionPhase::open);
}

void OnlineGameClient::onClosedByPeer()
{
    // Set before the signal below, so a handler sees the closed phase; if it calls disconnect, the
    // phase then moves on to disconnected.
    setConnectionState(ConnectionPhase::closed);
    // The socket is gone: the owner's disconnect flow closes the session, without an error text.
    Q_EMIT disconnectRequested();
}

// While listening, a failure of kind other sets the same text twice and so emits lastErrorChanged
// twice, and notConnected sets it once. When not listening, the phase is left alone and only kind
// other leaves a text.
void OnlineGameClient::onFailed(const SocketFailure& failure)
{
    // The receive side fails first ...
    if (m_listening) {
        // Cleared before the setters emit, so this block runs at most once per connect.
        m_listening = false;
        setConnectionState(ConnectionPhase::error);
        setLastError(failure.description);
    }
    // ... then the transport completes: only a connection that went away needs no further text.
    if (failure.kind == SocketFailure::Kind::other)
        setLastError(failure.description);
    // Comes last because disconnect clears the last error; by now lastErrorChanged has already
    // carried the text.
    Q_EMIT disconnectRequested();
}

// ---- setters

void OnlineGameClient::setConnectionState(ConnectionPhase phase)
{
    // As in the setters below, the member is assigned before the signal goes out, so a slot that
    // reads the client back finds the new value. There is no check for an equal value.
    m_connectionState = rawValue(phase);
    Q_EMIT connectionStateChanged(m_connectionState);
}

void OnlineGameClient::setRoomCode(const QString& value)
{
    m_roomCode = value;
    Q_EMIT roomCodeChanged(m_roomCode);
}

void OnlineGameClient::setPlayerId(const std::optional<QUuid>& value)
{
    // Kept for joinRoom, which sends it with the rejoin token.
    m_playerId = value;
    Q_EMIT playerIdChanged(m_playerId);
}

void OnlineGameClient::setRejoinToken(const std::optional<QUuid>& value)
{
    m_rejoinToken = value;
    Q_EMIT rejoinTokenChanged(m_rejoinToken);
}

void OnlineGameClient::setGameState(const std::optional<VisibleGameState>& value)
{
    // No value means there is no game to show, as after disconnect.
    m_gameState = value;
    Q_EMIT gameStateChanged(m_gameState);
}

void OnlineGameClient::setLastError(const QString& value)
{
    m_lastError = value;
    Q_EMIT lastErrorChanged(m_lastError);
}

void OnlineGameClient::setPlayersInRoom(const QStringList& value)
{
    m_playersInRoom = value;
    Q_EMIT playersInRoomChanged(m_playersInRoom);
}

void OnlineGameClient::setAvailableRooms(const QList<RoomListEntry>& value)
{
    m_availableRooms = value;
    Q_EMIT availableRoomsChanged(m_availableRooms);
}

void OnlineGameClient::setConnectedUserCount(qint64 value)
{
    m_connectedUserCount = value;
    Q_EMIT connectedUserCountChanged(m_connectedUserCount);
}

void OnlineGameClient::setChatMessages(const QList<OnlineChatEntry>& value)
{
    m_chatMessages = value;
    Q_EMIT chatMessagesChanged(m_chatMessages);
}

void OnlineGameClient::setCurrentRoomIsPrivate(bool value)
{
    m_currentRoomIsPrivate = value;
    Q_EMIT currentRoomIsPrivateChanged(m_currentRoomIsPrivate);
}

void OnlineGameClient::setCurrentInviteCode(const QString& value)
{
    // Empty text stands for no invite code; leaveRoom and disconnect set it so.
    m_currentInviteCode = value;
    Q_EMIT currentInviteCodeChanged(m_currentInviteCode);
}
