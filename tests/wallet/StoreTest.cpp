/*
 * Checks how the game model keeps its credits, power-ups and decks in step with the encrypted
 * wallet file. A test stores a wallet, lets game() build the model from it, acts, then compares
 * the model with what a fresh store reads back. The model is built at the first game() call and
 * then kept, so a wallet stored later is seen only after m_game.reset().
 */
#include "wallet/WalletTestSupport.h"

#include <QSignalSpy>

#include <limits>

namespace {

// Collects the program's console lines while it lives.
class ConsoleLines {
public:
    ConsoleLines()
    {
        // The list is static and outlives this object, so lines left by an earlier collector are
        // dropped here.
        lines().clear();
        // Qt takes a plain function pointer, so the lambda cannot capture this; that is why the
        // lines live in a static list. Messages of other categories are swallowed while the
        // handler is installed.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (context.category && QByteArray(context.category) == "velquorin")
                lines().append(message);
        });
    }
    ~ConsoleLines() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    QtMessageHandler m_previous;
};

// The last value sets both the versus switch and online mode, to show which of the two decides.
enum class Mode { solo, versus, online, onlineWithVersusSwitch };

class StoreTest : public WalletModelTest {
protected:
    // Solo and versus touch only the switch and do not lead back out of online mode, so a case
    // that needs local play after an online one must start from a new model.
    void enter(Mode mode)
    {
        game().setIsVersusMode(mode == Mode::versus || mode == Mode::onlineWithVersusSwitch);
        if (mode == Mode::online || mode == Mode::onlineWithVersusSwitch)
            Access::setGameMode(game(), GameMode::online);
    }
};

} // namespace

TEST_F(StoreTest, ModelStartsFromTheStoredWalletUnderTheApplicationsKeyItem)
{
    const CreditsWalletPayload stored{77, {PremiumDeckID::bronze}, {{PowerupID::revealPair, 3}}, 2, QDateTime::currentDateTimeUtc()};
    storeWallet(stored);
    EXPECT_EQ(game().credits(), 77);
    EXPECT_EQ(game().unlockedPremiumDecks(), stored.unlockedDecks);
    EXPECT_EQ(game().purchasedPowerups(), stored.purchasedPowerups);
    EXPECT_EQ(game().queuedExtraTurns(), 2);

    // The key item must exist once the wallet has been saved and loaded; an absent item would give
    // an empty array and fail the size check.
    const QByteArray key = test.secrets.items.value(MemorySecretStore::keyOf(QStringLiteral("org.velquorin.Velquorin"),
                                                                             QStringLiteral("mjooqav-ncqi-lnd")));
    EXPECT_EQ(key.size(), 32);
}

TEST_F(StoreTest, GrantingAddsPositiveAmountsWhereTheShopIsOpenOrOnline)
{
    struct Case {
        Mode mode;
        qint64 amount;
        qint64 expected;
    };
    // The start is 10 credits, so 5 more give 15, while zero, a negative amount and versus mode
    // leave 10. Online play wins over the versus switch.
    const Case cases[] = {
        {Mode::solo, 5, 15}, {Mode::solo, 0, 10}, {Mode::solo, -3, 10}, {Mode::versus, 5, 10}, {Mode::onlineWithVersusSwitch, 5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.amount);
        // Drops the previous case's model so that the next game() call loads the wallet stored on
        // the following line.
        m_game.reset();
        storeWallet(walletWith(10));
        enter(c.mode);
        // The spy and the console collector start after the mode is set, so they record just the
        // grant.
        QSignalSpy changed(&game(), &MemoryGame::creditsChanged);
        ConsoleLines console;
        game().grantCredits(c.amount);
        EXPECT_EQ(game().credits(), c.expected);
        EXPECT_EQ(storedWallet().credits, c.expected);
        // An expected balance of 10 means that nothing was granted, and then neither a signal nor
        // a console line may appear.
        EXPECT_EQ(changed.count(), c.expected == 10 ? 0 : 1);
        EXPECT_EQ(ConsoleLines::lines(), c.expected == 10 ? QStringList() : QStringList{QStringLiteral("earned 5 credits from shop")});
    }
}

TEST_F(StoreTest, GrantingSaturatesAtTheLargestBalance)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    // Only 10 credits of room are left, so adding 100 would overflow a qint64; the balance must
    // stop at the maximum instead.
    storeWallet(walletWith(max - 10));
    game().grantCredits(100);
    EXPECT_EQ(game().credits(), max);
    game().grantCredits(max);
    EXPECT_EQ(game().credits(), max);
    EXPECT_EQ(storedWallet().credits, max);
}

