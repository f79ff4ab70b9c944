#pragma once

#include "platform/Settings.h"

#include <QHash>

// Settings kept in memory only; for tests and for a store that could not be opened.
class MemorySettings final : public Settings {
public:
    std::optional<SettingValue> value(const QString& key) const override
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.cend())
            return std::nullopt;
        return *it;
    }
    void setValue(const QString& key, const SettingValue& value) override { m_values.insert(key, value); }
    void remove(const QString& key) override { m_values.remove(key); }

private:
    QHash<QString, SettingValue> m_values;
};
