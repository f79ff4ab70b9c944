#pragma once

#include "online/client/OnlineSupport.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class ClientTransport;
class MemoryGame;
class OnlineGameClient;
struct RoomListEntry;
struct VisibleGameState;

// Joins the online client to the game model: seven of the client's values are carried into the model,
// each on a later turn of the main loop and in the order the client set them; and the online flows that
// touch both sides. Main thread only.
class OnlineGameBridge final : public QObject {
    Q_OBJECT
public:
    // Creates the one client, which holds the model weakly as the bridge does.
    explicit OnlineGameBridge(MemoryGame& memoryGame, QObject* parent = nullptr);
    // With another transport for the client (tests).
    OnlineGameBridge(MemoryGame& memoryGame, std::unique_ptr<ClientTransport> transport, QObject* parent = nullptr);
    ~OnlineGameBridge() override;

    // Never replaced; the online views call it directly for rooms, the room list and rematches.
    OnlineGameClient& client() { return *m_client; }
    const OnlineGameClient& client() const { return *m_client; }

    // Enters online play under `playerName` and opens a new connection to `serverURL`.
    void connect(const QUrl& serverURL, const QString& playerName);
    // Leaves the room, if any, and closes the connection 0.3 s later, back in local play.
    void disconnect();
    // Leaves the room for the lobby; the room list is asked for 0.3 s later.
    void leaveRoom();
    // The host's end of a match; the room list is asked for 0.3 s later.
    void endOnlineMatchButKeepRoom();

Q_SIGNALS:
    // The user count or the lobby's room list changed.
    void changed();

private:
    void bindClient();
    void applyConnectionState(const QString& state);
    void applyConnectedUserCount(qint64 count);
    void applyRoomCode(const QString& roomCode);
    void applyAvailableRooms(const QList<RoomListEntry>& rooms);
    void applyLastError(const QString& text);
    void applyGameState(const std::optional<VisibleGameState>& state);
    void applyChatMessages(const QList<OnlineChatEntry>& entries);
    // Runs `step` 0.3 s from now, while the bridge still exists.
    ScheduledTask afterFollowUpDelay(void (OnlineGameBridge::*step)());
    void finishDisconnect();
    void askForRoomList();

    QPointer<MemoryGame> m_memoryGame;
    Scheduler& m_scheduler;
    std::unique_ptr<OnlineGameClient> m_client;
    std::optional<ScheduledTask> m_pendingDisconnect;
};
