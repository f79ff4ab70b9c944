/*
 * Builds the dashboard sidebar over a game model, changes that model and checks which rows, groups
 * and buttons result. Most tests call make(), which has the base fixture create game and state
 * before the view is constructed on them, and then find children by object name. State changes go
 * through the model's setters or through Access, and the checks follow directly without an event
 * loop turn, so the view has to refresh within the setter call. The logo test builds its own
 * window instead, because it depends on the chain of parents.
 */
#include "app/SidebarView.h"

#include "DashboardFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

class SidebarTest : public DashboardTest {
protected:
    SidebarView& make()
    {
        makeGame();
        view = std::make_unique<SidebarView>(*game, *state);
        view->resize(211, 760);
        // Without show() a child's isVisible() would be false whatever the model says, and the
        // checks could not tell a hidden row from an unshown view.
        view->show();
        return *view;
    }
    template <typename T> T& child(const char* name)
    {
        T* w = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    // isVisible() takes the ancestors into account, so a widget inside a hidden group counts as
    // not shown even if it was not hidden itself.
    bool shown(const char* name) { return child<QWidget>(name).isVisible(); }
    // Every visible text of the column, top to bottom.
    QStringList visibleTexts()
    {
        QList<QLabel*> labels = view->findChildren<QLabel*>();
        // findChildren() gives object tree order, not screen order. Labels may sit in different
        // nested parents, so their positions are mapped to the view before y is compared. The sort
        // is stable, so labels at the same height keep their tree order.
        std::stable_sort(labels.begin(), labels.end(),
                         [&](QLabel* a, QLabel* b) { return a->mapTo(view.get(), QPoint()).y() < b->mapTo(view.get(), QPoint()).y(); });
        QStringList texts;
        // Empty labels are dropped too, so a label that holds only a picture adds no entry to the
        // list.
        for (QLabel* l : labels)
            if (l->isVisible() && !l->text().isEmpty())
                texts.append(l->text());
        return texts;
    }
    void TearDown() override
    {
        // The view was built on *game and *state, so it goes before the base TearDown and cannot
        // outlive them.
        view.reset();
        DashboardTest::TearDown();
    }
    std::unique_ptr<SidebarView> view;
};

TEST_F(SidebarTest, LogoRisesIntoTheHeaderAboveTheColumn)
{
    ASSERT_TRUE(QFile::copy(Resources::standard().path(QStringLiteral("Velquorin.png")), resources.filePath(QStringLiteral("Velquorin.png"))));
    makeGame();
    QWidget window;
    auto* content = new QWidget(&window);
    auto* header = new QWidget(content);
    header->setGeometry(0, 0, 1100, ContentViewState::headerHeight);
    auto* sidebar = new SidebarView(*game, *state, content);
    sidebar->setGeometry(0, ContentViewState::headerHeight, sidebar->width(), 760);
    content->setGeometry(0, 0, 1100, 820);
    window.resize(1100, 820);
    window.show();
    auto* logo = window.findChild<QLabel*>(QStringLiteral("sidebarLogo"));
    ASSERT_NE(logo, nullptr);
    // The sidebar sits in content, yet the logo belongs to the window. A child of the sidebar
    // would be clipped at the column's top edge and could not reach into the header.
    EXPECT_EQ(logo->parentWidget(), &window);
    EXPECT_TRUE(logo->isVisible());
    // The offset is 12 down and 50 up, so the logo's top lies 38 pixels above the column's top
    // edge.
    EXPECT_EQ(logo->geometry(), QRect(16, ContentViewState::headerHeight + 12 - 50, 180, 180));
    EXPECT_FALSE(logo->pixmap().isNull());

    // Moving content leaves the sidebar's own geometry unchanged, and Qt does not carry the logo
    // along because it is a child of the window. The sidebar has to react to an ancestor's move
    // and shift the logo by the same 10 pixels.
    content->move(0, 10);
    EXPECT_EQ(logo->y(), ContentViewState::headerHeight + 12 - 50 + 10) << "follows its column";
    // Qt deletes the children of a widget with it, but the logo is not one of the sidebar's
    // children. It must be removed explicitly, or it would stay on the window, which is still
    // alive here.
    delete sidebar;
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("sidebarLogo")), nullptr);
}

