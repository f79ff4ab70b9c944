/*
 * Writes and reads the highscore list as JSON without building a document tree. Writing appends
 * each entry to one string in a fixed, indented layout. Reading is a single forward pass by
 * Reader: an object's known keys are collected in slots, unknown ones are checked and skipped, and
 * the entry is built when the object closes. Texts stay views into the input or a scratch buffer
 * until then. Any error ends the whole read without a result. appendedTo adds an entry to already
 * encoded text and relies on that text having been decoded successfully first.
 */
#include "results/HighscoreJson.h"

#include "platform/TextCodes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// ---- writing (into a std::string: plain appends of a large file)

void appendEscapedUtf8(std::string& out, std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Going byte by byte is enough: in UTF-8 every byte of a multi-byte character is 0x80 or
    // above, so none can be taken for a quote, a backslash or a control character.
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (c < 0x20) {
                const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
                out.append(escape, sizeof escape);
            } else {
                out.push_back(ch);
            }
        }
    }
}

void appendString(std::string& out, const QString& text)
{
    out.push_back('"');
    const QChar* units = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Plain ASCII goes straight through; the rest is converted once.
    for (; i < size; ++i) {
        // For "Zoë" the loop copies "Zo" and stops at the third unit. Quotes, backslashes and
        // control characters stop it as well, since they need escaping.
        const char16_t c = units[i].unicode();
        if (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\')
            break;
        out.push_back(char(c));
    }
    if (i < size) {
        // Everything from the stopping point is converted in one piece, which keeps the two halves
        // of a surrogate pair together.
        const QByteArray rest = QStringView(text).mid(i).toUtf8();
        appendEscapedUtf8(out, std::string_view(rest.constData(), size_t(rest.size())));
    }
    out.push_back('"');
}

// The upper-case 8-4-4-4-12 form, written without building a QString.
void appendUuid(std::string& out, const QUuid& id)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // The RFC 4122 bytes are in the same order as the digits of the text form, so they can be
    // written from first to last.
    const QByteArray bytes = id.toRfc4122();
    out.push_back('"');
    for (int i = 0; i < 16; ++i) {
        // Two digits per byte put the dashes after 8, 12, 16 and 20 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out.push_back('-');
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 0xf]);
    }
    out.push_back('"');
}

// Starts the next line of an object. The comma goes before each key but the first, so optional
// fields can be left out without leaving a stray comma; one flag must therefore be passed through
// all calls for an entry. Keys are written unescaped and have to be plain names.
void appendKey(std::string& out, std::string_view key, bool& first)
{
    out.append(first ? "\n    \"" : ",\n    \"");
    first = false;
    out.append(key);
    out.append("\" : ");
}

void appendText(std::string& out, std::string_view key, const QString& value, bool& first)
{
    appendKey(out, key, first);
    appendString(out, value);
}

