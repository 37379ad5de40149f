// The engine's PulseAudio backend against a daemon of the test's own: device
// tables, hot-plug, device loss, recording from a pipe source, playback into a
// pipe sink, an idle device that corks its stream and sleeps, and the daemon
// killed under open devices.
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"

#include "engine_test_helpers.h"
#include "pulse_test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

using namespace audio_engine::testing;
using namespace std::chrono_literals;

namespace {

// One daemon serves the whole suite. It stays null when the daemon can't run here, and SetUp then
// skips every test. Sinks and sources a test loads live on in it, so the tests unload what they
// add and hand the default sink back to "null".
PulseTestServer* server = nullptr;
// Filled in SetUpTestSuite, either by available() or from the start error, and printed by each
// skipped test.
std::string skipReason;

// Polls |done| every 10 ms and tests it before the clock, so a condition that already holds costs
// no sleep. The deadline is only looked at between calls: a slow |done|, such as one that runs
// pactl, can overrun the timeout.
template <class F> bool waitFor(F done, std::chrono::milliseconds timeout = 10000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A copy of one device row. The strings are owned, so a row taken before a hot-plug can still be
// compared with the table read after it.
struct Entry {
    DWORD index;
    std::string name;
    std::string driver;
    DWORD flags;
};

// Reads the playback or the recording table as it stands now. Disabled rows are kept, so a row's
// position in the list equals its device index.
std::vector<Entry> table(bool output)
{
    std::vector<Entry> list;
    BASS_DEVICEINFO info {};
    // The index runs until the library refuses it, which is how the end of the table shows. A null
    // name or driver becomes an empty string, as std::string can't be built from null.
    for (DWORD i = 0; output ? BASS_GetDeviceInfo(i, &info) : BASS_RecordGetDeviceInfo(i, &info); ++i)
        list.push_back({ i, info.name ? info.name : "", info.driver ? info.driver : "", info.flags });
    return list;
}

// Looks a device up by its driver string, which holds the server's sink or source name ("null",
// "null.monitor"). Rows without the ENABLED flag don't count, so an empty result means the device
// is gone even if its row remains.
std::optional<Entry> find(bool output, const std::string& driver)
{
    for (const auto& e : table(output)) {
        if (e.driver == driver && (e.flags & BASS_DEVICE_ENABLED))
            return e;
    }
    return std::nullopt;
}

struct Counter {
    // Atomic because the sync callback may run on an engine thread while the test polls the value.
    std::atomic<int> count { 0 };
};

// Sync callback for any event: |user| must be the Counter given to BASS_ChannelSetSync, and that
// Counter has to outlive the channel's sync.
void countSync(HSYNC, DWORD, DWORD, void* user)
{
    ++static_cast<Counter*>(user)->count;
}

// Voluntary context switches (a block and a wake each) so far of this
// process's threads whose name starts with one of |prefixes|.
long long wakesOfThreads(const std::vector<std::string>& prefixes)
{
    // The sum covers threads alive now. If a matching thread ends between two readings its count
    // drops out, so a difference means something only while the same threads run.
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream commFile(task.path() / "comm");
        std::string name;
        std::getline(commFile, name);
        // rfind(p, 0) == 0 is a prefix test. A thread that ended after the directory was listed
        // yields an empty name, matches no prefix and is skipped.
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](const auto& p) { return name.rfind(p, 0) == 0; }))
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            // Matching at position 0 keeps out the "nonvoluntary_ctxt_switches:" line, which
            // contains the same text further in. stoll skips the tab before the number.
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// "threaded-ml" is the thread of libpulse's threaded main loop. It is counted too, since a stream
// that keeps asking for data wakes that thread as well.
const std::vector<std::string> engineThreads { "audio out", "audio record", "threaded-ml" };

// The "Corked:" answers of the server's playback streams.
std::vector<std::string> corkedStates(PulseTestServer& server)
{
    // One element per playback stream on the server. Comparing the result with { "yes" } therefore
    // also demands exactly one stream: no stream gives an empty list and matches neither "yes" nor
    // "no".
    std::vector<std::string> states;
    std::istringstream in(server.pactl({ "list", "sink-inputs" }));
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("Corked: ");
        // "Corked: " is 8 characters long, so "Corked: yes" leaves "yes".
        if (at != std::string::npos)
            states.push_back(line.substr(at + 8));
    }
    return states;
}

class PulseEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A failure here is no test failure: |server| stays null, the reason is kept, and SetUp
        // turns it into a skip.
        if (!PulseTestServer::available(&skipReason))
            return;
        server = new PulseTestServer;
        std::string error;
        if (!server->start(&error)) {
            skipReason = "the test daemon did not start: " + error;
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        // The engine leaves the Pulse backend before the daemon is deleted, so it doesn't meet a
        // lost connection during teardown.
        resetEngine(Backend::Null);
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body doesn't run; TearDown still does.
        if (!server)
            GTEST_SKIP() << skipReason;
        // A test that stops the daemon and then fails before starting it again would otherwise
        // take the following tests down with it.
        if (!server->running()) {
            std::string error;
            ASSERT_TRUE(server->start(&error)) << error;
        }
        resetEngine(Backend::Pulse);
        // These two options put the "Default" entries into the tables. The tests count on them at
        // fixed places: index 1 for playback, after "No sound", and index 0 for recording.
        BASS_SetConfig(BASS_CONFIG_DEV_DEFAULT, 1);
        BASS_SetConfig(BASS_CONFIG_REC_DEFAULT, 1);
    }
    void TearDown() override { resetEngine(Backend::Null); }
};

} // namespace

TEST_F(PulseEngine, DeviceTableFollowsTheServer)
{
    // Without this check a fall back to another backend would show up only as puzzling device
    // tables further down.
    ASSERT_EQ(backendName(), "pulse");
    const int mic = server->addPipeSource("mic");
    ASSERT_GE(mic, 0);
    ASSERT_TRUE(server->setDefaultSource("mic"));
    ASSERT_TRUE(waitFor([] { return find(false, "mic").has_value(); }));

    const auto outputs = table(true);
    // Three rows at least: "No sound", "Default" and one real sink.
    ASSERT_GE(outputs.size(), 3u);
    EXPECT_EQ(outputs[0].name, "No sound");
    EXPECT_EQ(outputs[1].name, "Default");
    EXPECT_EQ(outputs[1].flags, BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT);
    const auto sink = find(true, "null");
    ASSERT_TRUE(sink);
    EXPECT_EQ(sink->name, "Null");
    // Only the two flags of interest are compared, as a real device's row may carry others.
    EXPECT_EQ(sink->flags & (BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT), BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT);

    const auto inputs = table(false);
    EXPECT_EQ(inputs[0].name, "Default");
    const auto monitor = find(false, "null.monitor");
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->flags & BASS_DEVICE_LOOPBACK, BASS_DEVICE_LOOPBACK);
    const auto source = find(false, "mic");
    ASSERT_TRUE(source);
    // One comparison checks two things: the microphone has the default mark and lacks the loopback
    // mark.
    EXPECT_EQ(source->flags & (BASS_DEVICE_LOOPBACK | BASS_DEVICE_DEFAULT), BASS_DEVICE_DEFAULT);

    // DEFAULT moves with the server's default sink; indexes stay.
    const int other = server->loadModule("module-null-sink", "sink_name=other rate=48000");
    ASSERT_GE(other, 0);
    ASSERT_TRUE(server->setDefaultSink("other"));
    // The table follows the server's events with a delay, so changes are waited for instead of
    // read right after the pactl command.
    ASSERT_TRUE(waitFor([] {
        auto o = find(true, "other");
        return o && (o->flags & BASS_DEVICE_DEFAULT);
    }));
    EXPECT_EQ(find(true, "null")->flags & BASS_DEVICE_DEFAULT, 0u);
    EXPECT_EQ(find(true, "null")->index, sink->index);
    // The default goes back to "null" before "other" is unloaded, because the later tests use the
    // same daemon.
    ASSERT_TRUE(server->setDefaultSink("null"));
    ASSERT_TRUE(server->unloadModule(other));
    ASSERT_TRUE(waitFor([] { return !find(true, "other"); }));
    server->stopFeeding();
    ASSERT_TRUE(server->unloadModule(mic));
}

