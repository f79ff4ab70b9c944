// The wallet's fields in the model, and the store's operations that move credits.
#include "model/MemoryGame.h"

#include "platform/Logging.h"
#include "results/SecureCreditsStore.h"

#include <limits>

namespace {
constexpr qint64 kMaxCount = std::numeric_limits<qint64>::max();
} // namespace

void MemoryGame::loadWalletAtStart()
{
    const CreditsWalletPayload wallet = m_secureCreditsStore->loadWallet();
    setCredits(wallet.credits);
    setUnlockedPremiumDecks(wallet.unlockedDecks);
    setPurchasedPowerups(wallet.purchasedPowerups);
    setQueuedExtraTurns(wallet.queuedExtraTurns);
}

void MemoryGame::persistCreditsWallet()
{
    const CreditsWalletPayload wallet{m_credits, m_unlockedPremiumDecks, m_purchasedPowerups, m_queuedExtraTurns,
                                      QDateTime::currentDateTimeUtc()};
    // A failed write is dropped: the model keeps its values and a later save catches the file up.
    (void)m_secureCreditsStore->saveWallet(wallet);
}

void MemoryGame::grantCredits(qint64 amount)
{
    if (amount <= 0 || !(isSoloShopAvailable() || m_gameMode == GameMode::online))
        return;
    qCInfo(lcVelquorin).noquote() << QStringLiteral("earned %1 credits from shop").arg(amount);
    // Saturates at the largest balance instead of wrapping negative.
    setCredits(m_credits > kMaxCount - amount ? kMaxCount : m_credits + amount);
    persistCreditsWallet();
}

void MemoryGame::buyPowerup(PowerupID powerup)
{
    if (!isShopAvailable())
        return;
    const qint64 price = Powerups::price(powerup);
    const qint64 owned = m_purchasedPowerups.value(powerup, 0);
    if (m_credits < price || owned == kMaxCount)
        return;
    setCredits(m_credits - price);
    QHash<PowerupID, qint64> powerups = m_purchasedPowerups;
    powerups.insert(powerup, owned + 1);
    setPurchasedPowerups(powerups);
    persistCreditsWallet();
}

void MemoryGame::unlockPremiumDeck(PremiumDeckID deck)
{
    if (!isSoloShopAvailable() || m_unlockedPremiumDecks.contains(deck))
        return;
    const qint64 price = PremiumDecks::price(deck);
    if (m_credits < price)
        return;
    setCredits(m_credits - price);
    QSet<PremiumDeckID> decks = m_unlockedPremiumDecks;
    decks.insert(deck);
    setUnlockedPremiumDecks(decks);
    persistCreditsWallet();
}
