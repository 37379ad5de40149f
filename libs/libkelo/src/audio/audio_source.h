// Base of everything that produces audio blocks.
#pragma once

#include "audio/audio_data.h"

#include <QObject>

class AudioSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The channel count of the blocks it emits.
    virtual int numChannels() const = 0;

signals:
    void audioDataOut(AudioData audioData);
};
