/*
 * Reads and writes the JSON text of the protocol. JsonDocument::parse runs a recursive-descent
 * parser that fills two buffers of the document: a flat node list linked by indices, and one
 * string holding all decoded keys and strings. JsonValue::find then walks those links to look up a
 * member. JsonWriter goes the other way and appends compact text to its output, with a single flag
 * deciding where commas belong. Parsing is strict, and the first broken rule rejects the whole
 * text.
 */
#include "online/client/ProtocolJson.h"

#include "platform/TextCodes.h"

#include <algorithm>
#include <charconv>

namespace {

// Deeper nesting than any message needs is refused before it can exhaust the stack.
constexpr int maxDepth = 64;

// Unlike std::isdigit, this ignores the locale and accepts a negative char, which a byte from 0x80
// up becomes where char is signed.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Serves for one run over one text. Node 0 is the root and can never be a child or a sibling, so
// index 0 doubles as "none" in firstChild and nextSibling.
class ProtocolJsonParser {
public:
    using Kind = JsonValue::Kind;
    using Node = JsonDocument::Node;

    // Keeps pointers into the text and references to the document's buffers, so both must outlive
    // the parser.
    ProtocolJsonParser(QByteArrayView text, JsonDocument& doc)
        : m_p(text.data()), m_end(text.data() + text.size()), m_start(text.data()), m_nodes(doc.m_nodes), m_text(doc.m_text)
    {
    }

    bool run()
    {
        // Offsets are 32-bit; no frame of this protocol comes near that.
        if (m_end - m_p >= 0x7FFFFFFF)
            return fail("text too long");
        // Only a starting estimate: 80 bytes reserve 14 nodes. Dense input such as [1,1,1] needs
        // more, and the vector then grows.
        m_nodes.reserve(static_cast<size_t>(m_end - m_p) / 8 + 4);
        m_text.reserve(static_cast<size_t>(m_end - m_p));
        skipSpace();
        if (!parseValue(0))
            return false;
        skipSpace();
        if (m_p != m_end)
            return fail("unexpected text after the JSON value");
        return true;
    }

    QString error() const
    {
        return QStringLiteral("invalid JSON at byte %1: %2").arg(m_errorAt).arg(QLatin1String(m_error));
    }

private:
    bool fail(const char* what)
    {
        // Keeps the first reason and its byte offset. The return value is false throughout, so a
        // caller can report and leave in one statement.
        if (!m_error) {
            m_error = what;
            m_errorAt = m_p - m_start;
        }
        return false;
    }

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    bool literal(std::string_view word)
    {
        // The length is tested first so that the comparison cannot read past the end, as with
        // "tru" at the end of the text. Whatever follows the word is left to the caller, which
        // refuses the x in "truex".
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return fail("invalid literal");
        m_p += word.size();
        return true;
    }

    quint32 newNode(Kind kind)
    {
        // Returns an index rather than a reference because a later emplace_back may move the
        // nodes.
        m_nodes.emplace_back().kind = kind;
        return static_cast<quint32>(m_nodes.size() - 1);
    }

    // Parses one value into a new node; its index is the node count before the call.
    bool parseValue(int depth)
    {
        if (m_p == m_end)
            return fail("unexpected end of text");
        switch (*m_p) {
        case '{':
            // The outermost container has depth 1, so 64 nested levels pass and the 65th is
            // refused.
            return parseContainer(depth + 1, true);
        case '[':
            return parseContainer(depth + 1, false);
        case '"': {
            const quint32 node = newNode(Kind::String);
            quint32 offset = 0, length = 0;
            if (!parseString(offset, length))
                return false;
            m_nodes[node].textOffset = offset;
            m_nodes[node].textLength = length;
            return true;
        }
        case 't':
            m_nodes[newNode(Kind::Boolean)].boolean = true;
            return literal("true");
        case 'f':
            newNode(Kind::Boolean);
            return literal("false");
        case 'n':
            newNode(Kind::Null);
            return literal("null");
        default:
            // Any other character ends up here too, and is reported as an invalid value when it
            // cannot start a number.
            return parseNumber();
        }
    }

