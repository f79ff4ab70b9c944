#include "LobbyFixture.h"

#include "app/SidebarView.h"
#include "app/StartDashboardView.h"

// The start screen's online column and the sidebar's end-game block are these widgets, on the
// window's model and state.
TEST_F(LobbyTest, TheDashboardAndTheSidebarHoldTheOnlineControls)
{
    StartDashboardView dashboard(*game, *state);
    SidebarView sidebar(*game, *state);
    auto* lobby = dashboard.findChild<OnlineLobbyControls*>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(dashboard.findChild<QWidget*>(QStringLiteral("rightOnlineColumn"))->isAncestorOf(lobby));
    ASSERT_EQ(sidebar.findChildren<EndGameSidebarAction*>().size(), 1);
    EXPECT_EQ(sidebar.findChildren<QPushButton*>(QStringLiteral("endGameButton")).size(), 1);

    // An online guest's end from the sidebar arms the rejoin button of the dashboard.
    sidebar.show();
    dashboard.show();
    connectAs(QStringLiteral("Bob"));
    typeOnlineName(QStringLiteral("Bob"));
    joinRoom();
    matchGoes();
    sidebar.findChild<QPushButton*>(QStringLiteral("endGameButton"))->click();
    deliver();
    EXPECT_EQ(sentTypes(), QStringList{QStringLiteral("leave_room")});
    EXPECT_TRUE(lobby->findChild<QPushButton*>(QStringLiteral("rejoinButton"))->isVisible());
}
