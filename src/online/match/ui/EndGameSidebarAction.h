#pragma once

#include <QWidget>

class ContentViewState;
class MemoryGame;
class QLabel;
class QPushButton;

// The sidebar's end-game block: the button that ends the running game and, after a finished online
// match while still in the room, the rematch request or the answer to the other player's request.
// Ending a local game goes to the model; online, a guest leaves the room (and may rejoin later) while
// the host ends the match and keeps the room.
class EndGameSidebarAction final : public QWidget {
    Q_OBJECT
public:
    EndGameSidebarAction(MemoryGame& game, ContentViewState& state, QWidget* parent = nullptr);

private:
    void endGame();
    // Accepting a request is asking for the rematch too.
    void requestRematch();
    void declineRematch();
    void refresh();

    MemoryGame& m_game;
    ContentViewState& m_state;

    QPushButton* m_endGameButton = nullptr;
    QWidget* m_rematchBlock = nullptr;
    QWidget* m_answerGroup = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_declineButton = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_requestButton = nullptr;
};
