// The audio backend end to end on a PulseAudio daemon of the test's own: the
// pipe-source microphone through the chain, a tone through the output mixer
// and its compressor into a pipe sink, and the open sink unplugged.
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_device_manager.h"
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"
#include "event_waits.h"
#include "pulse_test_server.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace audio_engine::testing;
using namespace std::chrono_literals;

using testsupport::waitUntil;

namespace {

// Takes the list by reference because results are appended while the wait turns the event loop.
// Nothing is removed, so a result seen earlier satisfies a later wait at once.
bool waitResult(const QList<audio::DeviceOpenResult>& seen, audio::DeviceOpenResult result)
{
    return waitUntil([&] { return seen.contains(result); });
}

} // namespace

TEST(BassAudioBackendPulse, MicrophoneSpeakerAndUnplug)
{
    std::string reason;
    if (!PulseTestServer::available(&reason))
        GTEST_SKIP() << reason;
    PulseTestServer server;
    ASSERT_TRUE(server.start(&reason)) << reason;
    // The returned index is negative on failure; the speaker's is kept to unload that sink later.
    const int mic = server.addPipeSource("mic");
    ASSERT_GE(mic, 0);
    server.feedSine(440, 0.3);
    const int speaker = server.addPipeSink("speaker");
    ASSERT_GE(speaker, 0);
    resetEngine(Backend::Pulse);
    ASSERT_TRUE(waitUntil([] {
        return BassDeviceManager::findDeviceIndex(false, "mic", "") >= 0
            && BassDeviceManager::findDeviceIndex(true, "speaker", "") >= 0;
    }));
    {
        // This scope destroys the backend before the engine is reset below.
        BassAudioBackend backend;
        backend.setInputSendEnabled(true);
        QObject receiver;
        QList<AudioData> blocks;
        // Queued, so the lambda runs on the test's own thread while the event loop turns, and the
        // list needs no lock.
        QObject::connect(
            &backend, &BassAudioBackend::audioDataOut, &receiver, [&](const AudioData& d) { blocks << d; },
            Qt::QueuedConnection);
        QList<audio::DeviceOpenResult> input;
        QList<audio::DeviceOpenResult> output;
        // Both state signals are connected before a device is set, so no result is missed.
        QObject::connect(&backend, &BassAudioBackend::inputDeviceStateChanged, &receiver,
            [&](audio::DeviceOpenResult r) { input << r; });
        QObject::connect(&backend, &BassAudioBackend::outputDeviceStateChanged, &receiver,
            [&](audio::DeviceOpenResult r) { output << r; });

        AudioDevice micDevice("mic", "mic", false, false, false, nullptr);
        backend.setInputDevice(&micDevice, true);
        ASSERT_TRUE(waitResult(input, audio::Opened));
        ASSERT_TRUE(waitUntil([&] { return blocks.size() >= 50; }));
        bool sound = false;
        for (const auto& d : blocks) {
            EXPECT_EQ(d.numChannels, 1);
            // Block sizes must be whole multiples of 960: 1920 passes, 1000 fails.
            EXPECT_EQ(d.samples.size() % 960, 0);
            sound = sound || !d.silent;
        }
        // Early blocks may be silent, but the steady sine must have come through by the last one.
        EXPECT_TRUE(sound);
        EXPECT_FALSE(blocks.back().silent);

        AudioDevice speakerDevice("speaker", "speaker", false, false, false, nullptr);
        backend.setOutputDevice(&speakerDevice, true);
        ASSERT_TRUE(waitResult(output, audio::Opened));
        ASSERT_NE(backend.outputMixer(), 0u);
        // Drops what the sink has gathered so far, so that the samples received below start near
        // the tone.
        server.takePipeSinkOutput();
        // A 1 kHz tone at half scale: the output compressor's make-up gain
        // lifts it and its limiter holds it below full scale.
        std::vector<float> tone(48000 * 3);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * float(std::sin(2 * M_PI * 1000.0 * double(i) / 48000.0));
        // The length is in bytes: 144000 mono floats of 4 bytes make 576000.
        const HSAMPLE sample = BASS_SampleCreate(DWORD(tone.size() * 4), 48000, 1, 1, BASS_SAMPLE_FLOAT);
        ASSERT_NE(sample, 0u);
        BASS_SampleSetData(sample, tone.data());
        // A decoding channel does not play by itself; the mixer pulls its samples.
        const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
        ASSERT_TRUE(backend.addToOutputMixer(channel)) << BASS_ErrorGetCode();
        std::vector<float> received;
        // Each take yields only new samples, so they are collected here. 96000 interleaved stereo
        // floats are one second, well within the three-second tone.
        ASSERT_TRUE(waitUntil([&] {
            auto more = server.takePipeSinkOutput();
            received.insert(received.end(), more.begin(), more.end());
            return received.size() >= 48000 * 2;
        }));
        float peak = 0.0f;
        // The first half second is left out, so the tone's onset and the compressor's settling do
        // not count.
        for (std::size_t i = received.size() / 2; i < received.size(); ++i)
            peak = std::max(peak, std::fabs(received[i]));
        // The tone goes in with a peak of 0.5, so more than 0.7 proves gain was added.
        EXPECT_GT(peak, 0.7f);
        EXPECT_LT(peak, 0.9f);

        ASSERT_TRUE(server.unloadModule(speaker));
        // The list keeps every result, so these two waits pass in whichever order the results
        // came.
        ASSERT_TRUE(waitResult(output, audio::DeviceLost));
        ASSERT_TRUE(waitResult(output, audio::Closed));
        EXPECT_EQ(backend.outputMixer(), 0u);
        BASS_SampleFree(sample);
    }
    server.stopFeeding();
    resetEngine(Backend::Null);
}
