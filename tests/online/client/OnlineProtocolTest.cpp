/*
 * Checks the JSON codec for the online messages in both directions. Sample lists with messages of
 * each kind are encoded and decoded again, golden files from a corpus folder fix the exact bytes,
 * and hand-written frames show what the readers accept and reject. Client and server messages have
 * separate readers, and a type known to one side only is refused by the other. Small helpers build
 * a frame around one raw JSON value, so a rejection can be laid to that value. Golden files also
 * serve as the starting point where a test needs a large valid frame to damage.
 */
#include "online/client/OnlineProtocol.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The text is lower case here while frames are expected in upper case; QUuid holds the value, so
// letter case is lost on reading and both forms compare equal.
const QUuid uuidA = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
const QUuid uuidB = QUuid::fromString(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

AchievementProgressState someProgress()
{
    // The nine counters differ from one another, so two fields swapped in the codec would not
    // compare equal; the last one is at the top of the qint64 range.
    return {1, 2, 3, 4, 5, 6, 7, 8, std::numeric_limits<qint64>::max()};
}

// Covers edge forms in one state: an empty argument and one that looks like a placeholder, a card
// with an image key and one without, a card id at the lower qint64 limit, a negative score and an
// empty list.
VisibleGameState someGame()
{
    VisibleGameState g;
    g.roomCode = QStringLiteral("K7QX");
    g.players = {QStringLiteral("Ada"), QStringLiteral("Björn")};
    g.currentPlayerIndex = 1;
    g.round = 2;
    g.maxRounds = 3;
    g.deckName = QStringLiteral("Animals");
    g.deckSize = 6;
    g.messageKey = QStringLiteral("server_awaiting_roundlayout");
    g.messageArguments = {QStringLiteral("%1"), QString()};
    g.cards = {{0, true, false, QStringLiteral("cat")}, {std::numeric_limits<qint64>::min(), false, true, std::nullopt}};
    g.scores = {3, -2};
    g.earnedCredits = {15, 10};
    g.activeExtraTurns = {0, 1};
    g.highlightedCardIndices = {};
    g.revealPairUsedByPlayer = {false, true};
    g.rematchRequestedPlayerIndices = {1};
    g.finished = true;
    return g;
}

// Text that a careless coder would mangle: quotes, backslashes, controls, NUL, non-BMP, blanks.
const QString trickyText = QStringLiteral("  \"q\" \\ / \n\t\b\f\r ") + QChar(0) + QStringLiteral("\x01 Björn 🎉 ");

// Holds at least one message of each of the 13 client kinds; a new kind must be added by hand,
// since the round-trip tests see only this list. Messages with optional fields appear with the
// field given and left out, and a create-room layout also appears empty, because an empty list and
// no list must stay distinct.
QList<ClientMessage> everyClientMessage()
{
    const QList<CreateRoomCardLayoutPayload> layout = {{QStringLiteral("cat"), 0}, {QStringLiteral("dog"), 1}, {QStringLiteral("cat"), 0}};
    return {
        ClientMessage::hello({QStringLiteral("1.0"), trickyText, QStringLiteral("not-a-uuid-kept-as-text"), someProgress()}),
        ClientMessage::createRoom({QStringLiteral("Ada"), 3, 6, QStringLiteral("80s"), QStringLiteral("id"), true, layout}),
        ClientMessage::createRoom({QStringLiteral("Ada"), 1, 1, QStringLiteral("80s"), QStringLiteral("id"), false, QList<CreateRoomCardLayoutPayload>{}}),
        ClientMessage::createRoom({QStringLiteral("Ada"), 1, 1, QStringLiteral("80s"), QStringLiteral("id"), false, std::nullopt}),
        ClientMessage::joinRoom({QStringLiteral("Ada"), QStringLiteral("K7QX"), uuidA, uuidB, QStringLiteral("id"), QStringLiteral("INV")}),
        ClientMessage::joinRoom({QStringLiteral("Ada"), QStringLiteral("K7QX"), std::nullopt, std::nullopt, QStringLiteral("id"), std::nullopt}),
        ClientMessage::listRooms(),
        ClientMessage::chatMessage({QStringLiteral("K7QX"), QStringLiteral("Ada"), trickyText, utc(2026, 1, 31, 18, 5, 9)}),
        ClientMessage::reportChatMessage({QStringLiteral("K7QX"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("m"), uuidText(uuidA), utc(1, 1, 1, 0, 0, 0)}),
        ClientMessage::flipCard({QStringLiteral("K7QX"), 39}),
        ClientMessage::activatePowerup({QStringLiteral("K7QX"), QStringLiteral("extraTurn")}),
        ClientMessage::leaveRoom({QStringLiteral("K7QX")}),
        ClientMessage::rematchRequest({QStringLiteral("K7QX")}),
        ClientMessage::rematchDecline({QStringLiteral("K7QX")}),
        ClientMessage::submitRoundLayout({QStringLiteral("K7QX"), 2, layout}),
        ClientMessage::ping(),
    };
}

// The server counterpart, with at least one message for each of the 12 kinds. Game-started and
// state-update carry the same state type, so only their type string tells them apart.
QList<ServerMessage> everyServerMessage()
{
    RoomListEntry room{QStringLiteral("K7QX"), QStringLiteral("Ada"), 1, 2, 3, 4, QStringLiteral("Animals"), QStringLiteral("waiting"), true};
    return {
        ServerMessage::helloAck({QStringLiteral("2.0"), uuidA, someProgress()}),
        ServerMessage::roomCreated({QStringLiteral("K7QX"), uuidA, uuidB, true, QStringLiteral("INV")}),
        ServerMessage::roomCreated({QStringLiteral("K7QX"), uuidA, uuidB, false, std::nullopt}),
        ServerMessage::roomJoined({QStringLiteral("K7QX"), {QStringLiteral("Ada")}, uuidA, uuidB, false}),
        ServerMessage::roomJoined({QStringLiteral("K7QX"), {}, std::nullopt, std::nullopt, true}),
        ServerMessage::roomsList({{room, room}, 7}),
        ServerMessage::roomsList({{}, 0}),
        ServerMessage::chatMessage({QStringLiteral("K7QX"), trickyText, trickyText, utc(9999, 12, 31, 23, 59, 59)}),
        ServerMessage::systemMessage({QStringLiteral("K7QX"), QStringLiteral("key"), {QStringLiteral("a"), QStringLiteral("b")}, utc(2024, 2, 29, 0, 0, 0)}),
        ServerMessage::gameStarted(someGame()),
        ServerMessage::stateUpdate(someGame()),
        ServerMessage::achievementUnlocked({QStringLiteral("noSuchAchievement")}),
        ServerMessage::playerLeft({QStringLiteral("K7QX"), QStringLiteral("Ada"), QStringLiteral("left")}),
        ServerMessage::error({QStringLiteral("player_banned"), QStringLiteral("server_error_banned"), {}}),
        ServerMessage::pong(),
    };
}

// A failed encode is recorded as a test failure but the test goes on with an empty text, which the
// caller's decode then refuses. error() is read only when there is one.
QByteArray encoded(const ClientMessage& m)
{
    auto r = encode(m);
    EXPECT_TRUE(r.ok()) << qPrintable(r.ok() ? QString() : r.error().text);
    return r.ok() ? r.value() : QByteArray();
}

QByteArray encoded(const ServerMessage& m)
{
    auto r = encode(m);
    EXPECT_TRUE(r.ok()) << qPrintable(r.ok() ? QString() : r.error().text);
    return r.ok() ? r.value() : QByteArray();
}

QJsonObject objectOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so the order differs from the writer's; this suits the
// reader, which takes keys in any order, but not a comparison with golden bytes.
QByteArray textOf(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The corpus macro has to expand to a string literal, since it is joined with "/" at compile time.
// A file that cannot be opened is a recorded failure and reads as empty.
QByteArray corpusFile(const QString& relative)
{
    QFile f(QStringLiteral(VELQUORIN_PROTOCOL_CORPUS "/") + relative);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(relative);
    return f.readAll();
}

} // namespace

// ---- both directions, every kind ----

TEST(OnlineProtocolRoundTrip, EveryClientMessageReadsBackEqual)
{
    for (const ClientMessage& m : everyClientMessage()) {
        const QByteArray text = encoded(m);
        const auto back = decodeClientMessage(text);
        ASSERT_TRUE(back.ok()) << text.constData() << " -> " << qPrintable(back.error().text);
        EXPECT_EQ(back.value(), m) << text.constData();
        // The tricky chat text contains a line break, so this also requires it to be escaped
        // inside the string.
        EXPECT_FALSE(text.contains('\n')) << "compact, one line";
    }
}

TEST(OnlineProtocolRoundTrip, EveryServerMessageReadsBackEqual)
{
    for (const ServerMessage& m : everyServerMessage()) {
        const QByteArray text = encoded(m);
        const auto back = decodeServerMessage(text);
        ASSERT_TRUE(back.ok()) << text.constData() << " -> " << qPrintable(back.error().text);
        EXPECT_EQ(back.value(), m) << text.constData();
    }
}

TEST(OnlineProtocolRoundTrip, TypeStringsMatchTheirMessageTypes)
{
    // A round trip would still pass if encoder and decoder shared a wrong type name, so the type
    // is read with Qt's parser and compared with the name table.
    for (const ClientMessage& m : everyClientMessage())
        EXPECT_EQ(objectOf(encoded(m)).value(QStringLiteral("type")).toString(), ClientMessage::rawValue(m.type()));
    for (const ServerMessage& m : everyServerMessage())
        EXPECT_EQ(objectOf(encoded(m)).value(QStringLiteral("type")).toString(), ServerMessage::rawValue(m.type()));
    EXPECT_EQ(ClientMessage::rawValue(ClientMessage::MessageType::listRooms), QStringLiteral("list_rooms"));
    EXPECT_EQ(ClientMessage::messageType(u"rematch_decline"), ClientMessage::MessageType::rematchDecline);
    // Case names are not type strings: the wire form is "hello_ack", and an unknown text gives no
    // value.
    EXPECT_EQ(ServerMessage::messageType(u"helloAck"), std::nullopt);
    EXPECT_EQ(ServerMessage::rawValue(ServerMessage::MessageType::error), QStringLiteral("error"));
    EXPECT_EQ(ClientMessage(), ClientMessage::ping());
    EXPECT_EQ(ServerMessage(), ServerMessage::pong());
}

// Decoding a golden frame and encoding it again gives the same bytes; the golden frames are the
// fuzzers' seed corpus too.
TEST(OnlineProtocolGolden, CorpusFramesReencodeByteForByte)
{
    const QStringList clientFiles = QDir(QStringLiteral(VELQUORIN_PROTOCOL_CORPUS "/client")).entryList({QStringLiteral("*.json")});
    const QStringList serverFiles = QDir(QStringLiteral(VELQUORIN_PROTOCOL_CORPUS "/server")).entryList({QStringLiteral("*.json")});
    // Fixed counts, one file per message kind. Without them a wrong folder would give empty lists
    // and the loops would pass without checking a frame.
    EXPECT_EQ(clientFiles.size(), 13);
    EXPECT_EQ(serverFiles.size(), 12);
    for (const QString& name : clientFiles) {
        const QByteArray text = corpusFile(QStringLiteral("client/") + name);
        const auto m = decodeClientMessage(text);
        ASSERT_TRUE(m.ok()) << qPrintable(name) << ": " << qPrintable(m.error().text);
        // The file name is the type string, as in flip_card.json for "flip_card". File names
        // within a folder are unique, so together with the count this makes the 13 files cover 13
        // different types.
        EXPECT_EQ(ClientMessage::rawValue(m->type()) + QStringLiteral(".json"), name);
        // Byte equality also pins key order and spacing. The writer puts out no line break, so a
        // golden file must not end with one.
        EXPECT_EQ(encoded(m.value()), text) << qPrintable(name);
    }
    for (const QString& name : serverFiles) {
        const QByteArray text = corpusFile(QStringLiteral("server/") + name);
        const auto m = decodeServerMessage(text);
        ASSERT_TRUE(m.ok()) << qPrintable(name) << ": " << qPrintable(m.error().text);
        EXPECT_EQ(ServerMessage::rawValue(m->type()) + QStringLiteral(".json"), name);
        EXPECT_EQ(encoded(m.value()), text) << qPrintable(name);
    }
}

TEST(OnlineProtocolGolden, ExactTextsOfTheWriter)
{
    // list_rooms carries an empty payload object while ping and pong have no payload key; the
    // readers rely on the same difference.
    EXPECT_EQ(encoded(ClientMessage::listRooms()), QByteArray(R"({"type":"list_rooms","payload":{}})"));
    EXPECT_EQ(encoded(ClientMessage::ping()), QByteArray(R"({"type":"ping"})"));
    EXPECT_EQ(encoded(ServerMessage::pong()), QByteArray(R"({"type":"pong"})"));
    EXPECT_EQ(encoded(ClientMessage::flipCard({QStringLiteral("K7QX"), 5})),
        QByteArray(R"({"type":"flip_card","payload":{"roomCode":"K7QX","cardIndex":5}})"));
    // Nothing given yet: neither id key, no invite code; never null.
    EXPECT_EQ(encoded(ClientMessage::joinRoom({QStringLiteral("Ada"), QStringLiteral("K7QX"), std::nullopt, std::nullopt, QStringLiteral("x"), std::nullopt})),
        QByteArray(R"({"type":"join_room","payload":{"playerName":"Ada","roomCode":"K7QX","anonymousPlayerID":"x"}})"));
    // An empty layout is written as [] rather than left out.
    EXPECT_EQ(encoded(ClientMessage::createRoom({QStringLiteral("A"), 1, 2, QStringLiteral("D"), QStringLiteral("x"), false, QList<CreateRoomCardLayoutPayload>{}})),
        QByteArray(R"({"type":"create_room","payload":{"playerName":"A","rounds":1,"deckSize":2,"deckName":"D","anonymousPlayerID":"x","isPrivate":false,"initialCardLayout":[]}})"));
    EXPECT_EQ(encoded(ClientMessage::rematchRequest({QStringLiteral("R")})).replace("rematch_request", "X"),
        encoded(ClientMessage::rematchDecline({QStringLiteral("R")})).replace("rematch_decline", "X"));
}

TEST(OnlineProtocolGolden, UuidsUpperCaseAndDatesInUtcToTheSecond)
{
    // The offset of 3600 seconds turns 19:05:09.999 into 18:05:09.999 UTC; the milliseconds are
    // cut off, as rounding would give 18:05:10.
    const QDateTime withMillisAndOffset = QDateTime(QDate(2026, 1, 31), QTime(19, 5, 9, 999), Qt::OffsetFromUTC, 3600);
    const QByteArray text = encoded(ClientMessage::reportChatMessage({QStringLiteral("R"), QStringLiteral("a"), QStringLiteral("b"),
        QStringLiteral("m"), uuidText(uuidA), withMillisAndOffset}));
    EXPECT_TRUE(text.contains(R"("messageID":"6F9619FF-8B86-D011-B42D-00C04FC964FF")")) << text.constData();
    EXPECT_TRUE(text.contains(R"("timestamp":"2026-01-31T18:05:09Z")")) << text.constData();
    // Here the id is a QUuid field and the writer forms its text, whereas messageID above is a
    // string that uuidText() had already put in upper case.
    const QByteArray join = encoded(ClientMessage::joinRoom({QStringLiteral("A"), QStringLiteral("R"), uuidB, std::nullopt, QStringLiteral("x"), std::nullopt}));
    EXPECT_TRUE(join.contains(R"("playerId":"0F8FAD5B-D9CB-469F-A165-70867728950E")")) << join.constData();
}

TEST(OnlineProtocolGolden, DatesWithoutAnRfc3339FormAreNotWritten)
{
    // An invalid date, a year of five digits and a negative year have no such form, so encoding
    // fails as a whole. The years 1 and 9999 in the sample lists mark the range that still works.
    for (const QDateTime& bad : {QDateTime(), utc(10000, 1, 1, 0, 0, 0), utc(-1, 1, 1, 0, 0, 0)}) {
        const auto r = encode(ClientMessage::chatMessage({QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("m"), bad}));
        EXPECT_FALSE(r.ok());
    }
}

// ---- reading: what is accepted ----

struct AcceptedFrame {
    const char* why;
    const char* json;
};

TEST(OnlineProtocolReading, TolerantWhereTheRulesAllow)
{
    // Leniency covers extra keys, key order, blanks between tokens, letter case of UUIDs, and
    // optional fields that are null or missing. The values themselves stay strict, as the tables
    // of rejected frames show.
    const AcceptedFrame frames[] = {
        {"pong without payload", R"({"type":"pong"})"},
        {"pong's payload is not read", R"({"type":"pong","payload":{"a":1}})"},
        {"pong's payload may be anything", R"({"type":"pong","payload":[1,"x",null]})"},
        {"extra envelope key", R"({"x":[1,2],"type":"player_left","payload":{"roomCode":"R","playerName":"A","reason":"r"},"id":7})"},
        {"extra payload key, keys in any order", R"({"payload":{"reason":"r","extra":{"deep":[true]},"playerName":"A","roomCode":"R"},"type":"player_left"})"},
        {"lower-case UUID", R"({"type":"room_created","payload":{"roomCode":"R","playerId":"0f8fad5b-d9cb-469f-a165-70867728950e","rejoinToken":"7C9E6679-7425-40de-944B-e07fc1f90ae7","isPrivate":false}})"},
        {"optional null", R"({"type":"room_joined","payload":{"roomCode":"R","players":[],"playerId":null,"rejoinToken":null,"isPrivate":true}})"},
        {"optional missing", R"({"type":"room_joined","payload":{"roomCode":"R","players":["A"],"isPrivate":true}})"},
        {"numeric offset", R"({"type":"chat_message","payload":{"roomCode":"R","senderName":"A","message":"m","timestamp":"2026-01-31T19:05:09+01:00"}})"},
        {"whitespace around tokens", " \r\n\t{ \"type\" : \"pong\" } \n"},
        {"escaped type string", R"({"type":"p\u006fng"})"},
        {"empty rooms list", R"({"type":"rooms_list","payload":{"rooms":[],"connectedUserCount":0}})"},
        {"largest integer", R"({"type":"rooms_list","payload":{"rooms":[],"connectedUserCount":9223372036854775807}})"},
        {"smallest integer", R"({"type":"rooms_list","payload":{"rooms":[],"connectedUserCount":-9223372036854775808}})"},
        {"card without image key", R"({"type":"state_update","payload":{"roomCode":"R","players":[],"currentPlayerIndex":0,"round":1,"maxRounds":1,"deckName":"D","deckSize":1,"messageKey":"k","messageArguments":[],"cards":[{"id":1,"isFaceUp":false,"isMatched":false},{"id":2,"isFaceUp":false,"isMatched":false,"imageKey":null}],"scores":[],"earnedCredits":[],"activeExtraTurns":[],"highlightedCardIndices":[],"revealPairUsedByPlayer":[],"rematchRequestedPlayerIndices":[],"finished":false}})"},
    };
    for (const AcceptedFrame& f : frames) {
        const auto r = decodeServerMessage(QByteArray(f.json));
        EXPECT_TRUE(r.ok()) << f.why << ": " << (r.ok() ? "" : qPrintable(r.error().text));
    }
}

TEST(OnlineProtocolReading, ValuesAreReadExactly)
{
    // The message is an a, a NUL, an emoji written as a surrogate pair and a line break; the NUL
    // must not end the string. The timestamp with +01:00 is the instant 18:05:09 UTC.
    const auto offset = decodeServerMessage(QByteArray(R"({"type":"chat_message","payload":{"roomCode":"R","senderName":"  A ","message":"a\u0000\ud83c\udf89\n","timestamp":"2026-01-31T19:05:09+01:00"}})"));
    ASSERT_TRUE(offset.ok());
    const auto* chat = offset->payloadIf<ChatMessagePayload>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->timestamp, utc(2026, 1, 31, 18, 5, 9));
    EXPECT_EQ(chat->senderName, QStringLiteral("  A ")) << "strings are not trimmed";
    EXPECT_EQ(chat->message, QStringLiteral("a") + QChar(0) + QStringLiteral("🎉\n"));

    // This is 2^53 + 1, which a double cannot hold: a reader that went through one would return
    // 9007199254740992.
    const auto big = decodeServerMessage(QByteArray(R"({"type":"rooms_list","payload":{"rooms":[],"connectedUserCount":9007199254740993}})"));
    ASSERT_TRUE(big.ok());
    EXPECT_EQ(big->payloadIf<RoomsListPayload>()->connectedUserCount, Q_INT64_C(9007199254740993)) << "exact beyond 2^53";

    const auto joined = decodeServerMessage(QByteArray(R"({"type":"room_joined","payload":{"roomCode":"R","players":["A","B"],"playerId":"0f8fad5b-d9cb-469f-a165-70867728950e","isPrivate":true}})"));
    ASSERT_TRUE(joined.ok());
    EXPECT_EQ(joined->payloadIf<RoomJoinedPayload>()->playerId, uuidB);
    EXPECT_EQ(joined->payloadIf<RoomJoinedPayload>()->rejoinToken, std::nullopt);

    const auto card = decodeServerMessage(corpusFile(QStringLiteral("server/state_update.json")));
    ASSERT_TRUE(card.ok());
    EXPECT_EQ(card->type(), ServerMessage::MessageType::stateUpdate);
    EXPECT_EQ(card->payloadIf<VisibleGameState>()->cards.size(), 40);
    EXPECT_EQ(card->payloadIf<VisibleGameState>()->cards.at(1).imageKey, std::nullopt);
}

TEST(OnlineProtocolReading, ServerSideReadsClientFrames)
{
    // "ping" ends like "pong": its payload is not read; "list_rooms" needs one but does not read it.
    for (const char* json : {R"({"type":"ping"})", R"({"type":"ping","payload":null})", R"({"type":"ping","payload":7})"}) {
        const auto r = decodeClientMessage(QByteArray(json));
        ASSERT_TRUE(r.ok()) << json;
        EXPECT_EQ(r.value(), ClientMessage::ping());
    }
    const auto list = decodeClientMessage(QByteArray(R"({"type":"list_rooms","payload":{"page":2}})"));
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value(), ClientMessage::listRooms());
    // The payload of list_rooms is not read but must be there, so leaving it out or sending null
    // fails. The last two types belong to the server side.
    for (const char* json : {R"({"type":"list_rooms"})", R"({"type":"list_rooms","payload":null})",
             R"({"type":"pong"})", R"({"type":"hello_ack","payload":{}})"})
        EXPECT_FALSE(decodeClientMessage(QByteArray(json)).ok()) << json;
}

