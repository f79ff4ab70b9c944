#pragma once

#include <QString>

// Plays sound files, one at a time: a new sound stops the previous one.
class Sounds {
public:
    virtual ~Sounds() = default;
    // volume 0...1. Returns false when the file cannot be played.
    virtual bool play(const QString& filePath, double volume) = 0;
    virtual void stop() = 0;
};
