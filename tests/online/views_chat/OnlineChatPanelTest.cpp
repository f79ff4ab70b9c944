/*
 * Drives the chat panel through its widgets and checks the effect on the model, and the other way
 * round. The fixture connects a player called Ada and then shows a panel built on the game model
 * and the view state. Tests put chat lines into the model and read the panel's rows, or click the
 * panel's controls and look at the model and the messages sent. The sheet of blocked players is
 * tied to a flag in the view state, which the panel both follows and clears.
 */
#include "../bridge/BridgeTestSupport.h"

#include "app/ContentViewState.h"
#include "online/match/ui/BlockedPlayersSheet.h"
#include "online/match/ui/OnlineChatPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// The remaining fields, the id among them, stay as the entry sets them itself; the report test
// compares that id later.
OnlineChatEntry line(const QString& sender, const QString& message)
{
    OnlineChatEntry entry;
    entry.senderName = sender;
    entry.message = message;
    return entry;
}

// What makes this a system line is the flag, not the sender name. A player may be called System
// too, and blocking that name must not hide notices.
OnlineChatEntry notice(const QString& message)
{
    OnlineChatEntry entry;
    entry.senderName = QStringLiteral("System");
    entry.message = message;
    entry.isSystem = true;
    return entry;
}

// A missing menu gives an empty list, so a case that expects no menu can be written as {}.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    if (menu) {
        for (const QAction* action : menu->actions())
            texts.append(action->text());
    }
    return texts;
}

} // namespace

// Fixture with a connected player and a visible panel. The model, the settings and the record of
// sent messages come from the base class.
class ChatPanelTest : public OnlineModelTest {
protected:
    // The base goes first because the view needs its settings and the panel its game. The panel is
    // kept low, at 170 pixels, so that a long chat overflows and can be scrolled.
    void SetUp() override
    {
        OnlineModelTest::SetUp();
        view = std::make_unique<ContentViewState>(tp.settings);
        connectAs(QStringLiteral("Ada"));
        panel = std::make_unique<OnlineChatPanel>(*game, *view);
        panel->resize(500, 170);
        panel->show();
    }
    // Reverse order of SetUp: the panel was built on the view and the game, so it has to go before
    // them.
    void TearDown() override
    {
        panel.reset();
        view.reset();
        OnlineModelTest::TearDown();
    }

    // Replaces the whole chat in the model without any server message. Tests read the rows right
    // after this call, so the panel has to follow at once and not on a later event loop pass.
    void setChat(const QList<OnlineChatEntry>& lines) { MemoryGameOnlineTestAccess::setChat(*game, lines); }
    QStringList shownMessages() const
    {
        QStringList messages;
        for (const OnlineChatPanel::Row& row : panel->rows())
            messages.append(row.entry.message);
        return messages;
    }
    // Returns the matching messages in the order they were sent.
    QList<ClientMessage> sentOf(ClientMessage::MessageType type) const
    {
        QList<ClientMessage> out;
        for (const ClientMessage& message : sentMessages()) {
            if (message.type() == type)
                out.append(message);
        }
        return out;
    }
    QScrollBar* scrollBar() const { return panel->messageList()->verticalScrollBar(); }

    std::unique_ptr<ContentViewState> view;
    std::unique_ptr<OnlineChatPanel> panel;
};

// Blocking filters what is shown and deletes nothing from the chat. It also adds a system line of
// its own, which is why the expected lists grow with each step.
TEST_F(ChatPanelTest, BlockedSendersLinesHideAtOnceAndShowAgainWhenUnblocked)
{
    setChat({line("Ann", "hi"), line(" Bob ", "yo"), notice("server note"), line("Bob", "again")});
    EXPECT_EQ(shownMessages(), (QStringList{"hi", "yo", "server note", "again"}));

    game->blockOnlinePlayer(QStringLiteral("Bob"));
    const QString blocked = L("chat_player_blocked_format", {"Bob"});
    EXPECT_EQ(shownMessages(), (QStringList{"hi", "server note", blocked})) << "membership tested on the trimmed name";

    game->unblockOnlinePlayer(QStringLiteral("Bob"));
    // The hidden lines return to their old places, and both notices stay at the end.
    EXPECT_EQ(shownMessages(),
              (QStringList{"hi", "yo", "server note", "again", blocked, L("chat_player_unblocked_format", {"Bob"})}));

    // A system line keeps its place whatever its sender is called.
    game->blockOnlinePlayer(QStringLiteral("System"));
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("server note")));
}

