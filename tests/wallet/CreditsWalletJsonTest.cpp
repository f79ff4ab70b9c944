/*
 * Pins down the JSON form of the credits wallet, both the plain payload and the signed wrapper
 * around it. The writing tests compare exact bytes, while the reading tests feed in handwritten
 * text and expect either a complete value or no value at all. The last test covers the HMAC that
 * ties a payload to its key, and the comparison of two signatures.
 */
#include "results/CreditsWallet.h"
#include "wallet/PayloadPrinter.h"


#include <gtest/gtest.h>

#include <limits>

namespace {

// 2001-01-01 00:00:00 UTC plus the given seconds.
QDateTime referencePlus(qint64 msecs)
{
    // The argument counts milliseconds while the JSON holds seconds, so referencePlus(10000)
    // equals an updatedAt of 10.
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(msecs);
}

CreditsWalletPayload samplePayload()
{
    // The trailing 500 ms make updatedAt a fraction: 788918400500 ms is written as 788918400.5.
    return CreditsWalletPayload{120,
                                {PremiumDeckID::gold, PremiumDeckID::bronze},
                                {{PowerupID::revealPair, 1}, {PowerupID::extraTurn, 2}},
                                3,
                                referencePlus(788918400500)};
}

} // namespace

TEST(CreditsWalletJson, PayloadIsWrittenCompactlyInFieldOrder)
{
    // The decks and power-ups carry no order of their own, so the exact text shows that the writer
    // imposes one: bronze before gold, extraTurn before revealPair. Power-ups are a flat array in
    // which names and counts alternate.
    EXPECT_EQ(samplePayload().toJson(),
              QByteArray(R"({"credits":120,"unlockedDecks":["bronze","gold"],"purchasedPowerups":["extraTurn",2,"revealPair",1],)"
                         R"("queuedExtraTurns":3,"updatedAt":788918400.5})"));

    // A date one second before the reference gives a negative updatedAt, and a whole number of
    // seconds is written without a fraction.
    const CreditsWalletPayload empty = CreditsWalletPayload::emptyWallet(referencePlus(-1000));
    EXPECT_EQ(empty.toJson(),
              QByteArray(R"({"credits":0,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":-1})"));
}

TEST(CreditsWalletJson, PayloadRoundTripsAtTheLimitsOfItsFields)
{
    // A double holds integers exactly only up to 2^53, so these extremes would change if the
    // reader or writer passed the counts through one.
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const CreditsWalletPayload payloads[] = {
        samplePayload(),
        CreditsWalletPayload{max, {PremiumDeckID::platinum, PremiumDeckID::silver}, {{PowerupID::extraTurn, max}}, min,
                             QDateTime::currentDateTimeUtc()},
        CreditsWalletPayload::emptyWallet(referencePlus(-31536000123)),
    };
    // The current time brings arbitrary milliseconds, and -31536000123 ms becomes -31536000.123 s,
    // so fractions must survive decimal seconds on both sides of the reference date.
    for (const CreditsWalletPayload& payload : payloads) {
        const auto decoded = CreditsWalletPayload::fromJson(payload.toJson());
        ASSERT_TRUE(decoded) << payload.toJson().toStdString();
        EXPECT_EQ(*decoded, payload) << payload.toJson().toStdString();
    }
}

TEST(CreditsWalletJson, PayloadReaderTakesKeysInAnyOrderAndRepeatsAsTheFormSays)
{
    // An unknown key is skipped, a repeated deck collapses into one, and a repeated power-up
    // overwrites: revealPair is 4 first and 2 later, so 2 remains.
    const auto decoded = CreditsWalletPayload::fromJson(
        R"({ "updatedAt": 10, "queuedExtraTurns": 1, "purchasedPowerups": ["revealPair", 4, "extraTurn", 1, "revealPair", 2],)"
        R"( "unlockedDecks": ["gold", "gold"], "credits": 7, "unknown": true })");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->credits, 7);
    EXPECT_EQ(decoded->unlockedDecks, QSet<PremiumDeckID>{PremiumDeckID::gold});
    EXPECT_EQ(decoded->purchasedPowerups, (QHash<PowerupID, qint64>{{PowerupID::revealPair, 2}, {PowerupID::extraTurn, 1}}))
        << "the later pair wins";
    EXPECT_EQ(decoded->queuedExtraTurns, 1);
    EXPECT_EQ(decoded->updatedAt, referencePlus(10000));
}

