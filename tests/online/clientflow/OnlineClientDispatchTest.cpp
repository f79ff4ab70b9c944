// What each server message does to the client's state, the model and the follow-up messages.
#include "ClientTestSupport.h"

#include "model/MemoryGame.h"

#include <QCoreApplication>

namespace {

// The status defaults to full whatever the counts are, so a test that compares entries can tell a
// status the client rewrote from one it left alone.
RoomListEntry room(const QString& code, qint64 players, qint64 maxPlayers, const QString& status = QStringLiteral("full"))
{
    return {code, QStringLiteral("Host"), players, maxPlayers, 3, 2, QStringLiteral("Animals"), status, false};
}

// Fixed and in UTC, so it can be compared exactly after a message has been encoded and decoded.
const QDateTime noon = QDateTime(QDate(2026, 1, 31), QTime(12, 0), Qt::UTC);

} // namespace

TEST_F(ClientTest, RoomCreatedTakesTheRoomAndItsSecretsThenRefreshesTheLobby)
{
    connectAndAck();
    const QUuid token = QUuid::createUuid();
    const QUuid seat = QUuid::createUuid();
    // Created after the handshake, so the list holds only what roomCreated itself announces, in
    // that order.
    ChangeRecorder changes(client());
    transport().deliver(ServerMessage::roomCreated({QStringLiteral("R1"), seat, token, true, QStringLiteral("7731")}));

    EXPECT_EQ(changes.names, (QStringList{"roomCode", "playerId", "rejoinToken", "currentRoomIsPrivate", "currentInviteCode"}));
    EXPECT_EQ(client().roomCode(), QStringLiteral("R1"));
    EXPECT_EQ(client().playerId(), seat);
    EXPECT_EQ(client().rejoinToken(), token);
    EXPECT_TRUE(client().currentRoomIsPrivate());
    EXPECT_EQ(client().currentInviteCode(), QStringLiteral("7731"));
    EXPECT_EQ(sentMessages(), QList<ClientMessage>{ClientMessage::listRooms()});

    // A second room without an invite code must wipe the first one's code and private flag. A
    // client that wrote only the fields present would go on showing the old code.
    transport().deliver(ServerMessage::roomCreated({QStringLiteral("R2"), seat, token, false, std::nullopt}));
    EXPECT_TRUE(client().currentInviteCode().isEmpty());
    EXPECT_FALSE(client().currentRoomIsPrivate());
}

// A roomJoined message may lack the player id and the rejoin token. The id from the handshake then
// stays in place, and a token that arrives with a later message is still taken over.
TEST_F(ClientTest, RoomJoinedKeepsIdsItDoesNotCarryAndDropsTheRoomFromTheLobby)
{
    connectAndAck();
    transport().deliver(ServerMessage::roomsList({{room("R0", 1, 2), room("R1", 1, 2), room("R2", 2, 2), room("R1", 1, 4)}, 5}));
    transport().deliver(ServerMessage::roomJoined({QStringLiteral("R1"), {QStringLiteral("Bob"), QStringLiteral("Ada")}, std::nullopt,
                                                   std::nullopt, true}));

    EXPECT_EQ(client().roomCode(), QStringLiteral("R1"));
    EXPECT_EQ(client().playersInRoom(), (QStringList{"Bob", "Ada"}));
    EXPECT_EQ(client().playerId(), connectionId);
    EXPECT_FALSE(client().rejoinToken());
    EXPECT_FALSE(client().currentRoomIsPrivate());
    // Both R1 entries go although their maxPlayers differ (2 and 4), so the match is by room code
    // and does not stop at the first hit.
    EXPECT_EQ(client().availableRooms(), (QList<RoomListEntry>{room("R0", 1, 2), room("R2", 2, 2)}));

    const QUuid token = QUuid::createUuid();
    transport().deliver(ServerMessage::roomJoined({QStringLiteral("R1"), {}, std::nullopt, token, false}));
    EXPECT_EQ(client().rejoinToken(), token);
    EXPECT_EQ(client().playerId(), connectionId);

    // A new list replaces the old one instead of merging with it: R0 and R2 disappear here, and
    // the empty list below leaves no rooms at all.
    transport().deliver(ServerMessage::roomsList({{room("R9", 0, 2)}, 8}));
    EXPECT_EQ(client().availableRooms(), QList<RoomListEntry>{room("R9", 0, 2)});
    EXPECT_EQ(client().connectedUserCount(), 8);
    transport().deliver(ServerMessage::roomsList({{}, 0}));
    EXPECT_TRUE(client().availableRooms().isEmpty());
}

