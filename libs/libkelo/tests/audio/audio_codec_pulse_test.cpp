// Opus both ways on a PulseAudio daemon of the test's own: the pipe-source
// microphone through the backend, the chain and the encoder; the payloads
// handed (in order, then reordered and with gaps) to a decoder on an
// "AudioStreamThread" of the test's own; the decoder through the output mixer
// into a pipe sink, where the fed signal is found again, delayed. Silence
// sends a small DTX packet and then next to nothing.
#include "audio/audio_decoder.h"
#include "audio/audio_device.h"
#include "audio/audio_encoder.h"
#include "audio/audio_payload.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_device_manager.h"
#include "audio/engine/null_device_script.h"
#include "audio/rnnoise.h"
#include "audio/webrtc_audio_processor.h"
#include "pulse_test_server.h"
#include "signal_delay.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace audio_engine::testing;
using namespace std::chrono_literals;

namespace {

template <class F> bool waitFor(F done, std::chrono::milliseconds timeout = 15000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Stands in for the network between encoder and decoder: passes payloads on
// in order, or swaps pairs and drops every fifth.
class Relay : public QObject {
    Q_OBJECT
public:
    std::atomic<bool> scramble { false };
    std::mutex mutex;
    std::vector<QByteArray> seen;

signals:
    void out(QByteArray payload);

public slots:
    void in(QByteArray payload)
    {
        {
            std::lock_guard lock(mutex);
            seen.push_back(payload);
        }
        if (!scramble.load()) {
            if (!m_held.isEmpty())
                emit out(std::exchange(m_held, {}));
            emit out(payload);
            return;
        }
        ++m_count;
        if (m_count % 5 == 0)
            return;
        if (m_held.isEmpty()) {
            m_held = payload;
            return;
        }
        emit out(payload);
        emit out(std::exchange(m_held, {}));
    }

private:
    int m_count = 0;
    QByteArray m_held;
};

// 400 ms of voice-like sound, fed in a loop: a syllable of harmonics of
// 200 Hz, a pause, a little noise throughout.
std::vector<float> syllable()
{
    std::vector<float> s(19200);
    std::uint32_t noise = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / 48000.0;
        const double envelope = std::max(0.0, std::sin(2 * M_PI * 2.5 * t));
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(2 * M_PI * 200 * h * t) / h;
        noise = noise * 1664525u + 1013904223u;
        s[i] = float(0.2 * envelope * v + 0.001 * (double(noise >> 8) / double(1 << 24) - 0.5));
    }
    return s;
}

std::vector<float> leftChannel(const std::vector<float>& stereo, std::size_t from)
{
    std::vector<float> mono;
    for (std::size_t i = from * 2; i + 1 < stereo.size(); i += 2)
        mono.push_back(stereo[i]);
    return mono;
}

double rms(const std::vector<float>& v)
{
    double e = 0;
    for (float x : v)
        e += double(x) * x;
    return v.empty() ? 0 : std::sqrt(e / double(v.size()));
}

// The best match of |fed| in |recording|'s windows of one period each, and
// each window's correlation as text. A loaded machine may glitch the speaker's
// stream once (a late block filled by the mixer), which moves the lag for the
// rest of the recording: whole periods are matched, each at its own lag.
std::pair<signal_delay::Match, std::string> bestPeriod(
    const std::vector<float>& recording, const std::vector<float>& fed)
{
    const std::size_t period = fed.size();
    signal_delay::Match best;
    std::string each;
    for (std::size_t start = 0; start + period <= recording.size(); start += period) {
        const std::vector<float> window(
            recording.begin() + std::ptrdiff_t(start), recording.begin() + std::ptrdiff_t(start + period));
        const auto match = signal_delay::find(window, fed, 0, std::ptrdiff_t(period) - 1, period);
        each += (each.empty() ? "" : " ") + std::to_string(match.correlation);
        if (best.lag < 0 || match.correlation > best.correlation)
            best = match;
    }
    return { best, each };
}

} // namespace

