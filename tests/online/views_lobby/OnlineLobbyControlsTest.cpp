/*
 * Checks the online column: its status light and labels, the connect, room and highscores buttons,
 * the private switch, the invite line and the name field. Tests put the model into a connection
 * state, directly or through the fake server, and then click or type into the real widgets. The
 * outcome is read from the model, from the shared view state and from recorders for sent messages,
 * opened URLs and alerts. These recorders collect over a whole test, so loops empty them before
 * the next click. Connecting and leaving finish through the hand-moved scheduler and deliver(), in
 * that order.
 */
#include "LobbyFixture.h"

#include "app/HighlightedNameField.h"
#include "online/client/ServerEndpoint.h"

#include <QTest>

using Access = MemoryGameOnlineTestAccess;

namespace {

// Sorts a color by hue into broad bands, so a test depends on the impression and not on the exact
// shade. Hue 120 gives green, while 25 lies in a gap and gives other. Grays have hue -1 in Qt and
// also end up as other, as do reds just below 360.
QString lightName(const QColor& color)
{
    const int hue = color.hsvHue();
    if (hue >= 0 && hue < 20)
        return QStringLiteral("red");
    if (hue >= 30 && hue < 70)
        return QStringLiteral("yellow");
    if (hue >= 90 && hue < 170)
        return QStringLiteral("green");
    return QStringLiteral("other");
}

} // namespace

class LobbyControlsTest : public LobbyTest {
protected:
    QString light() { return lightName(child<OnlineStatusLight>("statusLight").color()); }
    QString status() { return child<QLabel>("connectionIndicator").text(); }
    // Expects exactly one alert since the list was last emptied. The size check does not stop the
    // test, so callers must test the pointer for null before reading it. It points into the
    // recorder's list and should not be kept once that list changes.
    const AlertRequest* onlyAlert()
    {
        EXPECT_EQ(tp.alerts.shown.size(), 1);
        return tp.alerts.shown.isEmpty() ? nullptr : &tp.alerts.shown.last();
    }
};

TEST_F(LobbyControlsTest, EachConnectionStateSetsLightTextLabelsAndWhatCanBeUsed)
{
    // One row per connection state, with the light, the text, the label of the connect button and
    // which inputs accept use.
    struct Case {
        OnlineConnectionState connection;
        const char* light;
        QString status;
        const char* connectKey;
        bool nameEditable, privateSwitchable, roomsUsable;
    };
    const QString code = QStringLiteral("R7");
    // Three rules vary separately. The name can be edited just while disconnected, the private
    // switch works while connecting or in the lobby but not inside a room, and the room buttons
    // work in all states but disconnected.
    const Case cases[] = {
        {OnlineConnectionState::disconnected(), "red", L("connection_disconnected"), "connect_button", true, false, false},
        {OnlineConnectionState::connecting(), "yellow", L("connection_connecting"), "leave_button", false, true, true},
        {OnlineConnectionState::connected(), "green", L("connection_connected"), "leave_button", false, true, true},
        {OnlineConnectionState::inRoom(code), "green", L("connection_in_room", {code}), "leave_button", false, false, true},
        {OnlineConnectionState::inMatch(code), "green", L("connection_in_match", {code}), "leave_button", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        // Jumps straight to the state, so a row does not depend on a real path from the row before
        // it.
        Access::setConnection(*game, c.connection);
        EXPECT_EQ(light(), QString::fromLatin1(c.light));
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(text("connectButton"), L(c.connectKey));
        // Enabled in all five states, because the same button either connects or leaves.
        EXPECT_TRUE(enabled("connectButton"));
        EXPECT_EQ(enabled("onlineNameField"), c.nameEditable);
        EXPECT_EQ(enabled("privateRoomCheckbox"), c.privateSwitchable);
        EXPECT_EQ(enabled("roomButton"), c.roomsUsable);
        EXPECT_EQ(enabled("openRoomsButton"), c.roomsUsable);
    }
}

TEST_F(LobbyControlsTest, ConnectingUsesTheTrimmedOnlineNameElseTheTrimmedSoloName)
{
    // A stored address gives the URL check below a known value.
    tp.settings.setText(QString::fromLatin1(ServerEndpoint::serverURLKey), QStringLiteral("wss://play.example.test/ws"));
    // Two spaces trim to nothing, so the solo name is used instead, itself trimmed from " Ann " to
    // "Ann".
    typeOnlineName(QStringLiteral("  "));
    game->setPlayerName(QStringLiteral(" Ann "));
    // Versus mode and both flags are turned on so that the checks after the click can show that
    // connecting resets them.
    game->setIsVersusMode(true);
    game->setHasActivatedExtraTurnThisRound(true);
    game->setHasUsedRevealPairThisMatch(true);

    click("connectButton");
    ASSERT_EQ(transport->openedURLs.size(), 1);
    EXPECT_EQ(transport->openedURLs.last(), QUrl(QStringLiteral("wss://play.example.test/ws")));
    EXPECT_EQ(game->onlinePlayerName(), QStringLiteral("Ann"));
    // The fake server has not accepted yet, so the state stops at connecting.
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::connecting());
    EXPECT_FALSE(game->isVersusMode());
    EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
    EXPECT_TRUE(tp.alerts.shown.isEmpty());

    // A typed online name wins over the solo name.
    click("connectButton"); // leaves
    // Leaving takes effect after the scheduler has moved and the pending work is delivered.
    // Without both steps the next click could still mean leave instead of connect.
    tp.scheduler.advance(300ms);
    deliver();
    ASSERT_EQ(game->onlineConnectionState(), OnlineConnectionState::disconnected());
    // The newline must be trimmed as well as the space. The solo name is still " Ann ", so "Zed"
    // proves which one takes priority.
    typeOnlineName(QStringLiteral(" Zed\n"));
    click("connectButton");
    EXPECT_EQ(game->onlinePlayerName(), QStringLiteral("Zed"));
}

