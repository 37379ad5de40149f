// The engine on its null device with the manual clock: exact mixing results,
// granules, splitters, slides and syncs, per-thread state, bad handles.
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"

#include "engine_test_helpers.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace audio_engine::testing;
using engine_test::frequencyOf;

namespace {

// Exercises the engine through its BASS interface on a simulated device whose clock moves only in
// advanceClock, so sample counts, slide values and callback counts can be checked exactly. Most
// tests initialise a device, build decode channels from a callback, a sample or a push stream,
// pull them directly or through a mixer, and compare what comes out. Callbacks report back through
// their user pointers, as with constantProc and countSync. At 48 kHz one millisecond is 48 frames,
// or 96 floats in stereo, which is where most index arithmetic comes from. Engine state is global,
// so the fixture resets it before and after each test.
constexpr DWORD decodeFloat = BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT;

class NullEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setManualClock(true);
        setNullDevices(true,
            { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT },
                { "Headset", "hs", BASS_DEVICE_ENABLED | BASS_DEVICE_TYPE_HEADSET } });
        setNullDevices(false, { { "Microphone", "mic", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
        // These options make the "Default" entries usable. In playback it has index 1 after the
        // no-sound device, so "spk" is 2 and "hs" is 3; in recording it has index 0, so "mic" is
        // 1.
        BASS_SetConfig(BASS_CONFIG_DEV_DEFAULT, 1);
        BASS_SetConfig(BASS_CONFIG_REC_DEFAULT, 1);
    }
    void TearDown() override { resetEngine(Backend::Null); }

    // Initialises "spk" (index 2) with a playing stereo mixer.
    HSTREAM playMixer()
    {
        EXPECT_TRUE(BASS_Init(2, 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
        // NONSTOP keeps the mixer delivering silence when it has no source left, so the device
        // output goes on after a sound has ended.
        const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
        EXPECT_NE(mixer, 0u);
        // 960 frames are 20 ms at 48 kHz. Mixing goes in whole blocks of that size, which is why
        // the tests step the clock in multiples of 20 ms.
        BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_GRANULE, 960);
        EXPECT_TRUE(BASS_ChannelPlay(mixer, 1));
        return mixer;
    }
};

// User data of constantProc: the level to write, and a log of the request sizes in frames.
struct Constant {
    float value;
    int channels;
    std::vector<DWORD> requests;
};

DWORD constantProc(HSTREAM, void* buffer, DWORD length, void* user)
{
    auto* c = static_cast<Constant*>(user);
    // The length is in bytes: 7680 bytes are 1920 floats, or 960 stereo frames.
    c->requests.push_back(length / 4 / static_cast<DWORD>(c->channels));
    auto* f = static_cast<float*>(buffer);
    for (DWORD i = 0; i < length / 4; ++i)
        f[i] = c->value;
    return length;
}

// Atomic, so the counts can be read whichever thread the engine runs a sync on.
struct Counter {
    std::atomic<int> count { 0 };
    std::atomic<DWORD> data { 0 };
};

void countSync(HSYNC, DWORD, DWORD data, void* user)
{
    auto* c = static_cast<Counter*>(user);
    // The data is stored before the count goes up, so a reader that sees the new count also sees
    // its data.
    c->data = data;
    ++c->count;
}

} // namespace

TEST_F(NullEngine, MixerSumsTwoSources)
{
    const HSTREAM mixer = playMixer();
    Constant mono { 0.25f, 1, {} };
    Constant stereo { 0.5f, 2, {} };
    const HSTREAM a = BASS_StreamCreate(48000, 1, decodeFloat, constantProc, &mono);
    const HSTREAM b = BASS_StreamCreate(48000, 2, decodeFloat, constantProc, &stereo);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, a, 0));
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, b, 0));
    advanceClock(100);
    const auto out = takeNullOutput("spk");
    // 100 ms are 4800 frames of two floats. The mono source goes to both channels at full level,
    // so each float is 0.25 + 0.5.
    ASSERT_EQ(out.size(), 4800u * 2);
    for (float v : out)
        ASSERT_FLOAT_EQ(v, 0.75f);
}

