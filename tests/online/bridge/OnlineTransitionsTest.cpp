// Entering and leaving online play, rooms and matches; the room chat; the proposed room card layout.
#include "BridgeTestSupport.h"

#include "online/match/EmojiAliases.h"
#include "platform/Notifier.h"
#include "platform/UuidText.h"

#include <QSignalSpy>

#include <algorithm>

using Kind = OnlineConnectionState::Kind;

namespace {

// Adds two readers to the shared online fixture, whose base class supplies `game`, `tp`,
// `transport` and `resources`. One looks at the stored settings, the other at the chat.
class TransitionsTest : public OnlineModelTest {
protected:
    // Reads the settings rather than the model's own set, so a block that was kept in memory but
    // not written would show up as a difference.
    QStringList storedBlockList() const
    {
        return tp.settings.textList(QString::fromLatin1(MemoryGame::blockedOnlinePlayersKey));
    }
    QStringList chatTexts() const
    {
        QStringList texts;
        for (const OnlineChatEntry& line : game->onlineChatMessages())
            texts.append(line.message);
        return texts;
    }
};

// ---- transitions

TEST_F(TransitionsTest, LeavingOnlinePlayRestoresTheLocalStateSavedOnTheFirstEntry)
{
    // The versus flag and the second name are the values expected back after leaving. "Solo" is
    // not: the first entry replaces it with " Ada ", and that is the name the save holds.
    game->setIsVersusMode(true);
    game->setPlayerName(QStringLiteral("Solo"));
    game->setPlayerTwoName(QStringLiteral("Second"));
    game->prepareForOnlineMatch(QStringLiteral(" Ada "));
    game->setIsVersusMode(false);                       // the online controls switch versus play off
    game->prepareForOnlineMatch(QStringLiteral("Zed")); // already online: nothing more is saved
    EXPECT_EQ(game->onlinePlayerName(), QStringLiteral("Zed"));

    VisibleGameState state = matchState(hiddenBoard());
    state.players = {QStringLiteral("Zed"), QStringLiteral("Bob")};
    state.finished = true;
    game->applyOnlineState(state);
    // Started by hand so that leaving has a running timer to stop; without it both timer checks
    // below could hold even if leaving did nothing to the timer.
    MemoryGameOnlineTestAccess::startGameTimer(*game);

    game->leaveOnlineMatchLocally();
    EXPECT_EQ(game->gameMode(), GameMode::local);
    EXPECT_TRUE(game->isVersusMode());
    EXPECT_EQ(game->playerName(), QStringLiteral(" Ada ")); // the name as given on the first entry
    EXPECT_EQ(game->playerTwoName(), QStringLiteral("Second"));
    EXPECT_EQ(game->playerOneName(), QStringLiteral("Zed")); // from the last match, not restored
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Disconnected);
    EXPECT_FALSE(game->onlineMatch().has_value());
    EXPECT_FALSE(game->isGameActive());
    EXPECT_TRUE(game->gameCompleted()); // left as it was
    EXPECT_TRUE(game->winnerText().isEmpty());
    EXPECT_TRUE(game->onlineRematchRequestedPlayerIndices().isEmpty());
    EXPECT_EQ(game->headerText(), L("enter_name"));
    EXPECT_TRUE(game->cards().isEmpty());
    EXPECT_FALSE(game->onlineDeckOverrideName().has_value());
    EXPECT_FALSE(game->onlineDeckOverrideSize().has_value());
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerRuns(*game));
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerStarted(*game));

    // The saved values are gone: a second leave restores nothing.
    game->setPlayerName(QStringLiteral("Later"));
    game->leaveOnlineMatchLocally();
    EXPECT_EQ(game->playerName(), QStringLiteral("Later"));
}

