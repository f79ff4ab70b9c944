/*
 * Drives the store view with a real game and compares its buttons and labels with the balance.
 * Credits granted or spent while the view is open must show at once. Power-ups can be bought,
 * whereas the premium decks only show their price.
 */
#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "results/ui/PowerupStoreView.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
// Credits only arrive from online matches; the store's tests grant them directly.
struct StoreFixture : ::testing::Test {
    // Comes before game, which is built from it and must be destroyed first.
    TestPlatform platform;
    std::unique_ptr<MemoryGame> game = std::make_unique<MemoryGame>(platform.platform());
};
} // namespace

TEST_F(StoreFixture, BuyButtonsFollowTheFortyCreditPrice)
{
    // One credit short of the price; the single credit granted later reaches 40 and must enable
    // the buttons of the open view.
    game->grantCredits(39);
    PowerupStoreView store(*game);
    EXPECT_EQ(store.balanceLabel()->text(), Localization::format(QStringLiteral("%lld"), {QStringLiteral("39")}));
    for (PowerupID p : Powerups::allCases()) {
        EXPECT_FALSE(store.buyButton(p)->isEnabled());
        // isHidden() reads the widget's own flag, so it works although the store is never shown;
        // isVisible() would be false either way.
        EXPECT_TRUE(store.ownedLabel(p)->isHidden());
    }
    game->grantCredits(1);
    for (PowerupID p : Powerups::allCases())
        EXPECT_TRUE(store.buyButton(p)->isEnabled());
}

TEST_F(StoreFixture, PurchaseUpdatesBalanceAndOwnedLine)
{
    game->grantCredits(40);
    PowerupStoreView store(*game);
    store.buyButton(PowerupID::revealPair)->click();
    EXPECT_EQ(store.balanceLabel()->text(), Localization::format(QStringLiteral("%lld"), {QStringLiteral("0")}));
    EXPECT_FALSE(store.ownedLabel(PowerupID::revealPair)->isHidden());
    EXPECT_EQ(store.ownedLabel(PowerupID::revealPair)->text(),
              Localization::format(QStringLiteral("store_inventory_format"), {QStringLiteral("1")}));
    EXPECT_TRUE(store.ownedLabel(PowerupID::extraTurn)->isHidden());
    for (PowerupID p : Powerups::allCases())
        EXPECT_FALSE(store.buyButton(p)->isEnabled());
}

TEST_F(StoreFixture, DeckRowsShowPriceOrUnlockedStateInCatalogueOrder)
{
    // More than all four prices together (2950), so a disabled button cannot be due to the
    // balance.
    game->grantCredits(5000);
    PowerupStoreView store(*game);
    const qint64 prices[] = {150, 400, 900, 1500};
    int i = 0;
    for (PremiumDeckID deck : PremiumDecks::allCases()) {
        EXPECT_EQ(store.deckStateLabel(deck)->text(),
                  Localization::format(QStringLiteral("store_price_format"), {QString::number(prices[i++])}));
        EXPECT_FALSE(store.unlockButton(deck)->isEnabled()) << "decks cannot be bought here, whatever the balance";
        EXPECT_TRUE(store.purchasedLabel(deck)->isHidden());
    }
    // Rows stand in catalogue order from top to bottom.
    const auto rows = store.deckRows();
    // Showing the view runs the layout; before that the rows have no meaningful positions to
    // compare.
    store.show();
    for (int r = 1; r < rows.size(); ++r)
        EXPECT_LT(rows[r - 1]->mapTo(&store, QPoint()).y(), rows[r]->mapTo(&store, QPoint()).y());
}