TEST_F(LobbyControlsTest, ConnectingWithoutANameResetsTheFlagsAndShowsOnlyTheNameAlert)
{
    // A space and a tab trim to nothing and no online name was typed, so neither source yields a
    // name.
    game->setPlayerName(QStringLiteral(" \t"));
    game->setIsVersusMode(true);
    game->setHasActivatedExtraTurnThisRound(true);
    game->setHasUsedRevealPairThisMatch(true);

    click("connectButton");
    // The resets happen even though the attempt is refused, so they must not depend on a valid
    // name.
    EXPECT_FALSE(game->isVersusMode());
    EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
    const AlertRequest* alert = onlyAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->style, AlertStyle::Warning);
    EXPECT_EQ(alert->message, L("online_name_required_title"));
    EXPECT_EQ(alert->informativeText, L("online_name_required_message"));
    EXPECT_EQ(alert->buttons, QStringList{L("alert_ok")});
    // The refusal comes before any connection is opened and before the game leaves local mode.
    EXPECT_TRUE(transport->openedURLs.isEmpty());
    EXPECT_EQ(game->gameMode(), GameMode::local);
}

TEST_F(LobbyControlsTest, PressingLeaveWhileConnectingDisconnects)
{
    typeOnlineName(QStringLiteral("Ada"));
    click("connectButton");
    ASSERT_EQ(game->onlineConnectionState(), OnlineConnectionState::connecting());
    EXPECT_EQ(text("connectButton"), L("leave_button"));
    EXPECT_EQ(light(), QStringLiteral("yellow"));

    // The second press of the same button now means leave, even though no connection was
    // established.
    click("connectButton");
    tp.scheduler.advance(300ms);
    deliver();
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::disconnected());
    // The transport has to let go of its pending connection too; a changed label alone would not
    // show that.
    EXPECT_FALSE(transport->hasTask());
    EXPECT_EQ(text("connectButton"), L("connect_button"));
    EXPECT_EQ(game->gameMode(), GameMode::local);
}

TEST_F(LobbyControlsTest, CreatingARoomSendsNameRoundsBoardDeckAndThePrivateSwitch)
{
    // storedRounds is the value in the settings, with std::nullopt for a missing key, and rounds
    // is what must be sent.
    struct Case {
        std::optional<qint64> storedRounds;
        qint64 rounds;
    };
    connectAs(QStringLiteral("Ada"));
    // Stored once before the loop, as the deck size stays the same while the rounds vary.
    tp.settings.setInteger(QStringLiteral("AmountCards"), 3);
    typeOnlineName(QStringLiteral(" Ada "));
    // Missing, zero and negative values all become 1, so a room has at least one round: -4 is sent
    // as 1, while 12 goes through unchanged.
    for (const Case c : {Case{std::nullopt, 1}, Case{0, 1}, Case{-4, 1}, Case{12, 12}}) {
        SCOPED_TRACE(c.rounds);
        if (c.storedRounds)
            tp.settings.setInteger(QStringLiteral("AmountRounds"), *c.storedRounds);
        else
            tp.settings.remove(QStringLiteral("AmountRounds"));
        // Otherwise lastSent() could return the payload of the previous pass.
        transport->sent.clear();
        // The test sends no roomCreated answer, so the player stays in the lobby and the button
        // goes on creating in the next pass.
        click("roomButton");
        const std::optional<CreateRoomPayload> sent = lastSent<CreateRoomPayload>();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->playerName, QStringLiteral("Ada"));
        EXPECT_EQ(sent->rounds, c.rounds);
        EXPECT_EQ(sent->deckSize, 3);
        EXPECT_EQ(sent->deckName, QStringLiteral("Animals"));
        EXPECT_FALSE(sent->isPrivate);
    }

    game->setIsVersusMode(true);
    // The tick must reach the shared state at once, since no deliver() runs before the check.
    child<QCheckBox>("privateRoomCheckbox").click();
    EXPECT_TRUE(state->createPrivateRoom());
    transport->sent.clear();
    click("roomButton");
    ASSERT_TRUE(lastSent<CreateRoomPayload>());
    EXPECT_TRUE(lastSent<CreateRoomPayload>()->isPrivate);
    // Creating a room turns versus mode off, just as connecting does.
    EXPECT_FALSE(game->isVersusMode());
}

