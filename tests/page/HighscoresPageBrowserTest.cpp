// The page's own scripts, run by a real headless Chromium. A probe script appended to the page
// drives the filters and sorting and writes what it saw into the DOM that Chromium dumps.
#include "results/HighscoresPage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/HighscoreEntries.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Runs inside the page and leaves its findings as JSON in a pre element with the id probe. Setting
// a select's value from script fires no event, so change() dispatches one itself to make the
// page's filter code run. visible() skips rows hidden by style and reads the rest in DOM order, so
// one helper shows the effect of both filtering and sorting. The reset click has to come before
// the sort clicks, because otherwise they would see only the filtered rows.
const char* kProbe = R"JS(
<script>
(function () {
  function visible() {
    return Array.prototype.slice.call(document.querySelectorAll("tbody tr"))
      .filter(function (r) { return r.style.display !== "none"; })
      .map(function (r) { return r.getAttribute("data-player"); });
  }
  function change(id, value) {
    var list = document.getElementById(id);
    list.value = value;
    list.dispatchEvent(new Event("change"));
  }
  var out = {};
  out.rounds = Array.prototype.slice.call(document.querySelectorAll("#filter-rounds option")).map(function (o) { return o.value; });
  change("filter-cards", "3");
  change("filter-mode", "versus");
  out.filtered = visible();
  document.getElementById("reset-filters").click();
  out.afterReset = visible();
  var time = document.querySelector("th[data-sort=time]");
  time.click();
  out.firstClick = visible();
  out.firstClass = time.className;
  time.click();
  out.secondClick = visible();
  out.secondClass = time.className;
  out.nameCell = document.querySelector("tbody tr[data-player^='eve'] td").textContent;
  out.injected = typeof window.__injected !== "undefined" || document.querySelectorAll("tbody img, tbody b").length > 0;
  var pre = document.createElement("pre");
  pre.id = "probe";
  pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
})();
</script>
)JS";

// A versus entry also needs a second name and two scores, so those get the fixed values zed and 3
// : 1; a solo entry keeps what withMode() gave it.
HighscoreEntry entry(const QString& mode, const QString& name, qint64 seconds, qint64 cards, qint64 rounds)
{
    HighscoreEntry e = HighscoreEntries::withMode(mode, name, seconds, 0, cards, rounds);
    if (mode == QLatin1String("versus")) {
        e.secondPlayerName = QStringLiteral("zed");
        e.firstPlayerScore = 3;
        e.secondPlayerScore = 1;
    }
    return e;
}

// Gives the path of the first of these names found on PATH, or an empty string, which the test
// turns into a skip instead of a failure.
QString chromium()
{
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}
} // namespace

TEST(HighscoresPageInBrowser, FiltersSortAndShowNamesAsText)
{
    const QString browser = chromium();
    if (browser.isEmpty())
        GTEST_SKIP() << "no Chromium on PATH (scripts/deps installs it for the tests)";

    // The values are picked so that each filter matters: ann has 3 cards but is solo, dan is
    // versus but has 2 cards, and only bob passes both. The five times all differ, so each sort
    // direction has exactly one right order. The last name carries markup that would set
    // window.__injected if the page wrote it unescaped.
    const QList<HighscoreEntry> entries = HighscoresPage::sortedForExport({
        entry(QStringLiteral("solo"), QStringLiteral("ann"), 40, 3, 10),
        entry(QStringLiteral("versus"), QStringLiteral("bob"), 70, 3, 1),
        entry(QStringLiteral("solo"), QStringLiteral("cat"), 20, 1, 3),
        entry(QStringLiteral("versus"), QStringLiteral("dan"), 90, 2, 1),
        entry(QStringLiteral("solo"), QStringLiteral("eve & \"x\" <img src=x onerror=\"window.__injected=1\"><b>"), 55, 4, 1),
    });
    HighscoresPage::Context context;
    context.generatedAt = QDateTime::currentDateTime();
    QString html = HighscoresPage::build(entries, context);
    // The probe goes in as the last thing in the body, so the table, the filters and the page's
    // earlier scripts exist when it runs.
    html.replace(QStringLiteral("</body>"), QString::fromUtf8(kProbe) + QStringLiteral("</body>"));

    // Holds both the page and the browser profile, so the run leaves the user's own profile alone
    // and the folder goes away with this object.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("highscores.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
    file.close();

    // --dump-dom prints the DOM as it stands after the scripts ran, which is how the probe's
    // result gets out. The virtual time budget lets timers in the page run ahead instead of
    // waiting in real time.
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                     QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                     QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                     QStringLiteral("--virtual-time-budget=2000"), QStringLiteral("--dump-dom"),
                     QUrl::fromLocalFile(path).toString()};
    if (geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox")); // Chromium refuses to start as root otherwise
    QProcess process;
    process.start(browser, args);
    ASSERT_TRUE(process.waitForFinished(90000)) << "Chromium did not finish";
    const QString dom = QString::fromUtf8(process.readAllStandardOutput());
    // The probe builds its element with createElement, so this opening tag does not occur in the
    // script source that is dumped too. A < in the JSON is dumped as &lt;, so the markup in eve's
    // name cannot end the match early.
    const auto match = QRegularExpression(QStringLiteral("<pre id=\"probe\">(.*?)</pre>")).match(dom);
    ASSERT_TRUE(match.hasMatch()) << process.readAllStandardError().toStdString();
    QString json = match.captured(1);
    // &amp; has to be undone last. Done first, a dumped &amp;lt; would become &lt; and then <,
    // though the page's text really held &lt;.
    json.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const QJsonObject out = QJsonDocument::fromJson(json.toUtf8()).object();
    ASSERT_FALSE(out.isEmpty()) << json.toStdString();

    // Cuts each value to three characters, enough to tell the players apart and to shorten eve's
    // long name; the round numbers are short enough to stay whole.
    auto list = [&](const char* key) {
        QStringList values;
        for (const auto& v : out.value(QLatin1String(key)).toArray())
            values << v.toString().left(3);
        return values;
    };
    // The empty value is the option that filters nothing. 3 before 10 shows numeric order, since
    // as text 10 would come before 3.
    EXPECT_EQ(list("rounds"), (QStringList{"", "1", "3", "10"}));
    EXPECT_EQ(list("filtered"), (QStringList{"bob"}));
    EXPECT_EQ(list("afterReset").size(), 5);
    // The times are 90, 70, 55, 40 and 20 seconds, so the first click sorts the longest first and
    // the second click reverses it.
    EXPECT_EQ(list("firstClick"), (QStringList{"dan", "bob", "eve", "ann", "cat"}));
    EXPECT_TRUE(out.value(QLatin1String("firstClass")).toString().contains(QLatin1String("sorted-desc")));
    EXPECT_EQ(list("secondClick"), (QStringList{"cat", "ann", "eve", "bob", "dan"}));
    EXPECT_TRUE(out.value(QLatin1String("secondClass")).toString().contains(QLatin1String("sorted-asc")));
    // textContent gives back the name exactly as entered, so it was escaped once and not twice.
    EXPECT_EQ(out.value(QLatin1String("nameCell")).toString(),
              QStringLiteral("eve & \"x\" <img src=x onerror=\"window.__injected=1\"><b>"));
    EXPECT_FALSE(out.value(QLatin1String("injected")).toBool());
}