TEST_F(TransitionsTest, ClosingARoomReturnsToTheLobby)
{
    game->prepareForOnlineMatch(QStringLiteral("Ada"));
    VisibleGameState state = matchState(hiddenBoard());
    // The finished flag and the request from player 1 put values in place first, so the checks
    // after closing tell cleared fields from fields that were never set.
    state.finished = true;
    state.rematchRequestedPlayerIndices = {1};
    game->applyOnlineState(state);
    MemoryGameOnlineTestAccess::startGameTimer(*game);

    game->closeOnlineRoomLocally();
    // Closing a room stops short of leaving: the connection and online mode stay, whereas
    // leaveOnlineMatchLocally() ends in Disconnected and local mode. The completed flag, which
    // leaving keeps, is cleared here.
    EXPECT_EQ(game->onlineConnectionState().kind(), Kind::Connected);
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_FALSE(game->onlineMatch().has_value());
    EXPECT_FALSE(game->isGameActive());
    EXPECT_FALSE(game->gameCompleted());
    EXPECT_TRUE(game->winnerText().isEmpty());
    EXPECT_TRUE(game->cards().isEmpty());
    EXPECT_FALSE(game->onlineDeckOverrideName().has_value());
    EXPECT_TRUE(game->onlineRematchRequestedPlayerIndices().isEmpty());
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerRuns(*game));
}

TEST_F(TransitionsTest, TheHostsEndOfAMatchKeepsBoardRoomAndDeck)
{
    game->prepareForOnlineMatch(QStringLiteral("Ada"));
    VisibleGameState state = matchState(hiddenBoard());
    state.finished = true;
    state.scores = {2, 0};
    game->applyOnlineState(state);
    game->applyOnlineRoomCode(QStringLiteral("ROOM1"));
    MemoryGameOnlineTestAccess::startGameTimer(*game);
    // Set to 1 beforehand so that the 0 read later must have been written by
    // endOnlineMatchButKeepRoom().
    tp.settings.setInteger(QStringLiteral("GameIsActive"), 1);
    // Created after the setup steps, so signals raised while the match was applied are not
    // counted; the one expected signal belongs to the end of the match.
    QSignalSpy status(&tp.notifier, &Notifier::gameStatusChanged);

    game->endOnlineMatchButKeepRoom();
    EXPECT_FALSE(game->isGameActive());
    EXPECT_FALSE(game->gameCompleted());
    EXPECT_TRUE(game->winnerText().isEmpty());
    EXPECT_TRUE(game->headerText().isEmpty());
    EXPECT_EQ(tp.settings.integerValue(QStringLiteral("GameIsActive")), 0);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("ROOM1")));
    EXPECT_TRUE(game->onlineMatch().has_value());
    EXPECT_EQ(game->cards().size(), 12);
    EXPECT_EQ(game->onlineDeckOverrideName(), QStringLiteral("Animals"));
    // The timer stops but still counts as started, unlike after leaveOnlineMatchLocally(), where
    // both flags are false.
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerRuns(*game));
    EXPECT_TRUE(MemoryGameOnlineTestAccess::timerStarted(*game));
}

TEST_F(TransitionsTest, RoomCodeAndErrorTextChangeNothingWhenEmpty)
{
    game->prepareForOnlineMatch(QStringLiteral("Ada"));
    // matchState() brings the room ROOM1 and the header "server_turn"; both must survive the empty
    // code and the empty error.
    game->applyOnlineState(matchState());
    game->applyOnlineRoomCode(QString());
    game->applyOnlineError(QString());
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inMatch(QStringLiteral("ROOM1")));
    EXPECT_EQ(game->headerText(), L("server_turn"));

    // With real text each call changes its own part: the code turns in-match ROOM1 into in-room
    // OTHER, and the error replaces the header without touching the connection.
    game->applyOnlineRoomCode(QStringLiteral("OTHER"));
    game->applyOnlineError(QStringLiteral("Room is full"));
    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inRoom(QStringLiteral("OTHER")));
    EXPECT_EQ(game->headerText(), QStringLiteral("Room is full"));
}