TEST_F(ClientTest, ChatAndSystemLinesAreAppendedWithFreshIds)
{
    connectAndAck();
    const ChatMessagePayload line{QStringLiteral("OTHER"), QStringLiteral("Bob"), QStringLiteral("hi"), noon};
    transport().deliver(ServerMessage::chatMessage(line));
    // The same payload again must give a second entry. Ids are made on arrival, so they say
    // nothing about whether two lines have the same content.
    transport().deliver(ServerMessage::chatMessage(line));
    // The first argument is itself "%2" to prove that all placeholders are filled in one pass.
    // Chained QString::arg calls would first produce "%2 joined as %2, %3" and then put Eve in
    // both places.
    transport().deliver(ServerMessage::systemMessage({QStringLiteral("R1"), QStringLiteral("%1 joined as %2, %3"),
                                                      {QStringLiteral("%2"), QStringLiteral("Eve")}, noon}));

    const QList<OnlineChatEntry> lines = client().chatMessages();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_NE(lines[0].id, lines[1].id);
    EXPECT_EQ(lines[0].senderName, QStringLiteral("Bob"));
    EXPECT_EQ(lines[0].message, QStringLiteral("hi"));
    EXPECT_EQ(lines[0].timestamp, noon);
    EXPECT_FALSE(lines[0].isSystem);
    EXPECT_EQ(lines[2].senderName, QStringLiteral("System"));
    // An argument is never read as a placeholder; a placeholder without an argument stays.
    EXPECT_EQ(lines[2].message, QStringLiteral("%2 joined as Eve, %3"));
    EXPECT_TRUE(lines[2].isSystem);
}

TEST_F(ClientTest, AGameStateIsAnnouncedStateFirstAndRoomCodeLastEveryTime)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    const VisibleGameState state = gameState(QStringLiteral("R1"), {QStringLiteral("Ada"), QStringLiteral("Bob")});
    ChangeRecorder changes(client());
    transport().deliver(ServerMessage::gameStarted(state));
    // The identical state is delivered twice on purpose: all three values are announced again even
    // though none of them changed, so listeners may count on one round of signals per state
    // message.
    transport().deliver(ServerMessage::stateUpdate(state));

    EXPECT_EQ(changes.names, (QStringList{"gameState", "playersInRoom", "roomCode", "gameState", "playersInRoom", "roomCode"}));
    EXPECT_EQ(client().gameState(), state);
    EXPECT_EQ(client().playersInRoom(), state.players);
    // joinRoom has cleared its own traffic, so an empty list means that an ordinary state triggers
    // no reply.
    EXPECT_TRUE(transport().sent.isEmpty());
}

