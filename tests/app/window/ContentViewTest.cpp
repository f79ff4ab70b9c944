/*
 * Checks how ContentView turns game state into what is on screen: the card size, the switch
 * between dashboard and board, the header, the achievement banner, the modal sheets and the room
 * list refresh. The size formula is tested as a plain function; the rest runs on a shown view of
 * 1100 by 820. Two clocks are involved: delays pass when a test advances the platform's scheduler,
 * while Qt animations are finished or stepped by hand. A test that mixes them has to move both.
 */
#include "WindowFixture.h"

#include "app/AchievementBanner.h"
#include "app/CardBoardView.h"
#include "app/ContentView.h"
#include "app/ContentViewState.h"
#include "app/StartDashboardView.h"
#include "results/ui/AchievementsOverviewSheet.h"
#include "results/ui/PowerupStoreView.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace window_test;

// The side is the smaller of the height share and the width share, but at least 70. Layout 6 has 5
// rows, so the chat panel's 90 costs each card 18: 132 without it, 114 with it.
TEST(ContentViewCardSize, ComputesTheSideFromTheWindowAndTheLayout)
{
    struct Case {
        QSizeF window;
        qint64 layout;
        bool online;
        qreal side;
    } cases[] = {
        {{1100, 820}, 1, false, 191.25},                                  // height share 206.67, width share 191.25
        {{1580, 900}, 6, true, 114},                                      // height share 114, width share 145.625
        {{1580, 900}, 6, false, 132},                                     // without the chat panel's 90
        {{400, 300}, 1, false, 70},                                       // never below 70
        {{400, 300}, 6, true, 70},       {{1100, 820}, 0, false, 191.25}, // unknown layouts count as 4 by 3
        {{1100, 820}, 7, false, 191.25}, {{1220, 820}, 3, false, 150},    // height share 150, width share 173
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ContentView::calculateCardSize(c.window, c.layout, c.online), c.side)
            << c.window.width() << "x" << c.window.height() << " layout " << c.layout;
}

namespace {

struct ContentFixture : ::testing::Test {
    TestPlatform platform;
    std::unique_ptr<MemoryGame> game;
    std::unique_ptr<ContentView> view;
    // Counted by the callback given to the view, which captures the fixture and so must not
    // outlive it.
    int windowSizeRequests = 0;

    void SetUp() override
    {
        // Stored before the game and the view are created, so both start with the 4 by 3 layout.
        platform.settings.setInteger(QStringLiteral("AmountCards"), 1);
        game = std::make_unique<MemoryGame>(platform.platform());
        view = std::make_unique<ContentView>(*game, [this] { ++windowSizeRequests; });
        view->resize(1100, 820);
        view->show();
        settle();
    }
    void TearDown() override
    {
        // The view refers to the game, so it has to go first.
        view.reset();
        game.reset();
    }
    void startGame()
    {
        game->setPlayerName(QStringLiteral("Alex"));
        game->startNewGame();
        settle();
    }
};

} // namespace

TEST_F(ContentFixture, HeaderTextOnlyWhileAGameRuns)
{
    // The game already holds a text here, yet the label must stay empty until a game is active.
    MemoryGameTestAccess::setHeaderText(*game, QStringLiteral("<b>not shown</b>"));
    EXPECT_TRUE(view->headerLabel()->text().isEmpty());
    EXPECT_EQ(view->mainContent(), view->dashboard());

    MemoryGameTestAccess::setIsGameActive(*game, true);
    // Read without settling: the label and the main content have to change within the call that
    // changes the game.
    EXPECT_EQ(view->headerLabel()->text(), QStringLiteral("<b>not shown</b>"));
    // Plain text keeps Qt from reading the angle brackets as rich text markup.
    EXPECT_EQ(view->headerLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view->mainContent(), view->board());

    MemoryGameTestAccess::setIsGameActive(*game, false);
    EXPECT_TRUE(view->headerLabel()->text().isEmpty());
    EXPECT_EQ(view->mainContent(), view->dashboard());
}

TEST_F(ContentFixture, BoardGetsTheComputedCardSide)
{
    startGame();
    ASSERT_TRUE(game->isGameActive());
    EXPECT_DOUBLE_EQ(view->board()->cardSize(), 191.25);
    EXPECT_EQ(view->board()->cardViews().size(), 12);

    // An online room's board size counts here (the window size does not follow it).
    MemoryGameTestAccess::setOnlineDeckOverrideSize(*game, 6);
    // The stored layout is still 1. Once the mode is online the override of 6 must win, and the
    // chat panel's share is taken off as well.
    MemoryGameTestAccess::setGameMode(*game, GameMode::online);
    EXPECT_DOUBLE_EQ(view->board()->cardSize(), ContentView::calculateCardSize({1100, 820}, 6, true));
}

TEST_F(ContentFixture, DashboardAsksForTheWindowSizeThroughTheCallback)
{
    auto* dashboard = qobject_cast<StartDashboardView*>(view->dashboard());
    ASSERT_NE(dashboard, nullptr);
    // Emitting the signal directly tests just the link from the dashboard to the callback, which
    // must run once per request.
    Q_EMIT dashboard->windowSizeChangeRequested();
    EXPECT_EQ(windowSizeRequests, 1);
}

