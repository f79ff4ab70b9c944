/*
 * Shows the model's chat and passes the user's input back to it. Typed text, emojis and blocking
 * go to the model first, and its change signals then lead to syncDraft() or rebuildRows(), so the
 * widgets follow the model. Rows are rebuilt as a whole, and old ones are deleted later from the
 * event loop. The blocked-players sheet is steered by a flag in the view state together with
 * whether the panel is on screen, and both meet in syncBlockedSheetOnScreen().
 */
#include "online/match/ui/OnlineChatPanel.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "model/MemoryGame.h"
#include "online/match/ui/BlockedPlayersSheet.h"
#include "platform/Localization.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The message list's preferred height; the board gives the panel the height it asks for.
constexpr int listPreferredHeight = 90;

// Only the preferred height is fixed. The hint of a plain QScrollArea follows the size of its
// content up to a limit, so the panel would ask for more height as lines arrive.
class MessageList final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), listPreferredHeight}; }
};

} // namespace

const QList<OnlineChatPanel::EmojiItem>& OnlineChatPanel::emojiItems()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<EmojiItem> items{
        {"emoji_smile", QStringLiteral(u"\U0001F642")},    {"emoji_laugh", QStringLiteral(u"\U0001F602")},
        {"emoji_love", QStringLiteral(u"\U0001F60D")},     {"emoji_cool", QStringLiteral(u"\U0001F60E")},
        {"emoji_thinking", QStringLiteral(u"\U0001F914")}, {"emoji_sad", QStringLiteral(u"\U0001F622")},
        {"emoji_party", QStringLiteral(u"\U0001F389")},    {"emoji_fire", QStringLiteral(u"\U0001F525")},
        {"emoji_clap", QStringLiteral(u"\U0001F44F")},     {"emoji_thumbs_up", QStringLiteral(u"\U0001F44D")},
    };
    return items;
}

// A space is added even if the draft already ends in one: "hi" gets one space before the emoji,
// "hi " ends up with two.
QString OnlineChatPanel::appendingEmoji(const QString& draft, const QString& emoji)
{
    // Untrimmed: a draft of spaces is not empty.
    return draft.isEmpty() ? emoji : draft + QLatin1Char(' ') + emoji;
}

QList<OnlineChatEntry> OnlineChatPanel::visibleOnlineChatMessages(const MemoryGame& game)
{
    QList<OnlineChatEntry> visible;
    for (const OnlineChatEntry& entry : game.onlineChatMessages()) {
        // The sender is trimmed before the lookup, so spaces around a name do not get it past the
        // block. System lines skip the lookup, whatever sender name they carry.
        if (entry.isSystem || !game.blockedOnlinePlayers().contains(entry.senderName.trimmed()))
            visible.append(entry);
    }
    return visible;
}

