/*
 * Checks the highscores page by searching the built HTML for exact fragments, without a browser.
 * Most tests pass entries through page(), which fixes the locale and the time of generation so the
 * output does not depend on the machine. The two export tests go through MemoryGame instead and
 * read from TestPlatform which files were opened and which alerts were shown. Expected wording is
 * the bare text key, such as highscores_empty, so a loaded table that translates these keys would
 * break the matches.
 */
#include "model/MemoryGame.h"
#include "results/HighscoresPage.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>

#include "support/HighscoreEntries.h"

#include <gtest/gtest.h>

namespace {

using HighscoreEntries::solo;
// Starts from a solo entry with 4 failures and turns it into a versus one. The second name and the
// scores are optional, so a case can leave them out and check what the page puts in their place.
HighscoreEntry versus(const QString& one, std::optional<QString> two, std::optional<qint64> s1, std::optional<qint64> s2)
{
    HighscoreEntry e = solo(one, 90, 4);
    e.gameMode = QStringLiteral("versus");
    e.secondPlayerName = std::move(two);
    e.firstPlayerScore = s1;
    e.secondPlayerScore = s2;
    return e;
}

QString page(const QList<HighscoreEntry>& entries)
{
    HighscoresPage::Context context;
    context.locale = QLocale(QStringLiteral("de_DE"));
    context.generatedAt = QDateTime(QDate(2026, 12, 21), QTime(14, 30));
    return HighscoresPage::build(entries, context);
}
} // namespace

TEST(HighscoresPage, EscapesAmpersandFirstInCellsAndAttributes)
{
    // Escaping & first keeps the & of later replacements intact; done last, a quote would end up
    // as &amp;quot;. Input that already looks escaped gets no special treatment, so &amp; becomes
    // &amp;amp;.
    EXPECT_EQ(HighscoresPage::escape(QStringLiteral("A&B \"<x>\" &amp;")),
              QStringLiteral("A&amp;B &quot;&lt;x&gt;&quot; &amp;amp;"));
    const QString html = page({solo(QStringLiteral("Tom & \"Q\" <B>"), 5, 0)});
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Tom &amp; &quot;Q&quot; &lt;B&gt;</td>")));
    // The attribute holds the name in lower case, unlike the cell, and is escaped as well, so a
    // quote in a name cannot end it.
    EXPECT_TRUE(html.contains(QStringLiteral("data-player=\"tom &amp; &quot;q&quot; &lt;b&gt;\"")));
}

TEST(HighscoresPage, RowsShowTimeFailuresCardsAndMode)
{
    struct Case {
        HighscoreEntry entry;
        const char* expected;
    };
    // 125 seconds are 2 * 60 + 5, shown as 02:05, and 3600 stay 60:00 because minutes do not roll
    // over into hours. Card value 3 is shown as 5x4, while 9 appears as the plain number. For
    // versus, data-failures is the gap between the scores: 7 and 3 give 4, and 5 and 5 give 0
    // although the entry itself carries 4 failures. A missing second name becomes player_two and a
    // missing score 0.
    const Case cases[] = {
        {solo(QStringLiteral("Ann"), 125, 3, 3, 2),
         "data-time=\"125\" data-failures=\"3\" data-cards=\"3\" data-rounds=\"2\" data-mode=\"solo\"><td>Ann</td><td>02:05</td><td>3</td><td>5x4</td><td>2</td>"},
        {solo(QStringLiteral("Ann"), 3600, 0, 9), "<td>60:00</td><td>0</td><td>9</td>"},
        {versus(QStringLiteral("Ann"), QStringLiteral("Bob"), 7, 3), "data-failures=\"4\""},
        {versus(QStringLiteral("Ann"), QStringLiteral("Bob"), 7, 3), "<td>7 : 3</td>"},
        {versus(QStringLiteral("Ann"), QStringLiteral("Bob"), 5, 5), "data-failures=\"0\""},
        {versus(QStringLiteral("Ann"), std::nullopt, std::nullopt, 2), "<td>Ann vs player_two</td>"},
        {versus(QStringLiteral("Ann"), std::nullopt, std::nullopt, 2), "<td>0 : 2</td>"},
        // A name holding a placeholder is not filled again by a later argument.
        {solo(QStringLiteral("%2%3"), 7, 1), "<td>%2%3</td><td>00:07</td>"},
    };
    for (const auto& c : cases) {
        const QString html = page({c.entry});
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.expected))) << c.expected;
    }
}

TEST(HighscoresPage, EmptyStateHasOneSpanningRowAndTheLanguage)
{
    const QString html = page({});
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td colspan=\"6\">highscores_empty</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<select id=\"filter-rounds\"><option value=\"\">highscores_filter_all</option></select>")));
    HighscoresPage::Context oneLetter;
    // The C locale's name has a single letter, so taking the language from it must cope with less
    // than two characters.
    oneLetter.locale = QLocale::c();
    EXPECT_TRUE(HighscoresPage::build({}, oneLetter).contains(QStringLiteral("<html lang=\"C\">")));
}

TEST(HighscoresPage, ExportOrderIsStable)
{
    // The order goes by cards, then rounds, then time: late is last for its 2 cards, more rounds
    // follows b for its 3 rounds despite taking 1 second, and fast leads with 10 seconds despite 9
    // failures. a and b are equal in all numbers and come out in the order given.
    QList<HighscoreEntry> entries{solo(QStringLiteral("late"), 50, 2, 2), solo(QStringLiteral("a"), 50, 2, 1),
                                  solo(QStringLiteral("b"), 50, 2, 1), solo(QStringLiteral("fast"), 10, 9, 1),
                                  solo(QStringLiteral("more rounds"), 1, 0, 1, 3)};
    QStringList names;
    for (const auto& e : HighscoresPage::sortedForExport(entries))
        names << e.playerName;
    EXPECT_EQ(names, (QStringList{"fast", "a", "b", "more rounds", "late"}));
}

TEST(HighscoresPage, ExportWritesThePageAndOpensIt)
{
    // Declared before the game so that it is destroyed after it.
    TestPlatform platform;
    MemoryGame game(platform.platform());
    game.openHighscoresHTML();
    const QString path = QDir(platform.dataFolderPath()).filePath(QStringLiteral("highscores.html"));
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(platform.workspace.opened.size(), 1);
    EXPECT_EQ(platform.workspace.opened.first(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(platform.alerts.shown.isEmpty());
}

TEST(HighscoresPage, ExportFailureShowsTheAlertAndOpensNothing)
{
    TestPlatform platform;
    // A folder where the page should be makes the write fail.
    QDir().mkpath(QDir(platform.dataFolderPath()).filePath(QStringLiteral("highscores.html")));
    MemoryGame game(platform.platform());
    game.openHighscoresHTML();
    ASSERT_EQ(platform.alerts.shown.size(), 1);
    EXPECT_EQ(platform.alerts.shown.first().message, QStringLiteral("highscores_export_error_title"));
    // The message is a fixed key, but the detail is only checked for being there.
    EXPECT_FALSE(platform.alerts.shown.first().informativeText.isEmpty());
    EXPECT_TRUE(platform.workspace.opened.isEmpty());
}