    bool parseContainer(int depth, bool isObject)
    {
        if (depth > maxDepth)
            return fail("nesting too deep");
        // The container takes its index before its children do, so a child's index is always
        // greater than 0.
        const quint32 node = newNode(isObject ? Kind::Object : Kind::Array);
        const char close = isObject ? '}' : ']';
        ++m_p;
        skipSpace();
        // A closing bracket is accepted only here or after a value. After a comma the loop demands
        // another item, so [1,] fails.
        if (m_p != m_end && *m_p == close) {
            ++m_p;
            return true;
        }
        quint32 previous = 0;
        quint32 count = 0;
        for (;;) {
            skipSpace();
            quint32 keyOffset = 0, keyLength = 0;
            if (isObject) {
                if (m_p == m_end || *m_p != '"')
                    return fail("expected a key");
                if (!parseString(keyOffset, keyLength))
                    return false;
                skipSpace();
                if (m_p == m_end || *m_p != ':')
                    return fail("expected ':'");
                ++m_p;
                skipSpace();
            }
            // Descendants are stored between siblings, which is why siblings need links. In
            // [[1,2],3] the outer array is node 0, the inner one node 1 with children 2 and 3, and
            // the number 3 is node 4, so node 1 links to 4.
            const auto child = static_cast<quint32>(m_nodes.size());
            if (!parseValue(depth))
                return false;
            // The key was read before its value had a node, so it can only be stored now.
            m_nodes[child].keyOffset = keyOffset;
            m_nodes[child].keyLength = keyLength;
            if (previous == 0)
                m_nodes[node].firstChild = child;
            else
                m_nodes[previous].nextSibling = child;
            previous = child;
            ++count;
            skipSpace();
            if (m_p == m_end)
                return fail("unexpected end of text");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == close) {
                ++m_p;
                break;
            }
            return fail(isObject ? "expected ',' or '}'" : "expected ',' or ']'");
        }
        m_nodes[node].size = count;
        // Runs after size and the sibling links are complete, because the check reads both.
        return !isObject || checkUniqueKeys(node);
    }

    std::string_view keyOf(quint32 node) const
    {
        // The view points into the text buffer and is valid only until more text is appended. The
        // key check appends nothing.
        return std::string_view(m_text).substr(m_nodes[node].keyOffset, m_nodes[node].keyLength);
    }

    bool checkUniqueKeys(quint32 object)
    {
        const quint32 n = m_nodes[object].size;
        if (n < 16) {
            for (quint32 a = m_nodes[object].firstChild; a != 0; a = m_nodes[a].nextSibling)
                for (quint32 b = m_nodes[a].nextSibling; b != 0; b = m_nodes[b].nextSibling)
                    if (keyOf(a) == keyOf(b))
                        return fail("duplicate key");
            return true;
        }
        std::vector<std::string_view> keys;
        keys.reserve(n);
        for (quint32 a = m_nodes[object].firstChild; a != 0; a = m_nodes[a].nextSibling)
            keys.push_back(keyOf(a));
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
            return fail("duplicate key");
        return true;
    }

    bool parseNumber()
    {
        const char* start = m_p;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            return fail("invalid value");
        // A leading zero ends the integer part. In 01 the number stops after the 0, and the caller
        // then refuses the 1.
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        // Records how the number is written, not its value: 1.0 and 1e3 do not count as integers.
        bool integral = true;
        if (m_p != m_end && *m_p == '.') {
            integral = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return fail("invalid number");
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integral = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return fail("invalid number");
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        // A number stays OtherNumber unless it is written as an integer and fits qint64.
        // 9223372036854775807 becomes an Integer; 9223372036854775808 overflows and remains
        // OtherNumber without failing the parse.
        const quint32 node = newNode(Kind::OtherNumber);
        if (integral) {
            qint64 value = 0;
            const auto [ptr, ec] = std::from_chars(start, m_p, value);
            if (ec == std::errc() && ptr == m_p) {
                m_nodes[node].kind = Kind::Integer;
                m_nodes[node].integer = value;
            }
        }
        return true;
    }

    bool readHex4(char32_t& out)
    {
        // Expects m_p just behind the u, and moves it past the four digits only on success.
        if (m_end - m_p < 4)
            return fail("invalid \\u escape");
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = TextCodes::hexDigit(m_p[i]);
            if (h < 0)
                return fail("invalid \\u escape");
            v = (v << 4) | static_cast<char32_t>(h);
        }
        m_p += 4;
        out = v;
        return true;
    }

