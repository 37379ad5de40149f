// Measures mouth to ear: a click train (short sweeps) goes into the microphone, through the
// backend, the chain, the encoder, the payloads (handed over in process), the
// decoder with its jitter buffer at rest, the output mixer and out of the
// speaker; each click is found again in the speaker's output by
// cross-correlation. Prints the median and 95th percentile of the delays.
//
//   PulseAudio: a daemon of the program's own with a pipe-source microphone and
//   a pipe-sink speaker, in real time; also prints the latencies PulseAudio
//   reports for the recording and playback streams, and how often the playback ran empty.
//   Null: the null devices on the engine's manual clock, every step waiting
//   for the stream thread, so only the pipeline's own buffering counts.
//
//   Start (PulseAudio): from a sound's start in the output mixer to its first
//   sample at the pipe-sink speaker, with nothing else playing (the output
//   idle) and with a silent channel keeping the output running, in
//   alternating rounds; the microphone stays closed.
//
// Usage: audio_mouth_to_ear [pulse|null|both|start] [clicks]
#include "audio/audio_decoder.h"
#include "audio/audio_device.h"
#include "audio/audio_encoder.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/bass_device_manager.h"
#include "audio/engine/null_device_script.h"
#include "audio/rnnoise.h"
#include "audio/webrtc_audio_processor.h"
#include "pulse_test_server.h"
#include "signal_delay.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

using namespace audio_engine::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int rate = 48000;
constexpr std::size_t clickSpacing = 24000; // 500 ms
constexpr std::size_t clickOffset = 2400; // the first click 50 ms into each period
constexpr std::size_t clickLength = 5760; // 120 ms

// A rising sweep from 300 to 3000 Hz with 10 ms fades: long enough to open
// the microphone's speech gates like a spoken syllable, placed without
// ambiguity by cross-correlation, inside the band Opus keeps.
std::vector<float> click()
{
    std::vector<float> c(clickLength);
    const double seconds = double(clickLength) / rate;
    double phase = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double t = double(i) / rate;
        phase += 2 * M_PI * (300 + 2700 * t / seconds) / rate;
        const double fade = std::min({ 1.0, t / 0.01, (seconds - t) / 0.01 });
        c[i] = float(0.3 * fade * std::sin(phase));
    }
    return c;
}

// One period of the train: silence with one click.
std::vector<float> train()
{
    std::vector<float> t(clickSpacing, 0.0f);
    const auto c = click();
    std::copy(c.begin(), c.end(), t.begin() + long(clickOffset));
    return t;
}

std::vector<float> leftChannel(const std::vector<float>& stereo)
{
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = stereo[2 * i];
    return mono;
}

// Where the click lies in |output| between |from| and |to| (frames), or -1.
std::ptrdiff_t findClick(const std::vector<float>& output, std::size_t from, std::size_t to)
{
    to = std::min(to, output.size());
    if (from + clickLength >= to)
        return -1;
    const std::vector<float> window(output.begin() + long(from), output.begin() + long(to));
    const auto match = signal_delay::find(window, click(), 0, std::ptrdiff_t(window.size() - clickLength));
    if (match.correlation < 0.6)
        return -1;
    return std::ptrdiff_t(from) + match.lag;
}

void report(const char* name, std::vector<double> delays, int clicks)
{
    if (delays.empty()) {
        std::printf("%s: no click found in the output (%d fed)\n", name, clicks);
        return;
    }
    // In the order the clicks were fed, every tenth: a delay that grows and
    // stays shows a queue that filled during a stall.
    std::printf("%s: delays in order (every tenth click, ms):", name);
    for (std::size_t i = 0; i < delays.size(); i += 10)
        std::printf(" %.1f", delays[i]);
    std::printf("\n");
    std::sort(delays.begin(), delays.end());
    const auto percentile = [&](double p) {
        const std::size_t at = std::min(delays.size() - 1, std::size_t(std::ceil(p * double(delays.size()))) - 1);
        return delays[at];
    };
    std::printf("%s: %zu of %d clicks found; median %.1f ms, 95th percentile %.1f ms, min %.1f ms, max %.1f ms\n", name,
        delays.size(), clicks, percentile(0.5), percentile(0.95), delays.front(), delays.back());
}

