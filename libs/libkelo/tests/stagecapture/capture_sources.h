// Sources for the capture sinks' tests: a sine AudioSource of any channel
// count that sends a block every 20 ms while running, and a frame source the
// test publishes by hand.
#pragma once

#include "audio/audio_source.h"
#include "event_waits.h"
#include "video/video_frame_source.h"

#include <QTimer>
#include <cmath>

namespace capturetest {

// Runs the event loop for |milliseconds|.
inline void runFor(int milliseconds)
{
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

class SineSource : public AudioSource {
public:
    explicit SineSource(int channels = 2)
        : m_channels(channels)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { sendBlock(); });
    }
    int numChannels() const override { return m_channels; }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    // One block of 20 ms (960 frames at 48000 Hz).
    void sendBlock()
    {
        AudioData block;
        block.numChannels = m_channels;
        block.silent = false;
        block.samples.resize(960 * m_channels);
        for (int i = 0; i < 960; ++i) {
            const float value = float(0.4 * std::sin(2.0 * M_PI * 440.0 * double(m_sample++) / 48000.0));
            for (int c = 0; c < m_channels; ++c)
                block.samples[i * m_channels + c] = value;
        }
        emit audioDataOut(block);
    }

private:
    int m_channels;
    int64_t m_sample = 0;
    QTimer m_timer;
};

class ManualFrameSource : public VideoFrameSource {
public:
    using VideoFrameSource::VideoFrameSource;
    void publish(const QVideoFrame& frame) { setVideoFrame(frame); }
};

} // namespace capturetest