TEST_F(NullEngine, CallbacksAndMixerPeriodsAreWholeGranules)
{
    // A 10 ms device period and 10 ms recording period still give 960-sample blocks.
    BASS_SetConfig(BASS_CONFIG_DEV_PERIOD, 10);
    // The device is opened in here, so the period has to be configured first.
    const HSTREAM mixer = playMixer();
    std::vector<DWORD> dspLengths;
    // A lambda without captures converts to the plain function pointer the interface takes; the
    // vector therefore travels through the user pointer and has to outlive the mixer's playback.
    BASS_ChannelSetDSP(
        mixer,
        [](HDSP, DWORD, void*, DWORD length, void* user) {
            // A stereo float frame has 8 bytes.
            static_cast<std::vector<DWORD>*>(user)->push_back(length / 8);
        },
        &dspLengths, 0);
    Constant source { 0.1f, 2, {} };
    const HSTREAM s = BASS_StreamCreate(48000, 2, decodeFloat, constantProc, &source);
    BASS_ChannelSetAttribute(s, BASS_ATTRIB_GRANULE, 960);
    BASS_Mixer_StreamAddChannel(mixer, s, 0);

    ASSERT_TRUE(BASS_RecordInit(1));
    std::vector<DWORD> recordLengths;
    // The last word packs two things: the flags in its low half and the recording period in
    // milliseconds in its high half.
    const HRECORD rec = BASS_RecordStart(
        48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT | BASS_RECORD_PAUSE, 10),
        [](HRECORD, const void*, DWORD length, void* user) -> BOOL {
            static_cast<std::vector<DWORD>*>(user)->push_back(length / 4);
            return 1;
        },
        &recordLengths);
    ASSERT_NE(rec, 0u);
    BASS_ChannelSetAttribute(rec, BASS_ATTRIB_GRANULE, 960);
    advanceClock(40);
    EXPECT_TRUE(recordLengths.empty()) << "started paused";
    BASS_ChannelPlay(rec, 1);
    advanceClock(200);

    ASSERT_FALSE(dspLengths.empty());
    // Multiples of 960 are accepted, not just 960 itself, because several granules may be handled
    // in one call.
    for (DWORD n : dspLengths)
        EXPECT_EQ(n % 960, 0u) << n;
    for (DWORD n : source.requests)
        EXPECT_EQ(n % 960, 0u) << n;
    // 200 ms of running time in blocks of 20 ms; the 40 ms spent paused deliver nothing, not even
    // later.
    ASSERT_EQ(recordLengths.size(), 10u);
    for (DWORD n : recordLengths)
        EXPECT_EQ(n, 960u);
    // The device still got every 10 ms period.
    EXPECT_EQ(takeNullOutput("spk").size(), 240u * 48 * 2);
}

TEST_F(NullEngine, SplitterConsumersAtDifferentPaces)
{
    // Set before the splitters are created. 160 ms are 7680 frames, which bounds how far one
    // consumer may fall behind.
    BASS_SetConfig(BASS_CONFIG_SPLIT_BUFFER, 160);
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    // The value of a sample is its frame number, so the first value read shows where a consumer
    // stands.
    struct Ramp {
        float next = 0;
    } ramp;
    const HSTREAM source = BASS_StreamCreate(
        48000, 1, decodeFloat,
        [](HSTREAM, void* buffer, DWORD length, void* user) -> DWORD {
            auto* r = static_cast<Ramp*>(user);
            auto* f = static_cast<float*>(buffer);
            for (DWORD i = 0; i < length / 4; ++i)
                f[i] = r->next++;
            return length;
        },
        &ramp);
    const HSTREAM fast = BASS_Split_StreamCreate(source, BASS_STREAM_DECODE, nullptr);
    const HSTREAM slow = BASS_Split_StreamCreate(source, BASS_STREAM_DECODE, nullptr);
    ASSERT_NE(fast, 0u);
    ASSERT_NE(slow, 0u);

    std::vector<float> a(960);
    std::vector<float> b(480);
    ASSERT_EQ(BASS_ChannelGetData(fast, a.data(), 960 * 4), 960u * 4);
    // The slow splitter gets the same first frames although the source has already been read past
    // them: they come from the shared buffer, not from a second call of the procedure.
    ASSERT_EQ(BASS_ChannelGetData(slow, b.data(), 480 * 4), 480u * 4);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_EQ(a[959], 959.0f);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[479], 479.0f);
    ASSERT_EQ(BASS_ChannelGetData(slow, b.data(), 480 * 4), 480u * 4);
    EXPECT_EQ(b[0], 480.0f) << "the slow consumer continues where it stopped";

    // The fast one runs 200 ms ahead: the slow one loses what left the 160 ms ring.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(BASS_ChannelGetData(fast, a.data(), 960 * 4), 960u * 4);
    // Eleven reads of 960 frames make 10560, so the last one is number 10559.
    EXPECT_EQ(a[959], 10559.0f);
    ASSERT_EQ(BASS_ChannelGetData(slow, b.data(), 480 * 4), 480u * 4);
    // The ring holds the newest 7680 frames, from 2880 on. The slow consumer had stopped at 960,
    // so frames 960 to 2879 are lost to it.
    EXPECT_EQ(b[0], 10560.0f - 160 * 48);

    // Freeing the source ends both splitters.
    Counter end;
    BASS_ChannelSetSync(fast, BASS_SYNC_END, 0, countSync, &end);
    BASS_StreamFree(source);
    // The fast splitter had read all there was, so it has no buffered frames left to hand out and
    // ends at once.
    EXPECT_EQ(BASS_ChannelGetData(fast, a.data(), 960 * 4), DWORD(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ENDED);
    EXPECT_EQ(end.count, 1);
}

