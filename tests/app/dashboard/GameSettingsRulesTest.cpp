/*
 * Checks the rules behind the settings controls without any widgets. The tests feed in tables of
 * stored or typed values and compare what would be shown or saved: round counts and layouts
 * brought into range, deck names split into deck and photo source, and display names and album
 * titles put in order. Each settings case uses a new in-memory store, so no value carries over
 * from one case to the next.
 */
#include "app/GameSettingsRules.h"
#include "platform/MemorySettings.h"

#include "DashboardFixture.h"

namespace Rules = GameSettingsRules;

// Typing goes through two steps with different ideas of a number: the filter keeps numerals of
// many scripts, the parser accepts ASCII digits alone. Text that does not parse gives 1.
TEST(GameSettingsRules, RoundsTextKeepsNumeralsAndParsesAsciiDigitsOnly)
{
    struct Case {
        QString typed;
        QString kept;
        qint64 stored;
    };
    // "12a3" is filtered to 123 and limited to 99, and "-5" loses its sign and becomes 5. Twenty
    // nines do not fit into 64 bits, so they fail to parse and give 1, not the upper limit of 99.
    const QList<Case> cases{
        {QStringLiteral("12a3"), QStringLiteral("123"), 99},
        {QStringLiteral("0"), QStringLiteral("0"), 1},
        {QString(), QString(), 1},
        {QStringLiteral(" 4 2 "), QStringLiteral("42"), 42},
        {QStringLiteral("-5"), QStringLiteral("5"), 5},
        // Other numerals are kept on screen but do not parse.
        {QStringLiteral("\u0663x"), QStringLiteral("\u0663"), 1},
        {QStringLiteral("\u00BD7"), QStringLiteral("\u00BD7"), 1},
        {QStringLiteral("a\U0001D7E0"), QStringLiteral("\U0001D7E0"), 1}, // a digit outside the basic plane
        {QStringLiteral("\u4E09!"), QStringLiteral("\u4E09"), 1},           // a Han numeral, a letter by category
        {QStringLiteral("1\u03032"), QStringLiteral("1\u03032"), 1},        // a digit keeps its combining mark
        {QStringLiteral("99999999999999999999"), QStringLiteral("99999999999999999999"), 1},
        {QStringLiteral("0099"), QStringLiteral("0099"), 99},
    };
    for (const Case& c : cases) {
        const QString kept = Rules::filterRoundsText(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed.toStdString();
        // Parses the filtered text, as the field would hold it, and not what was typed.
        EXPECT_EQ(Rules::roundsFromText(kept), c.stored) << c.typed.toStdString();
    }
}

TEST(GameSettingsRules, StoredLayoutAndRoundsAreShownClamped)
{
    // Layouts run from 1 to 6. A missing value, 0 and -3 all lead to 1, 4 stays as it is, and 9
    // comes down to 6.
    const QList<std::tuple<std::optional<qint64>, qint64, QString>> layouts{
        {std::nullopt, 1, QStringLiteral("4x3")}, {0, 1, QStringLiteral("4x3")}, {-3, 1, QStringLiteral("4x3")},
        {4, 4, QStringLiteral("6x4")},            {9, 6, QStringLiteral("8x5")},
    };
    for (const auto& [stored, shown, text] : layouts) {
        MemorySettings s;
        // Without a value the key stays unset, which covers a first start.
        if (stored)
            s.setInteger(QStringLiteral("AmountCards"), *stored);
        EXPECT_EQ(Rules::currentLayout(s), shown);
        EXPECT_EQ(Rules::layoutText(Rules::currentLayout(s)), text);
    }
    // layoutText does not limit its argument: a number without a known size is shown as itself.
    EXPECT_EQ(Rules::layoutText(7), QStringLiteral("7"));

    // Round counts keep to 1 to 99, so 57 passes unchanged and 100 becomes 99.
    const QList<std::pair<qint64, qint64>> rounds{{0, 1}, {-2, 1}, {1, 1}, {57, 57}, {100, 99}};
    for (const auto& [stored, shown] : rounds) {
        MemorySettings s;
        s.setInteger(QStringLiteral("AmountRounds"), stored);
        EXPECT_EQ(Rules::currentRounds(s), shown) << stored;
    }
}

// One stored name feeds two pickers. "iPhoto: Summer" selects iPhoto in the first and the album in
// the second. The space after the colon is part of the prefix, so "iPhoto:Summer" counts as an
// ordinary deck name. With no album stored, the photo source is the whole library.
TEST(GameSettingsRules, DeckAndPhotoSourceEntriesFollowTheStoredDeck)
{
    struct Case {
        std::optional<QString> stored;
        QString primary;
        QString photoSource;
    };
    const QList<Case> cases{
        {std::nullopt, QStringLiteral("Cyberpunk"), QStringLiteral("iPhoto")},
        {QStringLiteral("Animals"), QStringLiteral("Animals"), QStringLiteral("iPhoto")},
        {QStringLiteral("iPhoto"), QStringLiteral("iPhoto"), QStringLiteral("iPhoto")},
        {QStringLiteral("iPhoto: Summer"), QStringLiteral("iPhoto"), QStringLiteral("iPhoto: Summer")},
        {QStringLiteral("iPhoto:Summer"), QStringLiteral("iPhoto:Summer"), QStringLiteral("iPhoto")},
        {QStringLiteral("Custom Folder"), QStringLiteral("Custom Folder"), QStringLiteral("iPhoto")},
        {QStringLiteral("Gold Exclusive"), QStringLiteral("Gold Exclusive"), QStringLiteral("iPhoto")},
    };
    for (const Case& c : cases) {
        MemorySettings s;
        if (c.stored)
            s.setText(QStringLiteral("CardDeck"), *c.stored);
        EXPECT_EQ(Rules::selectedPrimaryDeck(s), c.primary) << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
        EXPECT_EQ(Rules::selectedIPhotoSource(s), c.photoSource);
    }
}

// No test translator is installed here, so a localised name comes out as its bare key. Album names
// and unknown names pass through unchanged, and the match is case-sensitive: "gold exclusive" is
// not the premium deck.
TEST(GameSettingsRules, DeckNamesShownThroughTheirKeys)
{
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("iPhoto: Kids"), QStringLiteral("iPhoto: Kids")},
        {QStringLiteral("Bronze Exclusive"), QStringLiteral("premium_deck_bronze")},
        {QStringLiteral("Platinum Exclusive"), QStringLiteral("premium_deck_platinum")},
        {QStringLiteral("Custom Folder"), QStringLiteral("deck_custom_folder")},
        {QStringLiteral("Classic Cars"), QStringLiteral("deck_classic_cars")},
        {QStringLiteral("70s"), QStringLiteral("deck_70s")},
        {QStringLiteral("iPhoto"), QStringLiteral("iPhoto")},
        {QStringLiteral("gold exclusive"), QStringLiteral("gold exclusive")},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(Rules::displayDeckName(name), shown) << name.toStdString();
}

