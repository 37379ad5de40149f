// The application's own sound as one audio source: the backend's recording
// mix (what the user says and hears) with a ramped volume, optionally over a
// looping pause music, for local recordings and live streams. While active it
// keeps the backend's recording mix running.
#pragma once

#include "audio/audio_source.h"
#include "audio/engine/bass_compat.h"

#include <QString>
#include <memory>
#include <vector>

class RefCounterScopedGuard;

class AppAudioSource : public AudioSource {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QString pauseMusic READ pauseMusic WRITE setPauseMusic NOTIFY pauseMusicChanged)
    Q_PROPERTY(float pauseMusicVolume READ pauseMusicVolume WRITE setPauseMusicVolume NOTIFY pauseMusicVolumeChanged)

public:
    // Samples of smaller magnitude count as silence.
    static constexpr float silenceLevel = 6.103515625e-05f;
    static constexpr int chunkFloats = 1024;

    // Throws flog::exception when the audio backend does not exist.
    explicit AppAudioSource(QObject* parent = nullptr);
    ~AppAudioSource() override;

    int numChannels() const override { return 2; }
    bool active() const { return m_active; }
    void setActive(bool active);
    float volume() const { return m_volume; }
    void setVolume(float volume);
    QString pauseMusic() const { return m_pauseMusic; }
    void setPauseMusic(const QString& pauseMusic);
    float pauseMusicVolume() const { return m_pauseMusicVolume; }
    void setPauseMusicVolume(float volume);

    bool hasPauseMusicMixer() const { return m_pauseMusicMixer != 0; }

public slots:
    void audioDataIn(AudioData audioData);

signals:
    void activeChanged(bool active);
    void volumeChanged();
    void pauseMusicChanged();
    void pauseMusicVolumeChanged();

private:
    void update();
    void freePauseMusic();
    void mixPauseMusic(QList<float>& samples);

    float m_volume = 1.0f;
    float m_appliedVolume = 0.0f;
    float m_pauseMusicVolume = 0.0f;
    float m_appliedPauseMusicVolume = 0.0f;
    HSAMPLE m_pauseMusicSample = 0;
    HSTREAM m_pauseMusicMixer = 0;
    QString m_pauseMusic;
    std::unique_ptr<RefCounterScopedGuard> m_recordingHold;
    bool m_active = false;
    std::vector<float> m_chunk;
};