TEST_F(LobbyControlsTest, PhotoAndFolderDecksAreRefusedAfterTheNameTest)
{
    // The deck and name to try, with the keys of the alert title and text that must appear.
    struct Case {
        const char* deck;
        const char* name;
        const char* alertTitle;
        const char* alertInfo;
    };
    // A photo deck is recognized with or without an album after the colon. The last two rows break
    // both rules at once and expect the name alert, which fixes the order of the tests: name
    // first, then deck.
    const Case cases[] = {
        {"iPhoto", "Ada", "online_iphoto_not_supported_title", "online_iphoto_not_supported_info"},
        {"iPhoto: Holiday", "Ada", "online_iphoto_not_supported_title", "online_iphoto_not_supported_info"},
        {"Custom Folder", "Ada", "online_custom_folder_not_supported_title", "online_custom_folder_not_supported_info"},
        {"iPhoto: Holiday", "  ", "online_name_required_title", "online_name_required_message"},
        {"Custom Folder", "", "online_name_required_title", "online_name_required_message"},
    };
    connectAs(QStringLiteral("Ada"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deck) + " / '" + c.name + "'");
        tp.settings.setText(QStringLiteral("CardDeck"), QString::fromUtf8(c.deck));
        typeOnlineName(QString::fromUtf8(c.name));
        // Clears the solo name, which would otherwise stand in for a blank online name and lead to
        // the deck alert.
        game->setPlayerName(QString());
        // onlyAlert() counts all recorded alerts, so those of the previous row have to go.
        tp.alerts.shown.clear();
        transport->sent.clear();
        click("roomButton");
        const AlertRequest* alert = onlyAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message, L(c.alertTitle));
        EXPECT_EQ(alert->informativeText, L(c.alertInfo));
        EXPECT_EQ(alert->buttons, QStringList{L("alert_ok")});
        // A refused room must not reach the server.
        EXPECT_TRUE(transport->sent.isEmpty());
    }
}

TEST_F(LobbyControlsTest, TheRoomButtonClosesOnlyForTheExactHostOfTheListedRoom)
{
    connectAs(QStringLiteral("Ada"));
    typeOnlineName(QStringLiteral("Ada"));
    EXPECT_EQ(text("roomButton"), L("create_room_button"));
    // This puts Ada into ROOM1 without a lobby list, so having created the room does not yet make
    // her its host for the button.
    createdRoom(false);
    ASSERT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));

    struct Case {
        QList<RoomListEntry> lobby;
        const char* key;
    };
    // Closing needs an entry with this room's code whose host equals the player's name, including
    // case: "ada" is not "Ada". Hosting OTHER does not count for ROOM1 either, and an empty list
    // falls back to leaving.
    const Case cases[] = {
        {{}, "leave_room_button"},
        {{lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("ada"))}, "leave_room_button"},
        {{lobbyRoom(QStringLiteral("OTHER"), QStringLiteral("Ada")), lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Bob"))},
         "leave_room_button"},
        {{lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Ada"))}, "close_room_button"},
        // The first entry of the room decides.
        {{lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Ada")), lobbyRoom(QStringLiteral("ROOM1"), QStringLiteral("Bob"))},
         "close_room_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The player stays in ROOM1 throughout, so the label has to follow the newest list by
        // itself.
        lobbyLists(c.lobby);
        EXPECT_EQ(text("roomButton"), L(c.key));
    }
}

TEST_F(LobbyControlsTest, LeavingARoomForgetsTheRejoinAndKeepsThePrivateSwitch)
{
    connectAs(QStringLiteral("Ada"));
    typeOnlineName(QStringLiteral("Ada"));
    // Ticked before the room exists, because the switch is disabled inside a room and a click
    // would then do nothing.
    child<QCheckBox>("privateRoomCheckbox").click();
    createdRoom(true, QStringLiteral("K3Y"));
    EXPECT_FALSE(enabled("privateRoomCheckbox"));
    // Leftover rejoin data from an older match, which leaving by this button must clear. Leaving
    // through the end button during a match stores new data instead.
    state->setShowRejoinMatchButton(true);
    state->setLastMatchRoomCode(QStringLiteral("OLD"));
    state->setLastMatchInviteCode(QStringLiteral("OLDKEY"));

    // No lobby list names Ada as host, so this click leaves the room and does not close it.
    click("roomButton");
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});
    EXPECT_FALSE(state->showRejoinMatchButton());
    EXPECT_TRUE(state->lastMatchRoomCode().isEmpty());
    EXPECT_TRUE(state->lastMatchInviteCode().isEmpty());
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::connected());
    // The tick survives the stay in the room, so the next room would be private again unless the
    // player changes it.
    EXPECT_TRUE(child<QCheckBox>("privateRoomCheckbox").isChecked());
    EXPECT_TRUE(enabled("privateRoomCheckbox"));
}

