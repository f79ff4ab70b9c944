/*
 * Checks how texts are looked up, filled with arguments and matched to a language table. A lookup
 * without a translation gives back the key, so the checks for missing keys use one that neither
 * table has and hold whichever table is installed. The tests of fill() and tableLanguage() pass
 * all input as arguments and do not depend on the system's language.
 */
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(Localization, MissingKeyYieldsTheKeyItself)
{
    EXPECT_EQ(Localization::text("no_such_key_anywhere"), QStringLiteral("no_such_key_anywhere"));
    EXPECT_EQ(Localization::text(QStringLiteral("Passwort: %@")), QStringLiteral("Passwort: %@"));
}

TEST(Localization, FillsPlaceholders)
{
    struct Case {
        const char* pattern;
        QStringList args;
        const char* expected;
    };
    // %10 counts as placeholder ten, not as %1 followed by a 0, so with one argument it stays as
    // it is.
    const Case cases[] = {
        {"%1 of %2", {"3", "10"}, "3 of 10"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 %2 %3", {"only"}, "only %2 %3"},       // missing arguments are never read
        {"100% sure %1", {"x"}, "100% sure x"},
        {"%1", {"%2"}, "%2"},                          // an argument is not a format
        {"%lld pairs", {"5"}, "%lld pairs"},
        {"%10 and %1", {"a"}, "%10 and a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::fill(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(Localization, PicksTheTableOfTheFirstKnownLanguage)
{
    struct Case {
        QStringList uiLanguages;
        const char* expected;
    };
    // The region after - or _ is ignored, and the first language that has a table wins: fr is
    // passed over for de, but en-US before de-DE gives en. If none fits, or the list is empty, the
    // result is en.
    const Case cases[] = {
        {{"de-DE", "de"}, "de"},
        {{"de-AT"}, "de"},
        {{"de_CH"}, "de"},
        {{"en-US", "de-DE"}, "en"},
        {{"fr-FR", "fr", "de-DE"}, "de"},
        {{"fr-FR", "it"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::tableLanguage(c.uiLanguages), QString::fromLatin1(c.expected)) << c.uiLanguages.join(',').toStdString();
}

TEST(Localization, InstallsTheTableWhenTheApplicationHasOne)
{
    const QString language = Localization::tableLanguage(QLocale::system().uiLanguages());
    // The expected result is worked out from the resources, so the test holds with and without a
    // table for the system's language.
    const bool tableExists = QFile::exists(QStringLiteral(":/i18n/velquorin_%1.qm").arg(language));
    EXPECT_EQ(Localization::install(*QCoreApplication::instance()), tableExists);
    EXPECT_EQ(Localization::text("no_such_key_anywhere"), QStringLiteral("no_such_key_anywhere"))
        << "a key the table lacks is shown as itself";
}

TEST(Localization, BothTablesShipWithTheApplication)
{
    for (const char* language : {"en", "de"}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QStringLiteral(":/i18n/velquorin_%1.qm").arg(QLatin1String(language)))) << language;
        // Qt asks the translator installed last first, so this table answers even if another one
        // is already installed.
        QCoreApplication::installTranslator(&table);
        EXPECT_NE(Localization::text("ok"), QStringLiteral("ok")) << language << ": the alert button is translated";
        EXPECT_EQ(Localization::text("no_such_key_anywhere"), QStringLiteral("no_such_key_anywhere")) << language;
        // Taken out before the loop destroys it, so the next language starts without it.
        QCoreApplication::removeTranslator(&table);
    }
}
