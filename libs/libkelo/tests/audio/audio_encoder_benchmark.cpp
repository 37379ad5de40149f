// The microphone path per 20 ms block (echo canceller, denoiser, gates, then
// the Opus encoder) against the Opus encode call alone with the same
// settings, on the same voice-like signal; and the chain without the encoder.
// Prints the ratio of the path to Opus alone, each arm's share of one core
// (the measuring thread's CPU time per block over the 20 ms the block lasts)
// and the mode mix Opus chose (SILK, hybrid, CELT).
//
// The share is CPU time, not wall time: time the thread waits for a core on a
// busy machine does not count, but a loaded machine still slows the work on
// the core (shared caches, a busy sibling thread). Every arm runs in
// repetitions interleaved with the others, and besides the median each
// reports its smallest repetition ("_min"), the one least disturbed; run the
// program pinned to one core (taskset) for the figures.
#include "audio/audio_encoder.h"
#include "audio/audio_payload.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "benchmark_ratios.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <opus.h>
#include <vector>

namespace {

constexpr int block = 960;
constexpr int seconds = 10;

// Vowel-like harmonics with a gliding pitch, syllables of about 200 ms and
// short pauses, plus a little noise.
const std::vector<float>& voice()
{
    static const std::vector<float> signal = [] {
        std::vector<float> s(std::size_t(48000 * seconds));
        std::uint32_t noise = 1;
        double phase = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / 48000.0;
            const double pitch = 120 + 30 * std::sin(2 * M_PI * 0.7 * t);
            phase += 2 * M_PI * pitch / 48000.0;
            const double syllable = std::max(0.0, std::sin(2 * M_PI * 2.5 * t));
            double v = 0;
            for (int h = 1; h <= 12; ++h)
                v += std::sin(h * phase) / (h * (1 + (h == 3 || h == 7 ? -0.5 : 0.3)));
            noise = noise * 1664525u + 1013904223u;
            s[i] = float(0.15 * syllable * v + 0.002 * (double(noise >> 8) / double(1 << 24) - 0.5));
        }
        return s;
    }();
    return signal;
}

std::map<std::string, long> modes;

// CPU time per block over the 20 ms the block lasts, in percent of one core.
void reportShare(benchmark::State& state)
{
    state.counters["core_pct"] = benchmark::Counter(
        double(state.iterations()) * 0.020 / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void countMode(const unsigned char* packet, int length)
{
    if (length < 1)
        return;
    const int config = packet[0] >> 3;
    modes[length < 3 ? "dtx" : config < 12 ? "silk" : config < 16 ? "hybrid" : "celt"]++;
}

void opusAlone(benchmark::State& state)
{
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
    opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(10));
    opus_encoder_ctl(encoder, OPUS_SET_EXPERT_FRAME_DURATION(OPUS_FRAMESIZE_20_MS));
    opus_encoder_ctl(encoder, OPUS_SET_DTX(1));
    opus_encoder_ctl(encoder, OPUS_SET_INBAND_FEC(1));
    opus_encoder_ctl(encoder, OPUS_SET_PACKET_LOSS_PERC(20));
    const auto& signal = voice();
    std::size_t at = 0;
    unsigned char out[8192];
    modes.clear();
    for (auto _ : state) {
        const int n = opus_encode_float(encoder, signal.data() + at, block, out, sizeof out);
        countMode(out, n);
        at = (at + block) % signal.size();
    }
    opus_encoder_destroy(encoder);
    for (const auto& [mode, count] : modes)
        state.counters[mode] = double(count) / double(state.iterations());
    reportShare(state);
}

// The voice, a block per iteration, through the backend's recording callback.
void recordVoice(benchmark::State& state, BassAudioBackend& backend)
{
    const auto& signal = voice();
    std::vector<float> buffer(block);
    std::size_t at = 0;
    for (auto _ : state) {
        std::copy_n(signal.begin() + long(at), block, buffer.begin());
        BassAudioBackend::recordProc(0, buffer.data(), DWORD(block * sizeof(float)), &backend);
        at = (at + block) % signal.size();
    }
}

void chainAndEncoder(benchmark::State& state)
{
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    audio_engine::testing::setManualClock(true);
    {
        BassAudioBackend backend;
        backend.setInputSendEnabled(true);
        AudioEncoder encoder(1);
        encoder.setEnabled(true);
        QObject::connect(
            &backend, &BassAudioBackend::audioDataOut, &encoder, &AudioEncoder::audioDataIn, Qt::DirectConnection);
        modes.clear();
        QObject::connect(&encoder, &AudioEncoder::audioDataOut, [](const QByteArray& payload) {
            const auto view = audio::splitAudioPayload(payload.constData(), payload.size());
            countMode(reinterpret_cast<const unsigned char*>(view.packet), int(view.packetSize));
        });
        recordVoice(state, backend);
        for (const auto& [mode, count] : modes)
            state.counters[mode] = double(count) / double(state.iterations());
        reportShare(state);
    }
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
}

// The chain alone: what the path adds to the encoder.
void chainAlone(benchmark::State& state)
{
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    audio_engine::testing::setManualClock(true);
    {
        BassAudioBackend backend;
        backend.setInputSendEnabled(true);
        std::size_t blocks = 0;
        QObject::connect(&backend, &BassAudioBackend::audioDataOut, [&blocks](const AudioData&) { ++blocks; });
        recordVoice(state, backend);
        if (blocks == 0)
            state.SkipWithError("the chain sent nothing");
        reportShare(state);
    }
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
}

double smallest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

} // namespace

BENCHMARK(opusAlone)->Unit(benchmark::kMicrosecond)->Iterations(2500)->ComputeStatistics("min", smallest);
BENCHMARK(chainAndEncoder)->Unit(benchmark::kMicrosecond)->Iterations(2500)->ComputeStatistics("min", smallest);
BENCHMARK(chainAlone)->Unit(benchmark::kMicrosecond)->Iterations(2500)->ComputeStatistics("min", smallest);

int main(int argc, char** argv)
{
    qputenv("CORVANE_AUDIO_BACKEND", "null");
    QCoreApplication app(argc, argv);
    return benchratio::run(argc, argv,
        { { "chain + encoder per 20 ms block", "chainAndEncoder", "opusAlone" },
            { "chain alone per 20 ms block", "chainAlone", "opusAlone" } },
        20);
}
