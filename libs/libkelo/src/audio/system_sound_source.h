// The sound other programs play, read from the PulseAudio server: the
// playback streams (sink inputs) of every other process, or of one process
// and its descendants, each recorded from its sink's monitor and mixed into
// 20 ms stereo float blocks at 48 kHz. Streams that come and go are followed
// from the server's events. This process's own streams are never taken, so
// what the call plays is not sent back into it.
//
// Blocks are emitted from the sound server's thread, one every 20 ms while
// the server answers (silent ones when nothing plays); a block whose sound is
// late waits for it a little, and those held back follow at once. A stream
// that ends is mixed until what it sent has been played. The blocks stop
// when the server goes away.
#pragma once

#include "audio/audio_data.h"

#include <QObject>
#include <cstdint>
#include <memory>

class SystemSoundSource : public QObject {
    Q_OBJECT

public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;
    static constexpr int blockFrames = 960;

    // Whose sound is taken.
    struct Target {
        // Every process but this one.
        static Target wholeSystem() { return { true, 0 }; }
        // |processId| and its descendants (none for 0 or this process).
        static Target program(qint64 processId) { return { false, processId }; }
        bool everyProgram = true;
        qint64 processId = 0;
    };

    explicit SystemSoundSource(Target target, QObject* parent = nullptr);
    ~SystemSoundSource() override;

    // Connects to the server (PULSE_SERVER or the session's) and starts the
    // blocks; false when no server answers.
    bool start();
    // Ends the blocks; no block is emitted after it returns.
    void stop();
    bool isRunning() const;
    // The playback streams being recorded now.
    int capturedStreamCount() const;

    // Whether a PulseAudio server answers; asked once per process.
    static bool serverAvailable();

signals:
    void audioDataOut(AudioData data);

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    Target m_target;
};
