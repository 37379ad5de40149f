// The gate's voice-band level comes from the preprocessor's analysis alone:
// the power spectrum it reads is the one a full preprocessor run leaves,
// block after block, and the block itself stays as it was; the samples it
// reads are rounded as the maths library rounds them.
#include "audio/audio_preprocessors.h"
#include "audio/sample_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <speex/speex_preprocess.h>
#include <vector>

namespace {

// A preprocessor with default settings and the spectrum after each block.
class Spectra {
public:
    explicit Spectra(bool fullRun)
        : m_fullRun(fullRun)
        , m_state(speex_preprocess_state_init(SpeexPreprocessor::frameSize, 48000))
    {
        spx_int32_t size = 0;
        speex_preprocess_ctl(m_state, SPEEX_PREPROCESS_GET_PSD_SIZE, &size);
        m_spectrum.assign(size_t(size), 0);
    }
    ~Spectra() { speex_preprocess_state_destroy(m_state); }

    std::vector<std::int32_t> next(std::vector<std::int16_t> block)
    {
        if (m_fullRun)
            speex_preprocess_run(m_state, block.data());
        else
            speex_preprocess_estimate_update(m_state, block.data());
        speex_preprocess_ctl(m_state, SPEEX_PREPROCESS_GET_PSD, m_spectrum.data());
        return m_spectrum;
    }

private:
    bool m_fullRun;
    SpeexPreprocessState* m_state;
    std::vector<std::int32_t> m_spectrum;
};

// Silence, a quiet hum, loud speech-like tones with noise, clipping and
// silence again: the preprocessor's noise estimate moves through all.
std::vector<std::int16_t> block(int b)
{
    static std::uint32_t noise = 7;
    std::vector<std::int16_t> samples(SpeexPreprocessor::frameSize);
    const double loudness = b < 20 ? 0.0 : b < 60 ? 0.01 : b < 200 ? 0.5 * (1 + std::sin(b * 0.3)) : 0.0;
    const double gain = b >= 150 && b < 160 ? 3.0 : 1.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(b * SpeexPreprocessor::frameSize + int(i)) / 48000.0;
        noise = noise * 1664525u + 1013904223u;
        const double v = loudness
            * (std::sin(2 * M_PI * 180 * t) + 0.5 * std::sin(2 * M_PI * 1250 * t)
                + 0.1 * (double(noise >> 8) / double(1 << 24) - 0.5));
        samples[i] = std::int16_t(std::clamp(std::lround(v * 32768 * gain), -32768L, 32767L));
    }
    return samples;
}

} // namespace

TEST(SpeexPreprocessor, TheAnalysisLeavesTheSpectrumOfAFullRun)
{
    Spectra full(true);
    Spectra analysis(false);
    for (int b = 0; b < 240; ++b) {
        const std::vector<std::int16_t> samples = block(b);
        ASSERT_EQ(analysis.next(samples), full.next(samples)) << "block " << b;
    }
}

TEST(SpeexPreprocessor, LevelLeavesTheBlockAsItWas)
{
    SpeexPreprocessor preprocessor;
    double quiet = 0;
    double loud = 0;
    for (int b = 0; b < 240; ++b) {
        std::vector<std::int16_t> samples = block(b);
        const std::vector<std::int16_t> before = samples;
        const double level = preprocessor.voiceBandLevel(samples.data());
        EXPECT_EQ(samples, before) << "block " << b;
        if (b < 20)
            EXPECT_EQ(level, -std::numeric_limits<double>::infinity()) << "block " << b;
        if (b == 50)
            quiet = level;
        if (b == 150)
            loud = level;
    }
    EXPECT_GT(loud, quiet + 20);
}

TEST(SampleRounding, SameAsTheMathsLibraryRoundingAndAClamp)
{
    // Every half, the values beside them, the ends of the range and beyond,
    // and a sweep over the whole range in steps that are not whole numbers.
    std::vector<float> values = { 0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f,
        32766.5f, 32767.0f, 32767.5f, 32768.0f, 1.0e9f, -32767.5f, -32768.0f, -32768.5f, -32769.0f, -1.0e9f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min() };
    for (float v = -33000.0f; v <= 33000.0f; v += 0.37f) {
        values.push_back(v);
        values.push_back(std::nextafter(std::floor(v) + 0.5f, 0.0f));
        values.push_back(std::floor(v) + 0.5f);
    }
    for (const float v : values) {
        const float expected = std::clamp(std::round(v), -32768.0f, 32767.0f);
        ASSERT_EQ(audio::roundedSample(v), static_cast<std::int16_t>(expected)) << v;
    }
    EXPECT_EQ(audio::roundedSample(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(audio::roundedSample(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(audio::roundedSample(-std::numeric_limits<float>::infinity()), 0);
}
