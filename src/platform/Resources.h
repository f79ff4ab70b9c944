#pragma once

#include <QString>

// The application's resource folder (Cards/, Sounds/, images, translations).
class Resources {
public:
    explicit Resources(QString root) : m_root(std::move(root)) {}

    // VELQUORIN_RESOURCES when set, else the installed share folder, else the source tree's resources/.
    static Resources standard();

    const QString& root() const { return m_root; }
    QString path(const QString& relative) const;

    bool operator==(const Resources&) const = default;

private:
    QString m_root;
};
