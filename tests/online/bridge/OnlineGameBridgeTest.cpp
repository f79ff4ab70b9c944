// The bridge's seven subscriptions and its four flows, over the model's own client on a fake transport.
#include "BridgeTestSupport.h"

#include <QSignalSpy>

using namespace std::chrono_literals;
using Kind = OnlineConnectionState::Kind;

namespace {

class BridgeTest : public OnlineModelTest {
protected:
    // The room is fixed to the one joinRoom() enters by default, so the line belongs to the
    // client's current room.
    ChatMessagePayload chatLine(const QString& sender, const QString& text)
    {
        return {QStringLiteral("ROOM1"), sender, text, QDateTime::currentDateTimeUtc()};
    }
    // Records the kind of every connection state the model is given.
    void recordConnectionKinds(QObject& context)
    {
        // The context ends the recording: when it is destroyed, Qt drops the connection, and a
        // later change no longer writes to the list.
        QObject::connect(game.get(), &MemoryGame::onlineConnectionStateChanged, &context,
                         [this] { kinds.append(game->onlineConnectionState().kind()); });
    }
    // Repeated kinds are kept, because a second Connected in a row is itself something to be
    // checked.
    QList<Kind> kinds;
};

TEST_F(BridgeTest, TheClientsFirstValuesReachTheModelOnALaterTurn)
{
    MemoryGame fresh(tp.platform());
    // Planted values that differ from the client's first ones, so that it shows when the
    // subscriptions overwrite them.
    MemoryGameOnlineTestAccess::setConnection(fresh, OnlineConnectionState::connected());
    MemoryGameOnlineTestAccess::setChat(fresh, {OnlineChatEntry{}});
    // Not while the model is being made: the subscriptions deliver afterwards.
    EXPECT_EQ(fresh.onlineConnectionState().kind(), Kind::Connected);

    // Now the client's own values arrive: disconnected, no users and no chat replace what was
    // planted.
    deliver();
    EXPECT_EQ(fresh.onlineConnectionState().kind(), Kind::Disconnected);
    EXPECT_EQ(fresh.onlineConnectedUserCount(), 0);
    EXPECT_TRUE(fresh.onlineChatMessages().isEmpty());
    EXPECT_EQ(fresh.onlineBridge()->client().game(), &fresh);
}

TEST_F(BridgeTest, ConnectEntersOnlinePlayAndEachConnectedStateAsksForTheRoomList)
{
    QObject context;
    recordConnectionKinds(context);

    // The blanks around the name test the trimming; the model must hold plain "Ada".
    bridge().connect(QUrl(QStringLiteral("wss://game.test/ws")), QStringLiteral("  Ada "));
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_EQ(game->onlinePlayerName(), QStringLiteral("Ada"));
    EXPECT_EQ(transport->openedURLs, QList<QUrl>{QUrl(QStringLiteral("wss://game.test/ws"))});
    deliver();
    // Drops whatever connecting itself sent, so the lists below hold only what the opened socket
    // and the acknowledgement cause.
    transport->sent.clear();

    Q_EMIT transport->opened();
    deliver();
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("list_rooms")});
    // The acknowledgement reports Connected a second time. Equal states are not merged, so a
    // second list_rooms goes out and the recorded kinds end in two Connected.
    serverSends(ServerMessage::helloAck({QStringLiteral("1.0"), QUuid::createUuid(), {}}));
    EXPECT_EQ(sentTypes(), (QStringList{QStringLiteral("list_rooms"), QStringLiteral("list_rooms")}));

    // The client starts clean first, so the model sees it disconnect before it connects.
    EXPECT_EQ(kinds,
              (QList<Kind>{Kind::Connecting, Kind::Disconnected, Kind::Connecting, Kind::Connected, Kind::Connected}));
}

TEST_F(BridgeTest, UserCountAndRoomListAnnounceTheBridge)
{
    connectAs();
    QSignalSpy changed(&bridge(), &OnlineGameBridge::changed);
    RoomListEntry room;
    room.roomCode = QStringLiteral("R1");
    // One room but seven users, so a count taken from the length of the list would be noticed.
    serverSends(ServerMessage::roomsList({{room}, 7}));
    EXPECT_EQ(game->onlineConnectedUserCount(), 7);
    EXPECT_EQ(changed.count(), 2); // the list, then the count
}

