#pragma once

#include <QWidget>

#include <memory>

class ContentViewState;
class FolderChooser;
class MemoryGame;
class OutlinedTextField;
class QComboBox;
class QLabel;
class QToolButton;

// The deck, board size and rounds choices of the start dashboard. Every choice is stored at once.
class GameSettingsControls final : public QWidget {
    Q_OBJECT
public:
    GameSettingsControls(MemoryGame& game, ContentViewState& state, QWidget* parent = nullptr);
    ~GameSettingsControls() override;

    void setFolderChooser(std::unique_ptr<FolderChooser> chooser);

    // Rebuilds the entries and shows the stored choices (also the stored round count).
    void refresh();

    void updatePrimaryDeck(const QString& deck);
    void updateIPhotoSource(const QString& source);
    void chooseCustomFolder();
    void updateAmountCards(qint64 layout);
    void updateAmountRoundsFromText(const QString& typed);
    void applyRoundsText();
    void updateAmountRounds(qint64 rounds);

Q_SIGNALS:
    // The board size or the rounds changed: the window size should be applied again.
    void windowSizeChangeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDeckEntries();
    void buildPhotoSourceEntries();
    void showStoredChoices();
    void storeFolderPath(const QString& path);

    MemoryGame& m_game;
    ContentViewState& m_state;
    std::unique_ptr<FolderChooser> m_folderChooser;

    QComboBox* m_deckPicker = nullptr;
    QWidget* m_photoPanel = nullptr;
    QComboBox* m_photoSourcePicker = nullptr;
    QWidget* m_folderPanel = nullptr;
    OutlinedTextField* m_folderField = nullptr;
    QToolButton* m_folderButton = nullptr;
    QComboBox* m_layoutPicker = nullptr;
    OutlinedTextField* m_roundsField = nullptr;
    QToolButton* m_roundsDown = nullptr;
    QToolButton* m_roundsUp = nullptr;
};
