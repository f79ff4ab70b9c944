/*
 * Gives typed access to a key-value store whose storage a subclass supplies. The typed readers and
 * contains() are built on value(), the typed setters on setValue(), so a subclass has just three
 * methods to implement. Each type has two readers: the optional one tells a missing value from a
 * stored zero or empty one, and the plain one folds both into the default.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// The user defaults store: typed values that survive a restart as the same type.
// Absent keys (or values of another type than asked) read as 0 / "" / empty.
using SettingValue = std::variant<qint64, QString, QByteArray, QStringList>;

class Settings {
public:
    virtual ~Settings() = default;

    virtual std::optional<SettingValue> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const SettingValue& value) = 0;
    virtual void remove(const QString& key) = 0;

    // True for a value of any type, so this can hold where a typed reader finds nothing.
    bool contains(const QString& key) const { return value(key).has_value(); }

    std::optional<qint64> integerValue(const QString& key) const { return get<qint64>(key); }
    std::optional<QString> textValue(const QString& key) const { return get<QString>(key); }
    std::optional<QByteArray> dataValue(const QString& key) const { return get<QByteArray>(key); }
    std::optional<QStringList> textListValue(const QString& key) const { return get<QStringList>(key); }

    qint64 integer(const QString& key) const { return integerValue(key).value_or(0); }
    QString text(const QString& key) const { return textValue(key).value_or(QString()); }
    QByteArray data(const QString& key) const { return dataValue(key).value_or(QByteArray()); }
    QStringList textList(const QString& key) const { return textListValue(key).value_or(QStringList()); }

    void setInteger(const QString& key, qint64 v) { setValue(key, SettingValue(v)); }
    void setText(const QString& key, const QString& v) { setValue(key, SettingValue(v)); }
    void setData(const QString& key, const QByteArray& v) { setValue(key, SettingValue(v)); }
    void setTextList(const QString& key, const QStringList& v) { setValue(key, SettingValue(v)); }

private:
    // Does not convert between types: with the text "5" stored, integerValue() gives nullopt and
    // integer() gives 0.
    template <typename T> std::optional<T> get(const QString& key) const
    {
        const auto v = value(key);
        if (v && std::holds_alternative<T>(*v))
            return std::get<T>(*v);
        return std::nullopt;
    }
};
