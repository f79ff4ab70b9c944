/*
 * Turns client and server messages into JSON text and back, each as an object with a "type" and,
 * where the type has one, a "payload". The fields() overloads list the keys of each record once;
 * RecordReader and RecordWriter both visit them, so the two directions cannot drift apart.
 * Decoding parses the envelope, finds the type by name and reads the payload recursively through
 * readValue; encoding walks the same records into a JsonWriter. Failures come back as
 * ProtocolError values, and a failed read names the path to the offending value. No state survives
 * between calls.
 */
#include "online/client/OnlineProtocol.h"

#include "platform/TextCodes.h"

#include "online/client/ProtocolJson.h"

#include <QStringList>

#include <array>
#include <cstdio>
#include <concepts>
#include <string_view>
#include <type_traits>

namespace {

// ---- the fields of every record, once, for reading and writing alike ----

template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// V is the visitor, reader or writer, and R is the record, const when written and mutable when
// read; RecordOf accepts both. The order of the calls is the order of the keys in the output, and
// also decides which of several bad fields gets reported. A key added here takes effect in both
// directions at once.
template <class V, RecordOf<AchievementProgressState> R>
void fields(V& v, R& r)
{
    v("startedGames", r.startedGames);
    v("completedRounds", r.completedRounds);
    v("completedSoloGames", r.completedSoloGames);
    v("completedVersusGames", r.completedVersusGames);
    v("completedOnlineGames", r.completedOnlineGames);
    v("sentChatMessages", r.sentChatMessages);
    v("revealPairUses", r.revealPairUses);
    v("consecutiveFlawlessSoloGames", r.consecutiveFlawlessSoloGames);
    v("totalMatchedPairs", r.totalMatchedPairs);
}

template <class V, RecordOf<CreateRoomCardLayoutPayload> R>
void fields(V& v, R& r)
{
    v("imageKey", r.imageKey);
    v("pairId", r.pairId);
}

// The nested achievementProgress needs no special care: the visitor finds that it is a record and
// calls its own fields() overload.
template <class V, RecordOf<HelloPayload> R>
void fields(V& v, R& r)
{
    v("appVersion", r.appVersion);
    v("playerName", r.playerName);
    v("anonymousPlayerID", r.anonymousPlayerID);
    v("achievementProgress", r.achievementProgress);
}

// The initial layout is a list of records, so an error inside it is reported with its index, such
// as "payload.initialCardLayout[3].pairId".
template <class V, RecordOf<CreateRoomPayload> R>
void fields(V& v, R& r)
{
    v("playerName", r.playerName);
    v("rounds", r.rounds);
    v("deckSize", r.deckSize);
    v("deckName", r.deckName);
    v("anonymousPlayerID", r.anonymousPlayerID);
    v("isPrivate", r.isPrivate);
    v("initialCardLayout", r.initialCardLayout);
}

template <class V, RecordOf<JoinRoomPayload> R>
void fields(V& v, R& r)
{
    v("playerName", r.playerName);
    v("roomCode", r.roomCode);
    v("playerId", r.playerId);
    v("rejoinToken", r.rejoinToken);
    v("anonymousPlayerID", r.anonymousPlayerID);
    v("inviteCode", r.inviteCode);
}

// A record without keys: the visitor is not called, and writing it gives an empty object.
template <class V, RecordOf<ListRoomsPayload> R>
void fields(V&, R&)
{
}

// Serves chat in both directions, as a client message and as a server message, so a change of keys
// here alters both.
template <class V, RecordOf<ChatMessagePayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("senderName", r.senderName);
    v("message", r.message);
    v("timestamp", r.timestamp);
}

// Keys are matched letter by letter, so the capitals in "messageID" are part of the wire format
// and differ from the style of "playerId" elsewhere.
template <class V, RecordOf<ReportChatMessagePayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("reporterName", r.reporterName);
    v("senderName", r.senderName);
    v("message", r.message);
    v("messageID", r.messageID);
    v("timestamp", r.timestamp);
}

template <class V, RecordOf<FlipCardPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("cardIndex", r.cardIndex);
}