void appendInteger(std::string& out, std::string_view key, qint64 value, bool& first)
{
    appendKey(out, key, first);
    // The longest 64-bit value, the most negative one, takes 20 characters including its sign.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Writes the object without a line break or comma after it; encode and appendedTo add the
// separators, so that both produce the same layout.
void appendEntry(std::string& out, const HighscoreEntry& e)
{
    out.append("  {");
    bool first = true;
    appendKey(out, "id", first);
    appendUuid(out, e.id);
    appendText(out, "gameMode", e.gameMode, first);
    appendText(out, "playerName", e.playerName, first);
    if (e.secondPlayerName)
        appendText(out, "secondPlayerName", *e.secondPlayerName, first);
    if (e.winnerName)
        appendText(out, "winnerName", *e.winnerName, first);
    appendInteger(out, "elapsedSeconds", e.elapsedSeconds, first);
    appendInteger(out, "failedAttempts", e.failedAttempts, first);
    if (e.firstPlayerScore)
        appendInteger(out, "firstPlayerScore", *e.firstPlayerScore, first);
    if (e.secondPlayerScore)
        appendInteger(out, "secondPlayerScore", *e.secondPlayerScore, first);
    appendInteger(out, "amountCards", e.amountCards, first);
    appendInteger(out, "amountRounds", e.amountRounds, first);
    out.append("\n  }");
}

// ---- reading

bool validUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Eight ASCII bytes at a time: the usual case.
        if (end - p >= 8) {
            std::uint64_t word;
            // Copying avoids reading a 64-bit word from an address that may not be aligned for it.
            std::memcpy(&word, p, 8);
            // The mask picks the top bit of each byte; all eight clear means eight ASCII
            // characters. Otherwise the code below advances by one character and the loop tries
            // again.
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length;
        // Bounds for the second byte only. The lead bytes E0, ED, F0 and F4 narrow them; later
        // bytes always use 80 to BF.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes without a
        // lead; all of these reach the final else.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                lo = 0xA0; // no overlong forms
            if (c == 0xED)
                hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // The length is tested first, so p[1] is within the text. The bytes E0 80 80 fail here, as
        // 80 is below the A0 that follows from E0.
        if (end - p < length || p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += length;
    }
    return true;
}

// A parsed number in one of two forms: the exact integer when the literal allows it, else a
// double. When isInteger is set, real is not meaningful.
struct Number {
    bool isInteger = false; // written without fraction or exponent and within 64 bits
    qint64 integer = 0;
    double real = 0;

    // Gives the number as an integer if it is one in value, however it was written: 1.5e1 gives
    // 15, while 1.5 gives none.
    std::optional<qint64> wholeValue() const
    {
        if (isInteger)
            return integer;
        // -2^63 itself is refused here: a literal just beyond the range rounds to it.
        constexpr double limit = 9223372036854775808.0; // 2^63
        // The range tests must come before the cast, because converting a double outside the
        // target range is undefined behaviour. Infinity, which readNumber stores for an
        // out-of-range literal, is refused here too.
        if (!std::isfinite(real) || std::trunc(real) != real || real <= -limit || real >= limit)
            return std::nullopt;
        return static_cast<qint64>(real);
    }
};

// One value of a known key, kept until the object ends (a repeated key replaces it).
struct Slot {
    // "absent" is the starting state, so a key that never appears can be told from an explicit
    // null. "other" stands for true, false, arrays and objects, which fit none of the fields.
    enum class Kind { absent, null, text, number, other };
    Kind kind = Kind::absent;
    std::string_view text; // UTF-8, valid while the reader's input and scratch live
    Number number;
};

// The values index kFieldNames as well as the slot and scratch arrays in readEntry, so the names
// must stay in the same order. fieldCount must remain last, as it gives those arrays their size.
enum Field { fId, fGameMode, fPlayerName, fSecondPlayerName, fWinnerName, fElapsedSeconds, fFailedAttempts,
             fFirstPlayerScore, fSecondPlayerScore, fAmountCards, fAmountRounds, fieldCount };

constexpr std::array<std::string_view, fieldCount> kFieldNames{
    "id", "gameMode", "playerName", "secondPlayerName", "winnerName", "elapsedSeconds", "failedAttempts",
    "firstPlayerScore", "secondPlayerScore", "amountCards", "amountRounds"};

// Returns the field's index, or -1 for an unknown key. A new or renamed key must also be placed
// under the case for its length, or it will be skipped as unknown.
int fieldIndex(std::string_view key)
{
    // By length first: at most two names share one, so few texts are compared per key.
    const auto is = [&](Field f) { return kFieldNames[f] == key; };
    switch (key.size()) {
    case 2: return is(fId) ? fId : -1;
    case 8: return is(fGameMode) ? fGameMode : -1;
    case 10: return is(fPlayerName) ? fPlayerName : is(fWinnerName) ? fWinnerName : -1;
    case 11: return is(fAmountCards) ? fAmountCards : -1;
    case 12: return is(fAmountRounds) ? fAmountRounds : -1;
    case 14: return is(fElapsedSeconds) ? fElapsedSeconds : is(fFailedAttempts) ? fFailedAttempts : -1;
    case 16: return is(fSecondPlayerName) ? fSecondPlayerName : is(fFirstPlayerScore) ? fFirstPlayerScore : -1;
    case 17: return is(fSecondPlayerScore) ? fSecondPlayerScore : -1;
    default: return -1;
    }
}

// A cursor over the input that moves only forward. It does not own the bytes, so they must outlive
// it. A method that fails may leave the cursor midway; there is no going back, and callers pass
// the failure up.
class Reader {
public:
    explicit Reader(QByteArrayView data) : m_p(data.data()), m_end(data.data() + data.size()) {}

    std::optional<QList<HighscoreEntry>> entries()
    {
        QList<HighscoreEntry> list;
        if (!consume('['))
            return std::nullopt;
        if (!consume(']')) {
            // After a comma another entry is required, so a trailing comma as in "[{...},]" fails
            // when readEntry finds no opening brace.
            do {
                auto entry = readEntry();
                if (!entry)
                    return std::nullopt;
                list.append(std::move(*entry));
            } while (consume(','));
            if (!consume(']'))
                return std::nullopt;
        }
        skipSpace();
        // Only white space may follow the closing bracket; a second value or stray text fails the
        // file.
        if (m_p != m_end)
            return std::nullopt;
        return list;
    }

private:
    // Limits the recursion of skipValue, so deeply nested input cannot exhaust the call stack.
    // Counting starts at 1: 256 levels pass, the next one fails.
    static constexpr int maxDepth = 256;

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool consume(char c)
    {
        // White space is skipped even when the character then does not match, so a failed consume
        // can still move the cursor.
        skipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool consumeWord(std::string_view word)
    {
        // Skips no white space, which matters between the halves of a surrogate pair, where none
        // is allowed. It doesn't look past the word either: in "nullx" the x is left for the
        // caller, which then finds no comma or bracket.
        if (size_t(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        return true;
    }

    // A string's UTF-8 text: a view into the input, or into `scratch` when it had escapes.
    bool readString(std::string_view& out, QByteArray& scratch)
    {
        skipSpace();
        if (m_p >= m_end || *m_p != '"')
            return false;
        const char* start = ++m_p;
        // Eight bytes at a time while none is a quote, a backslash or a control character.
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        while (m_end - m_p >= 8) {
            std::uint64_t v;
            std::memcpy(&v, m_p, 8);
            const std::uint64_t quote = v ^ (ones * '"');
            const std::uint64_t slash = v ^ (ones * '\\');
            // Finds bytes without a loop. A byte equal to the quote becomes 0 after the XOR;
            // subtracting 1 sets its top bit, and the inverted value lets that through. The last
            // term does the same for bytes below 0x20: 0x0A minus 0x20 gives 0xEA, top bit set. A
            // borrow from a neighbouring byte can flag a byte wrongly, but that merely hands over
            // early to the plain loop below.
            const std::uint64_t special = ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | ((v - ones * 0x20) & ~v);
            if (special & highs)
                break;
            m_p += 8;
        }
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' && static_cast<unsigned char>(*m_p) >= 0x20)
            ++m_p;
        // No escape was met, so the text can be used where it lies, without a copy.
        if (m_p < m_end && *m_p == '"') {
            out = std::string_view(start, size_t(m_p - start));
            ++m_p;
            return validUtf8(out);
        }
        // Reached on a backslash, a control character or the end of input. The part already
        // scanned is copied, and the loop below goes on from there, failing in the last two cases.
        scratch = QByteArray(start, m_p - start);
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p++);
            if (c == '"') {
                // The view is taken only now, because appending can move the buffer.
                out = std::string_view(scratch.constData(), size_t(scratch.size()));
                return validUtf8(out);
            }
            if (c < 0x20)
                return false;
            if (c != '\\') {
                scratch.append(char(c));
                continue;
            }
            if (m_p >= m_end)
                return false;
            switch (*m_p++) {
            case '"': scratch.append('"'); break;
            case '\\': scratch.append('\\'); break;
            case '/': scratch.append('/'); break;
            case 'b': scratch.append('\b'); break;
            case 'f': scratch.append('\f'); break;
            case 'n': scratch.append('\n'); break;
            case 'r': scratch.append('\r'); break;
            case 't': scratch.append('\t'); break;
            case 'u': {
                char32_t cp;
                if (!readHex4(cp))
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    char32_t low;
                    if (!consumeWord("\\u") || !readHex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false; // an unpaired surrogate is no character
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    // A low half with no high half before it.
                    return false;
                }
                TextCodes::appendUtf8(scratch, cp);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    bool readHex4(char32_t& out)
    {
        // Checked once for all four digits, so the loop needs no end test of its own.
        if (m_end - m_p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int v = TextCodes::hexDigit(*m_p++);
            if (v < 0)
                return false;
            // For "00e9" the value runs 0, 0, 14, 233, that is 0xE9.
            out = out * 16 + char32_t(v);
        }
        return true;
    }

    // Checks the JSON number grammar by hand and only then converts, because from_chars alone
    // would accept forms that JSON does not, such as "inf" or a leading zero.
    bool readNumber(Number& out)
    {
        skipSpace();
        const char* start = m_p;
        auto digits = [this] {
            const char* from = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            return m_p > from;
        };
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        // A leading zero stands alone: of "012" only the 0 is taken, and the caller then fails on
        // the 1, where it expects a comma or a bracket.
        if (m_p < m_end && *m_p == '0')
            ++m_p;
        else if (!digits())
            return false;
        bool plain = true;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            plain = false;
            if (!digits())
                return false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            plain = false;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digits())
                return false;
        }
        if (plain) {
            // A literal too long for 64 bits fails this conversion and is read as a double below,
            // where wholeValue will find it out of range.
            const auto [end, ec] = std::from_chars(start, m_p, out.integer);
            if (ec == std::errc() && end == m_p) {
                out.isInteger = true;
                return true;
            }
        }
        out.isInteger = false;
        const auto [end, ec] = std::from_chars(start, m_p, out.real);
        // Still counts as a well-formed number, so under an unknown key it is skipped without
        // failing the file. A literal too small for a double, such as 1e-400, can end up here as
        // well.
        if (ec == std::errc::result_out_of_range)
            out.real = std::numeric_limits<double>::infinity(); // not a whole number in range
        else if (ec != std::errc() || end != m_p)
            return false;
        return true;
    }

    // Moves past one value of any type while checking its syntax, so an unknown key is tolerated
    // but broken JSON under it is not. Each nested array or object adds one to the depth.
    bool skipValue(int depth)
    {
        if (depth > maxDepth)
            return false;
        skipSpace();
        if (m_p >= m_end)
            return false;
        QByteArray scratch;
        std::string_view text;
        switch (*m_p) {
        case '"':
            return readString(text, scratch);
        case '{':
            ++m_p;
            if (consume('}'))
                return true;
            do {
                // Key and value texts are discarded; one scratch buffer serves all keys of this
                // object.
                if (!readString(text, scratch) || !consume(':') || !skipValue(depth + 1))
                    return false;
            } while (consume(','));
            return consume('}');
        case '[':
            ++m_p;
            if (consume(']'))
                return true;
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (consume(','));
            return consume(']');
        case 't':
            return consumeWord("true");
        case 'f':
            return consumeWord("false");
        case 'n':
            return consumeWord("null");
        default: {
            // Anything that starts no other value is tried as a number, and readNumber refuses it
            // if no digit follows.
            Number n;
            return readNumber(n);
        }
        }
    }

    // Records what kind of value stands here without judging whether it suits the field. entryOf
    // decides that at the end, so in {"amountCards":"x","amountCards":3} the later 3 counts and
    // the entry is accepted.
    bool readSlot(Slot& slot, QByteArray& scratch)
    {
        skipSpace();
        if (m_p >= m_end)
            return false;
        if (*m_p == '"') {
            slot.kind = Slot::Kind::text;
            return readString(slot.text, scratch);
        }
        if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) {
            slot.kind = Slot::Kind::number;
            return readNumber(slot.number);
        }
        if (*m_p == 'n') {
            slot.kind = Slot::Kind::null;
            return consumeWord("null");
        }
        slot.kind = Slot::Kind::other;
        return skipValue(1);
    }

    std::optional<HighscoreEntry> readEntry()
    {
        if (!consume('{'))
            return std::nullopt;
        std::array<Slot, fieldCount> values{};
        // One buffer per field, because a slot's text may point into it; with a shared one, a
        // second escaped text would overwrite the first. The key's buffer can be reused, as a key
        // is needed only until its index is known.
        std::array<QByteArray, fieldCount> scratch; // escaped texts live here until the object ends
        QByteArray keyScratch;
        if (!consume('}')) {
            do {
                std::string_view key;
                if (!readString(key, keyScratch) || !consume(':'))
                    return std::nullopt;
                const int index = fieldIndex(key);
                // Depth 1 marks the outermost value under a key.
                const bool ok = index < 0 ? skipValue(1) : readSlot(values[size_t(index)], scratch[size_t(index)]);
                if (!ok)
                    return std::nullopt;
            } while (consume(','));
            if (!consume('}'))
                return std::nullopt;
        }
        return entryOf(values);
    }

    // Makes a copy, so the finished entry no longer depends on the input or the scratch buffers.
    static QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

    // Built whole at the end, so no random id is made for an entry that is read.
    static std::optional<HighscoreEntry> entryOf(const std::array<Slot, fieldCount>& values)
    {
        using K = Slot::Kind;
        const auto kind = [&](Field f) { return values[f].kind; };
        // For optional fields a missing key and null mean the same; any other type than the
        // expected one rejects the entry.
        const auto optional = [&](Field f, K expected) { return kind(f) == K::absent || kind(f) == K::null || kind(f) == expected; };
        if (kind(fId) != K::text || kind(fGameMode) != K::text || kind(fPlayerName) != K::text)
            return std::nullopt;
        if (!optional(fSecondPlayerName, K::text) || !optional(fWinnerName, K::text) || !optional(fFirstPlayerScore, K::number)
            || !optional(fSecondPlayerScore, K::number))
            return std::nullopt;
        // Gives none both for a field that is not a number and for a number that is not a whole
        // one in range. The check below needs the kind again to tell a score left out, which is
        // fine, from one such as 1.5, which rejects the entry.
        const auto whole = [&](Field f) { return kind(f) == K::number ? values[f].number.wholeValue() : std::nullopt; };
        const auto elapsed = whole(fElapsedSeconds);
        const auto failed = whole(fFailedAttempts);
        const auto cards = whole(fAmountCards);
        const auto rounds = whole(fAmountRounds);
        const auto first = whole(fFirstPlayerScore);
        const auto second = whole(fSecondPlayerScore);
        if (!elapsed || !failed || !cards || !rounds || (kind(fFirstPlayerScore) == K::number && !first)
            || (kind(fSecondPlayerScore) == K::number && !second))
            return std::nullopt;
        const auto id = TextCodes::uuidFromText(values[fId].text);
        if (!id)
            return std::nullopt;
        const auto optionalText = [&](Field f) { return kind(f) == K::text ? std::optional<QString>(text(values[f].text)) : std::nullopt; };
        // Designated initialisers must follow the order in which HighscoreEntry declares its
        // members.
        return HighscoreEntry{
            .id = *id,
            .gameMode = mode(values[fGameMode].text),
            .playerName = text(values[fPlayerName].text),
            .secondPlayerName = optionalText(fSecondPlayerName),
            .winnerName = optionalText(fWinnerName),
            .elapsedSeconds = *elapsed,
            .failedAttempts = *failed,
            .firstPlayerScore = first,
            .secondPlayerScore = second,
            .amountCards = *cards,
            .amountRounds = *rounds,
        };
    }

    // The two usual modes share one text each.
    static QString mode(std::string_view utf8)
    {
        // QString shares its data between copies, so a long list needs no new allocation for each
        // of these modes.
        static const QString solo = QStringLiteral("solo");
        static const QString versus = QStringLiteral("versus");
        if (utf8 == "solo")
            return solo;
        if (utf8 == "versus")
            return versus;
        return text(utf8);
    }

    const char* m_p;
    const char* m_end;
};

} // namespace

namespace HighscoreJson {

QByteArray encode(const QList<HighscoreEntry>& entries)
{
    if (entries.isEmpty())
        return QByteArrayLiteral("[\n\n]");
    std::string out;
    // Only a starting size to save reallocations; the string still grows if the entries need more.
    out.reserve(size_t(entries.size()) * 320);
    out.push_back('[');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        out.append(i == 0 ? "\n" : ",\n");
        appendEntry(out, entries.at(i));
    }
    out.append("\n]\n");
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Adds an entry by cutting off the end of the array and writing a new one, so the existing entries
// are copied byte for byte, including unknown keys and their spacing. The text must be a valid
// array with at least one entry; nothing is checked here, and HighscoreFile::append makes sure of
// it.
QByteArray appendedTo(QByteArrayView file, const HighscoreEntry& entry)
{
    qsizetype end = file.size();
    const auto isSpace = [&](qsizetype i) { return file[i] == ' ' || file[i] == '\n' || file[i] == '\r' || file[i] == '\t'; };
    // For a file ending in "}\n]\n" this drops the last line break, the next step the bracket and
    // the second loop the other line break. What remains ends in "}", ready for the comma.
    while (end > 0 && isSpace(end - 1))
        --end;
    --end; // the closing bracket
    while (end > 0 && isSpace(end - 1))
        --end;
    std::string added(",\n");
    appendEntry(added, entry);
    added.append("\n]\n");
    QByteArray out;
    out.reserve(end + qsizetype(added.size()));
    out.append(file.first(end));
    out.append(added.data(), qsizetype(added.size()));
    return out;
}

std::optional<QList<HighscoreEntry>> decode(QByteArrayView data)
{
    // The Reader is gone when this returns, and the entries hold their own texts, so the data need
    // only live for the call.
    return Reader(data).entries();
}

} // namespace HighscoreJson
