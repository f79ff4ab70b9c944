#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QUuid>
#include <QWidget>

class MemoryCardView;
class MemoryGame;
class QVBoxLayout;

// The main area while a game runs: the model's cards in display order as a grid of square cells,
// the server's highlight outlines, and, in an online game, the chat panel under the grid.
// Every click on a cell goes to the model; the board never changes cards itself.
class CardBoardView final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacing = 20;
    static constexpr int paddingSide = 24;
    static constexpr int paddingTop = 2;
    static constexpr int paddingBottom = 4;
    static constexpr int chatGap = 4;
    static constexpr qreal highlightRadius = 12;
    static constexpr qreal highlightWidth = 4;

    explicit CardBoardView(MemoryGame& game, QWidget* parent = nullptr);
    ~CardBoardView() override;

    // The side of a cell, from the main view.
    void setCardSize(qreal side);
    qreal cardSize() const { return m_side; }

    int columnCount() const;
    // The cells in display order.
    const QList<MemoryCardView*>& cardViews() const { return m_views; }
    // The cell of a board index, in the board's coordinates; empty when there is none.
    QRectF cellRect(qsizetype index) const;
    // The board index under a point; -1 between or outside the cells.
    qsizetype indexAt(const QPointF& point) const;
    bool isHighlighted(qsizetype index) const;
    bool showsChatPanel() const;
    // Where the online chat panel goes; shown only in an active online game.
    QVBoxLayout* chatPanelSlot() const { return m_chatSlotLayout; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class HighlightLayer;

    void rebuildCells();
    void updateChatPanel();
    void layoutCells();
    QRectF gridArea() const;

    MemoryGame& m_game;
    QImage m_logo;
    qreal m_side = 70;
    QList<MemoryCardView*> m_views;
    QHash<QUuid, MemoryCardView*> m_viewsById;
    HighlightLayer* m_highlights = nullptr;
    QWidget* m_chatSlot = nullptr;
    QVBoxLayout* m_chatSlotLayout = nullptr;
    qsizetype m_pressedIndex = -1;
};
