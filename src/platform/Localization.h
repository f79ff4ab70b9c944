#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// Localised text by key. A key the tables lack yields the key itself.
namespace Localization {

// Loads the English or German table for the user's languages into the application; false when no
// table could be loaded (texts then show their keys).
bool install(QCoreApplication& app);

// "de" when German comes before English among the preferred languages (as QLocale::uiLanguages()
// lists them, e.g. "de-AT"), else "en".
QString tableLanguage(const QStringList& uiLanguages);

QString text(const char* key);
QString text(const QString& key);

// Fills %1...%n in the localised text with the arguments, in order. Placeholders without an argument
// stay as they are; arguments are never read as formats.
QString format(const QString& key, const QStringList& arguments);

// The same filling rule for an already localised text.
QString fill(const QString& pattern, const QStringList& arguments);

} // namespace Localization
