// The receiving half of the client: frames, decoding and the dispatch of every server message.
#include "online/client/OnlineGameClient.h"

#include "model/MemoryGame.h"
#include "online/client/FrameLogText.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "platform/Logging.h"
#include "platform/Scheduler.h"
#include "platform/UuidText.h"
#include "results/Achievement.h"

#include <algorithm>

namespace {

// These texts are compared exactly, case included, with the keys and codes in server messages;
// systemSender and waitingStatus are the values the client fills in itself.
const QString awaitingRoundLayoutKey = QStringLiteral("server_awaiting_roundlayout");
const QString playerBannedCode = QStringLiteral("player_banned");
const QString invalidInviteCode = QStringLiteral("invalid_invite_code");
const QString inviteCodeRequired = QStringLiteral("invite_code_required");
const QString systemSender = QStringLiteral("System");
const QString waitingStatus = QStringLiteral("waiting");

} // namespace

// A frame meets one of three fates: dropped when the client is not listening, queued while an
// alert is pending or open, or handled at once. The queue keeps arrival order, which resumeFrames
// relies on when it replays the frames.
void OnlineGameClient::receiveFrame(QByteArray utf8)
{
    if (!m_listening)
        return;
    if (m_framesPaused) {
        m_heldFrames.append(std::move(utf8));
        return;
    }
    handle(utf8);
}

// Gathers the values that must not appear in the debug log. The invite code entry is an empty text
// while no code is set; the rejoin token is added only when there is one.
QStringList OnlineGameClient::logSecrets() const
{
    QStringList secrets{m_currentInviteCode};
    if (m_rejoinToken)
        secrets.append(uuidText(*m_rejoinToken));
    return secrets;
}

void OnlineGameClient::handle(const QByteArray& utf8)
{
    // The redacted copy is built only with debug logging on, so normal play does not pay for it.
    // Both log lines that show the frame use this copy and not the raw bytes.
    const bool logging = lcVelquorin().isDebugEnabled();
    const QString logged = logging ? FrameLogText::redacted(utf8, logSecrets()) : QString();
    if (logging)
        qCDebug(lcVelquorin).noquote() << QStringLiteral("RAW WS MESSAGE:") << logged;

    ProtocolResult<ServerMessage> decoded = decodeServerMessage(utf8);
    if (!decoded) {
        if (logging) {
            qCDebug(lcVelquorin).noquote() << QStringLiteral("DECODE FAILED FOR:") << logged;
            qCDebug(lcVelquorin).noquote() << QStringLiteral("DECODE ERROR:") << decoded.error().text;
        }
        // A frame that cannot be decoded changes nothing but lastError; the connection stays up
        // and the next frame is handled as usual.
        setLastError(QStringLiteral("Decoding error: ") + decoded.error().text);
        return;
    }
    apply(std::move(decoded).value());
}

QString OnlineGameClient::localizedMessage(const QString& key, const QStringList& arguments)
{
    // Arguments fill the placeholders as text; a placeholder without an argument stays as it is.
    return Localization::format(key, arguments);
}

// Each payloadIf is dereferenced without a check. That holds because decodeServerMessage builds
// every message from the payload type that belongs to its message type; a new type must keep the
// same pairing here and there.
void OnlineGameClient::apply(const ServerMessage& message)
{
    using Type = ServerMessage::MessageType;
    switch (message.type()) {
    case Type::helloAck: {
        const HelloAckPayload& p = *message.payloadIf<HelloAckPayload>();
        // Until a room gives the player an id of its own, the connection id stands in as player
        // id; room_created replaces it, and room_joined does so when it carries one.
        setPlayerId(p.connectionId);
        setConnectionState(ConnectionPhase::connected);
        if (m_game)
            m_game->replaceAchievementProgress(p.achievementProgress);
        break;
    }
    case Type::roomCreated: {
        const RoomCreatedPayload& p = *message.payloadIf<RoomCreatedPayload>();
        setRoomCode(p.roomCode);
        setPlayerId(p.playerId);
        setRejoinToken(p.rejoinToken);
        setCurrentRoomIsPrivate(p.isPrivate);
        // A room without an invite code sets an empty text, which also wipes the code of an
        // earlier room.
        setCurrentInviteCode(p.inviteCode.value_or(QString()));
        send(ClientMessage::listRooms());
        break;
    }
    case Type::roomJoined: {
        const RoomJoinedPayload& p = *message.payloadIf<RoomJoinedPayload>();
        setRoomCode(p.roomCode);
        setPlayersInRoom(p.players);
        // Both ids are optional in this message. When one is absent, the value held so far stays
        // instead of being cleared.
        if (p.playerId)
            setPlayerId(p.playerId);
        if (p.rejoinToken)
            setRejoinToken(p.rejoinToken);
        QList<RoomListEntry> rooms = m_availableRooms;
        // The joined room is taken out of the lobby list locally, without waiting for the next
        // rooms_list.
        rooms.removeIf([&](const RoomListEntry& room) { return room.roomCode == p.roomCode; });
        setAvailableRooms(rooms);
        break;
    }
    case Type::roomsList: {
        const RoomsListPayload& p = *message.payloadIf<RoomsListPayload>();
        setAvailableRooms(p.rooms);
        setConnectedUserCount(p.connectedUserCount);
        break;
    }
    case Type::chatMessage: {
        const ChatMessagePayload& p = *message.payloadIf<ChatMessagePayload>();
        QList<OnlineChatEntry> lines = m_chatMessages;
        // The message carries no id, so each chat line gets a fresh one on arrival. The last value
        // is false for a player's line and true for a system line.
        lines.append(OnlineChatEntry{QUuid::createUuid(), p.senderName, p.message, p.timestamp, false});
        setChatMessages(lines);
        break;
    }
    case Type::systemMessage: {
        const SystemMessagePayload& p = *message.payloadIf<SystemMessagePayload>();
        QList<OnlineChatEntry> lines = m_chatMessages;
        lines.append(OnlineChatEntry{QUuid::createUuid(), systemSender, localizedMessage(p.messageKey, p.messageArguments),
                                     p.timestamp, true});
        setChatMessages(lines);
        break;
    }
    case Type::gameStarted:
        applyGameState(*message.payloadIf<VisibleGameState>());
        break;
    case Type::stateUpdate: {
        const VisibleGameState& state = *message.payloadIf<VisibleGameState>();
        applyGameState(state);
        // The state is applied before the reply goes out. The layout is made for the round, deck
        // and size of this very state, and without a model or layout source no reply is sent.
        if (state.messageKey == awaitingRoundLayoutKey && hasCardLayout())
            send(ClientMessage::submitRoundLayout({state.roomCode, state.round, cardLayout(state.deckName, state.deckSize)}));
        break;
    }
    case Type::achievementUnlocked: {
        const AchievementUnlockedPayload& p = *message.payloadIf<AchievementUnlockedPayload>();
        const std::optional<AchievementID> id = Achievements::fromRawValue(p.achievementId);
        // An id that gives no AchievementID is ignored, as is any unlock while there is no model.
        if (m_game && id)
            m_game->unlockAchievement(*id);
        break;
    }
    case Type::playerLeft:
        applyPlayerLeft(*message.payloadIf<PlayerLeftPayload>());
        break;
    case Type::error:
        applyServerError(*message.payloadIf<ServerErrorPayload>());
        break;
    case Type::pong:
        break;
    }
}

