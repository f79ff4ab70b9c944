/*
 * Checks what the end, rejoin and rematch buttons do to the model, to the shared view state and to
 * the messages sent. A test first brings the model into a room or match, mostly through messages
 * from the fake server, then clicks a real widget and reads the results back. The fixture's
 * createdRoom() and matchGoes() empty the list of sent messages, so a later sentTypes() shows what
 * the click caused. What the remembered rejoin data holds after a match depends on who ends it: a
 * local player, a guest or the listed host.
 */
#include "LobbyFixture.h"

using Access = MemoryGameOnlineTestAccess;

class EndGameTest : public LobbyTest {
protected:
    // Fills the rejoin data with values that match no room used here, so a later check can tell
    // untouched data from data that was overwritten or cleared.
    void rememberOldRejoin()
    {
        state->setShowRejoinMatchButton(true);
        state->setLastMatchRoomCode(QStringLiteral("OLD"));
        state->setLastMatchInviteCode(QStringLiteral("OLDKEY"));
    }
    // Compares the three rejoin values together. Pass QString() for a code that should be gone: Qt
    // treats a null and an empty string as equal, so either one passes.
    void expectRejoin(bool shown, const QString& roomCode, const QString& inviteCode)
    {
        EXPECT_EQ(state->showRejoinMatchButton(), shown);
        EXPECT_EQ(state->lastMatchRoomCode(), roomCode);
        EXPECT_EQ(state->lastMatchInviteCode(), inviteCode);
    }
    // The rejoin button sends this player back into the kept room.
    void rejoinSends(const QString& name, const std::optional<QString>& inviteCode)
    {
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(shown("rejoinButton"));
        // Without this, lastSent() could find a join from earlier in the test and pass although
        // the click sent nothing.
        transport->sent.clear();
        click("rejoinButton");
        const std::optional<JoinRoomPayload> sent = lastSent<JoinRoomPayload>();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->playerName, name);
        EXPECT_EQ(sent->roomCode, QStringLiteral("ROOM1"));
        // Both sides are optionals, so std::nullopt demands a payload without a code; an empty
        // string in it would fail.
        EXPECT_EQ(sent->inviteCode, inviteCode);
        // The button goes with the click itself, as the test sends no server reply, while the room
        // code stays remembered.
        EXPECT_FALSE(shown("rejoinButton"));
        EXPECT_EQ(state->lastMatchRoomCode(), QStringLiteral("ROOM1"));
    }
};

TEST_F(EndGameTest, ALocalGameEndsInTheModelAndLeavesTheRejoinAlone)
{
    for (bool versus : {false, true}) {
        SCOPED_TRACE(versus);
        game->setIsVersusMode(versus);
        game->setPlayerName(QStringLiteral("Ada"));
        game->setPlayerOneName(QStringLiteral("Ada"));
        game->setPlayerTwoName(QStringLiteral("Bob"));
        // In the second pass this also proves that the first one left no running game behind.
        EXPECT_FALSE(shown("endGameButton"));
        game->startNewGame();
        ASSERT_TRUE(game->isGameActive());
        rememberOldRejoin();
        // Set after startNewGame(), so that the false values below must come from ending the game
        // and not from starting it.
        game->setHasActivatedExtraTurnThisRound(true);
        game->setHasUsedRevealPairThisMatch(true);

        click("endGameButton");
        EXPECT_FALSE(game->isGameActive());
        EXPECT_FALSE(shown("endGameButton"));
        EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
        EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
        expectRejoin(true, QStringLiteral("OLD"), QStringLiteral("OLDKEY"));
        EXPECT_TRUE(transport->sent.isEmpty());
    }
}

