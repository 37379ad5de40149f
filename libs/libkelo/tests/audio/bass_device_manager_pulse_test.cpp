// Device enumeration over a PulseAudio daemon of the test's own: a plugged
// device shows at the next rescan with one change signal.
#include "audio/bass_device_manager.h"
#include "audio/engine/null_device_script.h"

#include "pulse_server_test.h"
#include "pulse_test_server.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace audio_engine::testing;

TEST(BassDeviceManagerPulse, PluggedSinkShowsAtTheNextRescan)
{
    std::string reason;
    if (!PulseTestServer::available(&reason))
        GTEST_SKIP() << reason;
    PulseTestServer server;
    ASSERT_TRUE(server.start(&reason)) << reason;
    resetEngine(Backend::Pulse);
    {
        BassDeviceManager manager;
        QSignalSpy changed(&manager, &BassDeviceManager::deviceListChanged);
        const auto before = manager.getDevices(true);
        ASSERT_FALSE(before.isEmpty());
        const int module = server.loadModule("module-null-sink", "sink_name=usb rate=48000");
        ASSERT_GE(module, 0);
        // The server's event reaches the cache asynchronously; one rescan then sees it.
        bool seen = false;
        for (int i = 0; i < 200 && !seen; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            manager.rescan();
            for (const auto& d : manager.getDevices(true))
                seen = seen || d.id == "usb";
        }
        ASSERT_TRUE(seen);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(manager.getDevices(true).size(), before.size() + 1);
        manager.rescan();
        EXPECT_EQ(changed.count(), 1);

        server.unloadModule(module);
        for (int i = 0; i < 200 && changed.count() < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            manager.rescan();
        }
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(manager.getDevices(true), before);
    }
    resetEngine(Backend::Null);
}

// With no microphone left the server's default source is a sink's monitor:
// the recording list is then empty (so no microphone shows as connected),
// and a microphone plugged in later is the one "Default" stands for.
class BassDeviceManagerPulseList : public PulseServerTest {
protected:
    void SetUp() override
    {
        PulseServerTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            resetEngine(Backend::Pulse);
    }
    void TearDown() override { resetEngine(Backend::Null); }
};

TEST_F(BassDeviceManagerPulseList, OnlyMonitorsLeaveTheRecordingListEmpty)
{
    ASSERT_TRUE(server.setDefaultSource("null.monitor"));
    BassDeviceManager manager;
    // The server's default reaches the cache asynchronously.
    for (int i = 0; i < 200 && !manager.getDevices(false).isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        manager.rescan();
    }
    EXPECT_EQ(manager.getDevices(false), QList<AudioDeviceInfo>());
    EXPECT_FALSE(manager.getDevices(true).isEmpty());

    const int mic = server.addPipeSource("mic");
    ASSERT_GE(mic, 0);
    ASSERT_TRUE(server.setDefaultSource("null.monitor"));
    QList<AudioDeviceInfo> inputs;
    for (int i = 0; i < 200 && inputs.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        manager.rescan();
        inputs = manager.getDevices(false);
    }
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_TRUE(inputs[0].isDefault);
    EXPECT_EQ(inputs[1].id, "mic");
    EXPECT_TRUE(inputs[1].isSystemDefault) << "the microphone stands for the default";
    server.unloadModule(mic);
}
