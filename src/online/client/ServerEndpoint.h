#pragma once

#include <QUrl>

class Settings;

// The game service's addresses, kept as settings. A stored value that is not a URL of the right
// secure scheme with a host is not used: the client never talks to a peer it cannot verify.
namespace ServerEndpoint {

inline constexpr const char* serverURLKey = "onlineServerURL";
inline constexpr const char* highscoresURLKey = "onlineHighscoresURL";

QUrl defaultServerURL();     // wss, path "/ws"
QUrl defaultHighscoresURL(); // https, path "/extern/velquorin/online-highscores.html"

QUrl serverURL(const Settings& settings);
QUrl highscoresURL(const Settings& settings);

} // namespace ServerEndpoint