TEST_F(NullEngine, FadeToMinusOneStopsAndFreesAutoFreeSourceOnce)
{
    const HSTREAM mixer = playMixer();
    std::vector<float> tone(48000, 0.5f);
    // One second of mono sound that loops, so the channel cannot end by itself and only the slide
    // can stop it.
    const HSAMPLE sample = BASS_SampleCreate(48000 * 4, 48000, 1, 1, BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
    ASSERT_NE(sample, 0u);
    ASSERT_TRUE(BASS_SampleSetData(sample, tone.data()));
    // The stream form of a sample channel is needed here: as a decode channel it can be plugged
    // into a mixer and freed on its own.
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    ASSERT_NE(channel, 0u);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE));
    Counter freed;
    ASSERT_NE(BASS_ChannelSetSync(channel, BASS_SYNC_FREE, 0, countSync, &freed), 0u);
    advanceClock(20);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);

    // -1 is a special target for volume: fade to silence, then stop the channel. Because the
    // channel was added with AUTOFREE, stopping also frees it.
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, -1, 60));
    advanceClock(40);
    EXPECT_EQ(freed.count, 0);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
    // The fade now has 100 ms behind it and needed 60.
    advanceClock(60);
    EXPECT_EQ(freed.count, 1);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_StreamFree(channel));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    advanceClock(100);
    EXPECT_EQ(freed.count, 1);

    const auto out = takeNullOutput("spk");
    // The steps add up to 20 + 40 + 60 + 100 = 220 ms.
    ASSERT_EQ(out.size(), 220u * 48 * 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // 50 ms into the fade a straight line leaves 0.5 * (1 - 50 / 60), about 0.083, which is under
    // the limit of 0.1.
    EXPECT_LT(std::fabs(out[(20 + 50) * 96]), 0.5f * 0.2f) << "fading";
    EXPECT_EQ(engine_test::peakOf(out, (20 + 60) * 96 + 2), 0.0f) << "silent after the fade";
    // The sample itself stays loaded.
    EXPECT_NE(BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE), 0u);
}

TEST_F(NullEngine, SlideSyncAfterSixtyMillisecondsOfMixing)
{
    const HSTREAM mixer = playMixer();
    Constant source { 1.0f, 2, {} };
    const HSTREAM s = BASS_StreamCreate(48000, 2, decodeFloat, constantProc, &source);
    BASS_Mixer_StreamAddChannel(mixer, s, 0);
    Counter slide;
    ASSERT_NE(BASS_ChannelSetSync(s, BASS_SYNC_SLIDE, 0, countSync, &slide), 0u);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(s, BASS_ATTRIB_VOLDSP, 0.5f, 60));
    advanceClock(40);
    EXPECT_EQ(slide.count, 0);
    float value = 0;
    BASS_ChannelGetAttribute(s, BASS_ATTRIB_VOLDSP, &value);
    // Two thirds of the way from 1.0 to 0.5, so about 0.667.
    EXPECT_NEAR(value, 1.0f - 0.5f * 40 / 60, 0.01f);
    // Exactly the remaining 20 ms: the sync has to come with the block that completes the slide,
    // not with the one after it.
    advanceClock(20);
    EXPECT_EQ(slide.count, 1);
    EXPECT_EQ(slide.data, BASS_ATTRIB_VOLDSP);
    BASS_ChannelGetAttribute(s, BASS_ATTRIB_VOLDSP, &value);
    EXPECT_FLOAT_EQ(value, 0.5f);
    const auto out = takeNullOutput("spk");
    // The slide takes 60 * 48 = 2880 steps of 0.5 / 2880 each. The last mixed frame is still one
    // step short of the target, at about 0.50017.
    EXPECT_FLOAT_EQ(out.back(), 0.5f + 0.5f / 60 / 48 * 1) ;
}

