/*
 * Builds the settings column and keeps its widgets in step with the stored settings. A picker or
 * step button calls an update method, which writes the setting, reloads the highscores and lets
 * showStoredChoices() read the settings back into the widgets. The two text fields follow
 * ContentViewState through its change signals instead, and typed rounds stay there until Return is
 * pressed. Entries have to be built before showStoredChoices() runs, because it selects by
 * searching them for the stored values.
 */
#include "app/GameSettingsControls.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "app/FolderChooser.h"
#include "app/GameSettingsRules.h"
#include "app/OutlinedTextField.h"
#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "platform/PhotoLibrary.h"
#include "platform/Settings.h"
#include "results/SecureCreditsStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rules = GameSettingsRules;

namespace {
// Returns the inner layout, already added to parent, so that the caller can append widgets below
// the label.
QVBoxLayout* section(QVBoxLayout* parent, const char* labelKey, int labelSize)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(6);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(DashboardStyle::plainLabel(Localization::text(labelKey), DashboardStyle::font(labelSize, QFont::DemiBold)));
    parent->addLayout(box);
    return box;
}

QComboBox* picker(int width)
{
    auto* combo = new QComboBox;
    combo->setFixedWidth(width);
    combo->setFont(DashboardStyle::font(13));
    return combo;
}

QToolButton* stepButton(const QString& text)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setFont(DashboardStyle::font(16, QFont::DemiBold));
    button->setFixedSize(36, 30);
    // Holding the button repeats clicked, so each repeat runs a full updateAmountRounds() step
    // until the button is disabled at its limit.
    button->setAutoRepeat(true);
    DashboardStyle::styleBorderedButton(*button);
    // Appended, not assigned, so the shared style stays and this later rule overrides its padding.
    button->setStyleSheet(button->styleSheet() + QStringLiteral("QToolButton { padding: 0px; }"));
    return button;
}
} // namespace