// ---- reading: what is rejected, one table per rule ----

struct RejectedFrame {
    const char* why;
    QByteArray json;
};

// Runs on after a frame that was wrongly accepted, so one run reports each such row. A refusal
// must also come with a text.
void expectRejectedByServerReader(const std::vector<RejectedFrame>& frames)
{
    for (const RejectedFrame& f : frames) {
        const auto r = decodeServerMessage(f.json);
        EXPECT_FALSE(r.ok()) << f.why << ": " << f.json.constData();
        if (!r.ok()) {
            EXPECT_FALSE(r.error().text.isEmpty()) << f.why;
        }
    }
}

// `value` is raw JSON and goes in unquoted, so a caller brings its own quotes for a string and can
// also pass a number or null.
QByteArray chatWithTimestamp(const QByteArray& value)
{
    return R"({"type":"chat_message","payload":{"roomCode":"R","senderName":"A","message":"m","timestamp":)" + value + "}}";
}

QByteArray roomCreatedWithPlayerId(const QByteArray& value)
{
    return R"({"type":"room_created","payload":{"roomCode":"R","playerId":)" + value + R"(,"rejoinToken":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","isPrivate":false}})";
}

// The raw digits go straight into the text, so numbers beyond qint64 can be tested without ever
// passing through a C++ integer.
QByteArray roomsListWithCount(const QByteArray& value)
{
    return R"({"type":"rooms_list","payload":{"rooms":[],"connectedUserCount":)" + value + "}}";
}