TEST_F(ClientTest, AnAwaitedRoundLayoutIsSentOnceWithTheModelsLayout)
{
    MemoryGame game(test.platform());
    client().setGame(&game);
    QList<std::pair<QString, qint64>> asked;
    // Two identical cards, although the state below asks for a deck size of 5. The submitted
    // payload must equal this list, which shows that the client passes on what the source returns
    // without resizing it or removing duplicates.
    const QList<CreateRoomCardLayoutPayload> layout{{QStringLiteral("owl"), 0}, {QStringLiteral("owl"), 0}};
    client().setCardLayoutSource([&](const QString& deck, qint64 size) {
        asked.append({deck, size});
        return layout;
    });
    connectAndAck();
    VisibleGameState state = gameState(QStringLiteral("R1"), {QStringLiteral("Ada")});
    state.round = 2;
    state.deckName = QStringLiteral("Kids");
    state.deckSize = 5;
    // This key is what makes a state update ask for a layout; the helper's default key gets no
    // reply. Round, deck name and deck size are also changed from the helper's values, so the
    // checks below show that they come from the state.
    state.messageKey = QStringLiteral("server_awaiting_roundlayout");

    transport().deliver(ServerMessage::gameStarted(state)); // only a state update asks
    EXPECT_TRUE(transport().sent.isEmpty());
    transport().deliver(ServerMessage::stateUpdate(state));
    EXPECT_EQ(sentMessages(), QList<ClientMessage>{ClientMessage::submitRoundLayout({QStringLiteral("R1"), 2, layout})});
    // One entry only, so the earlier gameStarted did not consult the source either.
    EXPECT_EQ(asked, (QList<std::pair<QString, qint64>>{{QStringLiteral("Kids"), 5}}));

    forgetSent();
    // The layout source is still set here, so it is the missing game alone that stops the reply.
    client().setGame(nullptr);
    transport().deliver(ServerMessage::stateUpdate(state));
    EXPECT_TRUE(transport().sent.isEmpty());
    EXPECT_EQ(client().gameState(), state); // the client's own state still follows
}

TEST_F(ClientTest, EachIncreaseOfTheEarnedFigureIsGrantedOnceToTheModel)
{
    MemoryGame game(test.platform());
    client().setGame(&game);
    const qint64 start = game.credits();
    connectAndAck(QStringLiteral("Ada"));
    // Ada stands second, so her figure is the second number of each list. A client that read the
    // first entry would grant Bob's 99.
    const QStringList players{QStringLiteral("Bob"), QStringLiteral("Ada")};
    // Ada's figures run 5, 5, 3, 8. The grants are 5, then 0 for the repeat, 0 for the drop and 3
    // for the rise from the highest mark of 5 to 8, which adds up to 8. Measuring from the last
    // figure instead would grant 5 at the end and 10 in total.
    for (const QList<qint64>& earned : QList<QList<qint64>>{{99, 5}, {99, 5}, {99, 3}, {0, 8}})
        transport().deliver(ServerMessage::stateUpdate(gameState(QStringLiteral("R1"), players, earned)));
    EXPECT_EQ(game.credits(), start + 8);
    EXPECT_EQ(client().lastAppliedEarnedCreditsByRoom().value(QStringLiteral("R1")), 8);
}

// Runs one ledger through all steps in order, so each step depends on the marks left by those
// before it; inserting or reordering steps changes the expected numbers. Room A's mark climbs from
// 10 to 12 to 13, and a grant is the new figure minus that mark, never below 0.
TEST(EarnedCreditsLedgerTest, GrantsOnlyTheIncreaseOfThisPlayersOwnEntry)
{
    struct Step {
        QString room;
        QStringList players;
        QList<qint64> earned;
        qint64 granted;
        qint64 mark; // of the step's room afterwards
    };
    const QString a = QStringLiteral("A");
    const Step steps[] = {
        {a, {"Bob", "Ada"}, {1, 10}, 10, 10},
        {a, {"Bob", "Ada"}, {1, 10}, 0, 10},    // same figure again
        {a, {"Bob", "Ada"}, {1, 4}, 0, 10},     // a drop never lowers the mark
        {a, {"Bob", "Ada"}, {1, 12}, 2, 12},
        {a, {"Bob", "ada"}, {0, 50}, 0, 12},    // the name must match exactly
        {a, {"Bob", " Ada"}, {0, 50}, 0, 12},
        {a, {"Ada", "Ada"}, {13, 50}, 1, 13},   // the first occurrence counts
        {a, {"Bob", "Ada"}, {1}, 0, 13},        // no entry for this player
        {QStringLiteral("B"), {"Ada"}, {3}, 3, 3}, // another room starts from 0
        {QStringLiteral("C"), {"Ada"}, {-4}, 0, 0},
    };
    EarnedCreditsLedger ledger;
    for (const Step& step : steps) {
        VisibleGameState state;
        state.roomCode = step.room;
        state.players = step.players;
        state.earnedCredits = step.earned;
        EXPECT_EQ(ledger.take(state, QStringLiteral("Ada")), step.granted) << step.players.join(',').toStdString();
        // value() gives 0 for a room the ledger has no entry for, so the check on room C holds
        // whether or not a mark was stored for the negative figure.
        EXPECT_EQ(ledger.marks().value(step.room), step.mark);
    }
    VisibleGameState state;
    state.roomCode = a;
    state.players = {QString()};
    state.earnedCredits = {5};
    EXPECT_EQ(ledger.take(state, QString()), 0); // without a name nothing is granted
}