TEST_F(SidebarTest, SoloRowsWithoutANameShowTheClockAndTheShop)
{
    make();
    EXPECT_FALSE(shown("soloName"));
    EXPECT_FALSE(shown("onlineBlock"));
    // The whole list is compared, so an unexpected extra label fails the test as well as a missing
    // or misplaced one.
    EXPECT_EQ(visibleTexts(), (QStringList{L("time_label", {QStringLiteral("00:00")}), L("failed_attempts_label", {QStringLiteral("0")}),
                                           L("Credits"), L("%lld", {QStringLiteral("0")})}));
    EXPECT_TRUE(shown("creditsSection"));
    EXPECT_TRUE(shown("storeButton"));
    EXPECT_TRUE(shown("achievementsButton"));
    EXPECT_FALSE(shown("endGameButton"));

    game->setPlayerName(QStringLiteral("  Ada \n"));
    EXPECT_EQ(child<QLabel>("soloName").text(), QStringLiteral("Ada"));
    // With automatic text format, a name that looks like markup would be rendered as rich text.
    EXPECT_EQ(child<QLabel>("soloName").textFormat(), Qt::PlainText);
}

TEST_F(SidebarTest, VersusRowsShowNamesWithScoresAndTheShopOnlyWhileConnected)
{
    make();
    game->setPlayerOneName(QStringLiteral("Ada"));
    game->setPlayerTwoName(QStringLiteral("<b>Bo</b>"));
    game->setIsVersusMode(true);
    Access::setScores(*game, {3, 12});
    // The expected rows use the names as the model returns them, so the test ties the rows to
    // playerNames() and not to the raw input.
    const QStringList names = game->playerNames();
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(visibleTexts().mid(0, 2), (QStringList{L("%@: %lld", {names[0], QStringLiteral("3")}),
                                                     L("%@: %lld", {names[1], QStringLiteral("12")})}));
    EXPECT_FALSE(shown("creditsSection"));
    EXPECT_FALSE(shown("storeButton"));
    EXPECT_TRUE(shown("achievementsButton"));

    Access::setConnection(*game, OnlineConnectionState::connected());
    EXPECT_TRUE(SidebarView::canShowStoreButton(*game));
    EXPECT_TRUE(shown("creditsSection"));
    EXPECT_TRUE(shown("storeButton"));
}

TEST_F(SidebarTest, StoreRuleByModeAndConnection)
{
    using S = OnlineConnectionState;
    struct Case {
        GameMode mode;
        bool versus;
        S state;
        bool store;
    };
    // A local solo game has the store in both connection states tried. Local versus and online
    // games need connected, inRoom or inMatch, and connecting is not enough: local with connecting
    // gives true for solo but false for versus.
    const QList<Case> cases{
        {GameMode::local, false, S::disconnected(), true}, {GameMode::local, false, S::connecting(), true},
        {GameMode::local, true, S::disconnected(), false}, {GameMode::local, true, S::connecting(), false},
        {GameMode::local, true, S::inMatch(QStringLiteral("R")), true},
        {GameMode::online, false, S::connecting(), false}, {GameMode::online, false, S::connected(), true},
        {GameMode::online, false, S::inRoom(QStringLiteral("R")), true},
    };
    make();
    // One view runs through the cases in turn, so each case also checks that nothing is left over
    // from the one before. The static rule and both widgets are held to the same flag.
    for (const Case& c : cases) {
        Access::setGameMode(*game, c.mode);
        game->setIsVersusMode(c.versus);
        Access::setConnection(*game, c.state);
        EXPECT_EQ(SidebarView::canShowStoreButton(*game), c.store);
        EXPECT_EQ(shown("storeButton"), c.store);
        EXPECT_EQ(shown("creditsSection"), c.store);
    }
}

TEST_F(SidebarTest, OnlineBlockReplacesTheClockWhileNotDisconnected)
{
    make();
    Access::setGameMode(*game, GameMode::online);
    Access::setConnection(*game, OnlineConnectionState::connecting());
    Access::setUserCount(*game, 42);
    EXPECT_TRUE(shown("onlineBlock"));
    EXPECT_EQ(visibleTexts(), (QStringList{L("online_mode_label"), L("online_users_label", {QStringLiteral("42")})}));
    EXPECT_FALSE(shown("storeButton"));

    // The mode is still online here, so the connection alone brings the clock back.
    Access::setConnection(*game, OnlineConnectionState::disconnected());
    EXPECT_FALSE(shown("onlineBlock"));
    EXPECT_EQ(visibleTexts().first(), L("time_label", {QStringLiteral("00:00")}));
}