TEST(CreditsWalletJson, PayloadReaderRejectsTheWholeWalletForOneBadField)
{
    // This accepted text is the baseline for the bad entries, which break the form in one place
    // each.
    const char* const good = R"({"credits":1,"unlockedDecks":["gold"],"purchasedPowerups":["extraTurn",2],"queuedExtraTurns":0,"updatedAt":1.5})";
    ASSERT_TRUE(CreditsWalletPayload::fromJson(good));
    // The entries cover names in the wrong case or unknown, a power-up name without its count,
    // wrong types, a fractional count, 9223372036854775808 (one above the qint64 maximum), absent
    // keys, a root that is no object, and text after the object.
    const char* const bad[] = {
        R"({"credits":1,"unlockedDecks":["Gold"],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":["diamond"],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":["extraTurn",2,"revealPair"],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":["doubleScore",1],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":["extraTurn","2"],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":{"extraTurn":2},"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1.5,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":9223372036854775808,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":"1","unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":null,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":"2024-01-01"})",
        R"({"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0})",
        R"([1,2])",
        R"({"credits":1,"unlockedDecks":[],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1} trailing)",
    };
    for (const char* json : bad)
        EXPECT_FALSE(CreditsWalletPayload::fromJson(json)) << json;
}

TEST(CreditsWalletJson, SignedWalletWritesSlashesEscapedAndReadsEitherForm)
{
    // The bytes are picked so that Base64 yields both special characters: ff ff fe encodes to
    // ///+, and three bytes of fb to +/v7.
    const SignedCreditsWallet wallet{QByteArray("\xff\xff\xfe", 3), QByteArray(32, '\xfb')};
    const QByteArray json = wallet.toJson();
    EXPECT_EQ(json, QByteArray(R"({"payloadData":"\/\/\/+","signature":"+\/v7+\/v7+\/v7+\/v7+\/v7+\/v7+\/v7+\/v7+\/v7+\/v7+\/s="})"));

    QByteArray plainSlashes = json;
    // JSON treats \/ and / inside a string as the same character, so dropping the escape must not
    // change the decoded bytes.
    plainSlashes.replace("\\/", "/");
    const QByteArray reordered = R"({"signature":"+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/s=", "payloadData":"\/\/\/+"})";
    for (const QByteArray& form : {json, plainSlashes, reordered}) {
        const auto decoded = SignedCreditsWallet::fromJson(form);
        ASSERT_TRUE(decoded) << form.toStdString();
        EXPECT_EQ(*decoded, wallet);
    }
}

TEST(CreditsWalletJson, SignedWalletNeedsBothKeysAsStrictBase64)
{
    // AAAA is valid Base64, so where it appears as one field the refusal comes from the other
    // field or its absence. In the raw string \n is a JSON escape, which turns into a real line
    // break only once the JSON is decoded.
    const char* const bad[] = {
        R"({"payloadData":"AAAA"})",
        R"({"signature":"AAAA"})",
        R"({"payloadData":"AAA","signature":"AAAA"})",      // padding missing
        R"({"payloadData":"AA*A","signature":"AAAA"})",     // outside the alphabet
        R"({"payloadData":"AAAA","signature":"AA-_"})",     // the URL alphabet
        R"({"payloadData":"AAA\nAA==","signature":"AAAA"})", // a line break
        R"({"payloadData":1234,"signature":"AAAA"})",
        R"("AAAA")",
        "",
    };
    for (const char* json : bad)
        EXPECT_FALSE(SignedCreditsWallet::fromJson(json)) << json;
}

TEST(CreditsWalletJson, SignatureIsHmacSha256AndMustMatchWhole)
{
    const QByteArray key = QByteArrayLiteral("key");
    const QByteArray data = QByteArrayLiteral("The quick brown fox jumps over the lazy dog");
    // The widely published example value.
    EXPECT_EQ(CreditsWalletSignature::sign(data, key).toHex(),
              QByteArray("f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8"));

    const QByteArray good = CreditsWalletSignature::sign(data, key);
    EXPECT_TRUE(CreditsWalletSignature::matches(good, good));
    QByteArray lastByte = good;
    // A SHA-256 digest has 32 bytes, so index 31 is the last; one flipped bit there is missed by a
    // comparison that stops early.
    lastByte[31] = char(lastByte[31] ^ 1);
    EXPECT_FALSE(CreditsWalletSignature::matches(good, lastByte));
    // Lengths must agree too. The added zero byte would go unnoticed if the comparison treated the
    // signature as a terminated string.
    EXPECT_FALSE(CreditsWalletSignature::matches(good, good.left(31)));
    EXPECT_FALSE(CreditsWalletSignature::matches(good, good + '\0'));
    EXPECT_FALSE(CreditsWalletSignature::matches(good, QByteArray()));
}