TEST_F(ClientTest, AchievementsUnlockByNameAndUnknownNamesAreIgnored)
{
    MemoryGame game(test.platform());
    client().setGame(&game);
    connectAndAck();
    ChangeRecorder changes(client());
    // Names are matched exactly, including case: FirstGame is as unknown as noSuchAchievement, and
    // neither raises an error. The empty check has to come before the valid name is delivered.
    transport().deliver(ServerMessage::achievementUnlocked({QStringLiteral("noSuchAchievement")}));
    transport().deliver(ServerMessage::achievementUnlocked({QStringLiteral("FirstGame")}));
    EXPECT_TRUE(game.unlockedAchievements().isEmpty());
    transport().deliver(ServerMessage::achievementUnlocked({QStringLiteral("firstGame")}));
    EXPECT_TRUE(game.hasUnlockedAchievement(AchievementID::firstGame));
    // An unlock goes straight to the game, so none of the client's recorded values is announced,
    // not even for the two names it ignored.
    EXPECT_TRUE(changes.names.isEmpty());
    EXPECT_TRUE(client().lastError().isEmpty());
}

TEST_F(ClientTest, AnotherPlayerLeavingUpdatesTheRoomAndTheLobbyEntry)
{
    connectAndAck(QStringLiteral("Ada"));
    // The three rooms cover the cases of the count: one that drops below its maximum, one already
    // at 0, and one with more players than its maximum.
    transport().deliver(ServerMessage::roomsList({{room("R1", 2, 2), room("R2", 0, 2, "waiting"), room("R3", 4, 2)}, 3}));
    // Bob is listed twice and bob once, to show that a leave removes each exact match and nothing
    // that differs in case. The call also clears the sent frames, so the three list_rooms at the
    // end belong to the three leaves.
    joinRoom(QStringLiteral("R9"), {QStringLiteral("Bob"), QStringLiteral("Ada"), QStringLiteral("Bob"), QStringLiteral("bob")});

    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R1"), QStringLiteral("Bob"), QStringLiteral("quit")}));
    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R2"), QStringLiteral("Cy"), QStringLiteral("quit")}));
    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R3"), QStringLiteral("Di"), QStringLiteral("quit")}));

    EXPECT_EQ(client().playersInRoom(), (QStringList{"Ada", "bob"}));
    EXPECT_EQ(client().roomCode(), QStringLiteral("R9"));
    // R1 goes from 2 to 1 of 2 and turns to waiting. R2 stays at 0 instead of going negative. R3
    // goes from 4 to 3, still not below its maximum of 2, and so keeps full.
    EXPECT_EQ(client().availableRooms(),
              (QList<RoomListEntry>{room("R1", 1, 2, "waiting"), room("R2", 0, 2, "waiting"), room("R3", 3, 2, "full")}));
    EXPECT_EQ(sentTypes(), (QStringList{"list_rooms", "list_rooms", "list_rooms"}));
}

