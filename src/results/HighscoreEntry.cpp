/*
 * Converts one highscore entry to and from a QJsonObject and parses the strict text form of a
 * UUID. The small readers each take one key, check its type and report success, so fromJson can
 * chain them and give up at the first failure. Required and optional fields differ only in how a
 * missing or null value is treated: it fails the former and leaves the latter empty.
 */
#include "results/HighscoreEntry.h"

#include "results/JsonValues.h"

#include <QJsonValue>

namespace {

// Reads a required key into `out`; false when missing or of the wrong type.
bool readText(const QJsonObject& o, QLatin1String key, QString& out)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        return false;
    // Assigned only after the type check, so a failed read leaves the target untouched.
    out = v.toString();
    return true;
}

bool readInteger(const QJsonObject& o, QLatin1String key, qint64& out)
{
    const auto v = jsonInteger(o.value(key));
    if (!v)
        return false;
    out = *v;
    return true;
}

// Optional keys: absent or null give none; any other type than the field's fails.
bool readOptionalText(const QJsonObject& o, QLatin1String key, std::optional<QString>& out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull()) {
        // Clears whatever the target held, so the result depends on the JSON alone.
        out.reset();
        return true;
    }
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool readOptionalInteger(const QJsonObject& o, QLatin1String key, std::optional<qint64>& out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull()) {
        out.reset();
        return true;
    }
    // jsonInteger's empty result is stored and reported as failure at once. This is why null had
    // to be handled above: here an empty value means a bad one.
    out = jsonInteger(v);
    return out.has_value();
}

} // namespace


std::optional<QUuid> uuidFromText(const QString& text)
{
    // Exactly the 8-4-4-4-12 hex form, either case.
    if (text.size() != 36)
        return std::nullopt;
    // QUuid::fromString also takes other spellings, such as one in braces, so the form is checked
    // first. The dashes sit after 8, 12, 16 and 20 hex digits, which puts them at indexes 8, 13,
    // 18 and 23.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // A dash position must hold a dash and every other position a hex digit, so a misplaced
        // dash fails too.
        if (dash ? c != u'-' : !hex)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

QJsonObject HighscoreEntry::toJson() const
{
    QJsonObject o;
    o.insert(QLatin1String("id"), uuidText(id));
    o.insert(QLatin1String("gameMode"), gameMode);
    o.insert(QLatin1String("playerName"), playerName);
    // Tests for presence and not for content: an empty name or, further down, a score of 0 is
    // still written. An absent value leaves its key out instead of writing null.
    if (secondPlayerName)
        o.insert(QLatin1String("secondPlayerName"), *secondPlayerName);
    if (winnerName)
        o.insert(QLatin1String("winnerName"), *winnerName);
    o.insert(QLatin1String("elapsedSeconds"), elapsedSeconds);
    o.insert(QLatin1String("failedAttempts"), failedAttempts);
    if (firstPlayerScore)
        o.insert(QLatin1String("firstPlayerScore"), *firstPlayerScore);
    if (secondPlayerScore)
        o.insert(QLatin1String("secondPlayerScore"), *secondPlayerScore);
    o.insert(QLatin1String("amountCards"), amountCards);
    o.insert(QLatin1String("amountRounds"), amountRounds);
    return o;
}

std::optional<HighscoreEntry> HighscoreEntry::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    // The default entry comes with a fresh random id, which is replaced below once the stored one
    // has parsed.
    HighscoreEntry e;
    QString idText;
    if (!readText(o, QLatin1String("id"), idText))
        return std::nullopt;
    const auto id = uuidFromText(idText);
    if (!id)
        return std::nullopt;
    e.id = *id;
    // Evaluation stops at the first failing field, leaving the entry half filled; it is then
    // dropped, so callers never see a partial one.
    const bool ok = readText(o, QLatin1String("gameMode"), e.gameMode) && readText(o, QLatin1String("playerName"), e.playerName)
                    && readOptionalText(o, QLatin1String("secondPlayerName"), e.secondPlayerName)
                    && readOptionalText(o, QLatin1String("winnerName"), e.winnerName)
                    && readInteger(o, QLatin1String("elapsedSeconds"), e.elapsedSeconds)
                    && readInteger(o, QLatin1String("failedAttempts"), e.failedAttempts)
                    && readOptionalInteger(o, QLatin1String("firstPlayerScore"), e.firstPlayerScore)
                    && readOptionalInteger(o, QLatin1String("secondPlayerScore"), e.secondPlayerScore)
                    && readInteger(o, QLatin1String("amountCards"), e.amountCards)
                    && readInteger(o, QLatin1String("amountRounds"), e.amountRounds);
    if (!ok)
        return std::nullopt;
    return e;
}
