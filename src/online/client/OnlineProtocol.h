/*
 * Defines the messages that an online game client and its server exchange, as plain value types,
 * and declares the functions that turn them into JSON frames and back. A sender fills a payload
 * record, wraps it with a static function of ClientMessage or ServerMessage and passes the result
 * to encode. A receiver gives the frame text to the decode function for its direction, tests the
 * ProtocolResult, then looks at type() and reads the record through payloadIf. The constructor
 * that takes a type and a payload is private, so outside code gets only the pairings that the
 * static functions and the default constructor offer.
 */
#pragma once

#include "platform/UuidText.h"

#include "results/Achievement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>
#include <variant>

// The online wire protocol: one JSON object per WebSocket frame, {"type": ..., "payload": ...}.
// Every record below is a plain value whose JSON keys are exactly its field names; std::optional
// fields are left out when empty and read as empty when missing or null.

// ---- records written by the client ----

struct CreateRoomCardLayoutPayload {
    QString imageKey;
    qint64 pairId = 0;
    bool operator==(const CreateRoomCardLayoutPayload&) const = default;
};

struct HelloPayload {
    QString appVersion;
    QString playerName;
    QString anonymousPlayerID;
    AchievementProgressState achievementProgress;
    bool operator==(const HelloPayload&) const = default;
};

struct CreateRoomPayload {
    QString playerName;
    qint64 rounds = 0;
    qint64 deckSize = 0;
    QString deckName;
    QString anonymousPlayerID;
    bool isPrivate = false;
    // No layout and an empty layout are different values here: std::nullopt leaves the key out of
    // the JSON, while an engaged optional holding an empty list does not compare equal to it.
    std::optional<QList<CreateRoomCardLayoutPayload>> initialCardLayout;
    bool operator==(const CreateRoomPayload&) const = default;
};

struct JoinRoomPayload {
    QString playerName;
    QString roomCode;
    // Test this and rejoinToken separately, since the record does not require that both are set or
    // both are empty.
    std::optional<QUuid> playerId;
    std::optional<QUuid> rejoinToken;
    QString anonymousPlayerID;
    std::optional<QString> inviteCode;
    bool operator==(const JoinRoomPayload&) const = default;
};

struct ListRoomsPayload {
    // Has no fields, so two of them are always equal. It still is a type of its own, which lets
    // payloadIf tell a room list request from a ping, whose payload is std::monostate.
    bool operator==(const ListRoomsPayload&) const = default;
};

// Travels in both directions.
struct ChatMessagePayload {
    QString roomCode;
    QString senderName;
    QString message;
    // A default-constructed QDateTime is invalid and makes encode fail, so set this before
    // sending.
    QDateTime timestamp;
    bool operator==(const ChatMessagePayload&) const = default;
};

struct ReportChatMessagePayload {
    QString roomCode;
    QString reporterName;
    QString senderName;
    QString message;
    QString messageID;
    // Must hold a valid date before encoding, as in ChatMessagePayload.
    QDateTime timestamp;
    bool operator==(const ReportChatMessagePayload&) const = default;
};

struct FlipCardPayload {
    QString roomCode;
    qint64 cardIndex = 0;
    bool operator==(const FlipCardPayload&) const = default;
};

struct ActivatePowerupPayload {
    QString roomCode;
    QString powerupId;
    bool operator==(const ActivatePowerupPayload&) const = default;
};

struct LeaveRoomPayload {
    QString roomCode;
    bool operator==(const LeaveRoomPayload&) const = default;
};

// The payload of both "rematch_request" and "rematch_decline".
struct RematchRequestPayload {
    // The record does not say whether it asks for a rematch or declines one; only the type() of
    // the enclosing message does.
    QString roomCode;
    bool operator==(const RematchRequestPayload&) const = default;
};

struct SubmitRoundLayoutPayload {
    QString roomCode;
    qint64 round = 0;
    // A plain list, unlike the optional initialCardLayout of CreateRoomPayload, so the key is part
    // of the message even when the list is empty.
    QList<CreateRoomCardLayoutPayload> cardLayout;
    bool operator==(const SubmitRoundLayoutPayload&) const = default;
};

// ---- records written by the server ----

struct HelloAckPayload {
    QString serverVersion;
    QUuid connectionId;
    AchievementProgressState achievementProgress;
    bool operator==(const HelloAckPayload&) const = default;
};

