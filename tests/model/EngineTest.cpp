/*
 * These tests play whole games against the rules of the engine: turning cards, the pause after a
 * miss, scores, rounds, the clock and the early end. Cards are tapped through the fixture's
 * helpers, and time passes only when a test advances the scheduler, so delays can be checked to
 * the millisecond. State is read back through the game's getters, the stored settings and the
 * status notification, whose order relative to the state changes is part of what is checked.
 */
#include "model/ModelTestSupport.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {
using Access = MemoryGameTestAccess;

// Matched cards stay face up and are counted too, so three found pairs give 6.
qsizetype faceUpCount(const QList<MemoryCard>& cards)
{
    return std::count_if(cards.begin(), cards.end(), [](const MemoryCard& c) { return c.isFaceUp; });
}
} // namespace

class Engine : public ModelTest {
protected:
    // The base set-up comes first because the deck is written into its folders and settings.
    // Twenty pictures are enough for the largest board, so a test can change the card amount
    // without writing a new deck.
    void SetUp() override
    {
        ModelTest::SetUp();
        writeDeck(QStringLiteral("Kids"), 20);
        useDeck(QStringLiteral("Kids"));
    }
    // Returns a game that is already running. The round count has to be stored before the start,
    // as the header written there shows it.
    MemoryGame& soloGame(qint64 rounds = 1)
    {
        tp.settings.setInteger(QStringLiteral("AmountRounds"), rounds);
        MemoryGame& g = makeGame();
        g.setPlayerName(QStringLiteral("Ann"));
        g.startNewGame();
        return g;
    }
    // Amount 1 gives 6 pairs and 3 gives 10. The blanks around the first name let the tests see
    // that a start trims it.
    MemoryGame& versusGame(qint64 amountCards = 1)
    {
        tp.settings.setInteger(QStringLiteral("AmountCards"), amountCards);
        MemoryGame& g = makeGame();
        g.setIsVersusMode(true);
        g.setPlayerOneName(QStringLiteral(" Ann "));
        g.setPlayerTwoName(QStringLiteral("Bo"));
        g.startNewGame();
        return g;
    }
};

// Comparing the whole card list, not just a count, also catches a card that was swapped or marked
// by mistake.
TEST_F(Engine, TapsOutsideTheRulesChangeNothing)
{
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    MemoryCard stray;
    g.flipCard(stray); // no game
    g.startNewGame();
    const QList<MemoryCard> dealt = g.cards();

    g.flipCard(stray); // not on the board
    EXPECT_EQ(g.cards(), dealt);

    tap(0);
    tap(0); // the card that is up
    EXPECT_EQ(faceUpCount(g.cards()), 1);
    EXPECT_EQ(Access::firstSelectedIndex(g), 0);

    // Two cards of different pairs start the check, which blocks further taps until the pause is
    // over.
    tap(strangerOf(0));
    EXPECT_TRUE(Access::isCheckingPair(g));
    const QList<MemoryCard> checking = g.cards();
    // Nothing is matched yet, so this taps the partner of card 0, which still lies face down.
    // Without the block it would turn over and the board would differ.
    tap(firstUnmatched() == 0 ? partnerOf(0) : 0); // during the pause
    EXPECT_EQ(g.cards(), checking);
    // The pause lasts exactly 1000 ms: at 999 both cards are still up, and one more millisecond
    // turns them back.
    tp.scheduler.advance(999ms);
    EXPECT_EQ(faceUpCount(g.cards()), 2);
    tp.scheduler.advance(1ms);
    EXPECT_EQ(faceUpCount(g.cards()), 0);
    EXPECT_FALSE(Access::isCheckingPair(g));
    EXPECT_EQ(g.failedAttempts(), 1);

    matchOnePair();
    const QList<MemoryCard> matched = g.cards();
    tap(0); // matched (the first unmatched card was 0)
    EXPECT_EQ(g.cards(), matched);
    EXPECT_EQ(faceUpCount(g.cards()), 2);

    // The board stays in place after the end, so the tap hits a real, unmatched card and must be
    // refused because no game is active.
    g.endGame();
    tap(firstUnmatched());
    EXPECT_EQ(g.cards(), matched);
}