template <class V, RecordOf<ActivatePowerupPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("powerupId", r.powerupId);
}

template <class V, RecordOf<LeaveRoomPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
}

// Used for rematch_request and rematch_decline alike; only the envelope's type tells them apart.
template <class V, RecordOf<RematchRequestPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
}

template <class V, RecordOf<SubmitRoundLayoutPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("round", r.round);
    v("cardLayout", r.cardLayout);
}

template <class V, RecordOf<HelloAckPayload> R>
void fields(V& v, R& r)
{
    v("serverVersion", r.serverVersion);
    v("connectionId", r.connectionId);
    v("achievementProgress", r.achievementProgress);
}

template <class V, RecordOf<RoomCreatedPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("playerId", r.playerId);
    v("rejoinToken", r.rejoinToken);
    v("isPrivate", r.isPrivate);
    v("inviteCode", r.inviteCode);
}

// playerId and rejoinToken are optional: a missing key or a null reads as no value, and the client
// then keeps the ids it has.
template <class V, RecordOf<RoomJoinedPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("players", r.players);
    v("playerId", r.playerId);
    v("rejoinToken", r.rejoinToken);
    v("isPrivate", r.isPrivate);
}

template <class V, RecordOf<RoomListEntry> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("hostName", r.hostName);
    v("playerCount", r.playerCount);
    v("maxPlayers", r.maxPlayers);
    v("rounds", r.rounds);
    v("deckSize", r.deckSize);
    v("deckName", r.deckName);
    v("status", r.status);
    v("isPrivate", r.isPrivate);
}

template <class V, RecordOf<RoomsListPayload> R>
void fields(V& v, R& r)
{
    v("rooms", r.rooms);
    v("connectedUserCount", r.connectedUserCount);
}

// Carries a key and arguments instead of finished text, so the receiving client can build the line
// in its own language.
template <class V, RecordOf<SystemMessagePayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("messageKey", r.messageKey);
    v("messageArguments", r.messageArguments);
    v("timestamp", r.timestamp);
}

template <class V, RecordOf<VisibleCardState> R>
void fields(V& v, R& r)
{
    v("id", r.id);
    v("isFaceUp", r.isFaceUp);
    v("isMatched", r.isMatched);
    v("imageKey", r.imageKey);
}

// The payload of both game_started and state_update. Each field that is not an optional must be
// present and not null, or the whole message is refused and no part of the state is applied.
template <class V, RecordOf<VisibleGameState> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("players", r.players);
    v("currentPlayerIndex", r.currentPlayerIndex);
    v("round", r.round);
    v("maxRounds", r.maxRounds);
    v("deckName", r.deckName);
    v("deckSize", r.deckSize);
    v("messageKey", r.messageKey);
    v("messageArguments", r.messageArguments);
    v("cards", r.cards);
    v("scores", r.scores);
    v("earnedCredits", r.earnedCredits);
    v("activeExtraTurns", r.activeExtraTurns);
    v("highlightedCardIndices", r.highlightedCardIndices);
    v("revealPairUsedByPlayer", r.revealPairUsedByPlayer);
    v("rematchRequestedPlayerIndices", r.rematchRequestedPlayerIndices);
    v("finished", r.finished);
}

template <class V, RecordOf<AchievementUnlockedPayload> R>
void fields(V& v, R& r)
{
    v("achievementId", r.achievementId);
}

template <class V, RecordOf<PlayerLeftPayload> R>
void fields(V& v, R& r)
{
    v("roomCode", r.roomCode);
    v("playerName", r.playerName);
    v("reason", r.reason);
}

template <class V, RecordOf<ServerErrorPayload> R>
void fields(V& v, R& r)
{
    v("code", r.code);
    v("messageKey", r.messageKey);
    v("messageArguments", r.messageArguments);
}

// Lets the visitors choose at compile time between a field that may be absent and one that must be
// there.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// QStringList is QList<QString> in Qt 6, so lists of texts take the same array branch as lists of
// records or numbers.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};

// ---- UUID and date text ----

