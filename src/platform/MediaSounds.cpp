/*
 * Plays one local sound file at a time through a player and audio output that are created on first
 * use and then reused.
 */
#include "platform/MediaSounds.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

MediaSounds::MediaSounds() = default;

MediaSounds::~MediaSounds() = default;

bool MediaSounds::play(const QString& filePath, double volume)
{
    // A file that cannot be read leaves the sound that plays as it is.
    const QFileInfo file(filePath);
    if (!file.isFile() || !file.isReadable())
        return false;
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    // Volumes outside 0 to 1 are clamped: 1.5 plays at 1.
    m_output->setVolume(float(std::clamp(volume, 0.0, 1.0)));
    if (m_player->error() != QMediaPlayer::NoError)
        return false;
    m_player->play();
    // True means only that no error is known yet, as loading and playback carry on after the
    // return.
    return m_player->error() == QMediaPlayer::NoError;
}

void MediaSounds::stop()
{
    if (m_player)
        m_player->stop();
}