    // Length of the valid UTF-8 sequence at m_p (lead byte >= 0x80), or 0.
    size_t utf8SequenceLength() const
    {
        const ptrdiff_t left = m_end - m_p;
        const auto b = [this](ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        // Tests the bound before reading, so a sequence cut off by the end of the text counts as
        // invalid instead of being read past it.
        const auto cont = [&](ptrdiff_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
        const unsigned char c = b(0);
        // Lead bytes 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0, as
        // do stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF)
            return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2))
                return 0;
            if (c == 0xE0 && b(1) < 0xA0)
                return 0; // overlong
            if (c == 0xED && b(1) >= 0xA0)
                return 0; // surrogate
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3))
                return 0;
            if (c == 0xF0 && b(1) < 0x90)
                return 0; // overlong
            if (c == 0xF4 && b(1) >= 0x90)
                return 0; // beyond U+10FFFF
            return 4;
        }
        return 0;
    }

    // Decodes the string at m_p (its opening quote) onto the end of the text buffer.
    bool parseString(quint32& offset, quint32& length)
    {
        ++m_p;
        // All strings share one buffer and are found by offset and length. For {"a":"bc"} it holds
        // abc: the key is at 0 with length 1, the value at 1 with length 2.
        offset = static_cast<quint32>(m_text.size());
        for (;;) {
            // A run without escapes is copied at once.
            const char* run = m_p;
            while (m_p != m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_p;
            }
            m_text.append(run, static_cast<size_t>(m_p - run));
            if (m_p == m_end)
                return fail("unterminated string");
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                length = static_cast<quint32>(m_text.size() - offset);
                return true;
            }
            if (c < 0x20)
                return fail("control character in string");
            if (c >= 0x80) {
                const size_t n = utf8SequenceLength();
                if (n == 0)
                    return fail("invalid UTF-8");
                // The checked sequence is copied unchanged, and the loop then starts a new run
                // behind it.
                m_text.append(m_p, n);
                m_p += n;
                continue;
            }
            ++m_p; // backslash
            if (m_p == m_end)
                return fail("unterminated string");
            const char e = *m_p++;
            switch (e) {
            case '"': m_text.push_back('"'); break;
            case '\\': m_text.push_back('\\'); break;
            case '/': m_text.push_back('/'); break;
            case 'b': m_text.push_back('\b'); break;
            case 'f': m_text.push_back('\f'); break;
            case 'n': m_text.push_back('\n'); break;
            case 'r': m_text.push_back('\r'); break;
            case 't': m_text.push_back('\t'); break;
            case 'u': {
                char32_t cp = 0;
                if (!readHex4(cp))
                    return false;
                // A low surrogate is valid only as the second half of a pair, which is consumed
                // below, so meeting one here means that its partner is absent.
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return fail("unpaired surrogate escape");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    char32_t low = 0;
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        return fail("unpaired surrogate escape");
                    m_p += 2;
                    if (!readHex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("unpaired surrogate escape");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                TextCodes::appendUtf8(m_text, cp);
                break;
            }
            default:
                return fail("invalid escape");
            }
        }
    }

    const char* m_p;
    const char* m_end;
    const char* m_start;
    std::vector<Node>& m_nodes;
    std::string& m_text;
    const char* m_error = nullptr;
    ptrdiff_t m_errorAt = 0;
};

