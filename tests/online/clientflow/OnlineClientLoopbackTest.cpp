// The client against a game server played by this process on 127.0.0.1, over real WebSockets.
#include "online/client/OnlineGameClient.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Upper limit in milliseconds for one wait on a network event. A wait returns as soon as its
// condition holds, so a passing run spends far less.
constexpr int timeoutMs = 5000;

// One test server on a loopback port; records every connection's frames and how it closed.
class TestGameServer {
public:
    struct Peer {
        // QWebSocketServer gives up ownership of the sockets it hands out, so ~TestGameServer
        // deletes this one.
        QWebSocket* socket = nullptr;
        QStringList frames;
        std::optional<QWebSocketProtocol::CloseCode> closeCode; // once disconnected
    };

    TestGameServer() : m_server(QStringLiteral("test"), QWebSocketServer::NonSecureMode)
    {
        // Port 0 lets the system pick a free port, which url() reads back, so parallel runs do not
        // collide.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            // Several connections may be pending when the signal arrives, so the queue is drained.
            // Peers are appended as they are taken and never removed, which makes index 1 the
            // second connection even after the first has closed.
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                // Shared between the list and the two handlers below, so the handlers write to the
                // same record that peer() returns, however the list grows.
                auto peer = std::make_shared<Peer>();
                peer->socket = socket;
                m_peers.append(peer);
                QObject::connect(socket, &QWebSocket::textMessageReceived, [peer](const QString& text) { peer->frames.append(text); });
                QObject::connect(socket, &QWebSocket::disconnected, [peer] { peer->closeCode = peer->socket->closeCode(); });
            }
        });
    }
    ~TestGameServer()
    {
        // This body runs before the members are destroyed, so the sockets go while m_server and
        // the records still exist.
        for (const auto& peer : m_peers)
            delete peer->socket;
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_server.serverPort())); }
    qsizetype peerCount() const { return m_peers.size(); }
    Peer& peer(qsizetype index) { return *m_peers.at(index); }
    // The type of each frame that peer sent.
    QStringList types(qsizetype index)
    {
        // A frame that does not decode still gets an entry, so the size equals the number of
        // frames and a comparison shows where the bad one was.
        QStringList out;
        for (const QString& frame : peer(index).frames) {
            const ProtocolResult<ClientMessage> message = decodeClientMessage(frame.toUtf8());
            out.append(message ? ClientMessage::rawValue(message->type()) : QStringLiteral("<undecodable>"));
        }
        return out;
    }
    void send(qsizetype index, const ServerMessage& message) { peer(index).socket->sendTextMessage(QString::fromUtf8(encode(message).value())); }

private:
    QWebSocketServer m_server;
    QList<std::shared_ptr<Peer>> m_peers;
};

class LoopbackTest : public ::testing::Test {
protected:
    LoopbackTest() : client(test.secrets, test.scheduler, test.alerts) {}

    // Connected and acknowledged on peer `index`.
    void connectAndAck(qsizetype index = 0)
    {
        client.connect(server.url(), QStringLiteral("Ada"));
        // The count is tested first because types(index) would otherwise read past the end of the
        // peer list. Two frames means both hello and list_rooms have arrived, so later checks see
        // the complete opening.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.peerCount() > index && server.types(index).size() >= 2; }, timeoutMs));
        server.send(index, ServerMessage::helloAck({QStringLiteral("1.0"), QUuid::createUuid(), {}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.connectionState() == QStringLiteral("connected"); }, timeoutMs));
    }

    TestPlatform test;
    TestGameServer server;
    // Declared last, so it is destroyed first, while the platform objects passed to it and the
    // server are still alive.
    OnlineGameClient client;
};

} // namespace

TEST_F(LoopbackTest, HelloSentWhileTheSocketOpensArrivesFirstThenTheStateFollowsTheServer)
{
    QStringList states;
    // Recording starts before connect, which is why the list below begins with "disconnected":
    // even a first connect reports that state before "connecting".
    QObject::connect(&client, &OnlineGameClient::connectionStateChanged, [&] { states.append(client.connectionState()); });
    connectAndAck();

    EXPECT_EQ(server.types(0), (QStringList{"hello", "list_rooms"}));
    EXPECT_EQ(states, (QStringList{"disconnected", "connecting", "open", "connected"}));

    // Sent as a binary frame, unlike send(), to show that the client reads messages from both
    // kinds of frame.
    server.peer(0).socket->sendBinaryMessage(encode(ServerMessage::roomsList({{}, 17})).value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.connectedUserCount() == 17; }, timeoutMs));
}

TEST_F(LoopbackTest, LeaveRoomBeforeADisconnectReachesTheServerAheadOfTheNormalClose)
{
    connectAndAck();
    // The client must be in a room first, since leaveRoom sends nothing without a room code.
    server.send(0, ServerMessage::roomJoined({QStringLiteral("R1"), {QStringLiteral("Ada")}, std::nullopt, std::nullopt, false}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.roomCode() == QStringLiteral("R1"); }, timeoutMs));

    // The event loop does not run between these two calls, so the leave frame has to survive a
    // close requested right behind it.
    client.leaveRoom();
    client.disconnect();

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.peer(0).closeCode.has_value(); }, timeoutMs));
    EXPECT_EQ(*server.peer(0).closeCode, QWebSocketProtocol::CloseCodeNormal);
    // Frames on one connection arrive in order, so once the close code is known the list of frames
    // is complete.
    EXPECT_EQ(server.types(0).last(), QStringLiteral("leave_room"));
    EXPECT_EQ(client.connectionState(), QStringLiteral("disconnected"));
}

