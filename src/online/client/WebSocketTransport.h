#pragma once

#include "online/client/ClientTransport.h"

#include <QAbstractSocket>
#include <QStringList>

class QWebSocket;

// The client's transport over one QWebSocket that lives as long as this object. TLS peers are
// verified by Qt; certificate errors are never ignored.
class WebSocketTransport final : public ClientTransport {
    Q_OBJECT
public:
    // Frames beyond this size close the socket: a server cannot make the client hold unbounded text.
    static constexpr qint64 maximumIncomingMessageSize = 4 * 1024 * 1024;

    explicit WebSocketTransport(QObject* parent = nullptr);
    ~WebSocketTransport() override;

    void open(const QUrl& url) override;
    void cancel() override;
    bool hasTask() const override { return m_task != 0; }
    std::optional<QString> sendText(const QString& text) override;
    std::optional<QString> ping() override;

    // The display text of a send or ping on a socket that is not connected.
    static QString notConnectedText();

private:
    void onConnected();
    void onError(QAbstractSocket::SocketError error);
    void scheduleFinish();
    void finish(quint64 task);
    QString endedText() const;

    QWebSocket* m_socket; // child
    quint64 m_task = 0;     // 0: none
    quint64 m_lastTask = 0;
    bool m_ended = false;
    bool m_finishScheduled = false;
    std::optional<SocketFailure> m_failure;
    QStringList m_outbox; // frames sent while the socket was opening
};