TEST_F(BridgeTest, ASocketErrorLeavesTheStateUntilTheDisconnectFinishes)
{
    connectAs();
    joinRoom();
    // A failure starts the same two steps as a wanted disconnect: leave_room at once, the close
    // after the pause. Until then the model stays in the room and the header shows the error.
    Q_EMIT transport->failed({SocketFailure::Kind::other, QStringLiteral("Connection refused")});
    deliver();
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    EXPECT_EQ(game->headerText(), QStringLiteral("Connection refused"));
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});

    tp.scheduler.advance(300ms);
    // Lets the client's last values through, so the checks see the settled state and not one that
    // a late delivery changes.
    deliver();
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Disconnected);
    EXPECT_EQ(game->gameMode(), GameMode::local);
    EXPECT_FALSE(transport->task);
}

TEST_F(BridgeTest, LastErrorShowsItsDisplayTextAndRefusedExtraTurnsAreGivenBack)
{
    // Each row is one server error, the header it must leave and the extra turns owned afterwards,
    // starting from one.
    struct Case {
        const char* code;
        const char* text;
        GameMode mode;
        const char* header;
        qint64 extraTurnsAfter;
    };
    // An extra turn comes back only for the first three codes and only in online mode, taking the
    // stock from 1 to 2. The same code in local mode, or another code such as room_full, leaves it
    // at 1.
    const Case cases[] = {
        {"extra_turns_limit", "Too many", GameMode::online, "Too many", 2},
        {"unknown_powerup", "Unknown", GameMode::online, "Unknown", 2},
        {"game_not_running", "Not running", GameMode::online, "Not running", 2},
        {"extra_turns_limit", "Too many", GameMode::local, "Too many", 1},
        {"room_full", "Full", GameMode::online, "Full", 1},
        {"", "No code", GameMode::online, "|No code", 1}, // one piece: the whole text shows
        {"a", "b|c", GameMode::online, "b|c", 1},         // split at the first bar only
    };
    QCoreApplication::removeTranslator(&translator); // the server's text shows as it came
    connectAs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Stock, waiting flag and mode are set anew for each row, so that a turn given back in one
        // row does not count in the next.
        MemoryGameOnlineTestAccess::setPowerups(*game, 1);
        MemoryGameOnlineTestAccess::setAwaitingExtraTurn(*game);
        MemoryGameOnlineTestAccess::setGameMode(*game, c.mode);
        // Code and text reach the model joined by a bar, and the part after the first bar is
        // shown: "a" with "b|c" becomes "a|b|c" and shows "b|c".
        serverSends(ServerMessage::error({QString::fromLatin1(c.code), QString::fromLatin1(c.text), {}}));
        EXPECT_EQ(game->headerText(), QString::fromUtf8(c.header));
        EXPECT_EQ(game->purchasedPowerups().value(PowerupID::extraTurn), c.extraTurnsAfter);
    }
}

TEST_F(BridgeTest, AnErrorWithoutABarShowsTheWholeText)
{
    connectAs();
    // The transport now refuses to send, so the error comes from the client's side and carries no
    // code in front of its text.
    transport->sendFailure = QStringLiteral("Socket is not connected");
    client().listRooms();
    deliver();
    EXPECT_EQ(game->headerText(), QStringLiteral("Socket is not connected"));
}

