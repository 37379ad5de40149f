// The engine with its real threads on the null device: callbacks that call
// back into the engine, frees racing with mixing, and no thread or callback
// left after the last free.
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace audio_engine::testing;
using namespace std::chrono_literals;

namespace {

// Each test builds a chain in which an engine thread pulls a mixer, the mixer pulls decoding
// streams, and their procedures run on that engine thread. The callbacks report through atomics in
// a struct passed as the user pointer, and the test thread polls those with waitFor or reads them
// after a fixed run. The fixture gives every test a fresh null backend with one playback and one
// recording device, and ends by requiring that no engine thread is left. Expectations are lower
// bounds or waits with a deadline, because real scheduling decides the exact number of calls.
constexpr DWORD decodeFloat = BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT;

class ThreadedEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setNullDevices(true, { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
        setNullDevices(false, { { "Microphone", "mic", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
        NullSource sine;
        sine.kind = NullSource::Kind::Sine;
        setNullSource("mic", sine);
        // With the default entries switched on, number 1 is the default device and number 0 is no
        // sound, so the tests open the speakers as device 2.
        BASS_SetConfig(BASS_CONFIG_DEV_DEFAULT, 1);
        BASS_SetConfig(BASS_CONFIG_REC_DEFAULT, 1);
    }
    void TearDown() override
    {
        // The reset comes before the count, so threads of devices a test left open are stopped
        // first and only a thread that outlives the reset fails here.
        resetEngine(Backend::Null);
        EXPECT_EQ(runningThreads(), 0);
    }
};

// User data of the callbacks below. The fields are atomic because engine threads write them while
// the test thread reads. freed is raised only after the freeing call has returned, so a callback
// that finds it set has started too late and counts in afterFree.
struct Shared {
    std::atomic<bool> freed { false };
    std::atomic<int> afterFree { 0 };
    std::atomic<int> procCalls { 0 };
    std::atomic<int> recordCalls { 0 };
    std::atomic<int> dspCalls { 0 };
    std::atomic<int> failedCalls { 0 };
    std::atomic<HSTREAM> push { 0 };
};

// Odd calls ask for a granule of 480 and even ones for 960, so the value changes on every call. It
// returns the full length and so never ends the stream itself.
DWORD granuleChangingProc(HSTREAM handle, void* buffer, DWORD length, void* user)
{
    auto* s = static_cast<Shared*>(user);
    if (s->freed.load())
        ++s->afterFree;
    const int n = ++s->procCalls;
    // The decoder changes its own granule from inside its procedure.
    if (!BASS_ChannelSetAttribute(handle, BASS_ATTRIB_GRANULE, n % 2 ? 480.0f : 960.0f))
        ++s->failedCalls;
    // length is in bytes and a float sample has 4: 3840 bytes are 960 floats, or 480 stereo
    // frames.
    std::fill_n(static_cast<float*>(buffer), length / 4, 0.1f);
    return length;
}

BOOL pushingRecordProc(HRECORD, const void* buffer, DWORD length, void* user)
{
    auto* s = static_cast<Shared*>(user);
    if (s->freed.load())
        ++s->afterFree;
    ++s->recordCalls;
    // The capture chain pushes into the playing mixer from the record callback.
    if (BASS_StreamPutData(s->push.load(), buffer, length) == DWORD(-1))
        ++s->failedCalls;
    // A nonzero result keeps the recording going.
    return 1;
}

// Reads the volume of the very mixer being processed, the attribute that the first test slides
// from another thread at the same time.
void readingDsp(HDSP, DWORD channel, void*, DWORD, void* user)
{
    auto* s = static_cast<Shared*>(user);
    if (s->freed.load())
        ++s->afterFree;
    ++s->dspCalls;
    float volume = 0;
    if (!BASS_ChannelGetAttribute(channel, BASS_ATTRIB_MIXER_VOL, &volume))
        ++s->failedCalls;
}

// Polls every 5 ms. The condition is tested before the deadline, so one that already holds returns
// true without sleeping, and a timeout returns false for the caller to assert on.
template <class F> bool waitFor(F done, std::chrono::milliseconds timeout = 5000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

} // namespace

TEST_F(ThreadedEngine, CallbacksCallIntoTheEngineWithoutDeadlock)
{
    Shared shared;
    ASSERT_TRUE(BASS_Init(0, 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
    // Initialised last, so the speakers are this thread's current device and the mixer made next
    // belongs to them.
    ASSERT_TRUE(BASS_Init(2, 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_GRANULE, 960);
    BASS_ChannelSetDSP(mixer, readingDsp, &shared, 0);
    const HSTREAM decoder = BASS_StreamCreate(48000, 2, decodeFloat, granuleChangingProc, &shared);
    const HSTREAM splitter = BASS_Split_StreamCreate(decoder, BASS_STREAM_DECODE, nullptr);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, splitter, BASS_MIXER_CHAN_AUTOFREE));
    // Set before the recording starts, since the record callback reads this handle. It is mono
    // float at 48000 like the recording, so captured bytes can be pushed without conversion.
    shared.push = BASS_StreamCreate(48000, 1, decodeFloat, STREAMPROC_PUSH, nullptr);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, shared.push, BASS_MIXER_CHAN_AUTOFREE));
    ASSERT_TRUE(BASS_ChannelPlay(mixer, 1));

    ASSERT_TRUE(BASS_RecordInit(-1));
    // Starts paused so that the granule is in place before the first callback. The high word asks
    // for a 20 ms period, which is 960 frames at 48000.
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT | BASS_RECORD_PAUSE, 20),
        pushingRecordProc, &shared);
    ASSERT_NE(rec, 0u);
    BASS_ChannelSetAttribute(rec, BASS_ATTRIB_GRANULE, 960);
    BASS_ChannelPlay(rec, 1);

    // Meanwhile another thread changes attributes and slides the volume.
    std::atomic<bool> stop { false };
    std::thread changer([&] {
        while (!stop.load()) {
            // A 60 ms slide restarted about every 10 ms, so a new one normally begins while the
            // last is still running.
            BASS_ChannelSlideAttribute(mixer, BASS_ATTRIB_MIXER_VOL, 0.5f, 60);
            BASS_ChannelSetAttribute(decoder, BASS_ATTRIB_VOLDSP, 0.8f);
            std::this_thread::sleep_for(10ms);
        }
    });
    // At 20 ms a period this is about 125 record callbacks, well above the 50 required below even
    // on a loaded machine.
    std::this_thread::sleep_for(2500ms);
    stop = true;
    // Joined before the frees, so no attribute call uses a freed handle.
    changer.join();

    EXPECT_GT(shared.procCalls.load(), 50);
    EXPECT_GT(shared.recordCalls.load(), 50);
    EXPECT_GT(shared.dspCalls.load(), 50);
    EXPECT_EQ(shared.failedCalls.load(), 0);
    EXPECT_FALSE(takeNullOutput("spk").empty());
    EXPECT_EQ(runningThreads(), 3); // device 0, the speakers, the recording

    EXPECT_TRUE(BASS_RecordFree());
    // Frees only the current device, the speakers; device 0 has to be selected before it can be
    // freed too.
    EXPECT_TRUE(BASS_Free());
    ASSERT_TRUE(BASS_SetDevice(0));
    EXPECT_TRUE(BASS_Free());
    shared.freed = true;
    EXPECT_EQ(runningThreads(), 0);
    // Five 20 ms periods, time for a stray callback to show itself.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(shared.afterFree.load(), 0);
}

// A splitter made while the device thread reads another splitter of the same
// source, whose procedure calls back into the engine: neither waits for the other.
TEST_F(ThreadedEngine, SplittersMadeWhileTheirSourcePlays)
{
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_GRANULE, 480);
    Shared shared;
    const HSTREAM source = BASS_StreamCreate(48000, 2, decodeFloat, granuleChangingProc, &shared);
    const HSTREAM played = BASS_Split_StreamCreate(source, BASS_STREAM_DECODE, nullptr);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, played, 0));
    ASSERT_TRUE(BASS_ChannelPlay(mixer, 1));
    ASSERT_TRUE(waitFor([&] { return shared.procCalls.load() > 0; }));

    const auto until = std::chrono::steady_clock::now() + 1500ms;
    int made = 0;
    while (std::chrono::steady_clock::now() < until) {
        const HSTREAM extra = BASS_Split_StreamCreate(source, BASS_STREAM_DECODE, nullptr);
        ASSERT_NE(extra, 0u);
        ASSERT_TRUE(BASS_StreamFree(extra));
        ++made;
    }
    // Calls beyond this snapshot show that the device thread still runs after all the splitters
    // were made and freed.
    const int calls = shared.procCalls.load();
    EXPECT_TRUE(waitFor([&] { return shared.procCalls.load() > calls; })); // still playing
    EXPECT_GT(made, 10);
    EXPECT_EQ(shared.failedCalls.load(), 0);
}