TEST(AudioCodecPulse, MicrophoneThroughOpusToTheSpeaker)
{
    std::string reason;
    if (!PulseTestServer::available(&reason))
        GTEST_SKIP() << reason;
    PulseTestServer server;
    ASSERT_TRUE(server.start(&reason)) << reason;
    ASSERT_GE(server.addPipeSource("mic"), 0);
    const std::vector<float> fed = syllable();
    server.feedSamples(fed);
    ASSERT_GE(server.addPipeSink("speaker"), 0);
    resetEngine(Backend::Pulse);
    ASSERT_TRUE(waitFor([] {
        return BassDeviceManager::findDeviceIndex(false, "mic", "") >= 0
            && BassDeviceManager::findDeviceIndex(true, "speaker", "") >= 0;
    }));
    {
        BassAudioBackend backend;
        // The chain without its adaptive parts, so that the speaker's signal
        // can be matched sample by sample against what was fed.
        backend.processor()->setDebugConfig({ { "echo_canceller_enabled", false },
            { "noise_suppression_enabled", false }, { "gain_controller2_enabled", false } });
        backend.enableNoiseReduction(false);
        rnnoise_testing::scriptProbabilities({ 1.0f });
        backend.setInputSendEnabled(true);
        QThread streamThread;
        streamThread.setObjectName("AudioStreamThread");
        streamThread.start();
        auto* encoder = new AudioEncoder(BassAudioBackend::numChannels());
        auto* relay = new Relay;
        auto* decoder = new AudioDecoder(false);
        for (QObject* o : std::initializer_list<QObject*> { encoder, relay, decoder })
            o->moveToThread(&streamThread);
        QObject::connect(&backend, &BassAudioBackend::audioDataOut, encoder, &AudioEncoder::audioDataIn);
        QObject::connect(encoder, &AudioEncoder::audioDataOut, relay, &Relay::in);
        QObject::connect(relay, &Relay::out, decoder, &AudioDecoder::audioDataIn);
        QMetaObject::invokeMethod(
            encoder, [encoder] { encoder->setEnabled(true); }, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(
            decoder, [decoder] { decoder->setMuted(false); }, Qt::BlockingQueuedConnection);

        AudioDevice speaker("speaker", "speaker", false, false, false, nullptr);
        backend.setOutputDevice(&speaker, true);
        ASSERT_TRUE(waitFor([&] { return backend.outputMixer() != 0; }));
        AudioDevice mic("mic", "mic", false, false, false, nullptr);
        backend.setInputDevice(&mic, true);

        auto payloadCount = [&] {
            std::lock_guard lock(relay->mutex);
            return relay->seen.size();
        };
        auto collect = [&](std::size_t frames) {
            std::vector<float> into;
            EXPECT_TRUE(waitFor([&] {
                auto more = server.takePipeSinkOutput();
                into.insert(into.end(), more.begin(), more.end());
                return into.size() >= frames * 2;
            }));
            return leftChannel(into, 0);
        };
        const auto period = static_cast<std::ptrdiff_t>(fed.size());

        // In order: after the start-up, the speaker carries the fed signal,
        // delayed, at the same level within the mixer's compression.
        ASSERT_TRUE(waitFor([&] { return payloadCount() >= 100; }));
        server.takePipeSinkOutput();
        const auto inOrder = collect(96000);
        const auto [straight, periods] = bestPeriod(inOrder, fed);
        EXPECT_GT(straight.correlation, 0.8) << "lag " << straight.lag << ", each period's correlation " << periods
                                             << ", microphone blocks dropped " << server.droppedFeedBlocks();
        EXPECT_GT(rms(inOrder), 0.3 * rms(fed));
        EXPECT_LT(rms(inOrder), 3 * rms(fed));

        // Reordered in pairs, every fifth lost: the jitter buffer puts the
        // pairs back in order and concealment fills the gaps, so most of the
        // signal is still there.
        relay->scramble.store(true);
        std::this_thread::sleep_for(300ms);
        server.takePipeSinkOutput();
        const auto scrambled = collect(48000);
        const auto shuffled = signal_delay::find(scrambled, fed, 0, period - 1, fed.size());
        EXPECT_GT(shuffled.correlation, 0.7)
            << "lag " << shuffled.lag << ", microphone blocks dropped " << server.droppedFeedBlocks();
        EXPECT_GT(rms(scrambled), 0.3 * rms(fed));
        relay->scramble.store(false);

        // Silence: a small DTX packet, then next to nothing for 100 blocks.
        server.feedSine(0, 0.0);
        std::this_thread::sleep_for(1s);
        const std::size_t before = payloadCount();
        std::this_thread::sleep_for(2s);
        std::size_t quiet = 0;
        std::size_t small = 0;
        {
            std::lock_guard lock(relay->mutex);
            quiet = relay->seen.size() - before;
            for (std::size_t i = before > 60 ? before - 60 : 0; i < relay->seen.size(); ++i) {
                const auto view = audio::splitAudioPayload(relay->seen[i].constData(), relay->seen[i].size());
                small += view.packetSize < 3 ? 1 : 0;
            }
        }
        EXPECT_LT(quiet, 50u) << "DTX stops most packets";
        EXPECT_GE(small, 1u) << "silence starts with a small DTX packet";
        server.takePipeSinkOutput();
        const auto silent = collect(9600);
        EXPECT_LT(rms(silent), 0.01 * rms(fed)) << "the speaker falls silent";

        QMetaObject::invokeMethod(
            decoder,
            [&] {
                delete decoder;
                delete relay;
                delete encoder;
            },
            Qt::BlockingQueuedConnection);
        streamThread.quit();
        streamThread.wait();
    }
    rnnoise_testing::scriptProbabilities({});
    server.stopFeeding();
    resetEngine(Backend::Null);
}

#include "audio_codec_pulse_test.moc"
