/*
 * Encodes and decodes the wallet and computes its signature. The payload is written by hand as
 * JSON text in a fixed order, so that equal payloads give equal bytes, which matters because the
 * signature covers bytes and not values. The signed wrapper carries those bytes and the signature
 * as Base64 and does not look inside them. Decoding is strict at both levels: one bad field gives
 * no result. The wrapper's decoder does not compare signatures; that is left to the caller,
 * through sign and matches.
 */
#include "results/CreditsWallet.h"

#include "results/JsonValues.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since the Unix epoch.
constexpr qint64 kReferenceDateMSecs = 978307200000;
// Dates beyond ±10^12 s (some 30,000 years) are clamped so that converting them cannot overflow.
constexpr double kDateLimitSeconds = 1e12;

// These names are part of the stored format: writer and reader share them, and renaming one makes
// existing wallets fail to decode, as every key is required.
const char kCredits[] = "credits";
const char kUnlockedDecks[] = "unlockedDecks";
const char kPurchasedPowerups[] = "purchasedPowerups";
const char kQueuedExtraTurns[] = "queuedExtraTurns";
const char kUpdatedAt[] = "updatedAt";
const char kPayloadData[] = "payloadData";
const char kSignature[] = "signature";

// The platform encoder's string form: quotes, backslashes and slashes escaped, control characters as \u.
QByteArray jsonString(const QString& text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u == u'/')
            out += "\\/";
        else if (u < 0x20)
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        else
            out += QString(c).toUtf8();
    }
    return out + '"';
}

QByteArray jsonKey(const char* key)
{
    return jsonString(QString::fromLatin1(key)) + ':';
}

// Shortest text that reads back as the same double.
QByteArray jsonDouble(double value)
{
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

double secondsSinceReferenceDate(const QDateTime& date)
{
    // Dates before the reference come out negative, and milliseconds become the fraction: 1500 ms
    // after the reference gives 1.5.
    return static_cast<double>(date.toMSecsSinceEpoch() - kReferenceDateMSecs) / 1000.0;
}

QDateTime dateFromReferenceSeconds(double seconds)
{
    // At the limit the product is 10^15 ms, far inside 64 bits even after the offset is added.
    // Rounding to the nearest millisecond undoes the inexact fraction: 1.5 becomes 1500 and then
    // 978307201500.
    const double clamped = std::clamp(seconds, -kDateLimitSeconds, kDateLimitSeconds);
    return QDateTime::fromMSecsSinceEpoch(std::llround(clamped * 1000.0) + kReferenceDateMSecs, Qt::UTC);
}

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Strict standard Base64 with its padding, as the platform decoder wants it.
std::optional<QByteArray> base64Bytes(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // This is what makes the padding compulsory: "QQ==" goes on to the decoder, "QQ" stops here.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Has to come before toLatin1, which cannot represent characters beyond Latin-1 and would hand
    // the decoder altered text.
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding
                                                                             | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<QSet<PremiumDeckID>> decksFrom(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QSet<PremiumDeckID> decks;
    // A deck listed twice is accepted and collapses in the set; an unknown one fails the whole
    // list.
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        const auto deck = PremiumDecks::fromRawValue(element.toString());
        if (!deck)
            return std::nullopt;
        decks.insert(*deck);
    }
    return decks;
}

std::optional<QHash<PowerupID, qint64>> powerupsFrom(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    // An even size guarantees that i + 1 in the loop below is a valid index.
    if (array.size() % 2 != 0)
        return std::nullopt;
    QHash<PowerupID, qint64> powerups;
    for (qsizetype i = 0; i < array.size(); i += 2) {
        if (!array.at(i).isString())
            return std::nullopt;
        const auto powerup = Powerups::fromRawValue(array.at(i).toString());
        const auto count = jsonInteger(array.at(i + 1));
        if (!powerup || !count)
            return std::nullopt;
        powerups.insert(*powerup, *count); // a later pair wins
    }
    return powerups;
}

} // namespace

CreditsWalletPayload CreditsWalletPayload::emptyWallet(const QDateTime& now)
{
    CreditsWalletPayload payload;
    payload.updatedAt = now;
    return payload;
}

