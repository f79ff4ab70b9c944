/*
 * Checks that JsonSettings keeps typed values in a JSON file and copes with contents it did not
 * write. The tests mostly write through one store and then read through a second one on the same
 * path, or parse the file directly, so they see what reached the disk and not what the first store
 * remembers. Two kinds of getters are compared: integerValue() and its like give nothing for an
 * absent key or another type, while integer(), text() and the others give 0 or an empty value
 * there. All but the last test work in a temporary folder.
 */
#include "platform/JsonSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own empty folder
// and no settings file.
class JsonSettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Velquorin.json")); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return; that ends this
    // helper, not the calling test.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Reads the file anew on each call, past any store. It returns a value, so it has to use
    // EXPECT_TRUE; content that is not a JSON object comes back as an empty object.
    QJsonObject fileObject() const
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir dir;
};

// The length is passed because the data begins with a zero byte, where a constructor without a
// length would stop. The byte 0xff is not valid UTF-8, so the data would not survive being stored
// as ordinary text.
const QByteArray someBytes = QByteArray("\x00\x01\xff\"text\"\n", 9);

} // namespace

TEST_F(JsonSettingsTest, EveryTypeSurvivesARestartAsTheSameType)
{
    // As a double this would round up to 2^63, so the comparison after the reload fails if the
    // number passes through a double anywhere.
    const qint64 nearMax = std::numeric_limits<qint64>::max() - 1; // not representable as a double
    {
        JsonSettings s(path());
        s.setInteger(QStringLiteral("AmountCards"), 3);
        s.setInteger(QStringLiteral("Big"), nearMax);
        s.setInteger(QStringLiteral("Small"), std::numeric_limits<qint64>::min());
        s.setText(QStringLiteral("NamePlayer1"), QStringLiteral("Anna \"Ä\" 🃏"));
        s.setText(QStringLiteral("Digits"), QStringLiteral("5"));
        s.setText(QStringLiteral("Empty"), QString());
        s.setData(QStringLiteral("Blob"), someBytes);
        s.setTextList(QStringLiteral("Velquorin.Achievements.Unlocked"), {QStringLiteral("a"), QStringLiteral("b.c")});
        s.setTextList(QStringLiteral("NoTexts"), {});
    }
    JsonSettings s(path());
    EXPECT_EQ(s.integerValue(QStringLiteral("AmountCards")), 3);
    EXPECT_EQ(s.integerValue(QStringLiteral("Big")), nearMax);
    EXPECT_EQ(s.integerValue(QStringLiteral("Small")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(s.textValue(QStringLiteral("NamePlayer1")), QStringLiteral("Anna \"Ä\" 🃏"));
    EXPECT_EQ(s.textValue(QStringLiteral("Digits")), QStringLiteral("5"));
    EXPECT_FALSE(s.integerValue(QStringLiteral("Digits"))) << "a text of digits is no integer";
    // An empty text counts as a stored value: an absent key would give nothing here, which does
    // not equal an empty string.
    EXPECT_EQ(s.textValue(QStringLiteral("Empty")), QString());
    EXPECT_EQ(s.dataValue(QStringLiteral("Blob")), someBytes);
    EXPECT_FALSE(s.textValue(QStringLiteral("Blob"))) << "data is no text";
    EXPECT_EQ(s.textListValue(QStringLiteral("Velquorin.Achievements.Unlocked")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b.c")}));
    EXPECT_EQ(s.textListValue(QStringLiteral("NoTexts")), QStringList());
    EXPECT_TRUE(s.contains(QStringLiteral("NoTexts")));

    // The file is written at once, in the plain form a person could read.
    const QJsonObject file = fileObject();
    EXPECT_EQ(file.value(QStringLiteral("AmountCards")), QJsonValue(3));
    EXPECT_EQ(file.value(QStringLiteral("Digits")), QJsonValue(QStringLiteral("5")));
    // The dots are part of the key, which sits at the top level of the file and is not split into
    // nested objects.
    EXPECT_TRUE(file.contains(QStringLiteral("Velquorin.Achievements.Unlocked")));
}

TEST_F(JsonSettingsTest, AbsentAndOtherTypeReadAsNothing)
{
    JsonSettings s(path());
    s.setText(QStringLiteral("Name"), QStringLiteral("x"));
    s.setInteger(QStringLiteral("Count"), 7);
    EXPECT_EQ(fileObject().value(QStringLiteral("Count")), QJsonValue(7)) << "written at once, not when the store goes";

    EXPECT_FALSE(s.contains(QStringLiteral("Missing")));
    EXPECT_EQ(s.integer(QStringLiteral("Missing")), 0);
    EXPECT_EQ(s.text(QStringLiteral("Missing")), QString());
    // A value of another type is neither converted nor reported; Name holds a text, so the integer
    // getter falls back to 0 just as for a missing key.
    EXPECT_EQ(s.integer(QStringLiteral("Name")), 0);
    EXPECT_EQ(s.text(QStringLiteral("Count")), QString());
    EXPECT_EQ(s.data(QStringLiteral("Count")), QByteArray());
    EXPECT_EQ(s.textList(QStringLiteral("Name")), QStringList());

    s.remove(QStringLiteral("Count"));
    // A second store opened while s still exists shows that removal reaches the file at once too.
    EXPECT_FALSE(JsonSettings(path()).contains(QStringLiteral("Count")));
    // Setting a key again may change its type; the new text leaves no integer behind.
    s.setText(QStringLiteral("Count"), QStringLiteral("now a text"));
    EXPECT_FALSE(JsonSettings(path()).integerValue(QStringLiteral("Count")));
}

TEST_F(JsonSettingsTest, ForeignValuesReadAsAbsentAndSurviveWrites)
{
    // Valid JSON, but with kinds of values the store does not hand out: 1.5 is not cut to 1, true
    // is not read as 1, and one non-text element rules out the whole list. The last object has a
    // $data member whose content gives no data.
    writeFile(R"({"Fraction": 1.5, "Flag": true, "Mixed": ["a", 1], "Obj": {"x": 1}, "BadData": {"$data": "%%%"}})");
    {
        JsonSettings s(path());
        for (const char* key : {"Fraction", "Flag", "Mixed", "Obj", "BadData"}) {
            const QString k = QString::fromLatin1(key);
            // contains() is false although the key is in the file, so it tells whether a value can
            // be read, not whether the key exists.
            EXPECT_FALSE(s.contains(k)) << key;
            EXPECT_EQ(s.integer(k), 0) << key;
        }
        // This write saves the file again and must carry along the values the store could not
        // read; the checks below look for them.
        s.setInteger(QStringLiteral("New"), 1);
    }
    const QJsonObject file = fileObject();
    EXPECT_EQ(file.value(QStringLiteral("Fraction")), QJsonValue(1.5));
    EXPECT_EQ(file.value(QStringLiteral("Flag")), QJsonValue(true));
    EXPECT_EQ(file.value(QStringLiteral("New")), QJsonValue(1));
}

TEST_F(JsonSettingsTest, UnreadableFileGivesAnEmptyStoreAndIsKeptAside)
{
    // The first is no JSON; the other two are valid JSON whose top level is not an object, which
    // counts as unreadable as well.
    const QList<QByteArray> unreadable = {"not json at all {", "[1, 2, 3]", "\"text\""};
    for (const QByteArray& content : unreadable) {
        // Clears what the previous round set aside, then recreates the folder, since the removal
        // takes the temporary folder itself with it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeFile(content);
        {
            JsonSettings s(path());
            EXPECT_FALSE(s.contains(QStringLiteral("AmountCards"))) << content.constData();
            ASSERT_FALSE(s.setAsidePath().isEmpty()) << content.constData();
            // Writing before the kept copy is read shows that new values go to the normal path and
            // leave the old content byte for byte as it was.
            s.setInteger(QStringLiteral("AmountCards"), 2);
            QFile kept(s.setAsidePath());
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), content);
        }
        EXPECT_EQ(JsonSettings(path()).integer(QStringLiteral("AmountCards")), 2) << content.constData();
    }
}

TEST(JsonSettingsStandard, LivesInTheXdgConfigFolder)
{
    // Without a path the store picks its own place, so XDG_CONFIG_HOME must be set before the run
    // and point to a folder the test may write to; the Probe key stays behind there.
    JsonSettings s;
    EXPECT_EQ(s.fileName(),
              QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Velquorin/Velquorin.json")));
    s.setText(QStringLiteral("Probe"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(s.fileName()));
}