TEST_F(ClientTest, OwnLeaveClearsTheRoomOnlyForTheCurrentRoom)
{
    MemoryGame game(test.platform());
    client().setGame(&game);
    connectAndAck(QStringLiteral("Ada"));
    transport().deliver(ServerMessage::stateUpdate(gameState(QStringLiteral("R1"), {QStringLiteral("Ada")}, {6})));
    // Already includes the 6 credits granted by the first state.
    const qint64 afterFirstRoom = game.credits();

    // Ada's own name with another room's code must not end the current room, so the client has to
    // compare the room code as well as the name.
    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R2"), QStringLiteral("Ada"), QStringLiteral("left")}));
    EXPECT_EQ(client().roomCode(), QStringLiteral("R1"));
    EXPECT_TRUE(client().gameState().has_value());

    ChangeRecorder changes(client());
    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R1"), QStringLiteral("Ada"), QStringLiteral("left")}));
    // Players are announced both before and after the room code and state are cleared, so a
    // listener can see a player list change while the old room code is still set.
    EXPECT_EQ(changes.names, (QStringList{"playersInRoom", "roomCode", "gameState", "playersInRoom", "availableRooms"}));
    EXPECT_TRUE(client().roomCode().isEmpty());
    EXPECT_FALSE(client().gameState().has_value());
    EXPECT_TRUE(client().lastAppliedEarnedCreditsByRoom().isEmpty());

    // Back in the same room, its figure counts from 0 again.
    transport().deliver(ServerMessage::stateUpdate(gameState(QStringLiteral("R1"), {QStringLiteral("Ada")}, {6})));
    // Leaving has dropped the mark for R1, so the same figure of 6 is granted in full. With the
    // mark kept, the difference would be 0.
    EXPECT_EQ(game.credits(), afterFirstRoom + 6);
}

TEST_F(ClientTest, AServerErrorBecomesCodeAndDisplayTextWithoutAnAlertForOrdinaryCodes)
{
    connectAndAck();
    transport().deliver(ServerMessage::error({QStringLiteral("extra_turns_limit"), QStringLiteral("limit %1"), {QStringLiteral("2")}}));
    // Alerts are shown from the scheduler, not while the message is handled. Without this run the
    // empty alert list below would prove nothing.
    test.scheduler.runPending();
    // The last error joins the code and the filled-in text with a bar: "limit %1" with the
    // argument 2 becomes "limit 2".
    EXPECT_EQ(client().lastError(), QStringLiteral("extra_turns_limit|limit 2"));
    EXPECT_TRUE(test.alerts.shown.isEmpty());
    EXPECT_EQ(client().connectionState(), QStringLiteral("connected"));
}

TEST_F(ClientTest, AnInviteCodeErrorShowsTheAlertAndFramesWaitUntilItCloses)
{
    for (const QString& code : {QStringLiteral("invalid_invite_code"), QStringLiteral("invite_code_required")}) {
        SCOPED_TRACE(code.toStdString());
        // Both passes share one fixture, so the first pass's alert has to be removed by hand. The
        // lobby is not reset here: the second pass relies on the new connection emptying the list
        // that the first pass filled.
        test.alerts.shown.clear();
        connectAndAck();
        transport().deliver(ServerMessage::error({code, QStringLiteral("server_invite_code_required"), {}}));
        // Arrives while the alert is still pending. The client must hold this frame back and apply
        // it only after the alert has closed.
        transport().deliver(ServerMessage::roomsList({{room("R1", 1, 2)}, 4}));
        EXPECT_TRUE(test.alerts.shown.isEmpty()); // shown on the next turn
        EXPECT_TRUE(client().availableRooms().isEmpty());

        // Starts without a value, so the comparison with 0 below also fails if the alert callback
        // never ran.
        std::optional<qsizetype> roomsWhileShown;
        test.alerts.onShow = [&](const AlertRequest&) { roomsWhileShown = client().availableRooms().size(); };
        test.scheduler.runPending();
        // The callback refers to a variable of this loop pass, so it has to be removed before the
        // pass ends.
        test.alerts.onShow = nullptr;

        ASSERT_EQ(test.alerts.shown.size(), 1);
        EXPECT_EQ(test.alerts.shown[0], (AlertRequest{AlertStyle::Warning, QStringLiteral("private_room_password_error_title"),
                                                      QStringLiteral("server_invite_code_required"), {QStringLiteral("alert_ok")}, std::nullopt, {}}));
        EXPECT_EQ(roomsWhileShown, 0);
        // The held frame is applied within the same scheduler run that showed the alert; no
        // further message is needed to release it.
        EXPECT_EQ(client().availableRooms().size(), 1);
        EXPECT_EQ(client().connectionState(), QStringLiteral("connected"));
        EXPECT_EQ(client().lastError(), code + QStringLiteral("|server_invite_code_required"));
    }
}

