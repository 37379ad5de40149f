// A device manager on the null engine with scripted device tables, its own
// shutdown handler and the real enumerator and backend threads; waits that
// keep the event loop turning.
#pragma once

#include "audio/audio_device_manager.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_device_manager.h"
#include "audio/engine/null_device_script.h"
#include "core/shutdown_handler.h"
#include "event_waits.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace audio_manager_testing {

using namespace std::chrono_literals;

using testsupport::waitUntil;

// Turns the event loop for |duration|.
inline void spin(std::chrono::milliseconds duration)
{
    waitUntil([] { return false; }, duration);
}

// The largest magnitude among |samples|.
inline float peak(const std::vector<float>& samples)
{
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

constexpr DWORD systemDefault = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
        audio_engine::testing::setNullDevices(
            false, { { "Mic One", "mic1", systemDefault }, { "Mic Two", "mic2", BASS_DEVICE_ENABLED } });
        audio_engine::testing::setNullDevices(
            true, { { "Speakers", "spk", systemDefault }, { "Headphones", "hp", BASS_DEVICE_ENABLED } });
        shutdown = std::make_unique<ShutdownHandler>();
        manager = std::make_unique<AudioDeviceManager>(shutdown->registry(), nullptr);
        enumerator = manager->deviceEnumerator();
    }

    void TearDown() override
    {
        if (!shutdown->registry()->rootMonitor()->isShutdownRequested())
            shutdown->shutdown();
        EXPECT_TRUE(waitUntil([this] { return enumerator.isNull(); })) << "enumerator ended";
        manager.reset();
        shutdown.reset();
        BassAudioBackend::setMicrophoneAccessCheck({});
        audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    }

    // Makes the enumerator scan now; the manager updates its lists at once or
    // when the enumerator's own scan got there first.
    void rescan()
    {
        ASSERT_TRUE(manager->deviceEnumerator());
        manager->deviceEnumerator()->rescan();
        QCoreApplication::processEvents();
    }

    AudioDevice* input(const QString& id) const { return manager->inputDeviceModel()->findDevice(id, QString()); }
    AudioDevice* output(const QString& id) const { return manager->outputDeviceModel()->findDevice(id, QString()); }

    bool waitInputState(AudioDeviceManager::State state)
    {
        return waitUntil([&] { return manager->inputState() == state; });
    }
    bool waitOutputState(AudioDeviceManager::State state)
    {
        return waitUntil([&] { return manager->outputState() == state; });
    }

    QTimer* timer(const char* name) const { return manager->findChild<QTimer*>(QString::fromLatin1(name)); }

    std::unique_ptr<ShutdownHandler> shutdown;
    std::unique_ptr<AudioDeviceManager> manager;
    QPointer<BassDeviceManager> enumerator;
};

} // namespace audio_manager_testing
