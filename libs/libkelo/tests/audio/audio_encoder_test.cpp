// The Opus encoder and the audio payload: timestamps and their varint bytes,
// chunking, the single small packet of silence, channel switches, the talking
// hold and pre-coded packets.
#include "audio/audio_encoder.h"
#include "audio/audio_payload.h"
#include "log_capture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <opus.h>

namespace {

// `offset` is the frame at which the signal starts, so consecutive blocks join without a jump:
// block two with offset 960 begins at 0.02 s. Samples are interleaved, frame by frame.
AudioData voice(int frames, int channels = 1, int offset = 0)
{
    AudioData block;
    block.numChannels = channels;
    block.silent = false;
    block.samples.resize(qsizetype(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        const double t = double(f + offset) / 48000.0;
        // A rough vowel: a few harmonics of 140 Hz, with a different shape per channel.
        for (int c = 0; c < channels; ++c) {
            double v = 0;
            // The second channel is shifted up by 13 percent, 158.2 Hz instead of 140, so the two
            // channels differ and a stereo block is not just doubled mono.
            for (int h = 1; h <= 6; ++h)
                v += std::sin(2 * M_PI * 140 * h * t * (1 + 0.13 * c)) / h;
            block.samples[qsizetype(f) * channels + c] = float(0.2 * v);
        }
    }
    return block;
}

// Zero channels give an empty sample list, which the channel test uses as a block that cannot be
// coded.
AudioData silence(int frames, int channels = 1)
{
    AudioData block;
    block.numChannels = channels;
    block.samples.fill(0.0f, qsizetype(frames) * channels);
    return block;
}

// One emitted payload taken apart; `header` holds the raw timestamp bytes, so tests can check the
// encoding as well as the decoded value.
struct Payload {
    std::uint64_t timestamp;
    QByteArray header;
    QByteArray packet;
};

// Reads the spy without emptying it, so each call returns everything since the last `clear()`.
std::vector<Payload> payloads(const QSignalSpy& spy)
{
    std::vector<Payload> out;
    for (const auto& args : spy) {
        const QByteArray bytes = args.at(0).toByteArray();
        const auto view = audio::splitAudioPayload(bytes.constData(), bytes.size());
        // The view points into `bytes`, so the distance to the packet is the length of the
        // timestamp. Both parts are copied below because `bytes` ends with this loop pass.
        const qsizetype headerSize = view.packet - bytes.constData();
        out.push_back({ view.timestamp, bytes.left(headerSize), QByteArray(view.packet, view.packetSize) });
    }
    return out;
}

} // namespace

TEST(AudioEncoderTest, TimestampsFollowTheCodedSamples)
{
    struct Case {
        const char* name;
        std::vector<int> blockFrames;
        std::vector<std::uint64_t> timestamps;
    };
    // Timestamps are in milliseconds and advance by 20 per coded chunk of 960 frames. A block of
    // 1000 frames codes one chunk and drops 40, so the next starts at 20, not 20.8; a block of 500
    // codes none, and the next still starts at 0.
    const Case cases[] = {
        { "three blocks", { 960, 960, 960 }, { 0, 20, 40 } },
        { "two chunks in one block", { 1920 }, { 0, 20 } },
        { "remainder of 40 frames dropped", { 1000, 960 }, { 0, 20 } },
        { "short block codes nothing", { 500, 960 }, { 0 } },
    };
    for (const auto& c : cases) {
        // A fresh encoder per case, because the clock runs on from block to block.
        AudioEncoder encoder(1);
        encoder.setEnabled(true);
        QSignalSpy spy(&encoder, &AudioEncoder::audioDataOut);
        int offset = 0;
        for (int frames : c.blockFrames) {
            encoder.audioDataIn(voice(frames, 1, offset));
            offset += frames;
        }
        const auto out = payloads(spy);
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(out.size(), c.timestamps.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].timestamp, c.timestamps[i]) << c.name;
            EXPECT_EQ(opus_packet_get_nb_samples(reinterpret_cast<const unsigned char*>(out[i].packet.constData()),
                          out[i].packet.size(), 48000),
                960)
                << c.name;
        }
        EXPECT_EQ(out.front().header, QByteArray(1, '\0')) << c.name;
    }
}

