#pragma once

#include "online/client/OnlineSupport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

class BlockedPlayersSheet;
class ContentViewState;
class MemoryGame;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The room chat under the board in an online game: the model's chat lines without blocked senders,
// a context menu on other players' lines (report, block or unblock), the draft field with an emoji
// menu, the send button, and the button that opens the blocked-players sheet. It keeps no chat data
// of its own.
class OnlineChatPanel final : public QWidget {
    Q_OBJECT
public:
    struct EmojiItem {
        const char* key;
        QString emoji;
    };
    // The emoji menu's items, in menu order.
    static const QList<EmojiItem>& emojiItems();
    // The draft with the emoji appended: alone on an empty draft, else after one space.
    static QString appendingEmoji(const QString& draft, const QString& emoji);
    // The model's chat lines in order: every system line, and every other line whose trimmed sender
    // is not blocked.
    static QList<OnlineChatEntry> visibleOnlineChatMessages(const MemoryGame& game);

    OnlineChatPanel(MemoryGame& game, ContentViewState& view, QWidget* parent = nullptr);
    ~OnlineChatPanel() override;

    // The line's context menu, or none when it has no items (a system line, or the player's own).
    QMenu* makeContextMenu(const OnlineChatEntry& entry, QWidget* parent);

    // For tests.
    QPushButton* manageBlockedButton() const { return m_manageBlocked; }
    QScrollArea* messageList() const { return m_scroll; }
    QLineEdit* draftField() const { return m_draft; }
    QToolButton* emojiButton() const { return m_emojiButton; }
    QPushButton* sendButton() const { return m_send; }
    BlockedPlayersSheet* blockedPlayersSheet() const;
    struct Row {
        OnlineChatEntry entry;
        QWidget* widget = nullptr;
    };
    const QList<Row>& rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuildRows();
    QWidget* makeRow(const OnlineChatEntry& entry, QWidget* parent);
    void showContextMenu(const OnlineChatEntry& entry, QWidget* row, const QPoint& position);
    void scrollToLastRow();
    void syncDraft();
    void syncBlockedSheet();
    void syncBlockedSheetOnScreen(bool onScreen);

    MemoryGame& m_game;
    ContentViewState& m_view;

    QPushButton* m_manageBlocked = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLineEdit* m_draft = nullptr;
    QToolButton* m_emojiButton = nullptr;
    QPushButton* m_send = nullptr;
    QList<Row> m_rows;
    qsizetype m_shownCount = 0;
    QPointer<BlockedPlayersSheet> m_blockedSheet;
};
