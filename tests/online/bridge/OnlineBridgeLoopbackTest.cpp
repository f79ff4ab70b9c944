// The model's own bridge against a game server played by this process on 127.0.0.1, over real WebSockets.
#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/OnlineProtocol.h"
#include "online/match/OnlineGameBridge.h"
#include "support/TestPlatform.h"

#include <QHostAddress>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// An upper bound for each wait in milliseconds; a wait ends as soon as its condition holds, so
// only a failing test takes this long.
constexpr int timeoutMs = 5000;

// Sockets run in real time through the event loop, while the bridge's pauses run on the fake
// scheduler. A test therefore has to wait for the first and advance the second.
class BridgeLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which url() reads back from the server.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it gives null. The last socket taken becomes the peer.
            while (QWebSocket* socket = server.nextPendingConnection()) {
                peer.reset(socket);
                QObject::connect(socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
                    const ProtocolResult<ClientMessage> message = decodeClientMessage(text.toUtf8());
                    // An unreadable frame still leaves an entry, so it cannot pass unnoticed as
                    // silence.
                    frames.append(message ? ClientMessage::rawValue(message->type()) : QStringLiteral("<undecodable>"));
                });
                QObject::connect(socket, &QWebSocket::disconnected, [this] { peerClosed = true; });
            }
        });
        game = std::make_unique<MemoryGame>(tp.platform());
    }
    void TearDown() override
    {
        // Both ends go while frames and peerClosed still exist; by member order alone the peer
        // would outlive them, and its callbacks write to them.
        game.reset();
        peer.reset();
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.serverPort())); }
    // Needs a connected peer, so the test calls it only after "hello" has arrived.
    void send(const ServerMessage& message) { peer->sendTextMessage(QString::fromUtf8(encode(message).value())); }

    TestPlatform tp;
    QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    std::unique_ptr<QWebSocket> peer;
    QStringList frames;
    bool peerClosed = false;
    std::unique_ptr<MemoryGame> game;
};

TEST_F(BridgeLoopbackTest, ARoomIsLeftOnTheOpenSocketBeforeTheDisconnectClosesIt)
{
    game->onlineBridge()->connect(url(), QStringLiteral("Ada"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.contains(QStringLiteral("hello")); }, timeoutMs));
    send(ServerMessage::helloAck({QStringLiteral("1.0"), QUuid::createUuid(), {}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game->onlineConnectionState() == OnlineConnectionState::connected(); },
                                timeoutMs));
    send(ServerMessage::roomJoined(
        {QStringLiteral("ROOM1"), {QStringLiteral("Ada")}, std::nullopt, std::nullopt, false}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return game->onlineConnectionState() == OnlineConnectionState::inRoom(QStringLiteral("ROOM1")); },
        timeoutMs));

    game->onlineBridge()->disconnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.contains(QStringLiteral("leave_room")); }, timeoutMs));
    // The pause has not been advanced yet, so the socket must still be open however long the wait
    // above took.
    EXPECT_FALSE(peerClosed);
    EXPECT_EQ(game->gameMode(), GameMode::online);

    // Only this step lets the bridge's pause of 300 ms run out and the close begin.
    tp.scheduler.advance(300ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peerClosed; }, timeoutMs));
    // A normal close code shows that the socket was closed in an orderly way and not just dropped.
    EXPECT_EQ(peer->closeCode(), QWebSocketProtocol::CloseCodeNormal);
    EXPECT_EQ(game->gameMode(), GameMode::local);
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::disconnected());
}

} // namespace
