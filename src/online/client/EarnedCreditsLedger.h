#pragma once

#include "online/client/OnlineProtocol.h"

#include <QHash>
#include <QString>

// Per room, the server's running figure of this player's earned credits that has been granted
// already, so each increase is granted once and a decrease never.
class EarnedCreditsLedger {
public:
    // The credits to grant for this state (0 for none); records the state's figure as granted.
    qint64 take(const VisibleGameState& state, const QString& localPlayerName);
    void clear() { m_marks.clear(); }
    const QHash<QString, qint64>& marks() const { return m_marks; }

private:
    QHash<QString, qint64> m_marks;
};