TEST_F(StoreTest, PowerupCosts40CreditsWhereTheShopIsOpenOrOnline)
{
    struct Case {
        Mode mode;
        qint64 credits;
        bool bought;
    };
    // 40 is the exact price and 39 is one short. Versus has 100 credits, so its refusal comes from
    // the mode and not from the balance.
    const Case cases[] = {
        {Mode::solo, 40, true}, {Mode::solo, 39, false}, {Mode::versus, 100, false}, {Mode::online, 40, true},
        {Mode::onlineWithVersusSwitch, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_game.reset();
        // The extra turn already owned shows that buying another power-up leaves its count alone.
        storeWallet(walletWith(c.credits, {{PowerupID::extraTurn, 1}}));
        enter(c.mode);
        QSignalSpy counts(&game(), &MemoryGame::purchasedPowerupsChanged);
        game().buyPowerup(PowerupID::revealPair);

        const QHash<PowerupID, qint64> expected = c.bought ? QHash<PowerupID, qint64>{{PowerupID::extraTurn, 1}, {PowerupID::revealPair, 1}}
                                                           : QHash<PowerupID, qint64>{{PowerupID::extraTurn, 1}};
        EXPECT_EQ(game().credits(), c.bought ? c.credits - 40 : c.credits);
        EXPECT_EQ(game().purchasedPowerups(), expected);
        EXPECT_EQ(counts.count(), c.bought ? 1 : 0);
        const CreditsWalletPayload stored = storedWallet();
        EXPECT_EQ(stored.credits, game().credits());
        EXPECT_EQ(stored.purchasedPowerups, expected);
    }
}

TEST_F(StoreTest, PremiumDeckIsBoughtOnceAndOnlyInLocalSoloPlay)
{
    // 1800 less 900 for gold leaves 900, and 400 for silver then leaves 500.
    storeWallet(walletWith(1800));
    game().unlockPremiumDeck(PremiumDeckID::gold);
    EXPECT_EQ(game().credits(), 900);
    EXPECT_EQ(game().unlockedPremiumDecks(), QSet<PremiumDeckID>{PremiumDeckID::gold});
    game().unlockPremiumDeck(PremiumDeckID::gold);
    EXPECT_EQ(game().credits(), 900) << "a deck is never paid twice";
    game().unlockPremiumDeck(PremiumDeckID::platinum);
    EXPECT_EQ(game().credits(), 900) << "1500 is more than there is";
    game().unlockPremiumDeck(PremiumDeckID::gold);
    game().unlockPremiumDeck(PremiumDeckID::silver);
    EXPECT_EQ(game().credits(), 500);

    for (const Mode mode : {Mode::versus, Mode::online}) {
        enter(mode);
        game().unlockPremiumDeck(PremiumDeckID::bronze);
        EXPECT_EQ(game().credits(), 500);
    }
    const CreditsWalletPayload stored = storedWallet();
    EXPECT_EQ(stored.credits, 500);
    EXPECT_EQ(stored.unlockedDecks, (QSet<PremiumDeckID>{PremiumDeckID::gold, PremiumDeckID::silver}));
}

TEST_F(StoreTest, FailedWalletWriteIsDroppedAndTheModelKeepsItsValues)
{
    storeWallet(walletWith(100));
    // Builds the model while the key can still be read; after the next line its loading would meet
    // the failing lookup.
    game();
    test.secrets.failLookup = true;
    game().buyPowerup(PowerupID::extraTurn);
    EXPECT_EQ(game().credits(), 60);
    EXPECT_EQ(game().purchasedPowerups().value(PowerupID::extraTurn), 1);
    EXPECT_TRUE(shownAlerts().isEmpty());

    // The fresh store behind storedWallet() needs the key too, so lookups must work again before
    // the file is read.
    test.secrets.failLookup = false;
    EXPECT_EQ(storedWallet().credits, 100) << "the file lags behind";
    // 60 and 1 make 61. A save writes the whole wallet, so this one also brings the earlier
    // purchase into the file.
    game().grantCredits(1);
    EXPECT_EQ(storedWallet().credits, 61);
    EXPECT_EQ(storedWallet().purchasedPowerups.value(PowerupID::extraTurn), 1);
}