// Encoder and decoder on an "AudioStreamThread", the payloads handed over directly.
struct Pipeline {
    explicit Pipeline(BassAudioBackend& backend)
    {
        // The chain without its adaptive parts, so that the sweeps keep their
        // shape; the speech gates and their block buffer stay as users have them.
        backend.processor()->setDebugConfig({ { "echo_canceller_enabled", false },
            { "noise_suppression_enabled", false }, { "gain_controller2_enabled", false } });
        backend.enableNoiseReduction(false);
        rnnoise_testing::scriptProbabilities({ 1.0f });
        backend.setInputSendEnabled(true);
        thread.setObjectName("AudioStreamThread");
        encoder = new AudioEncoder(BassAudioBackend::numChannels());
        decoder = new AudioDecoder(false);
        encoder->moveToThread(&thread);
        decoder->moveToThread(&thread);
        thread.start();
        QObject::connect(&backend, &BassAudioBackend::audioDataOut, encoder, &AudioEncoder::audioDataIn);
        QObject::connect(encoder, &AudioEncoder::audioDataOut, decoder, &AudioDecoder::audioDataIn);
        QObject::connect(
            decoder, &AudioDecoder::jitterBufferTick, decoder,
            [this](bool, int depth) { ++depths[std::size_t(std::clamp(depth, 0, int(depths.size()) - 1))]; },
            Qt::DirectConnection);
        run([this] {
            encoder->setEnabled(true);
            decoder->setMuted(false);
        });
    }
    ~Pipeline()
    {
        run([this] {
            delete decoder;
            delete encoder;
        });
        thread.quit();
        thread.wait();
        rnnoise_testing::scriptProbabilities({});
    }
    template <class F> void run(F f)
    {
        QMetaObject::invokeMethod(encoder ? static_cast<QObject*>(encoder) : nullptr, f, Qt::BlockingQueuedConnection);
    }

    QThread thread;
    AudioEncoder* encoder = nullptr;
    AudioDecoder* decoder = nullptr;
    // How many packets the jitter buffer held at each pop (the last entry: that many or more).
    std::array<std::atomic<int>, 8> depths {};
    void reportDepths(const char* name) const
    {
        std::printf("%s: jitter buffer depth at each pop (0..7+):", name);
        for (const auto& d : depths)
            std::printf(" %d", d.load());
        std::printf("\n");
    }
};

template <class F> bool waitFor(F done, std::chrono::milliseconds timeout = 15000ms)
{
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string latencyLines(PulseTestServer& server, const char* kind)
{
    std::istringstream in(server.pactl({ "list", kind }));
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        if (line.find("Latency") != std::string::npos)
            out += "    " + line.substr(line.find_first_not_of(" \t")) + "\n";
    }
    return out;
}

// Starts the program's own daemon; false, with the reason printed, when none may run or it did not start.
bool startDaemon(PulseTestServer& server)
{
    std::string reason;
    if (!PulseTestServer::available(&reason)) {
        std::printf("PulseAudio: not available here (%s)\n", reason.c_str());
        return false;
    }
    if (!server.start(&reason)) {
        std::printf("PulseAudio: daemon did not start (%s)\n", reason.c_str());
        return false;
    }
    return true;
}