QByteArray CreditsWalletPayload::toJson() const
{
    QByteArray decks = "[";
    // Walks the fixed list of decks instead of the set, whose iteration order is not stable. The
    // comma test looks at the text so far: a size above 1 means something already follows the
    // bracket.
    for (const PremiumDeckID deck : PremiumDecks::allCases()) {
        if (!unlockedDecks.contains(deck))
            continue;
        if (decks.size() > 1)
            decks += ',';
        decks += jsonString(PremiumDecks::rawValue(deck));
    }
    decks += ']';

    QByteArray powerups = "[";
    for (const PowerupID powerup : Powerups::allCases()) {
        // An entry with count 0 is still written while a missing one is left out, so both read
        // back as they were.
        const auto it = purchasedPowerups.constFind(powerup);
        if (it == purchasedPowerups.cend())
            continue;
        if (powerups.size() > 1)
            powerups += ',';
        powerups += jsonString(Powerups::rawValue(powerup)) + ',' + QByteArray::number(*it);
    }
    powerups += ']';

    return '{' + jsonKey(kCredits) + QByteArray::number(credits) + ',' + jsonKey(kUnlockedDecks) + decks + ','
        + jsonKey(kPurchasedPowerups) + powerups + ',' + jsonKey(kQueuedExtraTurns) + QByteArray::number(queuedExtraTurns)
        + ',' + jsonKey(kUpdatedAt) + jsonDouble(secondsSinceReferenceDate(updatedAt)) + '}';
}

std::optional<CreditsWalletPayload> CreditsWalletPayload::fromJson(const QByteArray& json)
{
    const auto object = parseObject(json);
    if (!object)
        return std::nullopt;
    // A missing key yields an undefined value, which the type checks refuse just like a wrong
    // type; no field falls back to a default.
    const auto credits = jsonInteger(object->value(QLatin1String(kCredits)));
    const auto decks = decksFrom(object->value(QLatin1String(kUnlockedDecks)));
    const auto powerups = powerupsFrom(object->value(QLatin1String(kPurchasedPowerups)));
    const auto queued = jsonInteger(object->value(QLatin1String(kQueuedExtraTurns)));
    const QJsonValue updatedAt = object->value(QLatin1String(kUpdatedAt));
    if (!credits || !decks || !powerups || !queued || !updatedAt.isDouble())
        return std::nullopt;
    // Positional initialisation: the values must stay in the order in which the struct declares
    // its fields.
    return CreditsWalletPayload{*credits, *decks, *powerups, *queued, dateFromReferenceSeconds(updatedAt.toDouble())};
}

QByteArray SignedCreditsWallet::toJson() const
{
    // Base64 text can contain slashes, which jsonString escapes; the JSON parser turns them back
    // before base64Bytes sees them.
    return '{' + jsonKey(kPayloadData) + jsonString(QString::fromLatin1(payloadData.toBase64())) + ','
        + jsonKey(kSignature) + jsonString(QString::fromLatin1(signature.toBase64())) + '}';
}

std::optional<SignedCreditsWallet> SignedCreditsWallet::fromJson(const QByteArray& json)
{
    const auto object = parseObject(json);
    if (!object)
        return std::nullopt;
    const auto payloadData = base64Bytes(object->value(QLatin1String(kPayloadData)));
    const auto signature = base64Bytes(object->value(QLatin1String(kSignature)));
    if (!payloadData || !signature)
        return std::nullopt;
    // The payload bytes are returned undecoded, so that a signature can be computed over exactly
    // what was stored before CreditsWalletPayload::fromJson reads them.
    return SignedCreditsWallet{*payloadData, *signature};
}

namespace CreditsWalletSignature {

QByteArray sign(const QByteArray& payloadData, const QByteArray& key)
{
    // Yields the 32 raw bytes of the digest, not hex text; matches must be given the same form on
    // both sides.
    return QMessageAuthenticationCode::hash(payloadData, key, QCryptographicHash::Sha256);
}

bool matches(const QByteArray& computed, const QByteArray& stored)
{
    // Also keeps the loop below from indexing past the end of the shorter array.
    if (computed.size() != stored.size())
        return false;
    unsigned char difference = 0;
    // Differing bits are gathered with OR and can't be cleared again: 0x41 against 0x43 leaves
    // 0x02, whatever follows. Leaving the loop at the first difference would make the time depend
    // on its position.
    for (qsizetype i = 0; i < computed.size(); ++i)
        difference |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    return difference == 0;
}

} // namespace CreditsWalletSignature