// The result depends on the names alone, not on the order in which the decks are given, and no
// decks give an empty list.
TEST(GameSettingsRules, PremiumDecksSortByRawValue)
{
    EXPECT_EQ(Rules::premiumDeckNames({PremiumDeckID::silver, PremiumDeckID::gold}),
              (QStringList{QStringLiteral("Gold Exclusive"), QStringLiteral("Silver Exclusive")}));
    EXPECT_EQ(Rules::premiumDeckNames({PremiumDeckID::platinum, PremiumDeckID::silver, PremiumDeckID::gold,
                                       PremiumDeckID::bronze}),
              (QStringList{QStringLiteral("Bronze Exclusive"), QStringLiteral("Gold Exclusive"),
                           QStringLiteral("Platinum Exclusive"), QStringLiteral("Silver Exclusive")}));
    EXPECT_TRUE(Rules::premiumDeckNames({}).isEmpty());
}

// Six albums become four titles: the blank one and the empty one are dropped after trimming. The
// three spellings of summer compare as equal and keep their input order, so albums that share a
// title all stay in the list.
TEST(GameSettingsRules, AlbumTitlesTrimmedSortedCaseInsensitivelyKeepingDuplicates)
{
    const QList<PhotoAlbum> albums{{QStringLiteral("1"), QStringLiteral("  summer\n")},
                                   {QStringLiteral("2"), QStringLiteral("   ")},
                                   {QStringLiteral("3"), QStringLiteral("Autumn")},
                                   {QStringLiteral("4"), QStringLiteral("Summer")},
                                   {QStringLiteral("5"), QString()},
                                   {QStringLiteral("6"), QStringLiteral("summer")}};
    EXPECT_EQ(Rules::sortedAlbumTitles(albums),
              (QStringList{QStringLiteral("Autumn"), QStringLiteral("summer"), QStringLiteral("Summer"),
                           QStringLiteral("summer")}));
    // Access to part of the library is enough to list albums; a permission not yet decided counts
    // like a refusal.
    for (auto status : {PhotoAuthorizationStatus::notDetermined, PhotoAuthorizationStatus::restricted,
                        PhotoAuthorizationStatus::denied})
        EXPECT_FALSE(Rules::albumsMayBeListed(status));
    EXPECT_TRUE(Rules::albumsMayBeListed(PhotoAuthorizationStatus::authorized));
    EXPECT_TRUE(Rules::albumsMayBeListed(PhotoAuthorizationStatus::limited));
}