TEST_F(ClientTest, ABanShowsTheAlertAndThenDisconnects)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    transport().deliver(ServerMessage::error({QStringLiteral("player_banned"), QStringLiteral("banned for %1"), {QStringLiteral("spam")}}));
    // Waits behind the ban alert. Its count of 99 would show up below if held frames were still
    // applied after the disconnect.
    transport().deliver(ServerMessage::roomsList({{}, 99}));

    std::optional<QString> errorWhileShown;
    // The error has to be captured while the alert is open, because the disconnect that follows
    // clears it.
    test.alerts.onShow = [&](const AlertRequest&) { errorWhileShown = client().lastError(); };
    test.scheduler.runPending();

    ASSERT_EQ(test.alerts.shown.size(), 1);
    EXPECT_EQ(test.alerts.shown[0].message, QStringLiteral("server_player_banned_title"));
    EXPECT_EQ(test.alerts.shown[0].informativeText, QStringLiteral("banned for spam"));
    EXPECT_EQ(test.alerts.shown[0].style, AlertStyle::Warning);
    EXPECT_EQ(errorWhileShown, QStringLiteral("player_banned|banned for spam"));
    EXPECT_EQ(client().connectionState(), QStringLiteral("disconnected"));
    EXPECT_TRUE(client().lastError().isEmpty());
    EXPECT_TRUE(client().roomCode().isEmpty());
    EXPECT_EQ(client().connectedUserCount(), 0); // the held frame died with the session
    EXPECT_FALSE(transport().hasTask());
}

TEST_F(ClientTest, ABanAlertOfAnEndedSessionDoesNotCloseTheNextOne)
{
    connectAndAck();
    transport().deliver(ServerMessage::error({QStringLiteral("player_banned"), QStringLiteral("banned"), {}}));
    // Starts a new session before the pending alert has run. The alert is still shown, but the
    // disconnect that belongs to it must notice that its session is over; otherwise it would
    // cancel this connection, and the state would be disconnected instead of connecting.
    client().connect(QUrl(QStringLiteral("ws://127.0.0.1:3/ws")), QStringLiteral("Ada"));
    test.scheduler.runPending();
    EXPECT_EQ(test.alerts.shown.size(), 1);
    EXPECT_EQ(client().connectionState(), QStringLiteral("connecting"));
    EXPECT_TRUE(transport().hasTask());
}

TEST_F(ClientTest, AFrameThatDoesNotDecodeOnlySetsTheLastError)
{
    connectAndAck();
    joinRoom(QStringLiteral("R1"));
    // One frame for each way to fail: a known type without its payload, an unknown type, and text
    // that is not JSON.
    const QString frames[] = {
        QStringLiteral("{\"type\":\"hello_ack\"}"),
        QStringLiteral("{\"type\":\"teleport\",\"payload\":{}}"),
        QStringLiteral("not json"),
    };
    for (const QString& frame : frames) {
        // A fresh recorder for each frame, so every failure has to announce lastError by itself
        // and nothing else, which also rules out a change of connection state.
        ChangeRecorder changes(client());
        transport().deliverText(frame);
        EXPECT_EQ(changes.names, QStringList{"lastError"});
        EXPECT_TRUE(client().lastError().startsWith(QStringLiteral("Decoding error: "))) << client().lastError().toStdString();
    }
    EXPECT_EQ(client().roomCode(), QStringLiteral("R1"));
    EXPECT_EQ(client().connectionState(), QStringLiteral("connected"));
}

TEST_F(ClientTest, BinaryFramesAreReadAsUtf8AndDroppedOtherwise)
{
    connectAndAck();
    ChangeRecorder changes(client());
    // The byte 0xff cannot occur in UTF-8. Such a frame is dropped without a trace, unlike a text
    // frame that fails to decode, which sets lastError.
    transport().deliverBinary(QByteArray("{\"type\":\"rooms_list\",\"payload\":{\"rooms\":[],\"connectedUserCount\":\xff}}"));
    EXPECT_TRUE(changes.names.isEmpty());
    transport().deliverBinary(encode(ServerMessage::roomsList({{}, 12})).value());
    EXPECT_EQ(client().connectedUserCount(), 12);
    // A pong carries no payload and must still decode, so the last error stays empty.
    transport().deliverBinary(QByteArray("{\"type\":\"pong\"}"));
    EXPECT_TRUE(client().lastError().isEmpty());
}

