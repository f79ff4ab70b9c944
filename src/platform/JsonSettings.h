#pragma once

#include "platform/Settings.h"

#include <QHash>
#include <QSettings>

#include <functional>
#include <memory>

// The user defaults store on disk: QSettings with a JSON file format, so that an integer stays an
// integer, a text a text and data stays bytes across restarts. Every write is saved at once.
// A settings file that cannot be read is moved aside (never overwritten) and the store starts empty.
class JsonSettings final : public Settings {
public:
    // ~/.config/Velquorin/Velquorin.json (the XDG config folder).
    JsonSettings();
    // A store in the given file.
    explicit JsonSettings(const QString& filePath);
    ~JsonSettings() override;

    std::optional<SettingValue> value(const QString& key) const override;
    void setValue(const QString& key, const SettingValue& value) override;
    void remove(const QString& key) override;

    // The file the values are kept in.
    QString fileName() const;
    // Where an unreadable file found at start was moved to; empty when there was none.
    const QString& setAsidePath() const { return m_setAsidePath; }

    // The registered JSON format (registered once per process).
    static QSettings::Format format();

private:
    void open(const QString& path, const std::function<std::unique_ptr<QSettings>()>& create);
    void save();

    std::unique_ptr<QSettings> m_settings;
    // Used only when an unreadable file could not be moved aside: values then live for this run only.
    QHash<QString, SettingValue> m_memoryOnly;
    bool m_memoryOnlyMode = false;
    QString m_setAsidePath;
};
