// Sound effects.
#include "model/MemoryGame.h"

#include "platform/Logging.h"
#include "platform/Settings.h"
#include "platform/Sounds.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {
// The volume is read as a number, as the preferences window reads it: an integer, or a text holding a
// number; anything else is 0.
double storedVolume(const Settings& settings)
{
    const QString key = QStringLiteral("VolumeSound");
    // A stored integer 70 gives 70, and the text " 70 " gives 70 as well through the parse below;
    // a word gives 0.
    if (const auto integer = settings.integerValue(key))
        return double(*integer);
    bool ok = false;
    const double parsed = settings.text(key).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0.0;
}
} // namespace

// Each of these methods ties one sound file to the setting that switches it on or off.
void MemoryGame::playCardFlipSound() { playSoundEffect("card_flip", "PlaySoundsCardFlip"); }
void MemoryGame::playCardDoneSound() { playSoundEffect("card_done", "PlaySoundsCardDone"); }
void MemoryGame::playCardResetSound() { playSoundEffect("card_reset", "PlaySoundsCardReset"); }
void MemoryGame::playDoneSound() { playSoundEffect("done", "PlaySoundsGameDone"); }
void MemoryGame::playRematchRequestSound() { playSoundEffect("revanche_request", "PlaySoundsRematchRequest"); }
void MemoryGame::playMessageReceivedSound() { playSoundEffect("message_received", "PlaySoundsMessageReceived"); }
void MemoryGame::playAchievementSound() { playSoundEffect("got_achievement", "PlaySoundsAchievement"); }

void MemoryGame::playSoundEffect(const char* fileName, const char* switchKey)
{
    const Settings& settings = m_platform.settings;
    // The general switch and the sound's own one must both be exactly 1; any other value keeps it
    // silent.
    if (settings.integer(QStringLiteral("PlaySounds")) != 1 || settings.integer(QString::fromLatin1(switchKey)) != 1)
        return;
    const QString relative = QStringLiteral("Sounds/") + QString::fromLatin1(fileName) + QStringLiteral(".mp3");
    const QString path = m_platform.resources.path(relative);
    // A missing file is logged and skipped, so the game goes on without the sound.
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Sounddatei ") + relative + QStringLiteral(" nicht gefunden");
        return;
    }
    // The setting is a percentage and the player gets 0 to 1: 70 becomes 0.7, 150 becomes 1 and -5
    // becomes 0.
    const double volume = std::clamp(storedVolume(settings) / 100.0, 0.0, 1.0);
    if (!m_platform.sounds.play(path, volume))
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Fehler beim Abspielen von ") + relative
                + QStringLiteral(": the file cannot be played");
}