TEST_F(ThreadedEngine, FreesRaceWithMixingAndCallbacksStopAtTheFree)
{
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    BASS_ChannelPlay(mixer, 1);
    int violations = 0;
    for (int i = 0; i < 60; ++i) {
        // New for each pass, so its counts belong to this pass's source alone.
        Shared shared;
        // The rate differs from the mixer's 48000, so the frees also meet a source that is being
        // resampled.
        const HSTREAM s = BASS_StreamCreate(44100, 2, decodeFloat, granuleChangingProc, &shared);
        const HSTREAM split = BASS_Split_StreamCreate(s, BASS_STREAM_DECODE, nullptr);
        ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, split, BASS_MIXER_CHAN_AUTOFREE));
        // Ensures the mixer is already pulling the source when it is freed.
        ASSERT_TRUE(waitFor([&] { return shared.procCalls.load() > 0; }));
        ASSERT_TRUE(BASS_StreamFree(s));
        shared.freed = true;
        // Waits 0, 10 or 20 ms in turn, varying how long a late call has to appear.
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 3 * 10));
        violations += shared.afterFree.load();
        // The mixer dropped the ended splitter and freed it.
        EXPECT_TRUE(waitFor([&] { return BASS_ChannelIsActive(split) == BASS_ACTIVE_STOPPED; }));
    }
    EXPECT_EQ(violations, 0);
}