TEST_F(ClientTest, InviteCodesAndRejoinTokensNeverReachTheConsole)
{
    // Has to exist before the connection is made, so that the lines logged during the handshake
    // are checked too.
    ConsoleCapture console;
    connectAndAck();
    const QUuid token = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    transport().deliverText(QStringLiteral("{\"type\":\"room_created\",\"payload\":{\"roomCode\":\"R1\",\"playerId\":\"%1\","
                                           "\"rejoinToken\":\"%2\",\"isPrivate\":true,\"inviteCode\":\"S3CR3T\"}}")
                                .arg(connectionId.toString(QUuid::WithoutBraces), token.toString(QUuid::WithoutBraces)));
    // Stops the test if the client did not take the invite code. The frames below rely on the
    // client knowing the secrets it has to hide.
    ASSERT_EQ(client().currentInviteCode(), QStringLiteral("S3CR3T"));
    // Later frames that quote the secrets elsewhere, decodable or not.
    transport().deliver(ServerMessage::systemMessage({QStringLiteral("R1"), QStringLiteral("k"), {QStringLiteral("code s3cr3t")}, noon}));
    transport().deliverText(QStringLiteral("{\"type\":\"room_joined\",\"payload\":{\"invite\\u0043ode\":\"S3CR3T\"}}"));
    // Has no closing brace and so is not valid JSON. Hiding the token must work on text that
    // cannot be parsed.
    transport().deliverText(QStringLiteral("{\"rejoinToken\":\"%1\"").arg(token.toString(QUuid::WithoutBraces)));

    const QString all = console.lines().join(QLatin1Char('\n'));
    // These three checks show that frames are logged and stay readable apart from the secrets.
    // Without them, the absence checks below would also pass on an empty log.
    EXPECT_TRUE(all.contains(QStringLiteral("RAW WS MESSAGE:")));
    EXPECT_TRUE(all.contains(QStringLiteral("DECODE FAILED FOR:")));
    EXPECT_TRUE(all.contains(QStringLiteral("\"roomCode\":\"R1\"")));
    EXPECT_FALSE(all.contains(QStringLiteral("S3CR3T"), Qt::CaseInsensitive)) << all.toStdString();
    EXPECT_FALSE(all.contains(token.toString(QUuid::WithoutBraces), Qt::CaseInsensitive)) << all.toStdString();
}

TEST_F(ClientTest, AQueuedSubscriberSeesEveryAssignedValueInOrder)
{
    connectAndAck(QStringLiteral("Ada"));
    QObject subscriber;
    QStringList codes;
    QList<std::optional<VisibleGameState>> states;
    // A queued connection stores a copy of the argument with each emission, so the slot receives
    // the value as it was then. Reading client().roomCode() inside the slot would give the final
    // empty code three times.
    QObject::connect(&client(), &OnlineGameClient::roomCodeChanged, &subscriber, [&](const QString& code) { codes.append(code); },
                     Qt::QueuedConnection);
    QObject::connect(&client(), &OnlineGameClient::gameStateChanged, &subscriber,
                     [&](const std::optional<VisibleGameState>& state) { states.append(state); }, Qt::QueuedConnection);

    const VisibleGameState match = gameState(QStringLiteral("R2"), {QStringLiteral("Ada")});
    joinRoom(QStringLiteral("R1"));
    transport().deliver(ServerMessage::stateUpdate(match));
    transport().deliver(ServerMessage::playerLeft({QStringLiteral("R2"), QStringLiteral("Ada"), QStringLiteral("left")}));
    EXPECT_TRUE(codes.isEmpty()); // not before a later turn of the loop

    // Queued calls run only when the event loop turns, and this turns it by hand.
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, (QStringList{"R1", "R2", ""}));
    // Two entries, not three: joining R1 assigns no game state, so only the update and the leave
    // are announced.
    EXPECT_EQ(states, (QList<std::optional<VisibleGameState>>{match, std::nullopt}));
}
