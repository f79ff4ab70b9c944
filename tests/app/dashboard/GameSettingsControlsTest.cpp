/*
 * Drives the game settings controls through their real widgets and checks what ends up in the
 * settings, the view state and the signals. A test first writes settings or fakes, then calls
 * make, which builds model, state and controls in that order. Widgets are found by object name and
 * operated with key presses, clicks or choose. bestTimeScoresChanged serves as the sign that the
 * lists were rebuilt, and windowSizeChangeRequested as the request for a new window size. The
 * controls refer to the model and state, so they are destroyed before either is replaced or torn
 * down.
 */
#include "app/FolderChooser.h"
#include "app/GameSettingsControls.h"
#include "app/OutlinedTextField.h"
#include "results/SecureCreditsStore.h"

#include "DashboardFixture.h"

#include <QComboBox>
#include <functional>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// Gives a fixed answer without opening a dialog; std::nullopt plays the part of a cancelled one.
class ScriptedFolderChooser final : public FolderChooser {
public:
    explicit ScriptedFolderChooser(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    std::optional<QString> chooseDirectory(QWidget*) override
    {
        ++*asked;
        return m_answer;
    }
    // Shared, so that a test can keep its own handle and read the count after the chooser has been
    // moved into the controls.
    std::shared_ptr<int> asked = std::make_shared<int>(0);

private:
    std::optional<QString> m_answer;
};

// Answers after running `whileOpen`, as a modal dialog runs the event loop before it returns.
class ReentrantFolderChooser final : public FolderChooser {
public:
    ReentrantFolderChooser(QString answer, std::function<void()> whileOpen)
        : m_answer(std::move(answer))
        , m_whileOpen(std::move(whileOpen))
    {
    }
    std::optional<QString> chooseDirectory(QWidget*) override
    {
        // Both are copied first: the chooser may go with its owner.
        const QString answer = m_answer;
        const auto whileOpen = m_whileOpen;
        whileOpen();
        return answer;
    }

private:
    QString m_answer;
    std::function<void()> m_whileOpen;
};

// Lists the stored values of the entries, not their visible texts. Qt marks a combo box separator
// through its accessible description; it appears here as "---" so that its position can be
// compared too.
QStringList entryValues(const QComboBox& combo)
{
    QStringList values;
    for (int i = 0; i < combo.count(); ++i)
        values.append(combo.itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                          ? QStringLiteral("---")
                          : combo.itemData(i).toString());
    return values;
}

// Imitates a user's choice. Setting the index from code does not emit activated, so it is emitted
// by hand, even when the entry was already current. An unknown value fails the check and leaves
// the combo box alone.
void choose(QComboBox& combo, const QString& value)
{
    const int index = combo.findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    combo.setCurrentIndex(index);
    Q_EMIT combo.activated(index);
}
} // namespace

class GameSettingsControlsTest : public DashboardTest {
protected:
    // Reads whatever settings the test has written so far, so those come before this call.
    // Controls from an earlier call must be reset first, as makeGame destroys the game they refer
    // to.
    GameSettingsControls& make()
    {
        makeGame();
        controls = std::make_unique<GameSettingsControls>(*game, *state);
        return *controls;
    }
    template <typename T> T& child(const char* name)
    {
        T* w = controls->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    // Empty if nothing is stored under the key, which lets a test tell an absent value from a
    // stored 0.
    std::optional<qint64> stored(const char* key) { return tp.settings.integerValue(QString::fromLatin1(key)); }
    void TearDown() override
    {
        // Must come before the base class destroys the game and state that the controls use.
        controls.reset();
        DashboardTest::TearDown();
    }
    std::unique_ptr<GameSettingsControls> controls;
};

TEST_F(GameSettingsControlsTest, RoundsFieldFiltersTypingAndAppliesOnReturn)
{
    make();
    auto& field = child<OutlinedTextField>("roundsField");
    QSignalSpy rebuilt(game.get(), &MemoryGame::bestTimeScoresChanged);
    QSignalSpy resized(controls.get(), &GameSettingsControls::windowSizeChangeRequested);

    field.clear();
    // Arrives key by key, so the letter is dropped while typing and the 3 lands directly after the
    // 2.
    QTest::keyClicks(&field, QStringLiteral("12a3"));
    EXPECT_EQ(field.text(), QStringLiteral("123"));
    EXPECT_EQ(state->roundsText(), QStringLiteral("123"));
    EXPECT_FALSE(stored("AmountRounds")) << "nothing is stored before Return";
    EXPECT_EQ(rebuilt.count(), 0);

    // The cursor sits between 1 and 2. The x is refused without moving it, and the 4 goes in
    // there, giving 1423 with the cursor at 2.
    field.setCursorPosition(1);
    QTest::keyClicks(&field, QStringLiteral("x4"));
    EXPECT_EQ(field.text(), QStringLiteral("1423"));
    EXPECT_EQ(field.cursorPosition(), 2) << "typing in the middle keeps the cursor there";

    // Return is what applies the text: 1423 is limited to 99, stored once and written back into
    // the field.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(stored("AmountRounds"), 99);
    EXPECT_EQ(field.text(), QStringLiteral("99"));
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(resized.count(), 1);

    // Zero and an empty field both end at the lower limit of 1. Typing an empty string sends no
    // keys, so the field stays cleared.
    for (const auto& [typed, expected] : QList<std::pair<QString, qint64>>{{QStringLiteral("0"), 1}, {QString(), 1}}) {
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, typed);
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(stored("AmountRounds"), expected) << typed.toStdString();
        EXPECT_EQ(field.text(), QString::number(expected));
    }
}

