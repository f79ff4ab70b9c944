/*
 * Tests the sheet that lists the open rooms, filters them and joins one. Room lists arrive as
 * server messages and go through the model to the sheet, and the tests read its rows or operate
 * its pickers and buttons. Joining runs from a row's button through the name check and, for
 * private rooms, the invite code prompt to a join message. Time comes from a test scheduler and
 * alerts are answered from a prepared list, so nothing waits. The sheet takes its connection when
 * it is built, so tests connect before opening it unless that is the point.
 */
#include "../bridge/BridgeTestSupport.h"

#include "app/ContentViewState.h"
#include "online/match/ui/OnlineRoomBrowserSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Privacy = OnlineRoomBrowserSheet::PrivateRoomFilter;
using Status = OnlineRoomBrowserSheet::RoomStatusFilter;

namespace {

// The defaults describe a room with a free place, one player of two, so a test names just the
// values it is about.
RoomListEntry room(const QString& code, const QString& host, const QString& deck, const QString& status, bool isPrivate,
                   qint64 players = 1, qint64 maxPlayers = 2, qint64 rounds = 3, qint64 deckSize = 1)
{
    RoomListEntry entry;
    entry.roomCode = code;
    entry.hostName = host;
    entry.deckName = deck;
    entry.status = status;
    entry.isPrivate = isPrivate;
    entry.playerCount = players;
    entry.maxPlayers = maxPlayers;
    entry.rounds = rounds;
    entry.deckSize = deckSize;
    return entry;
}

// Not in alphabetical order: the browser keeps the server's order.
QList<RoomListEntry> sampleLobby()
{
    // Later tests use these positions: 1 is the public room AB12 and 2 the private CD34. The
    // status "paused" belongs to none of the status filters, and the numbers are spread so that a
    // search for a digit hits different fields.
    return {
        room(QStringLiteral("GH78"), QStringLiteral("Dan"), QStringLiteral("80s"), QStringLiteral("paused"), false, 1,
             2, 2, 4),
        room(QStringLiteral("AB12"), QStringLiteral("Ann Lee"), QStringLiteral("Animals"), QStringLiteral("waiting"),
             false, 1, 2, 3, 1),
        room(QStringLiteral("CD34"), QStringLiteral("Bob"), QStringLiteral("Classic Cars"), QStringLiteral("running"),
             true, 1, 2, 6, 2),
        room(QStringLiteral("EF56"), QStringLiteral("Cleo"), QStringLiteral("Animals"), QStringLiteral("finished"),
             true, 1, 4, 1, 3),
    };
}

// Labels without text are skipped, so an empty one does not show up in comparisons.
QStringList labelTexts(const QWidget* row)
{
    QStringList texts;
    for (const QLabel* label : row->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

} // namespace

// Fixture for the room browser. Unlike a fixture that opens everything in SetUp, it leaves
// connecting and opening to the test, because their order changes what the sheet can do.
class RoomBrowserTest : public OnlineModelTest {
protected:
    void SetUp() override
    {
        OnlineModelTest::SetUp();
        view = std::make_unique<ContentViewState>(tp.settings);
        game->setPlayerName(QStringLiteral("Ada"));
    }
    // The sheet was built on the view and the game, so it is destroyed before both.
    void TearDown() override
    {
        sheet.reset();
        view.reset();
        OnlineModelTest::TearDown();
    }

    // Sends the list the way the server would. A later call replaces the earlier list, which is
    // how a test makes a room disappear.
    void lobby(const QList<RoomListEntry>& rooms) { serverSends(ServerMessage::roomsList({rooms, 3})); }
    // Hands over the client as it is at this moment. On a second call the new sheet is built
    // before the assignment destroys the old one, so for a short time both exist.
    OnlineRoomBrowserSheet& open()
    {
        sheet = std::make_unique<OnlineRoomBrowserSheet>(*game, client(), *view);
        sheet->show();
        return *sheet;
    }
    // Returns the codes in row order, so comparing them checks the order as well as the selection.
    QStringList shownCodes() const
    {
        QStringList codes;
        for (const OnlineRoomBrowserSheet::RoomRow& row : sheet->rows())
            codes.append(row.room.roomCode);
        return codes;
    }
    // Qt sends activated() when a user picks an entry, not when code calls setCurrentIndex(), so
    // the signal is emitted by hand.
    static void choose(QComboBox* picker, int index)
    {
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    }
    // Looks for the raw deck name stored as item data, since the visible text may be localized. A
    // deck that is not offered gives -1.
    void chooseDeck(const QString& deck) { choose(sheet->deckPicker(), sheet->deckPicker()->findData(deck)); }
    // Counts what is in the transport's record now, so a test that wants later requests alone has
    // to clear transport->sent first.
    int listRoomsSent() const { return int(sentTypes().count(QStringLiteral("list_rooms"))); }
    QList<JoinRoomPayload> joinsSent() const
    {
        QList<JoinRoomPayload> joins;
        for (const ClientMessage& message : sentMessages()) {
            // payloadIf() gives null for the other message types, which are skipped here.
            if (const auto* join = message.payloadIf<JoinRoomPayload>())
                joins.append(*join);
        }
        return joins;
    }

    // The sheet is declared after the view, so it is also destroyed first if the fixture goes away
    // without TearDown.
    std::unique_ptr<ContentViewState> view;
    std::unique_ptr<OnlineRoomBrowserSheet> sheet;
};

// The search and the three pickers narrow the list together: a room has to pass all four. "privat"
// with the running filter leaves CD34, because EF56 is private but finished.
TEST_F(RoomBrowserTest, FiltersAndSearchPickTheShownRoomsInServerOrder)
{
    struct Case {
        const char* search;
        Privacy privacy;
        Status status;
        QString deck;
        QStringList expected;
    };
    const QString all = QString::fromLatin1(OnlineRoomBrowserSheet::allDecksOption);
    const QStringList everyRoom{"GH78", "AB12", "CD34", "EF56"};
    // The search ignores case and surrounding spaces and looks through one text joined from the
    // room's fields, including the privacy words "privat" and "öffentlich". That is why "ab12 ann"
    // matches across the code and the host.
    const Case cases[] = {
        {"", Privacy::all, Status::all, all, everyRoom},
        {"PRIVAT", Privacy::all, Status::all, all, {"CD34", "EF56"}},
        {"Öffentlich", Privacy::all, Status::all, all, {"GH78", "AB12"}},
        {"  ann LEE \n", Privacy::all, Status::all, all, {"AB12"}},
        {"ab12 ann", Privacy::all, Status::all, all, {"AB12"}},          // across the joined fields
        {"6", Privacy::all, Status::all, all, {"CD34", "EF56"}},         // 6 rounds; a code with the digit
        {"4", Privacy::all, Status::all, all, {"GH78", "CD34", "EF56"}}, // board 4; code; maximum 4
        {"", Privacy::onlyPrivate, Status::all, all, {"CD34", "EF56"}},
        {"", Privacy::onlyPublic, Status::all, all, {"GH78", "AB12"}},
        {"", Privacy::all, Status::waiting, all, {"AB12"}},
        {"", Privacy::all, Status::running, all, {"CD34"}}, // "finished" and "paused" only under all
        {"", Privacy::all, Status::all, QStringLiteral("Animals"), {"AB12", "EF56"}},
        {"privat", Privacy::all, Status::running, all, {"CD34"}},
        {"", Privacy::onlyPublic, Status::all, QStringLiteral("Classic Cars"), {}},
        {"zzz", Privacy::all, Status::all, all, {}},
    };
    connectAs();
    lobby(sampleLobby());
    open();
    // Decks are sorted while rooms are not, and Animals appears once although two rooms use it.
    // The entry for all decks stays in front.
    EXPECT_EQ(sheet->deckOptions(), (QStringList{all, "80s", "Animals", "Classic Cars"})) << "plain string order";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + std::to_string(int(c.privacy)) + " / " +
                     std::to_string(int(c.status)) + " / " + c.deck.toStdString());
        // Clears what the previous row has set, so each row is tested alone.
        sheet->resetButton()->click();
        sheet->searchField()->setText(QString::fromUtf8(c.search));
        // The pickers list their entries in the order of the enum values, so the value serves as
        // the index. Reordering either one breaks this.
        choose(sheet->privacyPicker(), int(c.privacy));
        choose(sheet->statusPicker(), int(c.status));
        chooseDeck(c.deck);
        EXPECT_EQ(shownCodes(), c.expected);
        EXPECT_EQ(sheet->showsEmptyState(), c.expected.isEmpty());
    }
}

