/*
 * Turns a room's running total into the increase not yet granted, by remembering the highest total
 * seen per room code.
 */
#include "online/client/EarnedCreditsLedger.h"

#include <algorithm>

qint64 EarnedCreditsLedger::take(const VisibleGameState& state, const QString& localPlayerName)
{
    if (localPlayerName.isEmpty())
        return 0;
    const qsizetype index = state.players.indexOf(localPlayerName);
    if (index < 0 || index >= state.earnedCredits.size())
        return 0;
    const qint64 earned = state.earnedCredits.at(index);
    const qint64 mark = m_marks.value(state.roomCode, 0);
    // Totals of 30, 20 and 35 grant 30, 0 and 5.
    m_marks.insert(state.roomCode, std::max(mark, earned));
    // The mark is never negative, so the difference cannot overflow.
    return earned > mark ? earned - mark : 0;
}