// Creates and connects all widgets first and fills them through refresh() at the end, since that
// call touches the pickers, both panels and the step buttons. The game and the state are held by
// reference and must outlive this widget.
GameSettingsControls::GameSettingsControls(MemoryGame& game, ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_state(state)
    , m_folderChooser(std::make_unique<DialogFolderChooser>())
{
    setFixedWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Deck section with its two optional panels.
    QVBoxLayout* deck = section(column, "game_settings_deck_label", 14);
    m_deckPicker = picker(320);
    m_deckPicker->setObjectName(QStringLiteral("deckPicker"));
    deck->addWidget(m_deckPicker);

    m_photoPanel = new QWidget;
    m_photoPanel->setObjectName(QStringLiteral("photoSourcePanel"));
    m_photoPanel->setFixedWidth(320);
    auto* photo = new QVBoxLayout(m_photoPanel);
    photo->setContentsMargins(0, 0, 0, 0);
    photo->setSpacing(6);
    photo->addWidget(DashboardStyle::plainLabel(Localization::text("iphoto_source_label"), DashboardStyle::font(13, QFont::DemiBold)));
    m_photoSourcePicker = picker(320);
    m_photoSourcePicker->setObjectName(QStringLiteral("photoSourcePicker"));
    photo->addWidget(m_photoSourcePicker);
    deck->addWidget(m_photoPanel);

    m_folderPanel = new QWidget;
    m_folderPanel->setObjectName(QStringLiteral("folderPanel"));
    m_folderPanel->setFixedWidth(320);
    auto* folder = new QVBoxLayout(m_folderPanel);
    folder->setContentsMargins(0, 0, 0, 0);
    folder->setSpacing(6);
    folder->addWidget(DashboardStyle::plainLabel(Localization::text("custom_folder_path_label"), DashboardStyle::font(13, QFont::DemiBold)));
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(8);
    m_folderField = new OutlinedTextField;
    m_folderField->setObjectName(QStringLiteral("folderField"));
    m_folderField->setFont(DashboardStyle::font(13));
    // 276 for the field, 8 for the spacing and 32 for the button make 316, which fits the panel's
    // 320.
    m_folderField->setFixedWidth(276);
    folderRow->addWidget(m_folderField);
    m_folderButton = new QToolButton;
    m_folderButton->setObjectName(QStringLiteral("folderChooserButton"));
    const QPixmap folderIcon = DashboardStyle::symbol(game.platform().resources, QStringLiteral("folder"), 20,
                                                      palette().color(QPalette::ButtonText), devicePixelRatioF());
    // The style's own directory icon is used when the symbol comes back null.
    m_folderButton->setIcon(folderIcon.isNull() ? style()->standardIcon(QStyle::SP_DirIcon) : QIcon(folderIcon));
    m_folderButton->setFixedSize(32, 32);
    DashboardStyle::styleBorderedButton(*m_folderButton);
    m_folderButton->setStyleSheet(m_folderButton->styleSheet() + QStringLiteral("QToolButton { padding: 0px; }"));
    m_folderButton->setIconSize(QSize(20, 20));
    folderRow->addWidget(m_folderButton, 0, Qt::AlignVCenter);
    folderRow->addStretch();
    folder->addLayout(folderRow);
    deck->addWidget(m_folderPanel);

    QVBoxLayout* layout = section(column, "game_settings_cards_label", 14);
    m_layoutPicker = picker(320);
    m_layoutPicker->setObjectName(QStringLiteral("layoutPicker"));
    // The item data is the stored layout number, by which showStoredChoices() finds the entry
    // again.
    for (qint64 n = 1; n <= 6; ++n)
        m_layoutPicker->addItem(Rules::layoutText(n), n);
    layout->addWidget(m_layoutPicker);

    QVBoxLayout* rounds = section(column, "game_settings_rounds_label", 14);
    auto* roundsRow = new QHBoxLayout;
    roundsRow->setSpacing(10);
    m_roundsField = new OutlinedTextField;
    m_roundsField->setObjectName(QStringLiteral("roundsField"));
    m_roundsField->setFont(DashboardStyle::font(14, QFont::DemiBold));
    m_roundsField->setAlignment(Qt::AlignCenter);
    m_roundsField->setFixedWidth(72);
    roundsRow->addWidget(m_roundsField, 0, Qt::AlignVCenter);
    auto* stepper = new QWidget;
    stepper->setFixedWidth(110);
    auto* stepperRow = new QHBoxLayout(stepper);
    stepperRow->setContentsMargins(0, 0, 0, 0);
    stepperRow->setSpacing(4);
    m_roundsDown = stepButton(QStringLiteral("−"));
    m_roundsDown->setObjectName(QStringLiteral("roundsDown"));
    m_roundsUp = stepButton(QStringLiteral("+"));
    m_roundsUp->setObjectName(QStringLiteral("roundsUp"));
    stepperRow->addWidget(m_roundsDown);
    stepperRow->addWidget(m_roundsUp);
    stepperRow->addStretch();
    roundsRow->addWidget(stepper, 0, Qt::AlignVCenter);
    roundsRow->addStretch();
    rounds->addLayout(roundsRow);

    // activated is emitted for the player's choices only. With currentIndexChanged, rebuilding the
    // entries or calling setCurrentIndex() would write settings back.
    connect(m_deckPicker, &QComboBox::activated, this,
            [this](int index) { updatePrimaryDeck(m_deckPicker->itemData(index).toString()); });
    connect(m_photoSourcePicker, &QComboBox::activated, this,
            [this](int index) { updateIPhotoSource(m_photoSourcePicker->itemData(index).toString()); });
    // textEdited leaves out changes made by the program, so showing a value from the state does
    // not come back as an edit.
    connect(m_folderField, &QLineEdit::textEdited, this, &GameSettingsControls::storeFolderPath);
    connect(m_folderButton, &QToolButton::clicked, this, &GameSettingsControls::chooseCustomFolder);
    connect(m_layoutPicker, &QComboBox::activated, this,
            [this](int index) { updateAmountCards(m_layoutPicker->itemData(index).toLongLong()); });
    connect(m_roundsField, &QLineEdit::textEdited, this, &GameSettingsControls::updateAmountRoundsFromText);
    connect(m_roundsField, &QLineEdit::returnPressed, this, &GameSettingsControls::applyRoundsText);
    // Steps count from the stored rounds, not from the text in the field: with 5 stored and 12
    // typed but not applied, this gives 4.
    connect(m_roundsDown, &QToolButton::clicked, this,
            [this] { updateAmountRounds(Rules::currentRounds(m_game.platform().settings) - 1); });
    connect(m_roundsUp, &QToolButton::clicked, this,
            [this] { updateAmountRounds(Rules::currentRounds(m_game.platform().settings) + 1); });

    connect(&m_state, &ContentViewState::roundsTextChanged, this, [this] { m_roundsField->showValue(m_state.roundsText()); });
    connect(&m_state, &ContentViewState::customFolderPathChanged, this,
            [this] { m_folderField->showValue(m_state.customFolderPath()); });
    // The whole panel is locked while a game is active. When the game ends, refresh() brings the
    // entries and choices up to date.
    connect(&m_game, &MemoryGame::isGameActiveChanged, this, [this] {
        setEnabled(!m_game.isGameActive());
        if (!m_game.isGameActive())
            refresh();
    });
    // Clearing the deck entries loses the selection, so the stored choices must be shown again
    // afterwards.
    connect(&m_game, &MemoryGame::unlockedPremiumDecksChanged, this, [this] {
        buildDeckEntries();
        showStoredChoices();
    });

    // The signals connected above report later changes only, so the first values are shown by
    // hand.
    m_roundsField->showValue(m_state.roundsText());
    m_folderField->showValue(m_state.customFolderPath());
    setEnabled(!m_game.isGameActive());
    refresh();
}

// Defined here because the header only declares FolderChooser, and unique_ptr needs the complete
// type to delete it.
GameSettingsControls::~GameSettingsControls() = default;

// Takes ownership and destroys the previous chooser. With a null chooser, chooseCustomFolder()
// does nothing.
void GameSettingsControls::setFolderChooser(std::unique_ptr<FolderChooser> chooser)
{
    m_folderChooser = std::move(chooser);
}

// Puts the stored round count back into the text, so digits that were typed but not applied with
// Return are dropped.
void GameSettingsControls::refresh()
{
    buildDeckEntries();
    buildPhotoSourceEntries();
    m_state.setRoundsText(QString::number(Rules::currentRounds(m_game.platform().settings)));
    showStoredChoices();
}

void GameSettingsControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns. A refresh then would discard a round count still being typed.
    if (!event->spontaneous())
        refresh();
}