TEST_F(LobbyControlsTest, OnlyTheCreatorOfAPrivateRoomSeesItsInviteCodeAsPlainText)
{
    connectAs(QStringLiteral("Ada"));
    EXPECT_FALSE(shown("inviteLine"));
    // The markup in the code would turn into bold text in a label that detects rich text. It has
    // to appear letter for letter, so that the player can pass it on.
    const QString code = QStringLiteral("<b>K3Y</b>");
    createdRoom(true, code);
    ASSERT_TRUE(shown("inviteLine"));
    EXPECT_EQ(child<QLabel>("inviteLine").text(), L("Passwort: %@", {code}));
    EXPECT_EQ(child<QLabel>("inviteLine").textFormat(), Qt::PlainText);

    // Back in the lobby the line goes, although the client still holds the code.
    click("roomButton");
    EXPECT_FALSE(shown("inviteLine"));

    // A player who joined a private room has no invite code.
    connectAs(QStringLiteral("Bob"));
    // The message marks ROOM2 as private but leaves both optional values empty. Ada's earlier code
    // must not show up here for Bob.
    serverSends(ServerMessage::roomJoined({QStringLiteral("ROOM2"), {QStringLiteral("Ada"), QStringLiteral("Bob")},
                                           std::nullopt, std::nullopt, true}));
    ASSERT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM2")));
    EXPECT_FALSE(shown("inviteLine"));
}

TEST_F(LobbyControlsTest, OpeningTheRoomsAsksForTheListAndShowsTheBrowser)
{
    connectAs(QStringLiteral("Ada"));
    game->setIsVersusMode(true);
    click("openRoomsButton");
    // The request goes out with the click, so the browser gets a current list.
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("list_rooms")});
    // The browser is not part of this window; opening it means setting this flag in the shared
    // state.
    EXPECT_TRUE(state->showingRoomBrowser());
    EXPECT_FALSE(game->isVersusMode());
}

TEST_F(LobbyControlsTest, TheNameFieldEditsTheOnlineNameAndFollowsIt)
{
    auto& field = child<HighlightedNameField>("onlineNameField");
    EXPECT_TRUE(field.placeholderText().isEmpty());
    // Typing goes through real key events, so this covers the path from field to state and not
    // just a setText() call.
    field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("Ada"));
    EXPECT_EQ(state->onlinePlayerName(), QStringLiteral("Ada"));
    // The other direction: a change made elsewhere in the state must replace the text already
    // typed.
    state->setOnlinePlayerName(QStringLiteral("Bob"));
    EXPECT_EQ(field.text(), QStringLiteral("Bob"));
}

TEST_F(LobbyControlsTest, TheHighscoresButtonOpensTheStoredPageOrTheDefaultAndNothingElse)
{
    const QString key = QString::fromLatin1(ServerEndpoint::highscoresURLKey);
    const QString page = QStringLiteral("https://scores.example.test/extern/velquorin/online-highscores.html");
    // stored is the settings value, or std::nullopt for a missing key. opened is the page that
    // must open, or std::nullopt if none may.
    struct Case {
        std::optional<QString> stored;
        std::optional<QUrl> opened;
    };
    // Just a missing key leads to the default page. A stored value that is not an https URL with a
    // host opens nothing, and does not fall back to the default.
    const Case cases[] = {
        {std::nullopt, ServerEndpoint::defaultHighscoresURL()},
        {page, QUrl(page)},
        {QStringLiteral("http://scores.example.test/page.html"), std::nullopt},
        {QStringLiteral("https:///no-host"), std::nullopt},
        {QStringLiteral("not a url at all %%"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(absent)")).toStdString());
        if (c.stored)
            tp.settings.setText(key, *c.stored);
        else
            tp.settings.remove(key);
        tp.workspace.opened.clear();
        click("onlineHighscoresButton");
        // Compares the whole list, so a second page opened by the same click would fail too.
        EXPECT_EQ(tp.workspace.opened, c.opened ? QList<QUrl>{*c.opened} : QList<QUrl>{});
    }
}