TEST_F(SidebarTest, PowerupGroupsFollowOwnershipModeAndGameState)
{
    make();
    // The two groups are hidden for different reasons: extra turns are owned but the game is not
    // online, while reveal pair has a count of 0.
    Access::setPowerups(*game, {{PowerupID::extraTurn, 2}, {PowerupID::revealPair, 0}});
    EXPECT_FALSE(shown("extraTurnGroup")) << "extra turns are online only";
    EXPECT_FALSE(shown("revealPairGroup")) << "a count of 0 hides the group";

    Access::setPowerups(*game, {{PowerupID::extraTurn, 2}, {PowerupID::revealPair, 1}});
    EXPECT_TRUE(shown("revealPairGroup"));
    // Owning a powerup shows its group, but the button also needs an active game and a reveal that
    // has not been used yet.
    EXPECT_FALSE(child<QPushButton>("revealPairButton").isEnabled()) << "no game yet";
    Access::setGameActive(*game, true);
    EXPECT_TRUE(child<QPushButton>("revealPairButton").isEnabled());
    Access::setUsedRevealPair(*game, true);
    EXPECT_FALSE(child<QPushButton>("revealPairButton").isEnabled());

    Access::setGameMode(*game, GameMode::online);
    Access::setConnection(*game, OnlineConnectionState::inMatch(QStringLiteral("R")));
    EXPECT_TRUE(shown("extraTurnGroup"));
    EXPECT_TRUE(child<QPushButton>("extraTurnButton").isEnabled());
    EXPECT_FALSE(visibleTexts().contains(L("extra_turns_active_format", {QStringLiteral("1")})));
    // The active label follows the queued count, not the 2 extra turns owned. Once a turn is
    // activated, the button is disabled although the count is still above zero.
    Access::setQueuedExtraTurns(*game, 1);
    EXPECT_TRUE(visibleTexts().contains(L("extra_turns_active_format", {QStringLiteral("1")})));
    Access::setActivatedExtraTurn(*game, true);
    EXPECT_FALSE(child<QPushButton>("extraTurnButton").isEnabled());
}

TEST_F(SidebarTest, RevealPairButtonSpendsAPowerupInASoloGame)
{
    make();
    Access::setPowerups(*game, {{PowerupID::revealPair, 1}});
    game->setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    ASSERT_TRUE(child<QPushButton>("revealPairButton").isEnabled());
    child<QPushButton>("revealPairButton").click();
    EXPECT_TRUE(game->hasUsedRevealPairThisMatch());
    // The default of 0 accepts both an entry that was removed and one that stayed with a count of
    // 0.
    EXPECT_EQ(game->purchasedPowerups().value(PowerupID::revealPair, 0), 0);
    EXPECT_FALSE(shown("revealPairGroup"));
}

TEST_F(SidebarTest, ButtonsOpenTheSheetsAndEndTheLocalGame)
{
    make();
    child<QPushButton>("storeButton").click();
    EXPECT_TRUE(state->showingPowerupStore());
    child<QPushButton>("achievementsButton").click();
    EXPECT_TRUE(state->showingAchievements());

    game->setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    ASSERT_TRUE(game->isGameActive());
    ASSERT_TRUE(shown("endGameButton"));
    child<QPushButton>("endGameButton").click();
    EXPECT_FALSE(game->isGameActive());
    EXPECT_FALSE(shown("endGameButton"));
}

TEST_F(SidebarTest, EndGameClearsThePowerupFlags)
{
    make();
    game->setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    // Both flags are set by hand, so the test does not depend on how play would set them, only on
    // ending the game clearing them.
    Access::setUsedRevealPair(*game, true);
    Access::setActivatedExtraTurn(*game, true);
    child<QPushButton>("endGameButton").click();
    EXPECT_FALSE(game->hasUsedRevealPairThisMatch());
    EXPECT_FALSE(game->hasActivatedExtraTurnThisRound());
}