// Game state first and room code last: the bridge relies on seeing them in this order.
void OnlineGameClient::applyGameState(const VisibleGameState& state)
{
    // Credits are settled before gameStateChanged is announced, so a directly connected subscriber
    // finds them granted already.
    applyEarnedCredits(state);
    setGameState(state);
    setPlayersInRoom(state.players);
    setRoomCode(state.roomCode);
}

void OnlineGameClient::applyEarnedCredits(const VisibleGameState& state)
{
    const qint64 amount = m_earnedCredits.take(state, m_localPlayerName);
    if (amount > 0 && m_game)
        m_game->grantCredits(amount);
}

void OnlineGameClient::applyPlayerLeft(const PlayerLeftPayload& payload)
{
    // Worked out first, because the branch below clears the room code this comparison needs. Both
    // room and name must match.
    const bool ownLeave = payload.roomCode == m_roomCode && payload.playerName == m_localPlayerName;

    QStringList players = m_playersInRoom;
    players.removeAll(payload.playerName);
    setPlayersInRoom(players);

    // With the room code empty, inRoom() turns false. Clearing the ledger drops the marks of all
    // rooms, not just of this one.
    if (ownLeave) {
        setRoomCode(QString());
        setGameState(std::nullopt);
        setPlayersInRoom({});
        m_earnedCredits.clear();
    }

    // Adjusts the lobby entry at once, ahead of the list requested below. A room with 2 of 2
    // players drops to 1 and becomes "waiting"; a count of 0 stays 0 instead of turning negative.
    QList<RoomListEntry> rooms = m_availableRooms;
    for (RoomListEntry& room : rooms) {
        if (room.roomCode != payload.roomCode)
            continue;
        room.playerCount = std::max<qint64>(room.playerCount - 1, 0);
        if (room.playerCount < room.maxPlayers)
            room.status = waitingStatus;
    }
    setAvailableRooms(rooms);
    send(ClientMessage::listRooms());
}

void OnlineGameClient::applyServerError(const ServerErrorPayload& payload)
{
    const QString text = localizedMessage(payload.messageKey, payload.messageArguments);
    // Code and text share one string, split by a bar, as in "player_banned|" followed by the
    // localized text. Every server error lands here; just three codes also raise an alert.
    setLastError(payload.code + QLatin1Char('|') + text);
    if (payload.code == playerBannedCode)
        showAlert(QStringLiteral("server_player_banned_title"), text, true);
    else if (payload.code == invalidInviteCode || payload.code == inviteCodeRequired)
        showAlert(QStringLiteral("private_room_password_error_title"), text, false);
}

void OnlineGameClient::showAlert(const QString& titleKey, const QString& informativeText, bool disconnectAfterwards)
{
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = Localization::text(titleKey);
    request.informativeText = informativeText;
    request.buttons = QStringList{Localization::text("alert_ok")};

    // Not inside the socket's signal: a modal loop there would hand us the next frames re-entrantly.
    m_framesPaused = true;
    // The client may be destroyed before the posted step runs or while the modal alert is open,
    // hence the guarded pointer and its check on both sides of runModal. The alert service is
    // captured separately so that the step does not reach it through the client.
    const QPointer<OnlineGameClient> self(this);
    Alerts* alerts = &m_alerts;
    const quint64 session = m_session;
    m_scheduler.post([self, alerts, request, session, disconnectAfterwards] {
        if (!self)
            return;
        alerts->runModal(request);
        if (!self || self->m_session != session)
            return; // the session this alert belongs to has ended meanwhile
        // A ban ends the session, so the held frames are not replayed from here; after an invite
        // code error play goes on and they are.
        if (disconnectAfterwards)
            self->disconnect();
        else
            self->resumeFrames();
    });
}

// All three conditions are tested again before each frame, since handling one can raise another
// alert or end the listening. With three held frames and an alert raised by the second, the third
// stays queued until that alert closes.
void OnlineGameClient::resumeFrames()
{
    m_framesPaused = false;
    while (!m_framesPaused && m_listening && !m_heldFrames.isEmpty())
        handle(m_heldFrames.takeFirst());
}
