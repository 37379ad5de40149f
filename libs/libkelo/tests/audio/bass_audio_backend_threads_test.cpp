// One runner of the microphone chain at a time: media audio pushed from a
// capture thread drives the chain while no microphone is open, and the
// recording thread takes over when one opens.
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "event_waits.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace audio_engine::testing;
using namespace std::chrono_literals;

using testsupport::waitUntil;

// Runs on real time with real threads. A pusher thread feeds media without pause while the test
// thread opens and closes the microphone eight times, so the chain changes hands in both
// directions again and again.
TEST(BassAudioBackendThreads, MediaAndRecordingNeverRunTheChainTogether)
{
    resetEngine(Backend::Null);
    setNullDevices(false, { { "Mic", "mic", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
    NullSource sine;
    sine.kind = NullSource::Kind::Sine;
    sine.frequency = 440;
    sine.amplitude = 0.2;
    // The source is tied to the device by its id, which must match the one listed above.
    setNullSource("mic", sine);
    {
        // The inner block destroys the backend before the engine is reset below.
        BassAudioBackend backend;
        backend.setInputSendEnabled(true);
        // Stretches the chain runs, so that an overlap of the two threads would be likely to show
        // in the highest concurrent count.
        backend.setChainRunDelayForTesting(8000);
        // Atomic because the direct connection runs the lambda on whichever thread emits the
        // block.
        std::atomic<int> blocks { 0 };
        QObject::connect(
            &backend, &BassAudioBackend::audioDataOut, &backend, [&](const AudioData&) { ++blocks; },
            Qt::DirectConnection);
        QObject receiver;
        QList<audio::DeviceOpenResult> state;
        QObject::connect(&backend, &BassAudioBackend::inputDeviceStateChanged, &receiver,
            [&](audio::DeviceOpenResult r) { state << r; });

        std::atomic<bool> pushing { true };
        // A failed ASSERT leaves the test early, and destroying a std::thread that is still
        // joinable ends the process. The destructor stops and joins the pusher instead. Being
        // declared after the flag and the backend, it runs before either is destroyed.
        struct Joiner {
            std::atomic<bool>& flag;
            std::thread thread;
            ~Joiner()
            {
                flag.store(false);
                if (thread.joinable())
                    thread.join();
            }
        } pusher { pushing, std::thread([&] {
                      AudioData media;
                      media.numChannels = 2;
                      media.silent = false;
                      for (int i = 0; i < 960; ++i)
                          media.samples << 0.1f * float(std::sin(i * 0.05)) << 0.1f * float(std::sin(i * 0.05));
                      // Each push is 960 stereo frames, 20 ms at 48 kHz, repeated after a 2 ms
                      // pause, so media nearly always waits to run the chain.
                      while (pushing.load()) {
                          backend.processMediaAudio(media);
                          std::this_thread::sleep_for(2ms);
                      }
                  }) };

        AudioDevice mic("mic", "Mic", false, false, false, nullptr);
        for (int round = 0; round < 8; ++round) {
            // Each round adds two reports. Round 0 starts at 0 and waits for sizes above 0 and
            // then 1; round 1 starts at 2.
            const auto before = state.size();
            backend.setInputDevice(&mic, true);
            ASSERT_TRUE(waitUntil([&] { return state.size() > before; }));
            ASSERT_EQ(state.last(), audio::Opened);
            std::this_thread::sleep_for(60ms);
            backend.setInputDevice(nullptr, false);
            ASSERT_TRUE(waitUntil([&] { return state.size() > before + 1; }));
            EXPECT_EQ(state.last(), audio::Closed);
            std::this_thread::sleep_for(20ms);
        }
        pushing.store(false);
        // Joined before the counters are read, so no push is still under way; the Joiner then
        // finds nothing left to join.
        pusher.thread.join();
        // Exactly 1 also shows that the chain ran at all; 0 would mean that nothing was tested.
        EXPECT_EQ(backend.maxConcurrentChainRuns(), 1);
        EXPECT_GT(blocks.load(), 0);
    }
    resetEngine(Backend::Null);
}
