// Plays one remote participant's audio: Opus packets go through a jitter
// buffer on "AudioStreamThread"; the engine's mixing thread pulls decoded
// stereo from a decoding stream whose splitters feed the backend's output
// mixer (and its recording mixer while recording is on). Reports voice
// activity and jitter-buffer depth, applies volume and mute with short ramps,
// and can dump what it plays to a WAV file in builds with developer tools.
#pragma once

#include "audio/device_open_result.h"
#include "audio/engine/bass_compat.h"
#include "audio/jitter_buffer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

struct OpusDecoder;
class WavWriter;

// An elapsed-time clock over a replaceable millisecond source (tests step it).
class DecoderClock {
public:
    using Source = qint64 (*)();
    static void setSource(Source source);
    static qint64 now();

    void restart() { m_start.store(now()); }
    void invalidate() { m_start.store(invalid); }
    bool isValid() const { return m_start.load() != invalid; }
    // A clock never started counts no time (rather than overflow).
    qint64 elapsed() const
    {
        const qint64 start = m_start.load();
        return start == invalid ? 0 : now() - start;
    }

private:
    static constexpr qint64 invalid = std::numeric_limits<qint64>::min();
    std::atomic<qint64> m_start { invalid };
};

class AudioDecoder : public QObject {
    Q_OBJECT

public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;
    static constexpr int defaultFrameSize = 960;
    // 120 ms, the longest Opus packet.
    static constexpr int maxFrameSize = 5760;
    static constexpr int concealmentLimit = 50;
    static constexpr int stallMs = 250;
    static constexpr int activityHoldMs = 250;
    static constexpr int fadeMs = 60;
    static constexpr float activityThreshold = 3.0f / 32768.0f;

    explicit AudioDecoder(bool unmuted, QObject* parent = nullptr);
    ~AudioDecoder() override;

    // The stream procedure and the slide sync, with the decoder as user pointer.
    static DWORD streamProc(HSTREAM handle, void* buffer, DWORD length, void* user);
    static void slideSyncProc(HSYNC handle, DWORD channel, DWORD data, void* user);

    HSTREAM stream() const { return m_stream.load(); }
    bool isMuted() const { return m_muted; }
    bool isActive() const { return m_active; }
    bool hasOpusState() const { return m_opus != nullptr; }
    int jitterDepth();
    int frameSize() const { return m_frameSize; }
    int concealmentCount() const { return m_concealmentCount; }
    bool inDtx() const { return m_inDtx; }
    int leftoverFrames() const { return int(m_leftoverCount / channels); }
    bool dumping() const;
    // Whether the decoder still asks Opus for a complexity (it stops after the
    // first refusal).
    static bool complexityRequestsSupported() { return s_complexitySupported.load(); }
    // Builds the dump file's path below |outputPath|; empty when the result
    // would not lie inside it.
    static QString dumpFilePath(
        const QString& outputPath, const QString& streamId, const QString& userName, qint64 secondsSinceEpoch);

signals:
    void audioActivityPresent();
    void audioActivityChanged(bool active);
    void requestReset();
    void mutedChanged(bool muted);
    void jitterBufferTick(bool lost, int jitterBufferDepth);
    void jitterBufferDepthWarning(int jitterBufferDepth);

public slots:
    void audioDataIn(QByteArray data);
    void setVolume(float volume);
    void setMuted(bool muted);
    void volumeSlideEnded();
    void startAudioCapture(QString outputPath, QString streamId, QString userName);
    void stopAudioCapture();
    // Ends the playback: the sound engine's thread calls into the decoder (and
    // emits its signals) no more. Called on the decoder's thread before it is
    // deleted from elsewhere.
    void stopPlayback();

private:
    void createStream();
    void freeStream();
    void resetDecoder();
    void updateVolume(bool immediate);
    void processPlayback(float* buffer, int count);
    void activityPresent();
    void endActivity();
    void onOutputDeviceState(audio::DeviceOpenResult result);
    void onRecordingEnabled(bool enabled);
    void setComplexity(int complexity);
    // Decodes or conceals one frame into |target| (room for |roomFrames|);
    // returns the frames produced.
    int decodeFrame(
        float* target, int roomFrames, JitterBuffer::Result result, const JitterBuffer::Packet& packet, int depth);

    QTimer* m_createTimer = nullptr;
    QTimer* m_activityTimer = nullptr;
    DecoderClock m_depthWarningClock;
    DecoderClock m_playbackClock;
    std::mutex m_jitterMutex;
    OpusDecoder* m_opus = nullptr;
    std::unique_ptr<JitterBuffer> m_jitter;
    std::vector<float> m_leftover;
    std::size_t m_leftoverCount = 0;
    std::atomic<HSTREAM> m_stream { 0 };
    int m_frameDuration = 0;
    int m_concealmentCount = concealmentLimit;
    int m_frameSize = defaultFrameSize;
    int m_lastWarnedDepth = 0;
    float m_volume = 1.0f;
    std::atomic<bool> m_payloadReceived { false };
    bool m_active = false;
    bool m_muted = true;
    bool m_inDtx = false;
    DecoderClock m_drainClock;
    std::shared_ptr<WavWriter> m_writer; // accessed only through std::atomic_load/store
    DecoderClock m_oversizeLogClock;
    std::uint64_t m_oversizeDropped = 0;
    static std::atomic<bool> s_complexitySupported;
};