bool digits(std::string_view s, size_t at, size_t count, int& value)
{
    // The caller must have checked that at + count lies within the text; there is no bounds test
    // here. Signs and spaces are refused, which a general number parser might let through. "07"
    // gives 0, then 0 * 10 + 7 = 7. On failure the value may hold the digits read so far.
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// RFC 3339 date-time to the whole second: YYYY-MM-DDTHH:MM:SS then "Z" or +HH:MM / -HH:MM.
std::optional<QDateTime> parseDate(std::string_view s)
{
    // 19 characters of date and time plus "Z" make 20, plus an offset like "+02:00" make 25.
    // Checking the length first makes every fixed index below valid, and also refuses fractions of
    // a second.
    if (s.size() != 20 && s.size() != 25)
        return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(s, 0, 4, year) || !digits(s, 5, 2, month) || !digits(s, 8, 2, day) || !digits(s, 11, 2, hour)
        || !digits(s, 14, 2, minute) || !digits(s, 17, 2, second))
        return std::nullopt;
    int offsetSeconds = 0;
    if (s.size() == 20) {
        if (s[19] != 'Z')
            return std::nullopt;
    } else {
        int offHour = 0, offMinute = 0;
        if ((s[19] != '+' && s[19] != '-') || s[22] != ':' || !digits(s, 20, 2, offHour) || !digits(s, 23, 2, offMinute)
            || offHour > 23 || offMinute > 59)
            return std::nullopt;
        // An offset of +02:30 gives (2 * 60 + 30) * 60 = 9000 seconds, and -02:30 gives -9000.
        offsetSeconds = (offHour * 60 + offMinute) * 60 * (s[19] == '-' ? -1 : 1);
    }
    // Second 60, which RFC 3339 allows for leap seconds, is refused because QTime cannot hold it.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // QDate knows the length of each month and has no year 0, so 30 February and year 0000 both
    // end here.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // UTC is local time minus the offset: 01:00:00+02:30 becomes 22:30:00 on the day before. The
    // shift can also change the year: 23:30 on the last day of year 9999 at -01:00 falls in year
    // 10000 and is refused by the check below.
    QDateTime utc = QDateTime(date, QTime(hour, minute, second), Qt::UTC).addSecs(-offsetSeconds);
    // Whatever is read can be written again.
    if (utc.date().year() < 1 || utc.date().year() > 9999)
        return std::nullopt;
    return utc;
}

// Writes UTC with "Z" whatever time zone the value has, and drops milliseconds. An invalid value,
// or a year that does not fit four digits, gives no text, and the writer turns that into a failed
// message.
std::optional<QByteArray> formatDate(const QDateTime& value)
{
    if (!value.isValid())
        return std::nullopt;
    const QDateTime utc = value.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    if (d.year() < 0 || d.year() > 9999)
        return std::nullopt;
    // 20 characters and the terminating zero. The size holds because the year was limited to four
    // digits above.
    char buf[21];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), t.hour(), t.minute(),
        t.second());
    return QByteArray(buf, 20);
}

// ---- reading ----

// Collects where a read failed: the innermost sets the reason, each level adds its key on the
// way out, so a successful read builds no text at all.
struct ReadFailure {
    QString reason;
    QStringList path; // innermost first
};

// Walks the path backwards, from the outermost step in. The steps "imageKey", "[2]", "cards",
// "payload" become "payload.cards[2].imageKey"; an index is joined without a dot.
QString describe(const ReadFailure& f)
{
    QString where;
    for (auto it = f.path.crbegin(); it != f.path.crend(); ++it) {
        if (!where.isEmpty() && !it->startsWith(QLatin1Char('[')))
            where += QLatin1Char('.');
        where += *it;
    }
    return QStringLiteral("\"%1\" %2").arg(where, f.reason);
}

// Reader and readValue call each other for nested records, so both are declared before either is
// defined.
class RecordReader;

template <class T>
bool readValue(JsonValue json, T& out, ReadFailure& failure);

// The visitor that fills a record from a JSON object. It looks up just the keys that fields()
// names, so extra keys in the object are ignored and an older reader can take a message with new
// ones.
class RecordReader {
public:
    RecordReader(JsonValue object, ReadFailure& failure) : m_object(object), m_failure(failure) {}