OnlineChatPanel::OnlineChatPanel(MemoryGame& game, ContentViewState& view, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_view(view)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 10);
    stack->setSpacing(8);

    m_manageBlocked = new QPushButton(Localization::text("chat_manage_blocked_button"), this);
    m_manageBlocked->setFont(DashboardStyle::font(11));
    DashboardStyle::styleBorderedButton(*m_manageBlocked);
    // Only raises the flag; the sheet is opened by syncBlockedSheet() when the view state reports
    // the change.
    connect(m_manageBlocked, &QPushButton::clicked, this, [this] { m_view.setShowingBlockedPlayersSheet(true); });
    stack->addWidget(m_manageBlocked, 0, Qt::AlignLeft);

    m_scroll = new MessageList(this);
    m_scroll->setObjectName(QStringLiteral("chatMessageList"));
    // Lets the rows take the viewport's width, which the word wrap in the labels depends on.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#chatMessageList { background: rgba(0, 0, 0, 0.08);"
                                           " border-radius: 10px; }"
                                           "QWidget#chatRows { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rowsHost = new QWidget(m_scroll);
    m_rowsHost->setObjectName(QStringLiteral("chatRows"));
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    // Stays behind the rows, which are inserted from position 0, and so keeps a short chat at the
    // top of the list.
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    stack->addWidget(m_scroll, 1);

    auto* input = new QHBoxLayout;
    input->setSpacing(8);
    auto* field = new QHBoxLayout;
    field->setSpacing(0);
    m_draft = new QLineEdit(this);
    m_draft->setPlaceholderText(Localization::text("chat_message_placeholder"));
    // textEdited fires for the user's typing but not for setText(), so the update in syncDraft()
    // is not written back to the model.
    connect(m_draft, &QLineEdit::textEdited, this, [this](const QString& text) { m_game.setOnlineChatDraft(text); });
    // Return sends whatever the draft holds; the model ignores a blank one.
    connect(m_draft, &QLineEdit::returnPressed, this, [this] { m_game.sendOnlineChatMessage(); });
    field->addWidget(m_draft, 1);

    m_emojiButton = new QToolButton(this);
    m_emojiButton->setAutoRaise(true);
    m_emojiButton->setPopupMode(QToolButton::InstantPopup);
    m_emojiButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0 10px 0 4px; }"
                                                "QToolButton::menu-indicator { image: none; width: 0; }"));
    m_emojiButton->setIcon(QIcon(DashboardStyle::symbol(m_game.platform().resources, QStringLiteral("face.smiling"), 16,
                                                        DashboardStyle::secondaryText(*this), devicePixelRatioF())));
    auto* emojiMenu = new QMenu(m_emojiButton);
    for (const EmojiItem& item : emojiItems()) {
        QAction* action = emojiMenu->addAction(Localization::text(item.key));
        const QString emoji = item.emoji;
        // Works on the model's draft, not on the field; the field gets the new text through
        // onlineChatDraftChanged.
        connect(action, &QAction::triggered, this,
                [this, emoji] { m_game.setOnlineChatDraft(appendingEmoji(m_game.onlineChatDraft(), emoji)); });
    }
    m_emojiButton->setMenu(emojiMenu);
    field->addWidget(m_emojiButton);
    input->addLayout(field, 1);

    m_send = new QPushButton(Localization::text("send_button"), this);
    // In a dialog, Return also presses the default button. With that left on, one Return in the
    // draft field could send twice, through returnPressed and through this button.
    m_send->setAutoDefault(false);
    m_send->setDefault(false);
    connect(m_send, &QPushButton::clicked, this, [this] { m_game.sendOnlineChatMessage(); });
    input->addWidget(m_send);
    stack->addLayout(input);

    connect(&m_game, &MemoryGame::onlineChatMessagesChanged, this, &OnlineChatPanel::rebuildRows);
    // Blocking or unblocking a player changes which lines are visible although the chat itself
    // stays the same.
    connect(&m_game, &MemoryGame::blockedOnlinePlayersChanged, this, &OnlineChatPanel::rebuildRows);
    connect(&m_game, &MemoryGame::onlineChatDraftChanged, this, &OnlineChatPanel::syncDraft);
    connect(&m_view, &ContentViewState::showingBlockedPlayersSheetChanged, this, &OnlineChatPanel::syncBlockedSheet);

    // The first fill is done by hand, since no signal has come yet. The sheet is left to
    // showEvent(), because the panel is not on screen at this point.
    rebuildRows();
    syncDraft();
}

OnlineChatPanel::~OnlineChatPanel() = default;

// Null while no sheet is open. Defined here because turning the QPointer into a plain pointer
// needs the complete sheet type, which the header only declares.
BlockedPlayersSheet* OnlineChatPanel::blockedPlayersSheet() const
{
    return m_blockedSheet;
}

void OnlineChatPanel::syncDraft()
{
    const QString& draft = m_game.onlineChatDraft();
    // setText() moves the cursor to the end. Without the comparison, each key typed in the middle
    // of the draft would throw the cursor there.
    if (m_draft->text() != draft)
        m_draft->setText(draft);
    // Uses the trimmed draft, so a draft of spaces leaves the button disabled.
    m_send->setEnabled(!draft.trimmed().isEmpty());
}

