// Power-ups in play: the extra turn (online only) and the reveal of one pair.
#include "model/MemoryGame.h"

#include <QPointer>

#include <limits>

using namespace std::chrono_literals;

namespace {
// Checks, pays for and carries out the two power-ups. Each activation first tests shop, stock and
// game state, then the usage limit, and only then takes one from the stock through spendPowerup.
// Online, the effect is left to the server. A local reveal turns a hidden pair face up, locks the
// board through m_isCheckingPair, and a timed callback turns the pair back and unlocks it.
constexpr auto kRevealDuration = 1200ms;
} // namespace

bool MemoryGame::isOnlineTurn() const
{
    // Outside online mode there is no server turn to wait for, so the answer is yes.
    if (m_gameMode != GameMode::online)
        return true;
    if (!m_onlineMatch || !m_onlinePlayerName)
        return false;
    // Only the own name is trimmed here; the name in the match is compared as it stands.
    const QString ownName = m_onlinePlayerName->trimmed();
    const OnlineMatchSnapshot& match = *m_onlineMatch;
    // The index must be checked before at() below, which requires a valid position.
    if (ownName.isEmpty() || match.finished || match.currentPlayerIndex < 0 || match.currentPlayerIndex >= match.players.size())
        return false;
    return match.players.at(match.currentPlayerIndex).name == ownName;
}

// The caller must have checked that at least one is owned: 3 becomes 2, but a missing entry would
// become -1. The wallet is persisted at once, so the purchase count on disk follows the one in
// memory.
void MemoryGame::spendPowerup(PowerupID powerup)
{
    QHash<PowerupID, qint64> powerups = m_purchasedPowerups;
    powerups.insert(powerup, powerups.value(powerup, 0) - 1);
    setPurchasedPowerups(powerups);
    persistCreditsWallet();
}

void MemoryGame::activateExtraTurnsPowerupIfPossible()
{
    // Without a shop, stock or active game the call ends silently; the later refusals show an
    // alert. Nothing has been spent at any of these exits.
    if (!isShopAvailable() || m_purchasedPowerups.value(PowerupID::extraTurn, 0) <= 0 || !m_isGameActive)
        return;
    if (m_hasActivatedExtraTurnThisRound) {
        showLocalizedAlert(QStringLiteral("extra_turns_limit_title"), QStringLiteral("extra_turns_limit_message"));
        return;
    }
    if (m_gameMode != GameMode::online) {
        showLocalizedAlert(QStringLiteral("extra_turns_offline_title"), QStringLiteral("extra_turns_offline_message"));
        return;
    }
    if (!isOnlineTurn()) {
        showLocalizedAlert(QStringLiteral("not_your_turn_title"), QStringLiteral("online_not_your_turn_message"));
        return;
    }
    spendPowerup(PowerupID::extraTurn);
    setHasActivatedExtraTurnThisRound(true);
    // The server's next match state shows the effect.
    sendOnlinePowerupActivation(PowerupID::extraTurn);
}

void MemoryGame::activateRevealPairPowerupIfPossible()
{
    if (!isShopAvailable() || m_purchasedPowerups.value(PowerupID::revealPair, 0) <= 0 || !m_isGameActive)
        return;
    if (m_hasUsedRevealPairThisMatch) {
        showLocalizedAlert(QStringLiteral("reveal_pair_limit_title"), QStringLiteral("reveal_pair_limit_message"));
        return;
    }
    if (m_gameMode == GameMode::online) {
        if (!isOnlineTurn()) {
            showLocalizedAlert(QStringLiteral("not_your_turn_title"), QStringLiteral("online_not_your_turn_message"));
            return;
        }
        spendPowerup(PowerupID::revealPair);
        recordRevealPairUsed();
        // The server reveals and reports the use in its state.
        sendOnlinePowerupActivation(PowerupID::revealPair);
        return;
    }

    spendPowerup(PowerupID::revealPair);
    recordRevealPairUsed();
    // The limit is set before the reveal is tried, so a use that finds nothing to show counts as
    // well.
    setHasUsedRevealPairThisMatch(true);
    // A pair being compared (or a reveal showing) leaves nothing to show: the power-up is spent all the same.
    if (m_isCheckingPair)
        return;
    const auto pair = firstHiddenPair();
    if (!pair)
        return;

    playCardFlipSound();
    // Blocks flipCard until the pair is turned back. An open first card keeps its place in
    // m_firstSelectedIndex, so the player's attempt goes on after the reveal.
    m_isCheckingPair = true;
    QList<MemoryCard> cards = m_cards;
    cards[pair->first].isFaceUp = true;
    cards[pair->second].isFaceUp = true;
    setCards(cards);
    // Positions alone would also fit a newly dealt board; the ids let the callback tell whether
    // its cards are still there.
    const std::pair<QUuid, QUuid> ids{cards[pair->first].id, cards[pair->second].id};
    m_platform.scheduler.after(kRevealDuration, [self = QPointer<MemoryGame>(this), positions = *pair, ids] {
        if (self)
            self->turnBackRevealedPair(positions, ids);
    });
}

// Takes the first hidden card in board order whose partner is hidden too. With hidden pairs laid
// out A B A B the result is 0 and 2. If one A is already face up, that pair is passed over and B
// at 1 and 3 is found.
std::optional<std::pair<qint64, qint64>> MemoryGame::firstHiddenPair() const
{
    const auto hidden = [this](qint64 i) { return !m_cards[i].isMatched && !m_cards[i].isFaceUp; };
    for (qint64 first = 0; first < m_cards.size(); ++first) {
        if (!hidden(first))
            continue;
        for (qint64 second = first + 1; second < m_cards.size(); ++second)
            if (hidden(second) && m_cards[second].pairID == m_cards[first].pairID)
                return std::pair{first, second};
    }
    return std::nullopt;
}

void MemoryGame::turnBackRevealedPair(const std::pair<qint64, qint64>& positions, const std::pair<QUuid, QUuid>& cardIDs)
{
    const auto shownHere = [this](qint64 position, const QUuid& id) {
        return position >= 0 && position < m_cards.size() && m_cards[position].id == id;
    };
    // A board dealt meanwhile (a restart) is not this reveal's to touch.
    if (!shownHere(positions.first, cardIDs.first) && !shownHere(positions.second, cardIDs.second))
        return;
    QList<MemoryCard> cards = m_cards;
    for (const auto& [position, id] : {std::pair{positions.first, cardIDs.first}, std::pair{positions.second, cardIDs.second}}) {
        // A card matched in the meantime stays face up.
        if (shownHere(position, id) && !cards[position].isMatched)
            cards[position].isFaceUp = false;
    }
    setCards(cards);
    // Reached only when a card of this reveal is still in place. On a new board the early return
    // leaves the lock alone, as it may belong to a comparison there.
    m_isCheckingPair = false;
}

void MemoryGame::rollbackExtraTurnPowerupActivationIfNeeded()
{
    if (!m_isAwaitingExtraTurnActivationConfirmation)
        return;
    // Clearing the flag first makes the refund happen once; a second call returns at the check
    // above.
    setIsAwaitingExtraTurnActivationConfirmation(false);
    QHash<PowerupID, qint64> powerups = m_purchasedPowerups;
    const qint64 owned = powerups.value(PowerupID::extraTurn, 0);
    // Adds the spent one back, so 2 becomes 3. At the largest qint64 the count stays as it is,
    // because adding would overflow.
    powerups.insert(PowerupID::extraTurn, owned == std::numeric_limits<qint64>::max() ? owned : owned + 1);
    setPurchasedPowerups(powerups);
    persistCreditsWallet();
}
