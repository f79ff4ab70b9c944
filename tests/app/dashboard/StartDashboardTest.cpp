/*
 * Drives the start page with typed keys, mouse clicks and direct model changes, and checks that
 * hint, start button, fields and model agree. Settings that shape the board are stored before
 * make(), which creates the game first and then the view on top of it. Complete games are played
 * by flipping pairs on the model and advancing the test scheduler, so no real waiting is involved.
 * The name field's outline is tested on its own, without a game.
 */
#include "app/HighlightedNameField.h"
#include "app/StartDashboardView.h"

#include "DashboardFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class StartDashboardTest : public DashboardTest {
protected:
    StartDashboardView& make()
    {
        makeGame();
        view = std::make_unique<StartDashboardView>(*game, *state);
        view->resize(900, 760);
        view->show();
        return *view;
    }
    template <typename T> T& child(const char* name)
    {
        T* w = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    QString hint() { return child<QLabel>("startHint").text(); }
    QPushButton& startButton() { return child<QPushButton>("startButton"); }
    void TearDown() override
    {
        view.reset();
        DashboardTest::TearDown();
    }

    // Turns every pair of the board over, one pair after another.
    void playThroughBoard()
    {
        // The model's own active flag ends the loop, so the helper needs no knowledge of the board
        // size or the number of rounds.
        while (game->isGameActive()) {
            const QList<MemoryCard> cards = game->cards();
            qsizetype first = -1;
            for (qsizetype i = 0; i < cards.size() && first < 0; ++i)
                if (!cards[i].isMatched && !cards[i].isFaceUp)
                    first = i;
            // If no open card is left while the game still counts as active, this ends the helper
            // instead of indexing with -1. It returns from the helper alone, so the calling test
            // checks the outcome itself.
            ASSERT_GE(first, 0);
            for (qsizetype j = 0; j < cards.size(); ++j) {
                if (j != first && cards[j].pairID == cards[first].pairID) {
                    game->flipCard(cards[first]);
                    // The local list is a copy taken before the first flip. The second card is
                    // read from the model again, so it carries the state after that flip.
                    game->flipCard(game->cards()[j]);
                    break;
                }
            }
            // Moves test time past the work the model schedules after a pair, so the next pass
            // scans a settled board.
            tp.scheduler.advance(std::chrono::seconds(2));
        }
    }

    std::unique_ptr<StartDashboardView> view;
};

TEST_F(StartDashboardTest, SoloGamePlayedFromTheDashboardShowsItsResult)
{
    tp.settings.setInteger(QStringLiteral("AmountCards"), 1);
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 1);
    make();
    EXPECT_EQ(hint(), L("start_game_intro_hint"));
    EXPECT_FALSE(startButton().isEnabled());

    auto& name = child<HighlightedNameField>("soloNameField");
    // The keys go to the widget and not to setPlayerName(), so the binding from field to model is
    // under test.
    QTest::keyClicks(&name, QStringLiteral("Ada"));
    EXPECT_EQ(game->playerName(), QStringLiteral("Ada"));
    EXPECT_EQ(hint(), L("start_game_press_button_hint"));
    ASSERT_TRUE(startButton().isEnabled());

    QTest::mouseClick(&startButton(), Qt::LeftButton);
    ASSERT_TRUE(game->isGameActive());
    // Twelve cards make six pairs, so playing the board takes six passes of the helper when each
    // one matches.
    EXPECT_EQ(game->cards().size(), 12);
    playThroughBoard();

    ASSERT_FALSE(game->isGameActive());
    ASSERT_TRUE(game->gameCompleted());
    EXPECT_EQ(hint(), L("start_new_game_hint"));
    auto& winner = child<QLabel>("winnerText");
    // The model decides whether there is a winner text. The label has to be visible exactly when
    // that text is not empty.
    EXPECT_EQ(winner.isVisible(), !game->winnerText().isEmpty());
    EXPECT_EQ(winner.text(), game->winnerText());
    EXPECT_EQ(winner.textFormat(), Qt::PlainText);
}

