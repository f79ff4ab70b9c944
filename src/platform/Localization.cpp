#include "platform/Localization.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Localization {

void install(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app); // owned by the application
    const QString language = QLocale::system().name().startsWith(QLatin1String("de")) ? QStringLiteral("de")
                                                                                     : QStringLiteral("en");
    if (translator->load(QStringLiteral(":/i18n/velquorin_%1.qm").arg(language)))
        QCoreApplication::installTranslator(translator);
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
            while (j < pattern.size() && pattern.at(j).isDigit() && number < 1000) {
                number = number * 10 + pattern.at(j).digitValue();
                ++j;
            }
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
