/*
 * Puts a CardBoardView on top of a MemoryGame whose cards and state are planted through
 * MemoryGameTestAccess, then checks the grid geometry, hit testing, reuse of card views, highlight
 * outlines, the RemoveMatch setting and the chat panel slot. A test starts with build, which
 * stores the layout before the game is created, deals the cards and shows the board at a fixed
 * size. It then changes the game and reads the board back, with settle in between where pixels,
 * child widgets or visibility are checked.
 */
#include "WindowFixture.h"

#include "app/CardBoardView.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace window_test;

namespace {

// Declaration order matters: members are destroyed in reverse, so the board goes before the game
// it refers to, and both go before the platform.
struct BoardFixture : ::testing::Test {
    TestPlatform platform;
    std::unique_ptr<MemoryGame> game;
    std::unique_ptr<CardBoardView> board;

    void build(qint64 layout, int pairs)
    {
        // A test may call build several times. The old board has to go before its game, or it
        // would be left referring to a destroyed object.
        board.reset();
        game.reset();
        platform.settings.setInteger(QStringLiteral("AmountCards"), layout);
        game = std::make_unique<MemoryGame>(platform.platform());
        MemoryGameTestAccess::setIsGameActive(*game, true);
        MemoryGameTestAccess::setCards(*game, syntheticCards(pairs));
        board = std::make_unique<CardBoardView>(*game);
        board->resize(1300, 800);
        // With side 100 and gaps of 20 the widest case, 8 columns by 5 rows, needs 940 by 580 and
        // so fits the 1300 by 800 board.
        board->setCardSize(100);
        board->show();
        settle();
    }
    QPoint centreOf(qsizetype index) const { return board->cellRect(index).center().toPoint(); }
};

} // namespace

TEST_F(BoardFixture, ColumnsFollowTheLayoutAndCellsAreSquaresTwentyApart)
{
    // Layout 0 is not a known layout and must fall back to the 4 columns of layout 1.
    struct Case {
        qint64 layout;
        int pairs;
        int columns;
    } cases[] = {{1, 6, 4}, {3, 10, 5}, {6, 20, 8}, {0, 6, 4}};
    for (const Case& c : cases) {
        build(c.layout, c.pairs);
        const int n = c.pairs * 2;
        // These two are assertions because the lines below use the column count and n as indices.
        ASSERT_EQ(board->columnCount(), c.columns) << c.layout;
        ASSERT_EQ(board->cardViews().size(), n);
        const QRectF first = board->cellRect(0);
        EXPECT_EQ(first.size(), QSizeF(100, 100));
        // QRectF::right() is left plus width, without the off-by-one of QRect, so the difference
        // is the gap itself: 120 from cell to cell less the side of 100.
        EXPECT_DOUBLE_EQ(board->cellRect(1).left() - first.right(), 20);
        EXPECT_DOUBLE_EQ(board->cellRect(c.columns).top() - first.bottom(), 20) << "next row";
        EXPECT_DOUBLE_EQ(board->cellRect(c.columns).left(), first.left());
        // Centred: as much room left of the grid as right of it.
        const QRectF last = board->cellRect(c.columns - 1);
        // With 4 columns the grid is 460 wide, which leaves 420 on each side of 1300; both
        // expressions then give 396.
        EXPECT_NEAR(first.left() - 24, board->width() - 24 - last.right(), 0.5) << c.layout;
        // Each card view draws in its own cell.
        EXPECT_EQ(board->cardViews()[n - 1]->cellGeometry(), board->cellRect(n - 1));
    }
}

TEST_F(BoardFixture, ClickOnACellFlipsThatCardInLocalPlay)
{
    build(1, 6);
    // The id is kept to show that the flip changed the card in place and did not put another one
    // at index 5.
    const QUuid id = game->cards()[5].id;
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, centreOf(5));
    ASSERT_EQ(game->cards()[5].id, id);
    EXPECT_TRUE(game->cards()[5].isFaceUp);
    EXPECT_EQ(
        std::count_if(game->cards().cbegin(), game->cards().cend(), [](const MemoryCard& c) { return c.isFaceUp; }), 1);
}

TEST_F(BoardFixture, ClicksBetweenCellsOrWithOtherButtonsDoNothing)
{
    build(1, 6);
    const QRectF a = board->cellRect(0);
    // Ten past the right edge is the middle of the gap of 20, so the click is as far from cell 0
    // as from cell 1.
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(int(a.right() + 10), int(a.center().y())));
    QTest::mouseClick(board.get(), Qt::RightButton, {}, centreOf(0));
    for (const MemoryCard& card : game->cards())
        EXPECT_FALSE(card.isFaceUp);
    EXPECT_EQ(board->indexAt(QPointF(a.right() + 10, a.center().y())), -1);
}

