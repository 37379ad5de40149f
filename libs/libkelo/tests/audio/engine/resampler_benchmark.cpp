// The engine's resampling stage (44.1 to 48 kHz, stereo float, 20 ms blocks)
// against SpeexDSP's own call on the same input at the same quality.
#include "audio/engine/bass_compat.h"
#include "benchmark_ratios.h"
#include "audio/engine/null_device_script.h"
#include "audio/engine/resampler.h"

#include <benchmark/benchmark.h>
#include <speex/speex_resampler.h>

#include <cmath>
#include <vector>

namespace {

constexpr int inRate = 44100;
constexpr int outRate = 48000;
constexpr int quality = 3;
// 44100 / 50 gives 882 input frames, which become 882 * 48000 / 44100 = 960 output frames. The 16
// extra frames in outFrames leave slack for a block that yields slightly more.
constexpr std::size_t inFrames = inRate / 50; // 20 ms
constexpr std::size_t outFrames = outRate / 50 + 16;

std::vector<float> input()
{
    std::vector<float> in(inFrames * 2);
    // 1000 Hz over 20 ms is 20 whole cycles, so the end of the block runs on smoothly into its
    // start. Feeding it repeatedly, or joining copies as engineMixerPath does, gives a steady tone
    // without jumps.
    for (std::size_t i = 0; i < inFrames; ++i)
        in[2 * i] = in[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / inRate));
    return in;
}

void engineStage(benchmark::State& state)
{
    // Built before the timed loop, so setup is not measured and the filter state carries over from
    // block to block.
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
        // The call overwrites both counts with the frames it used and wrote, so they must be set
        // again in each pass; leftovers would change the size of the next block.
        spx_uint32_t consumed = inFrames;
        spx_uint32_t produced = outFrames;
        speex_resampler_process_interleaved_float(resampler, in.data(), &consumed, out.data(), &produced);
        benchmark::DoNotOptimize(out.data());
    }
    speex_resampler_destroy(resampler);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(inFrames));
}

// The whole path a 44.1 kHz source takes into a 48 kHz mixer: the source's
// read, the resampler with its carried input, the channel conversion and the mix.
void engineMixerPath(benchmark::State& state)
{
    using namespace audio_engine::testing;
    // The library may call this function several times while it settles on an iteration count, so
    // the engine is reset before the setup and again at the end.
    resetEngine(Backend::Null);
    setManualClock(true);
    BASS_Init(0, 48000, 0, nullptr, nullptr);
    const auto in = input();
    std::vector<float> loop(in.begin(), in.end());
    // With the first copy this makes 50 blocks: one second, 88200 floats or 352800 bytes.
    for (int i = 0; i < 49; ++i)
        loop.insert(loop.end(), in.begin(), in.end());
    const HSAMPLE sample = BASS_SampleCreate(static_cast<DWORD>(loop.size() * 4), inRate, 2, 1,
        BASS_SAMPLE_FLOAT | BASS_SAMPLE_LOOP);
    BASS_SampleSetData(sample, loop.data());
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_SRC, 1); // the quality of the reference
    const HSTREAM mixer = BASS_Mixer_StreamCreate(outRate, 2, BASS_SAMPLE_FLOAT | BASS_STREAM_DECODE);
    BASS_Mixer_StreamAddChannel(mixer, channel, 0);
    // 960 frames at 48 kHz last 20 ms and draw on about 882 source frames, which is why inFrames
    // is also the item count here.
    std::vector<float> out(960 * 2);
    for (auto _ : state) {
        BASS_ChannelGetData(mixer, out.data(), static_cast<DWORD>(out.size() * 4));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(inFrames));
    resetEngine(Backend::Null);
}

} // namespace

BENCHMARK(engineMixerPath);
BENCHMARK(engineStage);
BENCHMARK(speexReference);
int main(int argc, char** argv)
{
    // The strings must equal the registered function names, or the pairs cannot be matched with
    // their results.
    return benchratio::run(argc, argv,
        { { "resampling stage / SpeexDSP", "engineStage", "speexReference" },
            { "source through the mixer / SpeexDSP resampling alone", "engineMixerPath", "speexReference" } });
}
