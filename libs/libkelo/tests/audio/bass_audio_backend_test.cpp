// The audio backend's device side on the null engine: request coalescing and
// retries, closing, device loss, refused microphone access, the output volume
// and mute, the recording mixer, and mixer creation failures.
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace audio_engine::testing;

namespace {

// An enabled device that is not the default; tests that need a second choice pair it with one
// marked deflt.
constexpr DWORD on = BASS_DEVICE_ENABLED;
constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

using Results = QList<audio::DeviceOpenResult>;

// The state reports as a receiver on the main thread sees them (queued from
// the handler's thread, direct from the main thread).
struct StateRecorder : QObject {
    // The recorder itself is the context object of the connection, so Qt picks direct or queued
    // delivery by its thread and cuts the connection when the recorder dies. Reports from the
    // handler's thread therefore reach seen only once the main thread has processed events, which
    // settle() does. Create the recorder before the first request or early reports are missed.
    StateRecorder(BassAudioBackend* backend, bool input)
    {
        if (input)
            connect(backend, &BassAudioBackend::inputDeviceStateChanged, this,
                [this](audio::DeviceOpenResult r) { seen << r; });
        else
            connect(backend, &BassAudioBackend::outputDeviceStateChanged, this,
                [this](audio::DeviceOpenResult r) { seen << r; });
    }
    Results seen;
    qsizetype count() const { return seen.size(); }
};

Results results(const StateRecorder& recorder) { return recorder.seen; }

// Each test gets a fresh engine script and a fresh backend. The usual path is: ask through input()
// or output(), call settle() so that the handler's thread has done the work and its reports have
// come back, then compare the recorded states with the backend's channel or mixer.
class BassAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setNullDevices(false, { { "Mic A", "micA", deflt }, { "Mic B", "micB", on } });
        setNullDevices(true, { { "Speakers", "spk", deflt }, { "HDMI", "hdmi", on } });
        // Tests move time themselves with advanceClock, so slides and device failures happen at
        // known points instead of depending on the speed of the machine.
        setManualClock(true);
        backend = std::make_unique<BassAudioBackend>();
    }
    void TearDown() override
    {
        // The backend goes first, while the engine it opened devices on is still set up. The
        // access check is static and outlives the backend, so without clearing it a denied
        // microphone would carry over into later tests.
        backend.reset();
        BassAudioBackend::setMicrophoneAccessCheck({});
        resetEngine(Backend::Null);
    }

    // Waits until the handler has applied everything asked of it so far.
    void settle()
    {
        // A blocking call returns only after the handler's thread has worked through what was
        // queued for the handler before it. Several rounds are made because handling one request
        // may queue another. The last processEvents then delivers the reports queued for the main
        // thread. The handler must live in another thread, since a blocking queued call into the
        // caller's own thread deadlocks.
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(
                backend->deviceHandler(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }

    // The AudioDevice lives only until this helper returns, while the request may be carried out
    // later, so the tests rely on the backend taking what it needs during the call.
    void input(const QString& id, const QString& name, bool open)
    {
        AudioDevice device(id, name, false, false, false, nullptr);
        backend->setInputDevice(&device, open);
    }
    void output(const QString& id, const QString& name, bool open)
    {
        AudioDevice device(id, name, false, false, false, nullptr);
        backend->setOutputDevice(&device, open);
    }

    std::unique_ptr<BassAudioBackend> backend;
};

} // namespace

// Whether micA is opened on the way or skipped depends on thread timing, so the burst is judged by
// its end only: the last state and the last init record. The repeat, made once all is quiet, can
// be checked with exact counts.
TEST_F(BassAudioBackendTest, LastOfABurstIsOpenAndARepeatDoesNothing)
{
    StateRecorder state(backend.get(), true);
    LogCapture log;
    input("micA", "Mic A", true);
    input("micB", "Mic B", true);
    settle();
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(results(state).isEmpty());
    EXPECT_EQ(results(state).last(), audio::Opened);
    const auto inits = log.withMessage("init record device");
    ASSERT_FALSE(inits.empty());
    EXPECT_EQ(inits.back().field("uniqueName"), "micB");
    EXPECT_NE(backend->recordChannel(), 0u);

    const auto before = state.count();
    const auto initsBefore = log.withMessage("init record device").size();
    input("micB", "Mic B", true);
    settle();
    EXPECT_EQ(state.count(), before);
    EXPECT_EQ(log.withMessage("init record device").size(), initsBefore);
}

// Asks twice for the same id and name, first while no such device is listed and then after it
// appears. If a failed request were remembered as the current one, the second call would be
// dropped as a repeat and no Opened would follow.
TEST_F(BassAudioBackendTest, FailedRequestIsTriedAgain)
{
    StateRecorder state(backend.get(), true);
    LogCapture log;
    input("usb", "USB Mic", true);
    settle();
    EXPECT_EQ(results(state), Results({ audio::Error }));
    EXPECT_EQ(log.withMessage("no input device match found").size(), 1u);
    EXPECT_EQ(backend->recordChannel(), 0u);

    // The device appears: the very same request is carried out this time.
    setNullDevices(false, { { "Mic A", "micA", deflt }, { "USB Mic", "usb", on } });
    input("usb", "USB Mic", true);
    settle();
    EXPECT_EQ(results(state), Results({ audio::Error, audio::Opened }));
    EXPECT_NE(backend->recordChannel(), 0u);
}