// Leaves out both optional ids, which is allowed, so `isPrivate` is the one field in question.
QByteArray roomJoinedWithPrivate(const QByteArray& value)
{
    return R"({"type":"room_joined","payload":{"roomCode":"R","players":[],"isPrivate":)" + value + "}}";
}

TEST(OnlineProtocolRejects, NotAJsonObject)
{
    // Many rows put the damage into the key "x", which the reader otherwise ignores. Syntax, UTF-8
    // and escapes are therefore checked over the whole text, not just in the parts that are used,
    // even for a type whose payload is not read.
    expectRejectedByServerReader({
        {"empty", ""},
        {"not JSON", "hello"},
        {"array at top", R"([{"type":"pong"}])"},
        {"string at top", R"("pong")"},
        {"truncated", R"({"type":"pong")"},
        {"trailing text", R"({"type":"pong"}x)"},
        {"two objects", R"({"type":"pong"}{"type":"pong"})"},
        {"trailing comma", R"({"type":"pong",})"},
        {"single quotes", R"({'type':'pong'})"},
        {"byte order mark", "\xEF\xBB\xBF{\"type\":\"pong\"}"},
        {"invalid UTF-8 in a string", "{\"type\":\"pong\",\"x\":\"\xC3\x28\"}"},
        {"overlong UTF-8", "{\"type\":\"pong\",\"x\":\"\xC0\xAF\"}"},
        {"encoded surrogate", "{\"type\":\"pong\",\"x\":\"\xED\xA0\x80\"}"},
        {"unpaired surrogate escape", R"({"type":"pong","x":"\ud800"})"},
        {"raw control character in a string", "{\"type\":\"pong\",\"x\":\"a\nb\"}"},
        {"bad escape", R"({"type":"pong","x":"\q"})"},
        {"leading zero", R"({"type":"pong","x":01})"},
        {"duplicate key", R"({"type":"pong","type":"pong"})"},
        {"nested far too deep", "{\"type\":\"pong\",\"x\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}"},
    });
}

