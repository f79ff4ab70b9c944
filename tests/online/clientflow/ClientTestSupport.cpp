/*
 * Provides the fixture and recorders that the client tests share. The fixture hands the client a
 * fake transport and keeps a raw pointer to it, so a test plays the server by delivering messages
 * and then reads the frames the client sent back. The connect and join helpers clear those frames
 * at the end, so a test sees only the replies to its own messages. The recorders tap the client's
 * change signals and Qt's message handler.
 */
#include "ClientTestSupport.h"

// chopped(7) cuts the trailing "Changed", so roomCodeChanged is recorded as roomCode. m_context is
// the receiver, so the connections end with the recorder.
#define VELQUORIN_RECORD(signal) \
    QObject::connect(&client, &OnlineGameClient::signal, &m_context, [this] { names.append(QStringLiteral(#signal).chopped(7)); })

ChangeRecorder::ChangeRecorder(OnlineGameClient& client)
{
    VELQUORIN_RECORD(connectionStateChanged);
    VELQUORIN_RECORD(roomCodeChanged);
    VELQUORIN_RECORD(playerIdChanged);
    VELQUORIN_RECORD(rejoinTokenChanged);
    VELQUORIN_RECORD(gameStateChanged);
    VELQUORIN_RECORD(lastErrorChanged);
    VELQUORIN_RECORD(playersInRoomChanged);
    VELQUORIN_RECORD(availableRoomsChanged);
    VELQUORIN_RECORD(connectedUserCountChanged);
    VELQUORIN_RECORD(chatMessagesChanged);
    VELQUORIN_RECORD(currentRoomIsPrivateChanged);
    VELQUORIN_RECORD(currentInviteCodeChanged);
}
#undef VELQUORIN_RECORD

ConsoleCapture::ConsoleCapture()
{
    lines().clear();
    // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing and
    // writes to the static list instead. Messages of other categories are swallowed while this
    // handler is installed.
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (context.category && QByteArray(context.category) == "velquorin")
            lines().append(message);
    });
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList& ConsoleCapture::lines()
{
    static QStringList collected;
    return collected;
}

const QUuid ClientTest::connectionId = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));

ClientTest::ClientTest()
{
    auto transport = std::make_unique<FakeTransport>();
    // Must be read before the move below, which leaves the local pointer empty.
    m_transport = transport.get();
    m_client = std::make_unique<OnlineGameClient>(test.secrets, test.scheduler, test.alerts, std::move(transport));
}

void ClientTest::connectAndAck(const QString& name)
{
    client().connect(QUrl(QStringLiteral("ws://127.0.0.1:1/ws")), name);
    Q_EMIT transport().opened();
    transport().deliver(ServerMessage::helloAck({QStringLiteral("1.0"), connectionId, {}}));
    forgetSent();
}

void ClientTest::joinRoom(const QString& roomCode, const QStringList& players)
{
    transport().deliver(ServerMessage::roomJoined({roomCode, players, std::nullopt, std::nullopt, false}));
    forgetSent();
}

QList<ClientMessage> ClientTest::sentMessages() const
{
    QList<ClientMessage> out;
    for (const QString& text : m_transport->sent) {
        // A frame that does not decode fails the test but is left out, so the result can be
        // shorter than the list of sent frames.
        ProtocolResult<ClientMessage> decoded = decodeClientMessage(text.toUtf8());
        EXPECT_TRUE(decoded.ok()) << text.toStdString();
        if (decoded)
            out.append(std::move(decoded).value());
    }
    return out;
}

QStringList ClientTest::sentTypes() const
{
    QStringList out;
    for (const ClientMessage& message : sentMessages())
        out.append(ClientMessage::rawValue(message.type()));
    return out;
}

VisibleGameState ClientTest::gameState(const QString& roomCode, const QStringList& players, const QList<qint64>& earnedCredits)
{
    VisibleGameState state;
    state.roomCode = roomCode;
    state.players = players;
    state.round = 1;
    state.maxRounds = 3;
    state.deckName = QStringLiteral("Animals");
    state.deckSize = 2;
    state.messageKey = QStringLiteral("server_turn");
    state.earnedCredits = earnedCredits;
    return state;
}