void OnlineChatPanel::rebuildRows()
{
    // Deferred: a row's menu may still be on its way out.
    for (const Row& row : std::as_const(m_rows)) {
        // Layouts skip hidden widgets. Without this, the old rows would still count in the height
        // that scrollToLastRow() measures, as they exist until the event loop deletes them.
        row.widget->hide();
        row.widget->deleteLater();
    }
    m_rows.clear();

    const QList<OnlineChatEntry> visible = visibleOnlineChatMessages(m_game);
    // Counts from 0, so the new rows stand in chat order ahead of the old hidden ones and the
    // stretch.
    int position = 0;
    for (const OnlineChatEntry& entry : visible) {
        Row row{entry, makeRow(entry, m_rowsHost)};
        m_rowsLayout->insertWidget(position++, row.widget);
        row.widget->show(); // now, not on the next turn, so the list can be measured at once
        m_rows.append(row);
    }
    // Only a change of the number of lines scrolls.
    const bool countChanged = visible.size() != m_shownCount;
    // Starts at 0, so the first lines scroll too. If one line is dropped as another arrives, the
    // count stays the same and the list keeps its position.
    m_shownCount = visible.size();
    if (countChanged && !visible.isEmpty())
        scrollToLastRow();
}

// Makes one of two shapes: a system line is a single grey text without sender or menu, another
// line has the sender, the message and a context menu. The row belongs to the given parent; the
// caller puts it into the layout.
QWidget* OnlineChatPanel::makeRow(const OnlineChatEntry& entry, QWidget* parent)
{
    if (entry.isSystem) {
        auto* row = new QWidget(parent);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 6, 10, 6);
        QLabel* text = DashboardStyle::plainLabel(entry.message, DashboardStyle::font(12), row);
        DashboardStyle::setTextColor(*text, DashboardStyle::secondaryText(*text));
        text->setWordWrap(true);
        line->addWidget(text, 1);
        return row;
    }

    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("chatLine"));
    // The object name in the selector matters: QLabel is a QFrame as well, so a bare QFrame rule
    // would also paint a background behind the two labels.
    row->setStyleSheet(
        QStringLiteral("QFrame#chatLine { background: rgba(255, 255, 255, 0.08); border-radius: 10px; }"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 10, 6);
    line->setSpacing(8);
    QLabel* sender =
        DashboardStyle::plainLabel(entry.senderName + QLatin1Char(':'), DashboardStyle::font(13, QFont::DemiBold), row);
    DashboardStyle::setTextColor(*sender, DashboardStyle::secondaryText(*sender));
    // Name and message have different font sizes; the baseline alignment puts the name level with
    // the message text.
    line->addWidget(sender, 0, Qt::AlignBaseline);
    QLabel* message = DashboardStyle::plainLabel(entry.message, DashboardStyle::font(14), row);
    message->setWordWrap(true);
    line->addWidget(message, 1, Qt::AlignBaseline);

    // The handler holds its own copy of the entry, so it does not depend on the model's list. The
    // connection ends when the row is deleted.
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this,
            [this, entry, row](const QPoint& position) { showContextMenu(entry, row, position); });
    return row;
}

