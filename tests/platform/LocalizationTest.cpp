#include "platform/Localization.h"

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
