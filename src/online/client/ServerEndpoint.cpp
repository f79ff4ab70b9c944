/*
 * Reads the two service URLs from the settings and puts each through one check, which hands back
 * the built-in address when the stored text cannot be used.
 */
#include "online/client/ServerEndpoint.h"

#include "platform/Settings.h"

namespace {

QUrl storedURL(const Settings& settings, const char* key, const QString& scheme, const QUrl& fallback)
{
    const QUrl url(settings.text(QString::fromLatin1(key)).trimmed(), QUrl::StrictMode);
    // Blank text ends here too, since an empty QUrl is not valid. QUrl lower-cases the scheme, so
    // "WSS" still passes.
    if (!url.isValid() || url.scheme() != scheme || url.host().isEmpty() || !url.userInfo().isEmpty())
        return fallback;
    return url;
}

} // namespace

namespace ServerEndpoint {

QUrl defaultServerURL()
{
    return QUrl(QStringLiteral("wss://online.velquorin.org/ws"));
}

QUrl defaultHighscoresURL()
{
    return QUrl(QStringLiteral("https://online.velquorin.org/extern/velquorin/online-highscores.html"));
}

QUrl serverURL(const Settings& settings)
{
    return storedURL(settings, serverURLKey, QStringLiteral("wss"), defaultServerURL());
}

QUrl highscoresURL(const Settings& settings)
{
    return storedURL(settings, highscoresURLKey, QStringLiteral("https"), defaultHighscoresURL());
}

} // namespace ServerEndpoint
