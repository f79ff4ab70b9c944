/*
 * Builds a self-contained HTML page of results, with the styles and two scripts embedded and one
 * table row per entry. Each entry's row carries its raw values in data attributes beside the
 * readable cells, and the scripts filter and sort on those attributes in the browser. `build`
 * writes rows in the order it receives them, so a caller that wants the export order runs
 * `sortedForExport` first. The column order is shared by the header list, `row` and the style
 * rules, and has to change in all of them together.
 */
#include "results/HighscoresPage.h"

#include "platform/Localization.h"

#include <algorithm>
#include <cstdlib>

namespace HighscoresPage {
namespace {

// For translations that go straight into markup. Code that escapes a larger text later takes the
// plain `Localization::text` instead, since escaping twice would show "&amp;" on the page.
QString localized(const char* key)
{
    return escape(Localization::text(key));
}

// Minutes are not carried into hours: 125 seconds give "02:05" and 3725 give "62:05".
QString minutesAndSeconds(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Returns unescaped text, because `row` still lowercases it for the sort attribute before
// escaping. A versus entry without a second name gets the translated placeholder.
QString playerText(const HighscoreEntry& e)
{
    if (e.gameMode == QLatin1String("versus"))
        return e.playerName + QStringLiteral(" vs ") + e.secondPlayerName.value_or(Localization::text("player_two"));
    return e.playerName;
}

// The nth-child rules keep the time, failures, rounds and mode cells on one line and count columns
// by position, so they depend on the cell order in `row`. The sorted-asc and sorted-desc classes
// are never written by the C++ code; the sort script sets them on the clicked header.
const char* kStyle = R"CSS(
:root { color-scheme: light dark; --bg: #f5f5f7; --surface: #ffffff; --text: #1d1d1f; --muted: #6e6e73; --border: #d2d2d7; --accent: #007aff; }
@media (prefers-color-scheme: dark) { :root { --bg: #111113; --surface: #1c1c1e; --text: #f5f5f7; --muted: #a1a1a6; --border: #3a3a3c; --accent: #0a84ff; } }
*, *::before, *::after { box-sizing: border-box; }
body { margin: 0; padding: 32px; background: var(--bg); color: var(--text); font-family: system-ui, -apple-system, "Segoe UI", "Noto Sans", "DejaVu Sans", sans-serif; }
.wrap { max-width: 1000px; margin: 0 auto; }
h1 { font-size: 32px; line-height: 1.2; margin: 0 0 8px; }
.subtitle { font-size: 16px; color: var(--muted); margin: 0 0 6px; }
.generated { font-size: 13px; color: var(--muted); margin: 0 0 24px; }
.table-wrap { background: var(--surface); border: 1px solid var(--border); border-radius: 14px; overflow-x: auto; }
table { width: 100%; border-collapse: collapse; }
th, td { padding: 14px 16px; text-align: left; font-size: 14px; border-bottom: 1px solid var(--border); }
tbody tr:last-child td { border-bottom: none; }
th { font-weight: 600; background: color-mix(in srgb, var(--surface) 92%, var(--accent) 8%); }
td:nth-child(2), td:nth-child(3), td:nth-child(5), td:nth-child(6) { white-space: nowrap; }
th[data-sort] { cursor: pointer; user-select: none; position: relative; padding-right: 28px; }
th[data-sort]::after { content: "\2195"; position: absolute; right: 10px; top: 50%; transform: translateY(-50%); font-size: 12px; color: var(--muted); }
th[data-sort]:hover { background: color-mix(in srgb, var(--surface) 88%, var(--accent) 12%); }
th.sorted-asc::after { content: " \25B2"; color: var(--accent); }
th.sorted-desc::after { content: " \25BC"; color: var(--accent); }
.filters { display: flex; flex-wrap: wrap; gap: 12px; margin: 0 0 20px; padding: 16px 16px 0; align-items: flex-end; }
.filters label { display: flex; flex-direction: column; gap: 6px; font-size: 13px; color: var(--muted); }
.filters select { min-width: 140px; padding: 10px 12px; border: 1px solid var(--border); border-radius: 10px; background: var(--surface); color: var(--text); font: inherit; }
.filters button { align-self: flex-end; padding: 10px 14px; border: 1px solid var(--border); border-radius: 10px; background: var(--surface); color: var(--text); font: inherit; cursor: pointer; }
.filters button:hover { background: color-mix(in srgb, var(--surface) 88%, var(--accent) 12%); }
)CSS";

// The round choices are collected from the rows, so just the counts that occur are offered,
// ordered as numbers (2 before 10). A row is shown when all three lists match, and an empty list
// value matches everything. The row of an empty table has no data-rounds attribute, hence the null
// check. Setting a list's value from script fires no change event, so the reset handler calls
// `applyFilters` itself. Rows are hidden by style and stay in the table, which lets sorting and
// filtering work in either order.
const char* kFilterScript = R"JS(
(function () {
  var rows = Array.prototype.slice.call(document.querySelectorAll("tbody tr"));
  var cards = document.getElementById("filter-cards");
  var rounds = document.getElementById("filter-rounds");
  var mode = document.getElementById("filter-mode");
  var seen = {};
  var values = [];
  rows.forEach(function (row) {
    var value = row.getAttribute("data-rounds");
    if (value !== null && value !== "" && !seen[value]) { seen[value] = true; values.push(value); }
  });
  values.sort(function (a, b) { return Number(a) - Number(b); });
  values.forEach(function (value) {
    var option = document.createElement("option");
    option.value = value;
    option.textContent = value;
    rounds.appendChild(option);
  });
  function matches(list, row, attribute) {
    return list.value === "" || list.value === (row.getAttribute(attribute) || "");
  }
  function applyFilters() {
    rows.forEach(function (row) {
      var visible = matches(cards, row, "data-cards") && matches(rounds, row, "data-rounds") && matches(mode, row, "data-mode");
      row.style.display = visible ? "" : "none";
    });
  }
  [cards, rounds, mode].forEach(function (list) { list.addEventListener("change", applyFilters); });
  document.getElementById("reset-filters").addEventListener("click", function () {
    cards.value = ""; rounds.value = ""; mode.value = "";
    applyFilters();
  });
})();
)JS";

// A header's data-sort value names the row attribute to compare: "time" reads data-time. Each
// column remembers its own direction; the flag starts as true and is flipped before use, so the
// first click sorts descending. The keys in `numeric` are compared as numbers, since as text "10"
// would come before "9"; a missing or unreadable number counts as 0. Equal rows keep their current
// order in both directions, because the index comparison comes after the reversal. Appending a row
// that is already in the table moves it, so its filter state goes with it.
const char* kSortScript = R"JS(
(function () {
  var headers = Array.prototype.slice.call(document.querySelectorAll("th[data-sort]"));
  var numeric = { time: true, failures: true, cards: true, rounds: true };
  var ascending = {};
  headers.forEach(function (header) { ascending[header.getAttribute("data-sort")] = true; });
  headers.forEach(function (header) {
    header.addEventListener("click", function () {
      var key = header.getAttribute("data-sort");
      ascending[key] = !ascending[key];
      headers.forEach(function (h) { h.classList.remove("sorted-asc", "sorted-desc"); });
      header.classList.add(ascending[key] ? "sorted-asc" : "sorted-desc");
      var body = document.querySelector("tbody");
      var rows = Array.prototype.slice.call(body.querySelectorAll("tr"));
      var attribute = "data-" + key;
      var keyed = rows.map(function (row, index) {
        var raw = row.getAttribute(attribute) || "";
        return { row: row, index: index, value: numeric[key] ? (Number(raw) || 0) : raw.toLowerCase() };
      });
      keyed.sort(function (a, b) {
        var order = a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
        if (!ascending[key]) order = -order;
        return order !== 0 ? order : a.index - b.index;
      });
      keyed.forEach(function (item) { body.appendChild(item.row); });
    });
  });
})();
)JS";

QString row(const HighscoreEntry& e)
{
    // Any mode other than "versus" is shown and filtered as solo, so every row matches one of the
    // two mode choices.
    const bool versus = e.gameMode == QLatin1String("versus");
    const QString player = playerText(e);
    const qint64 first = e.firstPlayerScore.value_or(0);
    const qint64 second = e.secondPlayerScore.value_or(0);
    // The failures column has two meanings. A solo row shows and sorts by failed attempts; a
    // versus row shows both scores but sorts by their distance, so "7 : 4" sorts as 3.
    const qint64 failuresValue = versus ? std::llabs(first - second) : e.failedAttempts;
    const QString failuresText = versus ? QString::number(first) + QStringLiteral(" : ") + QString::number(second) : QString::number(e.failedAttempts);
    const QString modeValue = versus ? QStringLiteral("versus") : QStringLiteral("solo");
    const QString modeText = Localization::text(versus ? "highscores_mode_versus" : "highscores_mode_solo");

    QString html;
    // One pass over all arguments, so a name holding "%2" is never filled in again.
    html += QStringLiteral("<tr data-player=\"%1\" data-time=\"%2\" data-failures=\"%3\" data-cards=\"%4\" data-rounds=\"%5\" data-mode=\"%6\">")
                .arg(escape(player.toLower()), QString::number(e.elapsedSeconds), QString::number(failuresValue),
                     QString::number(e.amountCards), QString::number(e.amountRounds), modeValue);
    // These cells must follow the order of `columns` in `build`. Here the time and board size are
    // formatted for reading, while the attributes above keep plain numbers for the scripts.
    html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                .arg(escape(player), minutesAndSeconds(e.elapsedSeconds), escape(failuresText),
                     boardSizeLabel(e.amountCards), QString::number(e.amountRounds), escape(modeText));
    return html;
}

} // namespace

QString escape(const QString& text)
{
    // The ampersand has to go first; otherwise the "&lt;" made from "<" would become "&amp;lt;".
    // Single quotes are left alone, so an attribute holding escaped text must be enclosed in
    // double quotes.
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QString boardSizeLabel(qint64 amountCards)
{
    // The stored value is a 1-based index into this table: 1 gives "4x3" and 6 gives "8x5". A
    // value outside the range is shown as its number, so 7 gives "7".
    static const char* labels[] = {"4x3", "4x4", "5x4", "6x4", "7x4", "8x5"};
    if (amountCards >= 1 && amountCards <= 6)
        return QString::fromLatin1(labels[amountCards - 1]);
    return QString::number(amountCards);
}

// Groups by board size, then round count, and puts the fastest result first within a group, with
// fewer failures deciding equal times. Entries equal in all four keep their incoming order. The
// list is taken by value, so the caller's own order is untouched.
QList<HighscoreEntry> sortedForExport(QList<HighscoreEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const HighscoreEntry& a, const HighscoreEntry& b) {
        if (a.amountCards != b.amountCards)
            return a.amountCards < b.amountCards;
        if (a.amountRounds != b.amountRounds)
            return a.amountRounds < b.amountRounds;
        if (a.elapsedSeconds != b.elapsedSeconds)
            return a.elapsedSeconds < b.elapsedSeconds;
        return a.failedAttempts < b.failedAttempts;
    });
    return entries;
}

QString build(const QList<HighscoreEntry>& entries, const Context& context)
{
    // The subtitle's format takes its arguments as integers; its text is escaped after filling.
    const QString subtitle = escape(Localization::format(
        QStringLiteral("highscores_html_subtitle"),
        {QString::number(context.amountCards + 2), QString::number(context.amountCards), QString::number(context.amountRounds)}));
    const QString when = context.locale.toString(context.generatedAt.date(), QLocale::LongFormat) + QLatin1Char(' ')
                       + context.locale.toString(context.generatedAt.time(), QLocale::ShortFormat);
    const QString generated = escape(Localization::format(QStringLiteral("highscores_html_generated"), {when}));

    QString html;
    // Keeps the language part of the locale name, so "de_DE" gives "de".
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n").arg(context.locale.name().left(2));
    html += QStringLiteral("<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    // Style text goes in unescaped because browsers don't decode entities inside a style element.
    // Filling both places in one call also keeps the percent signs of the CSS from being read as
    // placeholders.
    html += QStringLiteral("<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n")
                .arg(localized("highscores_html_title"), QString::fromUtf8(kStyle));
    html += QStringLiteral("<div class=\"wrap\">\n<h1>%1</h1>\n").arg(localized("highscores_html_title"));
    html += QStringLiteral("<p class=\"subtitle\">%1</p>\n<p class=\"generated\">%2</p>\n").arg(subtitle, generated);
    html += QStringLiteral("<div class=\"table-wrap\">\n<div class=\"filters\">\n");

    // The empty value is what the filter script treats as "no restriction"; the visible label
    // plays no part in matching.
    QString cardOptions = QStringLiteral("<option value=\"\">%1</option>").arg(localized("highscores_filter_all"));
    // The option values are the numbers written to data-cards, and the range matches the table in
    // `boardSizeLabel`. A new layout has to be added in both places.
    for (qint64 layout = 1; layout <= 6; ++layout)
        cardOptions += QStringLiteral("<option value=\"%1\">%2</option>").arg(layout).arg(boardSizeLabel(layout));
    html += QStringLiteral("<label>%1<select id=\"filter-cards\">%2</select></label>\n")
                .arg(localized("highscores_filter_cards"), cardOptions);
    // Holds just the "all" choice here; the filter script adds the round counts when the page
    // loads.
    html += QStringLiteral("<label>%1<select id=\"filter-rounds\"><option value=\"\">%2</option></select></label>\n")
                .arg(localized("highscores_filter_round"), localized("highscores_filter_all"));
    // The values "solo" and "versus" must equal those `row` writes to data-mode; only the labels
    // are translated.
    html += QStringLiteral("<label>%1<select id=\"filter-mode\"><option value=\"\">%2</option><option value=\"solo\">%3</option>"
                           "<option value=\"versus\">%4</option></select></label>\n")
                .arg(localized("highscores_filter_mode"), localized("highscores_filter_all"), localized("highscores_mode_solo"),
                     localized("highscores_mode_versus"));
    html += QStringLiteral("<button type=\"button\" id=\"reset-filters\">%1</button>\n</div>\n")
                .arg(localized("highscores_filter_reset"));

    html += QStringLiteral("<table>\n<thead><tr>");
    // Each pair is a translation key and the suffix of the data attribute that the sort script
    // reads for that column.
    const std::pair<const char*, const char*> columns[] = {
        {"highscores_html_player", "player"}, {"highscores_html_time", "time"},   {"highscores_html_failures", "failures"},
        {"highscores_html_cards", "cards"},   {"highscores_html_rounds", "rounds"}, {"highscores_html_mode", "mode"}};
    for (const auto& [key, sort] : columns)
        html += QStringLiteral("<th data-sort=\"%1\">%2</th>").arg(QLatin1String(sort), localized(key));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    if (entries.isEmpty()) {
        // The colspan equals the number of columns, so the message spans the whole table.
        html += QStringLiteral("<tr><td colspan=\"6\">%1</td></tr>\n").arg(localized("highscores_empty"));
    } else {
        for (const auto& entry : entries)
            html += row(entry) + QLatin1Char('\n');
    }
    html += QStringLiteral("</tbody>\n</table>\n</div>\n</div>\n");
    // The scripts look up the table and the filter controls as soon as they run, so they have to
    // come after that markup.
    html += QStringLiteral("<script>%1</script>\n<script>%2</script>\n</body>\n</html>\n")
                .arg(QString::fromUtf8(kFilterScript), QString::fromUtf8(kSortScript));
    return html;
}

} // namespace HighscoresPage