TEST_F(StartDashboardTest, ReturnInTheSoloFieldStartsAGameAndTheModelChecksTheName)
{
    make();
    auto& name = child<HighlightedNameField>("soloNameField");
    // Blanks alone do not count as a name, so the first Return starts nothing.
    QTest::keyClicks(&name, QStringLiteral("   "));
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_FALSE(game->isGameActive());
    // The test does not clear the field, so these keys follow the blanks typed earlier. The model
    // still ends up with Bo, without surrounding blanks.
    QTest::keyClicks(&name, QStringLiteral("Bo "));
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_TRUE(game->isGameActive());
    EXPECT_EQ(game->playerName(), QStringLiteral("Bo"));
}

TEST_F(StartDashboardTest, HintAndStartButtonFollowTheNames)
{
    struct Case {
        bool versus;
        QString solo, one, two;
        const char* hint;
        bool enabled;
    };
    // Versus needs both player names, and the solo name cannot stand in for a missing one: with
    // solo and player one set to Ada and player two empty, the button stays off. Text made of
    // blanks, tabs or line breaks counts as empty.
    const QList<Case> cases{
        {false, QString(), {}, {}, "start_game_intro_hint", false},
        {false, QStringLiteral(" \n\t"), {}, {}, "start_game_intro_hint", false},
        {false, QStringLiteral("Ada"), {}, {}, "start_game_press_button_hint", true},
        {true, QStringLiteral("Ada"), QStringLiteral("Ada"), QString(), "start_versus_intro_hint", false},
        {true, {}, QStringLiteral("Ada"), QStringLiteral("  "), "start_versus_intro_hint", false},
        {true, {}, QString(), QStringLiteral("Bo"), "start_versus_intro_hint", false},
        {true, {}, QStringLiteral("Ada"), QStringLiteral("Bo"), "start_versus_press_button_hint", true},
    };
    make();
    for (const Case& c : cases) {
        // All four values are set in each case because the model is reused, and a name left from
        // an earlier case could change the result. Button text and panels depend on the mode
        // alone, while the hint and the enabled state depend on the names too.
        game->setIsVersusMode(c.versus);
        game->setPlayerName(c.solo);
        game->setPlayerOneName(c.one);
        game->setPlayerTwoName(c.two);
        EXPECT_EQ(hint(), L(c.hint)) << c.hint;
        EXPECT_EQ(startButton().isEnabled(), c.enabled) << c.hint;
        EXPECT_EQ(startButton().text(), L(c.versus ? "start_versus_game" : "start_game"));
        EXPECT_EQ(child<QWidget>("versusPanel").isVisible(), c.versus);
        EXPECT_EQ(child<QWidget>("soloPanel").isVisible(), !c.versus);
    }
}