// In solo play neither a miss nor a match touches the header or the versus scores; only the failed
// attempts are counted.
TEST_F(Engine, SoloHeadersStayOnTheRoundAndMatchesAreKeptFaceUp)
{
    MemoryGame& g = soloGame(2);
    const QString header = L("round_of_rounds", {"1", "2"});
    EXPECT_EQ(g.headerText(), header);
    missOnce();
    for (int i = 0; i < 3; ++i)
        matchOnePair();
    EXPECT_EQ(g.headerText(), header);
    EXPECT_EQ(g.failedAttempts(), 1);
    EXPECT_EQ(faceUpCount(g.cards()), 6);
    EXPECT_EQ(g.playerScores(), (QList<qint64>{0, 0}));
}

// Follows the header tap by tap, since each tap may replace the text of the one before.
TEST_F(Engine, VersusScoresKeepTheTurnAndTheThirdMatchInARowWritesNoHeader)
{
    MemoryGame& g = versusGame();
    EXPECT_EQ(g.playerOneName(), QStringLiteral("Ann"));
    EXPECT_EQ(g.headerText(), L("player_turn", {"Ann"}));

    const qsizetype a = firstUnmatched();
    tap(a);
    EXPECT_EQ(g.headerText(), L("player_choose_second_card", {"Ann"}));
    tap(partnerOf(a));
    EXPECT_EQ(g.headerText(), L("player_found_pair", {"Ann"}));
    matchOnePair();
    EXPECT_EQ(g.headerText(), L("player_found_pair", {"Ann"}));
    // The first tap of this pair writes the "choose second card" text. The match that completes it
    // writes nothing, so that text is what remains.
    matchOnePair();
    EXPECT_EQ(g.headerText(), L("player_choose_second_card", {"Ann"})) << "the third match in a row writes nothing";
    matchOnePair();
    EXPECT_EQ(g.headerText(), L("player_found_pair", {"Ann"}));
    // Each pair is worth one point, and a match leaves the turn with the same player.
    EXPECT_EQ(g.playerScores(), (QList<qint64>{4, 0}));
    EXPECT_EQ(g.currentPlayerIndex(), 0);

    // A miss passes the turn after the pause, and the streak starts again.
    const qsizetype b = firstUnmatched();
    tap(b);
    tap(strangerOf(b));
    // The turn does not pass on the second tap but when the cards turn back.
    EXPECT_EQ(g.currentPlayerIndex(), 0);
    tp.scheduler.advance(1000ms);
    EXPECT_EQ(g.currentPlayerIndex(), 1);
    EXPECT_EQ(g.headerText(), L("player_turn", {"Bo"}));
    matchOnePair();
    EXPECT_EQ(g.headerText(), L("player_found_pair", {"Bo"}));
    EXPECT_EQ(g.playerScores(), (QList<qint64>{4, 1}));
    EXPECT_EQ(g.failedAttempts(), 1);
}

// With 10 pairs, the first player takes the given number, one miss hands over the turn, and the
// second player clears the rest: 3 leaves 7, 5 leaves 5, 8 leaves 2. The winner's score comes
// first even if the second player wins.
TEST_F(Engine, VersusFinishNamesTheWinnerWithTheirScoreFirstOrADraw)
{
    struct Case {
        int firstPlayerPairs;
        QString text;
    };
    const Case cases[] = {
        {3, L("player_wins_score", {"Bo", "7", "3"})},
        {5, L("draw_score", {"5", "5"})},
        {8, L("player_wins_score", {"Ann", "8", "2"})},
    };
    for (const Case& c : cases) {
        MemoryGame& g = versusGame(3); // 10 pairs
        // Attached after the start, the spy counts only the single post of the finish.
        QSignalSpy status(&tp.notifier, &Notifier::gameStatusChanged);
        for (int i = 0; i < c.firstPlayerPairs; ++i)
            matchOnePair();
        missOnce();
        clearBoard();
        EXPECT_TRUE(g.gameCompleted());
        EXPECT_FALSE(g.isGameActive());
        EXPECT_EQ(g.winnerText(), c.text);
        EXPECT_EQ(g.headerText(), c.text);
        EXPECT_EQ(tp.settings.integer(QStringLiteral("GameIsActive")), 0);
        EXPECT_EQ(status.count(), 1);
    }
}

