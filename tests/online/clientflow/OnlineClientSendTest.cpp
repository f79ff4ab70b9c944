// Connecting, the send path, the operations' guards and the two timers, on a transport without a network.
#include "ClientTestSupport.h"

#include "model/MemoryGame.h"
#include "online/client/AnonymousPlayerIDStore.h"
#include "platform/Platform.h"

#include <functional>

using namespace std::chrono_literals;

namespace {

// The fake transport records this address and opens no connection to it.
const QUrl serverURL(QStringLiteral("ws://127.0.0.1:1/ws"));

} // namespace

TEST_F(ClientTest, ConnectSaysHelloWithTheStoredIdentityThenAsksForTheRooms)
{
    // The identity is stored before the client below is built, so the hello must carry this value
    // and not a newly created one.
    test.secrets.items.insert(MemorySecretStore::keyOf(QString::fromLatin1(applicationId), QStringLiteral("anonymous-player-id")),
                              QByteArrayLiteral("0E4B5C1A-1111-4222-8333-944455556666"));
    auto transport = std::make_unique<FakeTransport>();
    // Taken before the move, which empties the unique_ptr. The reference stays usable as long as
    // the client owns the transport.
    FakeTransport& fake = *transport;
    OnlineGameClient fresh(test.secrets, test.scheduler, test.alerts, std::move(transport));
    ChangeRecorder changes(fresh);

    // The spaces around the name are deliberate: it must reach the hello and localPlayerName
    // untrimmed.
    fresh.connect(serverURL, QStringLiteral(" Ada "));

    EXPECT_EQ(fake.openedURLs, QList<QUrl>{serverURL});
    EXPECT_EQ(fresh.connectionState(), QStringLiteral("connecting"));
    // Both messages are handed over before the transport has reported opened, so a real transport
    // has to hold them until the socket is ready.
    ASSERT_EQ(fake.sent.size(), 2);
    const ClientMessage hello = decodeClientMessage(fake.sent[0].toUtf8()).value();
    ASSERT_EQ(hello.type(), ClientMessage::MessageType::hello);
    // The last field is empty because this client has no game attached to take counters from.
    EXPECT_EQ(*hello.payloadIf<HelloPayload>(),
              (HelloPayload{QStringLiteral("1.0"), QStringLiteral(" Ada "), QStringLiteral("0E4B5C1A-1111-4222-8333-944455556666"), {}}));
    EXPECT_EQ(decodeClientMessage(fake.sent[1].toUtf8()).value(), ClientMessage::listRooms());
    EXPECT_EQ(fresh.localPlayerName(), QStringLiteral(" Ada "));
    // The state changes last, so whoever reacts to "connecting" already sees the rest of the new
    // session in place.
    EXPECT_EQ(changes.names.last(), QStringLiteral("connectionState"));

    Q_EMIT fake.opened();
    EXPECT_EQ(fresh.connectionState(), QStringLiteral("open"));
    // The server answers with "2.0" although the hello said "1.0"; the difference does not stop
    // the client from becoming connected.
    fake.deliver(ServerMessage::helloAck({QStringLiteral("2.0"), connectionId, {}}));
    EXPECT_EQ(fresh.connectionState(), QStringLiteral("connected"));
    EXPECT_EQ(fresh.playerId(), connectionId);
}

