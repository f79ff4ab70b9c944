#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// The chat shortcut table: colon shortcodes such as ":smile:" and nine emoticons such as ":-)".
// Both constants are built once, on first use, and never change.
namespace EmojiAliases {
// Every alias once, to its emoji.
const QHash<QString, QString>& aliasToEmoji();
// The same pairs, longest alias first (in grapheme clusters); equal lengths in ascending order
// of Unicode scalar values. This is the order of replacement.
const QList<std::pair<QString, QString>>& aliasesByLengthDescending();
} // namespace EmojiAliases

// The text with every alias replaced by its emoji: one case-sensitive, non-overlapping pass per
// pair in replacement order, each pass working on the result of the one before.
QString replacingEmojiAliasesWithUnicode(const QString& text);
