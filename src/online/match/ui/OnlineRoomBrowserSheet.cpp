/*
 * Shows the rooms the client currently knows as a filterable list in a dialog and lets the player
 * join one. Room data, unlocked decks and the connection state reach it through signals that end
 * in refresh(), which copies the filter fields into the widgets and rebuilds the rows. The filter
 * widgets write their field first and then call refresh() too, so the fields, not the widgets,
 * hold the filter state. While the sheet is visible, a timer asks for a new list. A join may open
 * modal alerts, and until these are over refresh() only notes that it was called.
 */
#include "online/match/ui/OnlineRoomBrowserSheet.h"

#include "online/match/ui/OnlineControlRules.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "results/PowerupModels.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont textFont(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return DashboardStyle::font(pixelSize, weight);
}

// Premium decks travel under their deck names ("Bronze Exclusive", ...), as rooms are created with them.
std::optional<PremiumDeckID> premiumDeck(const QString& deckName)
{
    for (PremiumDeckID deck : PremiumDecks::allCases()) {
        if (PremiumDecks::deckName(deck) == deckName)
            return deck;
    }
    return std::nullopt;
}

QLabel* secondaryLabel(const QString& text, const QFont& f, QWidget* parent)
{
    QLabel* label = DashboardStyle::plainLabel(text, f, parent);
    DashboardStyle::setTextColor(*label, DashboardStyle::secondaryText(*label));
    return label;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Joins the fields into one lower-case string for a plain substring search, so the query must be
// lower-cased as well. Status is the raw value from the room entry, not its translated text.
// Because the fields are joined by single spaces, a query can run across neighbours: a waiting
// room with 3 rounds contains "waiting 3". Numbers match as text, so "1" also finds a room with 10
// rounds.
QString searchableText(const RoomListEntry& room)
{
    const QStringList fields{room.roomCode,
                             room.hostName,
                             room.deckName,
                             room.status,
                             QString::number(room.rounds),
                             QString::number(room.deckSize),
                             QString::number(room.playerCount),
                             QString::number(room.maxPlayers),
                             room.isPrivate ? QStringLiteral("privat") : QStringLiteral("öffentlich")};
    return fields.join(QLatin1Char(' ')).toLower();
}

} // namespace

// Whether the player is disconnected is read once here, before the widgets are built, because
// buildLayout() already uses it for the refresh button.
OnlineRoomBrowserSheet::OnlineRoomBrowserSheet(MemoryGame& game, OnlineGameClient& client, const ContentViewState& view,
                                               QWidget* parent)
    : QDialog(parent)
    , m_game(game)
    , m_client(client)
    , m_view(view)
    , m_isDisconnected(game.onlineConnectionState().kind() == OnlineConnectionState::Kind::Disconnected)
{
    setWindowTitle(Localization::text("rooms_window_title"));
    setMinimumSize(750, 420);
    // The widgets must exist before the signals are connected and refresh() runs, since refresh()
    // uses the pickers, the search field and the list without null checks.
    buildLayout();

    connect(&m_client, &OnlineGameClient::availableRoomsChanged, this, &OnlineRoomBrowserSheet::refresh);
    connect(&m_game, &MemoryGame::unlockedPremiumDecksChanged, this, &OnlineRoomBrowserSheet::refresh);
    connect(&m_game, &MemoryGame::onlineConnectionStateChanged, this, &OnlineRoomBrowserSheet::refresh);
    refresh();
}

OnlineRoomBrowserSheet::~OnlineRoomBrowserSheet()
{
    // The timer's callback holds a bare this pointer. A sheet destroyed while still visible does
    // not get here through its own hideEvent(), because base class destructors no longer reach
    // that override, so the timer has to be cancelled here as well.
    if (m_refreshTimer)
        m_refreshTimer->cancel();
}

