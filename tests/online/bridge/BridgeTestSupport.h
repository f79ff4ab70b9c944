/*
 * Runs a real model whose bridge speaks over a fake transport, so that a test can play the server
 * by hand. A test hands a ServerMessage to the transport, lets the posted deliveries run, and then
 * reads the model, the recorded sounds or the frames the client wrote. The fixture writes its
 * temporary resources and settings before it makes the model, then swaps the transport in. The raw
 * transport pointer belongs to the current bridge, so a test that replaces the model has to fetch
 * it again.
 */
#pragma once

#include "../clientflow/ClientTestSupport.h"

#include "model/MemoryGame.h"
#include "online/client/OnlineGameClient.h"
#include "online/client/OnlineProtocol.h"
#include "online/match/OnlineGameBridge.h"
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

// Puts the model into states directly that a test would otherwise have to reach through a whole
// match, a purchase or a chat, and reads its clock from inside.
struct MemoryGameOnlineTestAccess {
    // The model's bridge, made again over a fake transport (the one the model made talks to no one).
    static FakeTransport& useFakeTransport(MemoryGame& game)
    {
        // The reference is taken before the pointer is moved; the object stays where it is on the
        // heap, so the reference holds for as long as the new bridge's client keeps the transport.
        auto transport = std::make_unique<FakeTransport>();
        FakeTransport& fake = *transport;
        // The new bridge is built completely before the assignment destroys the one it replaces,
        // so for a moment two bridges exist for the same model.
        game.m_onlineBridge = std::make_unique<OnlineGameBridge>(game, std::move(transport));
        return fake;
    }
    static void setGameMode(MemoryGame& game, GameMode mode) { game.setGameMode(mode); }
    static void setConnection(MemoryGame& game, const OnlineConnectionState& state)
    {
        game.setOnlineConnectionState(state);
    }
    static void setChat(MemoryGame& game, const QList<OnlineChatEntry>& lines) { game.setOnlineChatMessages(lines); }
    static void setAwaitingExtraTurn(MemoryGame& game) { game.setIsAwaitingExtraTurnActivationConfirmation(true); }
    static void setPowerups(MemoryGame& game, qint64 each)
    {
        game.setPurchasedPowerups({{PowerupID::extraTurn, each}, {PowerupID::revealPair, each}});
    }
    // Sets the clock and its flag together, because a stopped match is expected to clear both.
    static void startGameTimer(MemoryGame& game)
    {
        game.startTimer();
        game.m_timerStarted = true;
    }
    static bool timerRuns(const MemoryGame& game) { return game.m_timer.has_value(); }
    static bool timerStarted(const MemoryGame& game) { return game.m_timerStarted; }
};

// Every text shows its key and the arguments it was filled with, so tests see which were passed.
class ArgumentEchoTranslator final : public QTranslator {
public:
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        // The placeholders stay in the text for the caller to fill. One argument "Bob" for the key
        // "server_turn" gives "server_turn[Bob|%2|%3]", so a missing argument is as visible as a
        // passed one.
        return QString::fromUtf8(sourceText) + QStringLiteral("[%1|%2|%3]");
    }
    // A QTranslator with nothing loaded counts as empty to Qt, but this one answers from code and
    // has to say that it has texts.
    bool isEmpty() const override { return false; }
};

// Expected texts take the same way through Localization and the installed translator as the
// model's own, so tests compare keys and arguments instead of wording.
inline QString L(const char* key, const QStringList& arguments = {})
{
    return Localization::format(QString::fromLatin1(key), arguments);
}

// A small picture whose red value tells which one it is.
inline QImage numberedPicture(int number)
{
    // The number has to lie between 0 and 255, since it is used as a colour channel and its
    // complement as another. Number 7 gives red 7 and green 248.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(number, 255 - number, 90));
    return image;
}

// Reads back what numberedPicture() stored; -1 cannot be mistaken for a picture because red is
// never negative.
inline int pictureNumber(const QImage& image)
{
    return image.isNull() ? -1 : image.pixelColor(0, 0).red();
}

// A model on fakes whose bridge's client speaks over a fake transport; resources in a temporary
// folder: Cards/Animals/ with numbered pictures "p00.png", ... and the sound files.
class OnlineModelTest : public ::testing::Test {
protected:
    // The files run from p00.png to p24.png, so index 24 is the last that a key can reach.
    static constexpr int deckPictures = 25;

    void SetUp() override
    {
        QCoreApplication::installTranslator(&translator);
        ASSERT_TRUE(resources.isValid());
        tp.setResourcesRoot(resources.path());
        writeDeck(QStringLiteral("Animals"), deckPictures);
        QDir().mkpath(resources.filePath(QStringLiteral("Sounds")));
        // Empty files are enough, because the tests look only at the paths recorded by the fake
        // player.
        for (const char* name :
             {"card_flip", "card_done", "card_reset", "done", "revanche_request", "message_received"}) {
            QFile sound(resources.filePath(QStringLiteral("Sounds/%1.mp3").arg(QString::fromLatin1(name))));
            ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        }
        // With the sound settings on, a sound that stays away is due to the rule under test and
        // not to a switch.
        for (const char* key : {"PlaySounds", "PlaySoundsCardFlip", "PlaySoundsCardReset", "PlaySoundsCardDone",
                                "PlaySoundsGameDone", "PlaySoundsMessageReceived", "PlaySoundsRematchRequest"})
            tp.settings.setInteger(QString::fromLatin1(key), 1);
        tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Animals"));
        game = std::make_unique<MemoryGame>(tp.platform());
        transport = &MemoryGameOnlineTestAccess::useFakeTransport(*game);
        // Lets the new bridge's first values arrive now; otherwise they would land in the middle
        // of a test and overwrite what it had set.
        deliver();
    }
    void TearDown() override
    {
        // The model goes first, while the translator and the platform fakes are still there. The
        // transport pointer is stale from here on.
        game.reset();
        QCoreApplication::removeTranslator(&translator);
    }