// A room with a premium deck the player lacks is left out completely, from the rows and from the
// deck picker.
TEST_F(RoomBrowserTest, RoomsOfAPremiumDeckNotOwnedAreNotListed)
{
    connectAs();
    lobby({room(QStringLiteral("GOLD1"), QStringLiteral("Gil"), QStringLiteral("Gold Exclusive"),
                QStringLiteral("waiting"), false),
           room(QStringLiteral("ANI1"), QStringLiteral("Ann"), QStringLiteral("Animals"), QStringLiteral("waiting"),
                false)});
    open();
    EXPECT_EQ(shownCodes(), QStringList{"ANI1"});
    EXPECT_EQ(sheet->deckPicker()->findData(QStringLiteral("Gold Exclusive")), -1);

    // The store sells decks in local play only.
    MemoryGameOnlineTestAccess::setGameMode(*game, GameMode::local);
    // The credits come first and the check below confirms the unlock, so a failed purchase stops
    // the test here and is not taken for a filter problem.
    game->grantCredits(900);
    game->unlockPremiumDeck(PremiumDeckID::gold);
    ASSERT_TRUE(game->unlockedPremiumDecks().contains(PremiumDeckID::gold));

    // The sheet was not reopened and no new list was sent: the unlock alone brings the room back,
    // in its place from the server's list.
    EXPECT_EQ(shownCodes(), (QStringList{"GOLD1", "ANI1"}));
    const int gold = sheet->deckPicker()->findData(QStringLiteral("Gold Exclusive"));
    ASSERT_GE(gold, 0);
    // The entry is found by the raw deck name and shows the localized one.
    EXPECT_EQ(sheet->deckPicker()->itemText(gold), L("premium_deck_gold"));
    EXPECT_TRUE(
        labelTexts(sheet->rows()[0].widget).contains(L("room_details_format", {"3", "1", L("premium_deck_gold")})));
}