    template <class T>
    void operator()(const char* key, T& field)
    {
        // fields() cannot be left halfway, so after the first failure the remaining calls do
        // nothing. This keeps the first reason and path from being overwritten.
        if (m_failed)
            return;
        const std::optional<JsonValue> json = m_object.find(key);
        if constexpr (IsOptional<T>::value) {
            // Missing and null mean the same for an optional field. A value that is present must
            // still have the right form; a wrong one fails the read and is not treated as absent.
            if (!json || json->isNull()) {
                field.reset();
                return;
            }
            // Read into a local first, so the field is assigned only once the whole value is good.
            typename T::value_type value{};
            if (!readValue(*json, value, m_failure))
                return failAt(key);
            field = std::move(value);
        } else {
            if (!json) {
                // A required field has separate reasons for missing and null, as the two point to
                // different mistakes by the sender.
                m_failure.reason = QStringLiteral("is missing");
                return failAt(key);
            }
            if (json->isNull()) {
                m_failure.reason = QStringLiteral("is null");
                return failAt(key);
            }
            if (!readValue(*json, field, m_failure))
                return failAt(key);
        }
    }

    bool failed() const { return m_failed; }

private:
    void failAt(const char* key)
    {
        // The reason is already set when this runs; only the key is added, and the levels above
        // add theirs as the calls return.
        m_failure.path.append(QString::fromLatin1(key));
        m_failed = true;
    }

    JsonValue m_object;
    ReadFailure& m_failure;
    bool m_failed = false;
};

// Returns false in every case, so that a caller can set the reason and leave in one statement.
bool wrongForm(ReadFailure& failure, const char* form)
{
    failure.reason = QStringLiteral("must be %1").arg(QLatin1String(form));
    return false;
}

// The C++ type of the field picks the branch at compile time, and the JSON kind must match it
// exactly: a number is not accepted for a text, nor a text for a number. A type that matches no
// listed branch is taken for a record and needs a fields() overload to compile.
template <class T>
bool readValue(JsonValue json, T& out, ReadFailure& failure)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (json.kind() != JsonValue::Kind::String)
            return wrongForm(failure, "a string");
        const std::string_view text = json.text();
        out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.kind() != JsonValue::Kind::Boolean)
            return wrongForm(failure, "a boolean");
        out = json.boolean();
        return true;
    } else if constexpr (std::is_same_v<T, qint64>) {
        if (json.kind() != JsonValue::Kind::Integer)
            return wrongForm(failure, "an integer in signed 64 bits");
        out = json.integer();
        return true;
    } else if constexpr (std::is_same_v<T, QUuid>) {
        if (json.kind() != JsonValue::Kind::String)
            return wrongForm(failure, "a UUID text");
        const auto uuid = TextCodes::uuidFromText(json.text());
        if (!uuid)
            return wrongForm(failure, "a UUID text");
        out = *uuid;
        return true;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        if (json.kind() != JsonValue::Kind::String)
            return wrongForm(failure, "an RFC 3339 date text");
        auto date = parseDate(json.text());
        if (!date)
            return wrongForm(failure, "an RFC 3339 date text to the whole second");
        out = std::move(*date);
        return true;
    } else if constexpr (IsList<T>::value) {
        if (json.kind() != JsonValue::Kind::Array)
            return wrongForm(failure, "an array");
        out.clear();
        out.reserve(static_cast<qsizetype>(json.size()));
        qsizetype i = 0;
        for (const JsonValue item : json) {
            // Null items are refused in every list, whatever the item type, so lists have no way
            // to express an absent entry.
            if (item.isNull()) {
                failure.reason = QStringLiteral("is null");
                failure.path.append(QStringLiteral("[%1]").arg(i));
                return false;
            }
            // The item is appended first and read in place, which saves a copy. After a failure
            // the list still holds the items read so far; readPayload then discards the whole
            // payload.
            if (!readValue(item, out.emplace_back(), failure)) {
                failure.path.append(QStringLiteral("[%1]").arg(i));
                return false;
            }
            ++i;
        }
        return true;
    } else {
        if (json.kind() != JsonValue::Kind::Object)
            return wrongForm(failure, "an object");
        RecordReader reader(json, failure);
        // Runs the record's key list with this reader. A failure deeper down has already set the
        // reason, so only the result is passed up.
        fields(reader, out);
        return !reader.failed();
    }
}

