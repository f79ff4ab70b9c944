#include "platform/SecretServiceStore.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString service = QStringLiteral("org.velquorin.Velquorin.tests");

// Runs against the session's real secret service (scripts/test starts an unlocked GNOME Keyring).
class SecretServiceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session: run the suite through scripts/test for the real secret service";
    }
    void TearDown() override
    {
        for (const QString& account : used)
            store.remove(service, account);
    }
    // An account no other run uses.
    QString account()
    {
        used.append(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        return used.last();
    }

    SecretServiceStore store;
    QStringList used;
};

} // namespace

TEST_F(SecretServiceStoreTest, AddLookupReplaceRemove)
{
    const QString acc = account();
    EXPECT_EQ(store.lookup(service, acc).status, SecretStatus::NotFound);

    ASSERT_EQ(store.add(service, acc, QByteArrayLiteral("first")).status, SecretStatus::Success);
    const SecretResult found = store.lookup(service, acc);
    ASSERT_EQ(found.status, SecretStatus::Success) << found.errorText.toStdString();
    EXPECT_EQ(found.data, QByteArrayLiteral("first"));

    EXPECT_EQ(store.add(service, acc, QByteArrayLiteral("second")).status, SecretStatus::Duplicate);
    EXPECT_EQ(store.lookup(service, acc).data, QByteArrayLiteral("first")) << "a refused add changes nothing";

    // Replacing is delete, then add.
    EXPECT_EQ(store.remove(service, acc).status, SecretStatus::Success);
    EXPECT_EQ(store.add(service, acc, QByteArrayLiteral("second")).status, SecretStatus::Success);
    EXPECT_EQ(store.lookup(service, acc).data, QByteArrayLiteral("second"));

    EXPECT_EQ(store.remove(service, acc).status, SecretStatus::Success);
    EXPECT_EQ(store.remove(service, acc).status, SecretStatus::NotFound);
    EXPECT_EQ(store.lookup(service, acc).status, SecretStatus::NotFound);
}

TEST_F(SecretServiceStoreTest, BinaryDataRoundTrips)
{
    QByteArray key(32, '\0');
    QRandomGenerator::system()->generate(key.begin(), key.end());
    key[0] = '\0';
    key[17] = '\0';
    const QByteArray values[] = {key, QByteArray("\xff\xfe\x80", 3), QStringLiteral("Zürich 🃏").toUtf8()};
    for (const QByteArray& value : values) {
        const QString acc = account();
        ASSERT_EQ(store.add(service, acc, value).status, SecretStatus::Success);
        const SecretResult found = store.lookup(service, acc);
        EXPECT_EQ(found.status, SecretStatus::Success);
        EXPECT_EQ(found.data, value);
        EXPECT_EQ(found.data.size(), value.size());
    }
}

TEST_F(SecretServiceStoreTest, ItemsAreToldApartByServiceAndAccount)
{
    const QString acc = account();
    const QString other = account();
    ASSERT_EQ(store.add(service, acc, QByteArrayLiteral("mine")).status, SecretStatus::Success);
    EXPECT_EQ(store.lookup(service, other).status, SecretStatus::NotFound);
    EXPECT_EQ(store.lookup(service + QStringLiteral(".other"), acc).status, SecretStatus::NotFound);
    EXPECT_EQ(store.remove(service, other).status, SecretStatus::NotFound);
    ASSERT_EQ(store.add(service, other, QByteArrayLiteral("theirs")).status, SecretStatus::Success);
    EXPECT_EQ(store.lookup(service, acc).data, QByteArrayLiteral("mine"));
    EXPECT_EQ(store.lookup(service, other).data, QByteArrayLiteral("theirs"));
}

// Without a secret service every operation is an error with a text, and none of them hangs.
TEST(SecretServiceStoreWithoutService, FailsWithErrorAndNeverHangs)
{
    QTemporaryDir runtime;
    // A session bus on which nobody offers (or can start) a secret service.
    QFile config(runtime.filePath(QStringLiteral("bus.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                "</busconfig>")
                     .arg(runtime.filePath(QStringLiteral("empty-bus")))
                     .toUtf8());
    config.close();
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                                              QStringLiteral("--config-file=") + config.fileName()});
    ASSERT_TRUE(bus.waitForReadyRead(10000)) << "dbus-daemon did not start";
    const QString emptyBus = QString::fromLatin1(bus.readLine()).trimmed();

    struct Case {
        const char* name;
        QStringList set;
    };
    const Case cases[] = {
        {"dead bus socket", {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=") + runtime.filePath(QStringLiteral("no-bus"))}},
        {"no bus at all", {}},
        {"bus without a secret service", {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + emptyBus}},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // no "bus" socket in it
        for (const QString& assignment : c.set)
            env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(PLATFORM_PROBE), {QStringLiteral("secrets")});
        ASSERT_TRUE(probe.waitForFinished(60000)) << c.name << ": the secret store hung";
        EXPECT_EQ(probe.exitCode(), 0) << c.name;
        EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()), QStringLiteral("Error\nError\nError\n"))
            << c.name << "\n" << probe.readAllStandardError().toStdString();
    }
    bus.terminate();
    bus.waitForFinished(10000);
}