TEST(OnlineProtocolRejects, TypeMustMatchTheTableExactly)
{
    // The type is compared as it stands, without trimming or folding case. "ping" is a valid type
    // for the client reader and unknown to this one.
    expectRejectedByServerReader({
        {"missing", R"({"payload":{}})"},
        {"not a string", R"({"type":11})"},
        {"null", R"({"type":null})"},
        {"letter case", R"({"type":"Pong"})"},
        {"trailing blank", R"({"type":"pong "})"},
        {"case name instead of type string", R"({"type":"helloAck","payload":{"serverVersion":"1","connectionId":"0F8FAD5B-D9CB-469F-A165-70867728950E","achievementProgress":{}}})"},
        {"a client type", R"({"type":"ping"})"},
        {"unknown", R"({"type":"shutdown","payload":{}})"},
    });
}

TEST(OnlineProtocolRejects, PayloadMustBePresentAndAnObject)
{
    // Unlike pong, whose payload may be missing or of another form, these types have fields to
    // read and so need an object.
    expectRejectedByServerReader({
        {"missing", R"({"type":"hello_ack"})"},
        {"null", R"({"type":"hello_ack","payload":null})"},
        {"an array", R"({"type":"player_left","payload":[]})"},
        {"a string", R"({"type":"player_left","payload":"x"})"},
    });
}

