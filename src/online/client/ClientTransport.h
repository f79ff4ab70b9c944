#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// Why a socket ended other than by the peer's orderly close.
struct SocketFailure {
    enum class Kind {
        notConnected, // the connection went away under us (the peer dropped it)
        other,        // refused, unreachable, TLS, protocol, ...
    };
    Kind kind = Kind::other;
    QString description; // the platform's display text of the error
    bool operator==(const SocketFailure&) const = default;
};

// The one connection of the online client: one socket task at a time, opened and cancelled by the
// client. Events of a cancelled task are never reported. Main thread only.
class ClientTransport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a new task for the URL (any earlier task must have been cancelled).
    virtual void open(const QUrl& url) = 0;
    // Closes the task with the normal closure code and drops it.
    virtual void cancel() = 0;
    virtual bool hasTask() const = 0;
    // One text frame; held until the socket opens. The error's display text when it cannot be sent.
    virtual std::optional<QString> sendText(const QString& text) = 0;
    // The keep-alive ping frame. The error's display text when the socket is no longer usable.
    virtual std::optional<QString> ping() = 0;

Q_SIGNALS:
    void opened();
    void textReceived(const QString& text);
    void binaryReceived(const QByteArray& bytes);
    // The task ended: the peer closed it, or it failed. Either is reported once per task.
    void closedByPeer();
    void failed(const SocketFailure& failure);
};