TEST_F(NullEngine, EndSyncOfSampleChannel)
{
    const HSTREAM mixer = playMixer();
    std::vector<float> data(48 * 50, 0.25f); // 50 ms
    const HSAMPLE sample = BASS_SampleCreate(static_cast<DWORD>(data.size() * 4), 48000, 1, 1, BASS_SAMPLE_FLOAT);
    BASS_SampleSetData(sample, data.data());
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    // A sync set through the mixer function needs a channel that is already plugged in, so the
    // same call fails here and succeeds after the add.
    EXPECT_EQ(BASS_Mixer_ChannelSetSync(channel, BASS_SYNC_END, 0, countSync, nullptr), 0u) << "not in a mixer yet";
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE));
    Counter end;
    Counter freed;
    ASSERT_NE(BASS_Mixer_ChannelSetSync(channel, BASS_SYNC_END, 0, countSync, &end), 0u);
    BASS_ChannelSetSync(channel, BASS_SYNC_FREE, 0, countSync, &freed);
    advanceClock(40);
    EXPECT_EQ(end.count, 0);
    // The sound ends at 50 ms, inside the block from 40 to 60 ms, so both the end sync and the
    // automatic free come with this block.
    advanceClock(20);
    EXPECT_EQ(end.count, 1);
    EXPECT_EQ(freed.count, 1);
    advanceClock(100);
    EXPECT_EQ(end.count, 1);
    const auto out = takeNullOutput("spk");
    EXPECT_FLOAT_EQ(out[49 * 96], 0.25f);
    // The end is exact to the frame although it lies within a block: 49 ms still sounds, 50 ms is
    // silent.
    EXPECT_FLOAT_EQ(out[50 * 96], 0.0f);
}

TEST_F(NullEngine, DeviceFailureSync)
{
    const HSTREAM mixer = playMixer();
    Counter failed;
    ASSERT_NE(BASS_ChannelSetSync(mixer, BASS_SYNC_DEV_FAIL, 0, countSync, &failed), 0u);
    advanceClock(40);
    EXPECT_EQ(failed.count, 0);
    EXPECT_TRUE(BASS_IsStarted());
    failNullDevice(true, "spk");
    // The failure is noticed when the clock next moves; the further step below shows that it is
    // reported only once.
    advanceClock(40);
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(BASS_IsStarted());
    advanceClock(40);
    EXPECT_EQ(failed.count, 1);

    ASSERT_TRUE(BASS_RecordInit(1));
    Counter recordFailed;
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
        [](HRECORD, const void*, DWORD, void*) -> BOOL { return 1; }, nullptr);
    BASS_ChannelSetSync(rec, BASS_SYNC_DEV_FAIL, 0, countSync, &recordFailed);
    advanceClock(40);
    failNullDevice(false, "mic");
    advanceClock(40);
    EXPECT_EQ(recordFailed.count, 1);
    EXPECT_EQ(BASS_ChannelIsActive(rec), BASS_ACTIVE_STOPPED);
    // Failed devices stay initialised and still have to be freed, which must succeed.
    EXPECT_TRUE(BASS_Free());
    EXPECT_TRUE(BASS_RecordFree());
}