// ---- writing ----

class RecordWriter {
public:
    // The counterpart of RecordReader. It can fail only on a date without text form; the output is
    // then incomplete and must not be used, so the caller has to ask failed() before taking it.
    explicit RecordWriter(JsonWriter& out) : m_out(out) {}

    template <class T>
    void operator()(const char* key, const T& field)
    {
        if (m_failed)
            return;
        if constexpr (IsOptional<T>::value) {
            // An empty optional is written as no key at all, not as null. The reader takes a
            // missing key as no value, so the field survives the round trip.
            if (!field)
                return;
            m_out.key(key);
            write(*field);
        } else {
            m_out.key(key);
            write(field);
        }
    }

    template <class T>
    void write(const T& value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            m_out.string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            m_out.boolean(value);
        } else if constexpr (std::is_same_v<T, qint64>) {
            m_out.integer(value);
        } else if constexpr (std::is_same_v<T, QUuid>) {
            // UUIDs go out in upper case and without the braces that Qt adds by default.
            const QByteArray text = value.toByteArray(QUuid::WithoutBraces).toUpper();
            m_out.utf8String(std::string_view(text.constData(), static_cast<size_t>(text.size())));
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            const auto text = formatDate(value);
            if (!text) {
                // The key has been written without a value at this point. That does no harm, since
                // encodeEnvelope returns an error instead of the text.
                m_failed = true;
                return;
            }
            m_out.utf8String(std::string_view(text->constData(), static_cast<size_t>(text->size())));
        } else if constexpr (IsList<T>::value) {
            m_out.beginArray();
            for (const auto& item : value)
                write(item);
            m_out.endArray();
        } else {
            m_out.beginObject();
            // Nested records come back into this same writer, so one failure flag covers the whole
            // message.
            fields(*this, value);
            m_out.endObject();
        }
    }

    bool failed() const { return m_failed; }

private:
    JsonWriter& m_out;
    bool m_failed = false;
};

// ---- envelopes ----

// The type strings: the one place where each MessageType meets its raw value.
constexpr std::array<std::string_view, 13> clientTypeNames = {
    "hello", "create_room", "join_room", "list_rooms", "chat_message", "report_chat_message", "flip_card",
    "activate_powerup", "leave_room", "rematch_request", "rematch_decline", "submit_round_layout", "ping",
};
// Both arrays are indexed by the enum value, so their order must be that of the MessageType
// enumerators; an entry put in the wrong place shifts the names after it. "chat_message" stands in
// both, which is why each direction searches its own array.
constexpr std::array<std::string_view, 12> serverTypeNames = {
    "hello_ack", "room_created", "room_joined", "rooms_list", "chat_message", "system_message", "game_started",
    "state_update", "achievement_unlocked", "player_left", "error", "pong",
};

// The position found is the enum value: "room_joined" is at index 2 of the server names and gives
// the third enumerator. The comparison is exact, and an unknown name gives no value.
template <class E, size_t N>
std::optional<E> typeFromName(const std::array<std::string_view, N>& names, std::string_view raw)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == raw)
            return static_cast<E>(i);
    return std::nullopt;
}

// The same search for UTF-16 text. The names are plain ASCII, so comparing them as Latin-1 is
// exact and needs no conversion.
template <class E, size_t N>
std::optional<E> typeFromName(const std::array<std::string_view, N>& names, QStringView raw)
{
    for (size_t i = 0; i < N; ++i)
        if (raw == QLatin1String(names[i].data(), static_cast<qsizetype>(names[i].size())))
            return static_cast<E>(i);
    return std::nullopt;
}