TEST_F(GameSettingsControlsTest, StepperStaysWithinOneToNinetyNine)
{
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 98);
    make();
    auto& up = child<QToolButton>("roundsUp");
    auto& down = child<QToolButton>("roundsDown");
    QSignalSpy resized(controls.get(), &GameSettingsControls::windowSizeChangeRequested);
    QSignalSpy rebuilt(game.get(), &MemoryGame::bestTimeScoresChanged);

    up.click();
    EXPECT_EQ(stored("AmountRounds"), 99);
    EXPECT_EQ(state->roundsText(), QStringLiteral("99"));
    EXPECT_FALSE(up.isEnabled());
    // The button is disabled at 99, and click() on a disabled button does nothing, so this adds
    // nothing to the counts below.
    up.click();
    EXPECT_EQ(stored("AmountRounds"), 99);

    // Changed behind the controls' back. The step down reaches 1, which shows that it starts from
    // the stored 2 and not from the 99 on screen.
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 2);
    down.click();
    EXPECT_EQ(stored("AmountRounds"), 1);
    EXPECT_FALSE(down.isEnabled());
    // Two steps took effect, 98 to 99 and 2 to 1, and each raised both signals once.
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(rebuilt.count(), 2);
}

TEST_F(GameSettingsControlsTest, StoredOutOfRangeValuesAreShownClampedAndNotRewritten)
{
    // Below the range, 0 is shown as layout 1, 4x3; above it, 9 is shown as layout 6, 8x5. The
    // stored numbers must survive merely being displayed.
    for (const auto& [storedCards, shown] : QList<std::pair<qint64, QString>>{{0, QStringLiteral("4x3")}, {9, QStringLiteral("8x5")}}) {
        tp.settings.setInteger(QStringLiteral("AmountCards"), storedCards);
        tp.settings.setInteger(QStringLiteral("AmountRounds"), 0);
        make();
        EXPECT_EQ(child<QComboBox>("layoutPicker").currentText(), shown);
        EXPECT_EQ(child<OutlinedTextField>("roundsField").text(), QStringLiteral("1"));
        EXPECT_EQ(stored("AmountCards"), storedCards);
        EXPECT_EQ(stored("AmountRounds"), 0);
        // Needed before the next pass, where make replaces the game these controls refer to.
        controls.reset();
    }
}

