// The device manager on a PulseAudio daemon of the test's own: the pipe-source
// microphone and a chosen sink opened, and the chosen sink unplugged while the
// test sound plays on it, after which the manager falls back to the "Default"
// entry by itself and the test sound comes back on the default sink.
#include "audio/audio_player_base.h"
#include "audio_manager_fixture.h"
#include "pulse_test_server.h"

#include <QSignalSpy>
#include <cmath>

using namespace audio_manager_testing;
using namespace audio_engine::testing;

// Runs the manager against a real daemon with two sinks: a pipe sink that is the default and can
// be listened to, and a null sink that is chosen and then unloaded. The fallback counts as working
// when the sound arrives in the pipe.
TEST(AudioDeviceManagerPulse, UnpluggedSinkFallsBackToTheDefaultEntry)
{
    std::string reason;
    if (!PulseTestServer::available(&reason))
        GTEST_SKIP() << reason;
    PulseTestServer server;
    ASSERT_TRUE(server.start(&reason)) << reason;
    ASSERT_GE(server.addPipeSource("mic"), 0);
    server.feedSine(440, 0.3);
    ASSERT_GE(server.addPipeSink("speaker"), 0);
    ASSERT_TRUE(server.setDefaultSink("speaker"));
    const int headphones = server.loadModule("module-null-sink", "sink_name=headphones rate=48000");
    ASSERT_GE(headphones, 0);
    // The engine is switched after the sources and sinks exist, and the wait then makes sure both
    // are listed. findDeviceIndex is negative for an unknown device, which the DWORD casts below
    // must never see.
    resetEngine(Backend::Pulse);
    ASSERT_TRUE(waitUntil([] {
        return BassDeviceManager::findDeviceIndex(false, "mic", "") >= 0
            && BassDeviceManager::findDeviceIndex(true, "headphones", "") >= 0;
    }));
    {
        // Declared before the manager, so it is destroyed after it; the manager works with its
        // registry.
        ShutdownHandler shutdown;
        AudioDeviceManager manager(shutdown.registry(), nullptr);
        // A QPointer turns null when its object is deleted, which the end of the test uses to see
        // the enumerator go.
        QPointer<BassDeviceManager> enumerator = manager.deviceEnumerator();
        AudioDevice* mic = manager.inputDeviceModel()->findDevice("mic", QString());
        AudioDevice* chosen = manager.outputDeviceModel()->findDevice("headphones", QString());
        ASSERT_NE(mic, nullptr);
        ASSERT_NE(chosen, nullptr);
        AudioDevice* defaultEntry = manager.outputDeviceModel()->preferredDevice();
        ASSERT_NE(defaultEntry, nullptr);
        ASSERT_EQ(defaultEntry->name(), "Default");

        manager.setInputDevice(mic);
        manager.setOutputDevice(chosen);
        manager.setPlayTestSound(true);
        manager.setInputOpen(true);
        manager.setOutputOpen(true);
        ASSERT_TRUE(waitUntil([&] {
            return manager.inputState() == AudioDeviceManager::Open
                && manager.outputState() == AudioDeviceManager::Open;
        }));
        BASS_DEVICEINFO info {};
        ASSERT_TRUE(BASS_RecordGetDeviceInfo(DWORD(BassDeviceManager::findDeviceIndex(false, "mic", "")), &info));
        EXPECT_TRUE(info.flags & BASS_DEVICE_INIT) << "the pipe-source microphone is open";
        ASSERT_TRUE(BASS_GetDeviceInfo(DWORD(BassDeviceManager::findDeviceIndex(true, "headphones", "")), &info));
        EXPECT_TRUE(info.flags & BASS_DEVICE_INIT) << "the chosen sink is open";
        ASSERT_NE(manager.testSoundPlayer(), nullptr);
        EXPECT_TRUE(manager.testSoundPlayer()->isPlaying());
        // Empties the pipe of earlier output, so a later peak comes from the fallback.
        server.takePipeSinkOutput();

        // Unplugged while it plays: nothing but the event loop from here on.
        QSignalSpy lost(&manager, &AudioDeviceManager::currentOutputDeviceLost);
        QSignalSpy ready(&manager, &AudioDeviceManager::outputDeviceReady);
        ASSERT_TRUE(server.unloadModule(headphones));
        ASSERT_TRUE(waitUntil(
            [&] {
                // All three are needed: the entry changes first, while the output may still be
                // reopening and the player is still missing.
                return manager.outputDevice() == defaultEntry && manager.outputState() == AudioDeviceManager::Open
                    && manager.testSoundPlayer() != nullptr;
            },
            20000ms));
        EXPECT_EQ(lost.count(), 1);
        EXPECT_GE(ready.count(), 1);
        EXPECT_TRUE(manager.testSoundPlayer()->isPlaying());
        EXPECT_EQ(manager.inputState(), AudioDeviceManager::Open) << "the microphone stays";
        ASSERT_TRUE(waitUntil([&] { return peak(server.takePipeSinkOutput()) > 0.05f; }))
            << "the test sound is heard on the remaining sink";

        shutdown.shutdown();
        // The manager must still exist here: the event loop has to run for the enumerator to be
        // deleted.
        ASSERT_TRUE(waitUntil([&] { return enumerator.isNull(); }));
    }
    server.stopFeeding();
    // Done while the daemon is still alive, and it puts later tests in this process back on the
    // null engine.
    resetEngine(Backend::Null);
}