TEST_F(ClientTest, HelloCarriesTheModelsCountersAndTheAckReplacesThem)
{
    MemoryGame game(test.platform());
    client().setGame(&game);
    // Nine different numbers, so two swapped counters would be noticed.
    game.replaceAchievementProgress(AchievementProgressState{3, 4, 5, 6, 7, 8, 9, 10, 11});

    client().connect(serverURL, QStringLiteral("Ada"));
    EXPECT_EQ(sentMessages().at(0).payloadIf<HelloPayload>()->achievementProgress, (AchievementProgressState{3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // These values are lower than the local ones, for example 1 against 3 for the first counter.
    // The server's must still win, so a merge that keeps the larger number would fail here.
    const AchievementProgressState fromServer{1, 0, 0, 0, 2, 0, 0, 0, 0};
    transport().deliver(ServerMessage::helloAck({QStringLiteral("1.0"), connectionId, fromServer}));
    EXPECT_EQ(game.achievementProgress(), fromServer);
}

TEST_F(ClientTest, DisconnectClearsTheSessionInOrderAndKeepsUserCountAndCreditMarks)
{
    // The messages that follow fill the session with a private room, a game state, a credit mark
    // and an error, so that the cleared values below were really set before.
    connectAndAck();
    transport().deliver(ServerMessage::roomsList({{}, 42}));
    transport().deliver(ServerMessage::roomCreated({QStringLiteral("R1"), connectionId, QUuid::createUuid(), true, QStringLiteral("7731")}));
    transport().deliver(ServerMessage::stateUpdate(gameState(QStringLiteral("R1"), {QStringLiteral("Ada")}, {5})));
    transport().deliver(ServerMessage::error({QStringLiteral("x"), QStringLiteral("k"), {}}));

    // Attached after the setup, so it records just the changes made by disconnect.
    ChangeRecorder changes(client());
    client().disconnect();

    // The order is part of what is tested. With connectionState last, a listener that reacts to
    // "disconnected" finds the session already cleared.
    EXPECT_EQ(changes.names, (QStringList{"chatMessages", "roomCode", "currentRoomIsPrivate", "currentInviteCode", "playersInRoom",
                                          "availableRooms", "gameState", "playerId", "rejoinToken", "lastError", "connectionState"}));
    EXPECT_EQ(client().connectionState(), QStringLiteral("disconnected"));
    EXPECT_TRUE(client().roomCode().isEmpty());
    EXPECT_FALSE(client().currentRoomIsPrivate());
    EXPECT_TRUE(client().currentInviteCode().isEmpty());
    EXPECT_FALSE(client().gameState() || client().playerId() || client().rejoinToken());
    EXPECT_TRUE(client().lastError().isEmpty());
    EXPECT_TRUE(client().localPlayerName().isEmpty());
    // Two values outlive the session: 42 from the rooms list, and 5 from the credits in the state
    // update for R1.
    EXPECT_EQ(client().connectedUserCount(), 42);
    EXPECT_EQ(client().lastAppliedEarnedCreditsByRoom().value(QStringLiteral("R1")), 5);
    EXPECT_EQ(transport().cancels, 1);
    EXPECT_FALSE(transport().hasTask());
}

TEST_F(ClientTest, NothingIsSentOrHandledWithoutASocket)
{
    client().listRooms();
    client().joinRoom(QStringLiteral("Ada"), QStringLiteral("R1"), std::nullopt);
    client().createRoom(QStringLiteral("Ada"), 1, 1, QStringLiteral("Animals"), false);
    // Without a socket the calls are dropped silently and leave no error, unlike a send that fails
    // on an existing socket.
    EXPECT_TRUE(transport().sent.isEmpty());
    EXPECT_TRUE(client().lastError().isEmpty());

    connectAndAck();
    client().disconnect();
    // A message that arrives after the disconnect is ignored. Since disconnect does not reset the
    // user count, a 0 below proves that the 9 was never applied.
    transport().deliver(ServerMessage::roomsList({{}, 9}));
    EXPECT_EQ(client().connectedUserCount(), 0);
}

TEST_F(ClientTest, ASecondConnectStartsFromACleanSession)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    transport().deliver(ServerMessage::roomsList({{}, 7}));

    // There is no disconnect before this call, so connect has to end the old session itself; the
    // one cancel below is the old socket's.
    client().connect(QUrl(QStringLiteral("ws://127.0.0.1:2/ws")), QStringLiteral("Bea"));

    EXPECT_EQ(transport().cancels, 1);
    EXPECT_EQ(transport().openedURLs.size(), 2);
    EXPECT_TRUE(client().roomCode().isEmpty());
    EXPECT_TRUE(client().playersInRoom().isEmpty());
    // The count of 7 comes from the first session and is kept, while the room and its players are
    // gone.
    EXPECT_EQ(client().connectedUserCount(), 7);
    EXPECT_EQ(client().connectionState(), QStringLiteral("connecting"));
    EXPECT_EQ(sentTypes(), (QStringList{"hello", "list_rooms"}));
}

TEST_F(ClientTest, RoomOperationsSendNothingOutsideARoom)
{
    // The socket exists and is acknowledged, so the missing room is the one thing that can hold
    // these operations back.
    connectAndAck();
    const std::function<void()> operations[] = {
        [&] { client().flipCard(3); },
        [&] { client().activatePowerup(QStringLiteral("extraTurn")); },
        [&] { client().leaveRoom(); },
        [&] { client().requestRematch(); },
        [&] { client().declineRematch(); },
        [&] { client().sendChatMessage(QStringLiteral("hi"), QStringLiteral("Ada")); },
    };
    for (const auto& operation : operations)
        operation();
    EXPECT_TRUE(transport().sent.isEmpty());
}

TEST_F(ClientTest, RoomOperationsCarryTheRoomCode)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    client().flipCard(3);
    client().activatePowerup(QStringLiteral("revealPair"));
    client().requestRematch();
    client().declineRematch();
    client().leaveRoom();
    const QString room = QStringLiteral("R1");
    // The list is compared as a whole, so the order of the calls counts as well as the room code
    // in each message.
    EXPECT_EQ(sentMessages(), (QList<ClientMessage>{ClientMessage::flipCard({room, 3}),
                                                    ClientMessage::activatePowerup({room, QStringLiteral("revealPair")}),
                                                    ClientMessage::rematchRequest({room}), ClientMessage::rematchDecline({room}),
                                                    ClientMessage::leaveRoom({room})}));
}

TEST_F(ClientTest, LeavingForgetsThePrivateRoomAtOnceButKeepsTheRoomUntilTheServerConfirms)
{
    connectAndAck();
    transport().deliver(ServerMessage::roomCreated({QStringLiteral("R1"), connectionId, QUuid::createUuid(), true, QStringLiteral("7731")}));
    transport().deliver(ServerMessage::gameStarted(gameState(QStringLiteral("R1"), {QStringLiteral("Ada"), QStringLiteral("Bob")})));
    // Without these checks, the ones after leaveRoom could pass on values that had never been set.
    // They also show that the start of the game keeps the private flag and the invite code.
    ASSERT_TRUE(client().currentRoomIsPrivate());
    ASSERT_EQ(client().currentInviteCode(), QStringLiteral("7731"));

    client().leaveRoom();

    EXPECT_FALSE(client().currentRoomIsPrivate());
    EXPECT_TRUE(client().currentInviteCode().isEmpty());
    // The server has not answered yet, so the room, its two players and the game state must
    // remain.
    EXPECT_EQ(client().roomCode(), QStringLiteral("R1"));
    EXPECT_EQ(client().playersInRoom().size(), 2);
    EXPECT_TRUE(client().gameState().has_value());
}

TEST_F(ClientTest, ChatIsTrimmedCutTo250CharactersAndNeverEmpty)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    // It takes eight UTF-16 units, so 250 of them have a QString length of 2000. A cut at length
    // 250 would leave 31 families and a piece of the next.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character, five code points
    struct Case {
        QString text;
        // No value means that nothing may be sent for this text.
        std::optional<QString> sent;
    };
    // Trimming comes before the cut: in the fourth case two leading spaces would otherwise use up
    // two of the 250 places. In the last case 249 letters plus an e with a combining accent make
    // exactly 250 characters in 251 units, so the accent stays and "zz" goes.
    const Case cases[] = {
        {QStringLiteral(" \n\t "), std::nullopt},
        {QStringLiteral("\n  hello there \r\n"), QStringLiteral("hello there")},
        {QString(300, QLatin1Char('x')), QString(250, QLatin1Char('x'))},
        {QStringLiteral("  ") + family.repeated(260), family.repeated(250)},
        {QStringLiteral("a").repeated(249) + QStringLiteral("e\u0301zz"), QStringLiteral("a").repeated(249) + QStringLiteral("e\u0301")},
    };
    for (const Case& c : cases) {
        // Drops the previous case's message, so the size check below counts this case alone.
        forgetSent();
        client().sendChatMessage(c.text, QStringLiteral(" Ada "));
        const QList<ClientMessage> sent = sentMessages();
        if (!c.sent) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        const ChatMessagePayload* chat = sent[0].payloadIf<ChatMessagePayload>();
        ASSERT_TRUE(chat);
        EXPECT_EQ(chat->message, *c.sent);
        EXPECT_EQ(chat->roomCode, QStringLiteral("R1"));
        // The message text is trimmed, but the sender's name goes out as it was given.
        EXPECT_EQ(chat->senderName, QStringLiteral(" Ada "));
        // The client stamps the message itself, so the time is compared with the current one, with
        // five seconds of slack in either direction.
        EXPECT_LE(qAbs(chat->timestamp.secsTo(QDateTime::currentDateTimeUtc())), 5);
    }
}

