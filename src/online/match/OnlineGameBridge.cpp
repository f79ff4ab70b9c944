/*
 * Carries what the online client reports into the game model and runs the flows that have to touch
 * both. Client values arrive through queued handlers, and those that need the model reach it
 * through a weak pointer and skip it once it is gone. Connecting prepares the model before the
 * client opens the connection; leaving tells the client first and resets the model after. Steps
 * that must come after a send wait on the scheduler, and the handle of a pending disconnect is
 * kept so that a new connection can cancel it.
 */
#include "online/match/OnlineGameBridge.h"

#include "model/MemoryGame.h"
#include "online/client/ClientTransport.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/WebSocketTransport.h"

#include <QMetaObject>

using namespace std::chrono_literals;

namespace {

constexpr auto kFollowUpDelay = 300ms;

// A server error arrives as its code, "|", then the display text; other errors are the text alone.
struct ErrorText {
    // Both fields hold the whole text when there is no second piece, so a plain message never
    // needs a special case.
    QString code;
    QString display;
};

// Splits at the first "|" that ends a non-empty piece; empty pieces are dropped.
ErrorText splitErrorText(const QString& text)
{
    // "extra_turns_limit|No turns left" gives that code and "No turns left"; "a|b|c" gives "a" and
    // "b|c", as the scan stops after the first piece.
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'|')
            continue;
        const bool pieceEnds = i > start;
        if (pieceEnds)
            pieces.append(text.mid(start, i - start));
        start = i + 1;
        if (pieceEnds)
            break;
    }
    if (start < text.size())
        pieces.append(text.mid(start));
    // The pieces list can be empty, for "" or "|"; value(0) then yields an empty code where at(0)
    // would assert.
    return {pieces.value(0), pieces.size() == 2 ? pieces.at(1) : text};
}

// Codes after which an extra turn already activated in the model has to be taken back.
bool refusesExtraTurn(const QString& code)
{
    return code == QLatin1String("extra_turns_limit") || code == QLatin1String("unknown_powerup") ||
           code == QLatin1String("game_not_running");
}

} // namespace

OnlineGameBridge::OnlineGameBridge(MemoryGame& memoryGame, QObject* parent)
    : OnlineGameBridge(memoryGame, std::make_unique<WebSocketTransport>(), parent)
{}

// The scheduler is held by reference, so the model's platform services must outlive the bridge.
// The model itself may go first.
OnlineGameBridge::OnlineGameBridge(MemoryGame& memoryGame, std::unique_ptr<ClientTransport> transport, QObject* parent)
    : QObject(parent)
    , m_memoryGame(&memoryGame)
    , m_scheduler(memoryGame.platform().scheduler)
    , m_client(std::make_unique<OnlineGameClient>(memoryGame.platform().secrets, memoryGame.platform().scheduler,
                                                  memoryGame.platform().alerts, std::move(transport)))
{
    m_client->setGame(&memoryGame);
    // The client may ask for a layout after the model is destroyed; it then gets an empty list.
    m_client->setCardLayoutSource([game = QPointer<MemoryGame>(&memoryGame)](const QString& deckName, qint64 deckSize) {
        return game ? game->onlineInitialCardLayout(deckName, deckSize) : QList<CreateRoomCardLayoutPayload>();
    });
    // A disconnect asked for by the client takes the same path as one from the user, so the model
    // returns to local play too.
    QObject::connect(m_client.get(), &OnlineGameClient::disconnectRequested, this, &OnlineGameBridge::disconnect);
    bindClient();
}

// Defined here because the header only forward-declares the client, and unique_ptr needs the
// complete type to delete it.
OnlineGameBridge::~OnlineGameBridge() = default;

