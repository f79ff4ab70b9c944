/*
 * Tests the reader and writer for the whole highscore file as bytes. Written files are also read
 * with QJsonDocument, to prove that they are ordinary JSON and not just something the decoder
 * accepts. The decoder is tested from two sides: unusual but valid spellings must be read, while
 * bad syntax, bad text encoding or a faulty entry must reject the complete file. Many cases start
 * from one valid entry and change a single piece of its text.
 */
#include "results/HighscoreJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves the four optional fields unset; the tests add them where they are needed.
HighscoreEntry soloEntry(const QString& name = QStringLiteral("Ada"))
{
    HighscoreEntry e;
    e.gameMode = QStringLiteral("solo");
    e.playerName = name;
    e.elapsedSeconds = 42;
    e.failedAttempts = 3;
    e.amountCards = 2;
    e.amountRounds = 3;
    return e;
}

// Compact text with no spaces, which the replacements below rely on: they search for exact pieces
// such as "amountCards":2.
const std::string kSolo = R"({"id":"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B","gameMode":"solo","playerName":"Ada",)"
                          R"("elapsedSeconds":42,"failedAttempts":3,"amountCards":2,"amountRounds":3})";

// A file of one valid solo entry, with the text `from` replaced by `to`.
QByteArray soloWith(const std::string& from, const std::string& to)
{
    std::string json = kSolo;
    const auto at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The replacement is skipped when the text is not found, because std::string::replace throws
    // for a position past the end. The expectation above has already marked the test as failed.
    if (at != std::string::npos)
        json.replace(at, from.size(), to);
    return QByteArray::fromStdString("[" + json + "]");
}

// A rejected file and a file with any other number of entries both give nullopt, so one check
// covers the two.
std::optional<HighscoreEntry> single(const QByteArray& file)
{
    const auto entries = HighscoreJson::decode(file);
    if (!entries || entries->size() != 1)
        return std::nullopt;
    return entries->first();
}

} // namespace

TEST(HighscoreJson, SoloEntryHasExactlyTheSevenRequiredKeysAndAnUpperCaseId)
{
    const HighscoreEntry e = soloEntry();
    const QByteArray file = HighscoreJson::encode({e});
    const QJsonDocument doc = QJsonDocument::fromJson(file); // any JSON reader can read the file
    ASSERT_TRUE(doc.isArray());
    const QJsonObject o = doc.array().at(0).toObject();
    QStringList keys = o.keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"amountCards", "amountRounds", "elapsedSeconds", "failedAttempts", "gameMode", "id", "playerName"}));
    EXPECT_EQ(o.value("id").toString(), e.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(o.value("elapsedSeconds").toInteger(), 42);
    // Needs a line break and then exactly four spaces before the key, which pins the indentation
    // of the written file.
    EXPECT_TRUE(file.contains("\n    \"gameMode\""));
    EXPECT_EQ(HighscoreJson::decode(file), QList<HighscoreEntry>{e});
}

TEST(HighscoreJson, EveryOptionalKeyAndAwkwardTextsRoundTrip)
{
    // The name mixes characters that JSON must escape (quote, backslash, line break, tab, a
    // control character) with ones that take two and four bytes in UTF-8.
    HighscoreEntry versus = soloEntry(QStringLiteral("Quote\" back\\slash /\n\t\x01 Zoë 🃏"));
    versus.gameMode = QStringLiteral("versus");
    // An optional that is set to an empty text is still set. It must be written, and must come
    // back as present and not as missing.
    versus.secondPlayerName = QString();
    versus.winnerName = QStringLiteral("中文");
    // The two ends of the 64-bit range show that scores are not passed through a double, which
    // would round the largest value, 2^63 - 1, up to 2^63.
    versus.firstPlayerScore = std::numeric_limits<qint64>::max();
    versus.secondPlayerScore = std::numeric_limits<qint64>::min();
    const QList<HighscoreEntry> entries{versus, soloEntry()};
    const QByteArray file = HighscoreJson::encode(entries);
    EXPECT_EQ(HighscoreJson::decode(file), entries);

    const QJsonObject o = QJsonDocument::fromJson(file).array().at(0).toObject();
    EXPECT_EQ(o.size(), 11);
    EXPECT_EQ(o.value("playerName").toString(), versus.playerName);
    EXPECT_EQ(o.value("winnerName").toString(), *versus.winnerName);
}

