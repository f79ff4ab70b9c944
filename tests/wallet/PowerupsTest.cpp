/*
 * Exercises the reveal-pair and extra-turn power-ups of the game model in solo, local versus and
 * online play. A typical test stores a wallet, starts a game, replaces the dealt cards with a
 * known layout, activates a power-up and then checks the board, the counts and the alerts. Counts
 * are read both from the model and from the stored wallet, so a spend that was not saved shows up.
 * Pauses elapse through the manual scheduler, which lets tests stop one millisecond before a
 * deadline.
 */
#include "wallet/WalletTestSupport.h"

#include "platform/Settings.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// A solo game of two rounds on a board whose pairs are told by letters, e.g. "ABAB".
class PowerupsTest : public WalletModelTest {
protected:
    // The wallet and the round count are stored before the model is used, and the layout is laid
    // last so that it replaces the cards the new game dealt. In the default layout A lies at 0 and
    // 3 and B at 1 and 5. A failed ASSERT here leaves only this helper, not the calling test.
    void startSoloGame(const QHash<PowerupID, qint64>& powerups, const QString& layout = QStringLiteral("ABCADBECFDEF"))
    {
        storeWallet(walletWith(0, powerups));
        test.settings.setInteger(QStringLiteral("AmountRounds"), 2);
        game().setPlayerName(QStringLiteral("Ada"));
        game().startNewGame();
        ASSERT_TRUE(game().isGameActive());
        lay(layout);
    }
    // Equal letters share one random pair ID, so ABAB gives the pairs 0/2 and 1/3. Each letter
    // should occur exactly twice for the board to be solvable.
    void lay(const QString& layout)
    {
        QHash<QChar, QUuid> pairs;
        QList<MemoryCard> cards;
        for (const QChar letter : layout) {
            if (!pairs.contains(letter))
                pairs.insert(letter, QUuid::createUuid());
            MemoryCard card;
            card.pairID = pairs.value(letter);
            cards.append(card);
        }
        Access::setCards(game(), cards);
    }
    void tap(qint64 position) { game().flipCard(game().cards().at(position)); }
    // Positions of the face-up cards that are not matched.
    QList<qint64> faceUp() const
    {
        // Reads m_game directly, as the other const helpers do, so game() must have been used
        // before.
        QList<qint64> out;
        for (qint64 i = 0; i < m_game->cards().size(); ++i)
            if (m_game->cards()[i].isFaceUp && !m_game->cards()[i].isMatched)
                out.append(i);
        return out;
    }
    // The count in the running model; stored() reads the saved wallet instead, and a spend should
    // lower both.
    qint64 owned(PowerupID powerup) const { return m_game->purchasedPowerups().value(powerup, 0); }
    qint64 stored(PowerupID powerup) { return storedWallet().purchasedPowerups.value(powerup, 0); }
    qint64 revealUses() const { return m_game->achievementProgress().revealPairUses; }
};

} // namespace