struct RoomCreatedPayload {
    QString roomCode;
    QUuid playerId;
    QUuid rejoinToken;
    bool isPrivate = false;
    std::optional<QString> inviteCode;
    bool operator==(const RoomCreatedPayload&) const = default;
};

struct RoomJoinedPayload {
    QString roomCode;
    QList<QString> players;
    // Optional here but plain in RoomCreatedPayload, so code that handles both replies must check
    // before it dereferences. The same holds for rejoinToken.
    std::optional<QUuid> playerId;
    std::optional<QUuid> rejoinToken;
    bool isPrivate = false;
    bool operator==(const RoomJoinedPayload&) const = default;
};

// One room of the lobby; its identity is roomCode.
struct RoomListEntry {
    QString roomCode;
    QString hostName;
    qint64 playerCount = 0;
    qint64 maxPlayers = 0;
    qint64 rounds = 0;
    qint64 deckSize = 0;
    QString deckName;
    QString status;
    bool isPrivate = false;
    // Returns a reference into this entry, so it must not be kept longer than the entry lives, for
    // example when the rooms list is replaced.
    const QString& id() const { return roomCode; }
    bool operator==(const RoomListEntry&) const = default;
};

struct RoomsListPayload {
    QList<RoomListEntry> rooms;
    qint64 connectedUserCount = 0;
    bool operator==(const RoomsListPayload&) const = default;
};

struct SystemMessagePayload {
    QString roomCode;
    QString messageKey;
    QList<QString> messageArguments;
    QDateTime timestamp;
    bool operator==(const SystemMessagePayload&) const = default;
};

struct VisibleCardState {
    qint64 id = 0;
    bool isFaceUp = false;
    bool isMatched = false;
    // Nothing in the record ties this to isFaceUp or isMatched, so test the optional itself before
    // using the key.
    std::optional<QString> imageKey;
    bool operator==(const VisibleCardState&) const = default;
};

// The payload of both "game_started" and "state_update".
struct VisibleGameState {
    QString roomCode;
    QList<QString> players;
    // The record does not keep this within players, nor the lists below at equal lengths. Check an
    // index against the list it is used on.
    qint64 currentPlayerIndex = 0;
    qint64 round = 0;
    qint64 maxRounds = 0;
    QString deckName;
    qint64 deckSize = 0;
    QString messageKey;
    QList<QString> messageArguments;
    QList<VisibleCardState> cards;
    QList<qint64> scores;
    QList<qint64> earnedCredits;
    QList<qint64> activeExtraTurns;
    QList<qint64> highlightedCardIndices;
    QList<bool> revealPairUsedByPlayer;
    QList<qint64> rematchRequestedPlayerIndices;
    bool finished = false;
    bool operator==(const VisibleGameState&) const = default;
};

struct AchievementUnlockedPayload {
    QString achievementId;
    bool operator==(const AchievementUnlockedPayload&) const = default;
};

struct PlayerLeftPayload {
    QString roomCode;
    QString playerName;
    QString reason;
    bool operator==(const PlayerLeftPayload&) const = default;
};

struct ServerErrorPayload {
    QString code;
    QString messageKey;
    QList<QString> messageArguments;
    bool operator==(const ServerErrorPayload&) const = default;
};

// ---- results ----

struct ProtocolError {
    QString text; // names the rule that was broken; never quotes a value
    bool operator==(const ProtocolError&) const = default;
};

// A value or the reason there is none.
template <class T>
class ProtocolResult {
public:
    // Both constructors are implicit, so a function returning ProtocolResult<T> can simply return
    // a T or a ProtocolError. The alternative is picked by position, which spares std::variant
    // from choosing one by conversion.
    ProtocolResult(T value) : m_content(std::in_place_index<0>, std::move(value)) {}
    ProtocolResult(ProtocolError error) : m_content(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_content.index() == 0; }
    // Tells whether a value is present, not what that value is. Being explicit, it works in a
    // condition but does not turn the result into a number by accident.
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const& { return std::get<0>(m_content); }
    // Chosen for an rvalue, as in std::move(result).value(), and lets the caller move the content
    // out instead of copying it. The reference points into the result, so initialise an object
    // from a temporary's value rather than binding a reference to it.
    T&& value() && { return std::get<0>(std::move(m_content)); }
    // Like value(), this throws std::bad_variant_access when the result holds an error.
    const T* operator->() const { return &std::get<0>(m_content); }
    // Only when !ok().
    const ProtocolError& error() const { return std::get<1>(m_content); }

private:
    // Index 0 is the value and index 1 the error. The constructors, ok() and the accessors all
    // rely on this order.
    std::variant<T, ProtocolError> m_content;
};