TEST(HighscoreJson, ReadsWhatOtherWritersMayProduce)
{
    const QByteArray file = soloWith("\"amountRounds\":3",
                                     "\"amountRounds\" :\r\n 3.0e0, \"winnerName\":null, \"firstPlayerScore\":null,"
                                     "\"extra\":[1,{\"a\":[\"\\u00e9\",true,false,null,-0.5e-3]}],\"\\u0067ameMode\":\"versus\"");
    const auto e = single(file);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->amountRounds, 3);
    EXPECT_EQ(e->gameMode, "versus"); // a repeated key counts with its last value
    EXPECT_FALSE(e->winnerName);
    EXPECT_FALSE(e->firstPlayerScore);

    const auto lower = single(soloWith("0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B", "0f3a4b5c-1d2e-4f60-8a9b-0c1d2e3f4a5b"));
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->id, QUuid::fromString(QStringLiteral("0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B")));
    // The two escapes form one surrogate pair and give one character. The letter a right after
    // them is also a hex digit, so the decoder must stop after exactly four digits.
    EXPECT_EQ(single(soloWith("\"Ada\"", R"("A\ud83c\udccfa")"))->playerName, QStringLiteral("A🃏a"));
    EXPECT_EQ(HighscoreJson::decode(" [ ] \n"), QList<HighscoreEntry>{});
}

TEST(HighscoreJson, RejectsMissingOrMistypedValues)
{
    // The two long whole numbers matter because they are written without fraction or exponent yet
    // do not fit: the first has twenty digits, and the second is one below the smallest 64-bit
    // value. Turned into a double, the second would look like a valid minimum, so the check has to
    // be made on the digits. As with single entries, the braced id is rejected although QUuid
    // could parse it.
    const std::vector<std::pair<std::string, std::string>> faults{
        {"\"failedAttempts\":3,", ""}, // a required key missing
        {"\"gameMode\":\"solo\",", ""},
        {"\"playerName\":\"Ada\"", "\"playerName\":7"},                            // text expected
        {"\"playerName\":\"Ada\"", "\"playerName\":null"},                         // required, so not null
        {"\"elapsedSeconds\":42", "\"elapsedSeconds\":\"42\""},                    // number expected
        {"\"elapsedSeconds\":42", "\"elapsedSeconds\":42.5"},                      // not a whole number
        {"\"amountCards\":2", "\"amountCards\":true"},
        {"\"amountCards\":2", "\"amountCards\":1e300"},                            // beyond 64 bits
        {"\"amountCards\":2", "\"amountCards\":99999999999999999999"},
        {"\"amountCards\":2", "\"amountCards\":-9223372036854775809"},           // rounds to -2^63 as a double
        {"\"amountRounds\":3", "\"amountRounds\":3,\"winnerName\":5"},             // optional of the wrong type
        {"\"amountRounds\":3", "\"amountRounds\":3,\"secondPlayerScore\":\"1\""},
        {"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B", "not-a-uuid"},
        {"\"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B\"", "\"{0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B}\""},
        {"0F3A4B5C-1D2E", "0F3A4B5C+1D2E"},
    };
    // Replacing the name with itself keeps the entry unchanged, which proves that the baseline is
    // valid before the faults are tried.
    ASSERT_TRUE(single(soloWith("\"Ada\"", "\"Ada\"")));
    for (const auto& [from, to] : faults)
        EXPECT_FALSE(single(soloWith(from, to))) << from << " -> " << to;
}

TEST(HighscoreJson, RejectsEverythingThatIsNotOneJsonArrayOfEntries)
{
    const std::string entry = kSolo;
    // The first cases break the outer structure: no content, an object as the outermost value, a
    // trailing comma, extra text, a missing bracket or a missing comma. Among the byte cases, 0xff
    // cannot occur in UTF-8, c0 af is an overlong form of the slash and ed a0 80 encodes a
    // surrogate. The long run of plain letters checks that a bad byte is still found after many
    // good ones. The 300 nested arrays exceed the decoder's depth limit.
    const std::vector<std::string> documents{
        "", "   ", "{}", "[{}]", "[" + entry + ",]", "[" + entry + "] x", "[" + entry, "[" + entry + "" + entry + "]",
        "[" + entry + ",{\"id\":1}]",                        // one bad entry spoils the file
        "[\"" + entry + "\"]", "[" + entry + ",null]",
        "[{\"id\":\"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B\" \"gameMode\":\"solo\"}]", // missing comma
        "[{\"x\":01}]", "[{\"x\":-}]", "[{\"x\":1.}]", "[{\"x\":.5}]", "[{\"x\":tru}]", "[{\"x\":\"\\x\"}]",
        "[{\"x\":\"a\nb\"}]",                                // raw line break in a string
        "[{\"x\":\"\\ud83c\"}]",                             // unpaired surrogate
        "[{\"x\":\"\xff\"}]", "[{\"x\":\"\xc0\xaf\"}]", "[{\"x\":\"long ascii run \xed\xa0\x80\"}]", // not UTF-8
        "[{\"x\":" + std::string(300, '[') + std::string(300, ']') + "}]", // nested too deep
    };
    for (const auto& doc : documents)
        EXPECT_FALSE(HighscoreJson::decode(QByteArray::fromStdString(doc))) << doc;
}