TEST_F(Engine, RoundsAdvanceUntilTheConfiguredNumberAndTheClockRunsThroughThem)
{
    MemoryGame& g = soloGame(3);
    tp.scheduler.advance(5000ms);
    EXPECT_EQ(g.elapsedSeconds(), 0) << "the clock starts with the first card";

    const qsizetype a = firstUnmatched();
    tap(a);
    tp.scheduler.advance(2500ms);
    EXPECT_EQ(g.elapsedSeconds(), 2);
    tap(partnerOf(a));
    clearBoard();
    ASSERT_EQ(g.currentRound(), 2);
    EXPECT_TRUE(g.isGameActive());
    EXPECT_EQ(g.headerText(), L("round_of_rounds", {"2", "3"}));
    EXPECT_EQ(faceUpCount(g.cards()), 0);
    // No card of round 2 has been tapped yet, but the clock goes on, so it is not restarted by a
    // new round.
    tp.scheduler.advance(1000ms);
    EXPECT_EQ(g.elapsedSeconds(), 3);

    missOnce();
    clearBoard();
    EXPECT_EQ(g.currentRound(), 3);
    clearBoard();
    EXPECT_TRUE(g.gameCompleted());
    EXPECT_EQ(g.elapsedSeconds(), 4);
    // The result names the player, the time and the failed attempts, here the one miss of round 2.
    EXPECT_EQ(g.winnerText(), L("singleplayer_result", {"Ann", "00:04", "1"}));
    EXPECT_EQ(g.headerText(), g.winnerText());
    tp.scheduler.advance(10s);
    EXPECT_EQ(g.elapsedSeconds(), 4) << "the finish stops the clock";

    // A new game starts the count afresh.
    g.startNewGame();
    EXPECT_EQ(g.elapsedSeconds(), 0);
    EXPECT_EQ(g.currentRound(), 1);
    EXPECT_EQ(g.failedAttempts(), 0);
    EXPECT_FALSE(g.gameCompleted());
    EXPECT_TRUE(g.winnerText().isEmpty());
}

// Ann finds one pair and misses, then Bo takes the other five. Bo therefore opens round 2 with the
// scores at 1 and 5.
TEST_F(Engine, AVersusRoundIsOpenedByThePlayerWhoClearedTheLastOneAndCarriesTheScores)
{
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 2);
    MemoryGame& g = versusGame();
    matchOnePair();
    missOnce(); // Bo's turn; Bo clears the rest
    // Both power-up flags are set by hand, so that the next deal shows which of them it clears.
    g.setHasActivatedExtraTurnThisRound(true);
    g.setHasUsedRevealPairThisMatch(true);
    clearBoard();
    ASSERT_EQ(g.currentRound(), 2);
    EXPECT_EQ(g.headerText(), L("player_starts_round", {"Bo", "2"}));
    EXPECT_EQ(g.currentPlayerIndex(), 1);
    EXPECT_EQ(g.playerScores(), (QList<qint64>{1, 5}));
    EXPECT_EQ(g.failedAttempts(), 1);
    EXPECT_FALSE(g.hasActivatedExtraTurnThisRound()) << "cleared by every deal";
    EXPECT_TRUE(g.hasUsedRevealPairThisMatch()) << "once per versus game";

    // In solo play the reveal may be used again in every round.
    g.setIsVersusMode(false);
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    // Set after the start, so the change seen below comes from the deal of round 2 and not from
    // the new game.
    g.setHasUsedRevealPairThisMatch(true);
    clearBoard();
    ASSERT_EQ(g.currentRound(), 2);
    EXPECT_FALSE(g.hasUsedRevealPairThisMatch());
}

