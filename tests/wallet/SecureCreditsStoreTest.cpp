/*
 * Checks how the credits wallet is kept on disk: the payload becomes JSON, is signed with a key
 * from the secret store and lands in credits.wallet in the data folder. Loading goes the other way
 * and falls back to an empty wallet in the failures tried here, while saving reports the step that
 * failed. One fixture talks to the real secret service; the other uses an in-memory store whose
 * lookups and adds can be made to fail. Each store() call builds a new SecureCreditsStore, so
 * whatever survives between calls lives in the secret store or the file.
 */
#include "platform/SecretServiceStore.h"
#include "results/SecureCreditsStore.h"
#include "support/Fakes.h"
#include "wallet/PayloadPrinter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Must equal the account under which the store keeps its key, because the tests look up, add and
// remove that item directly.
const QString kAccount = QStringLiteral("mjooqav-ncqi-lnd");

QByteArray readFile(const QString& path)
{
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Opening a file for writing does not create its folder, so the folder must exist already.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

CreditsWalletPayload samplePayload()
{
    // The count of 0 and the 250 ms take less ordinary values through a save and a load.
    return CreditsWalletPayload{1234,
                                {PremiumDeckID::silver, PremiumDeckID::platinum},
                                {{PowerupID::extraTurn, 2}, {PowerupID::revealPair, 0}},
                                1,
                                QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250), Qt::UTC)};
}

void expectEmptyWallet(const CreditsWalletPayload& wallet)
{
    EXPECT_EQ(wallet.credits, 0);
    EXPECT_TRUE(wallet.unlockedDecks.isEmpty());
    EXPECT_TRUE(wallet.purchasedPowerups.isEmpty());
    EXPECT_EQ(wallet.queuedExtraTurns, 0);
    // The empty wallet takes its date when it is made, so the check allows five seconds either
    // way.
    EXPECT_LE(std::abs(wallet.updatedAt.secsTo(QDateTime::currentDateTimeUtc())), 5) << "dated now";
}

// A wallet file signed with `key` around the given payload text.
QByteArray signedFile(const QByteArray& payloadJson, const QByteArray& key)
{
    // The signature covers exactly the given bytes, so malformed text can be correctly signed and
    // get as far as the payload reader.
    return SignedCreditsWallet{payloadJson, CreditsWalletSignature::sign(payloadJson, key)}.toJson();
}

// Against the session's real secret service (scripts/test starts an unlocked GNOME Keyring).
// Each test signs under a service name of its own, so runs never share a key.
class SecureCreditsStoreKeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session: run the suite through scripts/test for the real secret service";
        ASSERT_TRUE(dir.isValid());
    }
    // GoogleTest calls this even after a skipped or failed SetUp. The result is ignored, so a test
    // that left no key behind does not fail here.
    void TearDown() override { secrets.remove(service, kAccount); }

    SecureCreditsStore store() { return SecureCreditsStore(secrets, DataFolder(folder()), service); }
    // Only the path is formed here. The folder does not exist at first, so the first save has to
    // create it.
    QString folder() const { return QDir(dir.path()).filePath(QStringLiteral("Velquorin")); }
    QString walletPath() const { return QDir(folder()).filePath(QStringLiteral("credits.wallet")); }
    SecretResult keyItem() { return secrets.lookup(service, kAccount); }

    SecretServiceStore secrets;
    const QString service = QStringLiteral("org.velquorin.Velquorin.tests.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTemporaryDir dir;
};

} // namespace

TEST_F(SecureCreditsStoreKeyringTest, FirstLoadGivesTheEmptyWalletAndMakesA32ByteKey)
{
    // Confirms that no key exists yet, so the one found below must come from the load.
    ASSERT_EQ(keyItem().status, SecretStatus::NotFound);
    expectEmptyWallet(store().loadWallet());

    const SecretResult key = keyItem();
    ASSERT_EQ(key.status, SecretStatus::Success) << key.errorText.toStdString();
    EXPECT_EQ(key.data.size(), 32);
    EXPECT_FALSE(QFile::exists(walletPath())) << "loading writes no wallet file";

    store().loadWallet();
    EXPECT_EQ(keyItem().data, key.data) << "a later load keeps the key";
}

TEST_F(SecureCreditsStoreKeyringTest, SavedWalletLoadsBackEqualThroughAnyInstance)
{
    const CreditsWalletPayload payload = samplePayload();
    ASSERT_EQ(store().saveWallet(payload), std::nullopt);
    EXPECT_EQ(store().loadWallet(), payload);

    // The file is the signed form: exactly two keys, the signature an HMAC of the stored payload bytes.
    const QByteArray content = readFile(walletPath());
    const QJsonObject object = QJsonDocument::fromJson(content).object();
    // QJsonObject returns its keys sorted, so this checks which keys exist, not their order in the
    // file.
    EXPECT_EQ(object.keys(), (QStringList{QStringLiteral("payloadData"), QStringLiteral("signature")}));
    const auto signedWallet = SignedCreditsWallet::fromJson(content);
    ASSERT_TRUE(signedWallet);
    EXPECT_EQ(signedWallet->payloadData, payload.toJson());
    EXPECT_EQ(signedWallet->signature, CreditsWalletSignature::sign(payload.toJson(), keyItem().data));

    // The second wallet holds less than the first, so anything left over from the earlier save
    // would show.
    CreditsWalletPayload changed = payload;
    changed.credits = 0;
    changed.purchasedPowerups.clear();
    ASSERT_EQ(store().saveWallet(changed), std::nullopt);
    EXPECT_EQ(store().loadWallet(), changed);
    EXPECT_TRUE(SignedCreditsWallet::fromJson(readFile(walletPath()))->payloadData.contains(R"("purchasedPowerups":[])"));
}

