/*
 * Checks which addresses the online client uses: the built-in defaults, and the rule by which an
 * address stored in the settings replaces them. A stored text is written under its key into a
 * MemorySettings object and read back through ServerEndpoint. A refused text is not an error; the
 * caller simply gets the default.
 */
#include "online/client/ServerEndpoint.h"
#include "platform/MemorySettings.h"

#include <gtest/gtest.h>

TEST(ServerEndpointTest, DefaultsAreSecureWithTheServicesPaths)
{
    EXPECT_EQ(ServerEndpoint::defaultServerURL().scheme(), QStringLiteral("wss"));
    EXPECT_EQ(ServerEndpoint::defaultServerURL().path(), QStringLiteral("/ws"));
    EXPECT_EQ(ServerEndpoint::defaultHighscoresURL().scheme(), QStringLiteral("https"));
    EXPECT_EQ(ServerEndpoint::defaultHighscoresURL().path(), QStringLiteral("/extern/velquorin/online-highscores.html"));
}

TEST(ServerEndpointTest, AStoredAddressIsUsedOnlyWhenItIsSecureAndNamesAHost)
{
    struct Case {
        std::optional<QString> stored;
        QUrl expected;
    };
    const QUrl fallback = ServerEndpoint::defaultServerURL();
    // The accepted row has spaces around it and comes back trimmed, with its port kept. User info
    // is refused even though scheme and host are fine.
    const Case cases[] = {
        {std::nullopt, fallback},
        {QStringLiteral(""), fallback},
        {QStringLiteral(" wss://games.example.net:8443/ws "), QUrl(QStringLiteral("wss://games.example.net:8443/ws"))},
        {QStringLiteral("ws://games.example.net/ws"), fallback},   // not encrypted
        {QStringLiteral("https://games.example.net/ws"), fallback},
        {QStringLiteral("wss:///ws"), fallback},                   // no host
        {QStringLiteral("wss://user:pw@games.example.net/ws"), fallback},
        {QStringLiteral("not a url at all"), fallback},
    };
    for (const Case& c : cases) {
        // A new store for each row, so an address from an earlier row can't stand in for the
        // absent one.
        MemorySettings settings;
        if (c.stored)
            settings.setText(QString::fromLatin1(ServerEndpoint::serverURLKey), *c.stored);
        EXPECT_EQ(ServerEndpoint::serverURL(settings), c.expected) << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
    }

    // The highscores page needs https where the game server needs wss.
    MemorySettings settings;
    settings.setText(QString::fromLatin1(ServerEndpoint::highscoresURLKey), QStringLiteral("http://games.example.net/scores.html"));
    EXPECT_EQ(ServerEndpoint::highscoresURL(settings), ServerEndpoint::defaultHighscoresURL());
    settings.setText(QString::fromLatin1(ServerEndpoint::highscoresURLKey), QStringLiteral("https://games.example.net/scores.html"));
    EXPECT_EQ(ServerEndpoint::highscoresURL(settings), QUrl(QStringLiteral("https://games.example.net/scores.html")));
}