TEST_F(Engine, OneRoundEndsWithTheFirstClearedBoard)
{
    MemoryGame& g = soloGame(1);
    clearBoard();
    EXPECT_TRUE(g.gameCompleted());
    EXPECT_EQ(g.currentRound(), 1);
}

// The settings and the folder change in the middle of round 1, so the running board can still be
// cleared and only the deal of round 2 fails.
TEST_F(Engine, AFailedDealWhileAdvancingEndsTheGameButTheClockGoesOn)
{
    tp.settings.setInteger(QStringLiteral("AmountCards"), 1);
    MemoryGame& g = soloGame(2);
    // The first tap starts the clock, which the end of this test depends on.
    tap(firstUnmatched());
    tp.settings.setInteger(QStringLiteral("AmountCards"), 6); // 20 pairs: the deck of 20 is enough
    // The missing folder makes the deal fail; the larger board only changes the number in the
    // alert.
    QDir(deckFolder(QStringLiteral("Kids"))).removeRecursively();
    tap(partnerOf(Access::firstSelectedIndex(g).value()));
    clearBoard();
    // The round number moves on before the deal is tried, so it stays at 2 although no board
    // follows.
    EXPECT_EQ(g.currentRound(), 2);
    EXPECT_FALSE(g.isGameActive());
    EXPECT_FALSE(g.gameCompleted());
    EXPECT_TRUE(g.cards().isEmpty());
    EXPECT_EQ(g.headerText(), L("round_of_rounds", {"2", "2"})) << "the round header follows the failed deal's";
    tp.scheduler.runPending();
    ASSERT_EQ(tp.alerts.shown.size(), 1);
    // With the header overwritten, the alert is where the player still sees the reason: 20 pairs
    // wanted in round 2.
    EXPECT_EQ(tp.alerts.shown[0].informativeText, L("not_enough_images_for_round", {"20", "2"}));
    const qint64 seconds = g.elapsedSeconds();
    tp.scheduler.advance(3s);
    EXPECT_EQ(g.elapsedSeconds(), seconds + 3);
}

// Takes a snapshot of the state at the moment of each notification. Listeners read the game from
// inside the post, so moving a write across it would change what they see.
TEST_F(Engine, EachStatusChangeIsPostedOnceItsStateIsWrittenAndBeforeWhatFollows)
{
    struct Seen {
        bool active;
        qint64 stored;
        bool completed;
        QString winner;
        QString header;
        qsizetype cards;
    };
    QList<Seen> seen;
    MemoryGame& g = soloGame(2);
    // The connection is made after the first start, so that start is not in the list. The slot
    // runs directly within the post, which is why it sees the state halfway through a change.
    QObject::connect(&tp.notifier, &Notifier::gameStatusChanged, [&] {
        seen.append({g.isGameActive(), tp.settings.integer(QStringLiteral("GameIsActive")), g.gameCompleted(), g.winnerText(),
                     g.headerText(), g.cards().size()});
    });
    const QString round2 = L("round_of_rounds", {"2", "2"});
    // Clearing round 1 posts nothing; clearing round 2 finishes the game and gives the first
    // entry.
    clearBoard();
    clearBoard();
    ASSERT_TRUE(g.gameCompleted());
    const QString result = g.winnerText();
    g.startNewGame();
    g.endGame();
    // A deal that fails: its header is written before the post, the board is emptied after it.
    tp.settings.setInteger(QStringLiteral("AmountCards"), 6);
    QDir(deckFolder(QStringLiteral("Kids"))).removeRecursively();
    g.startNewGame();
    const QString failed = L("not_enough_images_for_round", {"20", "1"});

    // The five posts are the finish, the restart, the early end, the start of the failing game and
    // its fall back to inactive.
    ASSERT_EQ(seen.size(), 5);
    // Finish: completed and inactive, the result text follows the post.
    EXPECT_TRUE(!seen[0].active && seen[0].stored == 0 && seen[0].completed && seen[0].winner.isEmpty() && seen[0].header == round2);
    // Start: the finished game is cleared first; the round header and the deal follow the post.
    EXPECT_TRUE(seen[1].active && seen[1].stored == 1 && !seen[1].completed && seen[1].winner.isEmpty() && seen[1].header == result
                && seen[1].cards == 12);
    // Early end: everything is cleared before the post.
    EXPECT_TRUE(!seen[2].active && seen[2].stored == 0 && !seen[2].completed && seen[2].header.isEmpty());
    // The game is announced as active before the deal is known to fail, so listeners briefly see
    // it running.
    EXPECT_TRUE(seen[3].active && seen[3].stored == 1);
    // The 12 cards are those of the previous board. The new amount would need 40, and the list
    // becomes empty only after this post.
    EXPECT_TRUE(!seen[4].active && seen[4].stored == 0 && seen[4].header == failed && seen[4].cards == 12);
    EXPECT_TRUE(g.cards().isEmpty());
}

