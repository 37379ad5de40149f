// The dynamic-range compressor: parameter clamps, value texts, buffers it must
// leave alone, envelope behaviour, ducking and the limiter.
#include "audio/compressor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Drives Compressor through its six parameters, its envelope and the buffers it processes. This
// helper assigns values by position from index 0, so the order in the list is the parameter order.
// process() takes a detector buffer, whose level moves the envelope, and a target buffer, which is
// scaled; passing one buffer as both gives plain compression, passing two gives ducking. Samples
// are interleaved stereo and lengths count floats. The envelope lives on between calls, so a test
// that needs a clean start builds a new object.
Compressor withParams(std::initializer_list<float> values)
{
    Compressor c;
    int i = 0;
    for (float v : values)
        c.setParameter(i++, v);
    return c;
}

} // namespace

TEST(CompressorTest, ParametersAreClampedAndUnknownIndexesIgnored)
{
    struct Case {
        int index;
        float value;
        float stored;
    };
    const Case cases[] = {
        { 0, 1.5f, 1.0f },
        { 0, -0.2f, 0.0f },
        { 3, 0.25f, 0.25f },
        { 5, std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { 2, std::numeric_limits<float>::infinity(), 1.0f },
    };
    // NaN fails every ordered comparison, so it needs its own outcome, 0, while infinity is
    // clamped to 1 like other values that are too large.
    for (const auto& c : cases) {
        Compressor comp;
        comp.setParameter(c.index, c.value);
        EXPECT_FLOAT_EQ(comp.parameter(c.index), c.stored) << "index " << c.index << " value " << c.value;
    }
    Compressor comp;
    // 6 and -1 lie just outside the valid range 0 to 5; all six parameters must still hold their
    // defaults afterwards.
    comp.setParameter(6, 0.3f);
    comp.setParameter(-1, 0.3f);
    const float defaults[] = { 0.6f, 0.4f, 0.1f, 0.75f, 1.0f, 0.1f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(comp.parameter(i), defaults[i]);
    EXPECT_EQ(comp.parameter(6), 0.0f);
    EXPECT_TRUE(comp.parameterDisplay(6).isEmpty());
    EXPECT_TRUE(Compressor::parameterName(6).isEmpty());
    EXPECT_EQ(Compressor::parameterName(0), "Thresh");
    EXPECT_EQ(Compressor::parameterName(5), "Limit");
}

TEST(CompressorTest, ValueTexts)
{
    struct Case {
        int index;
        float value;
        const char* text;
    };
    // The level texts fit straight lines cut to whole dB: 40 * v - 40 for index 0, 40 * v - 20 for
    // index 2 and 30 * v - 20 for index 5. So 0.63 at index 2 gives 5.2 and reads "5dB", and 0.66
    // at index 5 gives -0.2 and reads "0dB".
    const Case cases[] = {
        { 1, 0.6f, "Limit" },
        { 1, 0.4f, "2.000000:1" },
        { 1, 0.1f, "0.750000:1" },
        { 1, 1.0f, "-17.000000:1" },
        { 5, 1.0f, "OFF" },
        { 5, 0.66f, "0dB" },
        { 5, 0.1f, "-17dB" },
        { 0, 0.6f, "-16dB" },
        { 0, 0.0f, "-40dB" },
        { 2, 0.63f, "5dB" },
        { 2, 0.1f, "-16dB" },
    };
    for (const auto& c : cases) {
        Compressor comp;
        comp.setParameter(c.index, c.value);
        EXPECT_EQ(comp.parameterDisplay(c.index), QString::fromUtf8(c.text))
            << "index " << c.index << " value " << c.value;
    }
    Compressor comp;
    EXPECT_TRUE(comp.parameterDisplay(3).endsWith(QString::fromUtf8("\u00b5s")));
    EXPECT_TRUE(comp.parameterDisplay(4).endsWith("ms"));
}

TEST(CompressorTest, BuffersItMustNotTouch)
{
    struct Case {
        const char* what;
        std::size_t detector;
        std::size_t target;
    };
    // Each row breaks one rule alone: 7 and 7 are equal but odd, 8 and 10 are even but differ.
    const Case cases[] = {
        { "odd length", 7, 7 },
        { "different lengths", 8, 10 },
        { "empty", 0, 0 },
    };
    for (const auto& c : cases) {
        Compressor comp;
        // The envelope is raised first, so that a call that is ignored can be told from one that
        // resets it to 0.
        std::vector<float> warm(960, 0.8f);
        comp.process(warm.data(), warm.size(), warm.data(), warm.size());
        const float envelope = comp.envelope();
        ASSERT_GT(envelope, 0.0f);
        std::vector<float> detector(c.detector, 0.9f);
        std::vector<float> target(c.target, 0.5f);
        comp.process(detector.data(), detector.size(), target.data(), target.size());
        for (float s : target)
            EXPECT_EQ(s, 0.5f) << c.what;
        EXPECT_EQ(comp.envelope(), envelope) << c.what;
    }
}

TEST(CompressorTest, SilentDetectorConvergesToTheOutputGain)
{
    auto comp = withParams({ 0.6f, 0.4f, 0.1f, 0.75f, 0.0f, 1.0f }); // release 0.01 per frame
    std::vector<float> loud(9600, 0.9f);
    comp.process(loud.data(), loud.size(), loud.data(), loud.size());
    ASSERT_GT(comp.envelope(), 0.1f);
    const float before = comp.envelope();
    // One silent stereo frame is one release step, which leaves 1 - 0.01 = 0.99 of the envelope.
    std::vector<float> frame { 0.0f, 0.0f };
    comp.process(frame.data(), 2, frame.data(), 2);
    EXPECT_FLOAT_EQ(comp.envelope(), before * 0.99f);
    const std::vector<float> silent(9600, 0.0f);
    // A target of ones turns the output into the gain itself. Over 4800 frames the envelope
    // shrinks by 0.99^4800, about 1e-21, so the last value is the plain output gain.
    std::vector<float> ones(9600, 1.0f);
    comp.process(silent.data(), silent.size(), ones.data(), ones.size());
    // The gain climbs back to the make-up gain.
    EXPECT_NEAR(ones.back(), comp.outputGain(), 1e-5f);
    EXPECT_LT(ones.front(), ones.back());
}

TEST(CompressorTest, LoudDetectorDucksASeparateTarget)
{
    // The ducker's parameters: a loud microphone lowers the media it keys.
    auto duck = withParams({ 0.5f, 0.4f, 0.5f, 0.75f, 1.0f, 0.1f });
    std::vector<float> quietMic(1920, 0.0f);
    std::vector<float> media(1920, 0.05f);
    // A pass with a silent microphone gives the reference level, which already contains the
    // make-up gain.
    duck.process(quietMic.data(), quietMic.size(), media.data(), media.size());
    const float unducked = media.back();
    std::vector<float> loudMic(19200, 0.9f);
    std::vector<float> media2(19200, 0.05f);
    duck.process(loudMic.data(), loudMic.size(), media2.data(), media2.size());
    EXPECT_LT(media2.back(), unducked * 0.5f);
    EXPECT_EQ(loudMic.front(), 0.9f); // the detector stays as it was
}

TEST(CompressorTest, LimiterHoldsTheCeiling)
{
    // The output compressor: +5 dB make-up gain, limiter at -1 dB below full scale.
    auto out = withParams({ 0.96f, 0.6f, 0.63f, 0.0f, 0.755f, 0.66f });
    // About 0.99 * 0.891 = 0.882 of full scale.
    const float ceiling = 0.99f * std::pow(10.0f, -1.0f / 20.0f);
    std::vector<float> square(48000);
    // i / 2 is the frame, so both channels get the same value, and the sign flips every 50 frames:
    // i = 99 is frame 49 and gives -1, i = 100 is frame 50 and gives +1.
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = ((i / 2) / 50) % 2 ? 1.0f : -1.0f;
    out.process(square.data(), square.size(), square.data(), square.size());
    // Checked from the first sample on, so the limiter may not let even the opening edge through.
    for (float s : square)
        ASSERT_LE(std::fabs(s), ceiling + 1e-4f);
    // A quiet signal passes with the make-up gain.
    std::vector<float> quiet(960, 0.01f);
    // A new object, because the envelope of the first one is still raised by the square wave.
    auto fresh = withParams({ 0.96f, 0.6f, 0.63f, 0.0f, 0.755f, 0.66f });
    fresh.process(quiet.data(), quiet.size(), quiet.data(), quiet.size());
    EXPECT_NEAR(quiet.back(), 0.01f * fresh.outputGain(), 1e-6f);
}
