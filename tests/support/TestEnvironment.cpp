/*
 * Points HOME and several XDG variables at lower-cased subfolders of one new temporary folder.
 */
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <string>

void isolateTestEnvironment()
{
    std::string pattern = (QDir::tempPath() + QStringLiteral("/velquorin-test-XXXXXX")).toStdString();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, terminated buffer, not a
    // constant string.
    const char* root = mkdtemp(pattern.data());
    if (!root)
        return;
    const QString base = QString::fromLocal8Bit(root);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR"}) {
        const QString dir = base + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        qputenv(name, dir.toLocal8Bit());
    }
}