// Writes "type" first, then "payload". A card flip comes out as
// {"type":"flip_card","payload":{"roomCode":"...","cardIndex":3}}.
template <class Message, size_t N>
ProtocolResult<QByteArray> encodeEnvelope(const Message& message, const std::array<std::string_view, N>& names)
{
    JsonWriter out;
    RecordWriter writer(out);
    out.beginObject();
    out.key("type");
    out.utf8String(names[static_cast<size_t>(message.type())]);
    std::visit(
        [&](const auto& payload) {
            // A message that holds std::monostate has nothing to carry and gets no "payload" key
            // at all.
            if constexpr (!std::is_same_v<std::decay_t<decltype(payload)>, std::monostate>) {
                out.key("payload");
                writer.write(payload);
            }
        },
        message.payload());
    out.endObject();
    // Asked only once the object is closed; a failed message is dropped whole, so no half-written
    // text leaves this function.
    if (writer.failed())
        return ProtocolError{QStringLiteral("a date of the message has no RFC 3339 form")};
    return out.take();
}

// The type is a view that owns no text, and the payload is a handle to a parsed value. The
// document is kept beside them so that it lives as long as they are used.
struct EnvelopeParts {
    std::optional<JsonDocument> document;
    std::string_view type;
    std::optional<JsonValue> payload;
};

// Steps 1 and 2 of reading: a JSON object with a string "type".
std::optional<ProtocolError> readEnvelope(QByteArrayView utf8, EnvelopeParts& parts)
{
    QString error;
    parts.document = JsonDocument::parse(utf8, &error);
    if (!parts.document)
        return ProtocolError{error};
    const JsonValue root = parts.document->root();
    if (root.kind() != JsonValue::Kind::Object)
        return ProtocolError{QStringLiteral("the message is not a JSON object")};
    const std::optional<JsonValue> type = root.find("type");
    if (!type || type->kind() != JsonValue::Kind::String)
        return ProtocolError{QStringLiteral("the message has no \"type\" string")};
    parts.type = type->text();
    // A missing payload is no error at this stage, as ping and pong need none; readPayload demands
    // it for the types that do.
    parts.payload = root.find("payload");
    return std::nullopt;
}

// The caller names the payload record P and passes the message's factory as make. A payload that
// is missing or null is refused before any field is read.
template <class P, class Message, class Factory>
ProtocolResult<Message> readPayload(const EnvelopeParts& parts, Factory make)
{
    if (!parts.payload || parts.payload->isNull())
        return ProtocolError{QStringLiteral("\"%1\": the payload is missing").arg(QLatin1String(parts.type.data(),
            static_cast<qsizetype>(parts.type.size())))};
    P payload{};
    ReadFailure failure;
    if (!readValue(*parts.payload, payload, failure)) {
        // Added last because the path runs from the inside out. A bad field then reads like:
        // "player_left": "payload.reason" must be a string.
        failure.path.append(QStringLiteral("payload"));
        return ProtocolError{QStringLiteral("\"%1\": %2")
                .arg(QLatin1String(parts.type.data(), static_cast<qsizetype>(parts.type.size())), describe(failure))};
    }
    return make(std::move(payload));
}

ProtocolError unknownType()
{
    return ProtocolError{QStringLiteral("the message type is not known")};
}

} // namespace

