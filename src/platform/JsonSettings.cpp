/*
 * Keeps settings as the members of one JSON object and leaves the file handling to QSettings. A
 * value being written passes through toVariant() and then toJson(); a value being read passes
 * through fromJson() and then fromVariant(), so these four must agree on the variant type of each
 * kind of setting. Both constructors go through open(), which checks the file before the store is
 * created and settles between disk and memory. The accessors test m_memoryOnlyMode first, because
 * m_settings is null in that mode.
 */
#include "platform/JsonSettings.h"

#include "platform/Logging.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Data is tagged so it never reads back as text.
const QString dataTag = QStringLiteral("$data");

std::optional<QJsonObject> parseObject(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A JSON value as the variant QSettings keeps. Values that are none of the four setting types
// (a fraction, a boolean, a mixed list...) are kept as they are so a later write does not lose them.
QVariant fromJson(const QJsonValue& value)
{
    const QVariant untouched = QVariant::fromValue(value);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // A whole number such as 5 becomes a LongLong; 1.5 does not and stays wrapped as a
        // QJsonValue.
        const QVariant number = value.toVariant();
        if (number.metaType().id() == QMetaType::LongLong)
            return number;
        return untouched;
    }
    case QJsonValue::Array: {
        QStringList texts;
        for (const QJsonValue& element : value.toArray()) {
            // One element of another type keeps the whole list as it was: ["a", 1] is not turned
            // into texts. An empty array becomes an empty text list.
            if (!element.isString())
                return untouched;
            texts.append(element.toString());
        }
        return texts;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Only an object whose single member is the tag with a text counts as data: {"$data":
        // "AQI="} becomes the two bytes 1 and 2. A second member or invalid Base64 leaves the
        // object untouched.
        if (object.size() != 1 || !object.value(dataTag).isString())
            return untouched;
        const auto decoded = QByteArray::fromBase64Encoding(object.value(dataTag).toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return untouched;
        return *decoded;
    }
    default:
        return untouched;
    }
}

QJsonValue toJson(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
        return QJsonValue(value.toLongLong());
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QJsonObject{{dataTag, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    default:
        // What fromJson() left untouched arrives as a wrapped QJsonValue and is unwrapped here, so
        // rewriting the file keeps it.
        if (value.metaType() == QMetaType::fromType<QJsonValue>())
            return value.value<QJsonValue>();
        return QJsonValue::fromVariant(value);
    }
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    const auto object = parseObject(device.readAll());
    // Returning false makes QSettings report a format error.
    if (!object)
        return false;
    for (auto it = object->begin(); it != object->end(); ++it)
        map.insert(it.key(), fromJson(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(bytes) == bytes.size();
}

QVariant toVariant(const SettingValue& value)
{
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The cast fixes the variant's type to LongLong, the one integer type that toJson()
            // and fromVariant() have a case for.
            if constexpr (std::is_same_v<T, qint64>)
                return QVariant(qlonglong(v));
            else
                return QVariant(v);
        },
        value);
}

std::optional<SettingValue> fromVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
        return SettingValue(qint64(value.toLongLong()));
    case QMetaType::QString:
        return SettingValue(value.toString());
    case QMetaType::QByteArray:
        return SettingValue(value.toByteArray());
    case QMetaType::QStringList:
        return SettingValue(value.toStringList());
    // A missing key arrives as an invalid variant and ends here. So does a value fromJson() left
    // untouched: it stays in the file but reads as no setting.
    default:
        return std::nullopt;
    }
}

// True when the file is missing, empty or a JSON object.
bool isReadable(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // parseObject() rejects empty input, so emptiness is tested first; otherwise a blank file
    // would be moved aside.
    return bytes.isEmpty() || parseObject(bytes).has_value();
}

// Moves an unreadable file out of the way; returns where it went, or empty when it could not be moved.
QString moveAside(const QString& path)
{
    const QString base = path + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // A name already taken gets "-2", then "-3" and so on, so an earlier copy set aside within the
    // same second is kept.
    for (int n = 2; QFile::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}

} // namespace

QSettings::Format JsonSettings::format()
{
    // Each registerFormat() call hands out a new format value, so the static makes every store
    // share the first one.
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return registered;
}

JsonSettings::JsonSettings()
{
    // This short-lived QSettings only supplies the path, which open() needs for its check before
    // the real store is created.
    const QString path =
        QSettings(format(), QSettings::UserScope, QStringLiteral("Velquorin"), QStringLiteral("Velquorin")).fileName();
    open(path, [] {
        return std::make_unique<QSettings>(format(), QSettings::UserScope, QStringLiteral("Velquorin"),
                                           QStringLiteral("Velquorin"));
    });
}

JsonSettings::JsonSettings(const QString& filePath)
{
    open(filePath, [&] { return std::make_unique<QSettings>(filePath, format()); });
}

JsonSettings::~JsonSettings() = default;

void JsonSettings::open(const QString& path, const std::function<std::unique_ptr<QSettings>()>& create)
{
    // The bad file must be gone before create() runs, so that the new store finds nothing at that
    // path and later saves do not replace the player's old file.
    if (!isReadable(path)) {
        m_setAsidePath = moveAside(path);
        if (m_setAsidePath.isEmpty()) {
            qCWarning(lcVelquorin).noquote()
                << "Settings file" << path << "cannot be read nor moved aside; settings are kept for this run only";
            // m_settings stays null from here on, which is also why fileName() returns an empty
            // text in this mode.
            m_memoryOnlyMode = true;
            return;
        }
        qCWarning(lcVelquorin).noquote() << "Settings file" << path << "could not be read; kept as" << m_setAsidePath;
    }
    m_settings = create();
}

QString JsonSettings::fileName() const
{
    return m_settings ? m_settings->fileName() : QString();
}

std::optional<SettingValue> JsonSettings::value(const QString& key) const
{
    if (m_memoryOnlyMode) {
        const auto it = m_memoryOnly.constFind(key);
        return it == m_memoryOnly.cend() ? std::nullopt : std::optional<SettingValue>(*it);
    }
    return fromVariant(m_settings->value(key));
}

void JsonSettings::setValue(const QString& key, const SettingValue& value)
{
    if (m_memoryOnlyMode) {
        m_memoryOnly.insert(key, value);
        return;
    }
    m_settings->setValue(key, toVariant(value));
    save();
}

void JsonSettings::remove(const QString& key)
{
    if (m_memoryOnlyMode) {
        m_memoryOnly.remove(key);
        return;
    }
    m_settings->remove(key);
    save();
}

void JsonSettings::save()
{
    // sync() writes now instead of leaving it to the event loop. A failure is only logged;
    // setValue() and remove() return as usual.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcVelquorin).noquote() << "Settings could not be saved to" << m_settings->fileName();
}
