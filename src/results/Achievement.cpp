/*
 * Maps achievements to their stored names, text keys and icon symbols, and converts unlocks and
 * progress counters to and from JSON. Two constant tables drive it: kAchievements serves the
 * lookups by id and by raw value, and kCounters lists the progress fields for both directions.
 * Decoding is all or nothing: a missing or mistyped field or an unknown achievement name gives
 * nullopt rather than a half-filled record. Unlocks are written with the raw values of the first
 * table, so those are part of the stored format.
 */
#include "results/Achievement.h"

#include "results/JsonValues.h"

#include <QJsonValue>

#include <array>
#include <cmath>

namespace {
// One row per achievement: raw is the stored name, stem goes into the text keys, and symbol is a
// system symbol name.
struct AchievementInfo {
    AchievementID id;
    const char* raw;
    const char* stem;
    const char* symbol;
};

// The one table of raw values, key stems and symbols.
constexpr std::array<AchievementInfo, 27> kAchievements{{
    {AchievementID::firstGame, "firstGame", "first_game", "play.circle.fill"},
    {AchievementID::firstRound, "firstRound", "first_round", "flag.checkered"},
    {AchievementID::allRoundsCompleted, "allRoundsCompleted", "all_rounds", "rosette"},
    {AchievementID::flawlessVictory, "flawlessVictory", "flawless", "checkmark.seal.fill"},
    {AchievementID::speedRunner, "speedRunner", "speedrunner", "bolt.fill"},
    {AchievementID::tenGames, "tenGames", "ten_games", "sparkles"},
    {AchievementID::firstVersusGame, "firstVersusGame", "first_versus", "person.2.fill"},
    {AchievementID::firstOnlineGame, "firstOnlineGame", "first_online", "network"},
    {AchievementID::firstChatMessage, "firstChatMessage", "first_chat", "message.fill"},
    {AchievementID::highscoreEntry, "highscoreEntry", "highscore", "trophy.fill"},
    {AchievementID::twentyGames, "twentyGames", "twenty_games", "gamecontroller.fill"},
    {AchievementID::onlineRegular, "onlineRegular", "online_regular", "antenna.radiowaves.left.and.right"},
    {AchievementID::chatty, "chatty", "chatty", "ellipsis.bubble.fill"},
    {AchievementID::soloVeteran, "soloVeteran", "solo_veteran", "person.fill.checkmark"},
    {AchievementID::fiftyGames, "fiftyGames", "fifty_games", "flame.fill"},
    {AchievementID::hundredRounds, "hundredRounds", "hundred_rounds", "infinity.circle.fill"},
    {AchievementID::soloMaster, "soloMaster", "solo_master", "person.crop.circle.badge.checkmark"},
    {AchievementID::versusRegular, "versusRegular", "versus_regular", "person.2.circle.fill"},
    {AchievementID::onlineVeteran, "onlineVeteran", "online_veteran", "wifi.circle.fill"},
    {AchievementID::superChatty, "superChatty", "super_chatty", "bubble.left.and.bubble.right.fill"},
    {AchievementID::perfectStreak, "perfectStreak", "perfect_streak", "snowflake"},
    {AchievementID::lightningMind, "lightningMind", "lightning_mind", "bolt.circle.fill"},
    {AchievementID::pairCollector, "pairCollector", "pair_collector", "square.grid.2x2.fill"},
    {AchievementID::creditHoarder, "creditHoarder", "credit_hoarder", "creditcard.fill"},
    {AchievementID::revealPairCurious, "revealPairCurious", "reveal_pair_curious", "eye.fill"},
    {AchievementID::revealPairExpert, "revealPairExpert", "reveal_pair_expert", "sparkles"},
    {AchievementID::revealPairMaster, "revealPairMaster", "reveal_pair_master", "crown.fill"},
}};

// Indexes by the enumerator's value without searching, so the rows must stand in the order of
// AchievementID: tenGames has the value 5 and is the sixth row. A row out of place would hand out
// another achievement's names.
const AchievementInfo& info(AchievementID id)
{
    return kAchievements[static_cast<size_t>(id)];
}
} // namespace