TEST_F(RoomBrowserTest, RowsShowTheirLinesAsPlainTextWithLocalizedKnownStatuses)
{
    connectAs();
    QList<RoomListEntry> rooms = sampleLobby();
    // Host names come from other players, so one contains markup that has to appear unchanged.
    rooms[1].hostName = QStringLiteral("<b>Ann</b>");
    lobby(rooms);
    open();
    ASSERT_EQ(sheet->rows().size(), 4);

    // In row order. The first status has no translation and is shown as the server sent it.
    const QString statuses[] = {QStringLiteral("paused"), L("room_status_waiting"), L("room_status_running"),
                                L("room_status_finished")};
    for (int i = 0; i < 4; ++i) {
        const OnlineRoomBrowserSheet::RoomRow& row = sheet->rows()[i];
        SCOPED_TRACE(row.room.roomCode.toStdString());
        const QStringList texts = labelTexts(row.widget);
        EXPECT_TRUE(texts.contains(row.room.roomCode));
        EXPECT_TRUE(texts.contains(L("host_label", {row.room.hostName})));
        // The deck name itself is used as the key for its translation.
        EXPECT_TRUE(texts.contains(
            L("room_details_format", {QString::number(row.room.rounds), QString::number(row.room.deckSize),
                                      L(row.room.deckName.toUtf8().constData())})));
        EXPECT_TRUE(
            texts.contains(L("room_players_status_format", {QString::number(row.room.playerCount),
                                                            QString::number(row.room.maxPlayers), statuses[i]})));
        // A public room has no badge at all, so code that uses the pointer has to test it for
        // null.
        EXPECT_EQ(row.lockBadge != nullptr, row.room.isPrivate);
        for (const QLabel* label : row.widget->findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

// A filter must not jump back to all decks because a room closed; the player would suddenly see
// rooms they had filtered out.
TEST_F(RoomBrowserTest, AChosenDeckStaysWhenItsLastRoomLeaves)
{
    connectAs();
    lobby(sampleLobby());
    open();
    chooseDeck(QStringLiteral("Classic Cars"));
    EXPECT_EQ(shownCodes(), QStringList{"CD34"});

    QList<RoomListEntry> rooms = sampleLobby();
    // Removes CD34, the one room with Classic Cars.
    rooms.removeAt(2);
    lobby(rooms);
    EXPECT_EQ(sheet->selectedDeckFilter(), QStringLiteral("Classic Cars"));
    EXPECT_TRUE(shownCodes().isEmpty());
    EXPECT_TRUE(sheet->showsEmptyState());
    // The picker no longer offers that deck, so nothing is selected in it, while the filter itself
    // is still in force.
    EXPECT_EQ(sheet->deckPicker()->currentIndex(), -1);
    EXPECT_TRUE(sheet->resetButton()->isVisibleTo(sheet.get()));

    // With no rooms left to show, the reset button is the quick way back to the full list.
    sheet->resetButton()->click();
    EXPECT_EQ(shownCodes(), (QStringList{"GH78", "AB12", "EF56"}));
    EXPECT_EQ(sheet->deckPicker()->currentIndex(), 0);
}

// The button's visibility tells whether a filter is active, and pressing it must hide it again.
TEST_F(RoomBrowserTest, ResetButtonShowsWithAnyActiveFilterAndClearsThemAll)
{
    connectAs();
    lobby(sampleLobby());
    open();
    EXPECT_FALSE(sheet->resetButton()->isVisibleTo(sheet.get()));

    // One space counts as an active search for the button, but the search itself trims it, so all
    // four rooms remain.
    sheet->searchField()->setText(QStringLiteral(" ")); // not trimmed for this test
    EXPECT_TRUE(sheet->resetButton()->isVisibleTo(sheet.get()));
    EXPECT_EQ(shownCodes().size(), 4);

    choose(sheet->privacyPicker(), int(Privacy::onlyPrivate));
    choose(sheet->statusPicker(), int(Status::running));
    chooseDeck(QStringLiteral("Classic Cars"));
    sheet->resetButton()->click();
    EXPECT_FALSE(sheet->resetButton()->isVisibleTo(sheet.get()));
    EXPECT_EQ(sheet->searchField()->text(), QString());
    EXPECT_EQ(sheet->privacyPicker()->currentIndex(), 0);
    EXPECT_EQ(sheet->statusPicker()->currentIndex(), 0);
    EXPECT_EQ(sheet->deckPicker()->currentIndex(), 0);
    EXPECT_EQ(shownCodes().size(), 4);

    // A single picker is enough to bring the button back after a reset.
    choose(sheet->statusPicker(), int(Status::waiting));
    EXPECT_TRUE(sheet->resetButton()->isVisibleTo(sheet.get()));
}

// FULL has 2 of 2 players and OVER has 3 of 2, so the test for a full room has to be "at least"
// and not "equal".
TEST_F(RoomBrowserTest, JoinIsDisabledForFullRoomsAndWhileInARoom)
{
    connectAs();
    lobby({room(QStringLiteral("FULL"), QStringLiteral("A"), QStringLiteral("Animals"), QStringLiteral("waiting"),
                false, 2, 2),
           room(QStringLiteral("OVER"), QStringLiteral("B"), QStringLiteral("Animals"), QStringLiteral("waiting"),
                false, 3, 2),
           room(QStringLiteral("OPEN"), QStringLiteral("C"), QStringLiteral("Animals"), QStringLiteral("waiting"),
                false, 1, 2)});
    open();
    ASSERT_EQ(shownCodes(), (QStringList{"FULL", "OVER", "OPEN"}));
    EXPECT_FALSE(sheet->rows()[0].join->isEnabled());
    EXPECT_FALSE(sheet->rows()[1].join->isEnabled());
    EXPECT_TRUE(sheet->rows()[2].join->isEnabled());

    // Joining changes the model while the sheet is open, and the existing rows must follow. OPEN
    // still has a free place but is disabled as well.
    joinRoom();
    ASSERT_TRUE(game->onlineConnectionState().roomCode());
    for (const OnlineRoomBrowserSheet::RoomRow& row : sheet->rows())
        EXPECT_FALSE(row.join->isEnabled()) << row.room.roomCode.toStdString();
}

// The sheet decides once, when it is built, whether it is connected. The later connection still
// fills the rows through the model, but joining and refreshing stay off.
TEST_F(RoomBrowserTest, OpenedWhileDisconnectedItNeverJoinsOrRefreshes)
{
    open();
    ASSERT_TRUE(sheet->isDisconnected());
    EXPECT_TRUE(sheet->showsEmptyState());
    EXPECT_FALSE(sheet->refreshButton()->isEnabled());

    // Connecting later does not change what the sheet took when it was opened.
    connectAs();
    lobby(sampleLobby());
    ASSERT_EQ(sheet->rows().size(), 4);
    for (const OnlineRoomBrowserSheet::RoomRow& row : sheet->rows())
        EXPECT_FALSE(row.join->isEnabled());
    transport->sent.clear();
    // Two full intervals pass without a request, so no refresh timer may be running.
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval * 2);
    EXPECT_EQ(listRoomsSent(), 0);
}

// The name from the online field is used first, trimmed; if nothing is left of it, the trimmed
// solo name takes its place.
TEST_F(RoomBrowserTest, JoiningAPublicRoomSendsTheResolvedNameAndCloses)
{
    struct Case {
        const char* onlineField;
        const char* soloName;
        const char* expected;
    };
    for (const Case& c : {Case{"  Zed \n", "Ann", "Zed"}, Case{"  ", " Ann ", "Ann"}}) {
        SCOPED_TRACE(c.expected);
        connectAs();
        lobby(sampleLobby());
        view->setOnlinePlayerName(QString::fromUtf8(c.onlineField));
        game->setPlayerName(QString::fromUtf8(c.soloName));
        // Both flags are set beforehand so that the checks below can show that joining resets
        // them.
        game->setHasActivatedExtraTurnThisRound(true);
        game->setHasUsedRevealPairThisMatch(true);
        open();
        // Opening the sheet has already sent a request, so the record is emptied to hold just what
        // the click causes.
        transport->sent.clear();

        sheet->rows()[1].join->click(); // AB12, public
        const QList<JoinRoomPayload> joins = joinsSent();
        ASSERT_EQ(joins.size(), 1);
        EXPECT_EQ(joins[0].playerName, QString::fromUtf8(c.expected));
        EXPECT_EQ(joins[0].roomCode, QStringLiteral("AB12"));
        // For a public room the code is absent, not an empty string.
        EXPECT_EQ(joins[0].inviteCode, std::nullopt);
        EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
        EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
        EXPECT_TRUE(tp.alerts.shown.isEmpty());
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
    }
}

// Both names are blank after trimming, so no name is left to join with. The alert appears, nothing
// is sent and the sheet stays open for another try.
TEST_F(RoomBrowserTest, ABlankNameShowsTheNameAlertAndKeepsTheSheet)
{
    connectAs(QStringLiteral("Ada"));
    lobby(sampleLobby());
    view->setOnlinePlayerName(QStringLiteral(" \t"));
    game->setPlayerName(QStringLiteral("  "));
    // The flag is cleared even though the join fails, since the reset comes before the name is
    // looked at.
    game->setHasUsedRevealPairThisMatch(true);
    open();
    transport->sent.clear();

    sheet->rows()[1].join->click();
    ASSERT_EQ(tp.alerts.shown.size(), 1);
    EXPECT_EQ(tp.alerts.shown[0], (AlertRequest{AlertStyle::Warning,
                                                L("online_name_required_title"),
                                                L("online_name_required_message"),
                                                {L("alert_ok")},
                                                std::nullopt,
                                                {}}));
    EXPECT_TRUE(joinsSent().isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch()) << "reset before the name test";
}

// The prompt comes back after each blank answer until a code is given or the player cancels.
TEST_F(RoomBrowserTest, APrivateRoomAsksForTheInviteCodeUntilOneIsGiven)
{
    connectAs();
    lobby(sampleLobby());
    open();
    transport->sent.clear();
    // Empty, then blank, then a code with spaces around it; each empty one is followed by the error.
    tp.alerts.answers = {{0, QString()}, {0, {}}, {0, QStringLiteral("   ")}, {0, {}}, {0, QStringLiteral("  abc \n")}};

    sheet->rows()[2].join->click(); // CD34, private
    const AlertRequest prompt{AlertStyle::Informational,
                              L("private_room_title"),
                              L("private_room_password_prompt_format", {"CD34"}),
                              {L("join_button"), L("cancel_button")},
                              QString(),
                              L("private_room_password_placeholder")};
    const AlertRequest error{AlertStyle::Warning,
                             L("private_room_password_error_title"),
                             L("server_invite_code_required"),
                             {L("alert_ok")},
                             std::nullopt,
                             {}};
    // The order matters: an error follows each blank answer, and the third prompt ends the loop
    // with a join.
    EXPECT_EQ(tp.alerts.shown, (QList<AlertRequest>{prompt, error, prompt, error, prompt}));
    const QList<JoinRoomPayload> joins = joinsSent();
    ASSERT_EQ(joins.size(), 1);
    EXPECT_EQ(joins[0].roomCode, QStringLiteral("CD34"));
    // The entered text "  abc \n" is sent without its spaces and line break.
    EXPECT_EQ(joins[0].inviteCode, QStringLiteral("abc"));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(RoomBrowserTest, CancellingTheInviteCodeSendsNothingAndKeepsTheSheet)
{
    connectAs();
    lobby(sampleLobby());
    open();
    transport->sent.clear();
    // Button 1 is the cancel button. A text is given as well, to show that it is ignored when the
    // player cancels.
    tp.alerts.answers = {{1, QStringLiteral("abc")}};

    sheet->rows()[2].join->click();
    EXPECT_EQ(tp.alerts.shown.size(), 1);
    EXPECT_TRUE(joinsSent().isEmpty());
    EXPECT_TRUE(sheet->isVisible());
}

// The first request goes out on show, so the list does not stay empty for a whole interval.
// Advancing the scheduler takes the place of waiting.
TEST_F(RoomBrowserTest, ListIsAskedForOnShowAndEveryThreeSecondsOutsideARoom)
{
    connectAs();
    open();
    EXPECT_EQ(listRoomsSent(), 1) << "on coming on screen";
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval);
    EXPECT_EQ(listRoomsSent(), 2);
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval);
    EXPECT_EQ(listRoomsSent(), 3);

    // The empty state's refresh button asks too.
    ASSERT_TRUE(sheet->showsEmptyState());
    sheet->refreshButton()->click();
    EXPECT_EQ(listRoomsSent(), 4);

    // The count was 4 before this call and is expected to be 0 afterwards, so the test relies on
    // joinRoom() leaving the record of sent messages empty.
    joinRoom();
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval * 2);
    EXPECT_EQ(listRoomsSent(), 0) << "nothing while in a room";

    // Puts the model back into the connected state without a room. One interval is then enough for
    // a request, so the refresh has to resume by itself with the same sheet.
    MemoryGameOnlineTestAccess::setConnection(*game, OnlineConnectionState::connected());
    transport->sent.clear();
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval);
    EXPECT_EQ(listRoomsSent(), 1) << "again once back in the lobby";

    // The sheet is closed but not destroyed, since the fixture still owns it. Its timer therefore
    // has to stop on closing and can't wait for the destructor.
    sheet->close();
    transport->sent.clear();
    tp.scheduler.advance(OnlineRoomBrowserSheet::refreshInterval * 2);
    EXPECT_EQ(listRoomsSent(), 0) << "the timer ends with the sheet";
}
