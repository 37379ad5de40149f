// The microphone chain, fed block by block through the recording callback on
// the null engine.
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "audio/rnnoise.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace audio_engine::testing;

namespace {

// Samples in one chain run: 20 ms at 48 kHz.
constexpr int block = 960;

// Each call starts at phase zero. At 440 Hz a block holds 8.8 periods, so repeated blocks join
// with a jump; at 450 Hz it holds exactly 9 and they join smoothly, which is why cases that
// compare levels closely use 450.
std::vector<float> tone(float amplitude, int samples = block, double frequency = 440.0)
{
    std::vector<float> out(samples);
    for (int i = 0; i < samples; ++i)
        out[i] = amplitude * float(std::sin(2 * M_PI * frequency * i / 48000.0));
    return out;
}

float peak(const QList<float>& samples)
{
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

// The members are public because the cases are plain lambdas that reach them through a reference.
// feed() calls the recording callback directly on the test's thread, so the blocks it produces are
// in the spy when it returns, with no waiting or event processing.
class ChainTest : public ::testing::Test {
public:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setManualClock(true);
        backend = std::make_unique<BassAudioBackend>();
        // The module without its adaptive parts, so that levels stay as fed.
        backend->processor()->setDebugConfig({ { "echo_canceller_enabled", false },
            { "noise_suppression_enabled", false }, { "gain_controller2_enabled", false } });
        backend->enableNoiseReduction(false);
        backend->setInputSendEnabled(true);
        // Full voice probability, so the speech model does not lower the gain unless a case
        // scripts other values. The script is global to the process, hence the clearing in
        // TearDown.
        rnnoise_testing::scriptProbabilities({ 1.0f });
        out = std::make_unique<QSignalSpy>(backend.get(), &BassAudioBackend::audioDataOut);
    }
    void TearDown() override
    {
        out.reset();
        backend.reset();
        rnnoise_testing::scriptProbabilities({});
        resetEngine(Backend::Null);
    }

    // Takes a copy because the callback gets a writable buffer; a case can then feed the same
    // block several times unchanged. The length is passed in bytes, 3840 for a full block.
    void feed(std::vector<float> samples)
    {
        BassAudioBackend::recordProc(0, samples.data(), DWORD(samples.size() * sizeof(float)), backend.get());
    }
    // Needs at least one block to have been sent, as last() on an empty spy is invalid.
    AudioData last() const { return out->last().at(0).value<AudioData>(); }
    AudioData at(int i) const { return out->at(i).at(0).value<AudioData>(); }

    std::unique_ptr<BassAudioBackend> backend;
    std::unique_ptr<QSignalSpy> out;
};

// Level 0.7 is a threshold of 70 x 0.7 - 50 = -1 dB, so the two test tones lie clearly on either
// side of it.
std::vector<float> soft() { return tone(0.01f); } // about -7 dB: below the gate at level 0.7
std::vector<float> loud() { return tone(0.1f); } // about +13 dB

// Demands exact zeros, so a faded remainder does not pass. A block without samples would pass,
// which is why several cases check the block count or the silent flag as well.
bool allZero(const AudioData& d)
{
    return std::all_of(d.samples.begin(), d.samples.end(), [](float s) { return s == 0.0f; });
}

// Counts samples, not frames, and n must not exceed the block's size.
float headPeak(const AudioData& d, int n)
{
    float p = 0.0f;
    for (int i = 0; i < n; ++i)
        p = std::max(p, std::fabs(d.samples[i]));
    return p;
}

float tailPeak(const AudioData& d, int n)
{
    float p = 0.0f;
    for (qsizetype i = d.samples.size() - n; i < d.samples.size(); ++i)
        p = std::max(p, std::fabs(d.samples[i]));
    return p;
}

// Interleaves the same tone into every channel, so left and right of a stereo block are equal.
AudioData media(float amplitude, int frames, int channels)
{
    AudioData d;
    d.numChannels = channels;
    d.silent = false;
    const auto t = tone(amplitude, frames, 450.0);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            d.samples << t[i];
    return d;
}

struct ChainCase {
    const char* name;
    std::function<void(ChainTest&)> run;
};

const ChainCase chainCases[] = {
    { "send switch off sends zeros, on fades in over one block",
        [](ChainTest& t) {
            // With no modes set the voice gate takes no part, and the send switch alone decides
            // what goes out.
            t.backend->setVadModes({});
            t.backend->setInputSendEnabled(false);
            t.feed(loud());
            t.feed(loud());
            ASSERT_EQ(t.out->count(), 2);
            // Only the second block after switching off has to be all zeros; the first is left
            // free to hold the change.
            EXPECT_TRUE(allZero(t.at(1)));
            EXPECT_TRUE(t.at(1).silent);
            t.backend->setInputSendEnabled(true);
            t.feed(loud());
            EXPECT_FALSE(t.last().silent);
            // A linear fade over 960 samples reaches about 0.002 of the 0.1 tone after 20 samples
            // and about 0.09 at 100 before the end, so both bounds hold for a fade and fail for a
            // jump or a late start.
            EXPECT_LT(headPeak(t.last(), 20), 0.005f);
            EXPECT_GT(tailPeak(t.last(), 100), 0.08f);
            t.feed(loud());
            EXPECT_GT(headPeak(t.last(), 100), 0.08f);
        } },
    { "push-to-talk released sends zeros whatever the gate says",
        [](ChainTest& t) {
            t.backend->setVadModes({});
            t.backend->setPushToTalkActive(false);
            for (int i = 0; i < 3; ++i)
                t.feed(loud());
            EXPECT_TRUE(allZero(t.last()));
            EXPECT_TRUE(t.last().silent);
        } },
    { "voice opens the gate on the fourth block and holds it 600 ms with a fade",
        [](ChainTest& t) {
            t.backend->setVadLevel(0.7f);
            // 31 blocks are 620 ms, longer than the 600 ms hold, so the gate is closed whatever
            // state it began in.
            for (int i = 0; i < 31; ++i)
                t.feed(std::vector<float>(block, 0.0f));
            EXPECT_FALSE(t.backend->voiceActivityDetected());
            QSignalSpy vad(t.backend.get(), &BassAudioBackend::voiceActivityDetectedChanged);
            // Three loud blocks are not yet enough: they are sent as zeros, and the detector must
            // not report voice before the fourth.
            for (int i = 1; i <= 3; ++i) {
                t.feed(loud());
                EXPECT_FALSE(t.backend->voiceActivityDetected()) << i;
                EXPECT_TRUE(allZero(t.last())) << i;
            }
            t.feed(loud());
            EXPECT_TRUE(t.backend->voiceActivityDetected());
            EXPECT_FALSE(allZero(t.last()));
            // The level analysis overlaps the previous block: the first quiet
            // block still measures as voice.
            t.feed(soft());
            // The hold is 600 ms, or 30 blocks of 20 ms, counted from the last block measured as
            // voice. These 29 pass at full level, the 30th fades, and the one after it is zero.
            for (int i = 1; i <= 29; ++i) {
                t.feed(soft());
                EXPECT_TRUE(t.backend->voiceActivityDetected()) << i;
                EXPECT_GT(tailPeak(t.last(), 100), 0.005f) << i;
            }
            t.feed(soft()); // the hold ends inside this block: a fade to zero
            EXPECT_TRUE(t.backend->voiceActivityDetected());
            EXPECT_GT(headPeak(t.last(), 200), 0.005f);
            EXPECT_LT(tailPeak(t.last(), 20), 0.0005f);
            t.feed(soft());
            EXPECT_FALSE(t.backend->voiceActivityDetected());
            EXPECT_TRUE(allZero(t.last()));
            // One change for opening and one for closing; the hold and the fade must not make the
            // state flicker.
            ASSERT_EQ(vad.count(), 2);
            EXPECT_TRUE(vad.at(0).at(0).toBool());
            EXPECT_FALSE(vad.at(1).at(0).toBool());
        } },
    { "the speech buffer sends zeros three blocks, then lags by three",
        [](ChainTest& t) {
            t.backend->setVadModes(VADDetector::VolumeGate | VADDetector::Hold
                | VADDetector::AdjacentSpeechFramesThreshold | VADDetector::AdjacentSpeechBuffer);
            t.backend->setVadLevel(0.5f);
            // Every block has its own amplitude, 0.1 to 0.8, so an output block shows which input
            // it came from.
            for (int k = 0; k < 8; ++k)
                t.feed(tone(0.1f * float(k + 1), block, 450.0));
            ASSERT_EQ(t.out->count(), 8);
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(allZero(t.at(k))) << k;
            // With a lag of three, output k carries input k - 3, whose amplitude is 0.1 x (k - 2):
            // output 4 peaks at 0.2, the level of input 1. The tolerance of 0.03 is under half a
            // step, so a neighbouring block cannot pass.
            for (int k = 4; k < 8; ++k)
                EXPECT_NEAR(peak(t.at(k).samples), 0.1f * float(k - 2), 0.03f) << k;
        } },
    { "without hold the first quiet block fades out and the next is zero",
        [](ChainTest& t) {
            t.backend->setVadModes(VADDetector::VolumeGate);
            t.backend->setVadLevel(0.7f);
            for (int i = 0; i < 3; ++i)
                t.feed(loud());
            EXPECT_GT(peak(t.last().samples), 0.08f);
            t.feed(soft()); // still measured with the end of the loud block
            // With no hold this is the first block measured as quiet, and it fades to zero within
            // itself instead of being cut off.
            t.feed(soft());
            EXPECT_GT(headPeak(t.last(), 200), 0.005f);
            EXPECT_LT(tailPeak(t.last(), 20), 0.0005f);
            t.feed(soft());
            EXPECT_TRUE(allZero(t.last()));
            EXPECT_FALSE(t.backend->voiceActivityDetected());
        } },
    { "low voice probability lowers the gain to 0.3, one likely block restores it",
        [](ChainTest& t) {
            t.backend->setVadModes(VADDetector::RnnoiseVadProbability);
            // Each block takes two probabilities, one per 480-sample frame: the first block gets
            // 1.0 twice, the next 15 blocks get 0.1, and the last gets 0.2 and 0.6.
            std::vector<float> script { 1.0f, 1.0f };
            script.insert(script.end(), 30, 0.1f);
            script.insert(script.end(), { 0.2f, 0.6f });
            rnnoise_testing::scriptProbabilities(script);
            QSignalSpy amp(t.backend.get(), &BassAudioBackend::microphoneAmpChanged);
            t.feed(loud());
            EXPECT_FLOAT_EQ(t.backend->microphoneAmp(), 1.0f);
            float expected = 1.0f;
            for (int i = 0; i < 15; ++i) {
                t.feed(loud());
                // Each unlikely block multiplies the gain by 0.9 down to a floor of 0.3. Eleven
                // blocks give about 0.314; the twelfth would give 0.282 and is held at 0.3.
                expected = std::max(0.3f, expected * 0.9f);
                EXPECT_NEAR(t.backend->microphoneAmp(), expected, 1e-5f) << i;
            }
            EXPECT_FLOAT_EQ(t.backend->microphoneAmp(), 0.3f);
            const int changes = amp.count();
            t.feed(loud()); // probability 0.6 in its second frame
            EXPECT_FLOAT_EQ(t.backend->microphoneAmp(), 1.0f);
            EXPECT_EQ(amp.count(), changes + 1);
            // The gain returns as a ramp within the block. Going linearly from 0.3 to 1, it is
            // about 0.45 after 200 samples, or 0.045 of the 0.1 tone, and close to full at the
            // end.
            EXPECT_LT(headPeak(t.last(), 200), 0.05f);
            EXPECT_GT(tailPeak(t.last(), 200), 0.08f);
        } },
    { "gain control on scales by 0.7",
        [](ChainTest& t) {
            t.backend->setVadModes({});
            const auto in = tone(0.2f, block, 450.0);
            // Several equal blocks let the chain settle before the last one is kept as the
            // reference; the same number is fed again after the change, so the two can be compared
            // sample by sample.
            for (int i = 0; i < 6; ++i)
                t.feed(in);
            const AudioData plain = t.last();
            // The second controller's flag without its adaptive part: the module
            // leaves the level alone and only the chain's attenuation remains.
            t.backend->processor()->setDebugConfig(
                { { "gain_controller2_enabled", true }, { "gain_controller2_adaptive_digital_enabled", false } });
            ASSERT_TRUE(t.backend->processor()->agcEnabled());
            for (int i = 0; i < 6; ++i)
                t.feed(in);
            const AudioData scaled = t.last();
            // A sample at the 0.2 peak is expected at 0.14; the tolerance covers small differences
            // from the processing.
            for (int i = 0; i < block; ++i)
                ASSERT_NEAR(scaled.samples[i], 0.7f * plain.samples[i], 2e-3f) << i;
        } },
    { "media audio is sent as stereo while the microphone is closed",
        [](ChainTest& t) {
            t.backend->setInputSendEnabled(false);
            // With no microphone open, each full media block drives one run of the chain, so 12
            // pushes give 12 blocks. Sending is off, yet media still goes out: the switch silences
            // the microphone's part only.
            for (int i = 0; i < 12; ++i)
                t.backend->processMediaAudio(media(0.2f, block, 2));
            ASSERT_EQ(t.out->count(), 12);
            const AudioData d = t.last();
            EXPECT_EQ(d.numChannels, 2);
            EXPECT_EQ(d.numFrames(), block);
            EXPECT_FALSE(d.silent);
            EXPECT_GT(peak(d.samples), 0.02f);
        } },
    { "a media block quieter than 1/16384 is not mixed",
        [](ChainTest& t) {
            t.backend->setInputSendEnabled(false);
            // 0.00003 is about half of 1/16384, which is roughly 0.000061. The block still goes
            // out as stereo, but holds only zeros and is marked silent.
            for (int i = 0; i < 12; ++i)
                t.backend->processMediaAudio(media(0.00003f, block, 2));
            ASSERT_EQ(t.out->count(), 12);
            EXPECT_EQ(t.last().numChannels, 2);
            EXPECT_TRUE(allZero(t.last()));
            EXPECT_TRUE(t.last().silent);
        } },
    { "mono media of odd lengths is queued as stereo, the rest carried over",
        [](ChainTest& t) {
            t.backend->setInputSendEnabled(false);
            for (int i = 0; i < 12; ++i)
                t.backend->processMediaAudio(media(0.2f, 1000, 1));
            ASSERT_EQ(t.out->count(), 12); // 12000 frames: twelve whole runs, 480 carried
            const AudioData d = t.last();
            ASSERT_EQ(d.numChannels, 2);
            // Mono input must appear equally in both channels; mixing up frames and samples while
            // queueing would make the pair differ.
            for (int i = 0; i < block; ++i)
                ASSERT_EQ(d.samples[2 * i], d.samples[2 * i + 1]) << i;
            EXPECT_GT(peak(d.samples), 0.02f);
            // These 480 frames complete the 480 carried over, so exactly one more block of 960 is
            // sent.
            t.backend->processMediaAudio(media(0.2f, 480, 1));
            EXPECT_EQ(t.out->count(), 13);
        } },
    { "samples that are not numbers become silence",
        [](ChainTest& t) {
            t.backend->setVadModes({});
            auto in = loud();
            in[5] = std::numeric_limits<float>::quiet_NaN();
            in[6] = std::numeric_limits<float>::infinity();
            in[7] = -std::numeric_limits<float>::infinity();
            // Finite but far beyond full scale, so this sample tests the range limit, not the
            // check for numbers.
            in[8] = 7.0f;
            t.feed(in);
            // Ordinary blocks follow because a single bad value kept in a filter or an overlap
            // buffer would spoil later output too.
            for (int i = 0; i < 20; ++i)
                t.feed(loud());
            for (int k = 0; k < t.out->count(); ++k)
                for (float s : t.at(k).samples)
                    ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 2.0f) << k;
            // Guards against passing by silence: after the bad block the tone must still come
            // through.
            EXPECT_GT(peak(t.last().samples), 0.05f);
        } },
    { "without the volume gate the peak is left as it was",
        [](ChainTest& t) {
            t.backend->setVadModes(VADDetector::VolumeGate);
            t.feed(loud());
            // Two quiet blocks, because the first is still measured together with the end of the
            // loud one. The peak keeps the loud value through both.
            t.feed(soft());
            t.feed(soft());
            const float loudPeak = t.backend->peakLevelDb();
            EXPECT_GT(loudPeak, 5.0f);
            t.backend->setVadModes(VADDetector::Hold);
            // The reset only takes effect at the next measurement. With the volume gate off
            // nothing is measured, so the old peak stays readable until the gate is back.
            t.backend->resetPeakLevel();
            t.feed(soft());
            EXPECT_EQ(t.backend->peakLevelDb(), loudPeak);
            // The reset is still pending: the next measured peak starts afresh.
            t.backend->setVadModes(VADDetector::VolumeGate);
            t.feed(soft());
            // Quiet is about 20 dB below loud, so a fresh peak clears the 10 dB margin easily,
            // while a kept one would not.
            EXPECT_LT(t.backend->peakLevelDb(), loudPeak - 10.0f);
        } },
    { "test mode sends to the test call only",
        [](ChainTest& t) {
            t.backend->setVadModes({});
            QSignalSpy test(t.backend.get(), &BassAudioBackend::testModeAudioDataOut);
            {
                // Test mode lasts as long as this guard. Inside the block audio goes to the test
                // signal as mono and not to the normal one; after it the normal path resumes.
                RefCounterScopedGuard guard(&t.backend->testModeRefCounter, nullptr);
                t.feed(loud());
                EXPECT_EQ(t.out->count(), 0);
                ASSERT_EQ(test.count(), 1);
                EXPECT_EQ(test.last().at(0).value<AudioData>().numChannels, 1);
            }
            t.feed(loud());
            EXPECT_EQ(t.out->count(), 1);
        } },
};

} // namespace