TEST_F(StartDashboardTest, VersusNamesAreBoundAtEveryKeystrokeAndKeptAcrossModes)
{
    make();
    // mouseClick() aims at the widget's centre by default, which can miss the clickable part of a
    // wide checkbox. The point (8, 8) lies near its left edge, where the indicator is drawn.
    QTest::mouseClick(&child<QCheckBox>("versusCheckbox"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(game->isVersusMode());
    auto& one = child<HighlightedNameField>("playerOneField");
    auto& two = child<HighlightedNameField>("playerTwoField");
    QTest::keyClicks(&one, QStringLiteral("Ada"));
    EXPECT_EQ(game->playerOneName(), QStringLiteral("Ada"));
    EXPECT_EQ(hint(), L("start_versus_intro_hint"));
    QTest::keyClicks(&two, QStringLiteral("B"));
    EXPECT_EQ(game->playerTwoName(), QStringLiteral("B"));
    EXPECT_TRUE(startButton().isEnabled());
    // Both names are present and the start button is enabled, so a missing name cannot be why
    // Return does nothing here.
    QTest::keyClick(&two, Qt::Key_Return);
    EXPECT_FALSE(game->isGameActive()) << "the versus fields have no Return action";

    // The names are not touched between the two switches, so the fields must still hold them when
    // versus mode returns.
    game->setIsVersusMode(false);
    game->setIsVersusMode(true);
    EXPECT_EQ(one.text(), QStringLiteral("Ada"));
    EXPECT_EQ(two.text(), QStringLiteral("B"));
}

TEST_F(StartDashboardTest, OnlyADisconnectedClientLetsThePlayerEditAndStart)
{
    using S = OnlineConnectionState;
    make();
    game->setPlayerName(QStringLiteral("Ada"));
    struct Case {
        S state;
        GameMode mode;
        const char* hint;
    };
    // The name is valid throughout, so it is the connection that locks the controls. The hint
    // needs mode and state together: connected gives the room hint online but the ordinary solo
    // hint in local mode, and connecting keeps the solo hint even online.
    const QList<Case> cases{
        {S::connecting(), GameMode::online, "start_game_press_button_hint"},
        {S::connected(), GameMode::online, "start_online_room_hint"},
        {S::inRoom(QStringLiteral("R1")), GameMode::online, "start_online_room_hint"},
        {S::inMatch(QStringLiteral("R1")), GameMode::online, "start_online_room_hint"},
        {S::connected(), GameMode::local, "start_game_press_button_hint"},
    };
    for (const Case& c : cases) {
        Access::setGameMode(*game, c.mode);
        Access::setConnection(*game, c.state);
        EXPECT_EQ(hint(), L(c.hint)) << c.hint;
        EXPECT_FALSE(startButton().isEnabled());
        EXPECT_FALSE(child<HighlightedNameField>("soloNameField").isEnabled());
        EXPECT_FALSE(child<QCheckBox>("versusCheckbox").isEnabled());
    }
    // The last case left the mode at local with a connected client, so the disconnect alone has to
    // unlock the button and the field.
    Access::setConnection(*game, S::disconnected());
    EXPECT_TRUE(startButton().isEnabled());
    EXPECT_TRUE(child<HighlightedNameField>("soloNameField").isEnabled());
    EXPECT_EQ(hint(), L("start_game_press_button_hint"));
}

TEST_F(StartDashboardTest, ResetAsksFirstAndOnlyTheResetButtonDeletesTheHighscores)
{
    tp.settings.setInteger(QStringLiteral("AmountCards"), 1);
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 1);
    make();
    game->setPlayerName(QStringLiteral("Ada"));
    game->startNewGame();
    // A finished game leaves one best time and a highscore file, so there is something for the
    // reset to delete.
    playThroughBoard();
    const QString file = game->highscoreFileURL().value_or(QString());
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_EQ(game->bestTimeScores().size(), 1);

    // The answer is queued before the click because the question is asked and answered during it.
    // The number is an index into the buttons checked below: 1 is cancel and 0 is the reset
    // button.
    tp.alerts.answers.push_back({1, {}});
    child<QPushButton>("resetHighscoresButton").click();
    ASSERT_EQ(tp.alerts.shown.size(), 1);
    // This refers into the list of shown alerts, so it is read before the second click can add
    // another entry.
    const AlertRequest& asked = tp.alerts.shown.first();
    EXPECT_EQ(asked.style, AlertStyle::Warning);
    EXPECT_EQ(asked.message, L("reset_highscores_confirm_title"));
    EXPECT_EQ(asked.informativeText, L("reset_highscores_confirm_info"));
    EXPECT_EQ(asked.buttons, (QStringList{L("reset_highscores_confirm_button"), L("cancel_button")}));
    EXPECT_TRUE(QFile::exists(file)) << "cancel leaves the file";
    EXPECT_EQ(game->bestTimeScores().size(), 1);

    tp.alerts.answers.push_back({0, {}});
    child<QPushButton>("resetHighscoresButton").click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(game->bestTimeScores().isEmpty());
}

TEST(HighlightedNameField, OutlineGrowsOnlyForANameThatIsNotBlank)
{
    HighlightedNameField field(QStringLiteral("enter_name"));
    EXPECT_EQ(field.width(), 320);
    // Each case gives text, opacity and width. Blank text keeps 0.45 and 1.5, while a single
    // letter between blanks is enough for 0.9 and 2.5.
    const QList<std::tuple<QString, qreal, qreal>> cases{
        {QString(), 0.45, 1.5}, {QStringLiteral("   "), 0.45, 1.5}, {QStringLiteral("\n"), 0.45, 1.5},
        {QStringLiteral(" a "), 0.9, 2.5}};
    for (const auto& [text, opacity, width] : cases) {
        field.setText(text);
        EXPECT_DOUBLE_EQ(field.outlineOpacity(), opacity);
        EXPECT_DOUBLE_EQ(field.outlineWidth(), width);
    }
}