TEST(OnlineProtocolRejects, BooleansAreTrueOrFalse)
{
    // There is no conversion from numbers or text, and since `isPrivate` is not optional, null and
    // a missing key fail as well.
    expectRejectedByServerReader({
        {"one", roomJoinedWithPrivate("1")},
        {"zero", roomJoinedWithPrivate("0")},
        {"text", roomJoinedWithPrivate(R"("true")")},
        {"null", roomJoinedWithPrivate("null")},
        {"missing", R"({"type":"room_joined","payload":{"roomCode":"R","players":[]}})"},
    });
}

TEST(OnlineProtocolRejects, IntegersAreJsonIntegersInSigned64Bits)
{
    // The form of the number counts, not just its value: 1.0 and 1e2 are whole but refused. The
    // two range rows lie one step beyond the limits that the table of accepted frames contains.
    expectRejectedByServerReader({
        {"fraction", roomsListWithCount("1.5")},
        {"integral fraction", roomsListWithCount("1.0")},
        {"exponent", roomsListWithCount("1e2")},
        {"above the range", roomsListWithCount("9223372036854775808")},
        {"below the range", roomsListWithCount("-9223372036854775809")},
        {"text", roomsListWithCount(R"("7")")},
        {"boolean", roomsListWithCount("true")},
        {"a bare minus", roomsListWithCount("-")},
    });
}

