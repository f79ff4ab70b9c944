#pragma once

#include "platform/PhotoLibrary.h"
#include "results/PowerupModels.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class Settings;

// What the settings controls show and store, without widgets.
namespace GameSettingsRules {

inline const QString photoLibraryDeck = QStringLiteral("iPhoto");
inline const QString photoAlbumPrefix = QStringLiteral("iPhoto: ");
inline const QString customFolderDeck = QStringLiteral("Custom Folder");
inline const QString defaultDeck = QStringLiteral("Cyberpunk");
inline const QString cardDeckKey = QStringLiteral("CardDeck");
inline const QString amountCardsKey = QStringLiteral("AmountCards");
inline const QString amountRoundsKey = QStringLiteral("AmountRounds");
inline const QString customImageFolderPathKey = QStringLiteral("CustomImageFolderPath");

constexpr qint64 minRounds = 1;
constexpr qint64 maxRounds = 99;

const QStringList& baseCardDecks();

// The deck picker's entry for the stored deck: the folder deck, the photo library for the library and
// its albums, else the stored name.
QString selectedPrimaryDeck(const Settings& settings);
// The photo source picker's entry: the stored library or album value, else the whole library.
QString selectedIPhotoSource(const Settings& settings);
QString displayDeckName(const QString& deckName);

// Owned premium decks by raw value ascending, as deck names.
QStringList premiumDeckNames(const QSet<PremiumDeckID>& owned);
// Album titles trimmed, the empty ones dropped, sorted case-insensitively with equal titles in fetch order.
QStringList sortedAlbumTitles(const QList<PhotoAlbum>& albums);
bool albumsMayBeListed(PhotoAuthorizationStatus status);

QString layoutText(qint64 layout);
qint64 currentLayout(const Settings& settings);
qint64 currentRounds(const Settings& settings);

// Keeps only numeric characters, in order.
QString filterRoundsText(const QString& typed);
// Empty or unparsable text gives 1; the result is clamped to 1...99.
qint64 roundsFromText(const QString& text);
qint64 clampRounds(qint64 rounds);

} // namespace GameSettingsRules
