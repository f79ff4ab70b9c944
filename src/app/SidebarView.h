#pragma once

#include <QPointer>
#include <QWidget>

class ContentViewState;
class MemoryGame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The left column: logo, players with scores or the solo clock (or the online block), credits with the
// power-ups, the store and achievements buttons and the end-game action. It changes nothing but the two
// sheet flags of the main view; the power-up and end-game buttons call the model.
class SidebarView final : public QWidget {
    Q_OBJECT
public:
    // The column is leftPanelWidth wide plus its leading padding.
    static constexpr int leadingPadding = 16;
    // How far the logo rises above the column into the header's clear area.
    static constexpr int logoRise = 50;

    SidebarView(MemoryGame& game, ContentViewState& state, QWidget* parent = nullptr);
    ~SidebarView() override;

    static bool canShowStoreButton(const MemoryGame& game);

    // The end-game block's place at the foot of the column.
    QVBoxLayout* endGameSidebarAction() const { return m_endGameSlot; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeLogo();
    void watchAncestors();

    MemoryGame& m_game;
    ContentViewState& m_state;

    QPointer<QLabel> m_logo;
    QList<QPointer<QWidget>> m_watched;
    QLabel* m_playerRows[2] = {nullptr, nullptr};
    QLabel* m_soloName = nullptr;
    QWidget* m_onlineBlock = nullptr;
    QLabel* m_onlineUsers = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_failedAttempts = nullptr;
    QWidget* m_credits = nullptr;
    QLabel* m_creditsBalance = nullptr;
    QWidget* m_extraTurnGroup = nullptr;
    QLabel* m_extraTurnCount = nullptr;
    QPushButton* m_extraTurnButton = nullptr;
    QLabel* m_extraTurnsActive = nullptr;
    QWidget* m_revealPairGroup = nullptr;
    QLabel* m_revealPairCount = nullptr;
    QPushButton* m_revealPairButton = nullptr;
    QPushButton* m_storeButton = nullptr;
    QPushButton* m_achievementsButton = nullptr;
    QVBoxLayout* m_endGameSlot = nullptr;
};
