/*
 * Chooses the resource root and joins relative names to it, without checking that the resulting
 * file exists.
 */
#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>

Resources Resources::standard()
{
    const QString overridden = qEnvironmentVariable("VELQUORIN_RESOURCES");
    if (!overridden.isEmpty())
        return Resources(overridden);
    const QString installed = QStringLiteral(VELQUORIN_INSTALLED_RESOURCES);
    // The installed folder counts only if it contains Cards; the override above is taken
    // unchecked.
    if (QFileInfo(installed + QStringLiteral("/Cards")).isDir())
        return Resources(installed);
    return Resources(QStringLiteral(VELQUORIN_SOURCE_RESOURCES));
}

QString Resources::path(const QString& relative) const
{
    return QDir(m_root).filePath(relative);
}
