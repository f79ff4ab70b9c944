/*
 * Keeps the highscore list in one file: load reads and decodes it, append adds an entry, and
 * remove deletes it. The JSON work is handed to HighscoreJson. The care here goes into not losing
 * results: a file that cannot be read or decoded is renamed before a new one takes its place, and
 * new content goes through QSaveFile, which replaces the old file only on commit.
 */
#include "results/HighscoreFile.h"

#include "platform/Logging.h"
#include "results/HighscoreJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Something is at the path, including a dangling link.
bool existsAt(const QString& path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links and is false for a dangling one, hence the second test.
    return info.exists() || info.isSymLink();
}
} // namespace

std::optional<QString> HighscoreFile::folderPath() const
{
    return m_folder.path();
}

std::optional<QString> HighscoreFile::filePath() const
{
    return m_folder.filePath(QString::fromLatin1(fileName));
}

QByteArray HighscoreFile::encode(const QList<HighscoreEntry>& entries)
{
    return HighscoreJson::encode(entries);
}

std::optional<QList<HighscoreEntry>> HighscoreFile::decode(const QByteArray& data)
{
    return HighscoreJson::decode(data);
}

std::optional<QByteArray> HighscoreFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QList<HighscoreEntry>> HighscoreFile::load() const
{
    const auto path = filePath();
    const auto bytes = path ? read(*path) : std::nullopt;
    return bytes ? decode(*bytes) : std::nullopt;
}

QList<HighscoreEntry> HighscoreFile::append(const HighscoreEntry& entry, const QDateTime& now) const
{
    const auto path = filePath();
    const auto bytes = path ? read(*path) : std::nullopt;
    // A file that could not be opened and one that did not decode both end up as an empty optional
    // here; existsAt below tells them from a missing file.
    const auto stored = bytes ? decode(*bytes) : std::nullopt;
    QList<HighscoreEntry> entries = stored.value_or(QList<HighscoreEntry>());
    entries.append(entry);
    if (!path)
        return entries;

    if (!stored && existsAt(*path) && !keepAside(*path, now))
        return entries; // never write over results that could not be kept

    // A decoded but empty array goes through encode as well, because appendedTo puts a comma
    // before the new entry and needs one already there.
    const QByteArray data = stored && !stored->isEmpty() ? HighscoreJson::appendedTo(*bytes, entry) : encode(entries);
    QSaveFile file(*path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        file.commit();
    else
        file.cancelWriting();
    return entries;
}

bool HighscoreFile::keepAside(const QString& path, const QDateTime& now) const
{
    const QString base = path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // Two files set aside within the same second share a base name; the second one gets "-2".
    for (int n = 2; existsAt(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    // QFile::rename refuses an existing target, so an earlier kept file is not overwritten even if
    // one appears after the loop.
    if (!QFile::rename(path, target)) {
        qCWarning(lcVelquorin).noquote() << "Could not keep the unreadable highscore file aside; not writing over" << path;
        return false;
    }
    qCWarning(lcVelquorin).noquote() << "Unreadable highscore file kept as" << target;
    return true;
}

bool HighscoreFile::remove(QString* error) const
{
    const auto path = filePath();
    if (!path || !existsAt(*path))
        return true;
    const QFileInfo info(*path);
    // isDir follows links, so a link to a folder must be excluded: it is removed below as a link
    // and the folder it points to stays.
    if (info.isDir() && !info.isSymLink()) {
        if (QDir(*path).removeRecursively())
            return true;
        if (error)
            *error = QStringLiteral("could not remove the folder %1").arg(*path);
        return false;
    }
    QFile file(*path);
    if (file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
