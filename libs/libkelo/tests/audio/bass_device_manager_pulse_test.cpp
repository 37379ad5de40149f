// Device enumeration over a PulseAudio daemon of the test's own: a plugged
// device shows at the next rescan with one change signal.
#include "audio/bass_device_manager.h"
#include "audio/engine/null_device_script.h"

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