// The cast to an index has no range check; it relies on the name array having an entry for every
// enumerator.
QString ClientMessage::rawValue(MessageType type)
{
    const std::string_view name = clientTypeNames[static_cast<size_t>(type)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<ClientMessage::MessageType> ClientMessage::messageType(QStringView rawValue)
{
    return typeFromName<MessageType>(clientTypeNames, rawValue);
}

QString ServerMessage::rawValue(MessageType type)
{
    const std::string_view name = serverTypeNames[static_cast<size_t>(type)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<ServerMessage::MessageType> ServerMessage::messageType(QStringView rawValue)
{
    return typeFromName<MessageType>(serverTypeNames, rawValue);
}

ProtocolResult<QByteArray> encode(const ClientMessage& message)
{
    return encodeEnvelope(message, clientTypeNames);
}

ProtocolResult<QByteArray> encode(const ServerMessage& message)
{
    return encodeEnvelope(message, serverTypeNames);
}

// The order is fixed: envelope, type, payload. An unknown type is therefore reported even when its
// payload is broken too, and the payload is read only with the record that belongs to the type.
ProtocolResult<ClientMessage> decodeClientMessage(QByteArrayView utf8)
{
    EnvelopeParts parts;
    if (auto error = readEnvelope(utf8, parts))
        return *error;
    const auto type = typeFromName<ClientMessage::MessageType>(clientTypeNames, parts.type);
    if (!type)
        return unknownType();
    using T = ClientMessage::MessageType;
    using M = ClientMessage;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // enumerator without a branch. The return after the switch covers a value outside the enum.
    switch (*type) {
    case T::hello: return readPayload<HelloPayload, M>(parts, &M::hello);
    case T::createRoom: return readPayload<CreateRoomPayload, M>(parts, &M::createRoom);
    case T::joinRoom: return readPayload<JoinRoomPayload, M>(parts, &M::joinRoom);
    case T::listRooms: {
        // Present and not null; its content is not read.
        if (!parts.payload || parts.payload->isNull())
            return ProtocolError{QStringLiteral("\"list_rooms\": the payload is missing")};
        return M::listRooms();
    }
    case T::chatMessage: return readPayload<ChatMessagePayload, M>(parts, &M::chatMessage);
    case T::reportChatMessage: return readPayload<ReportChatMessagePayload, M>(parts, &M::reportChatMessage);
    case T::flipCard: return readPayload<FlipCardPayload, M>(parts, &M::flipCard);
    case T::activatePowerup: return readPayload<ActivatePowerupPayload, M>(parts, &M::activatePowerup);
    case T::leaveRoom: return readPayload<LeaveRoomPayload, M>(parts, &M::leaveRoom);
    case T::rematchRequest: return readPayload<RematchRequestPayload, M>(parts, &M::rematchRequest);
    // Shares the payload of rematch_request; the factory passed in is what makes it a decline.
    case T::rematchDecline: return readPayload<RematchRequestPayload, M>(parts, &M::rematchDecline);
    case T::submitRoundLayout: return readPayload<SubmitRoundLayoutPayload, M>(parts, &M::submitRoundLayout);
    // A payload sent along with a ping is ignored, not refused.
    case T::ping: return M::ping();
    }
    return unknownType();
}

// The entry point for frames the client receives, built like decodeClientMessage but with the
// server's names. On success the message's type and payload match, which the client's dispatch
// depends on when it dereferences the payload.
ProtocolResult<ServerMessage> decodeServerMessage(QByteArrayView utf8)
{
    EnvelopeParts parts;
    if (auto error = readEnvelope(utf8, parts))
        return *error;
    const auto type = typeFromName<ServerMessage::MessageType>(serverTypeNames, parts.type);
    if (!type)
        return unknownType();
    using T = ServerMessage::MessageType;
    using M = ServerMessage;
    switch (*type) {
    case T::helloAck: return readPayload<HelloAckPayload, M>(parts, &M::helloAck);
    case T::roomCreated: return readPayload<RoomCreatedPayload, M>(parts, &M::roomCreated);
    case T::roomJoined: return readPayload<RoomJoinedPayload, M>(parts, &M::roomJoined);
    case T::roomsList: return readPayload<RoomsListPayload, M>(parts, &M::roomsList);
    case T::chatMessage: return readPayload<ChatMessagePayload, M>(parts, &M::chatMessage);
    case T::systemMessage: return readPayload<SystemMessagePayload, M>(parts, &M::systemMessage);
    // The same record as state_update, so the receiver can treat the start of a game as just
    // another full state.
    case T::gameStarted: return readPayload<VisibleGameState, M>(parts, &M::gameStarted);
    case T::stateUpdate: return readPayload<VisibleGameState, M>(parts, &M::stateUpdate);
    case T::achievementUnlocked: return readPayload<AchievementUnlockedPayload, M>(parts, &M::achievementUnlocked);
    case T::playerLeft: return readPayload<PlayerLeftPayload, M>(parts, &M::playerLeft);
    case T::error: return readPayload<ServerErrorPayload, M>(parts, &M::error);
    case T::pong: return M::pong();
    }
    return unknownType();
}

