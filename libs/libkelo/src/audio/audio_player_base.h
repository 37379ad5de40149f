// A sound player that plays through the backend's output mixer.
#pragma once

#include <QObject>

class AudioPlayerBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // True when playback started.
    virtual bool play(bool looped) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

public slots:
    virtual void setVolume(float volume) = 0;

signals:
    void playbackFinished();
};
