#pragma once

#include "online/client/OnlineProtocol.h"
#include "platform/Scheduler.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class ContentViewState;
class MemoryGame;
class OnlineGameClient;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The lobby's open rooms with a search field and three filters; joins a room (asking for the invite
// code of a private one) and closes once the join request is sent. Refreshes the list every 3 s while
// the player is outside a room.
class OnlineRoomBrowserSheet final : public QDialog {
    Q_OBJECT
public:
    enum class PrivateRoomFilter { all, onlyPrivate, onlyPublic };
    enum class RoomStatusFilter { all, waiting, running };

    static constexpr std::chrono::milliseconds refreshInterval{3000};
    static constexpr const char* allDecksOption = "room_filter_deck_all";

    // `view` holds the main view's online name field, read when joining.
    OnlineRoomBrowserSheet(MemoryGame& game, OnlineGameClient& client, const ContentViewState& view,
                           QWidget* parent = nullptr);
    ~OnlineRoomBrowserSheet() override;

    // The online name field trimmed, else the solo name trimmed.
    QString resolvedPlayerName() const;
    static QString localizedRoomStatus(const QString& status);
    static QString localizedDeckDisplayName(const QString& deckName);
    // A localisation key.
    static QString localizedDeckFilterTitle(const QString& deckName);
    // The invite code, trimmed and not empty; none when cancelled.
    std::optional<QString> promptInviteCode(const QString& roomCode);

    // The lists, computed afresh from the client's lobby list.
    QList<RoomListEntry> visibleRooms() const;
    QStringList deckOptions() const;
    QList<RoomListEntry> shownRooms() const;
    bool isFilterActive() const;

    const QString& roomSearchText() const { return m_roomSearchText; }
    PrivateRoomFilter privateFilter() const { return m_privateFilter; }
    RoomStatusFilter statusFilter() const { return m_statusFilter; }
    const QString& selectedDeckFilter() const { return m_selectedDeckFilter; }
    bool isDisconnected() const { return m_isDisconnected; }

    // The controls, for tests.
    QLineEdit* searchField() const { return m_search; }
    QComboBox* privacyPicker() const { return m_privacyPicker; }
    QComboBox* statusPicker() const { return m_statusPicker; }
    QComboBox* deckPicker() const { return m_deckPicker; }
    QPushButton* resetButton() const { return m_reset; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* closeButton() const { return m_close; }
    bool showsEmptyState() const;
    // The rows shown, in list order.
    struct RoomRow {
        RoomListEntry room;
        QWidget* widget = nullptr;
        QWidget* lockBadge = nullptr;
        QPushButton* join = nullptr;
    };
    const QList<RoomRow>& rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    QWidget* makeRow(const RoomListEntry& room, QWidget* parent);
    void refresh();
    void syncDeckPicker();
    void rebuildRows();
    void resetFilters();
    void join(const RoomListEntry& room);
    void showNameRequiredAlert();
    void askForRoomList();
    void refreshTick();
    bool isInRoom() const;

    MemoryGame& m_game;
    OnlineGameClient& m_client;
    const ContentViewState& m_view;
    const bool m_isDisconnected;

    QString m_roomSearchText;
    PrivateRoomFilter m_privateFilter = PrivateRoomFilter::all;
    RoomStatusFilter m_statusFilter = RoomStatusFilter::all;
    QString m_selectedDeckFilter = QString::fromLatin1(allDecksOption);

    QLineEdit* m_search = nullptr;
    QComboBox* m_privacyPicker = nullptr;
    QComboBox* m_statusPicker = nullptr;
    QComboBox* m_deckPicker = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_close = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<RoomRow> m_rows;
    QList<QWidget*> m_rowWidgets; // rows and their dividers

    std::optional<ScheduledTask> m_refreshTimer;
    // A join runs modal dialogs; rows are not rebuilt under it.
    bool m_joining = false;
    bool m_refreshPending = false;
};
