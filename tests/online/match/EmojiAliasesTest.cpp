/*
 * Checks the emoji alias table and the rewriting of chat text that is built on it. The table
 * exists in two forms, a list ordered by alias length and a hash from alias to emoji, and the
 * first tests hold them against each other, against a text file and against exact code points. The
 * later tests run whole strings through the rewriter, where the order of the list decides which of
 * two overlapping aliases wins.
 */
#include "online/match/EmojiAliases.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Builds the expected text from code points, so invisible ones stay readable in the source. A
// point above 0xFFFF takes two QChars, which matters wherever size() is compared.
QString scalars(std::initializer_list<char32_t> points)
{
    QString s;
    for (char32_t p : points)
        s += QString::fromUcs4(&p, 1);
    return s;
}

QString rewritten(const char* text)
{
    return replacingEmojiAliasesWithUnicode(QString::fromUtf8(text));
}

} // namespace

// The aliases must equal the lines of the text file in the same order, so a new alias has to go
// into both at the right place. Longer ones come first because a short alias can be the start of a
// long one, as ":o" is of ":open_mouth:".
TEST(EmojiAliasesTable, OrderIsLengthThenPlainOrderAndMatchesTheAliasList)
{
    QFile list(QStringLiteral(VELQUORIN_SOURCE_DIR "/tools/emoji/aliases.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto& ordered = EmojiAliases::aliasesByLengthDescending();
    ASSERT_EQ(ordered.size(), 845);
    ASSERT_EQ(EmojiAliases::aliasToEmoji().size(), 845);
    QStringList aliases;
    for (const auto& [alias, emoji] : ordered) {
        aliases.append(alias);
        EXPECT_EQ(EmojiAliases::aliasToEmoji().value(alias), emoji);
    }
    EXPECT_EQ(aliases, expected);
    EXPECT_EQ(ordered.first().first, QStringLiteral(":diamond_shape_with_a_dot_inside:"));
    EXPECT_EQ(ordered.last().first, QStringLiteral("<3"));
}

// Presentation is part of the stored value: ":heart:" has no variation selector U+FE0F while
// ":sunny:" has one, and the digits are followed directly by U+20E3.
TEST(EmojiAliasesTable, StoredFormsOfTheSpecialRows)
{
    const auto& t = EmojiAliases::aliasToEmoji();
    EXPECT_EQ(t.value(QStringLiteral(":heart:")), scalars({0x2764}));
    EXPECT_EQ(t.value(QStringLiteral(":registered:")), scalars({0xAE}));
    EXPECT_EQ(t.value(QStringLiteral(":copyright:")), scalars({0xA9}));
    EXPECT_EQ(t.value(QStringLiteral(":sunny:")), scalars({0x2600, 0xFE0F}));
    EXPECT_EQ(t.value(QStringLiteral(":star:")), scalars({0x2B50, 0xFE0F}));
    EXPECT_EQ(t.value(QStringLiteral(":v:")), scalars({0x270C, 0xFE0F}));
    EXPECT_EQ(t.value(QStringLiteral(":hash:")), scalars({0x23, 0x20E3}));
    EXPECT_EQ(t.value(QStringLiteral(":nine:")), scalars({0x39, 0x20E3}));
    EXPECT_EQ(t.value(QStringLiteral(":de:")), scalars({0x1F1E9, 0x1F1EA}));
    EXPECT_EQ(t.value(QStringLiteral(":us:")), scalars({0x1F1FA, 0x1F1F8}));
    EXPECT_EQ(t.value(QStringLiteral(":100:")), scalars({0x1F4AF}));

    // Only the listed groups share an emoji, and no row has a joiner or skin tone.
    QHash<QString, int> uses;
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        ++uses[it.value()];
        // toUcs4() joins surrogate pairs, so a skin tone such as 0x1F3FB can be compared as one
        // number.
        for (char32_t p : it.value().toUcs4())
            EXPECT_FALSE(p == 0x200D || (p >= 0x1F3FB && p <= 0x1F3FF)) << qPrintable(it.key());
    }
    QSet<QString> sharedEmoji;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1)
            sharedEmoji.insert(it.key());
    const QSet<QString> expected = {scalars({0x1F603}), scalars({0x1F609}), scalars({0x1F61E}), scalars({0x1F606}),
        scalars({0x1F61C}), scalars({0x1F62E}), scalars({0x2764}), scalars({0x1F44D}), scalars({0x1F44E}), scalars({0x1F4A9})};
    EXPECT_EQ(sharedEmoji, expected);
    // Three aliases lead to this emoji, so turning an emoji back into its alias would be
    // ambiguous.
    EXPECT_EQ(uses.value(scalars({0x1F4A9})), 3);
}

TEST(EmojiAliasesRewrite, Cases)
{
    struct Case {
        const char* text;
        QString expected;
    };
    const QString thumbsUp = scalars({0x1F44D});
    const QString openMouth = scalars({0x1F62E});
    // Matching respects case and ignores word boundaries: ":SMILE:" stays, while "re:open" loses
    // its ":o" and keeps "pen". An unknown name can still be changed in part, as ":orangutan:"
    // shows.
    const Case cases[] = {
        {":-)", scalars({0x1F603})},
        {":)", scalars({0x1F603})},
        {";-) ;)", scalars({0x1F609}) + QStringLiteral(" ") + scalars({0x1F609})},
        {":+1::+1:", thumbsUp + thumbsUp},
        {":+1", QStringLiteral(":+1")},
        {":SMILE:", QStringLiteral(":SMILE:")},
        {":smile:", scalars({0x1F604})},
        {"re:open", QStringLiteral("re") + openMouth + QStringLiteral("pen")},
        {"<3", scalars({0x2764})},
        {":one:", scalars({0x31, 0x20E3})},
        {":dissapointed: :disappointed:", scalars({0x1F61E}) + QStringLiteral(" ") + scalars({0x1F61E})},
        {":ok: :open_mouth:", scalars({0x1F197}) + QStringLiteral(" ") + openMouth},
        {":nosuchname:", QStringLiteral(":nosuchname:")},
        {":orangutan:", openMouth + QStringLiteral("rangutan:")},
        {"no shortcuts here", QStringLiteral("no shortcuts here")},
        {"", QString()},
        // Each pass works on the result before: ":ok:" is gone before ":o" is looked for.
        {"::ok::", QStringLiteral(":") + scalars({0x1F197}) + QStringLiteral(":")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewritten(c.text), c.expected) << c.text;
}

// Fifty aliases of 6 characters make 300, and each emoji takes two QChars, so the result has 100.
// Cutting at 250 first would leave 41 whole aliases and the fragment ":fir".
TEST(EmojiAliasesRewrite, RewritesBeforeAnyLengthLimit)
{
    const QString fifty = QStringLiteral(":fire:").repeated(50);
    ASSERT_EQ(fifty.size(), 300);
    const QString out = replacingEmojiAliasesWithUnicode(fifty);
    EXPECT_EQ(out, scalars({0x1F525}).repeated(50));
    EXPECT_LE(out.size(), 250) << "fits the client's 250-character cut";
    EXPECT_EQ(fifty, QStringLiteral(":fire:").repeated(50)) << "the input is not changed";
}
