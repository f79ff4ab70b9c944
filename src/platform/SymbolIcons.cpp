/*
 * Turns a symbol name into an icon path by way of a name table read from JSON. iconPathForSymbol()
 * asks symbolTable() for the file name; the table is loaded on first use, then kept in memory and
 * shared between threads under a mutex.
 */
#include "platform/SymbolIcons.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace {

// Refuses separators and "..", so that an entry names a file directly in the icons folder:
// "lock.svg" passes, "../lock.svg" does not.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

// The table is read once per resource folder.
QHash<QString, QString> symbolTable(const Resources& resources)
{
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> tables;
    const QMutexLocker lock(&mutex);
    const auto found = tables.constFind(resources.root());
    if (found != tables.constEnd())
        return *found;
    QHash<QString, QString> table;
    QFile file(resources.path(QStringLiteral("icons/symbols.json")));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A value that is not a string becomes empty text here and is dropped by the check.
            const QString fileName = it.value().toString();
            if (isPlainFileName(fileName))
                table.insert(it.key(), fileName);
        }
    }
    // Stored even when the file could not be read, so an empty table is not loaded again.
    tables.insert(resources.root(), table);
    return table;
}

} // namespace

QString iconPathForSymbol(const Resources& resources, const QString& symbolName)
{
    const QString fileName = symbolTable(resources).value(symbolName);
    if (fileName.isEmpty())
        return {};
    return resources.path(QStringLiteral("icons/") + fileName);
}