TEST_F(ClientTest, AReportNeedsAllFiveTextsButNoRoom)
{
    connectAndAck();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Four of the texts carry white space to be trimmed. R9 is a room this client never joined,
    // which shows that the code comes from the argument and not from the session.
    const QStringList full{QStringLiteral(" R9 "), QStringLiteral("Ada\n"), QStringLiteral(" Bob"), QStringLiteral(" rude "), id};
    for (int blank = 0; blank < full.size(); ++blank) {
        QStringList values = full;
        // White space rather than an empty string, so the guard has to trim before it tests for
        // emptiness. Each of the five rounds blanks a different text.
        values[blank] = QStringLiteral(" \n ");
        client().reportChatMessage(values[0], values[1], values[2], values[3], values[4]);
    }
    EXPECT_TRUE(transport().sent.isEmpty());

    client().reportChatMessage(full[0], full[1], full[2], full[3] + QString(300, QLatin1Char('!')), full[4]);
    ASSERT_EQ(sentMessages().size(), 1);
    const ReportChatMessagePayload report = *sentMessages()[0].payloadIf<ReportChatMessagePayload>();
    EXPECT_EQ(report.roomCode, QStringLiteral("R9"));
    EXPECT_EQ(report.reporterName, QStringLiteral("Ada"));
    EXPECT_EQ(report.senderName, QStringLiteral("Bob"));
    // Trimming removes the leading space and leaves 5 + 300 = 305 characters; the cut to 250 then
    // keeps "rude " and 245 exclamation marks. The space after "rude" stays because it is no
    // longer at the end.
    EXPECT_EQ(report.message, QStringLiteral("rude ") + QString(245, QLatin1Char('!')));
    EXPECT_EQ(report.messageID, id);
}

