#pragma once

#include "online/client/ClientTransport.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/OnlineProtocol.h"
#include "support/TestPlatform.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

// A transport without a network: records what the client sends and lets a test play the server.
class FakeTransport final : public ClientTransport {
public:
    void open(const QUrl& url) override
    {
        openedURLs.append(url);
        task = true;
    }
    void cancel() override
    {
        cancels += task ? 1 : 0; // closing a live task
        task = false;
    }
    bool hasTask() const override { return task; }
    std::optional<QString> sendText(const QString& text) override
    {
        if (sendFailure)
            return sendFailure;
        sent.append(text);
        return std::nullopt;
    }
    std::optional<QString> ping() override
    {
        ++pings;
        return pingFailure;
    }

    void deliver(const ServerMessage& message) { Q_EMIT textReceived(QString::fromUtf8(encode(message).value())); }
    void deliverText(const QString& text) { Q_EMIT textReceived(text); }
    void deliverBinary(const QByteArray& bytes) { Q_EMIT binaryReceived(bytes); }

    QList<QUrl> openedURLs;
    QStringList sent;
    int cancels = 0;
    int pings = 0;
    bool task = false;
    std::optional<QString> sendFailure;
    std::optional<QString> pingFailure;
};

// Records the order in which the client announces its observable values, while it lives.
class ChangeRecorder {
public:
    explicit ChangeRecorder(OnlineGameClient& client);
    QStringList names;

private:
    QObject m_context;
};

// Collects the console lines of the "velquorin" category while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    static QStringList& lines();

private:
    QtMessageHandler m_previous;
};

class ClientTest : public ::testing::Test {
protected:
    ClientTest();

    OnlineGameClient& client() { return *m_client; }
    FakeTransport& transport() { return *m_transport; }

    // Connected and acknowledged as `name`, with the frames sent so far forgotten.
    void connectAndAck(const QString& name = QStringLiteral("Ada"));
    void joinRoom(const QString& roomCode, const QStringList& players = {QStringLiteral("Ada"), QStringLiteral("Bob")});
    QList<ClientMessage> sentMessages() const;
    QStringList sentTypes() const;
    void forgetSent() { m_transport->sent.clear(); }

    static VisibleGameState gameState(const QString& roomCode, const QStringList& players, const QList<qint64>& earnedCredits = {});
    static const QUuid connectionId;

    TestPlatform test;

private:
    FakeTransport* m_transport; // owned by the client
    std::unique_ptr<OnlineGameClient> m_client;
};
