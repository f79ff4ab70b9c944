/*
 * Builds two lookups from the static rows on first use, a hash by alias and a list by alias
 * length, and replaces aliases in a text by walking that list. The list is made from the hash, so
 * an alias occurs in it once. Going longest first keeps a short alias from consuming part of a
 * longer one that contains it.
 */
#include "online/match/EmojiAliases.h"

#include "online/match/EmojiAliasesTable.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

qsizetype graphemeCount(const QString& s)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype count = 0;
    // The finder returns -1 once it is past the end, so an empty string counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// Plain string order by Unicode scalar values (UTF-16 order differs above U+FFFF).
bool scalarLess(const QString& a, const QString& b)
{
    // U+1F600 begins with the surrogate 0xD83D in UTF-16 and would sort before U+FF5E there; by
    // scalar value it sorts after it.
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace

const QHash<QString, QString>& EmojiAliases::aliasToEmoji()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        t.reserve(static_cast<qsizetype>(emojiAliasRows.size()));
        for (const EmojiAliasRow& row : emojiAliasRows)
            t.insert(QString::fromUtf16(row.alias), QString::fromUtf16(row.emoji));
        return t;
    }();
    return table;
}

const QList<std::pair<QString, QString>>& EmojiAliases::aliasesByLengthDescending()
{
    static const QList<std::pair<QString, QString>> ordered = [] {
        struct Entry {
            qsizetype length;
            std::pair<QString, QString> pair;
        };
        QList<Entry> entries;
        const QHash<QString, QString>& table = aliasToEmoji();
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            entries.append({graphemeCount(it.key()), {it.key(), it.value()}});
        // QHash iterates in no fixed order, but its keys are distinct, so length and then scalar
        // order settle one result.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.length != b.length)
                return a.length > b.length;
            return scalarLess(a.pair.first, b.pair.first);
        });
        QList<std::pair<QString, QString>> result;
        result.reserve(entries.size());
        for (Entry& e : entries)
            result.append(std::move(e.pair));
        return result;
    }();
    return ordered;
}

QString replacingEmojiAliasesWithUnicode(const QString& text)
{
    QString result = text;
    for (const auto& [alias, emoji] : EmojiAliases::aliasesByLengthDescending())
        result.replace(alias, emoji, Qt::CaseSensitive);
    return result;
}