TEST_F(NullEngine, CurrentDeviceAndErrorArePerThread)
{
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    // Initialising a device also selects it for the calling thread, so the second one wins.
    EXPECT_EQ(BASS_GetDevice(), 2u);
    EXPECT_FALSE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);

    // Start values that neither device call nor the error query should give, so an answer that was
    // never written stands out.
    DWORD otherDefault = 99;
    DWORD otherAfterSet = 99;
    int otherError = -5;
    HSTREAM otherStream = 0;
    std::thread other([&] {
        // Asked first, because later engine calls in this thread would set its error code. It must
        // be BASS_OK although the main thread has just failed with BASS_ERROR_ALREADY.
        otherError = BASS_ErrorGetCode();
        otherDefault = BASS_GetDevice(); // never chose: the most recently initialised
        BASS_SetDevice(0);
        otherAfterSet = BASS_GetDevice();
        // The stream belongs to the device selected in this thread, device 0, and not to the main
        // thread's device 2.
        otherStream = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_STREAM_DECODE);
    });
    other.join();
    EXPECT_EQ(otherError, BASS_OK);
    EXPECT_EQ(otherDefault, 2u);
    EXPECT_EQ(otherAfterSet, 0u);
    EXPECT_EQ(BASS_GetDevice(), 2u) << "the other thread's choice is its own";
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);

    // Freeing device 0 from here frees the stream made there.
    ASSERT_TRUE(BASS_SetDevice(0));
    Counter freed;
    // Handles, unlike the device choice, are shared between threads, so this thread can watch a
    // stream made by the other one.
    BASS_ChannelSetSync(otherStream, BASS_SYNC_FREE, 0, countSync, &freed);
    ASSERT_TRUE(BASS_Free());
    EXPECT_EQ(freed.count, 1);
    // Freeing the selected device leaves this thread without one; it does not fall back to device
    // 2, which is still initialised.
    EXPECT_EQ(BASS_GetDevice(), DWORD(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_SetDevice(0));
}

// A handle has a kind as well as a lifetime: a sample is not a channel, and a push stream is not a
// mixer.
TEST_F(NullEngine, BadHandlesAreRefused)
{
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    Constant source { 0.1f, 1, {} };
    const HSTREAM stream = BASS_StreamCreate(48000, 1, decodeFloat, constantProc, &source);
    const HSTREAM push = BASS_StreamCreate(48000, 1, decodeFloat, STREAMPROC_PUSH, nullptr);
    const HSAMPLE sample = BASS_SampleCreate(400, 48000, 1, 1, BASS_SAMPLE_FLOAT);
    ASSERT_TRUE(stream && push && sample);
    ASSERT_TRUE(BASS_StreamFree(stream));
    float value = 0;
    float data[4] = {};
    struct Case {
        const char* what;
        bool result;
    };
    const Case cases[] = {
        { "play freed", BASS_ChannelPlay(stream, 0) != 0 },
        { "attribute of freed", BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 1) != 0 },
        { "free twice", BASS_StreamFree(stream) != 0 },
        { "zero handle", BASS_ChannelGetAttribute(0, BASS_ATTRIB_VOL, &value) != 0 },
        { "data into a procedure stream", BASS_StreamPutData(stream, data, 4) != DWORD(-1) },
        { "mixer that is a push stream", BASS_Mixer_StreamAddChannel(push, push, 0) != 0 },
        { "sample as a channel", BASS_ChannelPlay(sample, 0) != 0 },
        { "channel as a sample", BASS_SampleFree(push) != 0 },
        { "sync on freed", BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, countSync, nullptr) != 0 },
        { "random handle", BASS_ChannelIsActive(0x7fff1234) != 0 },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result) << c.what;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE) << c.what;
    }
    // Wrong arguments on a live handle.
    EXPECT_EQ(BASS_StreamPutData(push, data, 3), DWORD(-1));
    // Three bytes are not a whole float, so the length is refused while the handle is fine.
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_FALSE(BASS_ChannelSetAttribute(push, BASS_ATTRIB_GRANULE, -1));
    EXPECT_FALSE(BASS_ChannelSetAttribute(push, BASS_ATTRIB_MIXER_VOL, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
    EXPECT_FALSE(BASS_ChannelPlay(push, 0));
    // A decode channel is only pulled for data and never played by a device.
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DECODE);
}

TEST_F(NullEngine, IsStartedFromAThreadThatOpenedNothing)
{
    // A new thread for each question, so that no device choice from an earlier one can influence
    // the answer.
    const auto askElsewhere = [] {
        BOOL started = -1;
        std::thread([&] { started = BASS_IsStarted(); }).join();
        return started;
    };
    EXPECT_FALSE(askElsewhere());
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    EXPECT_FALSE(askElsewhere()) << "the no-sound device does not count";
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    EXPECT_TRUE(askElsewhere());
    // This frees device 2, the one selected last; device 0 stays open but does not count as
    // started.
    ASSERT_TRUE(BASS_Free());
    EXPECT_FALSE(askElsewhere());
}