// ---- chat

TEST_F(TransitionsTest, TheChatNameIsTheFirstNonEmptyTrimmedName)
{
    struct Case {
        std::optional<QString> online;
        QString solo;
        QString first;
        QString expected;
    };
    // Names are tried in the order online, solo, first player, then the fixed "Player". In the
    // second row "  " trims to nothing, so the search goes on to " Solo" and gives "Solo".
    const Case cases[] = {
        {QStringLiteral(" Ada "), QStringLiteral("Solo"), QStringLiteral("One"), QStringLiteral("Ada")},
        {QStringLiteral("  "), QStringLiteral(" Solo"), QStringLiteral("One"), QStringLiteral("Solo")},
        {std::nullopt, QString(), QStringLiteral("One "), QStringLiteral("One")},
        {std::nullopt, QStringLiteral(" "), QString(), QStringLiteral("Player")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each row needs its own game: an online name left from the first row would win over the
        // later rows that give none.
        game = std::make_unique<MemoryGame>(tp.platform());
        if (c.online)
            game->prepareForOnlineMatch(*c.online);
        // Set after the entry because prepareForOnlineMatch() overwrites the player name; the
        // other way round the solo name of the row would be lost.
        game->setPlayerName(c.solo);
        game->setPlayerOneName(c.first);
        EXPECT_EQ(game->onlineOwnPlayerNameForModeration(), c.expected);
    }
}

TEST_F(TransitionsTest, SendingTheDraftReplacesShortcutsClearsItAndCountsIt)
{
    connectAs(QStringLiteral("Ada"));
    joinRoom();
    game->setOnlineChatDraft(QStringLiteral("  hi :-) "));
    game->sendOnlineChatMessage();
    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 1);
    const ChatMessagePayload* chat = sent.at(0).payloadIf<ChatMessagePayload>();
    ASSERT_TRUE(chat);
    // The expected text comes from the same alias function, so this test does not fix the symbol
    // itself. The next check makes it meaningful by requiring that ":-)" really was replaced.
    EXPECT_EQ(chat->message, replacingEmojiAliasesWithUnicode(QStringLiteral("hi :-)")));
    EXPECT_NE(chat->message, QStringLiteral("hi :-)"));
    EXPECT_EQ(chat->senderName, QStringLiteral("Ada"));
    EXPECT_TRUE(game->onlineChatDraft().isEmpty());
    EXPECT_EQ(game->achievementProgress().sentChatMessages, 1);
    EXPECT_TRUE(game->hasUnlockedAchievement(AchievementID::firstChatMessage));
}

TEST_F(TransitionsTest, ABlankDraftStaysAndADraftOutsideARoomIsDroppedButCounted)
{
    connectAs(QStringLiteral("Ada"));
    game->setOnlineChatDraft(QStringLiteral(" \n "));
    game->sendOnlineChatMessage();
    EXPECT_EQ(game->onlineChatDraft(), QStringLiteral(" \n "));
    EXPECT_EQ(game->achievementProgress().sentChatMessages, 0);

    game->setOnlineChatDraft(QStringLiteral("anyone?"));
    game->sendOnlineChatMessage();
    // No room has been joined, so no frame leaves. The draft is still cleared and the counter goes
    // from 0 to 1: counting depends on a non-blank draft, not on delivery.
    EXPECT_TRUE(transport->sent.isEmpty());
    EXPECT_TRUE(game->onlineChatDraft().isEmpty());
    EXPECT_EQ(game->achievementProgress().sentChatMessages, 1);
}