void OnlineGameBridge::bindClient()
{
    // Each value, the current one first, reaches its handler on a later turn of the main loop, in order.
    // The handlers run only while the bridge exists: their context is the bridge.
    const auto subscribe = [this](auto signal, auto handler, auto current) {
        // Posted before the signal is connected, so the starting value is queued ahead of later
        // changes. It is captured by copy and stays what it was at binding.
        QMetaObject::invokeMethod(
            this, [this, handler, current] { (this->*handler)(current); }, Qt::QueuedConnection);
        QObject::connect(m_client.get(), signal, this, handler, Qt::QueuedConnection);
    };
    const OnlineGameClient& client = *m_client;
    // The starting values are delivered in the order of these calls. The connection state comes
    // before the room code because connected() would otherwise overwrite the in-room state.
    subscribe(&OnlineGameClient::connectionStateChanged, &OnlineGameBridge::applyConnectionState,
              client.connectionState());
    subscribe(&OnlineGameClient::connectedUserCountChanged, &OnlineGameBridge::applyConnectedUserCount,
              client.connectedUserCount());
    subscribe(&OnlineGameClient::roomCodeChanged, &OnlineGameBridge::applyRoomCode, client.roomCode());
    subscribe(&OnlineGameClient::availableRoomsChanged, &OnlineGameBridge::applyAvailableRooms,
              client.availableRooms());
    subscribe(&OnlineGameClient::lastErrorChanged, &OnlineGameBridge::applyLastError, client.lastError());
    subscribe(&OnlineGameClient::gameStateChanged, &OnlineGameBridge::applyGameState, client.gameState());
    subscribe(&OnlineGameClient::chatMessagesChanged, &OnlineGameBridge::applyChatMessages, client.chatMessages());
}

// ---- subscriptions

void OnlineGameBridge::applyConnectionState(const QString& state)
{
    MemoryGame* game = m_memoryGame.data();
    if (!game)
        return;
    using Phase = OnlineGameClient::ConnectionPhase;
    if (state == OnlineGameClient::rawValue(Phase::connecting)) {
        game->setOnlineConnectionState(OnlineConnectionState::connecting());
    } else if (state == OnlineGameClient::rawValue(Phase::connected) ||
               state == OnlineGameClient::rawValue(Phase::open)) {
        game->setOnlineConnectionState(OnlineConnectionState::connected());
        // The room list is asked for on either phase, so the lobby fills without the user asking.
        m_client->listRooms();
    } else if (state == OnlineGameClient::rawValue(Phase::closed) ||
               state == OnlineGameClient::rawValue(Phase::disconnected)) {
        game->setOnlineConnectionState(OnlineConnectionState::disconnected());
    }
    // "error": the transport's failure ends in a disconnect of its own.
}

void OnlineGameBridge::applyConnectedUserCount(qint64 count)
{
    MemoryGame* game = m_memoryGame.data();
    if (!game)
        return;
    game->setOnlineConnectedUserCount(count);
    Q_EMIT changed();
}

// An empty code does not take the model out of a room; leaveRoom and finishDisconnect reset it
// themselves.
void OnlineGameBridge::applyRoomCode(const QString& roomCode)
{
    if (MemoryGame* game = m_memoryGame.data())
        game->applyOnlineRoomCode(roomCode);
}

void OnlineGameBridge::applyAvailableRooms(const QList<RoomListEntry>&)
{
    // The views read the list from the client.
    Q_EMIT changed();
}

void OnlineGameBridge::applyLastError(const QString& text)
{
    MemoryGame* game = m_memoryGame.data();
    if (!game || text.isEmpty())
        return;
    const ErrorText error = splitErrorText(text);
    // The mode is checked because a queued error can arrive after the model has gone back to local
    // play.
    if (game->gameMode() == GameMode::online && refusesExtraTurn(error.code))
        game->rollbackExtraTurnPowerupActivationIfNeeded();
    game->applyOnlineError(error.display);
}

void OnlineGameBridge::applyGameState(const std::optional<VisibleGameState>& state)
{
    MemoryGame* game = m_memoryGame.data();
    // No state leaves the current match in place; clearing it belongs to the leaving flows.
    if (game && state)
        game->applyOnlineState(*state);
}

