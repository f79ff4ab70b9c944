#include "results/Achievement.h"

#include <array>

namespace {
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

const AchievementInfo& info(AchievementID id)
{
    return kAchievements[static_cast<size_t>(id)];
}
} // namespace

namespace Achievements {

const QList<AchievementID>& allCases()
{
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

std::optional<AchievementID> fromRawValue(const QString& raw)
{
    for (const auto& a : kAchievements)
        if (raw == QLatin1String(a.raw))
            return a.id;
    return std::nullopt;
}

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
