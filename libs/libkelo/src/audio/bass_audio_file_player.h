// Plays a sound file, or a block of float samples, as an engine sample
// through the output mixer. The sample is loaded per output device: it is
// dropped when the output closes and loaded again when it opens; a play
// request made while no output is open is replayed once if the output opens
// within five seconds.
#pragma once

#include "audio/audio_player_base.h"
#include "audio/device_open_result.h"
#include "audio/engine/bass_compat.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>

class BassAudioFilePlayer : public AudioPlayerBase {
    Q_OBJECT

public:
    static constexpr int replayTimeoutMs = 5000;
    static constexpr int fadeMs = 60;

    // Throws flog::exception when the output is open and the file cannot be loaded.
    explicit BassAudioFilePlayer(const QString& filename, QObject* parent = nullptr);
    // |samples| interleaved float; throws like the file form.
    BassAudioFilePlayer(QList<float> samples, int channels, int sampleRate, QObject* parent = nullptr);
    ~BassAudioFilePlayer() override;

    bool play(bool looped) override;
    void stop() override;
    bool isPlaying() const override;
    QString filename() const { return m_filename; }
    HSAMPLE sample() const { return m_sample; }
    HSTREAM channel() const { return m_channel.load(); }
    float volume() const { return m_volume; }
    // How long after a play request made without an open output that request is
    // replayed when the output opens (replayTimeoutMs unless set).
    void setReplayTimeout(std::chrono::milliseconds timeout) { m_replayTimeout = timeout; }
    std::chrono::milliseconds replayTimeout() const { return m_replayTimeout; }

public slots:
    void setVolume(float volume) override;

private:
    void init();
    void loadSample();
    void loadSampleSafe();
    void onOutputDeviceState(audio::DeviceOpenResult result);
    static void ChannelFreedProc(HSYNC handle, DWORD channel, DWORD data, void* user);
    static void PlaybackEndedProc(HSYNC handle, DWORD channel, DWORD data, void* user);
    static void UnloadSampleProc(HSYNC handle, DWORD channel, DWORD data, void* user);

    QString m_filename;
    bool m_fromMemory = false;
    QList<float> m_samples;
    int m_channels = 0;
    int m_sampleRate = 0;
    HSAMPLE m_sample = 0;
    std::atomic<HSTREAM> m_channel { 0 };
    HSYNC m_freeSync = 0;
    HSYNC m_endSync = 0;
    float m_volume = 1.0f;
    QElapsedTimer m_retryTimer;
    std::chrono::milliseconds m_replayTimeout { replayTimeoutMs };
};