TEST_F(PowerupsTest, ActivationsDoNothingWithoutPowerupGameOrShop)
{
    struct Case {
        const char* name;
        qint64 count;
        bool startGame;
        bool versus;
    };
    const Case cases[] = {
        {"no power-ups", 0, true, false},
        {"no active game", 1, false, false},
        {"local versus", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old model goes before the new wallet is stored, so that no case carries over state
        // from the one before.
        m_game.reset();
        test.alerts.shown.clear();
        // A count of 0 still puts both power-ups in the hash, so the mere presence of an entry
        // must not pass for owning one.
        storeWallet(walletWith(0, {{PowerupID::extraTurn, c.count}, {PowerupID::revealPair, c.count}}));
        game().setPlayerName(QStringLiteral("Ada"));
        if (c.startGame)
            game().startNewGame();
        // Versus mode is switched on after the game has started, so the third case has an active
        // game and fails on the mode alone.
        game().setIsVersusMode(c.versus);
        const QList<MemoryCard> board = game().cards();
        // The board copy and the spy are taken after the setup, so only changes made by the two
        // activations can show.
        QSignalSpy powerups(&game(), &MemoryGame::purchasedPowerupsChanged);

        game().activateRevealPairPowerupIfPossible();
        game().activateExtraTurnsPowerupIfPossible();
        EXPECT_EQ(powerups.count(), 0);
        EXPECT_EQ(game().cards(), board);
        EXPECT_FALSE(game().hasUsedRevealPairThisMatch());
        EXPECT_EQ(revealUses(), 0);
        EXPECT_TRUE(shownAlerts().isEmpty());
    }
}

TEST_F(PowerupsTest, SoloRevealShowsTheLowestHiddenPairFor1200MillisecondsAndRefusesTaps)
{
    startSoloGame({{PowerupID::revealPair, 2}});
    game().activateRevealPairPowerupIfPossible();
    // A is the pair with the lowest position among the hidden cards, hence 0 and 3.
    EXPECT_EQ(faceUp(), (QList<qint64>{0, 3}));
    EXPECT_TRUE(Access::isCheckingPair(game()));
    EXPECT_EQ(owned(PowerupID::revealPair), 1);
    EXPECT_EQ(stored(PowerupID::revealPair), 1);
    EXPECT_EQ(revealUses(), 1);
    EXPECT_TRUE(game().hasUsedRevealPairThisMatch());

    tap(1);
    EXPECT_EQ(faceUp(), (QList<qint64>{0, 3})) << "taps are refused while the pair is shown";
    // Stopping at 1199 ms and then adding 1 ms fixes the end of the reveal at exactly 1200 ms.
    test.scheduler.advance(1199ms);
    EXPECT_EQ(faceUp(), (QList<qint64>{0, 3}));
    test.scheduler.advance(1ms);
    EXPECT_TRUE(faceUp().isEmpty());
    EXPECT_FALSE(Access::isCheckingPair(game()));
    // The tap refused during the reveal works now, so the block ends together with it.
    tap(1);
    EXPECT_EQ(faceUp(), (QList<qint64>{1}));
    EXPECT_TRUE(shownAlerts().isEmpty());
}

TEST_F(PowerupsTest, OneRevealPerRoundThenTheLimitAlert)
{
    startSoloGame({{PowerupID::revealPair, 3}}, QStringLiteral("ABAB"));
    game().activateRevealPairPowerupIfPossible();
    test.scheduler.advance(1200ms);
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(shownAlerts(), (QList{alert("reveal_pair_limit_title", "reveal_pair_limit_message")}));
    EXPECT_EQ(owned(PowerupID::revealPair), 2) << "a refusal spends nothing";
    EXPECT_TRUE(faceUp().isEmpty());

    // Taps 0 and 2 match A, 1 and 3 match B. That clears the board and leads to round two, where
    // the once-per-round limit starts afresh.
    for (const qint64 position : {0, 2, 1, 3})
        tap(position);
    ASSERT_EQ(game().currentRound(), 2);
    EXPECT_FALSE(game().hasUsedRevealPairThisMatch());
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(owned(PowerupID::revealPair), 1);
    EXPECT_EQ(faceUp().size(), 2);
    // Round two uses cards the game dealt itself, so the positions are unknown and only the
    // equality of the pair IDs can be checked.
    EXPECT_EQ(game().cards()[faceUp()[0]].pairID, game().cards()[faceUp()[1]].pairID);
    // The one alert is still that of round one; the second reveal added none.
    EXPECT_EQ(shownAlerts().size(), 1);
}

TEST_F(PowerupsTest, RevealDuringTheMismatchPauseIsSpentAndShowsNothing)
{
    startSoloGame({{PowerupID::revealPair, 1}});
    // Cards 0 and 1 are A and B, a mismatch, so the pause before they turn back is running when
    // the reveal is requested.
    tap(0);
    tap(1);
    const QList<MemoryCard> board = game().cards();
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(game().cards(), board);
    // The power-up is charged, saved and counted although the board does not change.
    EXPECT_EQ(owned(PowerupID::revealPair), 0);
    EXPECT_EQ(stored(PowerupID::revealPair), 0);
    EXPECT_EQ(revealUses(), 1);
    EXPECT_TRUE(game().hasUsedRevealPairThisMatch());

    // The mismatch pause still ends after its own 1000 ms; the spent reveal does not lengthen it
    // to 1200 ms.
    test.scheduler.advance(1000ms);
    EXPECT_TRUE(faceUp().isEmpty());
    EXPECT_FALSE(Access::isCheckingPair(game()));
}

TEST_F(PowerupsTest, RevealWithNoHiddenPairLeftIsSpentAndShowsNothing)
{
    // A reveal needs two hidden cards of one pair. Matching 0 and 2 and then turning 1 leaves only
    // card 3 hidden, so there is nothing to show.
    startSoloGame({{PowerupID::revealPair, 1}}, QStringLiteral("ABAB"));
    tap(0);
    tap(2);
    tap(1); // B's partner is the only hidden card left
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(faceUp(), (QList<qint64>{1}));
    EXPECT_EQ(owned(PowerupID::revealPair), 0);
    EXPECT_EQ(revealUses(), 1);
    // With nothing shown no pause begins, so the player can go on with the attempt at once.
    EXPECT_FALSE(Access::isCheckingPair(game()));
}

TEST_F(PowerupsTest, RevealBesideAPendingFirstCardShowsAnotherPairAndTheAttemptGoesOn)
{
    startSoloGame({{PowerupID::revealPair, 1}});
    tap(0);
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(faceUp(), (QList<qint64>{0, 1, 5})) << "A's partner is passed over, B is shown";
    // The reveal must not take over the selection: card 0 remains the first card of the attempt.
    EXPECT_EQ(Access::firstSelectedIndex(game()), 0);

    // Only the revealed cards 1 and 5 turn back. Card 0 stays up, so tapping its partner at 3
    // completes the pair.
    test.scheduler.advance(1200ms);
    EXPECT_EQ(faceUp(), (QList<qint64>{0}));
    EXPECT_EQ(Access::firstSelectedIndex(game()), 0);
    tap(3);
    EXPECT_TRUE(game().cards()[0].isMatched);
    EXPECT_TRUE(game().cards()[3].isMatched);
}

TEST_F(PowerupsTest, RestartDuringARevealLeavesTheNewBoardAlone)
{
    startSoloGame({{PowerupID::revealPair, 1}});
    game().activateRevealPairPowerupIfPossible();
    // Counted from the reveal, the restart and the new mismatch fall at 600 ms, the old reveal
    // would end at 1200 ms and the mismatch pause ends at 1600 ms. The old deadline must not hide
    // cards or lift the block on the new board.
    test.scheduler.advance(600ms);
    game().endGame();
    game().startNewGame();
    lay(QStringLiteral("ABAB"));
    tap(0);
    tap(1); // a mismatch: its own pause runs now

    test.scheduler.advance(600ms); // the reveal's 1.2 s are over
    EXPECT_EQ(faceUp(), (QList<qint64>{0, 1}));
    EXPECT_TRUE(Access::isCheckingPair(game())) << "the mismatch pause is not cut short";
    test.scheduler.advance(400ms);
    EXPECT_TRUE(faceUp().isEmpty());
}

TEST_F(PowerupsTest, ExtraTurnInLocalSoloPlayIsRefusedWithTheOfflineAlert)
{
    startSoloGame({{PowerupID::extraTurn, 1}});
    // The refusal comes before any spending, so the count and the activation flag keep their
    // values.
    game().activateExtraTurnsPowerupIfPossible();
    EXPECT_EQ(shownAlerts(), (QList{alert("extra_turns_offline_title", "extra_turns_offline_message")}));
    EXPECT_EQ(owned(PowerupID::extraTurn), 1);
    EXPECT_FALSE(game().hasActivatedExtraTurnThisRound());
}

TEST_F(PowerupsTest, OnlineActivationsWaitForThisPlayersTurn)
{
    storeWallet(walletWith(0, {{PowerupID::extraTurn, 2}, {PowerupID::revealPair, 1}}));
    // The index 0 names Bob as the player to move, while this player is Ada, so both activations
    // are refused without a charge.
    Access::joinOnlineMatch(game(), {QStringLiteral("Bob"), QStringLiteral("Ada")}, 0, QStringLiteral("Ada"));
    game().activateExtraTurnsPowerupIfPossible();
    game().activateRevealPairPowerupIfPossible();
    const auto notYourTurn = alert("not_your_turn_title", "online_not_your_turn_message");
    EXPECT_EQ(shownAlerts(), (QList{notYourTurn, notYourTurn}));
    EXPECT_EQ(owned(PowerupID::extraTurn), 2);
    EXPECT_EQ(owned(PowerupID::revealPair), 1);

    test.alerts.shown.clear();
    // Index 1 makes it Ada's turn. The alerts were cleared first, so the list checked below holds
    // only what this turn raises.
    Access::joinOnlineMatch(game(), {QStringLiteral("Bob"), QStringLiteral("Ada")}, 1, QStringLiteral("Ada"));
    game().activateExtraTurnsPowerupIfPossible();
    EXPECT_EQ(owned(PowerupID::extraTurn), 1);
    EXPECT_EQ(stored(PowerupID::extraTurn), 1);
    EXPECT_TRUE(game().hasActivatedExtraTurnThisRound());
    // One extra turn is still owned, so this refusal comes from the limit of one per round and not
    // from an empty stock.
    game().activateExtraTurnsPowerupIfPossible();
    EXPECT_EQ(shownAlerts(), (QList{alert("extra_turns_limit_title", "extra_turns_limit_message")}));
    EXPECT_EQ(owned(PowerupID::extraTurn), 1);

    const QList<MemoryCard> board = game().cards();
    // Online, a reveal is charged and saved here, yet the local cards and the local flag stay as
    // they were.
    game().activateRevealPairPowerupIfPossible();
    EXPECT_EQ(owned(PowerupID::revealPair), 0);
    EXPECT_EQ(stored(PowerupID::revealPair), 0);
    EXPECT_EQ(revealUses(), 1);
    EXPECT_FALSE(game().hasUsedRevealPairThisMatch()) << "the server's state tells";
    EXPECT_EQ(game().cards(), board);
}

TEST_F(PowerupsTest, RollbackGivesTheExtraTurnBackOnlyWhileAwaitingConfirmation)
{
    storeWallet(walletWith(0));
    game().rollbackExtraTurnPowerupActivationIfNeeded();
    EXPECT_TRUE(game().purchasedPowerups().isEmpty());

    // The wallet holds no power-ups and the waiting state is set directly, so the count of 1 after
    // the rollback is purely the returned turn.
    Access::setAwaitingExtraTurnConfirmation(game(), true);
    game().rollbackExtraTurnPowerupActivationIfNeeded();
    EXPECT_FALSE(game().isAwaitingExtraTurnActivationConfirmation());
    EXPECT_EQ(owned(PowerupID::extraTurn), 1);
    EXPECT_EQ(stored(PowerupID::extraTurn), 1);
    // The first rollback ended the waiting state, so a repeated call must not hand out a second
    // turn.
    game().rollbackExtraTurnPowerupActivationIfNeeded();
    EXPECT_EQ(owned(PowerupID::extraTurn), 1);
}

TEST_F(PowerupsTest, OnlineTurnNeedsThisPlayerToMoveInARunningMatch)
{
    EXPECT_TRUE(game().isOnlineTurn()) << "always outside online play";
    struct Case {
        const char* name;
        qint64 current;
        std::optional<QString> ownName;
        bool finished;
        bool expected;
    };
    // Own names are trimmed but compared with their letter case, and a blank or absent name never
    // has the turn. With two players only the indexes 0 and 1 are valid; 3 and -1 must give false
    // instead of reading past the list.
    const Case cases[] = {
        {"own turn, name trimmed", 1, QStringLiteral("  Ada\n"), false, true},
        {"other player's turn", 0, QStringLiteral("Ada"), false, false},
        {"letter case differs", 1, QStringLiteral("ada"), false, false},
        {"index past the players", 3, QStringLiteral("Ada"), false, false},
        {"negative index", -1, QStringLiteral("Ada"), false, false},
        {"match finished", 1, QStringLiteral("Ada"), true, false},
        {"blank name", 1, QStringLiteral("  "), false, false},
        {"no name", 1, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        Access::joinOnlineMatch(game(), {QStringLiteral("Bob"), QStringLiteral("Ada")}, c.current, c.ownName, c.finished);
        EXPECT_EQ(game().isOnlineTurn(), c.expected) << c.name;
    }
}