// The menu belongs to the given parent, and the caller must expect null. Its actions keep copies
// of the entry or the sender, so they still work after the chat has changed.
QMenu* OnlineChatPanel::makeContextMenu(const OnlineChatEntry& entry, QWidget* parent)
{
    if (entry.isSystem)
        return nullptr;
    // The own name compared exactly: the same name with a trailing space still gets a menu.
    if (m_game.onlinePlayerName() && *m_game.onlinePlayerName() == entry.senderName)
        return nullptr;
    auto* menu = new QMenu(parent);
    connect(menu->addAction(Localization::text("chat_report_message_button")), &QAction::triggered, this,
            [this, entry] { m_game.reportOnlineChatMessage(entry); });
    const QString sender = entry.senderName;
    // Decided once, when the menu is made. The lookup trims the name as
    // visibleOnlineChatMessages() does, while the model is given the name as it came.
    if (m_game.blockedOnlinePlayers().contains(sender.trimmed())) {
        connect(menu->addAction(Localization::text("chat_unblock_player_button")), &QAction::triggered, this,
                [this, sender] { m_game.unblockOnlinePlayer(sender); });
    } else {
        connect(menu->addAction(Localization::text("chat_block_player_button")), &QAction::triggered, this,
                [this, sender] { m_game.blockOnlinePlayer(sender); });
    }
    return menu;
}

void OnlineChatPanel::showContextMenu(const OnlineChatEntry& entry, QWidget* row, const QPoint& position)
{
    // The panel is the parent, not the row: a rebuild deletes the row, and a menu owned by it
    // would vanish while open.
    QMenu* menu = makeContextMenu(entry, this);
    if (!menu)
        return;
    // Not exec(): the lines may be rebuilt while the menu is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The position arrives in the row's coordinates, while popup() expects screen coordinates. It
    // returns at once, so the menu outlives this call.
    menu->popup(row->mapToGlobal(position));
}

void OnlineChatPanel::scrollToLastRow()
{
    // Sizes the list for the new rows now, so the scroll range is known before the next layout pass.
    m_rowsLayout->activate();
    // Wrapped labels get taller as the width shrinks, so the height is worked out for the
    // viewport's actual width.
    const int width = m_scroll->viewport()->width();
    const int height = m_rowsLayout->hasHeightForWidth() ? m_rowsLayout->totalHeightForWidth(width)
                                                         : m_rowsLayout->totalSizeHint().height();
    // Never lower than the viewport, so that the list fills it. With a viewport of 90, rows of 60
    // give a height of 90 and nothing to scroll, while rows of 200 leave a scroll range of 110.
    m_rowsHost->resize(width, std::max(height, m_scroll->viewport()->height()));
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void OnlineChatPanel::syncBlockedSheet()
{
    syncBlockedSheetOnScreen(isVisible());
}

// Brings the sheet in line with the flag and the panel's visibility, and does nothing if they
// already agree. showEvent() and hideEvent() pass the visibility themselves, while a change of the
// flag goes through isVisible().
void OnlineChatPanel::syncBlockedSheetOnScreen(bool onScreen)
{
    const bool wanted = m_view.showingBlockedPlayersSheet() && onScreen;
    if (wanted && !m_blockedSheet) {
        auto* sheet = new BlockedPlayersSheet(m_game, this);
        // The dialog deletes itself after closing, so nothing here does. Should it go in another
        // way, the QPointer becomes null by itself.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setWindowModality(Qt::WindowModal);
        connect(sheet, &QDialog::finished, this, [this] {
            // Forgotten at once, so that the flag can open a new sheet before this one is deleted.
            m_blockedSheet = nullptr;
            // Lowering the flag leads back into syncBlockedSheet(). The pointer is already null
            // there, so no second close follows.
            m_view.setShowingBlockedPlayersSheet(false);
        });
        m_blockedSheet = sheet;
        // Returns at once, unlike exec(); the end of the sheet is reported by the finished handler
        // above.
        sheet->open();
    } else if (!wanted && m_blockedSheet) {
        m_blockedSheet->close();
    }
}

// Opens the sheet if the flag was raised while the panel was hidden.
void OnlineChatPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncBlockedSheetOnScreen(true);
}

// A spontaneous hide comes from the window system, for example when the window is minimised; the
// sheet and its flag are left alone then.
void OnlineChatPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The sheet belongs to the panel: it goes when the panel leaves the screen.
    if (!event->spontaneous())
        syncBlockedSheetOnScreen(false);
}
