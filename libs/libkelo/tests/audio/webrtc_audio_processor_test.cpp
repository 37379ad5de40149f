// The audio processing adapter: property rules, the debug config and its
// clamps, statistics, frames accepted with the canceller on, and an echo run
// in which the canceller must remove most of a delayed far-end copy.
#include "audio/webrtc_audio_processor.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr int rate = 48000;
// Samples per channel in one call: the render side gets 2 * frame interleaved floats, the capture
// side frame mono ones.
constexpr int frame = WebRTCAudioProcessor::frameSize;

// Sum of squares, not divided by n, so two results compare only over equal lengths. It adds up in
// double to keep small terms from being lost in a large sum.
double energy(const float* s, std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return sum;
}

// Voiced "syllables": a few harmonics of a gliding pitch under a 4 Hz envelope,
// with a little breath noise.
std::vector<float> speechLike(int samples, unsigned seed)
{
    // A fixed seed gives the same signal on each run; different seeds change only the breath
    // noise, while pitch and envelope stay the same.
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    std::vector<float> out(samples);
    double phase = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double pitch = 140.0 + 40.0 * std::sin(2 * M_PI * 0.7 * t);
        // The phase is summed step by step because the pitch moves between 100 and 180 Hz;
        // computing it as pitch * t would make the frequency stray from the intended glide.
        phase += 2 * M_PI * pitch / rate;
        // Negative halves are cut to zero, which leaves pauses between the syllables. The inner
        // sine shifts their timing by up to one radian, so they don't come at a strict beat.
        const double env = std::max(0.0, std::sin(2 * M_PI * 4.0 * t + std::sin(2 * M_PI * 0.3 * t)));
        double v = 0.0;
        // Harmonic h has amplitude 1/h; the eighth reaches 8 * 180 = 1440 Hz at most.
        for (int h = 1; h <= 8; ++h)
            v += std::sin(h * phase) / h;
        out[i] = float(0.25 * env * v) + noise(rng) * float(env);
    }
    return out;
}

} // namespace

// Values out of range are clamped before they are compared with the stored one, and a signal comes
// only when the stored value changes.
TEST(WebRTCAudioProcessorTest, PropertySetters)
{
    WebRTCAudioProcessor processor;
    QSignalSpy level(&processor, &WebRTCAudioProcessor::noiseSuppressionLevelChanged);
    QSignalSpy delay(&processor, &WebRTCAudioProcessor::streamDelayChanged);
    QSignalSpy agc(&processor, &WebRTCAudioProcessor::agcEnabledChanged);
    EXPECT_EQ(processor.noiseSuppressionLevel(), WebRTCAudioNoiseSuppression::Moderate);
    EXPECT_EQ(processor.streamDelay(), 60);
    EXPECT_TRUE(processor.agcEnabled());

    struct Case {
        int set;
        WebRTCAudioNoiseSuppression::Level stored;
        int emitted;
    };
    // The cases run in this order on one processor, and emitted is the running total: 7 is stored
    // as VeryHigh and signals, 3 is that same level and does not, -1 becomes Low and signals
    // again.
    const Case cases[] = {
        { 7, WebRTCAudioNoiseSuppression::VeryHigh, 1 },
        { 3, WebRTCAudioNoiseSuppression::VeryHigh, 1 },
        { -1, WebRTCAudioNoiseSuppression::Low, 2 },
        { 0, WebRTCAudioNoiseSuppression::Low, 2 },
    };
    for (const auto& c : cases) {
        processor.setNoiseSuppressionLevel(c.set);
        EXPECT_EQ(processor.noiseSuppressionLevel(), c.stored) << c.set;
        EXPECT_EQ(level.count(), c.emitted) << c.set;
    }
    processor.setStreamDelay(-20);
    EXPECT_EQ(processor.streamDelay(), 0);
    processor.setStreamDelay(0);
    // From 60, -20 is clamped to 0 and signals once; setting 0 afterwards changes nothing.
    EXPECT_EQ(delay.count(), 1);
    processor.setAgcEnabled(false);
    processor.setAgcEnabled(false);
    EXPECT_FALSE(processor.agcEnabled());
    EXPECT_EQ(agc.count(), 1);
}

TEST(WebRTCAudioProcessorTest, DebugConfigClampsAndLogs)
{
    WebRTCAudioProcessor processor;
    LogCapture log;
    processor.setDebugConfig({});
    // An empty config logs no key but is still applied once.
    EXPECT_TRUE(log.withMessage("WebRTCAudio debug config was set").empty());
    EXPECT_EQ(log.withMessage("WebRTCAudio config applied").size(), 1u);

    struct Case {
        const char* key;
        QVariant value;
        int expected;
    };
    const Case cases[] = {
        { "noise_suppression_level", 9, 3 },
        { "noise_suppression_level", -4, 0 },
        { "noise_suppression_level", 2, 2 },
        { "gain_controller1_mode", 5, 2 },
        { "gain_controller1_mode", -1, 0 },
        { "gain_controller1_mode", 1, 1 },
    };
    for (const auto& c : cases) {
        // A capture for each case, so that set[0] belongs to this key and not to an earlier round.
        LogCapture each;
        processor.setDebugConfig({ { c.key, c.value } });
        const int stored = QString(c.key) == "noise_suppression_level" ? processor.config().noise_suppression.level
                                                                       : processor.config().gain_controller1.mode;
        EXPECT_EQ(stored, c.expected) << c.key << " " << c.value.toInt();
        const auto set = each.withMessage("WebRTCAudio debug config was set");
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].field("key"), c.key);
        // The log shows the value after clamping: for 9 it reads 3.
        EXPECT_EQ(set[0].field("toValue"), std::to_string(c.expected));
    }

    // Several keys at once, unknown and wrongly cased keys ignored, one apply.
    LogCapture many;
    processor.setDebugConfig({ { "echo_canceller_enabled", false }, { "pre_amplifier_fixed_gain_factor", 2.5 },
        { "Echo_Canceller_Enabled", true }, { "no_such_key", 1 }, { "gain_controller1_enabled", true } });
    EXPECT_FALSE(processor.config().echo_canceller.enabled);
    EXPECT_FLOAT_EQ(processor.config().pre_amplifier.fixed_gain_factor, 2.5f);
    EXPECT_TRUE(processor.config().gain_controller1.enabled);
    // Three of the five keys are known. Matching without regard to case would make this four, and
    // applying after each key would raise the count below.
    EXPECT_EQ(many.withMessage("WebRTCAudio debug config was set").size(), 3u);
    EXPECT_EQ(many.withMessage("WebRTCAudio config applied").size(), 1u);
    const QString text = processor.debugGetConfigAsString();
    EXPECT_TRUE(text.contains("echo_canceller: { enabled: false")) << text.toStdString();
    EXPECT_TRUE(text.contains("fixed_gain_factor: 2.5")) << text.toStdString();
}