// A sink's monitor plays what the loudspeakers play: it is never the default
// microphone, whatever the server names as its default source. With only
// monitors left there is no "Default" recording entry to open; a microphone
// that comes stands for the default; a recording of the default that the
// server moves onto a monitor when the microphone goes ends instead of
// sending the monitor's sound. A monitor asked for by name still records.
TEST_F(PulseEngine, AMonitorIsNeverTheDefaultMicrophone)
{
    // Reads the table anew on each call, so the waits below see the current flags of recording
    // entry 0.
    const auto defaultEntry = [] { return table(false).at(0); };
    ASSERT_TRUE(waitFor([] { return find(false, "null.monitor").has_value(); }));
    ASSERT_TRUE(server->setDefaultSource("null.monitor"));
    // The entry is disabled but not removed: it keeps index 0 and its name, and the indexes of the
    // real sources don't shift.
    ASSERT_TRUE(waitFor([&] { return !(defaultEntry().flags & BASS_DEVICE_ENABLED); }))
        << "the Default entry stands for the monitor: flags " << defaultEntry().flags;
    EXPECT_EQ(defaultEntry().name, "Default");
    EXPECT_FALSE(BASS_RecordInit(0));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    const auto monitor = find(false, "null.monitor");
    ASSERT_TRUE(monitor);
    // The server names this source as its default, yet its row shows only the loopback mark.
    EXPECT_EQ(monitor->flags & (BASS_DEVICE_LOOPBACK | BASS_DEVICE_DEFAULT), BASS_DEVICE_LOOPBACK);

    // The recording callback appends while the test's thread reads the size, hence the mutex
    // around both.
    struct Capture {
        std::mutex mutex;
        std::vector<float> samples;
    };
    const auto record = [](Capture& capture) {
        // The low word carries the flags and the high word the callback period: 20 ms, which is
        // 960 mono samples at 48000 Hz.
        const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
            [](HRECORD, const void* buffer, DWORD length, void* user) -> BOOL {
                auto* c = static_cast<Capture*>(user);
                const auto* f = static_cast<const float*>(buffer);
                std::lock_guard lock(c->mutex);
                // |length| is in bytes and a float sample has 4, so 3840 bytes are 960 samples.
                c->samples.insert(c->samples.end(), f, f + length / 4);
                // A return of 0 would stop the recording.
                return 1;
            },
            &capture);
        return rec;
    };
    const auto count = [](Capture& capture) {
        std::lock_guard lock(capture.mutex);
        return capture.samples.size();
    };

    // Picked by name, the monitor records.
    {
        ASSERT_TRUE(BASS_RecordInit(static_cast<int>(monitor->index))) << BASS_ErrorGetCode();
        Capture capture;
        ASSERT_NE(record(capture), 0u) << BASS_ErrorGetCode();
        // 4800 samples are 100 ms. Nothing plays into the sink, so its monitor gives silence and
        // only the amount can be checked.
        EXPECT_TRUE(waitFor([&] { return count(capture) >= 4800; }));
        EXPECT_TRUE(BASS_RecordFree());
    }

    // A microphone while the server's default stays on the monitor: the
    // Default entry records the microphone, which carries the default mark.
    const int mic = server->addPipeSource("mic");
    ASSERT_GE(mic, 0);
    server->feedSine(480, 0.5);
    // Named again now that the microphone exists, so the case under test is a server default on a
    // monitor with a real microphone beside it.
    ASSERT_TRUE(server->setDefaultSource("null.monitor"));
    ASSERT_TRUE(waitFor([&] {
        const auto m = find(false, "mic");
        return m && (m->flags & BASS_DEVICE_DEFAULT) && (defaultEntry().flags & BASS_DEVICE_ENABLED);
    }));
    EXPECT_EQ(find(false, "null.monitor")->flags & BASS_DEVICE_DEFAULT, 0u);
    {
        ASSERT_TRUE(BASS_RecordInit(0)) << BASS_ErrorGetCode();
        Capture capture;
        ASSERT_NE(record(capture), 0u) << BASS_ErrorGetCode();
        ASSERT_TRUE(waitFor([&] { return count(capture) >= 48000; }));
        // Freed before the lock is taken, so that no callback waits for the mutex while the
        // recording is torn down.
        EXPECT_TRUE(BASS_RecordFree());
        std::lock_guard lock(capture.mutex);
        // Only the microphone's pipe carries 480 Hz, so the frequency proves which source the
        // Default entry recorded.
        EXPECT_NEAR(engine_test::medianFrequency(capture.samples, 1, 0, 48000, 4800, 9600), 480.0, 5.0);
    }

    // The microphone is the server's default and goes while its recording
    // runs: the server moves the recording onto the monitor, which ends it.
    ASSERT_TRUE(server->setDefaultSource("mic"));
    ASSERT_TRUE(waitFor([] { return find(false, "mic").has_value(); }));
    {
        ASSERT_TRUE(BASS_RecordInit(0)) << BASS_ErrorGetCode();
        Capture capture;
        const HRECORD rec = record(capture);
        ASSERT_NE(rec, 0u) << BASS_ErrorGetCode();
        Counter failed;
        BASS_ChannelSetSync(rec, BASS_SYNC_DEV_FAIL, 0, countSync, &failed);
        // Samples must flow first; then the failure counted below belongs to the unloading and not
        // to the start.
        ASSERT_TRUE(waitFor([&] { return count(capture) >= 4800; }));
        server->stopFeeding();
        ASSERT_TRUE(server->unloadModule(mic));
        EXPECT_TRUE(waitFor([&] { return failed.count.load() == 1; }))
            << "the recording goes on from " << server->pactl({ "list", "short", "source-outputs" });
        // Had the recording gone on from the monitor, 300 ms would add about 14400 samples (48000
        // * 0.3). An unchanged count shows that it ended.
        const std::size_t atEnd = count(capture);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(count(capture), atEnd) << "the monitor's sound arrives as the microphone's";
        EXPECT_EQ(BASS_ChannelIsActive(rec), static_cast<DWORD>(BASS_ACTIVE_STOPPED));
        EXPECT_TRUE(BASS_RecordFree());
    }
    // With the microphone gone only monitors are left, and the Default entry is disabled as at the
    // start.
    EXPECT_TRUE(waitFor([&] { return !(defaultEntry().flags & BASS_DEVICE_ENABLED); }));
}