TEST_F(NullEngine, PushStreamKeepsAtMostOneSecond)
{
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    const HSTREAM push = BASS_StreamCreate(48000, 2, decodeFloat, STREAMPROC_PUSH, nullptr);
    std::vector<float> block(960 * 2);
    for (int i = 0; i < 75; ++i) { // 1.5 s
        // Each block of 20 ms carries its own number, so the first value read back tells which
        // blocks were kept.
        std::fill(block.begin(), block.end(), static_cast<float>(i));
        BASS_StreamPutData(push, block.data(), static_cast<DWORD>(block.size() * 4));
    }
    EXPECT_EQ(BASS_ChannelGetData(push, nullptr, BASS_DATA_AVAILABLE), 48000u * 2 * 4);
    // The drop counter is in floats: 24000 frames of two channels.
    EXPECT_EQ(pushStreamDropped(push), 24000u * 2);
    ASSERT_EQ(BASS_ChannelGetData(push, block.data(), 960 * 2 * 4), 960u * 2 * 4);
    // Half a second is 25 blocks, so numbers 0 to 24 are gone and 25 is the oldest one left.
    EXPECT_EQ(block[0], 25.0f) << "the oldest half second went";
    // Ended by the end flag once drained.
    BASS_StreamPutData(push, nullptr, BASS_STREAMPROC_END);
    std::vector<float> rest(48000 * 2);
    // 47040 frames are left while 48000 are asked for. The short read together with the end flag
    // stops the stream.
    EXPECT_EQ(BASS_ChannelGetData(push, rest.data(), static_cast<DWORD>(rest.size() * 4)), (48000u - 960) * 2 * 4);
    EXPECT_EQ(BASS_ChannelIsActive(push), BASS_ACTIVE_STOPPED);
}

TEST_F(NullEngine, ToneIn441kHzSampleStays1kHzInThe48kHzMix)
{
    const HSTREAM mixer = playMixer();
    const auto tone = engine_test::sine(1000, 44100, 44100, 1);
    const auto file = engine_test::wavFile(tone, 1, 44100);
    // The first argument says that the pointer is the file's content in memory and not a path.
    const HSAMPLE sample = BASS_SampleLoad(1, file.data(), 0, static_cast<DWORD>(file.size()), 1, 0);
    ASSERT_NE(sample, 0u) << BASS_ErrorGetCode();
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE));
    advanceClock(500);
    const auto out = takeNullOutput("spk");
    ASSERT_EQ(out.size(), 500u * 48 * 2);
    // Played without rate conversion the tone would come out at 1000 * 48000 / 44100, about 1088
    // Hz, far outside the tolerance of 1 Hz.
    EXPECT_NEAR(frequencyOf(out, 2, 0, 48000, 4800), 1000.0, 1.0);
    EXPECT_NEAR(frequencyOf(out, 2, 1, 48000, 4800), 1000.0, 1.0);
    EXPECT_NEAR(engine_test::peakOf(out, 4800 * 2), 0.5f, 0.02f);
}