TEST_F(LoopbackTest, ReconnectingClosesTheOldSocketNormallyAndSpeaksOnTheNewOne)
{
    connectAndAck(0);
    // Created after the first connection, so it counts requests caused by the switch alone.
    QSignalSpy requests(&client, &OnlineGameClient::disconnectRequested);
    connectAndAck(1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.peer(0).closeCode.has_value(); }, timeoutMs));
    EXPECT_EQ(*server.peer(0).closeCode, QWebSocketProtocol::CloseCodeNormal);
    EXPECT_EQ(server.types(1), (QStringList{"hello", "list_rooms"}));
    // An absent signal cannot be waited for, so the event loop runs for a moment to let a late one
    // from the old socket show up before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(requests.count(), 0); // the old socket's end is not reported
    EXPECT_TRUE(client.lastError().isEmpty());
}

TEST_F(LoopbackTest, TheServersCloseOrDropEndsTheSessionThroughTheOwner)
{
    struct Case {
        const char* name;
        bool abort;
        QString state;
        bool hasError;
    };
    // A proper close ends in "closed" with no error text; a connection cut without a closing
    // handshake ends in "error" with one.
    const Case cases[] = {{"close", false, QStringLiteral("closed"), false}, {"drop", true, QStringLiteral("error"), true}};
    qsizetype index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connectAndAck(index);
        // A new spy for each round, so that wait() answers to this round's signal.
        QSignalSpy requests(&client, &OnlineGameClient::disconnectRequested);
        if (c.abort)
            server.peer(index).socket->abort();
        else
            server.peer(index).socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        ASSERT_TRUE(requests.wait(timeoutMs));
        EXPECT_EQ(client.connectionState(), c.state);
        EXPECT_EQ(!client.lastError().isEmpty(), c.hasError) << client.lastError().toStdString();

        // Until the owner disconnects, the dead socket fails its sends and pings.
        client.listRooms();
        // In the "close" round the error was empty until now, so the text must come from the
        // failed listRooms.
        EXPECT_FALSE(client.lastError().isEmpty());
        // Moves the test scheduler by one ping interval without real waiting; the failing ping
        // then replaces the error left by the send.
        test.scheduler.advance(15s);
        EXPECT_TRUE(client.lastError().startsWith(QStringLiteral("Ping failed: "))) << client.lastError().toStdString();
        // The test plays the owner here: the client asks for the disconnect but does not carry it
        // out itself.
        client.disconnect();
        ++index;
    }
}

TEST_F(LoopbackTest, ARefusedConnectionIsAnErrorHandedToTheOwner)
{
    QUrl closedPort;
    {
        // Borrows a free port and releases it when the block ends, so nothing is listening there
        // when the client connects.
        QWebSocketServer probe(QStringLiteral("probe"), QWebSocketServer::NonSecureMode);
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(probe.serverPort()));
    }
    QSignalSpy requests(&client, &OnlineGameClient::disconnectRequested);
    client.connect(closedPort, QStringLiteral("Ada"));
    ASSERT_TRUE(requests.wait(timeoutMs));
    EXPECT_EQ(client.connectionState(), QStringLiteral("error"));
    EXPECT_FALSE(client.lastError().isEmpty());
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(LoopbackTest, AServerWhoseCertificateCannotBeVerifiedIsNeverSpokenTo)
{
    // The macro must expand to a string literal, because it is joined to the file name at compile
    // time.
    QFile certificateFile(QStringLiteral(VELQUORIN_CLIENTFLOW_FIXTURES "/loopback-test-only.crt"));
    QFile keyFile(QStringLiteral(VELQUORIN_CLIENTFLOW_FIXTURES "/loopback-test-only.key"));
    ASSERT_TRUE(certificateFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    QWebSocketServer secure(QStringLiteral("secure"), QWebSocketServer::SecureMode);
    secure.setSslConfiguration(tls);
    ASSERT_TRUE(secure.listen(QHostAddress::LocalHost, 0));
    QStringList received;
    QObject::connect(&secure, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket* socket = secure.nextPendingConnection()) {
            // This server has no peer list to clean up, so the sockets become its children and are
            // deleted with it.
            socket->setParent(&secure);
            QObject::connect(socket, &QWebSocket::textMessageReceived, [&](const QString& text) { received.append(text); });
        }
    });

    QSignalSpy requests(&client, &OnlineGameClient::disconnectRequested);
    client.connect(QUrl(QStringLiteral("wss://127.0.0.1:%1/ws").arg(secure.serverPort())), QStringLiteral("Ada"));
    ASSERT_TRUE(requests.wait(timeoutMs));

    EXPECT_EQ(client.connectionState(), QStringLiteral("error"));
    // Looking for the word tells a rejected certificate apart from other failures, such as a
    // refused connection, that also end in "error".
    EXPECT_TRUE(client.lastError().contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << client.lastError().toStdString();
    // Gives a frame that was wrongly sent time to arrive before the list is checked.
    QTest::qWait(50);
    EXPECT_TRUE(received.isEmpty()); // not even the hello with the player's identity
}