// On failure the partly filled document is dropped and the reason is written only if error is not
// null. On success error is left untouched.
std::optional<JsonDocument> JsonDocument::parse(QByteArrayView utf8, QString* error)
{
    JsonDocument doc;
    ProtocolJsonParser parser(utf8, doc);
    if (!parser.run()) {
        if (error)
            *error = parser.error();
        return std::nullopt;
    }
    return doc;
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const
{
    const auto& nodes = m_doc->m_nodes;
    // A value that is not an object gives the same empty result as an absent key. A key whose
    // value is null is found and returned.
    if (nodes[m_index].kind != Kind::Object)
        return std::nullopt;
    const std::string_view text(m_doc->m_text);
    // Follows the sibling links, so the cost grows with the number of members. The first match is
    // the only one, because the parser refuses duplicate keys.
    for (quint32 i = nodes[m_index].firstChild; i != 0; i = nodes[i].nextSibling)
        if (text.substr(nodes[i].keyOffset, nodes[i].keyLength) == key)
            return JsonValue(m_doc, i);
    return std::nullopt;
}

void JsonWriter::separate()
{
    // Commas are written before an item rather than after it, so none is left over at the end. In
    // {"a":1,"b":2} the 1 sets the flag, the key b writes the comma and clears the flag, and the 2
    // follows the colon directly.
    if (m_needComma)
        m_out.append(',');
}

void JsonWriter::beginObject()
{
    separate();
    m_out.append('{');
    m_needComma = false;
}

void JsonWriter::endObject()
{
    m_out.append('}');
    // The finished object is itself an item of whatever encloses it, so the next item there needs
    // a comma. Opening clears the flag and closing sets it, which makes a stack of flags
    // unnecessary.
    m_needComma = true;
}

void JsonWriter::beginArray()
{
    separate();
    m_out.append('[');
    m_needComma = false;
}

void JsonWriter::endArray()
{
    m_out.append(']');
    m_needComma = true;
}

void JsonWriter::key(std::string_view name)
{
    separate();
    m_out.append('"');
    // The name is copied without escaping, so it must not contain quotes, backslashes or control
    // characters.
    m_out.append(name.data(), static_cast<qsizetype>(name.size()));
    m_out.append("\":", 2);
    m_needComma = false;
}

// Writes the quoted form of the bytes and sets the comma flag; the caller must call separate()
// first. Runs that need no escape are copied in one piece, and bytes from 0x80 up pass through,
// which keeps UTF-8 sequences whole.
void JsonWriter::escaped(const char* data, qsizetype size)
{
    static constexpr char hex[] = "0123456789abcdef";
    m_out.append('"');
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        m_out.append(data + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"': m_out.append("\\\"", 2); break;
        case '\\': m_out.append("\\\\", 2); break;
        case '\n': m_out.append("\\n", 2); break;
        case '\r': m_out.append("\\r", 2); break;
        case '\t': m_out.append("\\t", 2); break;
        case '\b': m_out.append("\\b", 2); break;
        case '\f': m_out.append("\\f", 2); break;
        default: {
            const char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            m_out.append(u, 6);
        }
        }
    }
    // Copies what follows the last escape, or the whole string when there was none.
    m_out.append(data + runStart, size - runStart);
    m_out.append('"');
    m_needComma = true;
}

void JsonWriter::string(QStringView value)
{
    separate();
    // Held in a local variable so that the bytes stay alive while escaped reads them.
    const QByteArray utf8 = value.toUtf8();
    escaped(utf8.constData(), utf8.size());
}

// For text that is already UTF-8, which the caller must ensure, as it is written without
// conversion.
void JsonWriter::utf8String(std::string_view value)
{
    separate();
    escaped(value.data(), static_cast<qsizetype>(value.size()));
}

void JsonWriter::integer(qint64 value)
{
    separate();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and ec needs no check.
    char buf[24];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    Q_UNUSED(ec);
    m_out.append(buf, ptr - buf);
    m_needComma = true;
}

void JsonWriter::boolean(bool value)
{
    separate();
    if (value)
        m_out.append("true", 4);
    else
        m_out.append("false", 5);
    // The value is complete, so whatever follows at this level starts with a comma.
    m_needComma = true;
}
