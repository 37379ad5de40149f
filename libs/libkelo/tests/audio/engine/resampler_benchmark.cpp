// The engine's resampling stage (44.1 to 48 kHz, stereo float, 20 ms blocks)
// against SpeexDSP's own call on the same input at the same quality.
#include "audio/engine/resampler.h"

#include <benchmark/benchmark.h>
#include <speex/speex_resampler.h>

#include <cmath>
#include <vector>

namespace {

constexpr int inRate = 44100;
constexpr int outRate = 48000;
constexpr int quality = 3;
constexpr std::size_t inFrames = inRate / 50; // 20 ms
constexpr std::size_t outFrames = outRate / 50 + 16;

std::vector<float> input()
{
    std::vector<float> in(inFrames * 2);
    for (std::size_t i = 0; i < inFrames; ++i)
        in[2 * i] = in[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / inRate));
    return in;
}

void engineStage(benchmark::State& state)
{
    audio_engine::Resampler resampler(2, inRate, outRate, quality);
    const auto in = input();
    std::vector<float> out(outFrames * 2);
    for (auto _ : state) {
        std::size_t consumed = inFrames;
        std::size_t produced = outFrames;
        resampler.process(in.data(), consumed, out.data(), produced);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(inFrames));
}

void speexReference(benchmark::State& state)
{
    int error = 0;
    SpeexResamplerState* resampler = speex_resampler_init(2, inRate, outRate, quality, &error);
    speex_resampler_skip_zeros(resampler);
    const auto in = input();
    std::vector<float> out(outFrames * 2);
    for (auto _ : state) {
        spx_uint32_t consumed = inFrames;
        spx_uint32_t produced = outFrames;
        speex_resampler_process_interleaved_float(resampler, in.data(), &consumed, out.data(), &produced);
        benchmark::DoNotOptimize(out.data());
    }
    speex_resampler_destroy(resampler);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(inFrames));
}

} // namespace

BENCHMARK(engineStage);
BENCHMARK(speexReference);
BENCHMARK_MAIN();
