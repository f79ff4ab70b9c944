#pragma once

#include "online/client/EarnedCreditsLedger.h"
#include "online/client/OnlineClientTimers.h"
#include "online/client/OnlineProtocol.h"
#include "online/client/OnlineSupport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class Alerts;
class ClientTransport;
class MemoryGame;
class Scheduler;
class SecretStore;
struct SocketFailure;

// The program's one connection to the game server and the online state it observes: connection,
// room, lobby, match and chat. Operations never report failure to the caller; failures end in
// lastError. Main thread only.
class OnlineGameClient final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString connectionState READ connectionState NOTIFY connectionStateChanged)
    Q_PROPERTY(QString roomCode READ roomCode NOTIFY roomCodeChanged)
    Q_PROPERTY(std::optional<QUuid> playerId READ playerId NOTIFY playerIdChanged)
    Q_PROPERTY(std::optional<QUuid> rejoinToken READ rejoinToken NOTIFY rejoinTokenChanged)
    Q_PROPERTY(std::optional<VisibleGameState> gameState READ gameState NOTIFY gameStateChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(QStringList playersInRoom READ playersInRoom NOTIFY playersInRoomChanged)
    Q_PROPERTY(QList<RoomListEntry> availableRooms READ availableRooms NOTIFY availableRoomsChanged)
    Q_PROPERTY(qint64 connectedUserCount READ connectedUserCount NOTIFY connectedUserCountChanged)
    Q_PROPERTY(QList<OnlineChatEntry> chatMessages READ chatMessages NOTIFY chatMessagesChanged)
    Q_PROPERTY(bool currentRoomIsPrivate READ currentRoomIsPrivate NOTIFY currentRoomIsPrivateChanged)
    Q_PROPERTY(QString currentInviteCode READ currentInviteCode NOTIFY currentInviteCodeChanged)

public:
    // The texts of connectionState.
    enum class ConnectionPhase { disconnected, connecting, open, connected, closed, error };
    static QString rawValue(ConnectionPhase phase);

    // The model's room card layout for a deck and board size (a new room, or a round the server
    // waits for).
    using CardLayoutSource = std::function<QList<CreateRoomCardLayoutPayload>(const QString& deckName, qint64 deckSize)>;

    // Reads (or creates) the anonymous player id from the secret store; one socket for its life.
    OnlineGameClient(SecretStore& secrets, Scheduler& scheduler, Alerts& alerts, QObject* parent = nullptr);
    // With another transport (tests).
    OnlineGameClient(SecretStore& secrets, Scheduler& scheduler, Alerts& alerts, std::unique_ptr<ClientTransport> transport,
                     QObject* parent = nullptr);
    ~OnlineGameClient() override;

    // ---- observable state
    const QString& connectionState() const { return m_connectionState; }
    const QString& roomCode() const { return m_roomCode; }
    const std::optional<QUuid>& playerId() const { return m_playerId; }
    const std::optional<QUuid>& rejoinToken() const { return m_rejoinToken; }
    const std::optional<VisibleGameState>& gameState() const { return m_gameState; }
    const QString& lastError() const { return m_lastError; }
    const QStringList& playersInRoom() const { return m_playersInRoom; }
    const QList<RoomListEntry>& availableRooms() const { return m_availableRooms; }
    qint64 connectedUserCount() const { return m_connectedUserCount; }
    const QList<OnlineChatEntry>& chatMessages() const { return m_chatMessages; }
    bool currentRoomIsPrivate() const { return m_currentRoomIsPrivate; }
    const QString& currentInviteCode() const { return m_currentInviteCode; }

    const QString& anonymousPlayerID() const { return m_anonymousPlayerID; }
    const QString& localPlayerName() const { return m_localPlayerName; }
    // Per room code, the earned credits granted already.
    const QHash<QString, qint64>& lastAppliedEarnedCreditsByRoom() const { return m_earnedCredits.marks(); }

    // ---- the model, held weakly (set by the bridge)
    MemoryGame* game() const;
    void setGame(MemoryGame* game);
    // The steps that need the model's card layout also need this source; without one they act as
    // without a model.
    void setCardLayoutSource(CardLayoutSource source) { m_cardLayoutSource = std::move(source); }

    // ---- operations
    // Starts from a clean state (disconnect first), opens the socket and says hello.
    void connect(const QUrl& url, const QString& playerName);
    void createRoom(const QString& playerName, qint64 rounds, qint64 deckSize, const QString& deckName, bool isPrivate);
    void joinRoom(const QString& playerName, const QString& roomCode, const std::optional<QString>& inviteCode);
    void listRooms();
    // The following need a room (roomCode not empty).
    void flipCard(qint64 cardIndex);
    void activatePowerup(const QString& powerupId);
    // The room code stays until the server's "player_left" for this player.
    void leaveRoom();
    void requestRematch();
    void declineRematch();
    void sendChatMessage(const QString& text, const QString& senderName);
    // Uses the room code it is given; all five texts must be non-empty after trimming.
    void reportChatMessage(const QString& roomCode, const QString& reporterName, const QString& senderName,
                           const QString& message, const QString& messageID);
    void disconnect();

Q_SIGNALS:
    // Each carries the value assigned, so a queued subscriber sees every value in order.
    void connectionStateChanged(const QString& connectionState);
    void roomCodeChanged(const QString& roomCode);
    void playerIdChanged(const std::optional<QUuid>& playerId);
    void rejoinTokenChanged(const std::optional<QUuid>& rejoinToken);
    void gameStateChanged(const std::optional<VisibleGameState>& gameState);
    void lastErrorChanged(const QString& lastError);
    void playersInRoomChanged(const QStringList& playersInRoom);
    void availableRoomsChanged(const QList<RoomListEntry>& availableRooms);
    void connectedUserCountChanged(qint64 connectedUserCount);
    void chatMessagesChanged(const QList<OnlineChatEntry>& chatMessages);
    void currentRoomIsPrivateChanged(bool currentRoomIsPrivate);
    void currentInviteCodeChanged(const QString& currentInviteCode);
    // The transport ended under the client: the owner (the bridge) runs its disconnect flow.
    void disconnectRequested();

private:
    // ---- sending, timers, transport events
    void send(const ClientMessage& message);
    bool inRoom() const { return !m_roomCode.isEmpty(); }
    void pingTick();
    void lobbyTick();
    void onOpened();
    void onClosedByPeer();
    void onFailed(const SocketFailure& failure);
    bool hasCardLayout() const;
    QList<CreateRoomCardLayoutPayload> cardLayout(const QString& deckName, qint64 deckSize) const;

    // ---- receiving and dispatch
    void receiveFrame(QByteArray utf8);
    void handle(const QByteArray& utf8);
    void apply(const ServerMessage& message);
    void applyGameState(const VisibleGameState& state);
    void applyPlayerLeft(const PlayerLeftPayload& payload);
    void applyServerError(const ServerErrorPayload& payload);
    void applyEarnedCredits(const VisibleGameState& state);
    static QString localizedMessage(const QString& key, const QStringList& arguments);
    // Shows the alert on the next turn; frames wait until it is closed.
    void showAlert(const QString& titleKey, const QString& informativeText, bool disconnectAfterwards);
    void resumeFrames();
    QStringList logSecrets() const;

    // ---- setters: every assignment is announced, also of an equal value
    void setConnectionState(ConnectionPhase phase);
    void setRoomCode(const QString& value);
    void setPlayerId(const std::optional<QUuid>& value);
    void setRejoinToken(const std::optional<QUuid>& value);
    void setGameState(const std::optional<VisibleGameState>& value);
    void setLastError(const QString& value);
    void setPlayersInRoom(const QStringList& value);
    void setAvailableRooms(const QList<RoomListEntry>& value);
    void setConnectedUserCount(qint64 value);
    void setChatMessages(const QList<OnlineChatEntry>& value);
    void setCurrentRoomIsPrivate(bool value);
    void setCurrentInviteCode(const QString& value);

    QString m_connectionState;
    QString m_roomCode;
    std::optional<QUuid> m_playerId;
    std::optional<QUuid> m_rejoinToken;
    std::optional<VisibleGameState> m_gameState;
    QString m_lastError;
    QStringList m_playersInRoom;
    QList<RoomListEntry> m_availableRooms;
    qint64 m_connectedUserCount = 0;
    QList<OnlineChatEntry> m_chatMessages;
    bool m_currentRoomIsPrivate = false;
    QString m_currentInviteCode;
    EarnedCreditsLedger m_earnedCredits;
    QString m_localPlayerName;

    Scheduler& m_scheduler;
    Alerts& m_alerts;
    ClientTransport* m_transport; // child
    OnlineClientTimers m_timers;
    bool m_listening = false;     // frames of the current socket are handled
    bool m_framesPaused = false;  // an alert is pending or open
    QList<QByteArray> m_heldFrames;
    quint64 m_session = 0;        // changes at every connect and disconnect
    const QString m_anonymousPlayerID;
    QPointer<MemoryGame> m_game;
    CardLayoutSource m_cardLayoutSource;
};
