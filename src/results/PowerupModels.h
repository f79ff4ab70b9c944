/*
 * Gives the premium decks and powerups their ids and declares the lookups for their prices and
 * texts, with hash functions so that the ids can serve as QSet and QHash keys.
 */
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The order matters: the values 0 to 3 index the deck table, so a new deck needs its table row at
// the same position and an entry in allCases().
enum class PremiumDeckID { bronze, silver, gold, platinum };
enum class PowerupID { extraTurn, revealPair };

namespace PremiumDecks {
const QList<PremiumDeckID>& allCases();
QString rawValue(PremiumDeckID id);
std::optional<PremiumDeckID> fromRawValue(const QString& raw); // exact, case-sensitive
qint64 price(PremiumDeckID id);
QString titleKey(PremiumDeckID id);
QString deckName(PremiumDeckID id); // the picture folder under Cards/ and the "CardDeck" value
} // namespace PremiumDecks

namespace Powerups {
const QList<PowerupID>& allCases();
QString rawValue(PowerupID id);
std::optional<PowerupID> fromRawValue(const QString& raw);
qint64 price(PowerupID id);
QString titleKey(PowerupID id);
} // namespace Powerups

inline size_t qHash(PremiumDeckID id, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(id), seed);
}
inline size_t qHash(PowerupID id, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(id), seed);
}
