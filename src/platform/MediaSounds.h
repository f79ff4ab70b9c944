#pragma once

#include "platform/Sounds.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Sounds through one QMediaPlayer: a new sound replaces (and so stops) the one before.
// Playing never waits for a sound to end.
class MediaSounds final : public Sounds {
public:
    MediaSounds();
    ~MediaSounds() override;

    bool play(const QString& filePath, double volume) override;
    void stop() override;

private:
    // Made on the first sound, so a program that never plays needs no media backend.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player; // declared after m_output: destroyed first
};