// Sender names and messages come from other players, so markup in them must appear as typed and
// not be rendered.
TEST_F(ChatPanelTest, OutsideTextIsShownAsPlainText)
{
    setChat({line("<i>Eve</i>", "<b>bold</b> <a href='x'>link</a>"), notice("<h1>big</h1>")});
    ASSERT_EQ(panel->rows().size(), 2);
    QStringList texts;
    for (const OnlineChatPanel::Row& row : panel->rows()) {
        for (const QLabel* label : row.widget->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            texts.append(label->text());
        }
    }
    // The notice contributes one label, its message; no sender is shown for a system line.
    EXPECT_EQ(texts, (QStringList{"<i>Eve</i>:", "<b>bold</b> <a href='x'>link</a>", "<h1>big</h1>"}));
}

// Two different name comparisons meet here. The player's own lines are recognised by the exact
// name, so "Ada " and "ada" count as others, while the blocked check trims, so " Bob " is found as
// Bob.
TEST_F(ChatPanelTest, ContextMenuOffersReportAndBlockOrUnblock)
{
    ASSERT_EQ(game->onlinePlayerName(), QStringLiteral("Ada"));
    game->blockOnlinePlayer(QStringLiteral("Bob"));
    const QStringList reportBlock{L("chat_report_message_button"), L("chat_block_player_button")};
    const QStringList reportUnblock{L("chat_report_message_button"), L("chat_unblock_player_button")};
    struct Case {
        OnlineChatEntry entry;
        QStringList items;
    };
    const Case cases[] = {
        {line("Ada", "mine"), {}}, // own name exactly: no menu
        {line("Ada ", "not quite mine"), reportBlock},
        {line("ada", "other case"), reportBlock},
        {line(" Bob ", "blocked, spaced"), reportUnblock},
        {line("Cleo", "hello"), reportBlock},
        {notice("note"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.senderName.toStdString());
        // The caller owns the returned menu even though the panel is its parent. Deleting it here
        // also takes it off the panel's list of children, so it is not deleted twice.
        std::unique_ptr<QMenu> menu(panel->makeContextMenu(c.entry, panel.get()));
        EXPECT_EQ(actionTexts(menu.get()), c.items);
    }
}

// Item 0 reports and item 1 blocks or unblocks, so the order of the menu items is part of what is
// tested.
TEST_F(ChatPanelTest, ContextMenuActionsCallTheModelWithTheLine)
{
    joinRoom();
    // The entries are kept in variables because the report must carry the id of this very line.
    const OnlineChatEntry cleo = line("Cleo", "spam");
    const OnlineChatEntry bob = line(" Bob ", "more");
    setChat({cleo, bob});

    std::unique_ptr<QMenu> menu(panel->makeContextMenu(cleo, panel.get()));
    menu->actions().at(0)->trigger();
    const QList<ClientMessage> reports = sentOf(ClientMessage::MessageType::reportChatMessage);
    ASSERT_EQ(reports.size(), 1);
    const auto* report = reports[0].payloadIf<ReportChatMessagePayload>();
    EXPECT_EQ(report->senderName, QStringLiteral("Cleo"));
    EXPECT_EQ(report->message, QStringLiteral("spam"));
    // The id is sent in upper case without braces, while QUuid::toString() gives lower case.
    EXPECT_EQ(report->messageID, cleo.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(shownMessages().last(), L("chat_report_submitted"));

    menu.reset(panel->makeContextMenu(bob, panel.get()));
    menu->actions().at(1)->trigger();
    // The name goes into the set trimmed, although the line's sender is " Bob ".
    EXPECT_EQ(game->blockedOnlinePlayers(), QSet<QString>{"Bob"});
    EXPECT_FALSE(shownMessages().contains(QStringLiteral("more")));

    // The menu is made again for the same line, since item 1 depends on whether the sender is
    // blocked at that moment.
    menu.reset(panel->makeContextMenu(bob, panel.get()));
    ASSERT_EQ(actionTexts(menu.get()).value(1), L("chat_unblock_player_button"));
    menu->actions().at(1)->trigger();
    EXPECT_TRUE(game->blockedOnlinePlayers().isEmpty());
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("more")));
}

// The signal is emitted directly in place of a real right click. The handler has to return with
// the menu still open, otherwise activePopupWidget() could not find it here.
TEST_F(ChatPanelTest, RightClickPopsTheMenuOnlyOnOtherPlayersLines)
{
    setChat({line("Ada", "mine"), line("Bob", "theirs")});
    ASSERT_EQ(panel->rows().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QWidget* row = panel->rows()[i].widget;
        Q_EMIT row->customContextMenuRequested(QPoint(5, 5));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_EQ(popup != nullptr, i == 1);
        // An open popup would remain the active one and be found by whatever looks next.
        if (popup)
            popup->close();
    }
}