TEST_F(ClientTest, JoinSendsTheIdsTheServerGaveAndNoneAfterADisconnect)
{
    connectAndAck();
    client().joinRoom(QStringLiteral("Ada"), QStringLiteral("R1"), QStringLiteral("7731"));
    const QUuid token = QUuid::createUuid();
    const QUuid seat = QUuid::createUuid();
    // Gives the client a seat and a rejoin token, which the disconnect below must make it forget.
    transport().deliver(ServerMessage::roomJoined({QStringLiteral("R1"), {QStringLiteral("Ada")}, seat, token, true}));
    client().joinRoom(QStringLiteral("Ada"), QStringLiteral("R2"), std::nullopt);

    client().disconnect();
    // No acknowledgement follows, so the new session has no connection id that could fill the
    // player id of the next join.
    client().connect(serverURL, QStringLiteral("Ada"));
    // Removes the hello and list_rooms of the new connection, so the join is the one message left.
    forgetSent();
    client().joinRoom(QStringLiteral("Ada"), QStringLiteral("R3"), std::nullopt);

    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 1);
    const QString anonymous = client().anonymousPlayerID();
    // The player id and the token belonged to the old session and are absent. The anonymous id
    // remains, because it comes from the secret store.
    EXPECT_EQ(*sent[0].payloadIf<JoinRoomPayload>(),
              (JoinRoomPayload{QStringLiteral("Ada"), QStringLiteral("R3"), std::nullopt, std::nullopt, anonymous, std::nullopt}));
    // A second store over the same secrets returns the same id, so the client's id was saved and
    // not just held in memory.
    EXPECT_EQ(anonymous, AnonymousPlayerIDStore(test.secrets).getOrCreateID());
}

