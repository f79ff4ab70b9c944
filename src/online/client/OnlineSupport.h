/*
 * Holds the value types through which the online connection, a match and its chat are presented to
 * the rest of the program. The connection state joins a kind with a room code, and its static
 * functions keep the two consistent; the snapshots and chat entries are plain records compared
 * field by field.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The model's view of the online connection.
class OnlineConnectionState {
public:
    enum class Kind { InRoom, InMatch, Disconnected, Connecting, Connected };

    static OnlineConnectionState inRoom(const QString& roomCode) { return {Kind::InRoom, roomCode}; }
    static OnlineConnectionState inMatch(const QString& roomCode) { return {Kind::InMatch, roomCode}; }
    static OnlineConnectionState disconnected() { return {Kind::Disconnected, {}}; }
    static OnlineConnectionState connecting() { return {Kind::Connecting, {}}; }
    static OnlineConnectionState connected() { return {Kind::Connected, {}}; }

    OnlineConnectionState() = default; // disconnected

    Kind kind() const { return m_kind; }
    // The code of the two room cases; none otherwise.
    std::optional<QString> roomCode() const
    {
        if (m_kind == Kind::InRoom || m_kind == Kind::InMatch)
            return m_roomCode;
        return std::nullopt;
    }

    // The roomless kinds are always built with an empty code, so two states of such a kind are
    // equal.
    bool operator==(const OnlineConnectionState&) const = default;

private:
    OnlineConnectionState(Kind kind, QString roomCode) : m_kind(kind), m_roomCode(std::move(roomCode)) {}
    Kind m_kind = Kind::Disconnected;
    QString m_roomCode;
};

struct OnlinePlayerSnapshot {
    QString name;
    qint64 score = 0;
    bool operator==(const OnlinePlayerSnapshot&) const = default;
};

struct OnlineMatchSnapshot {
    QString roomCode;
    QList<OnlinePlayerSnapshot> players;
    qint64 currentPlayerIndex = 0;
    qint64 round = 0;
    qint64 maxRounds = 0;
    QString deckName;
    qint64 deckSize = 0;
    QString message;
    bool finished = false;
    bool operator==(const OnlineMatchSnapshot&) const = default;
};

struct OnlineChatEntry {
    // Evaluated anew for each entry that is not given an id. As the id takes part in the
    // comparison, two entries with the same text normally differ, while a copy equals its source.
    QUuid id = QUuid::createUuid();
    QString senderName;
    QString message;
    QDateTime timestamp = QDateTime::currentDateTimeUtc();
    bool isSystem = false;
    bool operator==(const OnlineChatEntry&) const = default;
};
