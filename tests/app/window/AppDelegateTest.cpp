/*
 * Launches the application delegate on a test platform and checks what start-up, layout changes,
 * the preferences action and closing do to the settings, the window and the notifier. Each
 * launch() replaces the delegate but keeps the platform, so stored values carry over from one
 * launch to the next. Work deferred to a later turn runs when a test calls runPending() on the
 * scheduler. Calls to settle() come between a window change and the size checks that depend on it.
 */
#include "WindowFixture.h"

#include "app/AppDelegate.h"
#include "app/ContentView.h"
#include "app/Preferences.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace window_test;

namespace {

// The numbers are written as qint64 so that they become integer settings, while the deck is stored
// as text. The list is static, so the returned reference stays valid.
const QList<std::pair<QString, SettingValue>>& fifteenDefaults()
{
    static const QList<std::pair<QString, SettingValue>> defaults{
        {QStringLiteral("PlaySounds"), qint64(1)},
        {QStringLiteral("VolumeSound"), qint64(50)},
        {QStringLiteral("LaunchInFullscreen"), qint64(0)},
        {QStringLiteral("AmountCards"), qint64(1)},
        {QStringLiteral("RemoveMatch"), qint64(0)},
        {QStringLiteral("AmountRounds"), qint64(1)},
        {QStringLiteral("PlaySoundsCardFlip"), qint64(1)},
        {QStringLiteral("PlaySoundsCardReset"), qint64(1)},
        {QStringLiteral("PlaySoundsCardDone"), qint64(1)},
        {QStringLiteral("PlaySoundsNextRound"), qint64(1)},
        {QStringLiteral("PlaySoundsGameDone"), qint64(1)},
        {QStringLiteral("PlaySoundsMessageReceived"), qint64(1)},
        {QStringLiteral("PlaySoundsAchievement"), qint64(1)},
        {QStringLiteral("PlaySoundsRematchRequest"), qint64(1)},
        {QStringLiteral("CardDeck"), QStringLiteral("Cyberpunk")},
    };
    return defaults;
}

struct DelegateFixture : ::testing::Test {
    // Declared before the delegate and therefore destroyed after it, since members are destroyed
    // in reverse order.
    TestPlatform platform;
    std::unique_ptr<AppDelegate> delegate;

    void launch()
    {
        // The old delegate goes first. Assigning the new one directly would construct it while the
        // old one is still alive on the same platform.
        delegate.reset();
        delegate = std::make_unique<AppDelegate>(platform.platform());
        delegate->applicationDidFinishLaunching();
        settle();
    }
    QSize contentSize() const { return delegate->contentView()->size(); }
    QMainWindow& window() const { return *delegate->window(); }
};

} // namespace

TEST_F(DelegateFixture, FirstLaunchWritesTheFifteenDefaults)
{
    launch();
    for (const auto& [key, value] : fifteenDefaults())
        EXPECT_EQ(platform.settings.value(key), value) << key.toStdString();
}

TEST_F(DelegateFixture, DefaultsNeverOverwriteAStoredValueOfAnyType)
{
    // The stored values are text in place of a number, a number in place of text, a 0 that could
    // be mistaken for a missing value, and a list. None of them may be replaced by a default.
    platform.settings.setText(QStringLiteral("AmountCards"), QStringLiteral("three"));
    platform.settings.setInteger(QStringLiteral("CardDeck"), 4);
    platform.settings.setInteger(QStringLiteral("VolumeSound"), 0);
    platform.settings.setTextList(QStringLiteral("PlaySoundsCardFlip"), {QStringLiteral("x")});
    launch();
    EXPECT_EQ(platform.settings.value(QStringLiteral("AmountCards")), SettingValue(QStringLiteral("three")));
    EXPECT_EQ(platform.settings.value(QStringLiteral("CardDeck")), SettingValue(qint64(4)));
    EXPECT_EQ(platform.settings.value(QStringLiteral("VolumeSound")), SettingValue(qint64(0)));
    EXPECT_EQ(platform.settings.value(QStringLiteral("PlaySoundsCardFlip")),
              SettingValue(QStringList{QStringLiteral("x")}));

    // A second launch after the user changed values keeps them.
    platform.settings.setInteger(QStringLiteral("PlaySounds"), 0);
    platform.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Kids"));
    launch();
    EXPECT_EQ(platform.settings.integer(QStringLiteral("PlaySounds")), 0);
    EXPECT_EQ(platform.settings.text(QStringLiteral("CardDeck")), QStringLiteral("Kids"));
}

TEST_F(DelegateFixture, WindowSizeFollowsTheStoredLayoutAndCannotBeResized)
{
    // Layouts 2 to 6 have sizes of their own, and 6 is also taller. Everything else tried here,
    // including 0, 7 and -3, gets the 1100 by 820 of layout 1.
    struct Case {
        qint64 stored;
        QSize size;
    } cases[] = {{1, {1100, 820}}, {0, {1100, 820}}, {7, {1100, 820}}, {-3, {1100, 820}}, {2, {1150, 820}},
                 {3, {1220, 820}}, {4, {1320, 820}}, {5, {1420, 820}}, {6, {1580, 900}}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::windowSizeForCurrentLayout(c.stored), c.size) << c.stored;
        platform.settings.setInteger(QStringLiteral("AmountCards"), c.stored);
        launch();
        EXPECT_EQ(contentSize(), c.size) << c.stored;
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(window().minimumSize(), window().maximumSize()) << "not resizable";
        EXPECT_TRUE(window().windowTitle().isEmpty());
    }
}