TEST_F(ChainTest, EdgeCases)
{
    for (const auto& c : chainCases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so every case first takes that state down and
        // builds its own. A failed ASSERT returns from its lambda only, and the remaining cases
        // still run.
        TearDown();
        SetUp();
        c.run(*this);
    }
}

TEST_F(ChainTest, RecordCallbacksOfAnyLength)
{
    struct Case {
        std::vector<int> lengths; // samples per callback
        int blocks;
    };
    // Samples left over from one callback wait for the next. For the last case 3840 + 3850 + 950 =
    // 8640 samples, exactly 9 blocks, although the second callback ends 10 samples past a block
    // boundary.
    const Case cases[] = {
        { { 500, 1420 }, 2 },
        { { 100 }, 0 },
        { { 959, 1 }, 1 },
        { { 960 * 5 }, 5 },
        { { 960 * 4, 960 * 4 + 10, 950 }, 9 },
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        backend->setVadModes({});
        int total = 0;
        for (int n : c.lengths) {
            feed(tone(0.1f, n));
            total += n;
        }
        int samples = 0;
        // One emission may carry several blocks, so the samples are added up instead of counting
        // emissions; each emission must still be a whole number of blocks.
        for (int k = 0; k < out->count(); ++k) {
            EXPECT_EQ(at(k).samples.size() % block, 0);
            samples += int(at(k).samples.size());
        }
        EXPECT_EQ(samples, c.blocks * block) << "total " << total;
    }
    // A byte count that is not a whole sample reads only whole samples.
    std::vector<float> s(block, 0.1f);
    // 3837 bytes hold 959 whole samples, and the 3 bytes left over are dropped. The 4 bytes of the
    // next call add one sample and complete the block of 960.
    BassAudioBackend::recordProc(0, s.data(), DWORD(s.size() * sizeof(float) - 3), backend.get());
    BassAudioBackend::recordProc(0, s.data(), 4, backend.get());
    EXPECT_GT(out->count(), 0);
}

