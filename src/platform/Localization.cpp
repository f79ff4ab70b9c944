/*
 * Picks a translation table from the system's language list, installs it in the application, and
 * then looks texts up by key and fills in their placeholders. install() has to run before text()
 * or format() can return translations.
 */
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Localization {

QString tableLanguage(const QStringList& uiLanguages)
{
    for (const QString& language : uiLanguages) {
        // Cuts the region off either spelling: "de-AT" and "de_AT" both give "de". The first match
        // wins, so "fr", "de-AT", "en" selects "de".
        const QString code = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("de") || code == QLatin1String("en"))
            return code;
    }
    return QStringLiteral("en");
}

bool install(QCoreApplication& app)
{
    const QString language = tableLanguage(QLocale::system().uiLanguages());
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/velquorin_%1.qm").arg(language)))
        return false;
    translator->setParent(&app); // the application owns it from here
    return QCoreApplication::installTranslator(translator.release());
}

QString text(const char* key)
{
    return qtTrId(key);
}

QString text(const QString& key)
{
    const QByteArray id = key.toUtf8();
    return qtTrId(id.constData());
}

QString fill(const QString& pattern, const QStringList& arguments)
{
    QString out;
    out.reserve(pattern.size() + 16);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            qsizetype j = i + 1;
            int number = 0;
            // The bound stops the number from overflowing on a long run of digits.
            while (j < pattern.size() && pattern.at(j).isDigit() && number < 1000) {
                number = number * 10 + pattern.at(j).digitValue();
                ++j;
            }
            // All digits are read before deciding, so "%10" with one argument stays "%10" and is
            // not filled as "%1" plus a zero. With "A" and "B", "%2 of %1" gives "B of A".
            if (number >= 1 && number <= arguments.size()) {
                out += arguments.at(number - 1);
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString format(const QString& key, const QStringList& arguments)
{
    return fill(text(key), arguments);
}

} // namespace Localization