int measurePulse(int clicks)
{
    PulseTestServer server;
    if (!startDaemon(server))
        return 1;
    if (server.addPipeSource("mic") < 0 || server.addPipeSink("speaker") < 0) {
        std::printf("PulseAudio: pipe devices could not be added\n");
        return 1;
    }
    resetEngine(Backend::Pulse);
    if (!waitFor([] {
            return BassDeviceManager::findDeviceIndex(false, "mic", "") >= 0
                && BassDeviceManager::findDeviceIndex(true, "speaker", "") >= 0;
        })) {
        std::printf("PulseAudio: the engine does not see the pipe devices\n");
        return 1;
    }
    std::vector<double> delays;
    {
        BassAudioBackend backend;
        Pipeline pipeline(backend);
        AudioDevice speaker("speaker", "speaker", false, false, false, nullptr);
        backend.setOutputDevice(&speaker, true);
        waitFor([&] { return backend.outputMixer() != 0; });
        AudioDevice mic("mic", "mic", false, false, false, nullptr);
        backend.setInputDevice(&mic, true);
        waitFor([&] { return pipeline.decoder->stream() != 0; });
        std::this_thread::sleep_for(1s); // devices and jitter buffer settle on silence

        // When each 10 ms block of the train went into the microphone.
        std::mutex mutex;
        std::vector<std::pair<unsigned long long, Clock::time_point>> blocks;
        server.takePipeSinkOutput();
        server.feedSamples(train(), [&](unsigned long long position) {
            std::lock_guard lock(mutex);
            blocks.emplace_back(position, Clock::now());
        });
        const std::uint64_t underrunsBefore = playbackUnderruns();
        const auto runFor = std::chrono::milliseconds(500LL * clicks + 1000);
        const auto end = Clock::now() + runFor;
        std::vector<float> stereo;
        std::vector<PulseTestServer::SinkArrival> arrivals;
        while (Clock::now() < end) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(20ms);
        }
        std::printf("PulseAudio reports:\n%s%s", latencyLines(server, "source-outputs").c_str(),
            latencyLines(server, "sink-inputs").c_str());
        std::printf("playback ran empty %llu times while the clicks were fed\n",
            static_cast<unsigned long long>(playbackUnderruns() - underrunsBefore));
        pipeline.reportDepths("PulseAudio");
        server.stopFeeding();
        stereo = server.takePipeSinkOutput();
        arrivals = server.takePipeSinkArrivals();
        // The sink's frames counted from the addition of the sink; the ones
        // taken before the feed began are not in |stereo|.
        const std::size_t base = arrivals.empty() ? 0 : arrivals.back().frames - stereo.size() / 2;
        const auto output = leftChannel(stereo);
        auto heardAt = [&](std::size_t frame) -> std::optional<Clock::time_point> {
            const std::size_t absolute = base + frame;
            for (const auto& a : arrivals) {
                if (a.frames > absolute)
                    return a.at - std::chrono::nanoseconds((a.frames - absolute) * 1000000000ULL / rate);
            }
            return std::nullopt;
        };
        std::lock_guard lock(mutex);
        for (int k = 0; k < clicks; ++k) {
            const unsigned long long position = clickSpacing * std::size_t(k) + clickOffset;
            const auto block
                = std::find_if(blocks.rbegin(), blocks.rend(), [&](const auto& b) { return b.first <= position; });
            if (block == blocks.rend())
                continue;
            const Clock::time_point spoken
                = block->second + std::chrono::nanoseconds((position - block->first) * 1000000000ULL / rate);
            // Where |spoken| falls in the output, then the click up to 400 ms later.
            std::size_t from = 0;
            while (from < output.size() && heardAt(from) && *heardAt(from) < spoken)
                from += 48;
            const auto found = findClick(output, from, from + std::size_t(0.4 * rate));
            if (found < 0)
                continue;
            if (const auto heard = heardAt(std::size_t(found)))
                delays.push_back(std::chrono::duration<double, std::milli>(*heard - spoken).count());
        }
    }
    resetEngine(Backend::Null);
    report("PulseAudio", delays, clicks);
    return 0;
}