TEST_F(ChainTest, ControlsAndTheirRecords)
{
    struct Case {
        float level;
        float db;
    };
    // The level is limited to 0 to 1 and mapped to 70 x level - 50 dB, so 0.5 gives -15. A value
    // of 3 counts as 1 and -1 as 0, while NaN ends at the lowest threshold, -50.
    const Case cases[] = { { 0.5f, -15.0f }, { 0.0f, -50.0f }, { 1.0f, 20.0f }, { 3.0f, 20.0f }, { -1.0f, -50.0f },
        { std::numeric_limits<float>::quiet_NaN(), -50.0f } };
    for (const auto& c : cases) {
        backend->setVadLevel(c.level);
        EXPECT_FLOAT_EQ(backend->vadThresholdDb(), c.db) << c.level;
    }
    LogCapture log;
    QSignalSpy modes(backend.get(), &BassAudioBackend::vadModesChanged);
    backend->setVadModes({});
    // A repeat changes nothing, so it adds neither a record nor a signal; the counts of two below
    // depend on that.
    backend->setVadModes({});
    // 31 sets the five lowest bits, one for each of the five mode names expected in the record.
    backend->setVadModes(VADDetector::Modes(31));
    const auto records = log.withMessage("VAD modes changed to");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].field("modes"), "None");
    EXPECT_EQ(records[1].field("modes"),
        "AdjacentSpeechFramesThreshold,Hold,RnnoiseVadProbability,VolumeGate,AdjacentSpeechBuffer");
    EXPECT_EQ(modes.count(), 2);

    // The compressor addressing: media 0-5, ducking 6-11, output 12-17.
    EXPECT_FLOAT_EQ(backend->getMediaCompressorParameter(1), 0.6f);
    EXPECT_FLOAT_EQ(backend->getMediaCompressorParameter(7), 0.4f);
    EXPECT_FLOAT_EQ(backend->getMediaCompressorParameter(12), 0.96f);
    EXPECT_EQ(backend->getMediaCompressorParameterDisplay(7), "2.000000:1");
    EXPECT_EQ(backend->getMediaCompressorParameterDisplay(17), "0dB");
    // Index 13 is the second parameter of the output group, 12 + 1.
    backend->setMediaCompressorParameter(13, 0.4f);
    EXPECT_FLOAT_EQ(backend->getMediaCompressorParameter(13), 0.4f);
    // 18 is the first index past the last group: the write is ignored, the value reads as 0 and
    // the display is empty.
    backend->setMediaCompressorParameter(18, 0.4f);
    EXPECT_EQ(backend->getMediaCompressorParameter(18), 0.0f);
    EXPECT_TRUE(backend->getMediaCompressorParameterDisplay(18).isEmpty());
    // Unlike the value and the display, the name is still given for an index beyond 17.
    EXPECT_EQ(BassAudioBackend::getMediaCompressorParameterName(22), "Release");
}