TEST(OnlineProtocolRejects, StringsAreStrings)
{
    // Elements of an array are checked one by one. An optional field may be missing or null, but a
    // present value of the wrong type is an error and is not read as absent, as with the invite
    // code 42.
    expectRejectedByServerReader({
        {"number for a string", R"({"type":"achievement_unlocked","payload":{"achievementId":7}})"},
        {"null in a string array", R"({"type":"error","payload":{"code":"c","messageKey":"k","messageArguments":["a",null]}})"},
        {"number in a string array", R"({"type":"error","payload":{"code":"c","messageKey":"k","messageArguments":["a",1]}})"},
        {"string for an array", R"({"type":"error","payload":{"code":"c","messageKey":"k","messageArguments":"a"}})"},
        {"optional of the wrong form", R"({"type":"room_created","payload":{"roomCode":"R","playerId":"0F8FAD5B-D9CB-469F-A165-70867728950E","rejoinToken":"7C9E6679-7425-40DE-944B-E07FC1F90AE7","isPrivate":true,"inviteCode":42}})"},
    });
}

TEST(OnlineProtocolRejects, UuidsInTheCanonicalForm)
{
    // Only the 8-4-4-4-12 form in either letter case is accepted, though QUuid::fromString() would
    // also take braces. The row with the misplaced hyphen has the right length and digits, so
    // positions must be checked too.
    expectRejectedByServerReader({
        {"not a UUID", roomCreatedWithPlayerId(R"("player-1")")},
        {"braces", roomCreatedWithPlayerId(R"("{0F8FAD5B-D9CB-469F-A165-70867728950E}")")},
        {"no hyphens", roomCreatedWithPlayerId(R"("0F8FAD5BD9CB469FA16570867728950E")")},
        {"hyphen misplaced", roomCreatedWithPlayerId(R"("0F8FAD5BD-9CB-469F-A165-70867728950E")")},
        {"non-hex digit", roomCreatedWithPlayerId(R"("0F8FAD5B-D9CB-469F-A165-70867728950G")")},
        {"surrounding blank", roomCreatedWithPlayerId(R"(" 0F8FAD5B-D9CB-469F-A165-70867728950E")")},
        {"a number", roomCreatedWithPlayerId("1")},
    });
}