void OnlineGameBridge::applyChatMessages(const QList<OnlineChatEntry>& entries)
{
    MemoryGame* game = m_memoryGame.data();
    if (!game)
        return;
    // Read before the list is replaced below. With 3 shown and 4 kept, the last from another
    // player, the sound plays; a blocked sender's new message leaves 3 kept and stays silent.
    const qsizetype shownBefore = game->onlineChatMessages().size();
    const QSet<QString>& blocked = game->blockedOnlinePlayers();
    QList<OnlineChatEntry> kept;
    kept.reserve(entries.size());
    for (const OnlineChatEntry& entry : entries) {
        // System lines stay whatever their sender name. Names are trimmed before the lookup, so
        // padding does not hide a blocked name.
        if (entry.isSystem || !blocked.contains(entry.senderName.trimmed()))
            kept.append(entry);
    }
    // Replaced whole: notice lines the model added since the last change are gone.
    game->setOnlineChatMessages(kept);
    // Growth past a count of at least zero means the list has a last entry, so last() is valid
    // here.
    if (kept.size() > shownBefore && !kept.last().isSystem &&
        kept.last().senderName.trimmed() != game->onlineOwnPlayerNameForModeration().trimmed())
        game->playMessageReceivedSound();
}

// ---- flows

void OnlineGameBridge::connect(const QUrl& serverURL, const QString& playerName)
{
    MemoryGame* game = m_memoryGame.data();
    if (!game)
        return;
    // A disconnect still waiting to close would otherwise close this new connection.
    if (m_pendingDisconnect) {
        m_pendingDisconnect->cancel();
        m_pendingDisconnect.reset();
    }
    // Must run while the model is still in local mode, the only time it saves the local names and
    // versus setting for the return.
    game->prepareForOnlineMatch(playerName);
    game->setOnlineConnectionState(OnlineConnectionState::connecting());
    m_client->connect(serverURL, playerName);
}

void OnlineGameBridge::disconnect()
{
    if (!m_client->roomCode().isEmpty())
        m_client->leaveRoom();
    // The "leave_room" send starts on the open socket before it closes; a newer request restarts the wait.
    if (m_pendingDisconnect)
        m_pendingDisconnect->cancel();
    // Calls at 0 ms and 200 ms close once, at 500 ms.
    m_pendingDisconnect = afterFollowUpDelay(&OnlineGameBridge::finishDisconnect);
}

void OnlineGameBridge::leaveRoom()
{
    m_client->leaveRoom();
    // The model returns to the lobby at once, without waiting for the server.
    if (MemoryGame* game = m_memoryGame.data())
        game->closeOnlineRoomLocally();
    afterFollowUpDelay(&OnlineGameBridge::askForRoomList);
}

// Nothing about the match is sent to the server here; the client keeps its room code and
// connection.
void OnlineGameBridge::endOnlineMatchButKeepRoom()
{
    if (MemoryGame* game = m_memoryGame.data())
        game->endOnlineMatchButKeepRoom();
    afterFollowUpDelay(&OnlineGameBridge::askForRoomList);
}

ScheduledTask OnlineGameBridge::afterFollowUpDelay(void (OnlineGameBridge::*step)())
{
    // The scheduled step can come due after the bridge is destroyed, so it holds a weak pointer
    // and then does nothing.
    return m_scheduler.after(kFollowUpDelay, [self = QPointer<OnlineGameBridge>(this), step] {
        if (self)
            (self.data()->*step)();
    });
}

void OnlineGameBridge::finishDisconnect()
{
    // Cleared first, so a later connect or disconnect finds nothing left to cancel.
    m_pendingDisconnect.reset();
    m_client->disconnect();
    // Any report the client makes of the close is queued, so it reaches the model after this
    // reset.
    if (MemoryGame* game = m_memoryGame.data())
        game->leaveOnlineMatchLocally();
}

void OnlineGameBridge::askForRoomList()
{
    m_client->listRooms();
}
