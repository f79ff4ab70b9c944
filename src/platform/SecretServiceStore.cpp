// libsecret (GLib) comes before any Qt header.
#include <libsecret/secret.h>

#include "platform/SecretServiceStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Every call passes this one schema. With SECRET_SCHEMA_NONE libsecret matches the schema name as
// well as the attributes, so a changed name or attribute key would leave items stored earlier
// unfound.
const SecretSchema& schema()
{
    // The attribute names must equal the keys passed to the calls below, and the entry with a null
    // name ends the list.
    static const SecretSchema s = {
        .name = "org.velquorin.Velquorin.GenericPassword",
        .flags = SECRET_SCHEMA_NONE,
        .attributes = {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        .reserved = 0,
        .reserved1 = nullptr,
        .reserved2 = nullptr,
        .reserved3 = nullptr,
        .reserved4 = nullptr,
        .reserved5 = nullptr,
        .reserved6 = nullptr,
        .reserved7 = nullptr,
    };
    return s;
}

// Cancels the pending call when the deadline passes, so that no call can hang the program.
class Deadline {
public:
    // Starts the clock at once: the watch thread sleeps until the destructor sets m_done or the
    // timeout runs out, and cancels the call only in the second case.
    explicit Deadline(std::chrono::milliseconds timeout)
        : m_cancellable(g_cancellable_new())
        , m_watch([this, timeout] {
            std::unique_lock lock(m_mutex);
            // wait_for returns the predicate's value, so false means that time is up and the work
            // is unfinished. The predicate also covers spurious wakeups and a destructor that ran
            // before this thread began to wait.
            if (!m_finished.wait_for(lock, timeout, [this] { return m_done; }))
                g_cancellable_cancel(m_cancellable);
        })
    {}
    // Blocks until the watch thread has ended. The join has to come before the unref, because the
    // thread may still be using m_cancellable.
    ~Deadline()
    {
        {
            // m_done changes under the mutex; otherwise the watcher could miss the notification
            // between its test and its sleep, and the join would last until the timeout.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_one();
        m_watch.join();
        g_object_unref(m_cancellable);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }

private:
    GCancellable* m_cancellable;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    // Declared last because members are initialised in declaration order and the thread uses the
    // ones above as soon as it starts.
    std::thread m_watch;
};

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct ValueUnref {
    void operator()(SecretValue* v) const { secret_value_unref(v); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

SecretResult status(SecretStatus s)
{
    SecretResult result;
    result.status = s;
    return result;
}

// Accepts null for a call that failed without filling in an error; the code is then -1.
SecretResult failure(const GError* error)
{
    SecretResult result;
    result.status = SecretStatus::Error;
    result.errorCode = error ? error->code : -1;
    result.errorText = error ? QString::fromUtf8(error->message) : QStringLiteral("secret service failed");
    return result;
}

// Without any session bus address GIO may try to autolaunch a bus; there is no secret service then.
bool sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Without the variable, an existing "bus" entry in the runtime directory counts as a session
    // bus.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && g_file_test((runtime + "/bus").constData(), G_FILE_TEST_EXISTS);
}

SecretResult noBus()
{
    SecretResult result;
    result.status = SecretStatus::Error;
    result.errorCode = G_IO_ERROR_NOT_FOUND;
    result.errorText = QStringLiteral("no D-Bus session bus, so no secret service");
    return result;
}

} // namespace

SecretServiceStore::SecretServiceStore(std::chrono::milliseconds deadline)
    : m_deadline(deadline)
{}

SecretResult SecretServiceStore::lookup(const QString& service, const QString& account)
{
    if (!sessionBusConfigured())
        return noBus();
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    Deadline deadline(m_deadline);
    // GLib expects a null error pointer on entry; ErrorPtr can take ownership only after the call
    // has filled it in.
    GError* rawError = nullptr;
    ValuePtr value(secret_password_lookup_binary_sync(&schema(), deadline.cancellable(), &rawError, "service",
                                                      s.constData(), "account", a.constData(), nullptr));
    const ErrorPtr error(rawError);
    if (error)
        return failure(error.get());
    if (!value)
        return status(SecretStatus::NotFound);
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    SecretResult result = status(SecretStatus::Success);
    // The bytes belong to value, so they are copied before it is released; the explicit length
    // keeps zero bytes within the secret.
    result.data = QByteArray(bytes, qsizetype(length));
    return result;
}

SecretResult SecretServiceStore::add(const QString& service, const QString& account, const QByteArray& secret)
{
    // The service would silently replace an existing item; an add must not.
    const SecretResult existing = lookup(service, account);
    if (existing.status == SecretStatus::Success)
        return status(SecretStatus::Duplicate);
    // Only a clear NotFound lets the store go ahead; after a failed lookup an existing item could
    // be overwritten unnoticed.
    if (existing.status != SecretStatus::NotFound)
        return existing;

    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    const QByteArray label = (service + QLatin1Char(' ') + account).toUtf8();
    ValuePtr value(secret_value_new(secret.constData(), secret.size(), "application/octet-stream"));
    Deadline deadline(m_deadline);
    GError* rawError = nullptr;
    const gboolean stored = secret_password_store_binary_sync(&schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                              value.get(), deadline.cancellable(), &rawError, "service",
                                                              s.constData(), "account", a.constData(), nullptr);
    const ErrorPtr error(rawError);
    if (!stored || error)
        return failure(error.get());
    return status(SecretStatus::Success);
}

SecretResult SecretServiceStore::remove(const QString& service, const QString& account)
{
    if (!sessionBusConfigured())
        return noBus();
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    Deadline deadline(m_deadline);
    GError* rawError = nullptr;
    const gboolean removed = secret_password_clear_sync(&schema(), deadline.cancellable(), &rawError, "service",
                                                        s.constData(), "account", a.constData(), nullptr);
    const ErrorPtr error(rawError);
    if (error)
        return failure(error.get());
    // Without an error, false means that no item matched.
    return status(removed ? SecretStatus::Success : SecretStatus::NotFound);
}
