/*
 * Builds the window's content as a header above a sidebar and a two-page stack, with the separator
 * and banner laid over them outside the layouts. Signals from the model refresh the header, the
 * visible page and the card size, while the showing flags of ContentViewState open and close the
 * sheets. A sheet that finishes writes its flag back, which keeps flag and dialog in step. A
 * repeating task asks for the room list while the player is connected in online mode and not yet
 * in a room.
 */
#include "app/ContentView.h"

#include "online/client/OnlineGameClient.h"
#include "online/match/OnlineGameBridge.h"

#include "app/AchievementBanner.h"
#include "app/CardBoardView.h"
#include "app/ContentViewState.h"
#include "app/SidebarView.h"
#include "app/StartDashboardView.h"
#include "model/MemoryGame.h"
#include "online/match/ui/OnlineChatPanel.h"
#include "online/match/ui/OnlineRoomBrowserSheet.h"
#include "results/ui/AchievementsOverviewSheet.h"
#include "results/ui/PowerupStoreView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

// The state object is made in the initialiser list because the sidebar, the chat panel and the
// dashboard built below take it by reference.
ContentView::ContentView(MemoryGame& game, std::function<void()> applyWindowSize, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_applyWindowSize(std::move(applyWindowSize))
    , m_state(new ContentViewState(game.platform().settings, this))
{
    setMinimumSize(minimumWidth, minimumHeight);

    buildHeader();
    m_sidebar = new SidebarView(m_game, *m_state, this);
    m_main = new QStackedWidget(this);
    m_board = new CardBoardView(m_game, m_main);
    m_board->chatPanelSlot()->addWidget(new OnlineChatPanel(m_game, *m_state));
    auto* dashboard = new StartDashboardView(m_game, *m_state, m_main);
    m_dashboard = dashboard;
    m_main->addWidget(m_board);
    m_main->addWidget(m_dashboard);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sidebar);
    row->addWidget(m_main, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addLayout(row, 1);

    // The separator runs over the whole height, header included.
    m_separator = new QWidget(this);
    // The separator lies on top of the content, so without this attribute it would swallow clicks
    // along its one-pixel column.
    m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain child widget paints no background by itself; this makes it fill with the Window
    // colour set below.
    m_separator->setAutoFillBackground(true);
    QPalette separatorPalette = m_separator->palette();
    separatorPalette.setColor(QPalette::Window, QColor::fromRgbF(0.557f, 0.557f, 0.576f, 0.35f));
    m_separator->setPalette(separatorPalette);

    m_banner = new AchievementBanner(m_game.platform().resources, this);

    // The callback defaults to an empty std::function, and calling an empty one throws, hence the
    // test.
    connect(dashboard, &StartDashboardView::windowSizeChangeRequested, this, [this] {
        if (m_applyWindowSize)
            m_applyWindowSize();
    });
    // Card size is refreshed here too, since cardSize() reserves chat room only while an online
    // game is active.
    connect(&m_game, &MemoryGame::isGameActiveChanged, this, [this] {
        updateHeader();
        updateMainContent();
        updateCardSize();
    });
    connect(&m_game, &MemoryGame::headerTextChanged, this, &ContentView::updateHeader);
    connect(&m_game, &MemoryGame::gameModeChanged, this, &ContentView::updateCardSize);
    connect(&m_game, &MemoryGame::onlineDeckOverrideSizeChanged, this, &ContentView::updateCardSize);
    connect(&m_game, &MemoryGame::cardsChanged, this, &ContentView::updateCardSize);
    connect(&m_game, &MemoryGame::latestUnlockedAchievementChanged, this,
            [this] { m_banner->setAchievement(m_game.latestUnlockedAchievement()); });
    connect(m_state, &ContentViewState::showingPowerupStoreChanged, this, &ContentView::syncSheets);
    connect(m_state, &ContentViewState::showingAchievementsChanged, this, &ContentView::syncSheets);
    connect(m_state, &ContentViewState::showingRoomBrowserChanged, this, &ContentView::syncSheets);

    // The callback captures this, so the task is kept in a member for the destructor to cancel.
    m_roomListRefresh =
        m_game.platform().scheduler.every(std::chrono::seconds(roomListRefreshSeconds), [this] { refreshRoomList(); });

    // The signals report later changes only, so the current state of the model is pulled once
    // here.
    updateHeader();
    updateMainContent();
    updateCardSize();
    m_banner->setAchievement(m_game.latestUnlockedAchievement());
}

ContentView::~ContentView()
{
    if (m_roomListRefresh)
        m_roomListRefresh->cancel();
}

// Takes the smaller of the height and width shares so that the whole grid fits, but never less
// than 70. For 1100 x 820 and layout 1 (4 x 3) the height gives (820 - 60 - 60 - 40 - 40) / 3 =
// 206.7 and the width (1100 - 195 - 80 - 60) / 4 = 191.25, so the side is 191.25. With layout 6 (8
// x 5) the width decides again, at 685 / 8 = 85.6.
qreal ContentView::calculateCardSize(const QSizeF& windowSize, qint64 amountCards, bool onlineGameActive)
{
    // Room for the chat panel under the board in an online game.
    const qreal extra = onlineGameActive ? 90 : 0;
    // Columns and rows by layout 1...6; any other layout counts as the first.
    constexpr std::array<std::pair<int, int>, 6> grids{{{4, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 5}}};
    // amountCards is a layout number counted from 1, not a number of cards: 3 picks grids[2],
    // which is 5 x 4. The range is tested before the cast, so 0, 7 or a negative value falls back
    // to 4 x 3.
    const auto [columns, rows] = amountCards >= 1 && amountCards <= 6 ? grids[size_t(amountCards - 1)] : grids[0];
    const qreal spacing = 20;
    const qreal heightShare = (windowSize.height() - ContentViewState::headerHeight - ContentViewState::footerHeight -
                               40 - extra - (rows - 1) * spacing) /
                              rows;
    const qreal widthShare =
        (windowSize.width() - ContentViewState::leftPanelWidth - 80 - (columns - 1) * spacing) / columns;
    return std::max<qreal>(std::min(heightShare, widthShare), 70);
}

qreal ContentView::cardSize() const
{
    return calculateCardSize(QSizeF(size()), m_game.amountCards(),
                             m_game.isGameActive() && m_game.gameMode() == GameMode::online);
}

QWidget* ContentView::mainContent() const
{
    return m_main->currentWidget();
}

QDialog* ContentView::openSheet() const
{
    // The pointers are QPointers that turn null once their dialog is deleted, so a closed sheet
    // drops out by itself. If several are open, the order of this list decides.
    for (const Sheet* sheet : {&m_storeSheet, &m_achievementsSheet, &m_roomBrowserSheet}) {
        if (sheet->dialog)
            return sheet->dialog;
    }
    return nullptr;
}

void ContentView::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setFixedHeight(ContentViewState::headerHeight);
    m_headerText = new QLabel(m_header);
    m_headerText->setTextFormat(Qt::PlainText);
    m_headerText->setAlignment(Qt::AlignCenter);
    QFont font = m_headerText->font();
    font.setPixelSize(24);
    font.setBold(true);
    m_headerText->setFont(font);
    // Ignoring the width hint keeps a long header text from raising the minimum width of the
    // window.
    m_headerText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(headerPadding, 0, headerPadding, 0);
    layout->setSpacing(0);
    // Leaves out the sidebar's width so that the text is centred over the main area and not over
    // the whole window.
    layout->addSpacing(ContentViewState::leftPanelWidth);
    layout->addWidget(m_headerText, 1);
}