TEST_F(PulseEngine, UnloadingTheOpenSinkFailsTheDevice)
{
    // A sink of the test's own, so that "null" stays loaded for the other tests.
    const int module = server->loadModule("module-null-sink", "sink_name=plug rate=48000");
    ASSERT_GE(module, 0);
    ASSERT_TRUE(waitFor([] { return find(true, "plug").has_value(); }));
    const auto plug = find(true, "plug");
    ASSERT_TRUE(BASS_Init(static_cast<int>(plug->index), 48000, BASS_DEVICE_STEREO, nullptr, nullptr))
        << BASS_ErrorGetCode();
    // A NONSTOP mixer goes on playing without sources, so it can't simply end before the sink is
    // taken away.
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    Counter failed;
    BASS_ChannelSetSync(mixer, BASS_SYNC_DEV_FAIL, 0, countSync, &failed);
    BASS_ChannelPlay(mixer, 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(failed.count.load(), 0);
    ASSERT_TRUE(server->unloadModule(module));
    EXPECT_TRUE(waitFor([&] { return failed.count.load() == 1; }));
    // Time for a second report to arrive: the loss of a device must be told once, not once per
    // failed attempt.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(failed.count.load(), 1);
    EXPECT_TRUE(BASS_Free());
    // Opening a device that vanished between the scan and the open fails cleanly.
    EXPECT_FALSE(BASS_Init(static_cast<int>(plug->index), 48000, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
}

TEST_F(PulseEngine, RecordingFromThePipeSourceDeliversTheSine)
{
    const int mic = server->addPipeSource("mic");
    ASSERT_GE(mic, 0);
    server->feedSine(480, 0.5);
    ASSERT_TRUE(waitFor([] { return find(false, "mic").has_value(); }));
    ASSERT_TRUE(BASS_RecordInit(static_cast<int>(find(false, "mic")->index))) << BASS_ErrorGetCode();
    struct Capture {
        std::mutex mutex;
        std::vector<float> samples;
        std::vector<DWORD> lengths;
    } capture;
    // Started paused, so that the granule set below applies from the first callback.
    // BASS_ChannelPlay then lets it run.
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT | BASS_RECORD_PAUSE, 20),
        [](HRECORD, const void* buffer, DWORD length, void* user) -> BOOL {
            auto* c = static_cast<Capture*>(user);
            const auto* f = static_cast<const float*>(buffer);
            std::lock_guard lock(c->mutex);
            c->lengths.push_back(length / 4);
            c->samples.insert(c->samples.end(), f, f + length / 4);
            return 1;
        },
        &capture);
    ASSERT_NE(rec, 0u) << BASS_ErrorGetCode();
    BASS_ChannelSetAttribute(rec, BASS_ATTRIB_GRANULE, 960);
    BASS_ChannelPlay(rec, 1);
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard lock(capture.mutex);
        return capture.samples.size() >= 48000;
    }));
    EXPECT_TRUE(BASS_RecordFree());
    server->stopFeeding();
    std::lock_guard lock(capture.mutex);
    // Blocks may be joined but not cut: 960 and 1920 samples pass, 480 would not.
    for (DWORD n : capture.lengths)
        EXPECT_EQ(n % 960, 0u);
    // Skip the start, where the pipe may not have been fed yet.
    EXPECT_NEAR(engine_test::medianFrequency(capture.samples, 1, 0, 48000, 4800, 9600), 480.0, 5.0);
    // The sine was fed with an amplitude of 0.5, so a peak between 0.45 and 0.55 shows that no
    // gain was applied on the way.
    EXPECT_NEAR(engine_test::peakOf(capture.samples, 9600), 0.5f, 0.05f);
    ASSERT_TRUE(server->unloadModule(mic));
}

