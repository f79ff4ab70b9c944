/*
 * Turns game events into updated progress counters and a list of achievements. Each event function
 * first raises its counters in the state passed in, then tests the new values against thresholds,
 * so the event itself counts. serverProgress() changes nothing and reads achievements off existing
 * totals. The lists name what holds now, not only what is new: the eleventh started game yields
 * tenGames again, so repeats have to be expected.
 */
#include "results/AchievementRules.h"

#include <limits>

namespace {
// The builtin leaves a wrapped result on overflow, which is replaced by the maximum; a wrapped
// counter would turn negative and fall below every threshold.
void addSaturating(qint64& counter, qint64 by = 1)
{
    if (__builtin_add_overflow(counter, by, &counter))
        counter = std::numeric_limits<qint64>::max();
}

// Appends `id` when the condition holds; keeps the rule bodies in the order they unlock.
class Unlocks {
public:
    // Returns the object itself so that rules can be chained, even on a temporary.
    Unlocks& when(bool condition, AchievementID id)
    {
        if (condition)
            m_ids.append(id);
        return *this;
    }
    // Moves the list out, so this has to be the last call on an object.
    QList<AchievementID> take() { return std::move(m_ids); }

private:
    QList<AchievementID> m_ids;
};

// The tiers are cumulative: 20 started games yield both tenGames and twentyGames.
void startedGamesTiers(Unlocks& u, qint64 started)
{
    u.when(started >= 10, AchievementID::tenGames).when(started >= 20, AchievementID::twentyGames).when(started >= 50, AchievementID::fiftyGames);
}
} // namespace

QList<AchievementID> AchievementRules::gameStarted(AchievementProgressState& p, bool versus)
{
    addSaturating(p.startedGames);
    Unlocks u;
    u.when(true, AchievementID::firstGame);
    startedGamesTiers(u, p.startedGames);
    u.when(versus, AchievementID::firstVersusGame);
    return u.take();
}

QList<AchievementID> AchievementRules::roundCompleted(AchievementProgressState& p)
{
    addSaturating(p.completedRounds);
    return Unlocks().when(true, AchievementID::firstRound).when(p.completedRounds >= 100, AchievementID::hundredRounds).take();
}

QList<AchievementID> AchievementRules::soloGameCompleted(AchievementProgressState& p, const SoloGameFacts& game)
{
    addSaturating(p.completedSoloGames);
    // Two matched cards make a pair: 16 cards add 8, and an odd card is dropped by the integer
    // division.
    addSaturating(p.totalMatchedPairs, game.matchedCardsOnFinalBoard / 2);
    // One failed attempt ends the streak, so perfectStreak needs three flawless solo games in a
    // row.
    if (game.failedAttempts == 0)
        addSaturating(p.consecutiveFlawlessSoloGames);
    else
        p.consecutiveFlawlessSoloGames = 0;
    // A time of 0 or less counts as not measured; without this test it would pass both time
    // limits. 45 seconds earn speedRunner only, 30 seconds earn lightningMind too.
    const bool timed = game.elapsedSeconds > 0;
    return Unlocks()
        .when(p.completedSoloGames >= 5, AchievementID::soloVeteran)
        .when(p.completedSoloGames >= 25, AchievementID::soloMaster)
        .when(true, AchievementID::allRoundsCompleted)
        .when(game.failedAttempts == 0, AchievementID::flawlessVictory)
        .when(timed && game.elapsedSeconds <= 60, AchievementID::speedRunner)
        .when(timed && game.elapsedSeconds <= 30, AchievementID::lightningMind)
        .when(p.consecutiveFlawlessSoloGames >= 3, AchievementID::perfectStreak)
        .when(p.totalMatchedPairs >= 100, AchievementID::pairCollector)
        .when(game.credits >= 100, AchievementID::creditHoarder)
        .take();
}

QList<AchievementID> AchievementRules::versusGameCompleted(AchievementProgressState& p)
{
    addSaturating(p.completedVersusGames);
    return Unlocks().when(p.completedVersusGames >= 10, AchievementID::versusRegular).take();
}

QList<AchievementID> AchievementRules::chatMessageSent(AchievementProgressState& p)
{
    addSaturating(p.sentChatMessages);
    return Unlocks()
        .when(true, AchievementID::firstChatMessage)
        .when(p.sentChatMessages >= 10, AchievementID::chatty)
        .when(p.sentChatMessages >= 50, AchievementID::superChatty)
        .take();
}

QList<AchievementID> AchievementRules::revealPairUsed(AchievementProgressState& p)
{
    addSaturating(p.revealPairUses);
    return Unlocks()
        .when(p.revealPairUses >= 5, AchievementID::revealPairCurious)
        .when(p.revealPairUses >= 10, AchievementID::revealPairExpert)
        .when(p.revealPairUses >= 20, AchievementID::revealPairMaster)
        .take();
}

// With no event at hand, the first-time achievements need a count of at least 1 here. Those that
// hang on facts of a single game, such as its time or credits, cannot be told from totals and are
// not given.
QList<AchievementID> AchievementRules::serverProgress(const AchievementProgressState& p)
{
    Unlocks u;
    if (p.startedGames >= 1) {
        u.when(true, AchievementID::firstGame);
        startedGamesTiers(u, p.startedGames);
    }
    u.when(p.completedRounds >= 1, AchievementID::firstRound).when(p.completedRounds >= 100, AchievementID::hundredRounds);
    u.when(p.completedOnlineGames >= 1, AchievementID::firstOnlineGame)
        .when(p.completedOnlineGames >= 5, AchievementID::onlineRegular)
        .when(p.completedOnlineGames >= 25, AchievementID::onlineVeteran);
    return u.when(p.completedSoloGames >= 5, AchievementID::soloVeteran)
        .when(p.completedSoloGames >= 25, AchievementID::soloMaster)
        .when(p.completedVersusGames >= 10, AchievementID::versusRegular)
        .when(p.totalMatchedPairs >= 100, AchievementID::pairCollector)
        .take();
}
