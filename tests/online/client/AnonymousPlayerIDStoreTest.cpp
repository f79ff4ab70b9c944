/*
 * Checks how the anonymous player id is read from a secret store, created when no usable one is
 * there, and kept for later runs. The first group of tests runs on an in-memory store with failure
 * switches and counters, so the returned id can be compared with the store's contents after a
 * refused lookup, add or remove. The last fixture repeats the basic path against the session's
 * real secret service. In both, a second id store over the same secrets stands for a later start.
 */
#include "online/client/AnonymousPlayerIDStore.h"

#include "platform/Platform.h"
#include "platform/SecretServiceStore.h"
#include "support/Fakes.h"

#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString account = QStringLiteral("anonymous-player-id");

bool isUpperCaseUuidText(const QString& s)
{
    // Anchored at both ends and upper case only: 32 hex digits in groups of 8-4-4-4-12 with 4
    // hyphens, 36 characters in all.
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return form.match(s).hasMatch();
}

class AnonymousPlayerIDStoreTest : public ::testing::Test {
protected:
    QByteArray stored() const { return secrets.items.value(MemorySecretStore::keyOf(QString::fromLatin1(applicationId), account)); }
    bool hasItem() const { return secrets.items.contains(MemorySecretStore::keyOf(QString::fromLatin1(applicationId), account)); }
    // Writes into the map directly, so preparing an item does not count as an add in the checks on
    // `adds`.
    void store(const QByteArray& data) { secrets.items.insert(MemorySecretStore::keyOf(QString::fromLatin1(applicationId), account), data); }

    // Declared before `ids`, which is built on it; members are constructed in this order.
    MemorySecretStore secrets;
    AnonymousPlayerIDStore ids{secrets};
};

} // namespace

TEST_F(AnonymousPlayerIDStoreTest, TheItemIsTheApplicationsAndEveryInstanceSharesIt)
{
    EXPECT_EQ(ids.service(), QStringLiteral("org.velquorin.Velquorin"));
    EXPECT_EQ(ids.account(), account);
    const QString first = ids.getOrCreateID();
    EXPECT_TRUE(isUpperCaseUuidText(first)) << qPrintable(first);
    EXPECT_EQ(stored(), first.toUtf8());
    EXPECT_EQ(stored().size(), 36);
    AnonymousPlayerIDStore later(secrets);
    EXPECT_EQ(later.getOrCreateID(), first);
    EXPECT_EQ(secrets.adds, 1);
}

TEST_F(AnonymousPlayerIDStoreTest, StoredTextIsTrimmedButTheItemStaysAsItIs)
{
    store(" \t abc-id \n");
    EXPECT_EQ(ids.getOrCreateID(), QStringLiteral("abc-id"));
    EXPECT_EQ(stored(), QByteArray(" \t abc-id \n"));
    EXPECT_EQ(secrets.adds, 0);
}

// The failure table: what is returned and what the store holds afterwards.
TEST_F(AnonymousPlayerIDStoreTest, FailureTable)
{
    struct Case {
        const char* situation;
        // No value means no item at all; an empty array means an item without content. Both must
        // lead to a new stored id.
        std::optional<QByteArray> item;
        bool failLookup;
        bool failAdd;
        bool storesNewId;
    };
    const Case cases[] = {
        {"no item", std::nullopt, false, false, true},
        {"blank item", QByteArray(" \n\t "), false, false, true},
        {"empty item", QByteArray(), false, false, true},
        {"item not UTF-8", QByteArray("\xff\xfe\x80", 3), false, false, true},
        {"lookup refused", QByteArray("kept"), true, false, false},
        {"add refused", std::nullopt, false, true, false},
        {"blank item, add refused", QByteArray("  "), false, true, false},
    };
    for (const Case& c : cases) {
        MemorySecretStore secretStore;
        secretStore.failLookup = c.failLookup;
        secretStore.failAdd = c.failAdd;
        const QString key = MemorySecretStore::keyOf(QString::fromLatin1(applicationId), account);
        if (c.item)
            secretStore.items.insert(key, *c.item);
        AnonymousPlayerIDStore store(secretStore);
        const QString id = store.getOrCreateID();
        EXPECT_TRUE(isUpperCaseUuidText(id)) << c.situation << ": " << qPrintable(id);
        if (c.storesNewId) {
            EXPECT_EQ(secretStore.items.value(key), id.toUtf8()) << c.situation;
        } else if (c.failLookup) {
            // A refused lookup does not show whether an id exists, so the item "kept" must stay
            // and the caller gets an id that is not stored.
            EXPECT_EQ(secretStore.items.value(key), *c.item) << c.situation;
            EXPECT_EQ(secretStore.adds + secretStore.removes, 0) << c.situation << ": the store is not touched again";
        } else {
            EXPECT_NE(secretStore.items.value(key), id.toUtf8()) << c.situation << ": the returned id is not the one tried";
        }
    }
}

TEST_F(AnonymousPlayerIDStoreTest, WithLookupsRefusedEveryCallGivesAFreshId)
{
    secrets.failLookup = true;
    // Nothing is remembered in the object: with lookups refused, two calls on the same instance
    // give two ids.
    const QString a = ids.getOrCreateID();
    const QString b = ids.getOrCreateID();
    EXPECT_NE(a, b);
    EXPECT_FALSE(hasItem());
    EXPECT_TRUE(ids.loadIDFromKeychain().failed);
    EXPECT_EQ(ids.loadIDFromKeychain().errorCode, -1);
}

TEST_F(AnonymousPlayerIDStoreTest, SaveReplacesTheItemAndReportsAFailedAdd)
{
    store("old");
    EXPECT_TRUE(ids.saveIDToKeychain(QStringLiteral("new")).ok());
    EXPECT_EQ(stored(), QByteArray("new"));
    // A delete that fails is not looked at; the add then meets the old item.
    secrets.failRemove = true;
    // This time "new" is still there when the add comes, so the add is refused and the stored item
    // stays "new".
    const SecretResult refused = ids.saveIDToKeychain(QStringLiteral("newer"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(stored(), QByteArray("new"));
}

// Against the session's real secret service, under a service name of the test's own.
class AnonymousPlayerIDRealStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session: run the suite through scripts/test for the real secret service";
    }
    void TearDown() override { secrets.remove(service, account); }

    SecretServiceStore secrets;
    // A random part per test object keeps parallel runs apart and away from the item of the
    // application itself.
    const QString service = QStringLiteral("org.velquorin.Velquorin.tests.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(AnonymousPlayerIDRealStoreTest, FirstRunSecondRunAndABlankItem)
{
    AnonymousPlayerIDStore first(secrets, service);
    const QString id = first.getOrCreateID();
    ASSERT_TRUE(isUpperCaseUuidText(id)) << qPrintable(id);
    const SecretResult item = secrets.lookup(service, account);
    ASSERT_TRUE(item.ok()) << qPrintable(item.errorText);
    EXPECT_EQ(item.data, id.toUtf8());

    AnonymousPlayerIDStore second(secrets, service);
    EXPECT_EQ(second.getOrCreateID(), id);

    // A blank item is stored as given, then treated as no id on the next read, so a new one
    // replaces it.
    ASSERT_TRUE(second.saveIDToKeychain(QStringLiteral("   ")).ok());
    const QString replaced = second.getOrCreateID();
    EXPECT_TRUE(isUpperCaseUuidText(replaced));
    EXPECT_NE(replaced, id);
    EXPECT_EQ(secrets.lookup(service, account).data, replaced.toUtf8());
}