TEST_F(ContentFixture, BannerFollowsTheLatestUnlock)
{
    AchievementBanner* banner = view->banner();
    EXPECT_FALSE(banner->isVisible());

    game->unlockAchievement(AchievementID::firstGame);
    // The banner slides in, so its geometry is final only when the animation has ended.
    finishAnimations(*view);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->achievement(), AchievementID::firstGame);
    // Top-trailing corner, 16 in from both edges (the widget's shadow margin aside).
    const int margin = AchievementBanner::shadowRadius;
    // The widget is larger than the visible banner by the shadow margin, so the margin is added to
    // reach the visible edge.
    EXPECT_EQ(banner->geometry().top() + margin, 16);
    // QRect::right() is one less than left plus width, hence the 1. In a view 1100 wide the
    // visible banner ends at 1084.
    EXPECT_EQ(banner->geometry().right() + 1 - margin, view->width() - 16);

    // A second unlock within 3 s replaces the content at once and restarts the 3 s.
    platform.scheduler.advance(2s);
    game->unlockAchievement(AchievementID::tenGames);
    EXPECT_EQ(banner->achievement(), AchievementID::tenGames);
    EXPECT_TRUE(banner->isVisible());
    // Now 4 s after the first unlock but 2 s after the second. A banner still on the first timer
    // would have gone at 3 s.
    platform.scheduler.advance(2s);
    finishAnimations(*view);
    EXPECT_TRUE(banner->isVisible());

    // Completes the 3 s of the second unlock. The game drops the unlock at once, while the banner
    // still has its way out to run.
    platform.scheduler.advance(1s);
    ASSERT_FALSE(game->latestUnlockedAchievement().has_value());
    QVariantAnimation* out = banner->animation();
    ASSERT_EQ(out->duration(), 250);
    // Paused so that real time cannot move it; the test alone sets the position, first half way
    // and then at the end.
    out->pause();
    out->setCurrentTime(125);
    EXPECT_TRUE(banner->isVisible()) << "still sliding out";
    EXPECT_LT(banner->geometry().top() + margin, 16);
    out->setCurrentTime(250);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(ContentFixture, SheetsFollowTheirFlagsAsWindowModalDialogs)
{
    // Setter and getter are held as member pointers so that one loop can take the three sheets
    // through the same steps.
    struct Case {
        void (ContentViewState::*set)(bool);
        bool (ContentViewState::*get)() const;
        const char* className;
    } cases[] = {
        {&ContentViewState::setShowingPowerupStore, &ContentViewState::showingPowerupStore, "PowerupStoreView"},
        {&ContentViewState::setShowingAchievements, &ContentViewState::showingAchievements,
         "AchievementsOverviewSheet"},
        {&ContentViewState::setShowingRoomBrowser, &ContentViewState::showingRoomBrowser, "OnlineRoomBrowserSheet"},
    };
    for (const Case& c : cases) {
        ContentViewState& state = view->state();
        (state.*c.set)(true);
        // The sheet must exist as soon as the flag is set, so nothing is settled before this.
        QDialog* sheet = view->openSheet();
        ASSERT_NE(sheet, nullptr) << c.className;
        EXPECT_STREQ(sheet->metaObject()->className(), c.className);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(sheet->isVisible());

        // Dismissed by the user: the flag returns to false; a new one is built next time.
        sheet->reject();
        // The flag falls back within reject, whereas the view may need the event loop to let go of
        // the sheet, hence the settle that follows.
        EXPECT_FALSE((state.*c.get)()) << c.className;
        settle();
        EXPECT_EQ(view->openSheet(), nullptr);
        (state.*c.set)(true);
        // Asking again after a dismissal shows that the reset flag can open a sheet once more.
        QDialog* second = view->openSheet();
        ASSERT_NE(second, nullptr);
        // Cleared from elsewhere: the sheet closes.
        (state.*c.set)(false);
        settle();
        EXPECT_EQ(view->openSheet(), nullptr) << c.className;
    }
}

TEST_F(ContentFixture, RoomListRefreshRepeatsInTheLobbyUntilTheViewGoes)
{
    // In the online lobby the refresh ticks every 10 s (the client's socket is closed here, so the
    // request goes nowhere) and it must not disturb the game.
    MemoryGameTestAccess::setGameMode(*game, GameMode::online);
    MemoryGameTestAccess::setConnection(*game, OnlineConnectionState::connected());
    // Passes the ticks at 10, 20 and 30 s. One pending entry afterwards shows that repeats do not
    // pile up.
    platform.scheduler.advance(35s);
    EXPECT_EQ(platform.scheduler.pendingCount(), 1) << "one repeating refresh";
    // A refresh left behind would call into a destroyed view, so the pending entry has to go with
    // it.
    view.reset();
    EXPECT_EQ(platform.scheduler.pendingCount(), 0) << "cancelled with the view";
}