TEST(AudioEncoderTest, TimestampAfterThreeSecondsIsTwoVarintBytesAndEnablingRestarts)
{
    AudioEncoder encoder(1);
    encoder.setEnabled(true);
    QSignalSpy spy(&encoder, &AudioEncoder::audioDataOut);
    // 150 blocks of silence: their packets are mostly suppressed, but the clock runs.
    for (int i = 0; i < 150; ++i)
        encoder.audioDataIn(silence(960));
    spy.clear();
    encoder.audioDataIn(voice(960));
    auto out = payloads(spy);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].timestamp, 3000u);
    // 3000 is 23 * 128 + 56. The low seven bits come first with the continuation bit set, 0x38 |
    // 0x80 = 0xB8, followed by 23 = 0x17.
    EXPECT_EQ(out[0].header, QByteArray("\xB8\x17", 2));

    encoder.setEnabled(false);
    spy.clear();
    encoder.audioDataIn(voice(960));
    EXPECT_EQ(spy.count(), 0) << "a disabled encoder codes nothing";
    // Switching on again restarts the clock, so the next packet carries 0 and not 3020.
    encoder.setEnabled(true);
    encoder.audioDataIn(voice(960));
    out = payloads(spy);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].timestamp, 0u);
}

TEST(AudioEncoderTest, SilenceSendsOneSmallPacketUntilSpeechReturns)
{
    AudioEncoder encoder(1);
    encoder.setEnabled(true);
    QSignalSpy spy(&encoder, &AudioEncoder::audioDataOut);
    int offset = 0;
    // Both helpers advance `offset`, so the voice resumes after a pause at the phase it would have
    // had without one.
    auto speak = [&](int blocks) {
        for (int i = 0; i < blocks; ++i, offset += 960)
            encoder.audioDataIn(voice(960, 1, offset));
    };
    auto quiet = [&](int blocks) {
        for (int i = 0; i < blocks; ++i, offset += 960)
            encoder.audioDataIn(silence(960));
    };
    // Opus refreshes its comfort noise with a longer packet now and then during
    // DTX; each of those re-arms the single small packet.
    for (int round = 0; round < 2; ++round) {
        spy.clear();
        speak(10);
        quiet(60);
        const auto out = payloads(spy);
        int small = 0;
        int large = 0;
        bool smallLast = false;
        for (const auto& p : out) {
            // Packets of one or two bytes are what Opus returns when nothing needs to be sent.
            // Only a larger packet may stand between two of them.
            if (p.packet.size() < 3) {
                EXPECT_FALSE(smallLast) << "two small packets in a row, round " << round;
                ++small;
                smallLast = true;
            } else {
                ++large;
                smallLast = false;
            }
        }
        EXPECT_GE(large, 10) << round;
        EXPECT_GE(small, 1) << round;
        // Fewer than 40 packets for 70 blocks: ten for the speech and less than half of the 60
        // silent ones.
        EXPECT_LT(out.size(), 10u + 60u / 2) << "silence must mostly stop sending, round " << round;
    }
}

TEST(AudioEncoderTest, StereoBlockSwitchesTheStateAndMonoSwitchesBack)
{
    AudioEncoder encoder(1);
    encoder.setEnabled(true);
    QSignalSpy spy(&encoder, &AudioEncoder::audioDataOut);
    auto channelsOfLast = [&] {
        const auto out = payloads(spy);
        // The channel count is read from the packet's first byte, so this checks what was really
        // coded, not just what the encoder reports.
        return opus_packet_get_nb_channels(reinterpret_cast<const unsigned char*>(out.back().packet.constData()));
    };
    encoder.audioDataIn(voice(960, 1));
    EXPECT_EQ(channelsOfLast(), 1);
    encoder.audioDataIn(voice(960, 2, 960));
    EXPECT_EQ(encoder.numChannels(), 2);
    EXPECT_EQ(channelsOfLast(), 2);
    encoder.audioDataIn(voice(960, 1, 1920));
    EXPECT_EQ(encoder.numChannels(), 1);
    EXPECT_EQ(channelsOfLast(), 1);
    // The third block still lands at 40 ms, so switching channels does not restart the clock.
    EXPECT_EQ(payloads(spy).back().timestamp, 40u);

    // Counts the codec cannot take are ignored.
    for (int channels : { 0, 3, -1 }) {
        encoder.setNumChannels(channels);
        EXPECT_EQ(encoder.numChannels(), 1) << channels;
    }
    const int before = spy.count();
    // Must neither emit a payload nor cost the encoder its Opus state.
    encoder.audioDataIn(silence(960, 0));
    EXPECT_EQ(spy.count(), before) << "a block without channels codes nothing";
    EXPECT_TRUE(encoder.hasEncoderState());
}

