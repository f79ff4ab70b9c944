/*
 * Checks that the sheet shows one row per achievement in enumeration order and follows unlocks
 * made in the game while it is open. It also checks that each achievement's symbol leads to an
 * icon.
 */
#include "model/MemoryGame.h"
#include "platform/SymbolIcons.h"
#include "results/ui/AchievementsOverviewSheet.h"
#include "support/TestPlatform.h"

#include <QFrame>

#include <gtest/gtest.h>

TEST(AchievementsOverviewSheet, ListsEveryAchievementInOrderAndRestylesOnUnlock)
{
    TestPlatform platform;
    MemoryGame game(platform.platform());
    AchievementsOverviewSheet sheet(game);

    const auto rows = sheet.rows();
    ASSERT_EQ(rows.size(), 27);
    // The object name holds the raw value, which ties each row to its achievement.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->objectName(), Achievements::rawValue(Achievements::allCases()[i]));
    for (AchievementID id : Achievements::allCases())
        EXPECT_FALSE(sheet.rowShowsUnlocked(id));

    // Unlocked out of order, shown in enumeration order; the open sheet follows.
    game.unlockAchievement(AchievementID::chatty);
    game.unlockAchievement(AchievementID::firstGame);
    EXPECT_TRUE(sheet.rowShowsUnlocked(AchievementID::chatty));
    EXPECT_TRUE(sheet.rowShowsUnlocked(AchievementID::firstGame));
    EXPECT_FALSE(sheet.rowShowsUnlocked(AchievementID::firstRound));
    // The same row objects in the same order: an unlock restyles rows and does not rebuild them.
    EXPECT_EQ(sheet.rows(), rows);
}

TEST(AchievementsOverviewSheet, SharedSymbolsResolveToOneIcon)
{
    // Two achievements may share a symbol, so icons cannot serve as unique keys.
    EXPECT_EQ(Achievements::systemImage(AchievementID::tenGames), Achievements::systemImage(AchievementID::revealPairExpert));
    TestPlatform platform;
    for (AchievementID id : Achievements::allCases())
        EXPECT_FALSE(iconPathForSymbol(platform.platform().resources, Achievements::systemImage(id)).isEmpty())
            << Achievements::rawValue(id).toStdString();
}