void ContentView::updateHeader()
{
    // The model's header text, shown verbatim and only while a game runs.
    m_headerText->setText(m_game.isGameActive() ? m_game.headerText() : QString());
}

void ContentView::updateMainContent()
{
    // Both pages stay alive in the stack, so switching neither rebuilds nor destroys them.
    m_main->setCurrentWidget(m_game.isGameActive() ? static_cast<QWidget*>(m_board) : m_dashboard);
}

void ContentView::updateCardSize()
{
    m_board->setCardSize(cardSize());
}

// With an unchanged size no resize event arrives, so this repeats the work of resizeEvent() after
// forcing the layout to drop its cached geometry and apply itself immediately.
void ContentView::relayout()
{
    if (QLayout* own = layout()) {
        own->invalidate();
        own->activate();
    }
    updateCardSize();
    placeOverlays();
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateCardSize();
    placeOverlays();
}

// Neither overlay belongs to a layout, so this must run whenever the view's geometry changes. The
// separator lands at x = 195 + 16 = 211 and is raised above its siblings.
void ContentView::placeOverlays()
{
    m_separator->setGeometry(ContentViewState::leftPanelWidth + separatorOffset, 0, 1, height());
    m_separator->raise();
    m_banner->place();
}

// Brings one dialog in line with its flag: it builds and opens a missing one, closes an unwanted
// one, and otherwise does nothing, so repeated calls are harmless. make runs only when wanted is
// true.
void ContentView::syncSheet(Sheet& sheet, bool wanted, const std::function<QDialog*()>& make,
                            const std::function<void()>& dismissed)
{
    if (wanted && !sheet.dialog) {
        QDialog* dialog = make();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        // Covers a sheet closed by the user: dismissed clears the flag, so that setting it again
        // later counts as a change and reopens the sheet.
        connect(dialog, &QDialog::finished, this, dismissed);
        // Stored before open() so that a further sync finds this dialog and does not build a
        // second one. open() returns at once and does not wait for the sheet to close.
        sheet.dialog = dialog;
        dialog->open();
    } else if (!wanted && sheet.dialog) {
        sheet.dialog->close();
    }
}

// Any of the three flag signals leads here, and all three sheets are compared; those already in
// step are left alone.
void ContentView::syncSheets()
{
    // Each sheet is built anew when it opens and given the same model.
    syncSheet(
        m_storeSheet, m_state->showingPowerupStore(), [this] { return new PowerupStoreView(m_game, this); },
        [this] { m_state->setShowingPowerupStore(false); });
    syncSheet(
        m_achievementsSheet, m_state->showingAchievements(),
        [this] { return new AchievementsOverviewSheet(m_game, this); },
        [this] { m_state->setShowingAchievements(false); });
    // The room browser lists and joins through the bridge's client, so it needs the bridge.
    syncSheet(
        m_roomBrowserSheet, m_state->showingRoomBrowser() && m_game.onlineBridge(),
        [this] { return new OnlineRoomBrowserSheet(m_game, m_game.onlineBridge()->client(), *m_state, this); },
        [this] { m_state->setShowingRoomBrowser(false); });
}

// Runs on each tick of the repeating task and gives up quietly unless a list is of use: there must
// be a connection, online mode, no room joined yet, and a bridge whose client can send the
// request.
void ContentView::refreshRoomList()
{
    const OnlineConnectionState& connection = m_game.onlineConnectionState();
    if (connection.kind() == OnlineConnectionState::Kind::Disconnected)
        return;
    if (m_game.gameMode() != GameMode::online)
        return;
    if (connection.roomCode())
        return;
    if (!m_game.onlineBridge())
        return;
    m_game.onlineBridge()->client().listRooms();
}
