#pragma once

#include <QString>

#include <optional>

class ContentViewState;
class MemoryGame;

// The derived values the online lobby controls and the end-game block read at each refresh.
namespace OnlineControlRules {

enum class StatusLight { red, yellow, green };

// The online name field trimmed, else the solo name trimmed; empty when both are blank.
QString trimmedOnlineOrLocalPlayerName(const MemoryGame& game, const ContentViewState& state);
// In a room or in a match.
bool isInRoom(const MemoryGame& game);
// The lobby entry of the current room names this player (exactly) as its host.
bool isCurrentUserHost(const MemoryGame& game, const ContentViewState& state);
bool canRejoinMatch(const MemoryGame& game, const ContentViewState& state);
QString connectionIndicatorText(const MemoryGame& game);
StatusLight statusLight(const MemoryGame& game);
// The invite code of this player's own private room; empty when there is none to show.
QString shownInviteCode(const MemoryGame& game);

// This player's position in the server's player list, by the model's online name.
std::optional<qint64> myOnlinePlayerIndex(const MemoryGame& game);
bool otherPlayerRequestedRematch(const MemoryGame& game);

} // namespace OnlineControlRules