namespace Achievements {

const QList<AchievementID>& allCases()
{
    // Built from the table on the first call and shared by later ones, so callers get a reference
    // and no copy.
    static const QList<AchievementID> cases = [] {
        QList<AchievementID> list;
        for (const auto& a : kAchievements)
            list.append(a.id);
        return list;
    }();
    return cases;
}

QString rawValue(AchievementID id)
{
    return QString::fromLatin1(info(id).raw);
}

// Exact, case-sensitive match on raw, not on the stem: "tenGames" is found, "ten_games" is not.
std::optional<AchievementID> fromRawValue(const QString& raw)
{
    for (const auto& a : kAchievements)
        if (raw == QLatin1String(a.raw))
            return a.id;
    return std::nullopt;
}

// For tenGames this gives "achievement_ten_games_title".
QString titleKey(AchievementID id)
{
    return QStringLiteral("achievement_%1_title").arg(QLatin1String(info(id).stem));
}

QString descriptionKey(AchievementID id)
{
    return QStringLiteral("achievement_%1_description").arg(QLatin1String(info(id).stem));
}

QString systemImage(AchievementID id)
{
    return QString::fromLatin1(info(id).symbol);
}

} // namespace Achievements

namespace {
// 2001-01-01T00:00:00Z in milliseconds since 1970.
constexpr qint64 kReferenceDateMSecs = 978307200000;

// Ties a JSON key to a member of the progress state, so that toJson() and fromJson() go through
// the same list. A counter left out here would not be saved and would read back as 0.
struct Counter {
    const char* key;
    qint64 AchievementProgressState::*field;
};
constexpr std::array<Counter, 9> kCounters{{
    {"startedGames", &AchievementProgressState::startedGames},
    {"completedRounds", &AchievementProgressState::completedRounds},
    {"completedSoloGames", &AchievementProgressState::completedSoloGames},
    {"completedVersusGames", &AchievementProgressState::completedVersusGames},
    {"completedOnlineGames", &AchievementProgressState::completedOnlineGames},
    {"sentChatMessages", &AchievementProgressState::sentChatMessages},
    {"revealPairUses", &AchievementProgressState::revealPairUses},
    {"consecutiveFlawlessSoloGames", &AchievementProgressState::consecutiveFlawlessSoloGames},
    {"totalMatchedPairs", &AchievementProgressState::totalMatchedPairs},
}};
} // namespace

QJsonObject AchievementUnlock::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("id"), Achievements::rawValue(id));
    // The subtraction is done in whole milliseconds and the division last, so fractions survive:
    // 90500 ms after the reference date is written as 90.5. Earlier dates come out negative.
    o.insert(QLatin1String("unlockedAt"), double(unlockedAt.toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000.0);
    return o;
}

std::optional<AchievementUnlock> AchievementUnlock::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue idValue = o.value(QLatin1String("id"));
    const QJsonValue atValue = o.value(QLatin1String("unlockedAt"));
    if (!idValue.isString() || !atValue.isDouble())
        return std::nullopt;
    const auto id = Achievements::fromRawValue(idValue.toString());
    // The range is checked before the conversion, since a huge value would not fit the integer;
    // NaN needs the finite test because the size comparison does not catch it.
    const double seconds = atValue.toDouble();
    // Far beyond any real date (about ±3000 years) counts as not decodable.
    if (!id || !std::isfinite(seconds) || std::abs(seconds) > 1e11)
        return std::nullopt;
    // Rounding instead of truncating restores the millisecond that was written when the double
    // falls just short of it; 90.5 gives 90500 again.
    const qint64 msecs = kReferenceDateMSecs + std::llround(seconds * 1000.0);
    return AchievementUnlock{*id, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)};
}

QJsonObject AchievementProgressState::toJson() const
{
    QJsonObject o;
    for (const Counter& c : kCounters)
        o.insert(QLatin1String(c.key), this->*c.field);
    return o;
}

std::optional<AchievementProgressState> AchievementProgressState::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    AchievementProgressState state;
    // The first counter that jsonInteger() cannot supply fails the whole record, and the fields
    // filled so far are discarded with state.
    for (const Counter& c : kCounters) {
        const auto v = jsonInteger(o.value(QLatin1String(c.key)));
        if (!v)
            return std::nullopt;
        state.*c.field = *v;
    }
    return state;
}