TEST(AudioEncoderTest, TalkingFollowsNonSilentBlocksWithAHold)
{
    AudioEncoder encoder(1);
    QSignalSpy activity(&encoder, &AudioEncoder::audioActivityChanged);

    encoder.audioDataIn(voice(960));
    EXPECT_EQ(activity.count(), 0) << "blocks while disabled neither start nor extend talking";

    encoder.setEnabled(true);
    encoder.audioDataIn(voice(960));
    ASSERT_EQ(activity.count(), 1);
    EXPECT_TRUE(activity.at(0).at(0).toBool());
    // Lets 100 ms of the first hold pass. If the next voiced block did not restart it, talking
    // would end about 150 ms after that block and miss the bound below.
    QTest::qWait(100);
    QElapsedTimer sinceLast;
    encoder.audioDataIn(voice(960));
    sinceLast.start();
    // Silence neither ends talking at once nor extends it; the hold alone decides.
    encoder.audioDataIn(silence(960));
    EXPECT_EQ(activity.count(), 1) << "speech while talking emits nothing new";
    // Runs the event loop, without which the hold's timer could not fire.
    ASSERT_TRUE(activity.wait(2000));
    // One millisecond of slack, because the stopwatch starts only after the block was handled and
    // counts whole milliseconds.
    EXPECT_GE(sinceLast.elapsed(), 249) << "the last non-silent block restarts the 250 ms hold";
    EXPECT_FALSE(activity.last().at(0).toBool());
    EXPECT_FALSE(encoder.talking());
}

TEST(AudioEncoderTest, PreCodedPacketsAreWrappedWithTheirDuration)
{
    LogCapture log;
    int error = 0;
    OpusEncoder* opus = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
    ASSERT_EQ(error, OPUS_OK);
    const AudioData block = voice(1920);
    unsigned char bytes[1500];
    // Makes Opus code all 1920 frames as one 40 ms packet, a length that differs from the
    // encoder's own 20 ms chunks.
    opus_encoder_ctl(opus, OPUS_SET_EXPERT_FRAME_DURATION(OPUS_FRAMESIZE_40_MS));
    const int length = opus_encode_float(opus, block.samples.constData(), 1920, bytes, sizeof bytes);
    opus_encoder_destroy(opus);
    ASSERT_GT(length, 0);
    const QByteArray packet(reinterpret_cast<const char*>(bytes), length);

    AudioEncoder encoder(1); // disabled: the raw path works regardless
    QSignalSpy spy(&encoder, &AudioEncoder::audioDataOut);
    QSignalSpy activity(&encoder, &AudioEncoder::audioActivityChanged);
    encoder.rawOpusDataIn(packet);
    encoder.rawOpusDataIn(QByteArray("\x03", 1)); // code 3 without its frame count byte
    encoder.rawOpusDataIn(QByteArray()); // no TOC byte
    encoder.rawOpusDataIn(packet);
    const auto out = payloads(spy);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].timestamp, 0u);
    EXPECT_EQ(out[0].packet, packet);
    // The step of 40 comes from the duration of the first packet; the two rejected ones in between
    // must not move the clock.
    EXPECT_EQ(out[1].timestamp, 40u);
    EXPECT_EQ(activity.count(), 0);
    EXPECT_EQ(log.withMessage("invalid opus packet").size(), 2u) << "the empty and the truncated packet";
}

TEST(AudioPayloadTest, SplitsTimestampAndPacket)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::uint64_t timestamp;
        // Where the packet starts in `bytes`; -1 means there is no packet and only its size is
        // checked.
        qsizetype packetOffset;
    };
    // A timestamp that is cut off or too long is not consumed: it reads as 0, and the packet
    // starts at the first byte. The largest value takes ten bytes, nine with seven bits each and a
    // last one for bit 63. Lengths are passed explicitly because the bytes may contain zeros.
    const Case cases[] = {
        { "empty", QByteArray(), 0, -1 },
        { "timestamp 0", QByteArray("\x00\xF8\xFF", 3), 0, 1 },
        { "3000", QByteArray("\xB8\x17\x08", 3), 3000, 2 },
        { "varint only", QByteArray("\x14", 1), 20, 1 },
        { "truncated varint", QByteArray("\x80\x80", 2), 0, 0 },
        { "varint of 11 bytes", QByteArray(11, '\x80') + QByteArray(1, '\x01'), 0, 0 },
        { "largest 64-bit", QByteArray(9, '\xFF') + QByteArray("\x01\x0B", 2), ~std::uint64_t(0), 10 },
    };
    for (const auto& c : cases) {
        const auto view = audio::splitAudioPayload(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(view.timestamp, c.timestamp) << c.name;
        if (c.packetOffset < 0) {
            EXPECT_EQ(view.packetSize, 0) << c.name;
            continue;
        }
        EXPECT_EQ(view.packet, c.bytes.constData() + c.packetOffset) << c.name;
        // For "varint only" this is 1 - 1 = 0: a valid timestamp with an empty packet behind it.
        EXPECT_EQ(view.packetSize, c.bytes.size() - c.packetOffset) << c.name;
    }
}