void OnlineRoomBrowserSheet::buildLayout()
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->addWidget(
        DashboardStyle::plainLabel(Localization::text("rooms_window_title"), textFont(22, QFont::Bold), this));
    header->addStretch(1);
    m_close = new QPushButton(Localization::text("close_button"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // field would then click one of them. This is why the sheet's buttons turn it off.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close);
    stack->addLayout(header);

    auto* filters = new QVBoxLayout;
    filters->setSpacing(10);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(Localization::text("room_filter_search_placeholder"));
    m_search->setClearButtonEnabled(false);
    // textChanged also fires when refresh() itself sets the text. The nested refresh() then finds
    // field and widget equal and does not set the text again, so the recursion ends after one
    // level.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_roomSearchText = text;
        refresh();
    });
    filters->addWidget(m_search);

    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    // Puts a caption and a fixed-width combo box side by side into the pickers row. It captures
    // locals by reference, so it must not outlive this method.
    const auto addPicker = [&](const char* labelKey, QComboBox* picker, int width) {
        auto* group = new QHBoxLayout;
        group->setSpacing(6);
        group->addWidget(DashboardStyle::plainLabel(Localization::text(labelKey), textFont(13), this));
        picker->setFixedWidth(width);
        group->addWidget(picker);
        pickers->addLayout(group);
    };
    m_privacyPicker = new QComboBox(this);
    // The order of these items must match the values of PrivateRoomFilter: the index is cast to
    // the enum below, and refresh() casts the enum back to an index.
    for (const char* key : {"room_filter_private_all", "room_filter_private_only", "room_filter_public_only"})
        m_privacyPicker->addItem(Localization::text(key));
    // activated is sent only for a choice made by the user. The setCurrentIndex() calls in
    // refresh() therefore do not come back here, as they would with currentIndexChanged.
    connect(m_privacyPicker, &QComboBox::activated, this, [this](int index) {
        m_privateFilter = PrivateRoomFilter(std::clamp(index, 0, 2));
        refresh();
    });
    addPicker("room_filter_private_label", m_privacyPicker, 140);
    m_statusPicker = new QComboBox(this);
    // As with the privacy picker, the item order must match the values of RoomStatusFilter.
    for (const char* key : {"room_filter_status_all", "room_filter_status_waiting", "room_filter_status_running"})
        m_statusPicker->addItem(Localization::text(key));
    connect(m_statusPicker, &QComboBox::activated, this, [this](int index) {
        m_statusFilter = RoomStatusFilter(std::clamp(index, 0, 2));
        refresh();
    });
    addPicker("room_filter_status_label", m_statusPicker, 140);
    m_deckPicker = new QComboBox(this);
    connect(m_deckPicker, &QComboBox::activated, this, [this](int index) {
        // The item's data holds the raw deck name that rooms are compared with; the visible text
        // is only its translation. An index without an item yields an invalid variant and leaves
        // the filter as it was.
        const QVariant deck = m_deckPicker->itemData(index);
        if (!deck.isValid())
            return;
        m_selectedDeckFilter = deck.toString();
        refresh();
    });
    addPicker("room_filter_deck_label", m_deckPicker, 180);
    pickers->addStretch(1);
    m_reset = new QPushButton(Localization::text("room_filter_reset_button"), this);
    m_reset->setAutoDefault(false);
    connect(m_reset, &QPushButton::clicked, this, &OnlineRoomBrowserSheet::resetFilters);
    pickers->addWidget(m_reset);
    filters->addLayout(pickers);
    stack->addLayout(filters);

    m_content = new QStackedWidget(this);

    m_emptyState = new QWidget(m_content);
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(0, 0, 0, 0);
    empty->setSpacing(10);
    empty->addStretch(1);
    QLabel* emptyTitle = DashboardStyle::plainLabel(Localization::text("no_rooms_available_title"),
                                                    textFont(18, QFont::DemiBold), m_emptyState);
    empty->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    QLabel* emptyMessage = secondaryLabel(Localization::text("no_rooms_available_message"), textFont(13), m_emptyState);
    emptyMessage->setAlignment(Qt::AlignHCenter);
    emptyMessage->setWordWrap(true);
    empty->addWidget(emptyMessage);
    m_refresh = new QPushButton(Localization::text("refresh_button"), m_emptyState);
    m_refresh->setAutoDefault(false);
    m_refresh->setEnabled(!m_isDisconnected);
    connect(m_refresh, &QPushButton::clicked, this, &OnlineRoomBrowserSheet::askForRoomList);
    empty->addWidget(m_refresh, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    // The empty state has to be added first: rebuildRows() selects the pages by number, 0 for this
    // one and 1 for the list.
    m_content->addWidget(m_emptyState);

    auto* scroll = new QScrollArea(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    // This stretch stays last in the layout. Rows are inserted before it, so a short list sits at
    // the top instead of spreading over the height.
    m_listLayout->addStretch(1);
    scroll->setWidget(m_list);
    m_content->addWidget(scroll);

    stack->addWidget(m_content, 1);
}

QString OnlineRoomBrowserSheet::resolvedPlayerName() const
{
    return OnlineControlRules::trimmedOnlineOrLocalPlayerName(m_game, m_view);
}

// A status other than the three known ones is shown as it came.
QString OnlineRoomBrowserSheet::localizedRoomStatus(const QString& status)
{
    if (status == QLatin1String("waiting"))
        return Localization::text("room_status_waiting");
    if (status == QLatin1String("running"))
        return Localization::text("room_status_running");
    if (status == QLatin1String("finished"))
        return Localization::text("room_status_finished");
    return status;
}

QString OnlineRoomBrowserSheet::localizedDeckDisplayName(const QString& deckName)
{
    return Localization::text(localizedDeckFilterTitle(deckName));
}

// Returns a key for Localization::text(), not finished text. Premium decks have a title key of
// their own; for other names, including the option for all decks, the name itself serves as the
// key.
QString OnlineRoomBrowserSheet::localizedDeckFilterTitle(const QString& deckName)
{
    if (const std::optional<PremiumDeckID> deck = premiumDeck(deckName))
        return PremiumDecks::titleKey(*deck);
    return deckName;
}

// Drops rooms whose premium deck the player has not unlocked. Both the list and the deck picker
// start from this result, so a locked deck appears in neither, whatever the filters say.
QList<RoomListEntry> OnlineRoomBrowserSheet::visibleRooms() const
{
    QList<RoomListEntry> rooms;
    for (const RoomListEntry& room : m_client.availableRooms()) {
        const std::optional<PremiumDeckID> deck = premiumDeck(room.deckName);
        if (deck && !m_game.unlockedPremiumDecks().contains(*deck))
            continue;
        rooms.append(room);
    }
    return rooms;
}

// Built from visibleRooms() rather than shownRooms(), so choosing a filter does not shrink the
// menu. Rooms with the decks B, A, B give the option for all decks, then A, then B.
QStringList OnlineRoomBrowserSheet::deckOptions() const
{
    QStringList decks;
    for (const RoomListEntry& room : visibleRooms())
        decks.append(room.deckName);
    // std::unique removes only equal neighbours, so the names must be sorted first. The option for
    // all decks is prepended afterwards to keep it at the top.
    std::sort(decks.begin(), decks.end());
    decks.erase(std::unique(decks.begin(), decks.end()), decks.end());
    decks.prepend(QString::fromLatin1(allDecksOption));
    return decks;
}

// A room must pass each of the filters to be listed. The search text is trimmed here, so blanks
// alone do not filter.
QList<RoomListEntry> OnlineRoomBrowserSheet::shownRooms() const
{
    const QString query = m_roomSearchText.trimmed().toLower();
    QList<RoomListEntry> rooms;
    for (const RoomListEntry& room : visibleRooms()) {
        if ((m_privateFilter == PrivateRoomFilter::onlyPrivate && !room.isPrivate) ||
            (m_privateFilter == PrivateRoomFilter::onlyPublic && room.isPrivate))
            continue;
        // A finished room matches neither choice and is therefore listed only while the status
        // filter is set to all.
        if ((m_statusFilter == RoomStatusFilter::waiting && room.status != QLatin1String("waiting")) ||
            (m_statusFilter == RoomStatusFilter::running && room.status != QLatin1String("running")))
            continue;
        if (m_selectedDeckFilter != QLatin1String(allDecksOption) && room.deckName != m_selectedDeckFilter)
            continue;
        if (!query.isEmpty() && !searchableText(room).contains(query))
            continue;
        rooms.append(room);
    }
    return rooms;
}

bool OnlineRoomBrowserSheet::isFilterActive() const
{
    // The search text counts untrimmed: a single space shows the reset button.
    return !m_roomSearchText.isEmpty() || m_privateFilter != PrivateRoomFilter::all ||
           m_statusFilter != RoomStatusFilter::all || m_selectedDeckFilter != QLatin1String(allDecksOption);
}

bool OnlineRoomBrowserSheet::showsEmptyState() const
{
    return m_content->currentWidget() == m_emptyState;
}

bool OnlineRoomBrowserSheet::isInRoom() const
{
    return m_game.onlineConnectionState().roomCode().has_value();
}

void OnlineRoomBrowserSheet::refresh()
{
    // A modal alert of join() runs its own event loop, in which signals and the timer still
    // arrive. Rebuilding the rows then would destroy the button whose click is still being
    // handled, so the call is only noted and finish() in join() makes up for it.
    if (m_joining) {
        m_refreshPending = true;
        return;
    }
    m_privacyPicker->setCurrentIndex(int(m_privateFilter));
    m_statusPicker->setCurrentIndex(int(m_statusFilter));
    // While the user types, field and widget are already equal. Setting the text regardless would
    // move the cursor to the end on each refresh.
    if (m_search->text() != m_roomSearchText)
        m_search->setText(m_roomSearchText);
    syncDeckPicker();
    m_reset->setVisible(isFilterActive());
    rebuildRows();
}

void OnlineRoomBrowserSheet::syncDeckPicker()
{
    const QStringList options = deckOptions();
    // Rebuilt only when the options change, so an open menu survives the periodic refresh.
    QStringList current;
    // Compares the stored raw names, not the visible titles, because options holds raw names too.
    for (int i = 0; i < m_deckPicker->count(); ++i)
        current.append(m_deckPicker->itemData(i).toString());
    if (current != options) {
        m_deckPicker->clear();
        for (const QString& deck : options)
            m_deckPicker->addItem(Localization::text(localizedDeckFilterTitle(deck)), deck);
    }
    // A chosen deck whose rooms are gone stays chosen, with no item selected.
    m_deckPicker->setCurrentIndex(int(options.indexOf(m_selectedDeckFilter)));
}

void OnlineRoomBrowserSheet::rebuildRows()
{
    // deleteLater() instead of delete, because a rebuild can start inside the click of a row's own
    // button: join() calls finish(), which may call refresh(). Hiding takes the old rows off the
    // screen until the event loop deletes them.
    for (QWidget* widget : std::as_const(m_rowWidgets)) {
        widget->hide();
        widget->deleteLater();
    }
    m_rowWidgets.clear();
    m_rows.clear();

    const QList<RoomListEntry> rooms = shownRooms();
    m_content->setCurrentIndex(rooms.isEmpty() ? 0 : 1);
    // Joining needs a connection when the sheet was created and no room at present. The room is
    // looked up anew on each rebuild.
    const bool canJoin = !m_isDisconnected && !isInRoom();
    int position = 0;
    for (const RoomListEntry& room : rooms) {
        RoomRow row;
        row.room = room;
        row.widget = makeRow(room, m_list);
        // Takes the first push button found in the row, which works because makeRow() creates just
        // one. Another button in the row would need an object name to tell them apart.
        row.join = row.widget->findChild<QPushButton*>();
        // Null for a public room, since makeRow() adds the badge only to private ones.
        row.lockBadge = row.widget->findChild<QWidget*>(QStringLiteral("lockBadge"));
        // A room with 1 of 2 players can be joined; at 2 of 2 the button is disabled, but the row
        // stays listed.
        row.join->setEnabled(canJoin && room.playerCount < room.maxPlayers);
        QFrame* line = divider(m_list);
        // Rows and dividers alternate: the first room takes places 0 and 1, the second 2 and 3.
        // Inserting from the front also keeps the new rows ahead of hidden old ones awaiting
        // deletion and of the closing stretch.
        m_listLayout->insertWidget(position++, row.widget);
        m_listLayout->insertWidget(position++, line);
        m_rowWidgets << row.widget << line;
        row.widget->show();
        line->show();
        m_rows.append(row);
    }
}

QWidget* OnlineRoomBrowserSheet::makeRow(const RoomListEntry& room, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    if (room.isPrivate) {
        auto* badge = new QLabel(row);
        // The name serves two purposes: the style sheet below selects the badge by it, and
        // rebuildRows() finds the badge with it. Change it in all three places together.
        badge->setObjectName(QStringLiteral("lockBadge"));
        badge->setTextFormat(Qt::PlainText);
        badge->setPixmap(DashboardStyle::symbol(m_game.platform().resources, QStringLiteral("lock.fill"), 11, Qt::white,
                                                devicePixelRatioF()));
        badge->setStyleSheet(QStringLiteral("QLabel#lockBadge { background: rgba(255, 59, 48, 0.55);"
                                            " border-radius: 8px; padding: 2px 6px; }"));
        title->addWidget(badge);
    }
    title->addWidget(DashboardStyle::plainLabel(room.roomCode, textFont(14, QFont::DemiBold), row));
    title->addStretch(1);
    texts->addLayout(title);
    texts->addWidget(DashboardStyle::plainLabel(Localization::format(QStringLiteral("host_label"), {room.hostName}),
                                                textFont(13), row));
    texts->addWidget(secondaryLabel(Localization::format(QStringLiteral("room_details_format"),
                                                         {QString::number(room.rounds), QString::number(room.deckSize),
                                                          localizedDeckDisplayName(room.deckName)}),
                                    textFont(12), row));
    texts->addWidget(
        secondaryLabel(Localization::format(QStringLiteral("room_players_status_format"),
                                            {QString::number(room.playerCount), QString::number(room.maxPlayers),
                                             localizedRoomStatus(room.status)}),
                       textFont(12), row));
    line->addLayout(texts, 1);

    auto* joinButton = new QPushButton(Localization::text("join_button"), row);
    joinButton->setAutoDefault(false);
    // The room is captured by value, because the list it comes from is a local of rebuildRows()
    // and is gone by the time of a click.
    connect(joinButton, &QPushButton::clicked, this, [this, room] { join(room); });
    line->addWidget(joinButton, 0, Qt::AlignVCenter);
    return row;
}

// Resets the fields first and lets refresh() carry them into the widgets. All four must be set
// before that call, because clearing the search field there triggers a nested refresh() that reads
// them.
void OnlineRoomBrowserSheet::resetFilters()
{
    m_roomSearchText.clear();
    m_privateFilter = PrivateRoomFilter::all;
    m_statusFilter = RoomStatusFilter::all;
    m_selectedDeckFilter = QString::fromLatin1(allDecksOption);
    refresh();
}

void OnlineRoomBrowserSheet::join(const RoomListEntry& room)
{
    // A second join is ignored while the alert or prompt of the first is still open.
    if (m_joining)
        return;
    m_game.setHasActivatedExtraTurnThisRound(false);
    m_game.setHasUsedRevealPairThisMatch(false);

    // The sheet may be destroyed while a modal alert is running. This pointer then becomes null,
    // and it is a local, so it can still be checked when members can no longer be touched.
    QPointer<OnlineRoomBrowserSheet> alive(this);
    m_joining = true;
    // Ends the joining state and runs a refresh that was held back meanwhile. Returns false if the
    // sheet no longer exists; the caller must then leave without using a member.
    const auto finish = [&] {
        if (!alive)
            return false;
        m_joining = false;
        if (m_refreshPending) {
            m_refreshPending = false;
            refresh();
        }
        return true;
    };

    const QString name = resolvedPlayerName();
    if (name.isEmpty()) {
        showNameRequiredAlert();
        finish();
        return;
    }
    std::optional<QString> inviteCode;
    if (room.isPrivate) {
        inviteCode = promptInviteCode(room.roomCode);
        // finish() has to come first in this condition: it must also run after a cancelled prompt,
        // or m_joining would stay set and block both refreshes and further joins.
        if (!finish() || !inviteCode)
            return;
    } else {
        finish();
    }
    // Without a bridge no request is sent, yet the sheet still closes as accepted. Closing hides
    // it, which stops the refresh timer in hideEvent().
    if (m_game.onlineBridge())
        m_client.joinRoom(name, room.roomCode, inviteCode);
    accept();
}

void OnlineRoomBrowserSheet::showNameRequiredAlert()
{
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = Localization::text("online_name_required_title");
    request.informativeText = Localization::text("online_name_required_message");
    request.buttons = {Localization::text("alert_ok")};
    m_game.platform().alerts.runModal(request);
}

// Returns a trimmed, non-empty code, or nullopt if the player cancels. The alerts object is
// fetched once before the loop, so no member is read after a prompt has run, when the sheet may
// already be gone.
std::optional<QString> OnlineRoomBrowserSheet::promptInviteCode(const QString& roomCode)
{
    // Asked again, as often as an empty code is confirmed.
    Alerts& alerts = m_game.platform().alerts;
    for (;;) {
        AlertRequest prompt;
        prompt.style = AlertStyle::Informational;
        prompt.message = Localization::text("private_room_title");
        prompt.informativeText =
            Localization::format(QStringLiteral("private_room_password_prompt_format"), {roomCode});
        prompt.buttons = {Localization::text("join_button"), Localization::text("cancel_button")};
        prompt.textField = QString();
        prompt.textFieldPlaceholder = Localization::text("private_room_password_placeholder");
        const AlertResponse answer = alerts.runModal(prompt);
        // Index 0 is the join button, the first in prompt.buttons. Another answer counts as
        // cancelling, so the order of the buttons matters.
        if (answer.buttonIndex != 0)
            return std::nullopt;
        // " ab12 " becomes "ab12", while an entry of blanks only becomes empty and leads to the
        // error alert and a new prompt.
        const QString code = answer.text.trimmed();
        if (!code.isEmpty())
            return code;

        AlertRequest error;
        error.style = AlertStyle::Warning;
        error.message = Localization::text("private_room_password_error_title");
        error.informativeText = Localization::text("server_invite_code_required");
        error.buttons = {Localization::text("alert_ok")};
        alerts.runModal(error);
    }
}

// Only sends the request. The rows change later, when the client emits availableRoomsChanged.
void OnlineRoomBrowserSheet::askForRoomList()
{
    if (m_game.onlineBridge())
        m_client.listRooms();
}

// Polling pauses while the player is in a room, but the timer keeps running, so it resumes by
// itself once the room is left.
void OnlineRoomBrowserSheet::refreshTick()
{
    if (m_isDisconnected || isInRoom())
        return;
    askForRoomList();
}

void OnlineRoomBrowserSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no new start. An existing timer also ends the method here, so two never
    // run side by side.
    if (event->spontaneous() || m_refreshTimer)
        return;
    // Asks at once, so that the player need not wait a whole interval for the first list.
    askForRoomList();
    m_refreshTimer = m_game.platform().scheduler.every(refreshInterval, [this] { refreshTick(); });
}

void OnlineRoomBrowserSheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous() || !m_refreshTimer)
        return;
    m_refreshTimer->cancel();
    // Dropping the handle lets showEvent() start a new timer if the sheet is shown again.
    m_refreshTimer.reset();
}
