// The room chat in the model: sending, reporting, the block list and local notice lines.
#include "model/MemoryGame.h"

#include "online/client/OnlineGameClient.h"
#include "online/match/EmojiAliases.h"
#include "online/match/OnlineGameBridge.h"
#include "platform/Localization.h"
#include "platform/Settings.h"
#include "platform/UuidText.h"

#include <algorithm>

namespace {

// QSet has no fixed order; sorting gives the same stored list for the same names.
QStringList sortedNames(const QSet<QString>& names)
{
    QStringList list(names.cbegin(), names.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Takes the first name that is not blank after trimming: the online name, then m_playerName, then
// m_playerOneName. The literal at the end means the result is never empty.
QString MemoryGame::onlineOwnPlayerNameForModeration() const
{
    for (const QString& name : {m_onlinePlayerName.value_or(QString()), m_playerName, m_playerOneName}) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("Player");
}

void MemoryGame::sendOnlineChatMessage()
{
    const QString draft = m_onlineChatDraft.trimmed();
    // A draft of nothing but spaces stays as it is, neither cleared nor counted.
    if (draft.isEmpty())
        return;
    // The client sends only while in a room; the draft clears and the message counts either way.
    if (m_onlineBridge)
        m_onlineBridge->client().sendChatMessage(replacingEmojiAliasesWithUnicode(draft),
                                                 onlineOwnPlayerNameForModeration());
    setOnlineChatDraft(QString());
    recordChatMessageSent();
}

void MemoryGame::reportOnlineChatMessage(const OnlineChatEntry& entry)
{
    // System lines, such as those from appendSystemChatMessage(), carry no sender to report.
    if (entry.isSystem)
        return;
    QString roomCode;
    // The current match's code comes first; the connection state is asked only when there is no
    // match, and the code stays empty if neither has one.
    if (m_onlineMatch)
        roomCode = m_onlineMatch->roomCode;
    else if (const std::optional<QString> code = m_onlineConnectionState.roomCode())
        roomCode = *code;
    // The client sends only when every text is there.
    if (m_onlineBridge)
        m_onlineBridge->client().reportChatMessage(roomCode, onlineOwnPlayerNameForModeration(), entry.senderName,
                                                   entry.message, uuidText(entry.id));
    appendSystemChatMessage(Localization::text("chat_report_submitted"));
}

void MemoryGame::blockOnlinePlayer(const QString& name)
{
    const QString trimmed = name.trimmed();
    // This is the same name that sendOnlineChatMessage() sends, so players cannot block
    // themselves. The comparison is case-sensitive.
    if (trimmed.isEmpty() || trimmed == onlineOwnPlayerNameForModeration())
        return;
    QSet<QString> blocked = m_blockedOnlinePlayers;
    blocked.insert(trimmed);
    setBlockedOnlinePlayers(blocked);
    // The member is read back after the setter has run, so the saved list follows what the model
    // now holds.
    m_platform.settings.setTextList(QString::fromLatin1(blockedOnlinePlayersKey), sortedNames(m_blockedOnlinePlayers));
    appendSystemChatMessage(Localization::format(QStringLiteral("chat_player_blocked_format"), {trimmed}));
}

void MemoryGame::unblockOnlinePlayer(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    QSet<QString> blocked = m_blockedOnlinePlayers;
    // Removing a name that is not in the set leaves the set unchanged; the save and the notice
    // follow all the same.
    blocked.remove(trimmed);
    setBlockedOnlinePlayers(blocked);
    m_platform.settings.setTextList(QString::fromLatin1(blockedOnlinePlayersKey), sortedNames(m_blockedOnlinePlayers));
    appendSystemChatMessage(Localization::format(QStringLiteral("chat_player_unblocked_format"), {trimmed}));
}

// Copies the list, adds one line and passes the whole list to the setter. Blank text adds nothing,
// and the sender name keeps its default.
void MemoryGame::appendSystemChatMessage(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    QList<OnlineChatEntry> lines = m_onlineChatMessages;
    OnlineChatEntry line;
    line.message = trimmed;
    line.isSystem = true;
    lines.append(line);
    setOnlineChatMessages(lines);
}
