/*
 * Checks the English and German translation tables against the code, against a list of expected
 * keys and against each other. readTable() turns each Qt .ts file into hashes keyed by message id,
 * and the fixture loads both tables once for the tests that share it. Keys come from two sources:
 * string literals found by searching src, and a tab-separated list under tools that also gives the
 * number of arguments. The last test leaves the .ts files aside and looks texts up in the compiled
 * .qm resources.
 */
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(VELQUORIN_SOURCE_DIR);

struct Table {
    QHash<QString, QString> source;      // id -> English engineering text
    QHash<QString, QString> translation; // id -> text shown
    // Empty when the file was read without trouble. Parsing goes on after a bad entry, so this
    // holds the problem found last.
    QString error;
};

// Reads the file in a single pass. The id of a message element is kept in a local variable and
// applies to the source and translation elements that follow inside it.
Table readTable(const QString& path)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.error = QStringLiteral("cannot open ") + path;
        return table;
    }
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
            // The translation hash already holds the ids of earlier messages. Without this check a
            // repeated id would silently replace the earlier text.
            if (id.isEmpty() || table.translation.contains(id))
                table.error = QStringLiteral("empty or repeated id '%1'").arg(id);
        } else if (xml.name() == QLatin1String("source")) {
            table.source.insert(id, xml.readElementText());
        } else if (xml.name() == QLatin1String("translation")) {
            if (xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished"))
                table.error = QStringLiteral("unfinished translation of '%1'").arg(id);
            // readElementText() reports a child element as an XML error by default, so an entry
            // with nested plural forms ends the loop and lands in table.error below.
            table.translation.insert(id, xml.readElementText());
        }
    }
    if (xml.hasError())
        table.error = xml.errorString();
    return table;
}

// The highest %N in a text (0 when there is none).
int highestPlaceholder(const QString& text)
{
    // For "Runde %1 von %2" the captures are 1 and 2, so the result is 2. The pattern takes all
    // the digits, so "%10" counts as 10 and not as 1.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+)"));
    int highest = 0;
    for (const auto& match : placeholder.globalMatch(text))
        highest = qMax(highest, match.captured(1).toInt());
    return highest;
}