TEST_F(TransitionsTest, ReportingSendsTheLineWithTheRoomAndAddsANotice)
{
    connectAs(QStringLiteral("Ada"));
    joinRoom();
    const OnlineChatEntry line{QUuid::createUuid(), QStringLiteral("Mallory"), QStringLiteral("rude"),
                               QDateTime::currentDateTimeUtc(), false};

    game->reportOnlineChatMessage(OnlineChatEntry{QUuid::createUuid(), QString(), QStringLiteral("notice"), {}, true});
    EXPECT_TRUE(transport->sent.isEmpty());
    EXPECT_TRUE(game->onlineChatMessages().isEmpty()); // a system line is never reported

    game->reportOnlineChatMessage(line);
    const QList<ClientMessage> sent = sentMessages();
    ASSERT_EQ(sent.size(), 1);
    const ReportChatMessagePayload* report = sent.at(0).payloadIf<ReportChatMessagePayload>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->roomCode, QStringLiteral("ROOM1"));
    EXPECT_EQ(report->reporterName, QStringLiteral("Ada"));
    EXPECT_EQ(report->senderName, QStringLiteral("Mallory"));
    EXPECT_EQ(report->message, QStringLiteral("rude"));
    EXPECT_EQ(report->messageID, uuidText(line.id));
    EXPECT_EQ(chatTexts(), QStringList{L("chat_report_submitted")});
    EXPECT_TRUE(game->onlineChatMessages().at(0).isSystem);
}

TEST_F(TransitionsTest, AReportOutsideAnyRoomSendsNothingButStillAddsTheNotice)
{
    connectAs(QStringLiteral("Ada"));
    game->reportOnlineChatMessage(
        OnlineChatEntry{QUuid::createUuid(), QStringLiteral("Mallory"), QStringLiteral("rude"), {}, false});
    EXPECT_TRUE(transport->sent.isEmpty());
    EXPECT_EQ(chatTexts(), QStringList{L("chat_report_submitted")});
}