TEST_F(BassAudioBackendTest, ClosingReportsClosedOnly)
{
    StateRecorder state(backend.get(), true);
    input("micA", "Mic A", true);
    settle();
    ASSERT_EQ(results(state), Results({ audio::Opened }));
    // A null device with open false is a close request; the later call closes with a named device
    // instead, so both forms are covered.
    backend->setInputDevice(nullptr, false);
    settle();
    EXPECT_EQ(results(state), Results({ audio::Opened, audio::Closed }));
    EXPECT_EQ(backend->recordChannel(), 0u);
    // Closing again (no channel) reports nothing.
    input("micA", "Mic A", false);
    settle();
    EXPECT_EQ(state.count(), 2);
}

// Loss is reported in two steps, DeviceLost and then Closed. Comparing the whole list also rules
// out an extra Error or a reopening in between.
TEST_F(BassAudioBackendTest, DeviceFailureReportsLostThenClosed)
{
    StateRecorder state(backend.get(), true);
    LogCapture log;
    input("micA", "Mic A", true);
    settle();
    ASSERT_EQ(results(state), Results({ audio::Opened }));
    // The script only marks the device as failed; the clock must move on before the loss is looked
    // for in the reports.
    failNullDevice(false, "micA");
    advanceClock(100);
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(log.withMessage("Lost recording device").size(), 1u);
    EXPECT_EQ(results(state), Results({ audio::Opened, audio::DeviceLost, audio::Closed }));
    EXPECT_EQ(backend->recordChannel(), 0u);
}

// The same sequence on the playback side: the recorder listens to the output signal, and the
// output mixer must be gone afterwards as the recording channel is for input.
TEST_F(BassAudioBackendTest, OutputDeviceFailureReportsLostThenClosed)
{
    StateRecorder state(backend.get(), false);
    output("spk", "Speakers", true);
    settle();
    ASSERT_EQ(results(state), Results({ audio::Opened }));
    failNullDevice(true, "spk");
    advanceClock(100);
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(results(state), Results({ audio::Opened, audio::DeviceLost, audio::Closed }));
    EXPECT_EQ(backend->outputMixer(), 0u);
}

TEST_F(BassAudioBackendTest, DeniedMicrophoneGivesAccessDeniedAndNoChannel)
{
    // Must be in place before the request, since the result is expected from the first attempt to
    // open.
    BassAudioBackend::setMicrophoneAccessCheck([] { return SystemUtilities::DeviceAccessDenied; });
    StateRecorder state(backend.get(), true);
    QSignalSpy out(backend.get(), &BassAudioBackend::audioDataOut);
    input("micA", "Mic A", true);
    settle();
    EXPECT_EQ(results(state), Results({ audio::AccessDenied }));
    EXPECT_EQ(backend->recordChannel(), 0u);
    // A recording channel that had been started in spite of the refusal would deliver audio as
    // time passes; no block may come out in these 100 ms.
    advanceClock(100);
    EXPECT_EQ(out.count(), 0);
    // A close request afterwards reports nothing.
    backend->setInputDevice(nullptr, false);
    settle();
    EXPECT_EQ(state.count(), 1);
}

TEST_F(BassAudioBackendTest, OutputVolumeTable)
{
    StateRecorder state(backend.get(), false);
    output("spk", "Speakers", true);
    settle();
    ASSERT_EQ(results(state), Results({ audio::Opened }));
    const HSTREAM mixer = backend->outputMixer();
    ASSERT_NE(mixer, 0u);

    struct Case {
        float modifier;
        float volume;
    };
    // Up to 1 the expected values lie on a line in decibels, 40 times the modifier minus 40: 0.75
    // gives -10 dB, a factor of 0.31623. Above 1 the rise is steeper, with 1.2 giving +15 dB, a
    // factor of 5.6234. Zero is true silence, not the 0.01 that the line would give, and negative
    // values count as zero.
    const Case cases[] = {
        { 0.5f, 0.1f },
        { 1.0f, 1.0f },
        { 1.2f, 5.6234f },
        { 0.0f, 0.0f },
        { -1.0f, 0.0f },
        { 0.75f, 0.31623f },
    };
    for (const auto& c : cases) {
        // outputVolume() gives the target at once, while the mixer's attribute slides there, so
        // the clock is moved by 60 ms before the attribute is read.
        backend->setOutputVolumeModifier(c.modifier);
        EXPECT_NEAR(backend->outputVolume(), c.volume, 1e-3f) << c.modifier;
        advanceClock(60);
        float attribute = -1.0f;
        ASSERT_TRUE(BASS_ChannelGetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, &attribute));
        EXPECT_NEAR(attribute, c.volume, 1e-3f) << c.modifier;
    }
    // The same value again starts no slide.
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, 0.42f);
    // 0.75 is the last value of the table and so already set. The 0.42 written straight to the
    // mixer serves as a marker: any slide started here would overwrite it.
    backend->setOutputVolumeModifier(0.75f);
    advanceClock(100);
    float attribute = -1.0f;
    BASS_ChannelGetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, &attribute);
    EXPECT_FLOAT_EQ(attribute, 0.42f);
}

