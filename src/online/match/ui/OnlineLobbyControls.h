#pragma once

#include <QColor>
#include <QWidget>

class ContentViewState;
class HighlightedNameField;
class MemoryGame;
class QCheckBox;
class QLabel;
class QPushButton;

// The coloured dot beside the connection text.
class OnlineStatusLight final : public QWidget {
    Q_OBJECT
public:
    explicit OnlineStatusLight(QWidget* parent = nullptr);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// The online column of the start screen: the box with the name, connect/leave, rejoin, the room
// buttons and the invite code of this player's private room, and the online highscores button below.
// Connecting, disconnecting and leaving go through the model's bridge; rooms and the room list through
// its client. Without a bridge the actions stop after their local steps.
class OnlineLobbyControls final : public QWidget {
    Q_OBJECT
public:
    OnlineLobbyControls(MemoryGame& game, ContentViewState& state, QWidget* parent = nullptr);

private:
    // The actions of the buttons.
    void connectOrLeave();
    void rejoinMatch();
    void roomButtonAction();
    void openRooms();
    void openOnlineHighscores();

    // The alerts run modally; the action goes on only after they close.
    void showNameRequiredAlert();
    void showIPhotoOnlineNotSupportedAlert();
    void showCustomFolderOnlineNotSupportedAlert();

    QWidget* buildControls();
    void showWarning(const char* messageKey, const char* informativeKey);
    void refresh();

    MemoryGame& m_game;
    ContentViewState& m_state;

    HighlightedNameField* m_nameField = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_rejoinButton = nullptr;
    OnlineStatusLight* m_statusLight = nullptr;
    QLabel* m_statusText = nullptr;
    QCheckBox* m_privateRoom = nullptr;
    QPushButton* m_roomButton = nullptr;
    QPushButton* m_openRoomsButton = nullptr;
    QLabel* m_inviteLine = nullptr;
};
