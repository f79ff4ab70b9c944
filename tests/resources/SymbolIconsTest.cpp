/*
 * Checks the lookup from system symbol names to icon files, first with the shipped resources and
 * then with a temporary folder. The shipped data is checked from both ends: the listed names must
 * resolve to an SVG that the renderer accepts, and the values in icons/symbols.json must name
 * existing files. The last test writes a small table of its own, so that path-like values can be
 * tried without touching the shipped one.
 */
#include "platform/SymbolIcons.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const Resources kShipped(QStringLiteral(VELQUORIN_SOURCE_DIR "/resources"));

// Every system symbol that the game shows: the achievements' symbols, then the others.
const char* const kSymbols[] = {
    "play.circle.fill", "flag.checkered", "rosette", "checkmark.seal.fill", "bolt.fill", "sparkles", "person.2.fill",
    "network", "message.fill", "trophy.fill", "gamecontroller.fill", "antenna.radiowaves.left.and.right",
    "ellipsis.bubble.fill", "person.fill.checkmark", "flame.fill", "infinity.circle.fill",
    "person.crop.circle.badge.checkmark", "person.2.circle.fill", "wifi.circle.fill",
    "bubble.left.and.bubble.right.fill", "snowflake", "bolt.circle.fill", "square.grid.2x2.fill", "creditcard.fill",
    "eye.fill", "crown.fill", "lock.fill", "folder", "face.smiling",
};

} // namespace

TEST(SymbolIcons, EverySymbolHasAValidIcon)
{
    for (const char* symbol : kSymbols) {
        const QString path = iconPathForSymbol(kShipped, QString::fromLatin1(symbol));
        // An empty path means that the table gave no icon. The assert ends the test there, because
        // the renderer check needs a path.
        ASSERT_FALSE(path.isEmpty()) << symbol;
        EXPECT_TRUE(QSvgRenderer(path).isValid()) << symbol << " -> " << qPrintable(path);
    }
}

TEST(SymbolIcons, EveryEntryOfTheTableHasItsFile)
{
    QFile file(kShipped.path(QStringLiteral("icons/symbols.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    // Text that does not parse also ends up as an empty object, and the loop below would then pass
    // without checking a single entry.
    ASSERT_FALSE(table.isEmpty());
    for (auto it = table.begin(); it != table.end(); ++it)
        EXPECT_TRUE(QFileInfo(kShipped.path(QStringLiteral("icons/") + it.value().toString())).isFile())
            << qPrintable(it.key());
}

TEST(SymbolIcons, UnknownSymbolsAndPathLikeEntriesGiveNothing)
{
    EXPECT_TRUE(iconPathForSymbol(kShipped, QStringLiteral("no.such.symbol")).isEmpty());
    EXPECT_TRUE(iconPathForSymbol(kShipped, QString()).isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Resources resources(dir.path());
    // Opening a QFile for writing creates the file but not its parent folder, so icons must exist
    // first.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("icons")));
    QFile table(resources.path(QStringLiteral("icons/symbols.json")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(R"({"lock.fill": "lock.svg", "escape": "../../etc/passwd", "nested": "a/b.svg"})");
    // Closing flushes the buffered text, so the lookups below find the whole table on disk.
    table.close();
    EXPECT_EQ(iconPathForSymbol(resources, QStringLiteral("lock.fill")), resources.path(QStringLiteral("icons/lock.svg")));
    EXPECT_TRUE(iconPathForSymbol(resources, QStringLiteral("escape")).isEmpty());
    EXPECT_TRUE(iconPathForSymbol(resources, QStringLiteral("nested")).isEmpty());
}