TEST_F(PulseEngine, ToneThroughAMixerReachesThePipeSink)
{
    const int module = server->addPipeSink("speaker");
    ASSERT_GE(module, 0);
    ASSERT_TRUE(waitFor([] { return find(true, "speaker").has_value(); }));
    ASSERT_TRUE(BASS_Init(static_cast<int>(find(true, "speaker")->index), 48000, BASS_DEVICE_STEREO, nullptr, nullptr))
        << BASS_ErrorGetCode();
    BASS_INFO info {};
    ASSERT_TRUE(BASS_GetInfo(&info));
    EXPECT_EQ(info.freq, 48000u);
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    // Five seconds at 44100 Hz for a 48000 Hz mixer, so the tone also passes through the
    // resampler. A wrong ratio would shift the 1000 Hz measured below.
    const auto tone = engine_test::sine(1000, 44100, 44100 * 5, 1);
    const HSAMPLE sample = BASS_SampleCreate(static_cast<DWORD>(tone.size() * 4), 44100, 1, 1, BASS_SAMPLE_FLOAT);
    BASS_SampleSetData(sample, tone.data());
    // A mixer accepts only decoding channels as sources, hence a stream with the DECODE flag and
    // not an ordinary sample channel.
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE));
    ASSERT_TRUE(BASS_ChannelPlay(mixer, 0));
    std::vector<float> received;
    // The condition does work of its own: each poll takes what the pipe has delivered and appends
    // it. It ends at 96000 floats, one second of stereo.
    ASSERT_TRUE(waitFor([&] {
        auto more = server->takePipeSinkOutput();
        received.insert(received.end(), more.begin(), more.end());
        return received.size() >= 48000 * 2;
    }));
    EXPECT_TRUE(BASS_Free());
    // Find where the tone starts, then measure.
    std::size_t start = 0;
    while (start < received.size() && std::fabs(received[start]) < 0.1f)
        ++start;
    // At least 9600 stereo frames, 200 ms, must follow the start of the tone, or there is too
    // little to measure.
    ASSERT_LT(start + 9600 * 2, received.size());
    // start / 2 * 2 rounds down to an even index, so the tail begins with a left sample: 4801
    // becomes 4800. An odd start would swap the channels.
    const std::vector<float> tail(received.begin() + static_cast<std::ptrdiff_t>(start / 2 * 2), received.end());
    EXPECT_NEAR(engine_test::medianFrequency(tail, 2, 0, 48000, 4800, 480), 1000.0, 5.0);
    EXPECT_NEAR(engine_test::peakOf(tail, 960), 0.5f, 0.05f);
    ASSERT_TRUE(server->unloadModule(module));
}