// The menu items and emojiItems() are matched by index, so both have to keep the same order.
TEST_F(ChatPanelTest, EmojiItemsAppendToTheDraft)
{
    const QStringList keys{"emoji_smile", "emoji_laugh", "emoji_love", "emoji_cool", "emoji_thinking",
                           "emoji_sad",   "emoji_party", "emoji_fire", "emoji_clap", "emoji_thumbs_up"};
    const QList<char32_t> codePoints{0x1F642, 0x1F602, 0x1F60D, 0x1F60E, 0x1F914,
                                     0x1F622, 0x1F389, 0x1F525, 0x1F44F, 0x1F44D};
    const QList<QAction*> actions = panel->emojiButton()->menu()->actions();
    ASSERT_EQ(actions.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(actions[i]->text(), L(keys[i].toLatin1().constData()));
        // Comparing the whole list also rules out a variation selector after the emoji.
        EXPECT_EQ(OnlineChatPanel::emojiItems()[i].emoji.toUcs4(), QList<uint>{uint(codePoints[i])});
    }

    struct Case {
        QString draft;
        int item;
        QString expected;
    };
    // An empty draft becomes the emoji alone; otherwise a space is put before it. The draft "ab"
    // gives "ab", a space and the emoji, and a draft of one space ends up with two in front.
    const Case cases[] = {
        {QString(), 6, QStringLiteral(u"\U0001F389")},
        {QStringLiteral("ab"), 7, QStringLiteral(u"ab \U0001F525")},
        {QStringLiteral(" "), 8, QStringLiteral(u"  \U0001F44F")}, // spaces are not empty
    };
    for (const Case& c : cases) {
        game->setOnlineChatDraft(c.draft);
        actions[c.item]->trigger();
        EXPECT_EQ(game->onlineChatDraft(), c.expected);
        EXPECT_EQ(panel->draftField()->text(), c.expected);
    }
}

// The binding is tested both ways: typing changes the model's draft, and setting the draft changes
// the field.
TEST_F(ChatPanelTest, DraftFieldIsBoundToTheModelAndSendsByButtonOrReturn)
{
    joinRoom();
    QTest::keyClicks(panel->draftField(), QStringLiteral("hi"));
    EXPECT_EQ(game->onlineChatDraft(), QStringLiteral("hi"));
    EXPECT_TRUE(panel->sendButton()->isEnabled());

    // The draft contains a line break, and the field has one line, so the test asks that both
    // sides agree rather than naming the resulting text.
    game->setOnlineChatDraft(QStringLiteral(" \n "));
    EXPECT_EQ(panel->draftField()->text(), game->onlineChatDraft());
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    // Return reaches the model, which sends nothing for a blank draft.
    const qint64 counted = game->achievementProgress().sentChatMessages;
    // The disabled button does not stop the Return key, so the check for a blank draft has to be
    // in the model as well. The achievement counter must not move either.
    QTest::keyClick(panel->draftField(), Qt::Key_Return);
    EXPECT_TRUE(sentOf(ClientMessage::MessageType::chatMessage).isEmpty());
    EXPECT_EQ(game->achievementProgress().sentChatMessages, counted);

    // The spaces are trimmed on sending, so "hello" goes out. This draft is sent by the button and
    // the next one by Return, and both must give the same kind of message.
    game->setOnlineChatDraft(QStringLiteral(" hello "));
    panel->sendButton()->click();
    game->setOnlineChatDraft(QStringLiteral("again"));
    QTest::keyClick(panel->draftField(), Qt::Key_Return);
    const QList<ClientMessage> sent = sentOf(ClientMessage::MessageType::chatMessage);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].payloadIf<ChatMessagePayload>()->message, QStringLiteral("hello"));
    EXPECT_EQ(sent[1].payloadIf<ChatMessagePayload>()->message, QStringLiteral("again"));
    // A successful send empties the draft, which also disables the button again.
    EXPECT_EQ(panel->draftField()->text(), QString());
    EXPECT_FALSE(panel->sendButton()->isEnabled());
}