// ---- envelopes ----

class ClientMessage {
public:
    // The "type" strings, in the order of the protocol's table.
    enum class MessageType {
        // The enumerator names are not the wire text: rematchRequest, for instance, travels as
        // "rematch_request". Use rawValue and messageType to convert.
        hello,
        createRoom,
        joinRoom,
        listRooms,
        chatMessage,
        reportChatMessage,
        flipCard,
        activatePowerup,
        leaveRoom,
        rematchRequest,
        rematchDecline,
        submitRoundLayout,
        ping,
    };
    static QString rawValue(MessageType type);
    // The result is optional because a string need not name a type; check it before use.
    static std::optional<MessageType> messageType(QStringView rawValue);

    using Payload = std::variant<std::monostate, HelloPayload, CreateRoomPayload, JoinRoomPayload, ListRoomsPayload,
        ChatMessagePayload, ReportChatMessagePayload, FlipCardPayload, ActivatePowerupPayload, LeaveRoomPayload,
        RematchRequestPayload, SubmitRoundLayoutPayload>;

    // These functions fix which record goes with which type. Do not derive one from the other by
    // number: rematchRequest is enumerator 9, but its record is alternative 10 of Payload, because
    // std::monostate takes index 0 and two types share a record.
    static ClientMessage hello(HelloPayload p) { return {MessageType::hello, std::move(p)}; }
    static ClientMessage createRoom(CreateRoomPayload p) { return {MessageType::createRoom, std::move(p)}; }
    static ClientMessage joinRoom(JoinRoomPayload p) { return {MessageType::joinRoom, std::move(p)}; }
    static ClientMessage chatMessage(ChatMessagePayload p) { return {MessageType::chatMessage, std::move(p)}; }
    static ClientMessage reportChatMessage(ReportChatMessagePayload p) { return {MessageType::reportChatMessage, std::move(p)}; }
    static ClientMessage flipCard(FlipCardPayload p) { return {MessageType::flipCard, std::move(p)}; }
    static ClientMessage activatePowerup(ActivatePowerupPayload p) { return {MessageType::activatePowerup, std::move(p)}; }
    static ClientMessage leaveRoom(LeaveRoomPayload p) { return {MessageType::leaveRoom, std::move(p)}; }
    static ClientMessage rematchRequest(RematchRequestPayload p) { return {MessageType::rematchRequest, std::move(p)}; }
    // Carries the same record type as rematchRequest, so payloadIf<RematchRequestPayload>()
    // succeeds for both and the caller must look at type() to tell them apart.
    static ClientMessage rematchDecline(RematchRequestPayload p) { return {MessageType::rematchDecline, std::move(p)}; }
    static ClientMessage submitRoundLayout(SubmitRoundLayoutPayload p) { return {MessageType::submitRoundLayout, std::move(p)}; }
    static ClientMessage listRooms() { return {MessageType::listRooms, ListRoomsPayload{}}; }
    // With std::monostate as the payload, payloadIf gives nullptr for each of the record types.
    static ClientMessage ping() { return {MessageType::ping, std::monostate{}}; }

    // A ping, so that messages can live in containers and queued signals.
    ClientMessage() : ClientMessage(MessageType::ping, std::monostate{}) {}

    MessageType type() const { return m_type; }
    const Payload& payload() const { return m_payload; }
    // The payload when it is a P (for rematchRequest and rematchDecline alike), else nullptr.
    template <class P>
    const P* payloadIf() const { return std::get_if<P>(&m_payload); }

    // Compares the type as well as the payload, so a rematch request and a decline for the same
    // room are not equal.
    bool operator==(const ClientMessage&) const = default;

private:
    // Does not check that the payload suits the type; the callers in this class must pass a
    // matching pair.
    ClientMessage(MessageType type, Payload payload) : m_type(type), m_payload(std::move(payload)) {}
    MessageType m_type;
    Payload m_payload;
};