TEST_F(BoardFixture, CellsKeepTheirIdentityWhileCardIdsStay)
{
    build(1, 6);
    const QList<MemoryCardView*> before = board->cardViews();
    QList<MemoryCard> cards = game->cards();
    cards[2].isFaceUp = true;
    cards[7] = MemoryCard{}; // a new id
    MemoryGameTestAccess::setCards(*game, cards);
    const QList<MemoryCardView*> after = board->cardViews();
    ASSERT_EQ(after.size(), before.size());
    // Same pointer, new content: the view is matched to its card by id and only handed the changed
    // card.
    EXPECT_EQ(after[2], before[2]);
    EXPECT_TRUE(after[2]->card().isFaceUp);
    EXPECT_NE(after[7], before[7]);
    // The replaced view may still be a child right after setCards, so the children are counted
    // only after settling.
    settle();
    EXPECT_EQ(board->findChildren<MemoryCardView*>().size(), before.size()) << "the replaced cell is gone";
}

TEST_F(BoardFixture, HighlightOutlinesExactlyTheServersIndices)
{
    build(1, 6);
    // Grabs the board anew on each call, so it sees the latest highlights. The bounds leave room
    // for blending around a yellow such as (255, 204, 0).
    const auto outlineIsYellow = [&](qsizetype index) {
        const QImage image = board->grab().toImage();
        // On the outline, left edge of the cell, half way down.
        const QRectF cell = board->cellRect(index);
        const QColor c = image.pixelColor(int(cell.left()), int(cell.center().y()));
        return c.red() > 230 && c.green() > 180 && c.green() < 225 && c.blue() < 60;
    };
    MemoryGameTestAccess::setHighlights(*game, {1, 6});
    settle();
    EXPECT_TRUE(outlineIsYellow(1));
    EXPECT_TRUE(outlineIsYellow(6));
    EXPECT_FALSE(outlineIsYellow(0));
    // The new set replaces the old one, so index 1 has to lose its outline.
    MemoryGameTestAccess::setHighlights(*game, {0});
    settle();
    EXPECT_TRUE(outlineIsYellow(0));
    EXPECT_FALSE(outlineIsYellow(1));
}

TEST_F(BoardFixture, RemoveMatchIsReadAgainAtEveryBuild)
{
    build(1, 6);
    EXPECT_FALSE(board->cardViews()[0]->removeMatch());
    platform.settings.setInteger(QStringLiteral("RemoveMatch"), 1);
    // Handing over the same cards again is enough to make the views take up the changed setting.
    MemoryGameTestAccess::setCards(*game, game->cards());
    EXPECT_TRUE(board->cardViews()[0]->removeMatch());
    platform.settings.setInteger(QStringLiteral("RemoveMatch"), 2);
    MemoryGameTestAccess::setCards(*game, game->cards());
    EXPECT_FALSE(board->cardViews()[0]->removeMatch()) << "only exactly 1 counts";
}

TEST_F(BoardFixture, ChatPanelSlotOnlyInAnActiveOnlineGame)
{
    build(1, 6);
    EXPECT_FALSE(board->showsChatPanel());
    EXPECT_FALSE(board->chatPanelSlot()->parentWidget()->isVisible());

    // Adding the panel to the layout gives it a parent widget, which then owns it. The fixed
    // height gives the slot a definite size.
    auto* panel = new QWidget;
    panel->setFixedHeight(120);
    board->chatPanelSlot()->addWidget(panel);
    MemoryGameTestAccess::setGameMode(*game, GameMode::online);
    settle();
    ASSERT_TRUE(board->showsChatPanel());
    const QWidget* slot = board->chatPanelSlot()->parentWidget();
    EXPECT_TRUE(slot->isVisible());
    const qsizetype last = board->cardViews().size() - 1;
    EXPECT_GE(slot->geometry().top() - board->cellRect(last).bottom(), 4) << "at least 4 under the grid";
    // QRect::bottom() is one less than top plus height, hence the 1. On a board 800 high the slot
    // ends at 796.
    EXPECT_EQ(slot->geometry().bottom() + 1, board->height() - 4);

    // The mode stays online here, so the inactive game alone must hide the slot.
    MemoryGameTestAccess::setIsGameActive(*game, false);
    settle();
    EXPECT_FALSE(slot->isVisible());
}
