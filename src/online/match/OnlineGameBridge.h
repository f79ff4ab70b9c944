#pragma once

#include <QObject>

class MemoryGame;

// Joins the online client to the game model.
class OnlineGameBridge final : public QObject {
    Q_OBJECT
public:
    explicit OnlineGameBridge(MemoryGame& memoryGame, QObject* parent = nullptr) : QObject(parent), m_memoryGame(&memoryGame) {}

private:
    MemoryGame* m_memoryGame; // the model owns the bridge
};
