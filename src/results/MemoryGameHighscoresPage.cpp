/*
 * Renders the stored highscores as an HTML page, writes it as highscores.html in the data folder
 * and opens it, or shows a warning when the write fails.
 */
#include "model/MemoryGame.h"

#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "platform/Settings.h"
#include "platform/Workspace.h"
#include "results/HighscoreFile.h"
#include "results/HighscoresPage.h"

#include <QSaveFile>
#include <QUrl>

#include <algorithm>

// The entries must already be in export order, because they are passed on as they come.
QString MemoryGame::buildHighscoresHTML(const QList<HighscoreEntry>& entries) const
{
    HighscoresPage::Context context;
    context.amountCards = amountCards();
    // A setting of 0 or less counts as one round.
    context.amountRounds = std::max<qint64>(1, m_platform.settings.integer(QStringLiteral("AmountRounds")));
    context.locale = QLocale();
    context.generatedAt = QDateTime::currentDateTime();
    return HighscoresPage::build(entries, context);
}

void MemoryGame::openHighscoresHTML()
{
    const HighscoreFile file(m_platform.dataFolder);
    const QString page = buildHighscoresHTML(HighscoresPage::sortedForExport(file.entries()));

    // Without a data folder the empty path makes the write fail with the platform's own description.
    const QString path = m_platform.dataFolder.filePath(QStringLiteral("highscores.html")).value_or(QString());
    QSaveFile out(path);
    // QSaveFile replaces the target only in commit(), so a failure before that leaves an earlier
    // page as it was.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(page.toUtf8()) >= 0 && out.commit();
    if (!written) {
        AlertRequest request;
        request.style = AlertStyle::Warning;
        request.message = Localization::text("highscores_export_error_title");
        request.informativeText = out.errorString();
        request.buttons = {Localization::text("ok")};
        m_platform.alerts.runModal(request);
        // Returning here keeps an outdated or absent page from being opened after the warning.
        return;
    }
    m_platform.workspace.open(QUrl::fromLocalFile(path));
}
