#pragma once

#include "../bridge/BridgeTestSupport.h"

#include "app/ContentViewState.h"
#include "online/match/ui/EndGameSidebarAction.h"
#include "online/match/ui/OnlineLobbyControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <chrono>

using namespace std::chrono_literals;

// The online column and the end-game block side by side, on one model whose client talks to a fake
// server, and the main view's state they share.
class LobbyTest : public OnlineModelTest {
protected:
    void SetUp() override
    {
        OnlineModelTest::SetUp();
        state = std::make_unique<ContentViewState>(tp.settings);
        window = std::make_unique<QWidget>();
        controls = new OnlineLobbyControls(*game, *state, window.get());
        endGame = new EndGameSidebarAction(*game, *state, window.get());
        endGame->move(0, 400);
        window->resize(420, 700);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        state.reset();
        OnlineModelTest::TearDown();
    }

    template <typename T> T& child(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return *w;
    }
    QPushButton& button(const char* name) { return child<QPushButton>(name); }
    bool shown(const char* name) { return child<QWidget>(name).isVisible(); }
    bool enabled(const char* name) { return child<QWidget>(name).isEnabled(); }
    QString text(const char* name) { return button(name).text(); }
    void click(const char* name)
    {
        QPushButton& b = button(name);
        ASSERT_TRUE(b.isVisible() && b.isEnabled()) << name;
        b.click();
        deliver();
    }

    void typeOnlineName(const QString& name) { state->setOnlinePlayerName(name); }
    void lobbyLists(const QList<RoomListEntry>& rooms) { serverSends(ServerMessage::roomsList({rooms, 2})); }
    static RoomListEntry lobbyRoom(const QString& code, const QString& host, bool isPrivate = false)
    {
        RoomListEntry room;
        room.roomCode = code;
        room.hostName = host;
        room.playerCount = 2;
        room.maxPlayers = 2;
        room.isPrivate = isPrivate;
        return room;
    }
    // This player created ROOM1 (with an invite code when private), forgetting what was sent.
    void createdRoom(bool isPrivate, const QString& inviteCode = QString())
    {
        serverSends(ServerMessage::roomCreated({QStringLiteral("ROOM1"), QUuid::createUuid(), QUuid::createUuid(),
                                                isPrivate,
                                                inviteCode.isEmpty() ? std::nullopt : std::optional(inviteCode)}));
        transport->sent.clear();
    }
    // A match of Ada and Bob in ROOM1, running or finished, with the players asking for a rematch.
    void matchGoes(bool finished = false, const QList<qint64>& rematch = {})
    {
        VisibleGameState state = matchState(hiddenBoard());
        state.finished = finished;
        state.rematchRequestedPlayerIndices = rematch;
        serverSends(ServerMessage::stateUpdate(state));
        transport->sent.clear();
    }
    // The payload of the last message sent that carries one of this kind.
    template <typename Payload> std::optional<Payload> lastSent()
    {
        const QList<ClientMessage> messages = sentMessages();
        for (auto it = messages.crbegin(); it != messages.crend(); ++it)
            if (const Payload* payload = it->template payloadIf<Payload>())
                return *payload;
        return std::nullopt;
    }

    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<QWidget> window;
    OnlineLobbyControls* controls = nullptr;
    EndGameSidebarAction* endGame = nullptr;
};
