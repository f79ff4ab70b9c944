#pragma once

#include "platform/Paths.h"
#include "results/HighscoreEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The highscore file "highscores.json" in the data folder: a pretty-printed JSON array of every
// stored result, oldest first. Reading is all or nothing; every store rewrites the file whole.
class HighscoreFile {
public:
    static constexpr const char* fileName = "highscores.json";

    explicit HighscoreFile(DataFolder folder) : m_folder(std::move(folder)) {}

    // The data folder and the file's path (both create the folder when missing); none without a folder.
    std::optional<QString> folderPath() const;
    std::optional<QString> filePath() const;

    // Every stored entry in file order; none when the file is missing, unreadable or does not decode.
    std::optional<QList<HighscoreEntry>> load() const;
    // The same, an empty list on any failure.
    QList<HighscoreEntry> entries() const { return load().value_or(QList<HighscoreEntry>()); }

    // Appends one entry and rewrites the file; returns the list as it is now meant to be stored
    // (also when writing failed). A file that exists but does not decode is kept beside as
    // "highscores.json.unreadable-<time>" first; when that fails, nothing is written over it.
    QList<HighscoreEntry> append(const HighscoreEntry& entry, const QDateTime& now = QDateTime::currentDateTime()) const;

    // Removes the file. False with an error text when something was there and could not be removed.
    bool remove(QString* error) const;

    static QByteArray encode(const QList<HighscoreEntry>& entries);
    static std::optional<QList<HighscoreEntry>> decode(const QByteArray& data);

private:
    static std::optional<QByteArray> read(const QString& path);
    bool keepAside(const QString& path, const QDateTime& now) const;

    DataFolder m_folder;
};