TEST_F(TransitionsTest, BlockingStoresTrimmedNamesSortedAndRefusesEmptyAndOwnNames)
{
    game->prepareForOnlineMatch(QStringLiteral("Ada"));
    // " Ada " is refused because it equals the own name once trimmed. The key must stay absent: a
    // refusal does not even write an empty list.
    for (const char* refused : {"", "   ", " Ada "}) {
        game->blockOnlinePlayer(QString::fromUtf8(refused));
        EXPECT_FALSE(tp.settings.contains(QString::fromLatin1(MemoryGame::blockedOnlinePlayersKey)));
        EXPECT_TRUE(game->onlineChatMessages().isEmpty());
    }

    game->blockOnlinePlayer(QStringLiteral(" b "));
    game->blockOnlinePlayer(QStringLiteral("A"));
    game->blockOnlinePlayer(QStringLiteral("A")); // written and announced again
    // " b " was blocked first but is stored as "b" after "A", and the second "A" adds no entry.
    // The chat below still has three notices, in the order of the calls.
    EXPECT_EQ(storedBlockList(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(game->blockedOnlinePlayers(), (QSet<QString>{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(chatTexts(), (QStringList{L("chat_player_blocked_format", {QStringLiteral("b")}),
                                        L("chat_player_blocked_format", {QStringLiteral("A")}),
                                        L("chat_player_blocked_format", {QStringLiteral("A")})}));

    // The next start reads the list back.
    EXPECT_EQ(MemoryGame(tp.platform()).blockedOnlinePlayers(), game->blockedOnlinePlayers());
}

TEST_F(TransitionsTest, UnblockingRemovesTheTrimmedNameAndAnnouncesItEvenWhenAbsent)
{
    game->blockOnlinePlayer(QStringLiteral("Eve"));
    game->blockOnlinePlayer(QStringLiteral("Mallory"));
    game->unblockOnlinePlayer(QStringLiteral(" Eve "));
    game->unblockOnlinePlayer(QStringLiteral("Nobody"));
    game->unblockOnlinePlayer(QStringLiteral(" "));
    EXPECT_EQ(storedBlockList(), QStringList{QStringLiteral("Mallory")});
    // mid(2) skips the two notices from blocking. Three calls leave two lines because the blank
    // name is ignored.
    EXPECT_EQ(chatTexts().mid(2), (QStringList{L("chat_player_unblocked_format", {QStringLiteral("Eve")}),
                                               L("chat_player_unblocked_format", {QStringLiteral("Nobody")})}));
}

TEST_F(TransitionsTest, NoticeLinesAreTrimmedSystemLinesAndBlankOnesAreDropped)
{
    game->appendSystemChatMessage(QStringLiteral("  \n"));
    game->appendSystemChatMessage(QStringLiteral("  Welcome \n"));
    ASSERT_EQ(game->onlineChatMessages().size(), 1);
    const OnlineChatEntry& line = game->onlineChatMessages().at(0);
    EXPECT_EQ(line.message, QStringLiteral("Welcome"));
    EXPECT_TRUE(line.senderName.isEmpty());
    EXPECT_TRUE(line.isSystem);
    EXPECT_FALSE(line.id.isNull());
}

// ---- room card layout

TEST_F(TransitionsTest, TheLayoutHasTwoCardsPerPairNumberedByFirstAppearance)
{
    // Sizes 1 to 6 select 6, 8, 10, 12, 14 and 20 pairs; 0, 7 and -3 lie outside that range and
    // fall back to the 6 pairs of size 1. Size 4, for example, must give 24 cards.
    const std::pair<qint64, qint64> pairsBySize[] = {{1, 6},  {0, 6},  {7, 6},  {-3, 6}, {2, 8},
                                                     {3, 10}, {4, 12}, {5, 14}, {6, 20}};
    for (const auto& [size, pairs] : pairsBySize) {
        SCOPED_TRACE(size);
        const QList<CreateRoomCardLayoutPayload> layout =
            game->onlineInitialCardLayout(QStringLiteral("Animals"), size);
        ASSERT_EQ(layout.size(), 2 * pairs);
        // Replays the numbering independently: a key seen for the first time takes the next
        // number. The keys cat, dog, cat must carry the pair ids 0, 1, 0.
        QHash<QString, qint64> numberOfKey;
        qint64 nextNumber = 0;
        QList<qint64> uses(pairs, 0);
        for (const CreateRoomCardLayoutPayload& entry : layout) {
            EXPECT_TRUE(QFile::exists(resources.filePath(QStringLiteral("Cards/Animals/%1.png").arg(entry.imageKey))));
            if (!numberOfKey.contains(entry.imageKey))
                numberOfKey.insert(entry.imageKey, nextNumber++);
            EXPECT_EQ(entry.pairId, numberOfKey.value(entry.imageKey));
            // Fatal, because the id is used as an index into `uses` on the next line.
            ASSERT_TRUE(entry.pairId >= 0 && entry.pairId < pairs);
            ++uses[entry.pairId];
        }
        // The size check alone would accept one image four times and another not at all; this
        // requires two cards for each pair id.
        EXPECT_TRUE(std::all_of(uses.cbegin(), uses.cend(), [](qint64 n) { return n == 2; }));
    }
}

TEST_F(TransitionsTest, ASmallDeckGivesAShorterLayoutAndNoDeckAnEmptyOne)
{
    writeDeck(QStringLiteral("Tiny"), 3);
    // Three images can fill three pairs, so the layout has 6 cards instead of the 12 that size 1
    // asks for.
    EXPECT_EQ(game->onlineInitialCardLayout(QStringLiteral("Tiny"), 1).size(), 6);
    EXPECT_TRUE(game->onlineInitialCardLayout(QStringLiteral("Missing"), 1).isEmpty());
    // As a path under Cards this would lead back to the existing Animals folder, yet the name is
    // treated as no deck and gives an empty layout.
    EXPECT_TRUE(game->onlineInitialCardLayout(QStringLiteral("../Cards/Animals"), 1).isEmpty());
}

} // namespace
