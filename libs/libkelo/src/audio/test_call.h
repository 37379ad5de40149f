// Lets the user hear their own microphone: records up to five seconds of the
// processed microphone signal, plays it back on the chosen loudspeaker, then
// stops. While it records or plays it holds the backend's test mode, which
// sends the microphone signal here instead of to the conference.
#pragma once

#include "audio/audio_data.h"

#include <QList>
#include <QObject>
#include <memory>

class AudioPlayerBase;
class RefCounterScopedGuard;

class TestCall : public QObject {
    Q_OBJECT
    Q_PROPERTY(float recordingProgress READ recordingProgress NOTIFY recordingProgressChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY stateChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)

public:
    enum State {
        Stopped = 0,
        Recording = 1,
        Playing = 2,
    };
    Q_ENUM(State)

    static constexpr int sampleRate = 48000;
    // Five seconds at 48000 Hz.
    static constexpr int recordingLimit = 240000;
    // The fade at each end of the playback, 10 ms.
    static constexpr int fadeSamples = 480;

    explicit TestCall(QObject* parent = nullptr);
    ~TestCall() override;

    State state() const { return m_state; }
    float recordingProgress() const { return m_recordingProgress; }
    bool isRecording() const { return m_state == Recording; }
    bool isPlaying() const { return m_state == Playing; }
    const QList<float>& recording() const { return m_recording; }
    AudioPlayerBase* player() const { return m_player; }

    // Multiplies the first samples by 0, 1/480, 2/480 … and the last by 1,
    // 479/480 … 1/480; a recording shorter than 480 samples fades over its length.
    static void applyFades(QList<float>& samples);

    Q_INVOKABLE void advance();
    Q_INVOKABLE void record();
    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();

public slots:
    void recordingInput(const AudioData& data);

signals:
    void recordingProgressChanged();
    void stateChanged();

private:
    void setState(State state);
    void setProgress(float progress);
    void onStateChanged();

    State m_state = Stopped;
    QList<float> m_recording;
    float m_recordingProgress = 0.0f;
    std::unique_ptr<RefCounterScopedGuard> m_testModeHold;
    AudioPlayerBase* m_player = nullptr;
};