TEST_F(SecureCreditsStoreKeyringTest, EditedWalletReadsEmptyAndStaysUntouched)
{
    ASSERT_EQ(store().saveWallet(samplePayload()), std::nullopt);
    const auto original = SignedCreditsWallet::fromJson(readFile(walletPath()));
    ASSERT_TRUE(original);

    QByteArray morePayload = original->payloadData;
    morePayload.replace("\"credits\":1234", "\"credits\":9234");
    // replace() does nothing when its text is absent; without this check the first edit could be
    // an unchanged, valid wallet.
    ASSERT_NE(morePayload, original->payloadData);
    QByteArray otherSignature = original->signature;
    otherSignature[0] = char(otherSignature[0] ^ 0x01);
    // In turn: a raised credit count under the old signature, one flipped signature bit, a
    // signature cut from 32 to 16 bytes, and text that is not JSON.
    const QByteArray edits[] = {
        SignedCreditsWallet{morePayload, original->signature}.toJson(),
        SignedCreditsWallet{original->payloadData, otherSignature}.toJson(),
        SignedCreditsWallet{original->payloadData, original->signature.left(16)}.toJson(),
        "not json",
    };
    for (const QByteArray& edit : edits) {
        writeFile(walletPath(), edit);
        expectEmptyWallet(store().loadWallet());
        EXPECT_EQ(readFile(walletPath()), edit) << "a load leaves the file as it is";
    }
}

TEST_F(SecureCreditsStoreKeyringTest, LostKeyReadsEmptyAndTheNextSaveSignsWithTheNewKey)
{
    const CreditsWalletPayload before = samplePayload();
    ASSERT_EQ(store().saveWallet(before), std::nullopt);
    const QByteArray oldKey = keyItem().data;
    const QByteArray oldFile = readFile(walletPath());
    // Only the key goes; the file stays, signed with a key that no longer exists.
    ASSERT_EQ(secrets.remove(service, kAccount).status, SecretStatus::Success);

    expectEmptyWallet(store().loadWallet());
    // Read before the save, so the signature check below proves that saving reuses the key made by
    // the load and does not make another.
    const QByteArray newKey = keyItem().data;
    EXPECT_EQ(newKey.size(), 32);
    EXPECT_NE(newKey, oldKey);

    CreditsWalletPayload after = CreditsWalletPayload::emptyWallet();
    after.credits = 40;
    ASSERT_EQ(store().saveWallet(after), std::nullopt);
    EXPECT_EQ(store().loadWallet(), after);
    EXPECT_EQ(SignedCreditsWallet::fromJson(readFile(walletPath()))->signature,
              CreditsWalletSignature::sign(after.toJson(), newKey));

    // What the old file held is kept beside it, not written over.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("credits.wallet.unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(QDir(folder()).filePath(aside.first())), oldFile);
}

TEST_F(SecureCreditsStoreKeyringTest, SignedButMalformedPayloadReadsEmpty)
{
    // Run only to have the key made, so that the test can sign its own payloads with it.
    store().loadWallet();
    const QByteArray key = keyItem().data;
    // The load wrote no wallet, so the folder is created here for writeFile().
    QDir().mkpath(folder());
    // The signatures are valid, so the refusal must come from the payload: an unknown deck, a
    // power-up without its count, or no queuedExtraTurns. None of the 500 credits may come
    // through.
    const char* const payloads[] = {
        R"({"credits":500,"unlockedDecks":["gold","diamond"],"purchasedPowerups":[],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":500,"unlockedDecks":[],"purchasedPowerups":["extraTurn",2,"revealPair"],"queuedExtraTurns":0,"updatedAt":1})",
        R"({"credits":500,"unlockedDecks":[],"purchasedPowerups":[],"updatedAt":1})",
    };
    for (const char* payload : payloads) {
        writeFile(walletPath(), signedFile(payload, key));
        expectEmptyWallet(store().loadWallet());
    }

    // Other key order and a repeated deck are still accepted. This works only if the signature is
    // checked against the stored bytes: writing the payload anew would drop the second gold and
    // give a different HMAC.
    writeFile(walletPath(), signedFile(R"({"updatedAt":1,"credits":500,"unlockedDecks":["gold","gold"],"purchasedPowerups":[],"queuedExtraTurns":0})", key));
    const CreditsWalletPayload read = store().loadWallet();
    EXPECT_EQ(read.credits, 500);
    EXPECT_EQ(read.unlockedDecks, QSet<PremiumDeckID>{PremiumDeckID::gold});
}