TEST_F(NullEngine, StreamProcedureAnswersAreBounded)
{
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    // More than asked counts as what was asked; a negative answer ends the stream.
    struct State {
        int calls = 0;
    } state;
    const HSTREAM s = BASS_StreamCreate(
        48000, 1, decodeFloat,
        [](HSTREAM, void* buffer, DWORD length, void* user) -> DWORD {
            auto* st = static_cast<State*>(user);
            std::fill_n(static_cast<float*>(buffer), length / 4, 0.5f);
            // The first answer claims 4000 bytes more than were asked for. The second has all bits
            // set, including the end flag in the top bit.
            return ++st->calls == 1 ? length + 4000 : DWORD(-1);
        },
        &state);
    Counter end;
    BASS_ChannelSetSync(s, BASS_SYNC_END, 0, countSync, &end);
    std::vector<float> buffer(480);
    EXPECT_EQ(BASS_ChannelGetData(s, buffer.data(), 480 * 4), 480u * 4);
    // The ending answer still counts as a full buffer, because its length part is cut to what was
    // asked. Only the next read fails.
    EXPECT_EQ(BASS_ChannelGetData(s, buffer.data(), 480 * 4), 480u * 4);
    EXPECT_EQ(end.count, 1);
    EXPECT_EQ(BASS_ChannelGetData(s, buffer.data(), 480 * 4), DWORD(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ENDED);
}

TEST_F(NullEngine, DeviceTablesKeepIndexesAndFlags)
{
    BASS_DEVICEINFO info {};
    ASSERT_TRUE(BASS_GetDeviceInfo(0, &info));
    EXPECT_STREQ(info.name, "No sound");
    EXPECT_EQ(info.driver, nullptr);
    ASSERT_TRUE(BASS_GetDeviceInfo(1, &info));
    EXPECT_STREQ(info.name, "Default");
    EXPECT_STREQ(info.driver, "default");
    EXPECT_EQ(info.flags, BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT);
    ASSERT_TRUE(BASS_GetDeviceInfo(3, &info));
    EXPECT_STREQ(info.name, "Headset");
    EXPECT_EQ(info.flags, BASS_DEVICE_ENABLED | BASS_DEVICE_TYPE_HEADSET);
    // The first index past the table fails with BASS_ERROR_DEVICE, which is also how the counting
    // loop further down finds the end.
    EXPECT_FALSE(BASS_GetDeviceInfo(4, &info));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    ASSERT_TRUE(BASS_RecordGetDeviceInfo(0, &info));
    EXPECT_STREQ(info.name, "Default");
    ASSERT_TRUE(BASS_RecordGetDeviceInfo(1, &info));
    EXPECT_STREQ(info.driver, "mic");
    EXPECT_FALSE(BASS_RecordGetDeviceInfo(2, &info));

    // The headset goes and a new device comes: indexes stay, the gone one is disabled.
    ASSERT_TRUE(BASS_Init(2, 48000, 0, nullptr, nullptr));
    setNullDevices(true,
        { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT },
            { "Bad \xff\xfe name", "usb\xc3", BASS_DEVICE_ENABLED } });
    ASSERT_TRUE(BASS_GetDeviceInfo(2, &info));
    // The flags are those of the script plus the mark for a device that is initialised, which
    // survives the new table.
    EXPECT_EQ(info.flags, BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT | BASS_DEVICE_INIT);
    ASSERT_TRUE(BASS_GetDeviceInfo(3, &info));
    EXPECT_STREQ(info.driver, "hs");
    EXPECT_EQ(info.flags & BASS_DEVICE_ENABLED, 0u);
    EXPECT_FALSE(BASS_Init(3, 48000, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    // The new device is appended and does not take over the vacant index 3, so an index remembered
    // by a caller cannot come to mean another device.
    ASSERT_TRUE(BASS_GetDeviceInfo(4, &info));
    // Bytes that are not valid UTF-8 become U+FFFD one by one: two in the name, and one for the
    // cut-off sequence at the end of the driver.
    EXPECT_STREQ(info.name, "Bad \xEF\xBF\xBD\xEF\xBF\xBD name");
    EXPECT_STREQ(info.driver, "usb\xEF\xBF\xBD");

    // Without the option, the "Default" entry is not usable.
    resetEngine(Backend::Null);
    ASSERT_TRUE(BASS_GetDeviceInfo(1, &info));
    EXPECT_EQ(info.flags & BASS_DEVICE_ENABLED, 0u);

    // Hundreds of devices: the table is bounded.
    std::vector<NullDevice> many;
    for (int i = 0; i < 400; ++i)
        many.push_back({ "Device " + std::to_string(i), "dev" + std::to_string(i), BASS_DEVICE_ENABLED });
    setNullDevices(true, many);
    DWORD count = 0;
    while (BASS_GetDeviceInfo(count, &info))
        ++count;
    // No sound and Default plus 256 real devices; the other 144 are left out.
    EXPECT_EQ(count, 2u + 256u);
}

TEST_F(NullEngine, SamplesFromWavAndMusicModules)
{
    ASSERT_TRUE(BASS_Init(0, 48000, 0, nullptr, nullptr));
    const std::uint8_t garbage[64] = { 1, 2, 3 };
    EXPECT_EQ(BASS_SampleLoad(1, garbage, 0, sizeof garbage, 1, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    EXPECT_EQ(BASS_MusicLoad(1, garbage, 0, sizeof garbage, BASS_MUSIC_DECODE, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    EXPECT_EQ(BASS_SampleLoad(0, "/nonexistent/file.wav", 0, 0, 1, 0), 0u);
    // A file that cannot be opened is told apart from one with unreadable content, which gives
    // BASS_ERROR_FILEFORM above.
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);

    const auto module = engine_test::tinyModule();
    const HMUSIC music = BASS_MusicLoad(1, module.data(), 0, static_cast<DWORD>(module.size()),
        BASS_MUSIC_DECODE | BASS_SAMPLE_LOOP, 0);
    ASSERT_NE(music, 0u) << BASS_ErrorGetCode();
    std::vector<float> out(48000 * 2);
    ASSERT_EQ(BASS_ChannelGetData(music, out.data(), static_cast<DWORD>(out.size() * 4)), out.size() * 4);
    EXPECT_GT(engine_test::peakOf(out), 0.01f);
    // Looping: far past the song's end it still plays.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(BASS_ChannelGetData(music, out.data(), static_cast<DWORD>(out.size() * 4)), out.size() * 4);
    // Without the loop flag it ends.
    BASS_ChannelFlags(music, 0, BASS_SAMPLE_LOOP);
    DWORD got = 0;
    int reads = 0;
    // The limit of 100 reads, each asking for one second, keeps a module that never ends from
    // hanging the test.
    while ((got = BASS_ChannelGetData(music, out.data(), static_cast<DWORD>(out.size() * 4))) != DWORD(-1) && reads < 100)
        ++reads;
    EXPECT_LT(reads, 100);
    EXPECT_EQ(BASS_ChannelIsActive(music), BASS_ACTIVE_STOPPED);
}

TEST_F(NullEngine, RecordingDeliversTheScriptedSource)
{
    NullSource source;
    source.kind = NullSource::Kind::Sine;
    source.frequency = 440;
    setNullSource("mic", source);
    // -1 selects the default recording device, here the scripted "mic".
    ASSERT_TRUE(BASS_RecordInit(-1));
    struct Capture {
        std::vector<float> samples;
    } capture;
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
        [](HRECORD, const void* buffer, DWORD length, void* user) -> BOOL {
            auto* c = static_cast<Capture*>(user);
            const auto* f = static_cast<const float*>(buffer);
            c->samples.insert(c->samples.end(), f, f + length / 4);
            // False once 48000 samples are in, which ends the recording: 50 blocks of 960,
            // although the clock runs on for 2000 ms.
            return c->samples.size() < 48000;
        },
        &capture);
    ASSERT_NE(rec, 0u);
    BASS_RECORDINFO info {};
    ASSERT_TRUE(BASS_RecordGetInfo(&info));
    EXPECT_EQ(info.freq, 48000u);
    advanceClock(2000);
    EXPECT_EQ(capture.samples.size(), 48000u) << "the procedure's false ends recording";
    EXPECT_NEAR(frequencyOf(capture.samples, 1, 0, 48000), 440.0, 0.5);
    EXPECT_EQ(BASS_ChannelIsActive(rec), BASS_ACTIVE_STOPPED);
}

TEST(EngineBackendChoice, FallsBackToTheNullDeviceWithOneWarning)
{
    LogCapture log;
    // The path leads to no server, and the backend variable is cleared, so the automatic choice
    // has to try PulseAudio, fail and fall back. Both must be in place before the reset.
    setenv("PULSE_SERVER", "unix:/nonexistent/corvane/native", 1);
    unsetenv("CORVANE_AUDIO_BACKEND");
    resetEngine(Backend::Automatic);
    EXPECT_EQ(backendName(), "null");
    BASS_DEVICEINFO info {};
    EXPECT_TRUE(BASS_GetDeviceInfo(0, &info));
    EXPECT_EQ(log.count("no pulseaudio server answers, using the null audio device"), 1u);

    // Asked for by the environment: no warning.
    setenv("CORVANE_AUDIO_BACKEND", "null", 1);
    resetEngine(Backend::Automatic);
    EXPECT_EQ(backendName(), "null");
    // The same capture is still running, so a count that stays at 1 means the second start added
    // no warning.
    EXPECT_EQ(log.count("no pulseaudio server answers, using the null audio device"), 1u);
    // Environment variables belong to the whole process, so they are removed before later tests
    // pick a backend.
    unsetenv("CORVANE_AUDIO_BACKEND");
    unsetenv("PULSE_SERVER");
    resetEngine(Backend::Null);
}
