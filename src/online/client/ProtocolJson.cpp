#include "online/client/ProtocolJson.h"

#include <algorithm>
#include <charconv>

namespace {

// Deeper nesting than any message needs is refused before it can exhaust the stack.
constexpr int maxDepth = 64;

class Parser {
public:
    explicit Parser(QByteArrayView text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    JsonParseResult run()
    {
        JsonParseResult result;
        JsonValue value;
        skipSpace();
        if (!parseValue(value, 0))
            return failed();
        skipSpace();
        if (m_p != m_end) {
            fail("unexpected text after the JSON value");
            return failed();
        }
        result.value = std::move(value);
        return result;
    }

private:
    JsonParseResult failed() const
    {
        JsonParseResult r;
        r.error = QStringLiteral("invalid JSON at byte %1: %2").arg(m_errorAt).arg(QLatin1String(m_error));
        return r;
    }

    bool fail(const char* what)
    {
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
        if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return fail("invalid literal");
        m_p += word.size();
        return true;
    }

    bool parseValue(JsonValue& out, int depth)
    {
        if (m_p == m_end)
            return fail("unexpected end of text");
        switch (*m_p) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"':
            out.kind = JsonValue::Kind::String;
            return parseString(out.text);
        case 't':
            out.kind = JsonValue::Kind::Boolean;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.kind = JsonValue::Kind::Boolean;
            out.boolean = false;
            return literal("false");
        case 'n':
            out.kind = JsonValue::Kind::Null;
            return literal("null");
        default:
            return parseNumber(out);
        }
    }

    bool parseObject(JsonValue& out, int depth)
    {
        if (depth > maxDepth)
            return fail("nesting too deep");
        out.kind = JsonValue::Kind::Object;
        ++m_p; // '{'
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return fail("expected a key");
            JsonMember& member = out.members.emplace_back();
            if (!parseString(member.key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return fail("expected ':'");
            ++m_p;
            skipSpace();
            if (!parseValue(member.value, depth))
                return false;
            skipSpace();
            if (m_p == m_end)
                return fail("unexpected end of text");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                break;
            }
            return fail("expected ',' or '}'");
        }
        return checkUniqueKeys(out.members);
    }

    bool checkUniqueKeys(const std::vector<JsonMember>& members)
    {
        const size_t n = members.size();
        if (n < 16) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].key == members[j].key)
                        return fail("duplicate key");
            return true;
        }
        std::vector<std::string_view> keys;
        keys.reserve(n);
        for (const JsonMember& m : members)
            keys.emplace_back(m.key);
        std::sort(keys.begin(), keys.end());
        if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
            return fail("duplicate key");
        return true;
    }

    bool parseArray(JsonValue& out, int depth)
    {
        if (depth > maxDepth)
            return fail("nesting too deep");
        out.kind = JsonValue::Kind::Array;
        ++m_p; // '['
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            skipSpace();
            if (!parseValue(out.items.emplace_back(), depth))
                return false;
            skipSpace();
            if (m_p == m_end)
                return fail("unexpected end of text");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool parseNumber(JsonValue& out)
    {
        const char* start = m_p;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            return fail("invalid value");
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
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
        out.kind = JsonValue::Kind::OtherNumber;
        if (integral) {
            qint64 value = 0;
            const auto [ptr, ec] = std::from_chars(start, m_p, value);
            if (ec == std::errc() && ptr == m_p) {
                out.kind = JsonValue::Kind::Integer;
                out.integer = value;
            }
        }
        return true;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool readHex4(char32_t& out)
    {
        if (m_end - m_p < 4)
            return fail("invalid \\u escape");
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(m_p[i]);
            if (h < 0)
                return fail("invalid \\u escape");
            v = (v << 4) | static_cast<char32_t>(h);
        }
        m_p += 4;
        out = v;
        return true;
    }

    static void appendUtf8(std::string& s, char32_t c)
    {
        if (c < 0x80) {
            s.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (c >> 6)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (c >> 12)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (c >> 18)));
            s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    // Length of the valid UTF-8 sequence at m_p (lead byte >= 0x80), or 0.
    size_t utf8SequenceLength() const
    {
        const auto b = [this](ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        const ptrdiff_t left = m_end - m_p;
        const unsigned char c = b(0);
        const auto cont = [&](ptrdiff_t i) { return i < left && (b(i) & 0xC0) == 0x80; };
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

    bool parseString(std::string& out)
    {
        ++m_p; // opening quote
        // Fast path: a run without escapes is copied at once.
        for (;;) {
            const char* run = m_p;
            while (m_p != m_end) {
                const auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_p;
            }
            out.append(run, static_cast<size_t>(m_p - run));
            if (m_p == m_end)
                return fail("unterminated string");
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return fail("control character in string");
            if (c >= 0x80) {
                const size_t n = utf8SequenceLength();
                if (n == 0)
                    return fail("invalid UTF-8");
                out.append(m_p, n);
                m_p += n;
                continue;
            }
            // Backslash.
            ++m_p;
            if (m_p == m_end)
                return fail("unterminated string");
            const char e = *m_p++;
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                char32_t cp = 0;
                if (!readHex4(cp))
                    return false;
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
                appendUtf8(out, cp);
                break;
            }
            default:
                return fail("invalid escape");
            }
        }
    }

    const char* m_p;
    const char* m_end;
    const char* m_start = m_p;
    const char* m_error = nullptr;
    ptrdiff_t m_errorAt = 0;
};

} // namespace

const JsonValue* JsonValue::find(std::string_view key) const
{
    for (const JsonMember& m : members)
        if (m.key == key)
            return &m.value;
    return nullptr;
}

JsonParseResult parseStrictJson(QByteArrayView utf8)
{
    return Parser(utf8).run();
}

void JsonWriter::separate()
{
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
    m_out.append(name.data(), static_cast<qsizetype>(name.size()));
    m_out.append("\":", 2);
    m_needComma = false;
}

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
    m_out.append(data + runStart, size - runStart);
    m_out.append('"');
    m_needComma = true;
}

void JsonWriter::string(QStringView value)
{
    separate();
    const QByteArray utf8 = value.toUtf8();
    escaped(utf8.constData(), utf8.size());
}

void JsonWriter::utf8String(std::string_view value)
{
    separate();
    escaped(value.data(), static_cast<qsizetype>(value.size()));
}

void JsonWriter::integer(qint64 value)
{
    separate();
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
    m_needComma = true;
}