// Lists owned premium decks, base decks and the custom folder, with separators between the groups.
// The text is the display name and the data is the name written to the settings. The caller must
// run showStoredChoices() afterwards to restore the selection.
void GameSettingsControls::buildDeckEntries()
{
    m_deckPicker->clear();
    // A fresh read of the wallet each time, as the player may have bought a deck since.
    const QStringList premium =
        Rules::premiumDeckNames(SecureCreditsStore(m_game.platform()).loadWallet().unlockedDecks);
    for (const QString& deck : premium)
        m_deckPicker->addItem(Rules::displayDeckName(deck), deck);
    // Without this check, a player who owns no premium deck would see a separator at the top of
    // the list.
    if (!premium.isEmpty())
        m_deckPicker->insertSeparator(m_deckPicker->count());
    for (const QString& deck : Rules::baseCardDecks())
        m_deckPicker->addItem(Rules::displayDeckName(deck), deck);
    m_deckPicker->insertSeparator(m_deckPicker->count());
    m_deckPicker->addItem(Localization::text("deck_custom_folder"), Rules::customFolderDeck);
}

// The whole library is offered in every case, and albums follow when they may be listed. An
// album's data is the prefix plus its title, so "Summer" is stored as "iPhoto: Summer". Two albums
// with the same title share that data, and the picker then marks the first.
void GameSettingsControls::buildPhotoSourceEntries()
{
    m_photoSourcePicker->clear();
    m_photoSourcePicker->addItem(Localization::text("iphoto_library_option"), Rules::photoLibraryDeck);
    const PhotoLibrary& photos = m_game.platform().photos;
    // Only the remembered answer is read: this panel never asks for permission.
    if (!Rules::albumsMayBeListed(photos.authorizationStatus()))
        return;
    const QStringList titles = Rules::sortedAlbumTitles(photos.albums());
    if (titles.isEmpty())
        return;
    m_photoSourcePicker->insertSeparator(m_photoSourcePicker->count());
    for (const QString& title : titles)
        m_photoSourcePicker->addItem(title, Rules::photoAlbumPrefix + title);
}

// Copies the settings into the widgets and stores nothing. At most one of the two optional panels
// is visible afterwards.
void GameSettingsControls::showStoredChoices()
{
    const Settings& settings = m_game.platform().settings;
    const QString deck = Rules::selectedPrimaryDeck(settings);
    // A stored deck that matches no entry stays stored; the picker then marks none.
    m_deckPicker->setCurrentIndex(m_deckPicker->findData(deck));
    m_photoPanel->setVisible(deck == Rules::photoLibraryDeck);
    m_folderPanel->setVisible(deck == Rules::customFolderDeck);
    m_photoSourcePicker->setCurrentIndex(m_photoSourcePicker->findData(Rules::selectedIPhotoSource(settings)));
    m_layoutPicker->setCurrentIndex(m_layoutPicker->findData(Rules::currentLayout(settings)));
    const qint64 rounds = Rules::currentRounds(settings);
    // At 1 the minus button is disabled and at 99 the plus button, which also ends a running
    // auto-repeat.
    m_roundsDown->setEnabled(rounds > Rules::minRounds);
    m_roundsUp->setEnabled(rounds < Rules::maxRounds);
}