TEST_F(EndGameTest, AGuestLeavesAPublicMatchAndMayRejoinOnceBackInTheLobby)
{
    connectAs(QStringLiteral("Bob"));
    typeOnlineName(QStringLiteral("Bob"));
    joinRoom();
    // The list names Ada as host of ROOM1, which makes Bob a guest: his end button leaves the room
    // instead of ending the match for it.
    lobbyLists({lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Ada"))});
    matchGoes();
    ASSERT_TRUE(shown("endGameButton"));
    EXPECT_FALSE(shown("rejoinButton"));
    game->setHasUsedRevealPairThisMatch(true);

    click("endGameButton");
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});
    // The room is public, so there is a room code to remember but no invite code.
    expectRejoin(true, QStringLiteral("ROOM1"), QString());
    ASSERT_EQ(game->onlineConnectionState(), OnlineConnectionState::connected());
    EXPECT_TRUE(enabled("rejoinButton"));

    // While disconnected or connecting again it waits, disabled; while in another room it stays hidden.
    for (const OnlineConnectionState& waiting :
         {OnlineConnectionState::disconnected(), OnlineConnectionState::connecting()}) {
        // Sets the state directly, without server traffic, so the remembered ROOM1 stays as it is
        // and just the connection varies.
        Access::setConnection(*game, waiting);
        EXPECT_TRUE(shown("rejoinButton"));
        EXPECT_FALSE(enabled("rejoinButton"));
    }
    Access::setConnection(*game, OnlineConnectionState::inRoom(QStringLiteral("ROOM9")));
    EXPECT_FALSE(shown("rejoinButton"));
    // Back in the lobby, because the fixture's click() refuses a button that is hidden or
    // disabled.
    Access::setConnection(*game, OnlineConnectionState::connected());

    game->setHasActivatedExtraTurnThisRound(true);
    rejoinSends(QStringLiteral("Bob"), std::nullopt);
    EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
}

TEST_F(EndGameTest, ThePrivateRoomsCreatorMissingFromTheLobbyLeavesWithTheInviteCode)
{
    connectAs(QStringLiteral("Ada"));
    typeOnlineName(QStringLiteral("Ada"));
    // No lobby list follows, so nothing names Ada as host. She is treated like a guest and leaves,
    // although she created the room.
    createdRoom(true, QStringLiteral("K3Y"));
    matchGoes();

    click("endGameButton");
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});
    expectRejoin(true, QStringLiteral("ROOM1"), QStringLiteral("K3Y"));
    // The code kept on leaving has to travel with the join, as the room is private.
    rejoinSends(QStringLiteral("Ada"), QStringLiteral("K3Y"));
}

TEST_F(EndGameTest, AGuestOfAPrivateRoomKeepsNoInviteCode)
{
    connectAs(QStringLiteral("Bob"));
    typeOnlineName(QStringLiteral("Bob"));
    // The room is private, but both optional values of the message are empty, so Bob has no code
    // that could be remembered. The rejoin is still offered.
    serverSends(ServerMessage::roomJoined({QStringLiteral("ROOM1"), {QStringLiteral("Ada"), QStringLiteral("Bob")},
                                           std::nullopt, std::nullopt, true}));
    matchGoes();
    click("endGameButton");
    expectRejoin(true, QStringLiteral("ROOM1"), QString());
}

TEST_F(EndGameTest, TheHostEndsTheMatchKeepsTheRoomAndForgetsTheRejoin)
{
    connectAs(QStringLiteral("Ada"));
    typeOnlineName(QStringLiteral("Ada"));
    createdRoom(false);
    // This entry makes Ada the host: room code and host name both match. Without it the click
    // would send leave_room, as for the creator missing from the lobby.
    lobbyLists({lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Ada"))});
    matchGoes();
    // Old data is put in place so that the empty values below show a real clearing.
    rememberOldRejoin();
    // A copy taken before the click, to prove that ending the match leaves the cards as they were.
    const QList<MemoryCard> board = game->cards();

    click("endGameButton");
    expectRejoin(false, QString(), QString());
    // Nothing goes out at once. The fresh room list is requested later, on the scheduler.
    EXPECT_TRUE(transport->sent.isEmpty());
    EXPECT_FALSE(game->isGameActive());
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    EXPECT_EQ(game->cards(), board);
    EXPECT_FALSE(shown("endGameButton"));
    EXPECT_EQ(text("roomButton"), L("close_room_button"));
    // The test's scheduler moves by hand, so the delayed request appears now without real waiting.
    tp.scheduler.advance(300ms);
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("list_rooms")});
}

