/*
 * Covers the conversion of a single highscore entry to and from a JSON object. An entry has seven
 * required keys and four optional ones, which are written only when they are set. Reading
 * tolerates unknown keys, null optionals and lower-case ids, but a missing required key or a value
 * of the wrong type rejects the entry as a whole.
 */
#include "results/HighscoreEntry.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The second player, the winner and both scores stay unset, so toJson has to leave their keys out.
HighscoreEntry soloEntry()
{
    HighscoreEntry e;
    e.gameMode = QStringLiteral("solo");
    e.playerName = QStringLiteral("Ada");
    e.elapsedSeconds = 42;
    e.failedAttempts = 3;
    e.amountCards = 2;
    e.amountRounds = 3;
    return e;
}

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A valid solo entry, with the text `from` replaced by `to`.
QJsonObject soloWith(const std::string& from, const std::string& to)
{
    std::string json = R"({"id":"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B","gameMode":"solo","playerName":"Ada",)"
                       R"("elapsedSeconds":42,"failedAttempts":3,"amountCards":2,"amountRounds":3})";
    // An empty search text leaves the entry as it is, which gives the valid baseline of the
    // rejection test.
    if (!from.empty()) {
        const auto at = json.find(from);
        // Reports a search text that is not in the entry, so that a case cannot quietly test the
        // unchanged JSON after the template is edited.
        EXPECT_NE(at, std::string::npos) << from;
        json.replace(at, from.size(), to);
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

} // namespace

TEST(HighscoreEntryJson, SoloEntryHasExactlyTheSevenRequiredKeysAndAnUpperCaseId)
{
    const HighscoreEntry e = soloEntry();
    const QJsonObject o = e.toJson();
    QStringList keys = o.keys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"amountCards", "amountRounds", "elapsedSeconds", "failedAttempts", "gameMode", "id", "playerName"}));
    // QUuid writes its hex digits in lower case, so the upper case of the stored id has to be
    // produced by toJson.
    EXPECT_EQ(o.value("id").toString(), e.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(HighscoreEntry::fromJson(o), e);
}

TEST(HighscoreEntryJson, VersusEntryRoundTripsWithEveryOptionalKey)
{
    HighscoreEntry e = soloEntry();
    e.gameMode = QStringLiteral("versus");
    e.secondPlayerName = QStringLiteral("Bo");
    e.winnerName = QStringLiteral("Bo");
    e.firstPlayerScore = 2;
    e.secondPlayerScore = 4;
    // Seven required keys plus the four optional ones set above.
    EXPECT_EQ(e.toJson().size(), 11);
    EXPECT_EQ(HighscoreEntry::fromJson(e.toJson()), e);
}

TEST(HighscoreEntryJson, AcceptsNullOptionalsUnknownKeysWholeNumbersAndLowerCaseIds)
{
    // 3.0 counts as a whole number, and a null optional reads the same as an absent one.
    const auto e = HighscoreEntry::fromJson(soloWith("\"amountRounds\":3", "\"amountRounds\":3.0,\"winnerName\":null,\"firstPlayerScore\":null,\"extra\":[1]"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->amountRounds, 3);
    EXPECT_FALSE(e->winnerName);
    EXPECT_FALSE(e->firstPlayerScore);
    EXPECT_TRUE(HighscoreEntry::fromJson(soloWith("0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B", "0f3a4b5c-1d2e-4f60-8a9b-0c1d2e3f4a5b")));
}

TEST(HighscoreEntryJson, RejectsMissingOrMistypedValues)
{
    // Each pair makes one change to a valid entry. QUuid itself can parse an id in braces, so
    // rejecting that form is a stricter rule of the entry. The case with the plus sign keeps the
    // right length and digits, so it is the separator that must be checked.
    const std::vector<std::pair<std::string, std::string>> faults{
        {"\"failedAttempts\":3,", ""},                            // a required key missing
        {"\"gameMode\":\"solo\",", ""},                           //
        {"\"playerName\":\"Ada\"", "\"playerName\":7"},           // text expected
        {"\"elapsedSeconds\":42", "\"elapsedSeconds\":\"42\""},   // number expected
        {"\"elapsedSeconds\":42", "\"elapsedSeconds\":42.5"},     // not a whole number
        {"\"amountCards\":2", "\"amountCards\":true"},            //
        {"\"amountCards\":2", "\"amountCards\":1e300"},           // beyond 64 bits
        {"\"amountRounds\":3", "\"amountRounds\":3,\"winnerName\":5"},          // optional of the wrong type
        {"\"amountRounds\":3", "\"amountRounds\":3,\"secondPlayerScore\":\"1\""}, //
        {"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B", "not-a-uuid"},
        {"\"0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B\"", "\"{0F3A4B5C-1D2E-4F60-8A9B-0C1D2E3F4A5B}\""},
        {"0F3A4B5C-1D2E", "0F3A4B5C+1D2E"},
    };
    // The unchanged entry must decode first; otherwise the rejections below could have some other
    // cause than the change made.
    ASSERT_TRUE(HighscoreEntry::fromJson(soloWith("", "")));
    for (const auto& [from, to] : faults)
        EXPECT_FALSE(HighscoreEntry::fromJson(soloWith(from, to))) << from << " -> " << to;
    // A JSON value that is not an object at all must be rejected as well, not just an object
    // without its keys.
    EXPECT_FALSE(HighscoreEntry::fromJson(QJsonValue(QStringLiteral("entry"))));
    EXPECT_FALSE(HighscoreEntry::fromJson(parse("{}")));
}