TEST_F(PulseEngine, AnIdleDeviceCorksItsStreamSleepsAndWakesForASound)
{
    ASSERT_TRUE(waitFor([] { return find(true, "null").has_value(); }));
    ASSERT_TRUE(BASS_Init(static_cast<int>(find(true, "null")->index), 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
    // As the client holds its output: a mixer that never stops, with nothing in it.
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    ASSERT_TRUE(BASS_ChannelPlay(mixer, 0));
    // Requires exactly one stream on the server, and that one corked.
    const auto corked = [] { return corkedStates(*server) == std::vector<std::string> { "yes" }; };
    ASSERT_TRUE(waitFor(corked)) << "the idle stream is not corked";
    // Counted only after the stream is corked, so the wakes of opening the device and falling
    // asleep stay out.
    const long long idleBefore = wakesOfThreads(engineThreads);
    std::this_thread::sleep_for(2s);
    const long long idleWakes = wakesOfThreads(engineThreads) - idleBefore;
    // At most 20 wakes a second. The playing check below asks for at least 25 in one second, so no
    // single rate can pass both.
    EXPECT_LE(idleWakes, 2 * 20) << "the engine's threads woke " << idleWakes << " times in 2 s while idle";
    EXPECT_TRUE(corked());

    // A sound uncorks the stream and keeps the device rendering until it ends.
    const auto tone = engine_test::sine(1000, 48000, 48000 * 2, 1);
    const HSAMPLE sample = BASS_SampleCreate(static_cast<DWORD>(tone.size() * 4), 48000, 1, 1, BASS_SAMPLE_FLOAT);
    BASS_SampleSetData(sample, tone.data());
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    Counter ended;
    // Set before the channel joins the mixer, so that its end can't be missed.
    BASS_ChannelSetSync(channel, BASS_SYNC_END, 0, countSync, &ended);
    ASSERT_TRUE(BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE));
    EXPECT_TRUE(waitFor([] { return corkedStates(*server) == std::vector<std::string> { "no" }; }));
    const long long playingBefore = wakesOfThreads(engineThreads);
    std::this_thread::sleep_for(1s);
    const long long playingWakes = wakesOfThreads(engineThreads) - playingBefore;
    EXPECT_GE(playingWakes, 25) << "the device does not render while a sound plays";
    std::printf("engine threads' wakes: %lld in 2 s idle, %lld in 1 s playing\n", idleWakes, playingWakes);
    EXPECT_TRUE(waitFor([&] { return ended.count.load() == 1; }));
    EXPECT_TRUE(waitFor(corked)) << "the stream is not corked again after the sound";
    EXPECT_TRUE(BASS_Free());
    // BASS_Free must leave no engine thread behind, sleeping or not.
    EXPECT_EQ(runningThreads(), 0);
}

TEST_F(PulseEngine, AnOpenRecordingKeepsThePlaybackDeviceRunning)
{
    ASSERT_TRUE(waitFor([] { return find(true, "null").has_value(); }));
    ASSERT_TRUE(BASS_Init(static_cast<int>(find(true, "null")->index), 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    ASSERT_TRUE(BASS_ChannelPlay(mixer, 0));
    // Waiting for the corked state first means that only the recording can be the cause of the
    // uncorking below.
    ASSERT_TRUE(waitFor([] { return corkedStates(*server) == std::vector<std::string> { "yes" }; }));
    ASSERT_TRUE(BASS_RecordInit(static_cast<int>(find(false, "null.monitor")->index)));
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
        [](HRECORD, const void*, DWORD, void*) -> BOOL { return 1; }, nullptr);
    ASSERT_NE(rec, 0u);
    // The echo canceller reads what the output plays: it runs while the microphone is open.
    EXPECT_TRUE(waitFor([] { return corkedStates(*server) == std::vector<std::string> { "no" }; }));
    // Looked at again a second later, since a stream that was uncorked only for a moment would
    // pass the wait above.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(corkedStates(*server), std::vector<std::string> { "no" });
    EXPECT_TRUE(BASS_RecordFree());
    // The mixer is still empty, so once the recording is gone nothing holds the device awake and
    // it corks again.
    EXPECT_TRUE(waitFor([] { return corkedStates(*server) == std::vector<std::string> { "yes" }; }));
    EXPECT_TRUE(BASS_Free());
}

TEST_F(PulseEngine, UnloadingTheSinkOfASleepingDeviceFailsIt)
{
    const int module = server->loadModule("module-null-sink", "sink_name=plug rate=48000");
    ASSERT_GE(module, 0);
    ASSERT_TRUE(waitFor([] { return find(true, "plug").has_value(); }));
    ASSERT_TRUE(BASS_Init(static_cast<int>(find(true, "plug")->index), 48000, BASS_DEVICE_STEREO, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    Counter failed;
    BASS_ChannelSetSync(mixer, BASS_SYNC_DEV_FAIL, 0, countSync, &failed);
    BASS_ChannelPlay(mixer, 0);
    // The device must be asleep before its sink goes. It then renders nothing that could run into
    // the loss, and has to learn of it while idle.
    ASSERT_TRUE(waitFor([] { return corkedStates(*server) == std::vector<std::string> { "yes" }; }));
    ASSERT_TRUE(server->unloadModule(module));
    // A tighter limit than the usual 10 seconds: a sleeping device must report the loss soon, not
    // at its next sound.
    EXPECT_TRUE(waitFor([&] { return failed.count.load() == 1; }, 2000ms));
    EXPECT_FALSE(BASS_IsStarted());
    EXPECT_TRUE(BASS_Free());
}

TEST_F(PulseEngine, KillingTheDaemonFailsOpenDevicesWithoutACrash)
{
    ASSERT_TRUE(waitFor([] { return find(true, "null").has_value(); }));
    ASSERT_TRUE(BASS_Init(static_cast<int>(find(true, "null")->index), 48000, 0, nullptr, nullptr));
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    Counter outputFailed;
    BASS_ChannelSetSync(mixer, BASS_SYNC_DEV_FAIL, 0, countSync, &outputFailed);
    BASS_ChannelPlay(mixer, 0);
    // A playback and a recording device are open together, so that the loss of the one connection
    // has to reach both.
    ASSERT_TRUE(BASS_RecordInit(static_cast<int>(find(false, "null.monitor")->index)));
    Counter inputFailed;
    const HRECORD rec = BASS_RecordStart(48000, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT, 20),
        [](HRECORD, const void*, DWORD, void*) -> BOOL { return 1; }, nullptr);
    ASSERT_NE(rec, 0u);
    BASS_ChannelSetSync(rec, BASS_SYNC_DEV_FAIL, 0, countSync, &inputFailed);
    // Both streams get time to run before the daemon is taken away.
    std::this_thread::sleep_for(200ms);

    server->stop(true);
    EXPECT_TRUE(waitFor([&] { return outputFailed.count.load() == 1 && inputFailed.count.load() == 1; }));
    EXPECT_FALSE(BASS_IsStarted());
    // Enumeration lists no server device until the server returns.
    const auto enabled = [](bool output) {
        int count = 0;
        // Entries the engine makes up itself are left out: "No sound" and "Default" at 0 and 1 for
        // playback, "Default" at 0 for recording. Only the server's devices are counted.
        for (const auto& e : table(output))
            count += (e.flags & BASS_DEVICE_ENABLED) && e.index >= (output ? 2u : 1u);
        return count;
    };
    // Read without a wait: by the time both failures are reported, the tables must already have
    // dropped the server's devices.
    EXPECT_EQ(enabled(true), 0);
    EXPECT_EQ(enabled(false), 0);
    // Freeing must succeed although the server behind both devices is gone, and must end the
    // threads too.
    EXPECT_TRUE(BASS_RecordFree());
    EXPECT_TRUE(BASS_Free());
    EXPECT_EQ(runningThreads(), 0);

    std::string error;
    // The engine isn't reset here, so finding "null" again shows that the backend connects to the
    // new daemon by itself.
    ASSERT_TRUE(server->start(&error)) << error;
    EXPECT_TRUE(waitFor([] { return find(true, "null").has_value(); }));
}
