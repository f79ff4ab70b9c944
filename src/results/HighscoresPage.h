#pragma once

#include "results/HighscoreEntry.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// The self-contained HTML page of every stored result, with its filter and sort scripts.
namespace HighscoresPage {

struct Context {
    qint64 amountCards = 1;   // the current layout, for the subtitle
    qint64 amountRounds = 1;  // the current rounds per game
    QLocale locale;
    QDateTime generatedAt;
};

// The export order: cards, rounds, time, failures ascending; ties keep their file order.
QList<HighscoreEntry> sortedForExport(QList<HighscoreEntry> entries);

// The page for entries already in export order.
QString build(const QList<HighscoreEntry>& entries, const Context& context);

// "&" first, then "<", ">" and the double quote.
QString escape(const QString& text);

// "4x3" ... "8x5" for layouts 1...6, else the number.
QString boardSizeLabel(qint64 amountCards);

} // namespace HighscoresPage