// One round of the start measure: the click as a sample stream added to the
// output mixer at a known instant, found again at the speaker.
std::optional<double> startDelay(PulseTestServer& server, BassAudioBackend& backend, HSAMPLE sound)
{
    server.takePipeSinkOutput();
    server.takePipeSinkArrivals();
    const HCHANNEL channel = BASS_SampleGetChannel(sound, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    const Clock::time_point started = Clock::now();
    if (!channel || !backend.addToOutputMixer(channel))
        return std::nullopt;
    std::this_thread::sleep_for(400ms);
    const auto stereo = server.takePipeSinkOutput();
    const auto arrivals = server.takePipeSinkArrivals();
    if (arrivals.empty())
        return std::nullopt;
    const std::size_t base = arrivals.back().frames - stereo.size() / 2;
    const auto output = leftChannel(stereo);
    const auto found = findClick(output, 0, output.size());
    if (found < 0)
        return std::nullopt;
    const std::size_t absolute = base + std::size_t(found);
    for (const auto& a : arrivals) {
        if (a.frames > absolute) {
            const auto heard = a.at - std::chrono::nanoseconds((a.frames - absolute) * 1000000000ULL / rate);
            return std::chrono::duration<double, std::milli>(heard - started).count();
        }
    }
    return std::nullopt;
}

int measureStart(int rounds)
{
    PulseTestServer server;
    if (!startDaemon(server))
        return 1;
    if (server.addPipeSink("speaker") < 0) {
        std::printf("PulseAudio: the pipe sink could not be added\n");
        return 1;
    }
    resetEngine(Backend::Pulse);
    if (!waitFor([] { return BassDeviceManager::findDeviceIndex(true, "speaker", "") >= 0; })) {
        std::printf("PulseAudio: the engine does not see the pipe sink\n");
        return 1;
    }
    std::vector<double> idle;
    std::vector<double> running;
    {
        BassAudioBackend backend;
        AudioDevice speaker("speaker", "speaker", false, false, false, nullptr);
        backend.setOutputDevice(&speaker, true);
        waitFor([&] { return backend.outputMixer() != 0; });
        const auto sweep = click();
        const HSAMPLE sound
            = BASS_SampleCreate(DWORD(sweep.size() * sizeof(float)), rate, 1, 1, BASS_SAMPLE_FLOAT);
        BASS_SampleSetData(sound, sweep.data());
        const std::vector<float> quiet(rate / 10, 0.0f);
        const HSAMPLE silence = BASS_SampleCreate(
            DWORD(quiet.size() * sizeof(float)), rate, 1, 1, BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
        BASS_SampleSetData(silence, quiet.data());
        for (int round = 0; round < rounds; ++round) {
            const bool keepRunning = round % 2 == 1;
            HCHANNEL keeper = 0;
            if (keepRunning) {
                keeper = BASS_SampleGetChannel(silence, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
                backend.addToOutputMixer(keeper);
            }
            // Long enough for an idle output to have suspended itself.
            std::this_thread::sleep_for(1s);
            if (const auto delay = startDelay(server, backend, sound))
                (keepRunning ? running : idle).push_back(*delay);
            if (keeper)
                BASS_StreamFree(keeper);
        }
        std::printf("playback ran empty %llu times\n", static_cast<unsigned long long>(playbackUnderruns()));
        BASS_SampleFree(sound);
        BASS_SampleFree(silence);
    }
    resetEngine(Backend::Null);
    const int each = (rounds + 1) / 2;
    report("Start after idle", idle, each);
    report("Start while running", running, rounds / 2);
    return 0;
}

std::atomic<qint64> manualNow { 0 };
qint64 manualClock() { return manualNow.load(); }

int measureNull(int clicks)
{
    resetEngine(Backend::Null);
    constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;
    setNullDevices(false, { { "Mic", "mic", deflt } });
    setNullDevices(true, { { "Speakers", "spk", deflt } });
    setManualClock(true);
    DecoderClock::setSource(&manualClock);
    std::vector<double> delays;
    {
        BassAudioBackend backend;
        Pipeline pipeline(backend);
        auto settle = [&] {
            for (int i = 0; i < 2; ++i) {
                QCoreApplication::processEvents();
                QMetaObject::invokeMethod(
                    backend.deviceHandler(), [] {}, Qt::BlockingQueuedConnection);
                pipeline.run([] {});
            }
            QCoreApplication::processEvents();
        };
        auto step = [&] {
            manualNow += 10;
            advanceClock(10);
            settle();
        };
        AudioDevice speaker("spk", "Speakers", false, false, false, nullptr);
        backend.setOutputDevice(&speaker, true);
        settle();
        for (int i = 0; i < 100 && pipeline.decoder->stream() == 0; ++i)
            step();
        setNullSource("mic", { NullSource::Kind::Samples, 0, 0, train(), {}, true });
        takeNullOutput("spk");
        // From here the microphone's frame n and the speaker's frame n belong
        // to the same instant.
        AudioDevice mic("mic", "Mic", false, false, false, nullptr);
        backend.setInputDevice(&mic, true);
        settle();
        // The null speaker keeps only its last 30 s: taken every 10 s of the run.
        const int steps = clicks * 50 + 100;
        std::vector<float> stereo;
        const auto takeOutput = [&] {
            const auto taken = takeNullOutput("spk");
            stereo.insert(stereo.end(), taken.begin(), taken.end());
        };
        for (int i = 0; i < steps; ++i) {
            step();
            if (i % 1000 == 999)
                takeOutput();
        }
        takeOutput();
        pipeline.reportDepths("Null (manual clock)");
        const auto output = leftChannel(stereo);
        for (int k = 0; k < clicks; ++k) {
            const std::size_t spoken = clickSpacing * std::size_t(k) + clickOffset;
            const auto found = findClick(output, spoken, spoken + std::size_t(0.4 * rate));
            if (found >= 0)
                delays.push_back(double(std::size_t(found) - spoken) * 1000.0 / rate);
        }
    }
    DecoderClock::setSource(nullptr);
    resetEngine(Backend::Null);
    report("Null (manual clock)", delays, clicks);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string which = argc > 1 ? argv[1] : "both";
    const int clicks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    int result = 0;
    if (which == "pulse" || which == "both")
        result |= measurePulse(clicks);
    if (which == "null" || which == "both")
        result |= measureNull(clicks);
    if (which == "start")
        result |= measureStart(clicks);
    return result;
}