TEST(OnlineProtocolRejects, DatesInRfc3339WholeSeconds)
{
    // Calendar values are checked, not just the pattern: 2026 is no leap year, so February 29
    // fails, while the system message sample uses that day in 2024. An offset needs its colon and
    // an hour below 24.
    expectRejectedByServerReader({
        {"fraction of a second", chatWithTimestamp(R"("2026-01-31T18:05:09.123Z")")},
        {"seconds as a number", chatWithTimestamp("791575509")},
        {"no zone", chatWithTimestamp(R"("2026-01-31T18:05:09")")},
        {"space for T", chatWithTimestamp(R"("2026-01-31 18:05:09Z")")},
        {"date only", chatWithTimestamp(R"("2026-01-31")")},
        {"offset without colon", chatWithTimestamp(R"("2026-01-31T18:05:09+0100")")},
        {"no such day", chatWithTimestamp(R"("2026-02-29T18:05:09Z")")},
        {"hour 24", chatWithTimestamp(R"("2026-01-31T24:00:00Z")")},
        {"leap second", chatWithTimestamp(R"("2026-12-31T23:59:60Z")")},
        {"month 13", chatWithTimestamp(R"("2026-13-01T00:00:00Z")")},
        {"offset hour 24", chatWithTimestamp(R"("2026-01-31T18:05:09+24:00")")},
        {"null", chatWithTimestamp("null")},
    });
}

