// Runs one platform service in a process of its own, so a test can give it a broken environment
// (no session bus, no sound server) from its very first call.
//   platform_probe secrets [MS]  lookup, add and remove once (each given MS milliseconds at most); prints each status
//   platform_probe sound FILE    plays FILE and keeps the event loop running for a while
#include "platform/MediaSounds.h"
#include "platform/SecretServiceStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

const char* name(SecretStatus s)
{
    switch (s) {
    case SecretStatus::Success:
        return "Success";
    case SecretStatus::NotFound:
        return "NotFound";
    case SecretStatus::Duplicate:
        return "Duplicate";
    case SecretStatus::Error:
        return "Error";
    }
    return "?";
}

int secrets(std::chrono::milliseconds deadline)
{
    SecretServiceStore store(deadline);
    const QString service = QStringLiteral("org.velquorin.Velquorin.tests");
    const QString account = QStringLiteral("probe");
    const SecretResult results[] = {
        store.lookup(service, account),
        store.add(service, account, QByteArrayLiteral("secret")),
        store.remove(service, account),
    };
    for (const SecretResult& r : results)
        std::printf("%s%s\n", name(r.status),
                    r.status == SecretStatus::Error && r.errorText.isEmpty() ? " without text" : "");
    return 0;
}

int sound(QCoreApplication& app, const QString& file)
{
    MediaSounds sounds;
    std::printf("%s\n", sounds.play(file, 0.5) ? "played" : "refused");
    std::fflush(stdout);
    QTimer::singleShot(1500, &app, [&sounds] { sounds.play(QStringLiteral("/nonexistent.wav"), 1.0); });
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if ((args.size() == 2 || args.size() == 3) && args.at(1) == QLatin1String("secrets"))
        return secrets(std::chrono::milliseconds(args.size() == 3 ? args.at(2).toInt() : 30000));
    if (args.size() == 3 && args.at(1) == QLatin1String("sound"))
        return sound(app, args.at(2));
    std::fprintf(stderr, "usage: platform_probe secrets [MS] | sound FILE\n");
    return 2;
}