TEST(WebRTCAudioProcessorTest, EchoCancellerToggleResetsEachTime)
{
    WebRTCAudioProcessor processor;
    LogCapture log;
    processor.setEchoCancellerEnabled(false);
    processor.setEchoCancellerEnabled(false);
    processor.setEchoCancellerEnabled(true);
    const auto resets = log.withMessage("WebRTCAudio reset");
    // Three calls but two resets: the canceller starts enabled, so the first call is a change, the
    // second repeats it and the third turns it back on.
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_EQ(resets[0].field("reason"), "AEC enabled changed");
    EXPECT_EQ(log.withMessage("echo canceller changed").size(), 2u);
}

TEST(WebRTCAudioProcessorTest, TenSecondsOfFramesAreAcceptedAndStatisticsComplete)
{
    WebRTCAudioProcessor processor;
    // Seeds 1 and 2 give the two ends their own noise; no delayed far-end copy is mixed into near,
    // as this run checks acceptance and not cancelling.
    const auto far = speechLike(10 * rate, 1);
    auto near = speechLike(10 * rate, 2);
    std::vector<float> stereo(2 * frame);
    // Only whole frames are processed; a shorter rest at the end would be left out.
    for (int start = 0; start + frame <= int(near.size()); start += frame) {
        for (int i = 0; i < frame; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = far[start + i];
        // The far end goes in before the capture frame of the same time, so the canceller knows
        // what was played when it looks for the echo.
        processor.analyzeRender(stereo.data(), int(stereo.size()));
        processor.processCapture(near.data() + start, frame);
    }
    EXPECT_EQ(processor.failedFrames(), 0u);
    const QVariantMap stats = processor.getDebugStats();
    for (const char* key : { "echoReturnLoss", "echoReturnLossEnhancement", "divergentFilterFraction", "delayMedianMs",
             "delayStandardDeviationMs", "residualEchoLikelihood", "residualEchoLikelihoodRecentMax", "delayMs" }) {
        EXPECT_TRUE(stats.contains(key)) << key;
    }
    // Together with the loop above, this proves that the map holds these eight keys and no others.
    // The loop matters for the next check too, since a missing key would also read as 0.0.
    EXPECT_EQ(stats.size(), 8);
    EXPECT_EQ(stats.value("residualEchoLikelihood").toDouble(), 0.0);
    EXPECT_EQ(stats.value("delayMs"), stats.value("delayMedianMs"));
}

TEST(WebRTCAudioProcessorTest, EchoOfTheFarEndIsRemoved)
{
    WebRTCAudioProcessor processor;
    // Only the canceller: the suppressor and the gain would hide what it does.
    processor.setDebugConfig({ { "noise_suppression_enabled", false }, { "gain_controller2_enabled", false } });
    const int seconds = 8;
    // 60 ms are 48000 * 60 / 1000 = 2880 samples, equal to the processor's default stream delay,
    // so no delay has to be set here.
    const int delay = rate * 60 / 1000;
    const auto far = speechLike(seconds * rate, 3);
    std::mt19937 rng(4);
    std::normal_distribution<float> noise(0.0f, 0.001f);
    std::vector<float> near(far.size());
    // The near end is the far end at half amplitude, 2880 samples late, plus faint noise; before
    // that point there is no echo, and the test on i keeps the index from going below zero.
    for (std::size_t i = 0; i < near.size(); ++i)
        near[i] = (i >= std::size_t(delay) ? 0.5f * far[i - delay] : 0.0f) + noise(rng);
    // processCapture() overwrites near in place, so the unprocessed signal is copied first for the
    // comparison.
    const std::vector<float> input = near;
    std::vector<float> stereo(2 * frame);
    for (int start = 0; start + frame <= int(near.size()); start += frame) {
        for (int i = 0; i < frame; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = far[start + i];
        processor.analyzeRender(stereo.data(), int(stereo.size()));
        processor.processCapture(near.data() + start, frame);
    }
    // Only the last of the eight seconds is measured, which leaves the canceller seven to adapt.
    const std::size_t lastSecond = near.size() - rate;
    const double in = energy(input.data() + lastSecond, rate);
    const double out = energy(near.data() + lastSecond, rate);
    // 10 dB means a tenth of the energy: in 100 and out 10 just pass. The lower bound on out
    // avoids dividing by zero if the output is all silence.
    const double reductionDb = 10.0 * std::log10(in / std::max(out, 1e-12));
    EXPECT_GE(reductionDb, 10.0) << "in " << in << " out " << out;
}
