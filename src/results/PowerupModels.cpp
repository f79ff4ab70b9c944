/*
 * Answers price, raw text, title key and deck name for premium decks and powerups from two
 * constant tables. Going from id to data is a direct index by enum value, while going from raw
 * text to id is a linear search that can come up empty. Both tables therefore have to list their
 * rows in enum order.
 */
#include "results/PowerupModels.h"

#include <array>

namespace {
struct DeckInfo {
    PremiumDeckID id;
    const char* raw;
    qint64 price;
    const char* titleKey;
    const char* deckName;
};
// The row position must equal the enum value: gold is 2, so kDecks[2] has to be the gold row with
// price 900. Reordering the rows alone would hand out another deck's price and name.
constexpr std::array<DeckInfo, 4> kDecks{{
    {PremiumDeckID::bronze, "bronze", 150, "premium_deck_bronze", "Bronze Exclusive"},
    {PremiumDeckID::silver, "silver", 400, "premium_deck_silver", "Silver Exclusive"},
    {PremiumDeckID::gold, "gold", 900, "premium_deck_gold", "Gold Exclusive"},
    {PremiumDeckID::platinum, "platinum", 1500, "premium_deck_platinum", "Platinum Exclusive"},
}};

struct PowerupInfo {
    PowerupID id;
    const char* raw;
    qint64 price;
    const char* titleKey;
};
constexpr std::array<PowerupInfo, 2> kPowerups{{
    {PowerupID::extraTurn, "extraTurn", 40, "powerup_extra_turn"},
    {PowerupID::revealPair, "revealPair", 40, "powerup_reveal_pair"},
}};

// The id must be a declared enumerator, as the index is not checked against the table size.
template <typename Table, typename Id> const auto& lookup(const Table& table, Id id)
{
    return table[static_cast<size_t>(id)];
}
} // namespace

namespace PremiumDecks {
// The list is built on the first call and then shared, so the returned reference stays valid
// between calls.
const QList<PremiumDeckID>& allCases()
{
    static const QList<PremiumDeckID> cases{PremiumDeckID::bronze, PremiumDeckID::silver, PremiumDeckID::gold,
                                            PremiumDeckID::platinum};
    return cases;
}
QString rawValue(PremiumDeckID id) { return QString::fromLatin1(lookup(kDecks, id).raw); }
std::optional<PremiumDeckID> fromRawValue(const QString& raw)
{
    for (const auto& d : kDecks)
        if (raw == QLatin1String(d.raw))
            return d.id;
    return std::nullopt;
}
qint64 price(PremiumDeckID id) { return lookup(kDecks, id).price; }
QString titleKey(PremiumDeckID id) { return QString::fromLatin1(lookup(kDecks, id).titleKey); }
QString deckName(PremiumDeckID id) { return QString::fromLatin1(lookup(kDecks, id).deckName); }
} // namespace PremiumDecks

namespace Powerups {
const QList<PowerupID>& allCases()
{
    static const QList<PowerupID> cases{PowerupID::extraTurn, PowerupID::revealPair};
    return cases;
}
QString rawValue(PowerupID id) { return QString::fromLatin1(lookup(kPowerups, id).raw); }
std::optional<PowerupID> fromRawValue(const QString& raw)
{
    // "extraTurn" finds its row, while "extraturn" matches nothing and gives none, which the
    // caller has to handle.
    for (const auto& p : kPowerups)
        if (raw == QLatin1String(p.raw))
            return p.id;
    return std::nullopt;
}
qint64 price(PowerupID id) { return lookup(kPowerups, id).price; }
QString titleKey(PowerupID id) { return QString::fromLatin1(lookup(kPowerups, id).titleKey); }
} // namespace Powerups