    void writeDeck(const QString& deck, int count)
    {
        const QString folder = resources.filePath(QStringLiteral("Cards/") + deck);
        QDir().mkpath(folder);
        // Two digits keep the order by name equal to the order by number: 4 becomes "p04.png",
        // which sorts before "p10.png".
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                numberedPicture(i).save(QStringLiteral("%1/p%2.png").arg(folder).arg(i, 2, 10, QLatin1Char('0'))));
    }

    // Looked up anew on each call, so it stays right after a test has replaced the model.
    OnlineGameBridge& bridge() { return *game->onlineBridge(); }
    OnlineGameClient& client() { return bridge().client(); }

    // The turns of the main loop on which the bridge's subscriptions deliver.
    static void deliver()
    {
        // Repeated so that work posted by one delivery has run as well before the test looks.
        // Timers are not driven here; pauses pass only through the fake scheduler.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::sendPostedEvents();
    }
    void serverSends(const ServerMessage& message)
    {
        transport->deliver(message);
        deliver();
    }
    // Connected as `name` and acknowledged, with the frames sent so far forgotten.
    void connectAs(const QString& name = QStringLiteral("Ada"))
    {
        // Keeps the order of a real connection: the address is opened, the socket comes up, the
        // server acknowledges. The list_rooms frames this causes are among those cleared at the
        // end.
        bridge().connect(QUrl(QStringLiteral("wss://game.test/ws")), name);
        deliver();
        Q_EMIT transport->opened();
        serverSends(ServerMessage::helloAck({QStringLiteral("1.0"), QUuid::createUuid(), {}}));
        transport->sent.clear();
    }
    // Only the server's answer is played; the client never asked to join, so a test starts in the
    // room with no frames recorded.
    void joinRoom(const QString& roomCode = QStringLiteral("ROOM1"),
                  const QStringList& players = {QStringLiteral("Ada"), QStringLiteral("Bob")})
    {
        serverSends(ServerMessage::roomJoined({roomCode, players, std::nullopt, std::nullopt, false}));
        transport->sent.clear();
    }

    QList<ClientMessage> sentMessages() const
    {
        QList<ClientMessage> out;
        // A frame that cannot be decoded fails the test but is left out of the result, so the list
        // can be shorter than the frames sent.
        for (const QString& text : transport->sent) {
            ProtocolResult<ClientMessage> decoded = decodeClientMessage(text.toUtf8());
            EXPECT_TRUE(decoded.ok()) << text.toStdString();
            if (decoded)
                out.append(std::move(decoded).value());
        }
        return out;
    }
    QStringList sentTypes() const
    {
        QStringList out;
        for (const ClientMessage& message : sentMessages())
            out.append(ClientMessage::rawValue(message.type()));
        return out;
    }
    // The sound files played, by name.
    QStringList soundsPlayed() const
    {
        QStringList names;
        for (const FakeSounds::Played& played : tp.sounds.played)
            names.append(QFileInfo(played.filePath).completeBaseName());
        return names;
    }

    // A running match of Ada and Bob in ROOM1 on the Animals deck, with Ada to move.
    static VisibleGameState matchState(const QList<VisibleCardState>& cards = {})
    {
        VisibleGameState state;
        state.roomCode = QStringLiteral("ROOM1");
        state.players = {QStringLiteral("Ada"), QStringLiteral("Bob")};
        state.currentPlayerIndex = 0;
        state.round = 1;
        state.maxRounds = 3;
        state.deckName = QStringLiteral("Animals");
        state.deckSize = 1;
        state.messageKey = QStringLiteral("server_turn");
        state.cards = cards;
        state.scores = {0, 0};
        return state;
    }
    // A card without a key is one whose picture the server has not told.
    static VisibleCardState card(qint64 id, bool faceUp = false, bool matched = false,
                                 std::optional<QString> key = std::nullopt)
    {
        return {id, faceUp, matched, std::move(key)};
    }
    // Twelve face-down cards without keys.
    static QList<VisibleCardState> hiddenBoard()
    {
        QList<VisibleCardState> cards;
        for (qint64 id = 0; id < 12; ++id)
            cards.append(card(id));
        return cards;
    }

    ArgumentEchoTranslator translator;
    TestPlatform tp;
    QTemporaryDir resources;
    // Declared after the translator, platform and resources, so it is destroyed before them even
    // when TearDown has not run.
    std::unique_ptr<MemoryGame> game;
    FakeTransport* transport = nullptr; // owned by the bridge's client
};