// One settings key holds both the deck and the photo source. Choosing the photo deck while
// "iPhoto: Summer" is stored writes that album back, while coming from another deck writes the
// whole library.
void GameSettingsControls::updatePrimaryDeck(const QString& deck)
{
    Settings& settings = m_game.platform().settings;
    if (deck == Rules::photoLibraryDeck) {
        // Keeps an album already chosen.
        settings.setText(Rules::cardDeckKey, Rules::selectedIPhotoSource(settings));
        // Albums or permission may have changed since the last build, and the entries must be in
        // place before showStoredChoices() searches them.
        buildPhotoSourceEntries();
    } else {
        settings.setText(Rules::cardDeckKey, deck);
    }
    m_game.reloadHighscoresForCurrentSettings();
    showStoredChoices();
}

// source is a complete stored value from the entry's data, the library name or the prefix plus a
// title, and it replaces the deck setting.
void GameSettingsControls::updateIPhotoSource(const QString& source)
{
    m_game.platform().settings.setText(Rules::cardDeckKey, source);
    m_game.reloadHighscoresForCurrentSettings();
    showStoredChoices();
}

// Runs for each edit and after the folder dialog. The field follows through
// customFolderPathChanged, so a path from the dialog appears without being set here.
void GameSettingsControls::storeFolderPath(const QString& path)
{
    m_state.setCustomFolderPath(path);
    m_game.platform().settings.setText(Rules::customImageFolderPathKey, path);
}

void GameSettingsControls::chooseCustomFolder()
{
    if (!m_folderChooser)
        return;
    // The dialog runs its own event loop, during which this view may be destroyed.
    const QPointer<GameSettingsControls> self(this);
    const std::optional<QString> chosen = m_folderChooser->chooseDirectory(window());
    // self is tested first, because storeFolderPath() uses members that are gone if the view was
    // destroyed during the dialog.
    if (self && chosen)
        storeFolderPath(*chosen);
}

// A layout below 1 is stored as 1 and one above 6 as 6. The signal comes last, so a slot that
// reads the settings finds the new size.
void GameSettingsControls::updateAmountCards(qint64 layout)
{
    m_game.platform().settings.setInteger(Rules::amountCardsKey, std::clamp<qint64>(layout, 1, 6));
    m_game.reloadHighscoresForCurrentSettings();
    showStoredChoices();
    Q_EMIT windowSizeChangeRequested();
}

// Cleans the text on each edit but stores no setting. With "1a2" typed and the cursor behind the
// "a", the kept text is "12" and the part before the cursor filters to "1", so the cursor goes to
// 1.
void GameSettingsControls::updateAmountRoundsFromText(const QString& typed)
{
    const QString kept = Rules::filterRoundsText(typed);
    // The cursor stays behind the last kept character typed before it.
    const int cursor = int(Rules::filterRoundsText(typed.left(m_roundsField->cursorPosition())).size());
    // The cursor had to be worked out before this call, as roundsTextChanged can replace the
    // field's text and move it.
    m_state.setRoundsText(kept);
    // Typing a letter behind "12" leaves the kept text at "12", so the state may have no change to
    // signal. The field is therefore corrected directly.
    m_roundsField->showValue(kept);
    m_roundsField->setCursorPosition(cursor);
}

// The state holds the filtered text: "150" is applied as 99 and an empty text as 1.
void GameSettingsControls::applyRoundsText()
{
    updateAmountRounds(Rules::roundsFromText(m_state.roundsText()));
}

// The step buttons and the Return key both end here. The clamped count goes into the setting and
// the text alike, so stepping to 0 or 100 stores and shows 1 or 99.
void GameSettingsControls::updateAmountRounds(qint64 rounds)
{
    const qint64 clamped = Rules::clampRounds(rounds);
    m_game.platform().settings.setInteger(Rules::amountRoundsKey, clamped);
    m_state.setRoundsText(QString::number(clamped));
    m_roundsField->showValue(m_state.roundsText());
    m_game.reloadHighscoresForCurrentSettings();
    showStoredChoices();
    Q_EMIT windowSizeChangeRequested();
}
