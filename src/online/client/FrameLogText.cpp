/*
 * Parses a frame, rebuilds it with the secrets replaced and prints the result as compact JSON.
 * redacted prepares the list of secrets and the root value, and scrub walks down the tree by
 * calling itself. Because it compares parsed strings, a secret spelled with JSON escapes is
 * matched in its decoded form.
 */
#include "online/client/FrameLogText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

bool isSecretKey(const QString& key)
{
    return key.compare(QLatin1String("inviteCode"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("rejoinToken"), Qt::CaseInsensitive) == 0;
}

QJsonValue scrub(const QJsonValue& value, const QStringList& secrets)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject object = value.toObject();
        // Under a secret key the whole value is replaced, whatever its type, without descending
        // into it.
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), isSecretKey(it.key()) ? QJsonValue(QLatin1String(FrameLogText::hidden)) : scrub(it.value(), secrets));
        return out;
    }
    case QJsonValue::Array: {
        QJsonArray out;
        for (const QJsonValue& element : value.toArray())
            out.append(scrub(element, secrets));
        return out;
    }
    case QJsonValue::String: {
        QString text = value.toString();
        for (const QString& secret : secrets)
            text.replace(secret, QLatin1String(FrameLogText::hidden), Qt::CaseInsensitive);
        return text;
    }
    default:
        return value;
    }
}

} // namespace

namespace FrameLogText {

QString redacted(QByteArrayView utf8, const QStringList& secrets)
{
    // Empty secrets must go: replacing an empty string would insert the hidden text around each
    // character.
    QStringList known;
    for (const QString& secret : secrets)
        if (!secret.isEmpty())
            known.append(secret);

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(utf8.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return QStringLiteral("<%1 bytes that are not JSON>").arg(utf8.size());
    // scrub works on a QJsonValue, while a document holds an object or an array, so the root is
    // wrapped here and unwrapped again below.
    const QJsonValue root = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonValue clean = scrub(root, known);
    const QJsonDocument out = clean.isObject() ? QJsonDocument(clean.toObject()) : QJsonDocument(clean.toArray());
    return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
}

} // namespace FrameLogText
