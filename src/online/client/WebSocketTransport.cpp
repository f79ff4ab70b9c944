/*
 * Carries one connection at a time over a reused QWebSocket and reports the end of each at most
 * once. Every open() takes a new task number, zero meaning none, and the socket's callbacks check
 * it, so what a cancelled connection still delivers is dropped. Texts sent during connecting wait
 * in the outbox until the socket is up. Errors and disconnects meet in scheduleFinish(), which
 * queues finish() to emit either failed or closedByPeer.
 */
#include "online/client/WebSocketTransport.h"

#include <QCoreApplication>
#include <QWebSocket>

WebSocketTransport::WebSocketTransport(QObject* parent)
    : ClientTransport(parent), m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    m_socket->setMaxAllowedIncomingMessageSize(maximumIncomingMessageSize);
    m_socket->setMaxAllowedIncomingFrameSize(maximumIncomingMessageSize);
    QObject::connect(m_socket, &QWebSocket::connected, this, &WebSocketTransport::onConnected);
    QObject::connect(m_socket, &QWebSocket::disconnected, this, &WebSocketTransport::scheduleFinish);
    QObject::connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &WebSocketTransport::onError);
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        if (hasTask() && !m_ended)
            Q_EMIT textReceived(text);
    });
    QObject::connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
        if (hasTask() && !m_ended)
            Q_EMIT binaryReceived(bytes);
    });
}

WebSocketTransport::~WebSocketTransport()
{
    m_task = 0;
    m_socket->disconnect(this); // the socket's own close on destruction reports nothing
}

QString WebSocketTransport::notConnectedText()
{
    return QCoreApplication::translate("QAbstractSocket", "Socket is not connected");
}

void WebSocketTransport::open(const QUrl& url)
{
    m_task = ++m_lastTask; // before open(): it may report an error at once
    m_ended = false;
    m_finishScheduled = false;
    m_failure.reset();
    m_outbox.clear();
    m_socket->open(url);
}

void WebSocketTransport::cancel()
{
    m_task = 0; // close() reports synchronously; nothing of this task is passed on from here
    m_outbox.clear();
    // A closing handshake needs an established connection; one still being set up is aborted
    // instead.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal);
    else if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

std::optional<QString> WebSocketTransport::sendText(const QString& text)
{
    if (!hasTask() || m_ended)
        return endedText();
    const QAbstractSocket::SocketState state = m_socket->state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState) {
        m_outbox.append(text); // QWebSocket drops frames while connecting
        return std::nullopt;
    }
    if (state != QAbstractSocket::ConnectedState)
        return endedText();
    const qint64 written = m_socket->sendTextMessage(text);
    // The count returned is in bytes, so it is measured against the UTF-8 length: "é" is one
    // UTF-16 unit but two bytes.
    if (written < text.toUtf8().size())
        return endedText();
    return std::nullopt;
}

std::optional<QString> WebSocketTransport::ping()
{
    if (!hasTask() || m_ended)
        return endedText();
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->ping();
    return std::nullopt; // while opening there is nothing to keep alive yet
}

void WebSocketTransport::onConnected()
{
    if (!hasTask() || m_ended)
        return;
    // The held texts go out in their original order before opened() is emitted, so whatever its
    // listeners send comes after them.
    const QStringList held = std::exchange(m_outbox, {});
    for (const QString& text : held)
        m_socket->sendTextMessage(text);
    Q_EMIT opened();
}

void WebSocketTransport::onError(QAbstractSocket::SocketError error)
{
    if (!hasTask() || m_ended)
        return;
    // The first error of a connection is kept; later ones do not replace its kind or text.
    if (!m_failure) {
        const auto kind = error == QAbstractSocket::RemoteHostClosedError ? SocketFailure::Kind::notConnected
                                                                          : SocketFailure::Kind::other;
        m_failure = SocketFailure{kind, m_socket->errorString()};
    }
    scheduleFinish();
}

// Qt reports a failed connection as "disconnected" followed by the error, and a dropped one the
// other way round; the end is told on the next turn, once both are in.
void WebSocketTransport::scheduleFinish()
{
    if (!hasTask() || m_ended || m_finishScheduled)
        return;
    m_finishScheduled = true;
    // The task number is captured by value: if cancel() or open() runs before the queued call,
    // finish() finds a different number and does nothing.
    QMetaObject::invokeMethod(this, [this, task = m_task] { finish(task); }, Qt::QueuedConnection);
}

void WebSocketTransport::finish(quint64 task)
{
    if (task != m_task || m_ended)
        return;
    // Set before the abort and the signals below: the disconnect that abort() causes is then
    // ignored, and a listener that sends at once gets the ended text.
    m_ended = true;
    m_outbox.clear();
    if (m_failure) {
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        Q_EMIT failed(*m_failure);
    } else {
        Q_EMIT closedByPeer();
    }
}

QString WebSocketTransport::endedText() const
{
    // After a plain close, or an error without a description, the general text is used.
    return m_failure && !m_failure->description.isEmpty() ? m_failure->description : notConnectedText();
}
