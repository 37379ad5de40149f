// Base of everything that consumes audio blocks.
#pragma once

#include "audio/audio_data.h"

#include <QObject>

class AudioSink : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The channel count it wants to receive.
    virtual int numChannels() const = 0;

public slots:
    virtual void audioDataIn(AudioData audioData) = 0;
};
