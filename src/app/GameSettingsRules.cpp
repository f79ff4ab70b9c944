#include "app/GameSettingsRules.h"

#include "platform/Localization.h"
#include "platform/Settings.h"

#include <QCollator>

#include <algorithm>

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
    return settings.textValue(cardDeckKey).value_or(defaultDeck);
}
bool isPhotoValue(const QString& deck)
{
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

bool albumsMayBeListed(PhotoAuthorizationStatus status)
{
    return status == PhotoAuthorizationStatus::authorized || status == PhotoAuthorizationStatus::limited;
}

QString layoutText(qint64 layout)
{
    static const QStringList texts{QStringLiteral("4x3"), QStringLiteral("4x4"), QStringLiteral("5x4"),
                                   QStringLiteral("6x4"), QStringLiteral("7x4"), QStringLiteral("8x5")};
    if (layout >= 1 && layout <= texts.size())
        return texts[int(layout - 1)];
    return QString::number(layout);
}

qint64 currentLayout(const Settings& settings)
{
    const qint64 stored = settings.integer(amountCardsKey);
    return std::clamp<qint64>(stored == 0 ? 1 : stored, 1, 6);
}

qint64 currentRounds(const Settings& settings)
{
    const qint64 stored = settings.integer(amountRoundsKey);
    return clampRounds(stored == 0 ? 1 : stored);
}

QString filterRoundsText(const QString& typed)
{
    QString kept;
    for (const QChar c : typed)
        if (c.isNumber())
            kept.append(c);
    return kept;
}

qint64 roundsFromText(const QString& text)
{
    bool ok = false;
    // Only ASCII decimal digits parse; other numerals and overflow give 1.
    qint64 value = 1;
    const bool asciiDigits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (asciiDigits) {
        const qint64 parsed = text.toLongLong(&ok);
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