// Every key that the code looks up with a literal: Localization::text/format and qtTrId.
QSet<QString> keysLookedUpInCode()
{
    // Matches the call, an optional QStringLiteral, QLatin1String or u/u8 prefix, and then the
    // string literal, whose content is the capture. Localization::text(QStringLiteral("done"))
    // therefore gives the key done. The parts may be spread over several lines, but a key passed
    // in a variable is not found.
    static const QRegularExpression call(QStringLiteral(
        R"re((?:Localization::(?:text|format)|qtTrId)\s*\(\s*(?:QStringLiteral\s*\(|QLatin1String\s*\(|u8?)?\s*"((?:[^"\\]|\\.)*)")re"));
    QSet<QString> keys;
    QDirIterator it(kSource + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Only escaped quotes are turned back into plain ones; other escape sequences stay as they
        // are spelled in the source.
        for (const auto& match : call.globalMatch(text))
            keys.insert(match.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
    }
    return keys;
}

struct KeyListEntry {
    QString key;
    int arguments = 0;
};

// Each entry is a key, a tab and its argument count; further columns are ignored, and a count that
// is no number reads as 0. Blank lines, lines starting with # and lines with a single column are
// left out. A file that cannot be opened gives an empty list, which the test using it rejects.
QList<KeyListEntry> keyList()
{
    QList<KeyListEntry> entries;
    QFile file(kSource + QStringLiteral("/tools/localization-keys.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() >= 2)
            entries.append({cols[0], cols[1].toInt()});
    }
    return entries;
}

class LocalizationTables : public ::testing::Test {
protected:
    // Parsing once per suite is enough because the tests only read the tables. Parse errors are
    // kept in the tables and reported by ParseAndHoldTheSameKeys.
    static void SetUpTestSuite()
    {
        en = new Table(readTable(kSource + QStringLiteral("/resources/translations/velquorin_en.ts")));
        de = new Table(readTable(kSource + QStringLiteral("/resources/translations/velquorin_de.ts")));
    }
    static void TearDownTestSuite()
    {
        delete en;
        delete de;
    }
    static Table* en;
    static Table* de;
};
Table* LocalizationTables::en = nullptr;
Table* LocalizationTables::de = nullptr;

} // namespace

TEST_F(LocalizationTables, ParseAndHoldTheSameKeys)
{
    ASSERT_TRUE(en->error.isEmpty()) << qPrintable(en->error);
    ASSERT_TRUE(de->error.isEmpty()) << qPrintable(de->error);
    ASSERT_FALSE(en->translation.isEmpty());
    for (auto it = en->translation.cbegin(); it != en->translation.cend(); ++it) {
        EXPECT_TRUE(de->translation.contains(it.key())) << "German lacks " << qPrintable(it.key());
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << "empty English text of " << qPrintable(it.key());
    }
    // The loop above cannot see a key that only the German table has, so the comparison also runs
    // in this direction.
    for (auto it = de->translation.cbegin(); it != de->translation.cend(); ++it) {
        EXPECT_TRUE(en->translation.contains(it.key())) << "English lacks " << qPrintable(it.key());
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << "empty German text of " << qPrintable(it.key());
    }
}

TEST_F(LocalizationTables, EveryKeyTheCodeLooksUpIsInBothTables)
{
    const QSet<QString> keys = keysLookedUpInCode();
    for (const QString& key : keys) {
        EXPECT_TRUE(en->translation.contains(key)) << "English table lacks '" << qPrintable(key) << "'";
        EXPECT_TRUE(de->translation.contains(key)) << "German table lacks '" << qPrintable(key) << "'";
    }
}

TEST_F(LocalizationTables, EveryListedKeyIsPresentWithNoPlaceholderBeyondItsArguments)
{
    const QList<KeyListEntry> entries = keyList();
    ASSERT_FALSE(entries.isEmpty()) << "tools/localization-keys.txt is missing or empty";
    for (const KeyListEntry& entry : entries) {
        ASSERT_TRUE(en->translation.contains(entry.key)) << qPrintable(entry.key);
        ASSERT_TRUE(de->translation.contains(entry.key)) << qPrintable(entry.key);
        // A text may leave arguments unused but not ask for more: with two arguments, nothing
        // could fill a "%3".
        EXPECT_LE(highestPlaceholder(en->translation.value(entry.key)), entry.arguments) << qPrintable(entry.key);
        EXPECT_LE(highestPlaceholder(de->translation.value(entry.key)), entry.arguments) << qPrintable(entry.key);
    }
}

TEST_F(LocalizationTables, TranslationsUseOnlyTheEnglishPlaceholdersAndNoPrintfFormats)
{
    // Matches %@, %d, %ld, %lld, %s and %f, which are not numbered placeholders. Only the shown
    // texts are searched, so an id such as "Passwort: %@" is allowed.
    static const QRegularExpression printf(QStringLiteral("%(?:@|l*d|s|f)"));
    for (const Table* table : {en, de}) {
        for (auto it = table->translation.cbegin(); it != table->translation.cend(); ++it) {
            // For the English table this compares a text with itself, so only the printf check
            // matters there. A German key that English lacks gives an empty text and thus allows
            // no placeholder.
            const QString english = en->translation.value(it.key());
            EXPECT_LE(highestPlaceholder(it.value()), highestPlaceholder(english)) << qPrintable(it.key());
            EXPECT_FALSE(printf.match(it.value()).hasMatch()) << qPrintable(it.key()) << ": " << qPrintable(it.value());
        }
    }
}

// The compiled tables are in the core library's resources, and id-based lookups find odd keys too.
TEST(CompiledTables, LookUpKeysInEnglishAndGerman)
{
    struct Case {
        const char* language;
        const char* key;
        QStringList arguments;
        const char* expected;
    };
    // Ids with %@ or %lld are plain lookup strings here, not formats; the arguments go into the
    // text found under them.
    const Case cases[] = {
        {"en", "round_of_rounds", {"2", "5"}, "Round 2 of 5"},
        {"de", "round_of_rounds", {"2", "5"}, "Runde 2 von 5"},
        {"de", "Passwort: %@", {"K7Q2"}, "Passwort: K7Q2"},
        {"en", "%lld", {"120"}, "120"},
        {"de", "room_details_format", {"3", "4", "Tiere"}, "3 Runden · Spielfeld 4 · Tiere"},
    };
    for (const Case& c : cases) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/velquorin_%1.qm").arg(QLatin1String(c.language))))
            << c.language;
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(Localization::format(QString::fromUtf8(c.key), c.arguments), QString::fromUtf8(c.expected)) << c.key;
        // Taken out again so that the next case, perhaps in the other language, cannot find its
        // text in this table.
        QCoreApplication::removeTranslator(&translator);
    }
}
