/*
 * Locates the data folder and creates it when its path is asked for, not when the object is built.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

DataFolder DataFolder::standard()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return DataFolder(std::nullopt);
    return DataFolder(QDir(base).filePath(QStringLiteral("Velquorin")));
}

std::optional<QString> DataFolder::path() const
{
    if (!m_path)
        return std::nullopt;
    // Checked on every call, so a folder deleted while the program runs is created again.
    if (!QFileInfo::exists(*m_path))
        QDir().mkpath(*m_path);
    return m_path;
}

std::optional<QString> DataFolder::filePath(const QString& name) const
{
    const auto folder = path();
    if (!folder)
        return std::nullopt;
    return QDir(*folder).filePath(name);
}
