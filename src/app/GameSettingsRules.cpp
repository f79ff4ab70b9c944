/*
 * Turns stored settings, owned decks, album lists and typed text into the values the settings
 * panel shows and stores. The deck setting serves two pickers: selectedPrimaryDeck() folds an
 * album into the photo library entry, while selectedIPhotoSource() keeps the album. Layout and
 * rounds are clamped on reading, so a stored value outside the range does not reach the callers.
 * Typed rounds pass through filterRoundsText() while editing and roundsFromText() when applied.
 */
#include "app/GameSettingsRules.h"

#include "platform/Localization.h"
#include "platform/Settings.h"

#include <QCollator>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

namespace GameSettingsRules {

const QStringList& baseCardDecks()
{
    static const QStringList decks{QStringLiteral("70s"),  QStringLiteral("80s"),       QStringLiteral("Animals"),
                                   QStringLiteral("Classic Cars"), QStringLiteral("Cyberpunk"), QStringLiteral("Kids"),
                                   photoLibraryDeck};
    return decks;
}

namespace {
QString storedDeck(const Settings& settings)
{
    // The default applies only when textValue() yields nothing; a stored name is passed on
    // unchecked.
    return settings.textValue(cardDeckKey).value_or(defaultDeck);
}
bool isPhotoValue(const QString& deck)
{
    // The prefix ends in a colon and a space, so the bare library name does not match it and needs
    // its own comparison.
    return deck == photoLibraryDeck || deck.startsWith(photoAlbumPrefix);
}
} // namespace

QString selectedPrimaryDeck(const Settings& settings)
{
    const QString deck = storedDeck(settings);
    if (deck == customFolderDeck)
        return deck;
    if (isPhotoValue(deck))
        return photoLibraryDeck;
    return deck;
}

QString selectedIPhotoSource(const Settings& settings)
{
    const QString deck = storedDeck(settings);
    return isPhotoValue(deck) ? deck : photoLibraryDeck;
}

// Premium titles are tried first, then the fixed table. Album values, the library name and unknown
// names have no entry in that table; an album value returns early, and a name found nowhere is
// shown as stored.
QString displayDeckName(const QString& deckName)
{
    if (deckName.startsWith(photoAlbumPrefix))
        return deckName;
    for (const PremiumDeckID id : PremiumDecks::allCases())
        if (deckName == PremiumDecks::deckName(id))
            return Localization::text(PremiumDecks::titleKey(id));
    static const QList<std::pair<QString, const char*>> keys{
        {customFolderDeck, "deck_custom_folder"},      {QStringLiteral("Animals"), "deck_animals"},
        {QStringLiteral("Classic Cars"), "deck_classic_cars"}, {QStringLiteral("Cyberpunk"), "deck_cyberpunk"},
        {QStringLiteral("Kids"), "deck_kids"},         {QStringLiteral("70s"), "deck_70s"},
        {QStringLiteral("80s"), "deck_80s"},
    };
    for (const auto& [name, key] : keys)
        if (deckName == name)
            return Localization::text(key);
    return deckName;
}

QStringList premiumDeckNames(const QSet<PremiumDeckID>& owned)
{
    // A QSet has no dependable order, so sorting keeps the picker's order the same from one
    // rebuild to the next.
    QList<PremiumDeckID> decks(owned.begin(), owned.end());
    std::sort(decks.begin(), decks.end(), [](PremiumDeckID a, PremiumDeckID b) {
        return PremiumDecks::rawValue(a) < PremiumDecks::rawValue(b);
    });
    QStringList names;
    for (const PremiumDeckID id : decks)
        names.append(PremiumDecks::deckName(id));
    return names;
}

QStringList sortedAlbumTitles(const QList<PhotoAlbum>& albums)
{
    QStringList titles;
    for (const PhotoAlbum& album : albums) {
        // The trimmed title also becomes part of the stored deck value, which can thus differ from
        // the album's own title in its outer blanks.
        const QString title = album.title.trimmed();
        if (!title.isEmpty())
            titles.append(title);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(titles.begin(), titles.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return titles;
}

// A limited grant is enough for listing. Any other status leaves the photo source picker with the
// library entry alone.
bool albumsMayBeListed(PhotoAuthorizationStatus status)
{
    return status == PhotoAuthorizationStatus::authorized || status == PhotoAuthorizationStatus::limited;
}

QString layoutText(qint64 layout)
{
    static const QStringList texts{QStringLiteral("4x3"), QStringLiteral("4x4"), QStringLiteral("5x4"),
                                   QStringLiteral("6x4"), QStringLiteral("7x4"), QStringLiteral("8x5")};
    // Layouts count from 1 and the list from 0, so layout 3 reads texts[2], "5x4". A number
    // outside 1 to 6 is shown as it is.
    if (layout >= 1 && layout <= texts.size())
        return texts[int(layout - 1)];
    return QString::number(layout);
}

qint64 currentLayout(const Settings& settings)
{
    const qint64 stored = settings.integer(amountCardsKey);
    // A stored 0 or a negative number gives 1, and 9 gives 6.
    return std::clamp<qint64>(stored == 0 ? 1 : stored, 1, 6);
}

qint64 currentRounds(const Settings& settings)
{
    const qint64 stored = settings.integer(amountRoundsKey);
    // A stored 0 gives one round, and 250 gives 99.
    return clampRounds(stored == 0 ? 1 : stored);
}

namespace {
// Han ideographs that carry a numeric value although their category is a letter (Unicode 14, as Qt 6.4).
constexpr char32_t kHanNumerals[] = {
    0x3405,  0x3483,  0x382A,  0x3B4D,  0x4E00,  0x4E03,  0x4E07,  0x4E09,  0x4E5D,  0x4E8C,  0x4E94,  0x4E96,
    0x4EBF,  0x4EC0,  0x4EDF,  0x4EE8,  0x4F0D,  0x4F70,  0x5104,  0x5146,  0x5169,  0x516B,  0x516D,  0x5341,
    0x5343,  0x5344,  0x5345,  0x534C,  0x53C1,  0x53C2,  0x53C3,  0x53C4,  0x56DB,  0x58F1,  0x58F9,  0x5E7A,
    0x5EFE,  0x5EFF,  0x5F0C,  0x5F0D,  0x5F0E,  0x5F10,  0x62FE,  0x634C,  0x67D2,  0x6F06,  0x7396,  0x767E,
    0x8086,  0x842C,  0x8CAE,  0x8CB3,  0x8D30,  0x9621,  0x9646,  0x964C,  0x9678,  0x96F6,  0xF96B,  0xF973,
    0xF978,  0xF9B2,  0xF9D1,  0xF9D3,  0xF9FD,  0x20001, 0x20064, 0x200E2, 0x20121, 0x2092A, 0x20983, 0x2098C,
    0x2099C, 0x20AEA, 0x20AFD, 0x20B19, 0x22390, 0x22998, 0x23B1B, 0x2626D, 0x2F890,
};

// isNumber() covers the Unicode number categories, and the table adds the Han letters.
// binary_search() needs the table in ascending order, so a new entry must go in its sorted place.
bool hasNumericValue(char32_t c)
{
    return QChar::isNumber(c) || std::binary_search(std::begin(kHanNumerals), std::end(kHanNumerals), c);
}
} // namespace

QString filterRoundsText(const QString& typed)
{
    // Whole characters as the player sees them (a digit with its combining marks), judged by their first code point.
    QString kept;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, typed);
    qsizetype start = 0;
    // Each pass takes the slice between two boundaries. toNextBoundary() gives -1 at the end, and
    // at once for empty text. From "4x2" the slices "4" and "2" are kept.
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QStringView character = QStringView(typed).mid(start, end - start);
        if (!character.isEmpty() && hasNumericValue(character.toUcs4().constFirst()))
            kept += character;
        start = end;
    }
    return kept;
}

qint64 roundsFromText(const QString& text)
{
    bool ok = false;
    // Only ASCII decimal digits parse; other numerals and overflow give 1.
    qint64 value = 1;
    // toLongLong() alone would also accept a sign or outer blanks, so the characters are checked
    // first.
    const bool asciiDigits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (asciiDigits) {
        const qint64 parsed = text.toLongLong(&ok);
        // "007" gives 7 and "100" is clamped to 99, but a number too large for 64 bits fails here
        // and stays at 1.
        if (ok)
            value = parsed;
    }
    return clampRounds(value);
}

qint64 clampRounds(qint64 rounds)
{
    return std::clamp(rounds, minRounds, maxRounds);
}

} // namespace GameSettingsRules
