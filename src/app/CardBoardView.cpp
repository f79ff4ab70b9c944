/*
 * Keeps one child widget per card of the model and works out where each one stands. Model signals
 * drive it: a change of cards reaches rebuildCells, a change of game state or mode
 * updateChatPanel, and both end in layoutCells, as do resizing and a new cell side. Drawing and
 * hit testing share cellRect, so outlines, cells and clicks agree on the same geometry. A click is
 * a left press and release over the same index; it is handed to the model, whose signals then
 * bring any change back here.
 */
#include "app/CardBoardView.h"

#include "app/MemoryCardView.h"
#include "model/MemoryGame.h"
#include "platform/Settings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

// The server's highlight outlines, drawn above every card.
class CardBoardView::HighlightLayer final : public QWidget {
public:
    explicit HighlightLayer(CardBoardView& board)
        : QWidget(&board)
        , m_board(board)
    {
        // The layer covers the whole board and lies above the cells, so mouse events have to pass
        // through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QSet<qint64>& indices = m_board.m_game.highlightedOnlineCardIndices();
        if (indices.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor::fromRgbF(1.0f, 0.8f, 0.0f), highlightWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (qint64 index : indices) {
            // An index without a cell gives an empty rectangle and is skipped.
            const QRectF cell = m_board.cellRect(qsizetype(index));
            if (!cell.isEmpty())
                painter.drawRoundedRect(cell, highlightRadius, highlightRadius);
        }
    }

private:
    CardBoardView& m_board;
};

CardBoardView::CardBoardView(MemoryGame& game, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_logo(MemoryCardView::loadLogo(game.platform().resources))
{
    m_chatSlot = new QWidget(this);
    m_chatSlotLayout = new QVBoxLayout(m_chatSlot);
    m_chatSlotLayout->setContentsMargins(0, 0, 0, 0);
    m_highlights = new HighlightLayer(*this);

    connect(&m_game, &MemoryGame::cardsChanged, this, &CardBoardView::rebuildCells);
    connect(&m_game, &MemoryGame::highlightedOnlineCardIndicesChanged, m_highlights, qOverload<>(&QWidget::update));
    connect(&m_game, &MemoryGame::isGameActiveChanged, this, &CardBoardView::updateChatPanel);
    connect(&m_game, &MemoryGame::gameModeChanged, this, &CardBoardView::updateChatPanel);
    // The cells stay as they are; cellRect asks for the column count afresh at each call, so a new
    // layout is enough.
    connect(&m_game, &MemoryGame::onlineDeckOverrideSizeChanged, this, &CardBoardView::layoutCells);

    // Comes after the layer and the chat slot are created, because rebuildCells raises the one and
    // layoutCells uses both.
    rebuildCells();
    updateChatPanel();
}

CardBoardView::~CardBoardView() = default;

void CardBoardView::setCardSize(qreal side)
{
    m_side = side;
    layoutCells();
}

int CardBoardView::columnCount() const
{
    return int(m_game.cardColumns());
}

bool CardBoardView::showsChatPanel() const
{
    return m_game.isGameActive() && m_game.gameMode() == GameMode::online;
}

void CardBoardView::rebuildCells()
{
    // Read again at every build of the board.
    const bool removeMatch = m_game.platform().settings.integer(QStringLiteral("RemoveMatch")) == 1;
    const QList<MemoryCard>& cards = m_game.cards();

    QList<MemoryCardView*> views;
    QHash<QUuid, MemoryCardView*> byId;
    views.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const MemoryCard& card = cards[i];
        // A kept id keeps its cell (and so its animation); a new id builds a new one.
        MemoryCardView* view = m_viewsById.take(card.id);
        if (view) {
            view->setCard(card, i, removeMatch);
        } else {
            view = new MemoryCardView(card, i, removeMatch, m_game.platform().settings, m_logo, this);
            view->show();
        }
        views.append(view);
        byId.insert(card.id, view);
    }
    // Going through the old list, not the leftovers in m_viewsById, also finds a cell whose id a
    // duplicate had overwritten in the hash.
    const QSet<MemoryCardView*> kept(views.cbegin(), views.cend());
    for (MemoryCardView* old : std::as_const(m_views)) {
        if (!kept.contains(old))
            delete old;
    }
    m_views = views;
    m_viewsById = byId;
    // Newly created children stack on top of their siblings, so the outlines would otherwise
    // vanish behind new cells.
    m_highlights->raise();
    layoutCells();
}

void CardBoardView::updateChatPanel()
{
    // Visibility is set first because layoutCells places the slot only when it is not hidden.
    m_chatSlot->setVisible(showsChatPanel());
    layoutCells();
}

QRectF CardBoardView::gridArea() const
{
    QRectF content = QRectF(rect()).adjusted(paddingSide, paddingTop, -paddingSide, -paddingBottom);
    if (showsChatPanel()) {
        const qreal chatHeight = std::min<qreal>(m_chatSlot->sizeHint().height(), content.height());
        content.setBottom(content.bottom() - chatHeight - chatGap);
    }
    return content;
}

QRectF CardBoardView::cellRect(qsizetype index) const
{
    // At least one column, since the count is a divisor below.
    const int columns = std::max(1, columnCount());
    if (index < 0 || index >= m_views.size())
        return {};
    // Rounded up: 10 cells in 4 columns make (10 + 3) / 4 = 3 rows. With side 70 and spacing 20
    // the grid is 340 by 250, and index 6 falls in row 1, column 2, at 180 right and 90 down from
    // its corner.
    const qsizetype rows = (m_views.size() + columns - 1) / columns;
    const qreal gridWidth = columns * m_side + (columns - 1) * spacing;
    const qreal gridHeight = qreal(rows) * m_side + qreal(rows - 1) * spacing;
    const QRectF area = gridArea();
    const qreal left = area.center().x() - gridWidth / 2;
    // With the chat panel the grid stands at the top and the panel at the bottom.
    const qreal top = showsChatPanel() ? area.top() : area.center().y() - gridHeight / 2;
    const qsizetype row = index / columns;
    const qsizetype column = index % columns;
    return QRectF(left + qreal(column) * (m_side + spacing), top + qreal(row) * (m_side + spacing), m_side, m_side);
}

qsizetype CardBoardView::indexAt(const QPointF& point) const
{
    for (qsizetype i = 0; i < m_views.size(); ++i) {
        if (cellRect(i).contains(point))
            return i;
    }
    return -1;
}

bool CardBoardView::isHighlighted(qsizetype index) const
{
    return m_game.highlightedOnlineCardIndices().contains(qint64(index));
}

void CardBoardView::layoutCells()
{
    bool moved = false;
    for (qsizetype i = 0; i < m_views.size(); ++i) {
        const QRectF cell = cellRect(i);
        // Compared before the cell gets its new rectangle, or no move would be noticed.
        moved |= m_views[i]->cellGeometry() != cell;
        m_views[i]->setCellGeometry(cell);
    }
    m_highlights->setGeometry(rect());
    // The outlines lie over the whole board: redrawn only when cells moved, not at every turn of a card.
    if (moved && !m_game.highlightedOnlineCardIndices().isEmpty())
        m_highlights->update();
    // Unlike isVisible, this also holds while the board itself is not yet on screen.
    if (m_chatSlot->isVisibleTo(this)) {
        const QRectF content = QRectF(rect()).adjusted(paddingSide, paddingTop, -paddingSide, -paddingBottom);
        const int chatHeight = std::min(m_chatSlot->sizeHint().height(), int(content.height()));
        m_chatSlot->setGeometry(
            QRectF(content.left(), content.bottom() - chatHeight, content.width(), chatHeight).toRect());
    }
}

void CardBoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void CardBoardView::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button during a left press stores -1 and so cancels the click. A press
    // outside the cells is left unaccepted and goes on to the parent.
    m_pressedIndex = event->button() == Qt::LeftButton ? indexAt(event->position()) : -1;
    event->setAccepted(m_pressedIndex >= 0);
}

void CardBoardView::mouseReleaseEvent(QMouseEvent* event)
{
    const qsizetype pressed = m_pressedIndex;
    m_pressedIndex = -1;
    // Looking the index up again also proves that it still exists if the cells were rebuilt since
    // the press.
    if (event->button() != Qt::LeftButton || pressed < 0 || indexAt(event->position()) != pressed)
        return;
    // The card as this cell shows it; the model decides what the click does.
    const MemoryCard card = m_views[pressed]->card();
    // The card is passed as a copy because a cardsChanged raised during this call can delete the
    // view it came from.
    m_game.handleCardSelection(card);
}