TEST_F(ThreadedEngine, CallbacksFreeingThemselvesOrTheirDevice)
{
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    struct SelfFree {
        std::atomic<int> calls { 0 };
        // -1 means not tried yet; afterwards 1 for a free that succeeded, or the error code.
        std::atomic<int> freeDevice { -1 };
    } state;
    // A procedure that frees its own stream, and a DSP that tries to free the device.
    const HSTREAM s = BASS_StreamCreate(
        48000, 2, decodeFloat,
        [](HSTREAM handle, void* buffer, DWORD length, void* user) -> DWORD {
            auto* st = static_cast<SelfFree*>(user);
            if (++st->calls == 3)
                BASS_StreamFree(handle);
            // The third call still fills its buffer and returns normally after freeing its own
            // stream.
            std::fill_n(static_cast<float*>(buffer), length / 4, 0.0f);
            return length;
        },
        &state);
    BASS_Mixer_StreamAddChannel(mixer, s, 0);
    BASS_ChannelSetDSP(
        mixer,
        [](HDSP, DWORD, void*, DWORD, void* user) {
            auto* st = static_cast<SelfFree*>(user);
            if (st->freeDevice.load() < 0)
                st->freeDevice = BASS_Free() ? 1 : BASS_ErrorGetCode();
        },
        &state, 0);
    BASS_ChannelPlay(mixer, 0);
    ASSERT_TRUE(waitFor([&] { return state.freeDevice.load() >= 0 && state.calls.load() >= 3; }));
    std::this_thread::sleep_for(100ms);
    // The count stays at 3 although the mixer played on for 100 ms, so the stream's free took
    // effect from inside its own procedure.
    EXPECT_EQ(state.calls.load(), 3);
    EXPECT_EQ(state.freeDevice.load(), BASS_ERROR_BUSY);
    EXPECT_EQ(BASS_ChannelIsActive(s), BASS_ACTIVE_STOPPED);

    // A recording callback that frees its own recording device is refused the same way.
    ASSERT_TRUE(BASS_RecordInit(-1));
    std::atomic<int> recordFree { -1 };
    BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
        [](HRECORD, const void*, DWORD, void* user) -> BOOL {
            auto* result = static_cast<std::atomic<int>*>(user);
            if (result->load() < 0)
                *result = BASS_RecordFree() ? 1 : BASS_ErrorGetCode();
            return 1;
        },
        &recordFree);
    ASSERT_TRUE(waitFor([&] { return recordFree.load() >= 0; }));
    EXPECT_EQ(recordFree.load(), BASS_ERROR_BUSY);
    // The same call succeeds from the test thread, so the refusal came from calling within the
    // callback and left the device usable.
    EXPECT_TRUE(BASS_RecordFree());
    EXPECT_TRUE(BASS_Free());
}
