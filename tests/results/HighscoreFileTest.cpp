/*
 * Tests the highscore file on a real temporary disk folder: appending, loading, removing, and what
 * happens to a file that cannot be decoded. load tells a missing or unreadable file (nullopt) from
 * an empty list, while entries turns both into an empty list. append returns the resulting list
 * and writes it, after moving an undecodable file aside under a dated name. The helpers read and
 * write the raw bytes directly, so the checks do not depend on the class under test.
 */
#include "results/HighscoreFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

HighscoreEntry entry(const QString& name, qint64 seconds = 10)
{
    HighscoreEntry e;
    e.gameMode = QStringLiteral("solo");
    e.playerName = name;
    e.elapsedSeconds = seconds;
    return e;
}

class HighscoreFileTest : public ::testing::Test {
protected:
    // A subfolder that nothing has created yet, so the first append has to create it.
    QString folder() const { return QDir(m_dir.path()).filePath(QStringLiteral("Velquorin")); }
    QString path() const { return QDir(folder()).filePath(QStringLiteral("highscores.json")); }
    // Each call builds a new object, so results cannot come from a list remembered in memory and
    // must have gone through the disk.
    HighscoreFile file() const { return HighscoreFile(DataFolder(folder())); }

    // Replaces the whole content, since opening with WriteOnly truncates the file. The folder is
    // created first because a test may call this before any append.
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, which then fail the comparison with the
    // expected content.
    QByteArray read(const QString& p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList keptAside() const
    {
        // Sorting by name puts the plain dated name before the one that has -2 added.
        return QDir(folder()).entryList({QStringLiteral("highscores.json.unreadable-*")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(HighscoreFileTest, FirstAppendCreatesFolderAndAPrettyArrayOfOne)
{
    EXPECT_FALSE(file().load());
    const HighscoreEntry first = entry(QStringLiteral("Ada"));
    EXPECT_EQ(file().append(first), QList<HighscoreEntry>{first});

    const QByteArray bytes = read(path());
    EXPECT_TRUE(bytes.startsWith("[\n")) << bytes.constData();
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    ASSERT_TRUE(doc.isArray());
    EXPECT_EQ(doc.array().size(), 1);
    EXPECT_EQ(file().load(), QList<HighscoreEntry>{first});
}

TEST_F(HighscoreFileTest, AppendKeepsEveryEarlierEntryInStoringOrder)
{
    // The times 30, 10, 20 are in no sorted order, so a file that sorted its entries by time would
    // fail the comparison.
    const QList<HighscoreEntry> entries{entry("a", 30), entry("b", 10), entry("c", 20)};
    for (const auto& e : entries)
        file().append(e);
    EXPECT_EQ(file().entries(), entries);
    EXPECT_TRUE(keptAside().isEmpty());
}

TEST_F(HighscoreFileTest, AppendKeepsStoredEntriesByteForByte)
{
    // Written by another program: compact, other key order, a key this version does not know.
    const QByteArray old = R"([{"amountRounds":1,"amountCards":1,"failedAttempts":0,"elapsedSeconds":5,"playerName":"Old",)"
                           R"("gameMode":"solo","id":"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B","medal":"gold"}] )";
    write(old);
    const HighscoreEntry fresh = entry(QStringLiteral("new"));
    const QList<HighscoreEntry> entries = file().append(fresh);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).playerName, "Old");
    // trimmed drops the trailing space and chopped(1) the closing bracket. What remains must open
    // the new file unchanged, so the unknown medal key and the odd key order survive; decoding and
    // encoding the old entry again would lose them.
    EXPECT_TRUE(read(path()).startsWith(old.trimmed().chopped(1)));
    EXPECT_EQ(file().entries(), entries);

    // An empty array is the special case of adding text before the closing bracket: there is no
    // earlier entry, so no comma may be written.
    write("[]");
    EXPECT_EQ(file().append(fresh), QList<HighscoreEntry>{fresh});
    EXPECT_EQ(file().entries(), QList<HighscoreEntry>{fresh});
    EXPECT_TRUE(keptAside().isEmpty());
}

TEST_F(HighscoreFileTest, OneMalformedEntryMakesTheWholeFileCountAsEmpty)
{
    // The entry is valid except that failedAttempts is missing.
    write(R"([{"id":"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B","gameMode":"solo","playerName":"A",)"
          R"("elapsedSeconds":1,"amountCards":1,"amountRounds":1}])");
    EXPECT_FALSE(file().load());
    EXPECT_TRUE(file().entries().isEmpty());
    // Valid JSON, but the outermost value must be an array.
    write(R"({"entries":[]})");
    EXPECT_FALSE(file().load());
    write("[]");
    EXPECT_EQ(file().load(), QList<HighscoreEntry>{});
}

TEST_F(HighscoreFileTest, UndecodableFileIsKeptAsideBeforeTheFirstWriteOverIt)
{
    const QByteArray old = R"([{"id":"broken", "playerName": "years of results"}])";
    write(old);
    const HighscoreEntry fresh = entry(QStringLiteral("new"));
    // The time is passed in, which makes the name predictable: 4 March 2026, 05:06:07 becomes
    // 20260304-050607.
    EXPECT_EQ(file().append(fresh, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), QList<HighscoreEntry>{fresh});

    EXPECT_EQ(keptAside(), QStringList{QStringLiteral("highscores.json.unreadable-20260304-050607")});
    // The copy must hold the original bytes, because they can no longer be found anywhere else
    // once the file is written anew.
    EXPECT_EQ(read(QDir(folder()).filePath(keptAside().value(0))), old);
    EXPECT_EQ(file().entries(), QList<HighscoreEntry>{fresh});

    // The file decodes again: later stores keep nothing more aside.
    file().append(entry(QStringLiteral("later")));
    EXPECT_EQ(keptAside().size(), 1);
    EXPECT_EQ(file().entries().size(), 2);
}

TEST_F(HighscoreFileTest, KeptAsideNamesNeverReplaceAnEarlierOne)
{
    // Both appends use the same second, so the two copies would get the same name; the later one
    // has to move on to the suffix -2.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    write("first garbage");
    file().append(entry("x"), now);
    write("second garbage");
    file().append(entry("y"), now);
    ASSERT_EQ(keptAside().size(), 2);
    EXPECT_EQ(read(QDir(folder()).filePath("highscores.json.unreadable-20260304-050607")), "first garbage");
    EXPECT_EQ(read(QDir(folder()).filePath("highscores.json.unreadable-20260304-050607-2")), "second garbage");
}

TEST_F(HighscoreFileTest, WithoutADataFolderNothingIsStored)
{
    // With no folder to write to, append still returns the new entry so that the caller has
    // something to show, but load finds nothing afterwards. remove counts as successful because
    // there is nothing to delete.
    const HighscoreFile none{DataFolder(std::nullopt)};
    EXPECT_FALSE(none.filePath());
    EXPECT_FALSE(none.folderPath());
    EXPECT_EQ(none.append(entry("a")).size(), 1);
    EXPECT_FALSE(none.load());
    QString error;
    EXPECT_TRUE(none.remove(&error));
}

TEST_F(HighscoreFileTest, RemoveDeletesTheFileAndIsQuietWhenThereIsNone)
{
    QString error;
    // Nothing has been stored yet, so this covers the case without a file. The error text is
    // checked at the end and must stay empty through both calls.
    EXPECT_TRUE(file().remove(&error));
    file().append(entry("a"));
    ASSERT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(file().remove(&error));
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(error.isEmpty());
}
