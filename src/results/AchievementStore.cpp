/*
 * Turns unlocked achievements and progress counters into compact JSON and back, and moves them
 * between memory and two settings keys. The static encode and decode functions touch no settings;
 * loading and saving are built on top of them. A load falls back to an empty list or default
 * counters when the value is absent or does not decode, and changes nothing in the settings. A
 * save first lets keepUnreadable test the old value with the same decoder, then writes over it.
 */
#include "results/AchievementStore.h"

#include "platform/Logging.h"
#include "platform/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {
std::optional<QJsonDocument> parse(const QByteArray& data)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc;
}
} // namespace

QByteArray AchievementStore::encodeUnlocks(const QList<AchievementUnlock>& unlocks)
{
    QJsonArray array;
    for (const AchievementUnlock& u : unlocks)
        array.append(u.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<AchievementUnlock>> AchievementStore::decodeUnlocks(const QByteArray& data)
{
    const auto doc = parse(data);
    if (!doc || !doc->isArray())
        return std::nullopt;
    QList<AchievementUnlock> unlocks;
    QSet<AchievementID> seen;
    // A repeated id is skipped but still has to decode, so a broken later duplicate fails the list
    // as well.
    for (const QJsonValue& v : doc->array()) {
        const auto unlock = AchievementUnlock::fromJson(v);
        if (!unlock)
            return std::nullopt;
        if (!seen.contains(unlock->id)) {
            seen.insert(unlock->id);
            unlocks.append(*unlock);
        }
    }
    return unlocks;
}

QByteArray AchievementStore::encodeProgress(const AchievementProgressState& progress)
{
    return QJsonDocument(progress.toJson()).toJson(QJsonDocument::Compact);
}

std::optional<AchievementProgressState> AchievementStore::decodeProgress(const QByteArray& data)
{
    const auto doc = parse(data);
    if (!doc || !doc->isObject())
        return std::nullopt;
    return AchievementProgressState::fromJson(doc->object());
}

QList<AchievementUnlock> AchievementStore::loadUnlocks() const
{
    const auto data = m_settings.dataValue(m_unlocksKey);
    if (!data)
        return {};
    return decodeUnlocks(*data).value_or(QList<AchievementUnlock>());
}

AchievementProgressState AchievementStore::loadProgress() const
{
    const auto data = m_settings.dataValue(m_progressKey);
    if (!data)
        return {};
    return decodeProgress(*data).value_or(AchievementProgressState());
}

template <typename Decode> void AchievementStore::keepUnreadable(const QString& key, Decode decode)
{
    const auto stored = m_settings.value(key);
    if (!stored)
        return;
    // A value stored as some other type than a byte array gives a null pointer here and so counts
    // as unreadable.
    const QByteArray* data = std::get_if<QByteArray>(&*stored);
    if (data && decode(*data))
        return;
    // Never replace an earlier kept value: the first free of ".unreadable", ".unreadable-2", ...
    QString target = backupKey(key);
    // With ".unreadable" and ".unreadable-2" both taken, n reaches 3 and ".unreadable-3" is used.
    for (int n = 2; m_settings.contains(target); ++n)
        target = backupKey(key) + QLatin1Char('-') + QString::number(n);
    // The stored variant is copied as it is, so its type survives along with its content.
    m_settings.setValue(target, *stored);
    qCWarning(lcVelquorin).noquote() << "Unreadable stored value of" << key << "kept as" << target;
}

void AchievementStore::save(const QList<AchievementUnlock>& unlocks, const AchievementProgressState& progress)
{
    // Each check must run before the write to its key; afterwards the old value would be gone and
    // the check would see the new one.
    keepUnreadable(m_unlocksKey, [](const QByteArray& d) { return decodeUnlocks(d).has_value(); });
    m_settings.setData(m_unlocksKey, encodeUnlocks(unlocks));
    keepUnreadable(m_progressKey, [](const QByteArray& d) { return decodeProgress(d).has_value(); });
    m_settings.setData(m_progressKey, encodeProgress(progress));
}
