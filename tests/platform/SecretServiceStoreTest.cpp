/*
 * Exercises a store that keeps secrets under a pair of service and account. One group of tests
 * works on the session's real secret service, with fresh account names that are recorded and
 * cleaned up after each test. The other starts private D-Bus daemons, one without a secret service
 * and one whose service stays silent, and runs the probe program against them in processes of
 * their own. That group reads the statuses from the lines that the probe prints.
 */
#include "platform/SecretServiceStore.h"

#include <QDir>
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
    // Runs after failed and skipped tests too, so a test that stops at an ASSERT leaves none of
    // its items behind. Accounts whose item is already gone are simply tried again, and the result
    // is ignored; a skipped test has recorded none.
    void TearDown() override
    {
        for (const QString& account : used)
            store.remove(service, account);
    }
    // An account no other run uses.
    QString account()
    {
        // The name is recorded before anything is stored under it, so the cleanup covers it
        // however the test ends.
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
    // A second removal must give NotFound and not Error, so that callers can tell an absent item
    // from a failing service.
    EXPECT_EQ(store.remove(service, acc).status, SecretStatus::NotFound);
    EXPECT_EQ(store.lookup(service, acc).status, SecretStatus::NotFound);
}

TEST_F(SecretServiceStoreTest, BinaryDataRoundTrips)
{
    QByteArray key(32, '\0');
    QRandomGenerator::system()->generate(key.begin(), key.end());
    // Zero bytes at fixed places catch any step that treats the secret as a C string: cut at the
    // first zero, this key would come back empty. The other two values are bytes that are not
    // valid UTF-8 and text beyond ASCII, so a change of encoding on the way would show as well.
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
    // Another account under the same service and the same account under another service must both
    // miss, so both parts of the pair have to take part in the match.
    EXPECT_EQ(store.lookup(service, other).status, SecretStatus::NotFound);
    EXPECT_EQ(store.lookup(service + QStringLiteral(".other"), acc).status, SecretStatus::NotFound);
    EXPECT_EQ(store.remove(service, other).status, SecretStatus::NotFound);
    // If the account were ignored when comparing items, this add would be refused as a Duplicate.
    ASSERT_EQ(store.add(service, other, QByteArrayLiteral("theirs")).status, SecretStatus::Success);
    EXPECT_EQ(store.lookup(service, acc).data, QByteArrayLiteral("mine"));
    EXPECT_EQ(store.lookup(service, other).data, QByteArrayLiteral("theirs"));
}

namespace {

// A private session bus. With a mute secret service, the name "org.freedesktop.secrets" can be
// started but never comes up, so every call to it waits.
class PrivateBus {
public:
    // Writes a bus configuration into dir, starts dbus-daemon with it and keeps the address it
    // prints. The name goes into each path, so several buses can share one directory, which has to
    // exist for as long as the daemon runs. If the daemon prints nothing within 10 seconds,
    // address() stays empty and the caller has to check for that.
    PrivateBus(const QTemporaryDir& dir, const QString& name, bool muteSecretService)
    {
        // The configuration lists no other service directory, so leaving this one empty gives a
        // bus that has no service to start.
        const QString services = dir.filePath(name + QStringLiteral("-services"));
        QDir().mkpath(services);
        if (muteSecretService) {
            // The activation file starts a process that listens on the bus but does not claim the
            // name. Because it keeps running, callers wait for the name instead of getting an
            // error at once. The file is closed at the end of this block, before the daemon
            // starts.
            QFile service(services + QStringLiteral("/org.freedesktop.secrets.service"));
            EXPECT_TRUE(service.open(QIODevice::WriteOnly));
            service.write("[D-BUS Service]\nName=org.freedesktop.secrets\n"
                          "Exec=/bin/sh -c 'exec dbus-monitor --address \"$DBUS_STARTER_ADDRESS\" >/dev/null 2>&1'\n");
        }
        QFile config(dir.filePath(name + QStringLiteral(".conf")));
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                    "<servicedir>%2</servicedir><policy context=\"default\">"
                                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                    "<allow own=\"*\"/></policy></busconfig>")
                         .arg(dir.filePath(name), services)
                         .toUtf8());
        // Writes out the buffered text; the daemon reads the file while this object is still in
        // scope.
        config.close();
        // With --nofork the daemon stays the direct child of m_daemon, so terminate() reaches it.
        // The printed address also shows that it is up.
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                                                       QStringLiteral("--config-file=") + config.fileName()});
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromLatin1(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace

// Without a working secret service every operation is an error with a text, and none of them hangs.
TEST(SecretServiceStoreWithoutService, FailsWithErrorAndNeverHangs)
{
    // Declared before the buses so that it is destroyed after them, when both daemons have ended.
    QTemporaryDir runtime;
    const PrivateBus emptyBus(runtime, QStringLiteral("empty-bus"), false);
    const PrivateBus muteBus(runtime, QStringLiteral("mute-bus"), true);
    ASSERT_FALSE(emptyBus.address().isEmpty()) << "dbus-daemon did not start";
    ASSERT_FALSE(muteBus.address().isEmpty()) << "dbus-daemon did not start";

    struct Case {
        const char* name;
        QString busAddress; // empty: none
        QString deadlineMs;
    };
    // Only the last case is meant to run into its deadline: three operations of 300 ms take about
    // 0.9 seconds. If the calls of another case waited that long, three times 30000 ms would
    // exceed the 60000 ms allowed below and the test would fail.
    const Case cases[] = {
        {"dead bus socket", QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("no-bus")),
         QStringLiteral("30000")},
        {"no bus at all", QString(), QStringLiteral("30000")},
        {"bus without a secret service", emptyBus.address(), QStringLiteral("30000")},
        {"secret service that never answers", muteBus.address(), QStringLiteral("300")},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without an address, D-Bus client libraries may find or start a bus through the display,
        // so the display variables have to go as well.
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // no "bus" socket in it
        if (!c.busAddress.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), c.busAddress);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(PLATFORM_PROBE), {QStringLiteral("secrets"), c.deadlineMs});
        ASSERT_TRUE(probe.waitForFinished(60000)) << c.name << ": the secret store hung";
        EXPECT_EQ(probe.exitCode(), 0) << c.name;
        // One line each for lookup, add and remove. The probe appends " without text" to an Error
        // that has no message, so this comparison also demands a text for each.
        EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()), QStringLiteral("Error\nError\nError\n"))
            << c.name << "\n"
            << probe.readAllStandardError().toStdString();
    }
}