TEST_F(GameSettingsControlsTest, ChoosingALayoutStoresRebuildsAndAsksForTheWindowSize)
{
    make();
    auto& layout = child<QComboBox>("layoutPicker");
    EXPECT_EQ(layout.count(), 6);
    QSignalSpy resized(controls.get(), &GameSettingsControls::windowSizeChangeRequested);
    QSignalSpy rebuilt(game.get(), &MemoryGame::bestTimeScoresChanged);
    // The entry's value is the layout number as text, so "5" selects 7x4.
    choose(layout, QStringLiteral("5"));
    EXPECT_EQ(stored("AmountCards"), 5);
    EXPECT_EQ(layout.currentText(), QStringLiteral("7x4"));
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST_F(GameSettingsControlsTest, DeckEntriesListOwnedPremiumDecksFirstFromAFreshWalletRead)
{
    const QStringList base{QStringLiteral("70s"),       QStringLiteral("80s"),  QStringLiteral("Animals"),
                           QStringLiteral("Classic Cars"), QStringLiteral("Cyberpunk"), QStringLiteral("Kids"),
                           QStringLiteral("iPhoto"),    QStringLiteral("---"),  QStringLiteral("Custom Folder")};
    make();
    auto& decks = child<QComboBox>("deckPicker");
    EXPECT_EQ(entryValues(decks), base) << "no wallet: no premium entries and no divider";

    CreditsWalletPayload wallet;
    wallet.unlockedDecks = {PremiumDeckID::silver, PremiumDeckID::gold};
    const SecureCreditsStore store(tp.platform());
    // saveWallet returns something truthy on failure, so false means the wallet was written.
    ASSERT_FALSE(store.saveWallet(wallet));
    controls->refresh();
    // Gold comes before silver because the names are sorted. The divider appears along with the
    // premium entries.
    EXPECT_EQ(entryValues(decks),
              QStringList({QStringLiteral("Gold Exclusive"), QStringLiteral("Silver Exclusive"), QStringLiteral("---")}) + base);
    EXPECT_EQ(decks.itemText(0), L("premium_deck_gold"));
    EXPECT_EQ(decks.itemText(1), L("premium_deck_silver"));
    EXPECT_EQ(decks.itemText(decks.count() - 1), L("deck_custom_folder"));
    // Three entries were put in front, yet the selection still follows the stored value and not
    // its old index.
    EXPECT_EQ(decks.currentData().toString(), QStringLiteral("Cyberpunk"));

    // The entries come from the file, not from the model's copy.
    wallet.unlockedDecks.insert(PremiumDeckID::bronze);
    ASSERT_FALSE(store.saveWallet(wallet));
    // The model still knows of no unlocked deck, so the bronze entry found below can only come
    // from reading the wallet again.
    EXPECT_TRUE(game->unlockedPremiumDecks().isEmpty());
    controls->refresh();
    EXPECT_EQ(entryValues(decks).mid(0, 4), (QStringList{QStringLiteral("Bronze Exclusive"), QStringLiteral("Gold Exclusive"),
                                                          QStringLiteral("Silver Exclusive"), QStringLiteral("---")}));
    choose(decks, QStringLiteral("Silver Exclusive"));
    EXPECT_EQ(tp.settings.text(QStringLiteral("CardDeck")), QStringLiteral("Silver Exclusive"));
}

TEST_F(GameSettingsControlsTest, UnknownStoredDeckMarksNoEntryAndStaysStored)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Gold Exclusive"));
    make();
    // Gold is stored but no wallet owns it, so there is no entry to mark. Index -1 shows that the
    // picker does not fall back to another deck.
    EXPECT_EQ(child<QComboBox>("deckPicker").currentIndex(), -1);
    EXPECT_EQ(tp.settings.text(QStringLiteral("CardDeck")), QStringLiteral("Gold Exclusive"));
    // isHidden is used because the controls are not shown in these tests: isVisible would be false
    // for a panel that is merely waiting for its window.
    EXPECT_TRUE(child<QWidget>("photoSourcePanel").isHidden());
    EXPECT_TRUE(child<QWidget>("folderPanel").isHidden());
}

TEST_F(GameSettingsControlsTest, AlbumDeckShowsThePhotoLibraryWithTheAlbumChosen)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("iPhoto: Summer"));
    photos().addAlbum(QStringLiteral("Summer"), {});
    photos().addAlbum(QStringLiteral(" autumn "), {});
    make();
    auto& decks = child<QComboBox>("deckPicker");
    auto& sources = child<QComboBox>("photoSourcePicker");
    EXPECT_EQ(decks.currentData().toString(), QStringLiteral("iPhoto"));
    EXPECT_FALSE(child<QWidget>("photoSourcePanel").isHidden());
    // The title " autumn " is trimmed and sorts before Summer regardless of case. The stored value
    // carries the "iPhoto: " prefix, while the visible text is the title alone.
    EXPECT_EQ(entryValues(sources), (QStringList{QStringLiteral("iPhoto"), QStringLiteral("---"),
                                                  QStringLiteral("iPhoto: autumn"), QStringLiteral("iPhoto: Summer")}));
    EXPECT_EQ(sources.currentText(), QStringLiteral("Summer"));

    QSignalSpy rebuilt(game.get(), &MemoryGame::bestTimeScoresChanged);
    // The deck picker already stands on iPhoto because an album belongs to it, so choosing it
    // again must not widen the choice to the whole library.
    choose(decks, QStringLiteral("iPhoto"));
    EXPECT_EQ(tp.settings.text(QStringLiteral("CardDeck")), QStringLiteral("iPhoto: Summer")) << "the album is kept";
    choose(sources, QStringLiteral("iPhoto"));
    EXPECT_EQ(tp.settings.text(QStringLiteral("CardDeck")), QStringLiteral("iPhoto"));
    // Both choices rebuild the lists, including the one that left the stored deck unchanged.
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_EQ(photos().requests, 0);
}

