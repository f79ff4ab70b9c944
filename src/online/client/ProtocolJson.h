#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A strict JSON reader and a compact writer for the online protocol. QJsonDocument reads every
// number as a double, so it can neither keep integers beyond 2^53 exact nor tell 1 from 1.0.
// This reader keeps integers as qint64, accepts only RFC 8259 text in valid UTF-8, and rejects
// duplicate keys (two readers could otherwise see two different messages in one frame).
struct JsonMember;

class JsonValue {
public:
    enum class Kind : quint8 { Null, Boolean, Integer, OtherNumber, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    qint64 integer = 0;                // Integer: a number without fraction or exponent, in signed 64 bits
    std::string text;                  // String: the decoded UTF-8 text
    std::vector<JsonValue> items;      // Array
    std::vector<JsonMember> members;   // Object, in text order

    bool isNull() const { return kind == Kind::Null; }
    // The member's value, or nullptr when the object has no such key (exact, case-sensitive).
    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonParseResult {
    std::optional<JsonValue> value;
    QString error; // set when value is empty
};

// Parses one JSON text (whitespace around it allowed, nothing else after it).
JsonParseResult parseStrictJson(QByteArrayView utf8);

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