TEST_F(BridgeTest, ChatDropsBlockedSendersAndRingsOnlyForOthersNewestLine)
{
    // The two flags are separate because a line can be kept without a sound, as the player's own
    // line and system lines are.
    struct Case {
        const char* sender;
        bool system;
        bool kept;
        bool rings;
    };
    const Case cases[] = {
        {"Bob", false, true, true},     {" Mallory ", false, false, false}, // blocked after trimming
        {"mallory", false, true, true},                                     // names match exactly
        {"Ada", false, true, false},                                        // this player's own line
        {"", true, true, false},                                            // a system line
    };
    // The blocked names are in the settings before the model is made, so the model from SetUp is
    // replaced here.
    tp.settings.setTextList(QString::fromLatin1(MemoryGame::blockedOnlinePlayersKey), {QStringLiteral("Mallory")});
    game = std::make_unique<MemoryGame>(tp.platform());
    // The earlier transport went away with the earlier model, so the pointer has to be taken from
    // the new bridge.
    transport = &MemoryGameOnlineTestAccess::useFakeTransport(*game);
    connectAs(QStringLiteral("Ada"));
    joinRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        // Cleared for each row, so that the ring of an earlier line is not taken for this one's.
        tp.sounds.played.clear();
        // The chat grows from row to row, so each row is measured against the size just before it.
        const qsizetype before = game->onlineChatMessages().size();
        if (c.system)
            serverSends(ServerMessage::systemMessage(
                {QStringLiteral("ROOM1"), QStringLiteral("player_joined"), {}, QDateTime::currentDateTimeUtc()}));
        else
            serverSends(ServerMessage::chatMessage(chatLine(QString::fromUtf8(c.sender), QStringLiteral("hello"))));
        EXPECT_EQ(game->onlineChatMessages().size(), before + (c.kept ? 1 : 0));
        EXPECT_EQ(soundsPlayed().contains(QStringLiteral("message_received")), c.rings);
    }
}

TEST_F(BridgeTest, BlockingFiltersFromTheNextChatChangeAndNoticeLinesLastUntilThen)
{
    connectAs();
    joinRoom();
    serverSends(ServerMessage::chatMessage(chatLine(QStringLiteral("Eve"), QStringLiteral("first"))));
    // Blocking does not touch the lines already shown; it adds a notice to the model's list, which
    // makes two.
    game->blockOnlinePlayer(QStringLiteral("Eve"));
    ASSERT_EQ(game->onlineChatMessages().size(), 2); // Eve's line and the notice
    EXPECT_EQ(game->onlineChatMessages().at(0).senderName, QStringLiteral("Eve"));

    // The next change hands over the client's chat again, now filtered: Eve's line drops out and
    // Bob's stays. The notice stood only in the model's list and is replaced with it, so two lines
    // become one.
    serverSends(ServerMessage::chatMessage(chatLine(QStringLiteral("Bob"), QStringLiteral("second"))));
    ASSERT_EQ(game->onlineChatMessages().size(), 1);
    EXPECT_EQ(game->onlineChatMessages().at(0).message, QStringLiteral("second"));
}

TEST_F(BridgeTest, DisconnectLeavesTheRoomAtOnceAndClosesAfterAPause)
{
    // The second round connects again on the same transport, so it also shows that a finished
    // disconnect does not hinder a new connection.
    for (const bool inRoom : {true, false}) {
        SCOPED_TRACE(inRoom ? "in a room" : "in the lobby");
        connectAs();
        if (inRoom)
            joinRoom();
        bridge().disconnect();
        // Checked before any time passes: leave_room goes out within the call, and in the lobby
        // there is no room to leave.
        EXPECT_EQ(sentTypes(), inRoom ? QStringList{QStringLiteral("leave_room")} : QStringList{});

        // One millisecond short of the pause nothing may have changed; the last one completes 300
        // ms and closes.
        tp.scheduler.advance(299ms);
        EXPECT_TRUE(transport->task);
        EXPECT_EQ(game->gameMode(), GameMode::online);
        tp.scheduler.advance(1ms);
        // Read without deliver(), so closing, mode and state must all change within the scheduled
        // step itself.
        EXPECT_FALSE(transport->task);
        EXPECT_EQ(game->gameMode(), GameMode::local);
        EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Disconnected);
        // What the client still has to deliver must not undo the disconnected state.
        deliver();
        EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Disconnected);
        EXPECT_TRUE(game->onlineChatMessages().isEmpty());
    }
}