TEST_F(GameSettingsControlsTest, WithoutPermissionOnlyTheWholeLibraryIsOfferedAndNothingIsAsked)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("iPhoto"));
    photos().addAlbum(QStringLiteral("Summer"), {});
    // The album exists in the fake library in each pass, so its absence from the list is due to
    // the permission status alone.
    for (auto status : {PhotoAuthorizationStatus::notDetermined, PhotoAuthorizationStatus::denied,
                        PhotoAuthorizationStatus::restricted}) {
        photos().status = status;
        make();
        EXPECT_EQ(entryValues(child<QComboBox>("photoSourcePicker")), QStringList{QStringLiteral("iPhoto")});
        controls.reset();
    }
    // Building the controls must not bring up a permission request.
    EXPECT_EQ(photos().requests, 0);
}

TEST_F(GameSettingsControlsTest, FolderFieldStoresEveryEditUntrimmedWithoutRebuilding)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Custom Folder"));
    make();
    EXPECT_FALSE(child<QWidget>("folderPanel").isHidden());
    auto& field = child<OutlinedTextField>("folderField");
    QSignalSpy rebuilt(game.get(), &MemoryGame::bestTimeScoresChanged);
    // The trailing space is kept in both places, as each key press stores the field's text exactly
    // as it stands.
    QTest::keyClicks(&field, QStringLiteral("/tmp "));
    EXPECT_EQ(tp.settings.text(QStringLiteral("CustomImageFolderPath")), QStringLiteral("/tmp "));
    EXPECT_EQ(state->customFolderPath(), QStringLiteral("/tmp "));
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(tp.settings.text(QStringLiteral("CustomImageFolderPath")), QStringLiteral("/tmp"));
    EXPECT_EQ(rebuilt.count(), 0);

    // Moves away and back, so the custom folder is really chosen anew; each of the two choices
    // counts as one rebuild.
    choose(child<QComboBox>("deckPicker"), QStringLiteral("Animals"));
    choose(child<QComboBox>("deckPicker"), QStringLiteral("Custom Folder"));
    EXPECT_EQ(rebuilt.count(), 2) << "choosing a deck entry rebuilds the lists";
}

TEST_F(GameSettingsControlsTest, FolderChooserStoresTheChosenPathAndCancelChangesNothing)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Custom Folder"));
    tp.settings.setText(QStringLiteral("CustomImageFolderPath"), QStringLiteral("/old"));
    make();
    auto cancel = std::make_unique<ScriptedFolderChooser>(std::nullopt);
    // Taken before the chooser is moved into the controls, since the pointer is empty afterwards.
    auto asked = cancel->asked;
    controls->setFolderChooser(std::move(cancel));
    child<QToolButton>("folderChooserButton").click();
    EXPECT_EQ(*asked, 1);
    EXPECT_EQ(tp.settings.text(QStringLiteral("CustomImageFolderPath")), QStringLiteral("/old"));
    EXPECT_EQ(child<OutlinedTextField>("folderField").text(), QStringLiteral("/old"));

    // Replaces the cancelling chooser, so the same button now leads to a chosen path, which
    // reaches both the settings and the field.
    controls->setFolderChooser(std::make_unique<ScriptedFolderChooser>(QStringLiteral("/home/pictures")));
    child<QToolButton>("folderChooserButton").click();
    EXPECT_EQ(tp.settings.text(QStringLiteral("CustomImageFolderPath")), QStringLiteral("/home/pictures"));
    EXPECT_EQ(child<OutlinedTextField>("folderField").text(), QStringLiteral("/home/pictures"));
}

TEST_F(GameSettingsControlsTest, ControlsClosedWhileTheFolderChooserIsOpenStoreNothing)
{
    tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Custom Folder"));
    tp.settings.setText(QStringLiteral("CustomImageFolderPath"), QStringLiteral("/old"));
    make();
    // The callback destroys the controls while their click handler is still waiting for the
    // answer. The path is returned all the same, and the handler must drop it.
    controls->setFolderChooser(
        std::make_unique<ReentrantFolderChooser>(QStringLiteral("/home/pictures"), [this] { controls.reset(); }));
    child<QToolButton>("folderChooserButton").click();
    // The button and its controls are gone by now, so the check looks at the settings alone.
    EXPECT_EQ(tp.settings.text(QStringLiteral("CustomImageFolderPath")), QStringLiteral("/old"));
}