TEST_F(DelegateFixture, FullScreenOnTheNextTurnOnlyForExactlyOne)
{
    // The pending work is run for these values too, so the check comes after the moment at which
    // full screen would have been entered.
    for (qint64 stored : {0, 2, -1}) {
        platform.settings.setInteger(QStringLiteral("LaunchInFullscreen"), stored);
        launch();
        platform.scheduler.runPending();
        settle();
        EXPECT_FALSE(window().isFullScreen()) << stored;
    }
    platform.settings.setInteger(QStringLiteral("LaunchInFullscreen"), 1);
    launch();
    EXPECT_FALSE(window().isFullScreen()) << "not during start-up";
    platform.scheduler.runPending();
    settle();
    EXPECT_TRUE(window().isFullScreen());
}

TEST_F(DelegateFixture, LayoutChangeReappliesTheSizeAndPostsGameLayoutChanged)
{
    launch();
    // The spy is attached after the launch, so signals sent during start-up do not enter the
    // count.
    QSignalSpy posted(&platform.notifier, &Notifier::gameLayoutChanged);
    platform.settings.setInteger(QStringLiteral("AmountCards"), 6);
    delegate->updateWindowSizeForCurrentLayout();
    settle();
    EXPECT_EQ(contentSize(), QSize(1580, 900));
    EXPECT_EQ(posted.count(), 1);

    // The local setting decides, not an online room's board size.
    MemoryGameTestAccess::setOnlineDeckOverrideSize(*delegate->game(), 2);
    delegate->updateWindowSizeForCurrentLayout();
    settle();
    EXPECT_EQ(contentSize(), QSize(1580, 900));
}

TEST_F(DelegateFixture, LayoutChangeInFullScreenKeepsTheSize)
{
    platform.settings.setInteger(QStringLiteral("LaunchInFullscreen"), 1);
    launch();
    platform.scheduler.runPending();
    settle();
    ASSERT_TRUE(window().isFullScreen());
    const QSize fullScreen = window().size();
    QSignalSpy posted(&platform.notifier, &Notifier::gameLayoutChanged);
    platform.settings.setInteger(QStringLiteral("AmountCards"), 6);
    delegate->updateWindowSizeForCurrentLayout();
    settle();
    EXPECT_EQ(window().size(), fullScreen);
    EXPECT_EQ(posted.count(), 1);
    // The window keeps its size, but the cards must already be measured for layout 6 within the
    // full-screen content area.
    EXPECT_DOUBLE_EQ(delegate->contentView()->cardSize(),
                     ContentView::calculateCardSize(QSizeF(contentSize()), 6, false));

    // Leaving full screen brings back the fixed size of the stored layout.
    window().showNormal();
    settle();
    EXPECT_EQ(contentSize(), QSize(1580, 900));
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
}

TEST_F(DelegateFixture, OnePreferencesWindowWhileOpenANewOneAfterClose)
{
    launch();
    QAction* action = delegate->preferencesAction();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    // The platform's standard bindings are accepted in addition to Ctrl and comma. That list can
    // be empty on some platforms, and the loop then has nothing to check.
    for (const QKeySequence& standard : QKeySequence::keyBindings(QKeySequence::Preferences))
        EXPECT_TRUE(action->shortcuts().contains(standard));

    action->trigger();
    QWidget* first = delegate->preferencesWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->isVisible());
    EXPECT_GE(first->width(), 460);
    EXPECT_GE(first->height(), 360);
    EXPECT_EQ(first->minimumSize(), first->maximumSize()) << "not resizable";
    // expandedTo() takes the larger width and the larger height, so this holds only if the window
    // is at least as big as its size hint in both directions.
    EXPECT_EQ(first->size(), first->size().expandedTo(first->sizeHint())) << "never squeezed";
    action->trigger();
    EXPECT_EQ(delegate->preferencesWindow(), first);
    // Counting the panels under the main window also catches a second one that preferencesWindow()
    // would not report.
    EXPECT_EQ(delegate->window()->findChildren<Preferences*>().size(), 1);

    first->close();
    EXPECT_EQ(delegate->preferencesWindow(), nullptr);
    // The pointer is already null right after closing. This call gives any deferred deletion its
    // turn, so the final count of one shows that the old panel is gone and not just hidden.
    settle();
    action->trigger();
    QWidget* second = delegate->preferencesWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(delegate->window()->findChildren<Preferences*>().size(), 1);
}

TEST_F(DelegateFixture, ClosingTheMainWindowEndsTheGameStatus)
{
    launch();
    delegate->game()->setPlayerName(QStringLiteral("Alex"));
    delegate->game()->startNewGame();
    ASSERT_EQ(platform.settings.integer(QStringLiteral("GameIsActive")), 1);
    // The spy starts after the game has begun, so the signals counted come from closing. At least
    // one is required, and the exact number is left open.
    QSignalSpy status(&platform.notifier, &Notifier::gameStatusChanged);
    EXPECT_TRUE(window().close());
    EXPECT_EQ(platform.settings.integer(QStringLiteral("GameIsActive")), 0);
    EXPECT_GE(status.count(), 1);
    EXPECT_FALSE(window().isVisible());
}