// Ending early clears the texts and the active state but leaves the cards and the scores as they
// were.
TEST_F(Engine, EndingAGameKeepsTheBoardAndStopsTheClock)
{
    MemoryGame& g = versusGame();
    matchOnePair();
    tp.scheduler.advance(2s);
    const QList<MemoryCard> board = g.cards();
    QSignalSpy status(&tp.notifier, &Notifier::gameStatusChanged);
    g.endGame();
    EXPECT_FALSE(g.isGameActive());
    EXPECT_FALSE(g.gameCompleted());
    EXPECT_TRUE(g.headerText().isEmpty());
    EXPECT_TRUE(g.winnerText().isEmpty());
    EXPECT_EQ(g.cards(), board);
    EXPECT_EQ(g.playerScores(), (QList<qint64>{1, 0}));
    EXPECT_EQ(tp.settings.integer(QStringLiteral("GameIsActive")), 0);
    EXPECT_EQ(status.count(), 1);
    // Five more seconds must not count: the clock stays at the 2 it had reached when the game
    // ended.
    tp.scheduler.advance(5s);
    EXPECT_EQ(g.elapsedSeconds(), 2);
}

// A versus game is stored even at 0 to 0, with its failed attempt.
TEST_F(Engine, EndingEarlyStoresAVersusGameAsItStandsButNoSoloGame)
{
    MemoryGame& g = versusGame();
    missOnce();
    g.endGame();
    const QList<HighscoreEntry> stored = g.allStoredHighscores();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].firstPlayerScore, 0);
    EXPECT_EQ(stored[0].secondPlayerScore, 0);
    EXPECT_EQ(stored[0].failedAttempts, 1);

    g.setIsVersusMode(false);
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    matchOnePair();
    g.endGame();
    // The entry is still the versus one; the abandoned solo game added nothing although a pair had
    // been found.
    EXPECT_EQ(g.allStoredHighscores().size(), 1);
}

// The turn-back is a scheduled task that neither an end nor a restart cancels. It works on
// remembered positions, so it may meet a board other than the one it was made for.
TEST_F(Engine, APendingTurnBackStillRunsAfterTheGameEndsOrRestarts)
{
    MemoryGame& g = versusGame();
    const qsizetype a = firstUnmatched();
    const qsizetype b = strangerOf(a);
    tap(a);
    tap(b);
    // Ends the game within the pause, with both cards still up.
    g.endGame();
    tp.scheduler.advance(1000ms);
    EXPECT_FALSE(g.cards()[a].isFaceUp);
    EXPECT_FALSE(g.cards()[b].isFaceUp);
    EXPECT_EQ(g.currentPlayerIndex(), 1) << "the turn passes from the remembered player";

    // Restarted within the pause, with the first card of the new game already up: that card turns
    // back too, so no card is left face up that can never be matched.
    g.startNewGame();
    const qsizetype c = firstUnmatched();
    tap(c);
    tap(strangerOf(c));
    g.startNewGame();
    tap(5);
    tp.scheduler.advance(1000ms);
    EXPECT_EQ(faceUpCount(g.cards()), 0);
    // The selection has to be dropped together with the card; otherwise the next tap would be
    // paired with a card that lies face down.
    EXPECT_FALSE(Access::firstSelectedIndex(g));
    EXPECT_FALSE(Access::isCheckingPair(g));
    // Playing the board to its end shows that the late task has left no card stuck.
    clearBoard();
    EXPECT_TRUE(g.gameCompleted());

    // Restarted within the pause and a pair found at a remembered position: it stays face up.
    g.startNewGame();
    const qsizetype d = firstUnmatched();
    tap(d);
    tap(strangerOf(d));
    g.startNewGame();
    // The new deal has its own pairs, so the partner must be looked up again for position d.
    const qsizetype partner = partnerOf(d);
    tap(d);
    tap(partner);
    tp.scheduler.advance(1000ms);
    EXPECT_TRUE(g.cards()[d].isFaceUp && g.cards()[d].isMatched);
    EXPECT_TRUE(g.cards()[partner].isFaceUp);
}