TEST_F(ClientTest, JoinAfterTheAckCarriesTheConnectionIdAndTheInviteCode)
{
    connectAndAck();
    client().joinRoom(QStringLiteral("Ada"), QStringLiteral("R1"), QStringLiteral("7731"));
    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 1);
    // The acknowledgement alone supplies the player id. The rejoin token is still missing, as no
    // room has been entered.
    EXPECT_EQ(*sent[0].payloadIf<JoinRoomPayload>(), (JoinRoomPayload{QStringLiteral("Ada"), QStringLiteral("R1"), connectionId,
                                                                      std::nullopt, client().anonymousPlayerID(), QStringLiteral("7731")}));
}

TEST_F(ClientTest, CreateRoomProposesTheModelsLayoutOrAnEmptyOne)
{
    ConsoleCapture console;
    connectAndAck();
    // No game and no layout source are set yet, so this call has to propose an empty layout.
    client().createRoom(QStringLiteral("Ada"), 3, 2, QStringLiteral("Animals"), true);

    MemoryGame game(test.platform());
    client().setGame(&game);
    QList<std::pair<QString, qint64>> asked;
    client().setCardLayoutSource([&](const QString& deck, qint64 size) {
        asked.append({deck, size});
        // Three cards are returned for a deck size of 4, and all three are sent: the client passes
        // the layout on without matching it to the size.
        return QList<CreateRoomCardLayoutPayload>{{QStringLiteral("cat"), 0}, {QStringLiteral("dog"), 1}, {QStringLiteral("cat"), 0}};
    });
    client().createRoom(QStringLiteral("Ada"), 1, 4, QStringLiteral("Kids"), false);

    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 2);
    const CreateRoomPayload first = *sent[0].payloadIf<CreateRoomPayload>();
    EXPECT_EQ(first, (CreateRoomPayload{QStringLiteral("Ada"), 3, 2, QStringLiteral("Animals"), client().anonymousPlayerID(), true,
                                        QList<CreateRoomCardLayoutPayload>{}}));
    // The layout is an optional field, so the raw text is checked to show that an empty one is
    // written out as [] and not omitted.
    EXPECT_TRUE(transport().sent[0].contains(QStringLiteral("\"initialCardLayout\":[]")));
    EXPECT_EQ(sent[1].payloadIf<CreateRoomPayload>()->initialCardLayout->size(), 3);
    // The source is asked once, with the third argument of createRoom, 4, as the size, and not
    // with the 1 before it.
    EXPECT_EQ(asked, (QList<std::pair<QString, qint64>>{{QStringLiteral("Kids"), 4}}));
    EXPECT_TRUE(console.lines().contains(QStringLiteral("[CLIENT] createRoom deck=Animals deckSize=2 layoutCount=0 layout=")));
    // Each card is logged as its number, a colon and its name, in layout order, so {cat, 0}, {dog,
    // 1}, {cat, 0} becomes 0:cat,1:dog,0:cat.
    EXPECT_TRUE(console.lines().contains(QStringLiteral("[CLIENT] createRoom deck=Kids deckSize=4 layoutCount=3 layout=0:cat,1:dog,0:cat")));
}

TEST_F(ClientTest, AFailedSendBecomesTheLastError)
{
    connectAndAck();
    transport().sendFailure = QStringLiteral("Socket is not connected");
    client().listRooms();
    // The transport's text is taken over unchanged, whereas a failed ping puts a prefix before it.
    EXPECT_EQ(client().lastError(), QStringLiteral("Socket is not connected"));
}