TEST_F(BridgeTest, AConnectWithinThePauseIsNotClosedByTheEarlierDisconnect)
{
    connectAs();
    bridge().disconnect();
    // Connects again while the first disconnect still has its close waiting on the scheduler.
    connectAs(QStringLiteral("Ada"));
    // Goes well past the 300 ms at which the earlier close was due, and the new connection has to
    // survive that.
    tp.scheduler.advance(1s);
    deliver();
    EXPECT_TRUE(transport->task);
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Connected);
}

TEST_F(BridgeTest, LeavingARoomReturnsToTheLobbyAndAsksForTheRoomsAfterAPause)
{
    connectAs();
    joinRoom();
    // Puts cards and a match into the model, so that there is something for leaving to clear.
    serverSends(ServerMessage::stateUpdate(matchState(hiddenBoard())));
    ASSERT_FALSE(game->cards().isEmpty());

    bridge().leaveRoom();
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});
    // Read without deliver(): the lobby state, the empty board and the dropped match are set by
    // the call and do not wait for the server.
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Connected);
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_TRUE(game->cards().isEmpty());
    EXPECT_FALSE(game->onlineMatch().has_value());

    tp.scheduler.advance(300ms);
    EXPECT_EQ(sentTypes(), (QStringList{QStringLiteral("leave_room"), QStringLiteral("list_rooms")}));
}

TEST_F(BridgeTest, EndingAMatchKeepsTheRoomAndAsksForTheRoomsAfterAPause)
{
    connectAs();
    joinRoom();
    serverSends(ServerMessage::stateUpdate(matchState(hiddenBoard())));
    // Unlike leaveRoom(), this sends no leave_room and keeps the cards on view; only the game
    // stops being active.
    bridge().endOnlineMatchButKeepRoom();
    EXPECT_FALSE(game->isGameActive());
    EXPECT_EQ(game->cards().size(), 12);
    EXPECT_TRUE(sentTypes().isEmpty());
    tp.scheduler.advance(300ms);
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("list_rooms")});
}

TEST_F(BridgeTest, EveryServerStateEndsInTheRoomAndARemovalOnTheServersSideChangesNothing)
{
    connectAs();
    joinRoom();
    serverSends(ServerMessage::stateUpdate(matchState(hiddenBoard())));
    // Applying a state by itself puts the model into inMatch, but once the bridge has delivered
    // everything, inRoom is what stands.
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    EXPECT_TRUE(game->isGameActive());
    EXPECT_EQ(game->cards().size(), 12);

    // The player removed is this one. The client forgets its room code, yet the model keeps its
    // room and the board until something else changes them.
    serverSends(ServerMessage::playerLeft({QStringLiteral("ROOM1"), QStringLiteral("Ada"), QStringLiteral("kicked")}));
    EXPECT_TRUE(client().roomCode().isEmpty());
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    EXPECT_EQ(game->cards().size(), 12);
}

TEST_F(BridgeTest, AfterABanOnlyTheConnectionStateFollowsTheClient)
{
    connectAs();
    joinRoom();
    serverSends(ServerMessage::stateUpdate(matchState(hiddenBoard())));
    serverSends(ServerMessage::error({QStringLiteral("player_banned"), QStringLiteral("banned"), {}}));
    tp.scheduler.runPending(); // the ban alert, then the client's own disconnect
    deliver();
    EXPECT_EQ(tp.alerts.shown.size(), 1);
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Disconnected);
    // Here the client disconnects by itself and not through the bridge's disconnect(), so the
    // return to local mode and the clearing of the match do not take place.
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_TRUE(game->onlineMatch().has_value());
    EXPECT_EQ(game->cards().size(), 12);
}

TEST_F(BridgeTest, ANewRoomProposesTheModelsCardLayout)
{
    connectAs();
    // The layout is not among the arguments; the client asks the model for it while it builds the
    // request.
    client().createRoom(QStringLiteral("Ada"), 3, 2, QStringLiteral("Animals"), false);
    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 1);
    const CreateRoomPayload* payload = sent.at(0).payloadIf<CreateRoomPayload>();
    // Stops here if the payload or its optional layout is absent, because the next line reads
    // through both.
    ASSERT_TRUE(payload && payload->initialCardLayout);
    EXPECT_EQ(payload->initialCardLayout->size(), 16);
}

} // namespace