// Tries three refusals on one game: a blank versus name, a blank solo name and an online room,
// each with its own header.
TEST_F(Engine, RefusedStartsChangeOnlyTheHeaderAndThePowerupFlags)
{
    MemoryGame& g = makeGame();
    g.setIsVersusMode(true);
    g.setPlayerOneName(QStringLiteral("Ann"));
    g.setPlayerTwoName(QStringLiteral("   "));
    // The spies catch a change that is undone again, which reading the final state would miss.
    QSignalSpy cards(&g, &MemoryGame::cardsChanged);
    QSignalSpy active(&g, &MemoryGame::isGameActiveChanged);
    g.startNewGame();
    EXPECT_EQ(g.headerText(), L("enter_player_names"));
    EXPECT_EQ(cards.count(), 0);
    EXPECT_EQ(active.count(), 0);
    // A refused start must leave the settings alone, so not even the valid first name is stored.
    EXPECT_FALSE(tp.settings.contains(QStringLiteral("PlayerOneName")));
    EXPECT_FALSE(tp.settings.contains(QStringLiteral("GameIsActive")));

    g.setIsVersusMode(false);
    g.setPlayerName(QStringLiteral(" "));
    g.startNewGame();
    EXPECT_EQ(g.headerText(), L("enter_name"));
    EXPECT_FALSE(g.isGameActive());

    g.setPlayerName(QStringLiteral("Ann"));
    Access::setGameMode(g, GameMode::online);
    // In a room the server runs the match. The valid solo name set above leaves the room as the
    // only reason to refuse.
    Access::setConnection(g, OnlineConnectionState::inRoom(QStringLiteral("ROOM")));
    g.startNewGame();
    EXPECT_EQ(g.headerText(), L("online_match_managed_by_server"));
    EXPECT_EQ(g.gameMode(), GameMode::online);
    EXPECT_FALSE(g.isGameActive());
}

// Being connected without being in a room does not block a start: the mode goes back to local and
// a normal board of 12 cards is dealt.
TEST_F(Engine, AStartWhileOnlyConnectedOnlinePlaysLocally)
{
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    Access::setGameMode(g, GameMode::online);
    Access::setConnection(g, OnlineConnectionState::connected());
    g.startNewGame();
    EXPECT_EQ(g.gameMode(), GameMode::local);
    EXPECT_TRUE(g.isGameActive());
    EXPECT_EQ(g.cards().size(), 12);
    EXPECT_EQ(tp.settings.text(QStringLiteral("PlayerOneName")), QString()) << "all three names are stored";
    EXPECT_TRUE(tp.settings.contains(QStringLiteral("PlayerTwoName")));
}

// In online mode both ways of choosing a card leave the local board as it is.
TEST_F(Engine, OnlineTapsDoNotTurnCardsLocally)
{
    // The board is dealt locally before the mode changes, so there is an active game with real
    // cards, and only the mode can explain why the taps have no effect.
    MemoryGame& g = soloGame();
    Access::setGameMode(g, GameMode::online);
    const QList<MemoryCard> board = g.cards();
    g.handleCardSelection(board[0]);
    g.flipCard(board[0]);
    EXPECT_EQ(g.cards(), board);
}