TEST_F(SecureCreditsStoreKeyringTest, KeyOfAnotherLengthIsUsedAsItIs)
{
    // Five bytes with a zero in the middle. The literal takes its length from the array, so the
    // bytes after the zero belong to the key and must survive storage.
    const QByteArray shortKey = QByteArrayLiteral("\x01\x02\x00\x04\x05");
    ASSERT_EQ(secrets.add(service, kAccount, shortKey).status, SecretStatus::Success);

    const CreditsWalletPayload payload = samplePayload();
    ASSERT_EQ(store().saveWallet(payload), std::nullopt);
    // An existing key is kept whatever its length; replacing it would make wallets signed with it
    // unreadable.
    EXPECT_EQ(keyItem().data, shortKey);
    EXPECT_EQ(SignedCreditsWallet::fromJson(readFile(walletPath()))->signature, CreditsWalletSignature::sign(payload.toJson(), shortKey));
    EXPECT_EQ(store().loadWallet(), payload);
}

// Failures of the secret service and the folder, which the real service cannot be made to show.
class SecureCreditsStoreFailureTest : public ::testing::Test {
protected:
    // std::nullopt stands for having no data folder at all, as opposed to a path that cannot be
    // created.
    SecureCreditsStore store(std::optional<QString> folder) { return SecureCreditsStore(secrets, DataFolder(folder), kService); }
    SecureCreditsStore store() { return store(folder()); }
    QString folder() const { return QDir(dir.path()).filePath(QStringLiteral("Velquorin")); }
    QString walletPath() const { return QDir(folder()).filePath(QStringLiteral("credits.wallet")); }

    const QString kService = QStringLiteral("org.velquorin.Velquorin");
    MemorySecretStore secrets;
    QTemporaryDir dir;
};

TEST_F(SecureCreditsStoreFailureTest, RefusedLookupGivesTheEmptyWalletAndWritesNothing)
{
    ASSERT_EQ(store().saveWallet(samplePayload()), std::nullopt);
    const QByteArray file = readFile(walletPath());
    // Taken after the first save, which already added a key, so a later rise would mean a second
    // key.
    const int adds = secrets.adds;
    secrets.failLookup = true;

    // A refused lookup is not the same as a missing key. Making a new key here would leave the
    // existing wallet with a signature that can no longer be verified.
    expectEmptyWallet(store().loadWallet());
    const auto failure = store().saveWallet(CreditsWalletPayload::emptyWallet());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, CreditsWalletError::Step::key);
    EXPECT_EQ(secrets.adds, adds) << "a refused lookup never replaces the key";
    EXPECT_EQ(readFile(walletPath()), file);

    // Once lookups work again the old key still fits the old file, so the wallet returns in full.
    secrets.failLookup = false;
    EXPECT_EQ(store().loadWallet(), samplePayload());
}

TEST_F(SecureCreditsStoreFailureTest, UnstorableNewKeyIsDiscardedAndTriedAgain)
{
    secrets.failAdd = true;
    expectEmptyWallet(store().loadWallet());
    expectEmptyWallet(store().loadWallet());
    // Each load makes a key, fails to store it and drops it, so two loads mean two attempts.
    EXPECT_EQ(secrets.adds, 2);
    // Saving stops at the key step before it touches the file, since a wallet signed with an
    // unstored key could not be verified later.
    const auto failure = store().saveWallet(samplePayload());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, CreditsWalletError::Step::key);
    EXPECT_FALSE(QFile::exists(walletPath()));
    EXPECT_TRUE(secrets.items.isEmpty());

    // The earlier failures leave nothing that blocks the store: the next save makes a key, stores
    // it and writes the wallet.
    secrets.failAdd = false;
    ASSERT_EQ(store().saveWallet(samplePayload()), std::nullopt);
    EXPECT_EQ(secrets.items.value(MemorySecretStore::keyOf(kService, kAccount)).size(), 32);
}

TEST_F(SecureCreditsStoreFailureTest, MissingFolderIsAnErrorOnSaveAndEmptyOnLoad)
{
    const auto noFolder = store(std::nullopt).saveWallet(samplePayload());
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->step, CreditsWalletError::Step::folder);
    expectEmptyWallet(store(std::nullopt).loadWallet());

    // The folder's place is taken by a file.
    const QString blocked = QDir(dir.path()).filePath(QStringLiteral("blocked"));
    writeFile(blocked, "a file");
    // A folder cannot be made beneath a regular file, whatever rights the test user has, so this
    // failure is dependable.
    const auto underFile = store(blocked + QStringLiteral("/Velquorin")).saveWallet(samplePayload());
    ASSERT_TRUE(underFile);
    EXPECT_EQ(underFile->step, CreditsWalletError::Step::folder);
}
