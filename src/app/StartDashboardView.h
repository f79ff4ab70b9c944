#pragma once

#include <QWidget>

class ContentViewState;
class GameSettingsControls;
class HighlightedNameField;
class MemoryGame;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The main area while no game runs: settings and the players of the chosen mode, the online column,
// and the start area with its hint (or the last result) and the start button.
class StartDashboardView final : public QWidget {
    Q_OBJECT
public:
    StartDashboardView(MemoryGame& game, ContentViewState& state, QWidget* parent = nullptr);

    // The localisation key of the start hint.
    static QString startHintKey(const MemoryGame& game);

    GameSettingsControls* settingsControls() const { return m_settings; }
    // The online column's slot, filled by the online controls.
    QVBoxLayout* rightOnlineColumn() const { return m_onlineColumn; }

Q_SIGNALS:
    // The board size or the rounds changed: the window size should be applied again.
    void windowSizeChangeRequested();

private:
    QWidget* buildSettingsBlock();
    QWidget* buildSoloPanel();
    QWidget* buildVersusPanel();
    QWidget* buildActionButtons();
    void confirmResetHighscores();
    void refresh();

    MemoryGame& m_game;
    ContentViewState& m_state;

    GameSettingsControls* m_settings = nullptr;
    QCheckBox* m_versusCheckbox = nullptr;
    QWidget* m_soloPanel = nullptr;
    QWidget* m_versusPanel = nullptr;
    HighlightedNameField* m_soloName = nullptr;
    HighlightedNameField* m_playerOne = nullptr;
    HighlightedNameField* m_playerTwo = nullptr;
    QVBoxLayout* m_onlineColumn = nullptr;
    QLabel* m_winner = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_startButton = nullptr;
};