TEST(OnlineProtocolRejects, KeysAreMatchedExactly)
{
    // The first row differs in letter case only, connectionID for connectionId. The second lacks
    // totalMatchedPairs, the ninth counter: a missing counter is not taken as 0.
    expectRejectedByServerReader({
        {"Id for ID", R"({"type":"hello_ack","payload":{"serverVersion":"1","connectionID":"0F8FAD5B-D9CB-469F-A165-70867728950E","achievementProgress":{"startedGames":0,"completedRounds":0,"completedSoloGames":0,"completedVersusGames":0,"completedOnlineGames":0,"sentChatMessages":0,"revealPairUses":0,"consecutiveFlawlessSoloGames":0,"totalMatchedPairs":0}}})"},
        {"a counter missing in a nested record", R"({"type":"hello_ack","payload":{"serverVersion":"1","connectionId":"0F8FAD5B-D9CB-469F-A165-70867728950E","achievementProgress":{"startedGames":0,"completedRounds":0,"completedSoloGames":0,"completedVersusGames":0,"completedOnlineGames":0,"sentChatMessages":0,"revealPairUses":0,"consecutiveFlawlessSoloGames":0}}})"},
    });
    const auto r = decodeClientMessage(QByteArray(R"({"type":"report_chat_message","payload":{"roomCode":"R","reporterName":"a","senderName":"b","message":"m","messageId":"x","timestamp":"2026-01-31T18:05:09Z"}})"));
    EXPECT_FALSE(r.ok()) << "messageID ends in upper-case ID";
}

TEST(OnlineProtocolRejects, EveryRequiredKeyOfAGameState)
{
    // Starts from a valid golden frame and changes one key per round, so a refusal can be laid to
    // that key.
    const QJsonObject frame = objectOf(corpusFile(QStringLiteral("server/state_update.json")));
    const QJsonObject payload = frame.value(QStringLiteral("payload")).toObject();
    // Pinned so that a new field in the golden file is noticed here; the loops below then try 17
    // keys in two ways, 34 damaged frames.
    ASSERT_EQ(payload.size(), 17);
    for (const QString& key : payload.keys()) {
        for (const bool asNull : {false, true}) {
            QJsonObject broken = payload;
            if (asNull)
                broken.insert(key, QJsonValue::Null);
            else
                broken.remove(key);
            QJsonObject f = frame;
            f.insert(QStringLiteral("payload"), broken);
            const auto r = decodeServerMessage(textOf(f));
            ASSERT_FALSE(r.ok()) << qPrintable(key) << (asNull ? " null" : " missing");
            EXPECT_TRUE(r.error().text.contains(key)) << qPrintable(r.error().text);
        }
    }
}

TEST(OnlineProtocolRejects, ErrorTextsNameTheKeyButNeverQuoteTheValue)
{
    // The fault is in the second card, so the path must use the index 1, counted from 0. The text
    // tells where the value is but not what it was.
    const auto bad = decodeServerMessage(QByteArray(R"({"type":"state_update","payload":{"roomCode":"R","players":[],"currentPlayerIndex":0,"round":1,"maxRounds":1,"deckName":"D","deckSize":1,"messageKey":"k","messageArguments":[],"cards":[{"id":1,"isFaceUp":false,"isMatched":false},{"id":2,"isFaceUp":"secret-invite-7","isMatched":false}],"scores":[],"earnedCredits":[],"activeExtraTurns":[],"highlightedCardIndices":[],"revealPairUsedByPlayer":[],"rematchRequestedPlayerIndices":[],"finished":false}})"));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().text.contains(QStringLiteral("payload.cards[1].isFaceUp"))) << qPrintable(bad.error().text);
    EXPECT_FALSE(bad.error().text.contains(QStringLiteral("secret-invite-7")));
    // The frame breaks off inside a string, so here the syntax error has to keep the content out
    // of its text as well.
    const auto broken = decodeServerMessage(QByteArray(R"({"type":"room_created","payload":{"inviteCode":"secret-invite-7)"));
    ASSERT_FALSE(broken.ok());
    EXPECT_FALSE(broken.error().text.contains(QStringLiteral("secret-invite-7")));
}
