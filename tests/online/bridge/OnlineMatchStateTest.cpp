// The server's match state in the model, and the card choices and power-ups sent back.
#include "BridgeTestSupport.h"

#include <QLoggingCategory>

using Kind = OnlineConnectionState::Kind;

namespace {

// Most tests hand a state straight to the model and need no connection. Those that check frames
// call inRoom() first.
class MatchStateTest : public OnlineModelTest {
protected:
    void SetUp() override
    {
        OnlineModelTest::SetUp();
        // Sets the name by which the model finds its own position in the server's player list;
        // with matchState() that is position 0.
        game->prepareForOnlineMatch(QStringLiteral("Ada"));
    }
    // In ROOM1 on the client's side, so that its sends go out.
    void inRoom()
    {
        connectAs(QStringLiteral("Ada"));
        joinRoom();
    }
    // The board stays empty, so no card sounds mix with what a test listens for.
    VisibleGameState stateWithScores(const QStringList& players, const QList<qint64>& scores, bool finished)
    {
        VisibleGameState state = matchState();
        state.players = players;
        state.scores = scores;
        state.finished = finished;
        return state;
    }
};

TEST_F(MatchStateTest, AStateBecomesTheSnapshotHeaderTurnScoresAndNames)
{
    VisibleGameState state = matchState(hiddenBoard());
    // Deliberately uneven: three players, a single score and a position one past the last player.
    state.players = {QStringLiteral("Ada"), QStringLiteral("Bob"), QStringLiteral("Cy")};
    state.scores = {3};
    state.currentPlayerIndex = 3;
    state.round = 2;
    state.deckName = QStringLiteral("Kids");
    state.deckSize = 4;
    state.messageArguments = {QStringLiteral("Bob")};
    state.highlightedCardIndices = {1, 5};
    game->applyOnlineState(state);

    const OnlineMatchSnapshot& match = game->onlineMatch().value();
    // Missing scores are filled with 0 so that each player has one, and the snapshot keeps all
    // three players.
    EXPECT_EQ(match.players, (QList<OnlinePlayerSnapshot>{
                                 {QStringLiteral("Ada"), 3}, {QStringLiteral("Bob"), 0}, {QStringLiteral("Cy"), 0}}));
    // The snapshot keeps the server's position as it came, while the model's own one is held
    // within its two players: 3 becomes 1.
    EXPECT_EQ(match.currentPlayerIndex, 3);
    EXPECT_EQ(match.round, 2);
    EXPECT_EQ(match.deckName, QStringLiteral("Kids"));
    // The status is filled with the server's arguments and never reads one that is not there.
    EXPECT_EQ(match.message, QStringLiteral("server_turn[Bob|%2|%3]"));
    EXPECT_EQ(game->headerText(), match.message);

    EXPECT_EQ(game->onlineConnectionState(), OnlineConnectionState::inMatch(QStringLiteral("ROOM1")));
    EXPECT_EQ(game->gameMode(), GameMode::online);
    EXPECT_TRUE(game->isGameActive());
    EXPECT_FALSE(game->gameCompleted());
    EXPECT_EQ(game->currentRound(), 2);
    EXPECT_EQ(game->currentPlayerIndex(), 1);
    EXPECT_FALSE(game->isOnlineTurn()); // 3 is nobody's position
    // The model itself keeps two scores, whatever the number of players: 3 from the server and 0
    // for the missing one.
    EXPECT_EQ(game->playerScores(), (QList<qint64>{3, 0}));
    EXPECT_EQ(game->playerOneName(), QStringLiteral("Ada"));
    EXPECT_EQ(game->playerTwoName(), QStringLiteral("Bob"));
    EXPECT_EQ(game->highlightedOnlineCardIndices(), (QSet<qint64>{1, 5}));
    EXPECT_EQ(game->onlineDeckOverrideName(), QStringLiteral("Kids"));
    EXPECT_EQ(game->amountCards(), 4);
}

TEST_F(MatchStateTest, OwnPositionGivesExtraTurnsAndTheRevealFlagByExactTrimmedName)
{
    // A name that is not found has no position, so the turns fall back to 0 and the flag to false.
    struct Case {
        const char* onlineName;
        qint64 extraTurns;
        bool revealUsed;
    };
    const Case cases[] = {
        {"Bob", 2, true},
        {"  Bob ", 2, true}, // the own name is trimmed
        {"bob", 0, false},   // the server's names are compared case-sensitively
        {"Zed", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onlineName);
        game->prepareForOnlineMatch(QString::fromUtf8(c.onlineName));
        VisibleGameState state = matchState();
        // The lists run by player position: Bob is at 1, so he gets 2 turns and true, while Ada's
        // 5 and false must not show up.
        state.activeExtraTurns = {5, 2};
        state.revealPairUsedByPlayer = {false, true};
        state.currentPlayerIndex = 1;
        game->applyOnlineState(state);
        EXPECT_EQ(game->queuedExtraTurns(), c.extraTurns);
        EXPECT_EQ(game->hasUsedRevealPairThisMatch(), c.revealUsed);
        // The current position is Bob's. A row expects extra turns only where its name is found,
        // so the same number tells whether it is this player's turn.
        EXPECT_EQ(game->isOnlineTurn(), c.extraTurns > 0);
    }
}

TEST_F(MatchStateTest, WinnerTextFromTheFirstTwoScoresWithFallbackNames)
{
    struct Case {
        QStringList players;
        QList<qint64> scores;
        QString winner;
    };
    // A missing score counts as 0: {2} reads as 2 to 0 and Ada wins, an empty list is a draw. In
    // {1, 4, 9} Bob wins with 4, because the third score plays no part.
    const Case cases[] = {
        {{QStringLiteral("Ada")}, {2}, L("winner_is", {QStringLiteral("Ada")})},
        {{QStringLiteral("Ada")}, {}, L("draw")},
        {{QStringLiteral("Ada"), QStringLiteral("Bob")}, {1, 4, 9}, L("winner_is", {QStringLiteral("Bob")})},
        {{}, {0, 2}, L("winner_is", {L("player_two")})},
        {{QStringLiteral("Ada"), QStringLiteral("Bob")}, {3, 3}, L("draw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner.toStdString());
        // Set anew for each row, since a row with two players overwrites it.
        game->setPlayerTwoName(QStringLiteral("Kept"));
        game->applyOnlineState(stateWithScores(c.players, c.scores, true));
        EXPECT_EQ(game->winnerText(), c.winner);
        EXPECT_TRUE(game->gameCompleted());
        EXPECT_EQ(game->playerScores(), (QList<qint64>{c.scores.value(0), c.scores.value(1)}));
        // With fewer than two names the old second name stays. The winner text does not use it:
        // without players it says "player_two" and not "Kept".
        if (c.players.size() < 2) {
            EXPECT_EQ(game->playerTwoName(), QStringLiteral("Kept"));
        }
    }
}

TEST_F(MatchStateTest, AFinishedStateStopsTheGameClock)
{
    MemoryGameOnlineTestAccess::startGameTimer(*game);
    // An unfinished state leaves the clock running, which shows that it is the finished flag in
    // the next state that stops it.
    game->applyOnlineState(stateWithScores({QStringLiteral("Ada"), QStringLiteral("Bob")}, {1, 0}, false));
    EXPECT_TRUE(MemoryGameOnlineTestAccess::timerRuns(*game));
    game->applyOnlineState(stateWithScores({QStringLiteral("Ada"), QStringLiteral("Bob")}, {1, 0}, true));
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerRuns(*game));
    EXPECT_FALSE(MemoryGameOnlineTestAccess::timerStarted(*game));
}

// Boards are compared position by position. A card newly up flips, newly matched cards are done,
// and cards no longer up are reset.
TEST_F(MatchStateTest, CardSoundsCompareTheBoardBeforeWithTheServersCards)
{
    using Cards = QList<VisibleCardState>;
    // Three stages of a card: up without a match, matched, and face down without a key.
    const auto up = [](qint64 id) { return card(id, true, false, QStringLiteral("p01")); };
    const auto done = [](qint64 id) { return card(id, true, true, QStringLiteral("p02")); };
    const auto down = [](qint64 id) { return card(id); };
    struct Case {
        const char* name;
        Cards before;
        Cards after;
        QStringList sounds;
    };
    // In the third row the matched pair was already up, so only card_done is heard. In the last
    // one, position 1 has no card before it to compare with, so its being up is silent.
    const Case cases[] = {
        {"same state again", {up(0), down(1), down(2)}, {up(0), down(1), down(2)}, {}},
        {"one card turned", {down(0), down(1), down(2)}, {up(0), down(1), down(2)}, {QStringLiteral("card_flip")}},
        {"pair found while another is up",
         {up(0), up(1), up(2)},
         {done(0), done(1), up(2)},
         {QStringLiteral("card_done")}},
        {"two turned back", {up(0), up(1), down(2)}, {down(0), down(1), down(2)}, {QStringLiteral("card_reset")}},
        {"cards beyond the old board", {down(0)}, {down(0), up(1)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->applyOnlineState(matchState(c.before));
        // The first state is itself compared with the board of the row before and may sound; only
        // the second one is under test.
        tp.sounds.played.clear();
        game->applyOnlineState(matchState(c.after));
        EXPECT_EQ(soundsPlayed(), c.sounds);
    }
}

TEST_F(MatchStateTest, TheGameDoneSoundRingsOnceForAFinishedMatch)
{
    VisibleGameState finished = stateWithScores({QStringLiteral("Ada"), QStringLiteral("Bob")}, {2, 1}, true);
    game->applyOnlineState(finished);
    // The second time the match was already finished before, so there is no change left to
    // announce.
    game->applyOnlineState(finished);
    EXPECT_EQ(soundsPlayed().count(QStringLiteral("done")), 1);
}

TEST_F(MatchStateTest, ARematchRequestRingsWhenAnotherPlayerAsksFirst)
{
    struct Case {
        const char* name;
        QList<qint64> before;
        QList<qint64> after;
        QList<qint64> activeExtraTurns;
        bool rings;
    };
    // Ada is position 0 and Bob 1. It rings only if a position is new in the list, belongs to
    // another player, and Ada has an entry among the extra turns.
    const Case cases[] = {
        {"Bob asks", {}, {1}, {0, 0}, true},
        {"Bob asked already", {1}, {1}, {0, 0}, false},
        {"Ada herself asks", {}, {0}, {0, 0}, false},
        {"a position of nobody", {}, {7}, {0, 0}, false},
        {"no extra-turn entry for Ada", {}, {1}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisibleGameState state = stateWithScores({QStringLiteral("Ada"), QStringLiteral("Bob")}, {1, 2}, true);
        state.activeExtraTurns = c.activeExtraTurns;
        state.rematchRequestedPlayerIndices = c.before;
        // Sets the starting point, replacing the requests left by the row before.
        game->applyOnlineState(state);
        tp.sounds.played.clear();
        state.rematchRequestedPlayerIndices = c.after;
        game->applyOnlineState(state);
        EXPECT_EQ(soundsPlayed().contains(QStringLiteral("revanche_request")), c.rings);
        // The request list is taken over as it came, even where nothing rings: position 7 is kept
        // although nobody sits there.
        EXPECT_EQ(game->onlineRematchRequestedPlayerIndices(), QSet<qint64>(c.after.cbegin(), c.after.cend()));
    }
}

TEST_F(MatchStateTest, BoardCardsKeepTheServersIdentityAndShareAPairIdByKey)
{
    game->applyOnlineState(matchState(
        {card(42, true, false, QStringLiteral("p03")), card(7), card(43, true, false, QStringLiteral("p03"))}));
    const QList<MemoryCard> first = game->cards();
    ASSERT_EQ(first.size(), 3);
    // The server's number becomes the last group of the id in twelve hexadecimal digits: 42 is 2A,
    // padded with zeros in front.
    EXPECT_EQ(first.at(0).id, QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-00000000002A")));
    EXPECT_EQ(first.at(1).id, QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000007")));
    EXPECT_EQ(first.at(0).pairID, first.at(2).pairID);
    // The card without a key has a pair id of its own and is not grouped with the known ones.
    EXPECT_NE(first.at(0).pairID, first.at(1).pairID);
    EXPECT_EQ(first.at(0).imageKey, QStringLiteral("p03"));
    EXPECT_TRUE(first.at(1).imageKey.isEmpty());
    EXPECT_TRUE(first.at(0).isFaceUp);

    game->applyOnlineState(matchState(
        {card(42, true, true, QStringLiteral("p03")), card(7), card(43, true, true, QStringLiteral("p03"))}));
    // A later state updates the card, here to matched, but its identity remains, so a view can
    // follow it from state to state.
    EXPECT_EQ(game->cards().at(0).id, first.at(0).id);
    EXPECT_TRUE(game->cards().at(0).isMatched);

    // Ids that do not fit twelve hexadecimal digits still stay apart and stable.
    game->applyOnlineState(matchState({card(-1), card(0x1000000000000), card(-1)}));
    // As 64-bit numbers, -1 takes sixteen hexadecimal digits and 0x1000000000000 takes thirteen.
    // The first and third cards carry the same number and must get the same id.
    EXPECT_NE(game->cards().at(0).id, game->cards().at(1).id);
    EXPECT_EQ(game->cards().at(0).id, game->cards().at(2).id);
}

TEST_F(MatchStateTest, PicturesByImageKey)
{
    struct Case {
        const char* key;
        int picture; // -1: the placeholder
    };
    // The deck has 25 pictures, so index 99 finds none. The path with ".." would lead to an
    // existing file and must still give the placeholder.
    const Case cases[] = {
        {"p04", 4},         // the room deck's file
        {"pair_3", 3},      // the fourth picture of the current source
        {"pair_pair_2", 2}, // every "pair_" is removed
        {"pair_+1", 1},     {"pair_x", -1},         {"pair_-1", -1}, {"pair_ 1", -1}, {"pair_99", -1}, // past the end
        {"", -1},           {"../Animals/p05", -1},                                                    // never a path
        {"missing", -1},
    };
    QList<VisibleCardState> cards;
    // Cards are added in the order of the rows, so a card's position is also the index of its
    // case.
    for (const Case& c : cases)
        cards.append(card(cards.size(), true, false, QString::fromUtf8(c.key)));
    game->applyOnlineState(matchState(cards));

    ASSERT_EQ(game->cards().size(), std::size(cases));
    // Taken from the last row, whose key matches no file; a row added after it must also lead to
    // the placeholder.
    const QImage placeholder = game->cards().constLast().image;
    EXPECT_EQ(placeholder.size(), QSize(128, 128));
    for (qsizetype i = 0; i < game->cards().size(); ++i) {
        SCOPED_TRACE(cases[i].key);
        const QImage& image = game->cards().at(i).image;
        if (cases[i].picture < 0)
            EXPECT_EQ(image.cacheKey(), placeholder.cacheKey()); // one placeholder shared
        else
            EXPECT_EQ(pictureNumber(image), cases[i].picture);
    }
}

TEST_F(MatchStateTest, AKeyOnTheBoardReusesItsPictureWithoutReadingFiles)
{
    game->applyOnlineState(matchState({card(0, true, false, QStringLiteral("p06"))}));
    // Identifies the picture's data, so that a reload can be told from the same picture used
    // again.
    const qint64 shown = game->cards().at(0).image.cacheKey();
    // With the file gone, p06 can only come from the board that is already showing.
    ASSERT_TRUE(QFile::remove(resources.filePath(QStringLiteral("Cards/Animals/p06.png"))));
    game->applyOnlineState(
        matchState({card(0, true, false, QStringLiteral("p06")), card(1, true, false, QStringLiteral("p06")),
                    card(2, true, false, QStringLiteral("p07")), card(3, true, false, QStringLiteral("p07"))}));
    EXPECT_EQ(game->cards().at(0).image.cacheKey(), shown);
    EXPECT_EQ(game->cards().at(1).image.cacheKey(), shown);
    // A pair new to the board shares one picture.
    EXPECT_EQ(pictureNumber(game->cards().at(2).image), 7);
    // p07 was not on the board before, so the second card has to take the picture just loaded for
    // the first one in the same state.
    EXPECT_EQ(game->cards().at(2).image.cacheKey(), game->cards().at(3).image.cacheKey());
}

TEST_F(MatchStateTest, EachCardWritesAConsoleLine)
{
    ConsoleCapture console;
    // Debug lines of this category have to be switched on first. The rules hold for the whole
    // process, so they are put back right after the call.
    QLoggingCategory::setFilterRules(QStringLiteral("velquorin.debug=true"));
    game->applyOnlineState(matchState({card(5, true, false, QStringLiteral("p01")), card(6)}));
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(ConsoleCapture::lines().contains(
        QStringLiteral("[CLIENT] visibleCard id=5 key=p01 faceUp=true matched=false foundImage=true")));
    // A card without a key still gets its line, with nothing after "key=" and no image found.
    EXPECT_TRUE(ConsoleCapture::lines().contains(
        QStringLiteral("[CLIENT] visibleCard id=6 key= faceUp=false matched=false foundImage=false")));
}

TEST_F(MatchStateTest, ACardChoiceIsSentOnlyWhenTheRulesAllowIt)
{
    struct Case {
        const char* name;
        QList<VisibleCardState> cards;
        qint64 currentPlayer;
        bool finished;
        qint64 clicked;
        bool sent;
    };
    // Two cards are face up here, but one of them is matched and does not count towards the two
    // that a turn may open, so card 1 can still be chosen.
    const QList<VisibleCardState> oneUp{card(0, true, false, QStringLiteral("p01")), card(1),
                                        card(2, true, true, QStringLiteral("p02"))};
    const QList<VisibleCardState> twoUp{card(0, true, false, QStringLiteral("p01")),
                                        card(1, true, false, QStringLiteral("p03")), card(2)};
    const Case cases[] = {
        {"a hidden card on Ada's turn", oneUp, 0, false, 1, true},
        {"Bob's turn", oneUp, 1, false, 1, false},
        {"a finished match", oneUp, 0, true, 1, false},
        {"a face-up card", oneUp, 0, false, 0, false},
        {"a matched card", oneUp, 0, false, 2, false},
        {"two cards up already", twoUp, 0, false, 2, false},
    };
    // Without a room on the client's side no frame would go out, and the rows expecting none would
    // prove nothing.
    inRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisibleGameState state = matchState(c.cards);
        state.currentPlayerIndex = c.currentPlayer;
        state.finished = c.finished;
        game->applyOnlineState(state);
        transport->sent.clear();
        // A copy of the board, kept to compare with after the choice.
        const QList<MemoryCard> board = game->cards();
        // Ids equal positions on these boards, so the same number picks the card here and is
        // expected in the frame below.
        game->handleCardSelection(board.at(c.clicked));
        // Even an allowed choice does not turn the card locally; the board changes only with the
        // server's next state.
        EXPECT_EQ(game->cards(), board);
        const QList<ClientMessage> sent = sentMessages();
        // Ends the test on a wrong count, before the first message is read from what may be an
        // empty list.
        ASSERT_EQ(sent.size(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(sent.at(0), ClientMessage::flipCard({QStringLiteral("ROOM1"), c.clicked}));
        }
    }
}

TEST_F(MatchStateTest, NoChoiceIsSentOutsideARunningGameOrForACardNotOnTheBoard)
{
    inRoom();
    game->applyOnlineState(matchState(hiddenBoard()));
    // The cards stay on the board, so the click below meets a real card and is refused because the
    // game is no longer active.
    game->endOnlineMatchButKeepRoom();
    transport->sent.clear();
    game->handleCardSelection(game->cards().at(0));
    game->applyOnlineState(matchState(hiddenBoard()));
    // The game is running again here, so what is left to refuse the choice is that this card is
    // not on the board.
    game->handleCardSelection(MemoryCard{});
    EXPECT_TRUE(transport->sent.isEmpty());
}

TEST_F(MatchStateTest, OnlinePowerUpsAreSentOnThisPlayersTurn)
{
    inRoom();
    // One of each is owned, since a power-up has to be in stock to be used.
    MemoryGameOnlineTestAccess::setPowerups(*game, 1);
    // Position 0 is to move, which is Ada, this player.
    game->applyOnlineState(matchState(hiddenBoard()));
    transport->sent.clear();
    game->activateExtraTurnsPowerupIfPossible();
    game->activateRevealPairPowerupIfPossible();
    // Both go out as messages naming the power-up, in the order of the calls and without waiting
    // for an answer between them.
    EXPECT_EQ(sentMessages(),
              (QList<ClientMessage>{
                  ClientMessage::activatePowerup({QStringLiteral("ROOM1"), QStringLiteral("extraTurn")}),
                  ClientMessage::activatePowerup({QStringLiteral("ROOM1"), QStringLiteral("revealPair")})}));
}

} // namespace
