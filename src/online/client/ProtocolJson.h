#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A strict JSON reader and a compact writer for the online protocol. QJsonDocument reads every
// number as a double, so it can neither keep integers beyond 2^53 exact nor tell 1 from 1.0.
// This reader keeps integers as qint64, accepts only RFC 8259 text in valid UTF-8, and rejects
// duplicate keys (two readers could otherwise see two different messages in one frame).
// One parse fills two flat buffers (nodes and decoded text), so a frame costs few allocations.
class JsonDocument;

// A view of one value inside a JsonDocument; valid while the document lives.
class JsonValue {
public:
    enum class Kind : quint8 { Null, Boolean, Integer, OtherNumber, String, Array, Object };

    inline Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    inline bool boolean() const;
    inline qint64 integer() const;        // Integer: no fraction or exponent, within signed 64 bits
    inline std::string_view text() const; // String: the decoded UTF-8 text
    inline std::string_view key() const;  // the member's key, for a member of an object
    inline quint32 size() const;          // Array and Object: the number of elements or members

    // Object: the member's value, or nullopt when there is no such key (exact, case-sensitive).
    std::optional<JsonValue> find(std::string_view key) const;

    // Array and Object: the elements (or member values) in text order.
    class Iterator {
    public:
        JsonValue operator*() const { return {m_doc, m_index}; }
        inline Iterator& operator++();
        bool operator==(const Iterator&) const = default;

    private:
        friend class JsonValue;
        Iterator(const JsonDocument* doc, quint32 index) : m_doc(doc), m_index(index) {}
        const JsonDocument* m_doc;
        quint32 m_index;
    };
    inline Iterator begin() const;
    inline Iterator end() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, quint32 index) : m_doc(doc), m_index(index) {}
    const JsonDocument* m_doc;
    quint32 m_index;
};

class JsonDocument {
public:
    // Parses one JSON text (whitespace around it allowed, nothing else after it).
    static std::optional<JsonDocument> parse(QByteArrayView utf8, QString* error);

    JsonValue root() const { return {this, 0}; }

    struct Node {
        JsonValue::Kind kind = JsonValue::Kind::Null;
        bool boolean = false;
        quint32 size = 0;
        qint64 integer = 0;
        quint32 textOffset = 0, textLength = 0; // String value, in the text buffer
        quint32 keyOffset = 0, keyLength = 0;   // key, for a member of an object
        quint32 firstChild = 0, nextSibling = 0; // 0 = none (the root is never a child)
    };

private:
    friend class JsonValue;
    friend class ProtocolJsonParser;
    std::vector<Node> m_nodes;
    std::string m_text;
};

// ---- inline accessors (on the decode hot path) ----

inline JsonValue::Kind JsonValue::kind() const
{
    return m_doc->m_nodes[m_index].kind;
}

inline bool JsonValue::boolean() const
{
    return m_doc->m_nodes[m_index].boolean;
}

inline qint64 JsonValue::integer() const
{
    return m_doc->m_nodes[m_index].integer;
}

inline std::string_view JsonValue::text() const
{
    const JsonDocument::Node& n = m_doc->m_nodes[m_index];
    return std::string_view(m_doc->m_text.data() + n.textOffset, n.textLength);
}

inline std::string_view JsonValue::key() const
{
    const JsonDocument::Node& n = m_doc->m_nodes[m_index];
    return std::string_view(m_doc->m_text.data() + n.keyOffset, n.keyLength);
}

inline quint32 JsonValue::size() const
{
    return m_doc->m_nodes[m_index].size;
}

inline JsonValue::Iterator& JsonValue::Iterator::operator++()
{
    m_index = m_doc->m_nodes[m_index].nextSibling;
    return *this;
}

inline JsonValue::Iterator JsonValue::begin() const
{
    const JsonDocument::Node& n = m_doc->m_nodes[m_index];
    const bool container = n.kind == Kind::Array || n.kind == Kind::Object;
    return Iterator(m_doc, container ? n.firstChild : 0);
}

inline JsonValue::Iterator JsonValue::end() const
{
    return Iterator(m_doc, 0);
}

// Appends compact JSON to a byte buffer; the caller keeps the structure well formed.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name); // an ASCII key that needs no escaping
    void string(QStringView value);
    void utf8String(std::string_view value); // already valid UTF-8
    void integer(qint64 value);
    void boolean(bool value);

    const QByteArray& bytes() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    void separate();
    void escaped(const char* data, qsizetype size);
    QByteArray m_out;
    bool m_needComma = false;
};
