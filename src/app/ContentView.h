#pragma once

#include "platform/Scheduler.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class AchievementBanner;
class CardBoardView;
class ContentViewState;
class MemoryGame;
class QDialog;
class QLabel;
class QStackedWidget;

// The main window's root view: the header line, the sidebar, and the main area (the card board while a
// game runs, else the start dashboard); the achievement banner; the store, achievements and room-browser
// sheets; and the room-list refresh of the online lobby.
class ContentView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 1100;
    static constexpr int minimumHeight = 820;
    static constexpr int separatorOffset = 16; // the separator stands this far right of the sidebar
    static constexpr int headerPadding = 16;
    static constexpr int roomListRefreshSeconds = 10;

    // applyWindowSize re-applies the window size for the stored board layout (the dashboard asks for it
    // after a change of layout or rounds).
    explicit ContentView(MemoryGame& game, std::function<void()> applyWindowSize = {}, QWidget* parent = nullptr);
    ~ContentView() override;

    // The side of the square cards for a view of the given size.
    static qreal calculateCardSize(const QSizeF& windowSize, qint64 amountCards, bool onlineGameActive);
    qreal cardSize() const;

    ContentViewState& state() const { return *m_state; }
    CardBoardView* board() const { return m_board; }
    QWidget* dashboard() const { return m_dashboard; }
    QWidget* sidebar() const { return m_sidebar; }
    QWidget* mainContent() const;
    QLabel* headerLabel() const { return m_headerText; }
    AchievementBanner* banner() const { return m_banner; }
    QDialog* openSheet() const;

    // Lays the content out again at once (full screen, where the size does not change).
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Sheet {
        QPointer<QDialog> dialog;
    };
    void buildHeader();
    void updateHeader();
    void updateMainContent();
    void updateCardSize();
    void placeOverlays();
    void syncSheet(Sheet& sheet, bool wanted, const std::function<QDialog*()>& make,
                   const std::function<void()>& dismissed);
    void syncSheets();
    void refreshRoomList();

    MemoryGame& m_game;
    std::function<void()> m_applyWindowSize;
    ContentViewState* m_state = nullptr;

    QWidget* m_header = nullptr;
    QLabel* m_headerText = nullptr;
    QWidget* m_sidebar = nullptr;
    QStackedWidget* m_main = nullptr;
    CardBoardView* m_board = nullptr;
    QWidget* m_dashboard = nullptr;
    QWidget* m_separator = nullptr;
    AchievementBanner* m_banner = nullptr;

    Sheet m_storeSheet;
    Sheet m_achievementsSheet;
    Sheet m_roomBrowserSheet;
    std::optional<ScheduledTask> m_roomListRefresh;
};