// Whether the list scrolls depends on a line being added, not on the content having changed.
TEST_F(ChatPanelTest, ANewLineScrollsToTheLastButAReplacementDoesNot)
{
    EXPECT_TRUE(panel->rows().isEmpty());
    EXPECT_EQ(scrollBar()->value(), 0);

    QList<OnlineChatEntry> lines;
    for (int i = 0; i < 30; ++i)
        lines.append(line("Bob", QStringLiteral("line %1").arg(i)));
    setChat(lines);
    // Without an overflow the maximum would be 0 and the next check would pass without any
    // scrolling.
    ASSERT_GT(scrollBar()->maximum(), 0);
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
    const QWidget* last = panel->rows().last().widget;
    const QWidget* viewport = panel->messageList()->viewport();
    // Checks the real position too, because a scroll bar at an outdated maximum could still cut
    // off the last row.
    EXPECT_EQ(last->mapTo(viewport, QPoint(0, last->height())).y(), viewport->height()) << "the last row's bottom";
    deliver(); // the deferred layout pass keeps the position
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());

    // Stands for a reader who has scrolled up. The new entry 29 has its own id, but the number of
    // lines stays at 30, so the reader must not be pulled down.
    scrollBar()->setValue(0);
    lines[29] = line("Bob", QStringLiteral("replaced"));
    setChat(lines);
    EXPECT_EQ(scrollBar()->value(), 0);

    deliver();
    EXPECT_EQ(scrollBar()->value(), 0);

    // Now there are 31 lines, so the list goes to the end even though the reader was at the top.
    lines.append(line("Bob", QStringLiteral("new")));
    setChat(lines);
    deliver();
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
}

// Follows the sheet through its whole life: the button sets the flag, the flag opens the sheet,
// and closing it clears the flag and destroys the sheet.
TEST_F(ChatPanelTest, BlockedPlayersSheetListsNamesSortedAndUnblocks)
{
    for (const char* name : {"bob", "Zed", "Ann"})
        game->blockOnlinePlayer(QString::fromLatin1(name));
    panel->manageBlockedButton()->click();
    EXPECT_TRUE(view->showingBlockedPlayersSheet());
    BlockedPlayersSheet* sheet = panel->blockedPlayersSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

    QStringList names;
    for (const BlockedPlayersSheet::Row& row : sheet->rows())
        names.append(row.name);
    EXPECT_EQ(names, (QStringList{"Ann", "Zed", "bob"})) << "plain string order: upper case first";
    EXPECT_FALSE(sheet->emptyLabel()->isVisibleTo(sheet));

    // Row 1 is Zed. The rows change with every click, so they are fetched again each time;
    // clicking row 0 twice removes Ann and then bob.
    sheet->rows()[1].unblock->click();
    EXPECT_EQ(game->blockedOnlinePlayers(), (QSet<QString>{"Ann", "bob"}));
    ASSERT_EQ(sheet->rows().size(), 2);
    sheet->rows()[0].unblock->click();
    sheet->rows()[0].unblock->click();
    EXPECT_TRUE(game->blockedOnlinePlayers().isEmpty());
    EXPECT_TRUE(sheet->rows().isEmpty());
    EXPECT_TRUE(sheet->emptyLabel()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->list()->isVisibleTo(sheet));

    sheet->closeButton()->click();
    EXPECT_FALSE(view->showingBlockedPlayersSheet());
    // Closing deletes the sheet later, through a posted event that the test has to deliver itself.
    // After that the panel's pointer must be null and not dangling.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel->blockedPlayersSheet(), nullptr);
}

// The sheet needs both the flag and a visible panel. A flag set while the panel is hidden is
// remembered and takes effect when the panel is shown.
TEST_F(ChatPanelTest, BlockedPlayersSheetIsShownOnlyWhileThePanelIs)
{
    panel->hide();
    view->setShowingBlockedPlayersSheet(true);
    EXPECT_EQ(panel->blockedPlayersSheet(), nullptr);

    panel->show();
    ASSERT_NE(panel->blockedPlayersSheet(), nullptr);
    EXPECT_TRUE(panel->blockedPlayersSheet()->isVisible());

    view->setShowingBlockedPlayersSheet(false);
    // Deletion may still be pending, so a sheet that is hidden but not yet gone is accepted as
    // well.
    EXPECT_FALSE(panel->blockedPlayersSheet() && panel->blockedPlayersSheet()->isVisible());

    view->setShowingBlockedPlayersSheet(true);
    ASSERT_NE(panel->blockedPlayersSheet(), nullptr);
    panel->hide(); // the game ended: the sheet goes with the panel
    EXPECT_FALSE(panel->blockedPlayersSheet() && panel->blockedPlayersSheet()->isVisible());
    // Hiding the panel clears the flag too; otherwise the sheet would come back the next time the
    // panel is shown.
    EXPECT_FALSE(view->showingBlockedPlayersSheet());
}