TEST_F(ClientTest, PingsEvery15SecondsFromConnectUntilDisconnect)
{
    // Neither opened nor an acknowledgement follows, so the ping timer has to start with connect
    // itself.
    client().connect(serverURL, QStringLiteral("Ada"));
    // Stopping one second short and then adding it pins the first ping to 15 seconds.
    test.scheduler.advance(14s);
    EXPECT_EQ(transport().pings, 0);
    test.scheduler.advance(1s);
    EXPECT_EQ(transport().pings, 1);
    // One step of 30 seconds covers two intervals, so the count goes from 1 to 3.
    test.scheduler.advance(30s);
    EXPECT_EQ(transport().pings, 3);
    EXPECT_TRUE(client().lastError().isEmpty());

    transport().pingFailure = QStringLiteral("Socket is not connected");
    test.scheduler.advance(15s);
    EXPECT_EQ(client().lastError(), QStringLiteral("Ping failed: Socket is not connected"));

    client().disconnect();
    // Four intervals pass without a ping: the 4 below is the three good ones plus the failed one.
    // No pending entries means that the lobby timer is gone too.
    test.scheduler.advance(60s);
    EXPECT_EQ(transport().pings, 4);
    EXPECT_EQ(test.scheduler.pendingCount(), 0);
}

TEST_F(ClientTest, TheLobbyIsRefreshedEvery10SecondsOnlyWhileConnectedWithoutARoom)
{
    client().connect(serverURL, QStringLiteral("Ada"));
    Q_EMIT transport().opened();
    forgetSent();
    test.scheduler.advance(10s); // "open": not acknowledged yet
    EXPECT_TRUE(transport().sent.isEmpty());

    transport().deliver(ServerMessage::helloAck({QStringLiteral("1.0"), connectionId, {}}));
    // Two intervals give two requests. The tick at 10 seconds, before the acknowledgement, was
    // skipped and is not made up for.
    test.scheduler.advance(20s);
    EXPECT_EQ(sentTypes(), (QStringList{"list_rooms", "list_rooms"}));

    joinRoom(QStringLiteral("R1"));
    // Three more intervals pass inside the room. The joinRoom helper has cleared the two earlier
    // requests from the record, so any entry now would be a new one.
    test.scheduler.advance(30s);
    EXPECT_TRUE(transport().sent.isEmpty());
}

TEST_F(ClientTest, TheTransportsEndIsReportedAndHandedToTheOwner)
{
    struct Case {
        const char* name;
        std::optional<SocketFailure> failure; // none: closed by the peer
        QString state;
        QString lastError;
    };
    // A close by the peer is not an error and leaves the text empty. Both kinds of failure end in
    // "error" with the transport's own text, so the kind makes no difference here.
    const Case cases[] = {
        {"peer closed", std::nullopt, QStringLiteral("closed"), QString()},
        {"dropped", SocketFailure{SocketFailure::Kind::notConnected, QStringLiteral("The remote host closed the connection")},
         QStringLiteral("error"), QStringLiteral("The remote host closed the connection")},
        {"refused", SocketFailure{SocketFailure::Kind::other, QStringLiteral("Connection refused")}, QStringLiteral("error"),
         QStringLiteral("Connection refused")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Connecting again also clears the state and error left by the previous round, as no
        // disconnect is called in between.
        connectAndAck();
        int requests = 0;
        // Kept so that it can be removed at the end of the round. The handler refers to the local
        // requests counter, which would be gone when the next round's signal arrives.
        const QMetaObject::Connection watch =
            QObject::connect(&client(), &OnlineGameClient::disconnectRequested, [&] {
                ++requests;
                EXPECT_EQ(client().connectionState(), c.state); // the state is set before the owner is asked
            });
        if (c.failure)
            Q_EMIT transport().failed(*c.failure);
        else
            Q_EMIT transport().closedByPeer();
        // Checked without waiting, so the request has to be made while the transport's signal is
        // being handled.
        EXPECT_EQ(requests, 1);
        // Nobody answers the request here, so the state must stay as it was reported and not move
        // on to "disconnected".
        EXPECT_EQ(client().connectionState(), c.state);
        EXPECT_EQ(client().lastError(), c.lastError);
        QObject::disconnect(watch);
    }
}
