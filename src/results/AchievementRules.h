#pragma once

#include "results/Achievement.h"

#include <QList>

// What a finished solo game looked like, as the rules read it.
struct SoloGameFacts {
    qint64 failedAttempts = 0;
    qint64 elapsedSeconds = 0;
    qint64 matchedCardsOnFinalBoard = 0;
    qint64 credits = 0;
};

// Each event raises its counters and names the achievements it then unlocks, in unlock order.
// Counters stop at the largest value instead of overflowing (the server may send any number).
class AchievementRules {
public:
    static QList<AchievementID> gameStarted(AchievementProgressState& progress, bool versus);
    static QList<AchievementID> roundCompleted(AchievementProgressState& progress);
    static QList<AchievementID> soloGameCompleted(AchievementProgressState& progress, const SoloGameFacts& game);
    static QList<AchievementID> versusGameCompleted(AchievementProgressState& progress);
    static QList<AchievementID> chatMessageSent(AchievementProgressState& progress);
    static QList<AchievementID> revealPairUsed(AchievementProgressState& progress);
    // Counters replaced by the server's: no chat, reveal-pair or streak achievements here.
    static QList<AchievementID> serverProgress(const AchievementProgressState& progress);
};