// The counterpart of ClientMessage for the other direction, built in the same way. The two
// MessageType enums are separate types, so the chatMessage of one cannot be mistaken for that of
// the other even though both carry a ChatMessagePayload.
class ServerMessage {
public:
    // The "type" strings, in the order of the protocol's table.
    enum class MessageType {
        helloAck,
        roomCreated,
        roomJoined,
        roomsList,
        chatMessage,
        systemMessage,
        gameStarted,
        stateUpdate,
        achievementUnlocked,
        playerLeft,
        error,
        pong,
    };
    static QString rawValue(MessageType type);
    static std::optional<MessageType> messageType(QStringView rawValue);

    using Payload = std::variant<std::monostate, HelloAckPayload, RoomCreatedPayload, RoomJoinedPayload, RoomsListPayload,
        ChatMessagePayload, SystemMessagePayload, VisibleGameState, AchievementUnlockedPayload, PlayerLeftPayload,
        ServerErrorPayload>;

    static ServerMessage helloAck(HelloAckPayload p) { return {MessageType::helloAck, std::move(p)}; }
    static ServerMessage roomCreated(RoomCreatedPayload p) { return {MessageType::roomCreated, std::move(p)}; }
    static ServerMessage roomJoined(RoomJoinedPayload p) { return {MessageType::roomJoined, std::move(p)}; }
    static ServerMessage roomsList(RoomsListPayload p) { return {MessageType::roomsList, std::move(p)}; }
    static ServerMessage chatMessage(ChatMessagePayload p) { return {MessageType::chatMessage, std::move(p)}; }
    static ServerMessage systemMessage(SystemMessagePayload p) { return {MessageType::systemMessage, std::move(p)}; }
    // Shares VisibleGameState with stateUpdate, so a handler can treat the record alike and use
    // type() where the start of a game matters.
    static ServerMessage gameStarted(VisibleGameState p) { return {MessageType::gameStarted, std::move(p)}; }
    static ServerMessage stateUpdate(VisibleGameState p) { return {MessageType::stateUpdate, std::move(p)}; }
    static ServerMessage achievementUnlocked(AchievementUnlockedPayload p) { return {MessageType::achievementUnlocked, std::move(p)}; }
    static ServerMessage playerLeft(PlayerLeftPayload p) { return {MessageType::playerLeft, std::move(p)}; }
    // An error reported by the server is an ordinary message that was decoded successfully. A
    // ProtocolError, in contrast, means that no message could be produced at all.
    static ServerMessage error(ServerErrorPayload p) { return {MessageType::error, std::move(p)}; }
    static ServerMessage pong() { return {MessageType::pong, std::monostate{}}; }

    // A pong, so that messages can live in containers and queued signals.
    ServerMessage() : ServerMessage(MessageType::pong, std::monostate{}) {}

    MessageType type() const { return m_type; }
    const Payload& payload() const { return m_payload; }
    // The payload when it is a P (for gameStarted and stateUpdate alike), else nullptr.
    template <class P>
    const P* payloadIf() const { return std::get_if<P>(&m_payload); }

    // Since the type takes part, gameStarted and stateUpdate with identical game states compare
    // unequal.
    bool operator==(const ServerMessage&) const = default;

private:
    // The type and payload are stored as given, so a new message kind needs a static function that
    // pairs them correctly.
    ServerMessage(MessageType type, Payload payload) : m_type(type), m_payload(std::move(payload)) {}
    MessageType m_type;
    Payload m_payload;
};

// ---- coding ----

// Compact UTF-8 JSON text. Fails only for a date that has no RFC 3339 form (invalid, or a year
// outside 0...9999).
ProtocolResult<QByteArray> encode(const ClientMessage& message);
// The argument type selects the overload, so the two directions can share one name.
ProtocolResult<QByteArray> encode(const ServerMessage& message);

// The text of one frame (UTF-8). A frame that breaks any rule is rejected whole.
ProtocolResult<ClientMessage> decodeClientMessage(QByteArrayView utf8);
// The decoders need separate names because C++ cannot overload on the return type alone. The
// caller has to know which side wrote the frame.
ProtocolResult<ServerMessage> decodeServerMessage(QByteArrayView utf8);

// The canonical text of a UUID: 8-4-4-4-12 upper-case hexadecimal digits.
// uuidText: see platform/UuidText.h
