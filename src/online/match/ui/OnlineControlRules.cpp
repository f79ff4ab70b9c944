/*
 * Computes answers from the model, the view state and the client on each call and stores nothing,
 * so callers must ask again after a change. The room functions build on isInRoom() or the
 * connection's room code, and the rematch check builds on the player index. A missing bridge gives
 * false, an empty text or no index, so callers need not test for it first.
 */
#include "online/match/ui/OnlineControlRules.h"

#include "app/ContentViewState.h"
#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "online/match/OnlineGameBridge.h"
#include "platform/Localization.h"

#include <algorithm>

namespace OnlineControlRules {

using Kind = OnlineConnectionState::Kind;

QString trimmedOnlineOrLocalPlayerName(const MemoryGame& game, const ContentViewState& state)
{
    // A field holding just spaces counts as empty: with a solo name of " P1 " the result is then
    // "P1".
    const QString online = state.onlinePlayerName().trimmed();
    return online.isEmpty() ? game.playerName().trimmed() : online;
}

bool isInRoom(const MemoryGame& game)
{
    return game.onlineConnectionState().roomCode().has_value();
}

bool isCurrentUserHost(const MemoryGame& game, const ContentViewState& state)
{
    const std::optional<QString> roomCode = game.onlineConnectionState().roomCode();
    const OnlineGameBridge* bridge = game.onlineBridge();
    if (!roomCode || !bridge)
        return false;
    // The first entry with the room's code decides. If the list has no such entry, the player does
    // not count as host.
    for (const RoomListEntry& room : bridge->client().availableRooms()) {
        if (room.roomCode == *roomCode)
            return room.hostName == trimmedOnlineOrLocalPlayerName(game, state);
    }
    return false;
}

bool canRejoinMatch(const MemoryGame& game, const ContentViewState& state)
{
    return !isInRoom(game) && state.showRejoinMatchButton() && !state.lastMatchRoomCode().isEmpty();
}

QString connectionIndicatorText(const MemoryGame& game)
{
    const OnlineConnectionState& connection = game.onlineConnectionState();
    // There is no default case, so a compiler can warn when a kind is added without a text.
    switch (connection.kind()) {
    case Kind::Disconnected:
        return Localization::text("connection_disconnected");
    case Kind::Connecting:
        return Localization::text("connection_connecting");
    case Kind::Connected:
        return Localization::text("connection_connected");
    case Kind::InRoom:
        return Localization::format(QStringLiteral("connection_in_room"), {connection.roomCode().value_or(QString())});
    case Kind::InMatch:
        return Localization::format(QStringLiteral("connection_in_match"), {connection.roomCode().value_or(QString())});
    }
    return {};
}

StatusLight statusLight(const MemoryGame& game)
{
    switch (game.onlineConnectionState().kind()) {
    case Kind::Disconnected:
        return StatusLight::red;
    case Kind::Connecting:
        return StatusLight::yellow;
    case Kind::Connected:
    case Kind::InRoom:
    case Kind::InMatch:
        // These three kinds share the green light; the indicator text tells them apart.
        break;
    }
    return StatusLight::green;
}

QString shownInviteCode(const MemoryGame& game)
{
    const OnlineGameBridge* bridge = game.onlineBridge();
    if (!isInRoom(game) || !bridge || !bridge->client().currentRoomIsPrivate())
        return {};
    return bridge->client().currentInviteCode();
}

std::optional<qint64> myOnlinePlayerIndex(const MemoryGame& game)
{
    const OnlineGameBridge* bridge = game.onlineBridge();
    if (!game.onlinePlayerName() || !bridge || !bridge->client().gameState())
        return std::nullopt;
    // indexOf() gives -1 for a name that is not in the list, which becomes no index. A name that
    // occurs twice gives the first position.
    const qsizetype index = bridge->client().gameState()->players.indexOf(game.onlinePlayerName()->trimmed());
    if (index < 0)
        return std::nullopt;
    return index;
}

bool otherPlayerRequestedRematch(const MemoryGame& game)
{
    const std::optional<qint64> mine = myOnlinePlayerIndex(game);
    // Without the own index, a request could not be told from the player's own. With index 0, {0}
    // gives false and {0, 1} gives true.
    if (!mine)
        return false;
    const QSet<qint64>& requested = game.onlineRematchRequestedPlayerIndices();
    return std::any_of(requested.cbegin(), requested.cend(), [&](qint64 index) { return index != *mine; });
}

} // namespace OnlineControlRules