TEST_F(EndGameTest, TheRematchBlockShowsAfterAFinishedMatchWhileInTheRoom)
{
    EXPECT_FALSE(shown("rematchBlock"));
    connectAs(QStringLiteral("Ada"));
    joinRoom();
    matchGoes(false);
    EXPECT_FALSE(shown("rematchBlock"));
    matchGoes(true);
    EXPECT_TRUE(shown("rematchBlock"));
    Access::setConnection(*game, OnlineConnectionState::inMatch(QStringLiteral("ROOM1")));
    EXPECT_TRUE(shown("rematchBlock"));
    // The finished match is still in the model here, so leaving the room is enough to hide the
    // block.
    Access::setConnection(*game, OnlineConnectionState::connected());
    EXPECT_FALSE(shown("rematchBlock"));
    // Returns to the room first, so that the switch to local mode alone must hide the block.
    Access::setConnection(*game, OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    Access::setGameMode(*game, GameMode::local);
    EXPECT_FALSE(shown("rematchBlock"));
}

TEST_F(EndGameTest, TheRematchSetChoosesBetweenAnswerWaitingAndRequest)
{
    // One row per rematch situation. The requested list holds player indices: Ada is 0 and Bob is
    // 1, by their order in the joined room.
    struct Case {
        const char* name;
        QList<qint64> requested;
        bool answer;
        // Null in the rows that expect the answer group, where the branch reading it is not taken.
        const char* requestKey;
        bool requestEnabled;
    };
    // The own index is looked at first. For Ada, {1} means that Bob asked and she may answer,
    // while {0, 1} contains her own 0 and so shows the waiting button, although Bob asked too.
    const Case cases[] = {
        {"Ada", {1}, true, nullptr, false},
        {"Ada", {0, 1}, false, "waiting_for_rematch_button", false},
        {"Ada", {0}, false, "waiting_for_rematch_button", false},
        {"Ada", {}, false, "request_rematch_button", true},
        {"Bob", {0}, true, nullptr, false},
        // No own index: never the answer, always a request that can be made.
        {"Cleo", {1}, false, "request_rematch_button", true},
        {"Cleo", {0, 1}, false, "request_rematch_button", true},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name + (" " + QString::number(c.requested.size())).toStdString());
        connectAs(name);
        // The same two names in each pass, so Cleo is in neither place and gets no index.
        joinRoom(QStringLiteral("ROOM1"), {QStringLiteral("Ada"), QStringLiteral("Bob")});
        matchGoes(true, c.requested);
        ASSERT_TRUE(shown("rematchBlock"));
        EXPECT_EQ(shown("rematchAnswerGroup"), c.answer);
        EXPECT_EQ(shown("requestRematchButton"), !c.answer);
        if (c.answer) {
            EXPECT_EQ(text("acceptRematchButton"), L("accept_rematch_button"));
            EXPECT_EQ(text("declineRematchButton"), L("decline_rematch_button"));
            EXPECT_EQ(child<QLabel>("rematchHint").text(), L("opponent_requested_rematch_hint"));
        } else {
            EXPECT_EQ(text("requestRematchButton"), L(c.requestKey));
            EXPECT_EQ(enabled("requestRematchButton"), c.requestEnabled);
        }
    }
}

TEST_F(EndGameTest, AskingOrAcceptingSendsTheRequestAndDecliningSendsTheDecline)
{
    connectAs(QStringLiteral("Ada"));
    joinRoom();
    matchGoes(true);
    game->setHasActivatedExtraTurnThisRound(true);
    game->setHasUsedRevealPairThisMatch(true);
    click("requestRematchButton");
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("rematch_request")});
    EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
    // The button waits for the server's answer, not for the click.
    EXPECT_EQ(text("requestRematchButton"), L("request_rematch_button"));

    // Index 1 is the opponent, so the answer group replaces the request button. The call also
    // empties the sent list, so the next check sees just the message from accepting.
    matchGoes(true, {1});
    game->setHasUsedRevealPairThisMatch(true);
    click("acceptRematchButton");
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("rematch_request")});
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());

    // No matchGoes() comes between accepting and declining, so the list has to be emptied by hand.
    transport->sent.clear();
    click("declineRematchButton");
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("rematch_decline")});
    // Declining does not touch the local set. The answer group therefore stays until a new state
    // arrives from the server.
    EXPECT_EQ(game->onlineRematchRequestedPlayerIndices(), QSet<qint64>{1});
    EXPECT_TRUE(shown("rematchAnswerGroup"));

    // Once the server holds this player's request, the request waits, disabled, until it no longer does.
    matchGoes(true, {0, 1});
    EXPECT_FALSE(enabled("requestRematchButton"));
    matchGoes(true, {});
    EXPECT_TRUE(enabled("requestRematchButton"));
}