TEST_F(BassAudioBackendTest, MuteSlidesToZeroWithinSixtyMilliseconds)
{
    output("spk", "Speakers", true);
    settle();
    const HSTREAM mixer = backend->outputMixer();
    ASSERT_NE(mixer, 0u);
    backend->setOutputVolumeModifier(0.5f);
    // Lets the slide to 0.1 finish, so that the mute starts from a known level and the bounds
    // below hold.
    advanceClock(60);
    backend->setMuteOutput(true);
    advanceClock(20);
    float attribute = -1.0f;
    BASS_ChannelGetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, &attribute);
    // After 20 ms the level must be strictly between the start and zero: neither a jump nor a
    // slide that has not begun. After 60 ms in all it must be exactly zero.
    EXPECT_GT(attribute, 0.0f);
    EXPECT_LT(attribute, 0.1f);
    advanceClock(40);
    BASS_ChannelGetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, &attribute);
    EXPECT_EQ(attribute, 0.0f);
    // Muting leaves the modifier alone, so unmuting slides back to the 0.1 that belongs to 0.5.
    backend->setMuteOutput(false);
    advanceClock(60);
    BASS_ChannelGetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, &attribute);
    EXPECT_NEAR(attribute, 0.1f, 1e-5f);
}

TEST_F(BassAudioBackendTest, RecordingMixerIsMadeOnceAndDrainedOnDisable)
{
    QSignalSpy enabled(backend.get(), &BassAudioBackend::recordingEnabledChanged);
    {
        // The first guard turns recording on. Neither the second guard nor the explicit call may
        // signal again, hence the single signal below.
        RefCounterScopedGuard first(&backend->recordingRefCounter, nullptr);
        RefCounterScopedGuard second(&backend->recordingRefCounter, nullptr);
        backend->setRecordingEnabled(true);
        ASSERT_EQ(enabled.count(), 1);
        EXPECT_TRUE(enabled.at(0).at(0).toBool());
        EXPECT_TRUE(backend->recordingEnabled());
        ASSERT_NE(backend->recordingMixer(), 0u);
    }
    // The guards are released in reverse order and only the last release turns recording off, so
    // exactly one more signal arrives. The explicit setRecordingEnabled(true) does not keep
    // recording alive past the guards.
    ASSERT_EQ(enabled.count(), 2);
    EXPECT_FALSE(enabled.at(1).at(0).toBool());
    EXPECT_EQ(backend->recordingMixer(), 0u);
    EXPECT_FALSE(backend->recordingEnabled());
}

TEST_F(BassAudioBackendTest, RecordingMixerFailureTurnsRecordingBackOff)
{
    QSignalSpy enabled(backend.get(), &BassAudioBackend::recordingEnabledChanged);
    LogCapture log;
    // Only the next mixer creation fails, so the second attempt below can succeed without
    // resetting the script.
    failMixerCreation(1);
    backend->setRecordingEnabled(true);
    EXPECT_FALSE(backend->recordingEnabled());
    // The one signal carries false: listeners are never told that recording was on.
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
    EXPECT_EQ(log.withMessage("unable to create recording mixer").size(), 1u);
    // The next attempt is carried out.
    backend->setRecordingEnabled(true);
    EXPECT_TRUE(backend->recordingEnabled());
    EXPECT_NE(backend->recordingMixer(), 0u);
}

// A mixer that cannot be created counts as a failed open, so the identical request afterwards is
// carried out and not taken for a repeat.
TEST_F(BassAudioBackendTest, OutputMixerFailureReportsError)
{
    StateRecorder state(backend.get(), false);
    LogCapture log;
    failMixerCreation(1);
    output("spk", "Speakers", true);
    settle();
    EXPECT_EQ(results(state), Results({ audio::Error }));
    EXPECT_EQ(backend->outputMixer(), 0u);
    const auto errors = log.withMessage("unable to create output mixer");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].field("error").empty());
    output("spk", "Speakers", true);
    settle();
    EXPECT_EQ(results(state), Results({ audio::Error, audio::Opened }));
    EXPECT_NE(backend->outputMixer(), 0u);
}

TEST_F(BassAudioBackendTest, DestructionClosesWhatTheHandlerOpened)
{
    StateRecorder state(backend.get(), true);
    input("micA", "Mic A", true);
    output("spk", "Speakers", true);
    settle();
    // One entry although two devices were opened, because this recorder listens to input only.
    ASSERT_EQ(results(state), Results({ audio::Opened }));
    // Destroys the backend while both devices are still open; TearDown's own reset then finds an
    // empty pointer and does nothing.
    backend.reset();
    EXPECT_EQ(BassAudioBackend::instance(), nullptr);
    EXPECT_EQ(runningThreads(), 0);
}
