#pragma once

#include "results/Achievement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Settings;

// The unlocked achievements and the counters in the settings, each as compact UTF-8 JSON data
// under its own key. A stored value that exists but does not decode loads as empty or zero and is
// kept under "<key>.unreadable" before a save replaces it.
class AchievementStore {
public:
    AchievementStore(Settings& settings, QString unlocksKey, QString progressKey)
        : m_settings(settings), m_unlocksKey(std::move(unlocksKey)), m_progressKey(std::move(progressKey))
    {
    }

    QList<AchievementUnlock> loadUnlocks() const;
    AchievementProgressState loadProgress() const;
    void save(const QList<AchievementUnlock>& unlocks, const AchievementProgressState& progress);

    static QByteArray encodeUnlocks(const QList<AchievementUnlock>& unlocks);
    // All or nothing: one unknown id or missing key fails the list. Repeated ids keep the first.
    static std::optional<QList<AchievementUnlock>> decodeUnlocks(const QByteArray& data);
    static QByteArray encodeProgress(const AchievementProgressState& progress);
    static std::optional<AchievementProgressState> decodeProgress(const QByteArray& data);

    static QString backupKey(const QString& key) { return key + QStringLiteral(".unreadable"); }

private:
    template <typename Decode> void keepUnreadable(const QString& key, Decode decode);

    Settings& m_settings;
    QString m_unlocksKey;
    QString m_progressKey;
};
