// The audio decoder on the null engine with the manual clock and a stepped
// decoder clock: packets per period, the leftover of odd requests, stalls,
// concealment, DTX, depth warnings, mute fades, exact silence, bad payloads,
// stream re-creation and the audio dumps.
#include "audio/audio_decoder.h"
#include "audio/audio_device.h"
#include "audio/audio_encoder.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"
#include "log_capture.h"
#include "transport/utils_protobuf.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <opus.h>
#include <thread>

using namespace audio_engine::testing;

namespace {

// Milliseconds. Atomic because the decoder may read the clock on a thread other than the one that
// steps it, as in the test that pulls from its own engine thread.
std::atomic<qint64> fakeNow { 0 };
qint64 fakeClock() { return fakeNow.load(); }

constexpr DWORD deflt = BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT;

// Mono Opus packets of a voice-like signal, 20 ms each unless asked otherwise.
class PacketMaker {
public:
    // At 48 kHz a millisecond is 48 frames, so 20 ms makes 960 frames a packet, 60 ms 2880 and 120
    // ms 5760.
    explicit PacketMaker(double amplitude = 0.2, int frameMs = 20)
        : m_amplitude(amplitude)
        , m_frames(48 * frameMs)
    {
        int error = 0;
        m_encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
        // For lengths other than 20 ms the encoder is told to take the duration from the frame
        // count given to each encode call.
        opus_encoder_ctl(
            m_encoder, OPUS_SET_EXPERT_FRAME_DURATION(frameMs == 20 ? OPUS_FRAMESIZE_20_MS : OPUS_FRAMESIZE_ARG));
    }
    ~PacketMaker() { opus_encoder_destroy(m_encoder); }

    QByteArray next()
    {
        std::vector<float> pcm(static_cast<std::size_t>(m_frames));
        // The position runs on from packet to packet, so the sine waves join without a jump at
        // packet borders.
        for (int i = 0; i < m_frames; ++i, ++m_position) {
            const double t = double(m_position) / 48000.0;
            pcm[std::size_t(i)]
                = float(m_amplitude * (std::sin(2 * M_PI * 220 * t) + 0.5 * std::sin(2 * M_PI * 660 * t)));
        }
        unsigned char out[4000];
        const int n = opus_encode_float(m_encoder, pcm.data(), m_frames, out, sizeof out);
        return QByteArray(reinterpret_cast<const char*>(out), n);
    }

private:
    OpusEncoder* m_encoder = nullptr;
    double m_amplitude;
    int m_frames;
    long m_position = 0;
};

// Builds what the decoder receives: the timestamp in milliseconds as a varint, directly followed
// by the Opus packet. A varint carries 7 bits a byte, so 100 takes one byte, 580 takes two, and 10
// bytes are enough for any 64-bit value.
QByteArray payload(std::uint64_t timestamp, const QByteArray& packet)
{
    char header[10];
    const int n = internalSerializeVarint(header, sizeof header, timestamp);
    return QByteArray(header, n) + packet;
}

bool allZero(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    to = std::min(to, v.size());
    for (std::size_t i = from; i < to; ++i) {
        if (v[i] != 0.0f)
            return false;
    }
    return true;
}

// A plain sum of squares, not a mean: it grows with the length of the buffer, so thresholds fit
// only the lengths they are used with.
double energy(const std::vector<float>& v)
{
    double e = 0;
    for (float x : v)
        e += double(x) * x;
    return e;
}

// Opens a null output device before each test and replaces the decoder's time source. Two clocks
// are in play: the engine's manual clock, which makes the mixer pull, and the fake decoder clock,
// which the stall and warning timers read. Decoders are locals of the test bodies, so they are
// gone before the backend is released in TearDown.
class AudioDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngine(Backend::Null);
        setNullDevices(false, { { "Mic", "mic", deflt } });
        setNullDevices(true, { { "Speakers", "spk", deflt } });
        setManualClock(true);
        fakeNow.store(0);
        DecoderClock::setSource(&fakeClock);
        backend = std::make_unique<BassAudioBackend>();
        AudioDevice device("spk", "Speakers", false, false, false, nullptr);
        backend->setOutputDevice(&device, true);
        settle();
        ASSERT_NE(backend->outputMixer(), 0u);
    }
    void TearDown() override
    {
        backend.reset();
        // The clock source is global; left in place, it would leave later tests with a time that
        // never moves.
        DecoderClock::setSource(nullptr);
        resetEngine(Backend::Null);
    }
    // A blocking queued call returns only after the handler's thread has worked through what was
    // queued before it. Several rounds, with this thread's events processed before and after, let
    // work that bounces between the two threads finish. The handler must live on another thread,
    // or the blocking call would deadlock.
    void settle()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(
                backend->deviceHandler(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::processEvents();
    }
    // An unmuted decoder with its stream in the output mixer.
    std::unique_ptr<AudioDecoder> playing()
    {
        auto decoder = std::make_unique<AudioDecoder>(false);
        decoder->setMuted(false);
        // The stream is created on a later turn of the event loop, not inside setMuted, so events
        // must run before the handle is checked.
        QCoreApplication::processEvents();
        EXPECT_NE(decoder->stream(), 0u);
        return decoder;
    }
    // Timestamps rise by stepMs per packet, which has to match the packet length of the maker:
    // four 60 ms packets from 0 are stamped 0, 60, 120 and 180.
    void feed(AudioDecoder& decoder, PacketMaker& maker, std::uint64_t from, int count, int stepMs = 20)
    {
        for (int i = 0; i < count; ++i)
            decoder.audioDataIn(payload(from + std::uint64_t(i * stepMs), maker.next()));
    }
    // One engine period of 20 ms, with the decoder clock stepped alike.
    void period(int ms = 20)
    {
        // The decoder clock moves first, so that callbacks run by advanceClock already see the new
        // time.
        fakeNow += ms;
        advanceClock(ms);
    }
    // The stream procedure called directly for |frames| frames.
    std::vector<float> pull(AudioDecoder& decoder, int frames)
    {
        // Time moves by the length of the request in whole milliseconds: 960 frames are 20 ms,
        // 1500 frames 31 ms.
        fakeNow += frames / 48;
        // Stereo, prefilled with ones: zeros found afterwards were written by the stream procedure
        // and are not left over from the allocation.
        std::vector<float> out(std::size_t(frames) * 2, 1.0f);
        AudioDecoder::streamProc(0, out.data(), DWORD(out.size() * sizeof(float)), &decoder);
        return out;
    }

    std::unique_ptr<BassAudioBackend> backend;
};

} // namespace

TEST_F(AudioDecoderTest, EachPeriodTakesOnePacketAndPlaysIt)
{
    auto decoder = playing();
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    PacketMaker maker;
    feed(*decoder, maker, 0, 10);
    EXPECT_EQ(decoder->jitterDepth(), 10);
    // Throws away what the speakers got so far, so that the output taken below belongs to the five
    // periods alone.
    takeNullOutput("spk");
    for (int i = 0; i < 5; ++i)
        period();
    ASSERT_EQ(ticks.count(), 5);
    // The signal's argument tells whether the tick was a loss; with ten packets queued for five
    // periods none may be.
    for (const auto& args : ticks)
        EXPECT_FALSE(args.at(0).toBool());
    EXPECT_EQ(decoder->jitterDepth(), 5);
    const auto out = takeNullOutput("spk");
    EXPECT_GE(out.size(), std::size_t(5 * 960 * 2));
    EXPECT_GT(energy(out), 1.0) << "the decoded signal reaches the speakers";
    EXPECT_EQ(decoder->concealmentCount(), 0);
}

TEST_F(AudioDecoderTest, OddRequestKeepsTheRestOfTheFrame)
{
    auto decoder = playing();
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    PacketMaker maker;
    feed(*decoder, maker, 0, 6);
    auto out = pull(*decoder, 1500);
    EXPECT_EQ(ticks.count(), 2) << "one frame into the buffer, one into the leftover";
    // 1500 frames use the first packet's 960 and 540 of the second, which leaves 960 - 540 = 420.
    EXPECT_EQ(decoder->leftoverFrames(), 420);
    EXPECT_GT(energy(out), 0.1);
    out = pull(*decoder, 420);
    EXPECT_EQ(ticks.count(), 2) << "the leftover alone serves this request";
    EXPECT_EQ(decoder->leftoverFrames(), 0);

    // A 120 ms packet: its 5760 frames go through the leftover.
    PacketMaker longMaker(0.2, 120);
    decoder->audioDataIn(payload(120, longMaker.next()));
    // Six packets were fed and two taken, which leaves four; the long packet makes five.
    ASSERT_EQ(decoder->jitterDepth(), 5);
}

TEST_F(AudioDecoderTest, LongPacketsArePlayedAcrossRequests)
{
    auto decoder = playing();
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    PacketMaker maker(0.2, 60);
    feed(*decoder, maker, 0, 4, 60);
    pull(*decoder, 960);
    EXPECT_EQ(decoder->frameSize(), 2880);
    // The first request takes 960 of the packet's 2880 frames. The next two take the other 1920
    // without touching the jitter buffer, hence the single tick.
    EXPECT_EQ(decoder->leftoverFrames(), 2880 - 960);
    pull(*decoder, 960);
    pull(*decoder, 960);
    EXPECT_EQ(ticks.count(), 1) << "one 60 ms packet serves three 20 ms requests";
    EXPECT_EQ(decoder->leftoverFrames(), 0);
    pull(*decoder, 960);
    EXPECT_EQ(ticks.count(), 2);
    EXPECT_EQ(decoder->concealmentCount(), 0);
}

TEST_F(AudioDecoderTest, StallDrainsTheBacklog)
{
    LogCapture log;
    auto decoder = playing();
    PacketMaker maker;
    feed(*decoder, maker, 0, 10);
    pull(*decoder, 960);
    EXPECT_EQ(decoder->jitterDepth(), 9);
    // Together with the 20 ms that the next pull adds, the gap between two callbacks is 320 ms,
    // which the decoder treats as a stall.
    fakeNow += 300; // the output was blocked
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    pull(*decoder, 960);
    // Nine packets were waiting: draining keeps one, and the same callback plays it. Without the
    // drain, eight would remain and playback would stay that far behind.
    EXPECT_EQ(decoder->jitterDepth(), 0) << "only the kept packet was left, and it played";
    ASSERT_EQ(ticks.count(), 1);
    EXPECT_FALSE(ticks.at(0).at(0).toBool());
    const auto drained = log.withMessage("audio appears to have stalled, draining jitter buffer");
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0].field("oldDepth"), "9");
}

TEST_F(AudioDecoderTest, CallbacksBeforeTheFirstPayloadDoNotRestartTheClock)
{
    auto decoder = playing();
    // Fifteen requests of 20 ms are 300 ms of callbacks with nothing received. They return silence
    // and must not count as activity for stall detection.
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(allZero(pull(*decoder, 960)));
    PacketMaker maker;
    feed(*decoder, maker, 0, 5);
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    pull(*decoder, 960);
    // Five packets are drained to one, which is then played. Had the earlier callbacks restarted
    // the clock, no drain would happen and four would be left.
    EXPECT_EQ(decoder->jitterDepth(), 0) << "300 ms after the reset the first callback drains first";
}

TEST_F(AudioDecoderTest, ConcealmentStopsAfterFiftyFrames)
{
    auto decoder = playing();
    PacketMaker maker;
    // Before anything was decoded the count stands at 50: plain zeros.
    decoder->audioDataIn(payload(40, maker.next()));
    // Starting at the limit means a new decoder gives zeros instead of asking Opus to conceal a
    // signal it has never had. The first decoded packet brings the count to 0.
    EXPECT_EQ(decoder->concealmentCount(), AudioDecoder::concealmentLimit);
    pull(*decoder, 960);
    EXPECT_EQ(decoder->concealmentCount(), 0);
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    for (int i = 0; i < 49; ++i)
        pull(*decoder, 960);
    EXPECT_EQ(decoder->concealmentCount(), 49);
    pull(*decoder, 960);
    EXPECT_EQ(decoder->concealmentCount(), 50);
    // At the limit the decoder stops inventing sound and writes exact zeros, while the count stays
    // at 50 and does not grow further.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(allZero(pull(*decoder, 960))) << i;
    EXPECT_EQ(decoder->concealmentCount(), 50);
    // 49 + 1 + 5 requests without a packet: the silent ones past the limit are still reported as
    // losses.
    ASSERT_EQ(ticks.count(), 55);
    for (const auto& args : ticks)
        EXPECT_TRUE(args.at(0).toBool()) << "losses outside DTX are losses";
}

TEST_F(AudioDecoderTest, DtxPacketTurnsLossesIntoSilence)
{
    LogCapture log;
    auto decoder = playing();
    PacketMaker maker;
    feed(*decoder, maker, 0, 3);
    decoder->audioDataIn(payload(60, QByteArray("\xF8", 1))); // one TOC byte: a 20 ms DTX frame
    // Three voice packets and the DTX frame take one request each, so the buffer is empty when the
    // loop ends.
    for (int i = 0; i < 4; ++i)
        pull(*decoder, 960);
    EXPECT_TRUE(decoder->inDtx());
    QSignalSpy ticks(decoder.get(), &AudioDecoder::jitterBufferTick);
    // 25 requests are 500 ms without a packet. Outside DTX each one would be reported as a loss.
    for (int i = 0; i < 25; ++i)
        pull(*decoder, 960);
    ASSERT_EQ(ticks.count(), 25);
    for (const auto& args : ticks)
        EXPECT_FALSE(args.at(0).toBool()) << "DTX silence is not reported as loss";
    // 380 ms of allowance: the buffer does not count these as losses, so a
    // packet far ahead after them does not resynchronise the buffer.
    // Complexity requests: asked once at most when the library refuses them.
    EXPECT_LE(log.withMessage("opus decoder refuses complexity requests, not asking again").size(), 1u);

    // Speech returns: DTX ends.
    decoder->audioDataIn(payload(580, maker.next()));
    pull(*decoder, 960);
    EXPECT_FALSE(decoder->inDtx());
}

TEST_F(AudioDecoderTest, DepthWarningsAtTwentyThenEveryFiveMore)
{
    auto decoder = playing();
    QSignalSpy warnings(decoder.get(), &AudioDecoder::jitterBufferDepthWarning);
    PacketMaker maker;
    std::uint64_t next = 0;
    // Tops the buffer up to a depth with consecutive timestamps. Each pull takes one packet, so
    // going from 19 to 20 needs two new ones.
    auto putUntil = [&](int depth) {
        while (decoder->jitterDepth() < depth) {
            decoder->audioDataIn(payload(next, maker.next()));
            next += 20;
        }
    };
    putUntil(19);
    pull(*decoder, 960);
    EXPECT_EQ(warnings.count(), 0);
    const int expected[] = { 20, 21, 22, 23, 24, 25 };
    for (int depth : expected) {
        // The depth is judged before the request takes its packet, so refilling to 20 and pulling
        // once reports 20, not 19.
        putUntil(depth);
        pull(*decoder, 960);
    }
    // Depths 21 to 24 stay quiet because they are less than five above the last warning; 25 is the
    // next step.
    ASSERT_EQ(warnings.count(), 2);
    EXPECT_EQ(warnings.at(0).at(0).toInt(), 20);
    EXPECT_EQ(warnings.at(1).at(0).toInt(), 25);
}

TEST_F(AudioDecoderTest, SteadyDepthWarnsAgainAfterThirtySeconds)
{
    auto decoder = playing();
    QSignalSpy warnings(decoder.get(), &AudioDecoder::jitterBufferDepthWarning);
    PacketMaker maker;
    std::uint64_t next = 0;
    auto periodAtDepth = [&](int depth) {
        while (decoder->jitterDepth() < depth) {
            decoder->audioDataIn(payload(next, maker.next()));
            next += 20;
        }
        pull(*decoder, 960);
    };
    periodAtDepth(20);
    ASSERT_EQ(warnings.count(), 1);
    const qint64 warnedAt = fakeNow.load();
    // Held at 20 for just under 30 s: no second warning.
    while (fakeNow.load() + 20 - warnedAt < 30000)
        periodAtDepth(20);
    EXPECT_EQ(warnings.count(), 1);
    periodAtDepth(20);
    ASSERT_EQ(warnings.count(), 2);
    EXPECT_EQ(warnings.at(1).at(0).toInt(), 20);
    // The 30 s start again from that warning.
    periodAtDepth(20);
    EXPECT_EQ(warnings.count(), 2);
}

TEST_F(AudioDecoderTest, QuietFramesAreExactZeros)
{
    auto decoder = playing();
    QSignalSpy present(decoder.get(), &AudioDecoder::audioActivityPresent);
    // The two sines of this maker peak below 1.5e-6. The output must then be exactly 0.0f, not
    // merely tiny, and no activity may be signalled.
    PacketMaker quiet(1e-6);
    feed(*decoder, quiet, 0, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(allZero(pull(*decoder, 960))) << i;
    EXPECT_EQ(present.count(), 0);

    PacketMaker loud;
    feed(*decoder, loud, 100, 3);
    // Activity goes from absent to present once, on the first loud packet, so a single change with
    // the value true is expected.
    QSignalSpy activity(decoder.get(), &AudioDecoder::audioActivityChanged);
    pull(*decoder, 960);
    EXPECT_GT(present.count(), 0);
    ASSERT_EQ(activity.count(), 1);
    EXPECT_TRUE(activity.at(0).at(0).toBool());
}

TEST_F(AudioDecoderTest, MuteFadesOutThenFreesTheStream)
{
    auto decoder = playing();
    QSignalSpy muted(decoder.get(), &AudioDecoder::mutedChanged);
    PacketMaker maker;
    feed(*decoder, maker, 0, 20);
    period();
    // Kept to show that the same stream lives on during the fade, not one that was recreated.
    const HSTREAM stream = decoder->stream();
    decoder->setMuted(true);
    period();
    // Events run before the check, so a mute report that was already queued would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(muted.count(), 0) << "still fading";
    EXPECT_EQ(decoder->stream(), stream);
    period();
    period();
    QCoreApplication::processEvents();
    ASSERT_EQ(muted.count(), 1);
    EXPECT_TRUE(muted.at(0).at(0).toBool());
    EXPECT_EQ(decoder->stream(), 0u);
    // Only the stream is given up; the Opus state survives muting, so payloads are not refused for
    // lack of it.
    EXPECT_TRUE(decoder->hasOpusState());

    // Unmuting without a stream: reported at once, the stream returns next turn.
    decoder->setMuted(false);
    ASSERT_EQ(muted.count(), 2);
    EXPECT_FALSE(muted.at(1).at(0).toBool());
    QCoreApplication::processEvents();
    EXPECT_NE(decoder->stream(), 0u);

    // Muting a decoder that never had a stream reports at once.
    AudioDecoder silent(false);
    QSignalSpy silentMuted(&silent, &AudioDecoder::mutedChanged);
    // No events run between these two calls, so the stream has not been created yet and there is
    // nothing to fade. Both changes are therefore reported immediately.
    silent.setMuted(false);
    silent.setMuted(true);
    EXPECT_EQ(silentMuted.count(), 2);
}

TEST_F(AudioDecoderTest, BadPayloadsAreDropped)
{
    LogCapture log;
    {
        // Muted and never unmuted: no Opus state, nothing is kept.
        AudioDecoder idle(false);
        PacketMaker maker;
        idle.audioDataIn(payload(0, maker.next()));
        EXPECT_EQ(idle.jitterDepth(), 0);
    }
    auto decoder = playing();
    PacketMaker maker;
    struct Case {
        const char* name;
        QByteArray bytes;
        // The depth after this payload, counted over the whole table: the cases share one decoder,
        // so a dropped payload leaves the number where it was.
        int depth;
    };
    const QByteArray good = maker.next();
    // In the first rejected packet, the zero byte is the timestamp and 0xFF the whole Opus packet;
    // its low two bits announce a frame count byte that does not follow. A run of 0x80 never ends
    // a varint, since each byte has the continuation bit set. Its bytes then count as the packet,
    // and 0x80 reads as a header with a single frame.
    const Case cases[] = {
        { "empty", QByteArray(), 0 },
        { "varint only", QByteArray("\x14", 1), 0 },
        { "packet Opus rejects", QByteArray("\x00\xFF", 2), 0 },
        { "above 8 KiB", payload(0, good + QByteArray(9000, '\0')), 0 },
        { "varint of 11 bytes: all of it taken as packet", QByteArray(11, '\x80') + good, 1 },
        { "good", payload(20, good), 2 },
    };
    for (const auto& c : cases) {
        decoder->audioDataIn(c.bytes);
        EXPECT_EQ(decoder->jitterDepth(), c.depth) << c.name;
    }
    EXPECT_EQ(log.withMessage("audio payload too large, dropped").size(), 1u);
    // Two frames announced, an odd byte count: accepted by its header,
    // refused by the decoder, played as silence.
    auto fresh = playing();
    fresh->audioDataIn(payload(0, good));
    fresh->audioDataIn(payload(20, QByteArray("\x01\x00", 2)));
    fresh->audioDataIn(payload(40, maker.next()));
    EXPECT_EQ(fresh->jitterDepth(), 3);
    pull(*fresh, 960);
    EXPECT_TRUE(allZero(pull(*fresh, 960)));
    EXPECT_EQ(log.withMessage("opus decode failed").size(), 1u);
    // A packet that fails to decode is not a missing one: it plays as zeros and does not raise the
    // concealment count. The next good packet then has to sound again.
    EXPECT_EQ(fresh->concealmentCount(), 0);
    EXPECT_FALSE(allZero(pull(*fresh, 960)));
}

TEST_F(AudioDecoderTest, SecondStreamCreationReplacesTheFirst)
{
    auto decoder = playing();
    const HSTREAM first = decoder->stream();
    // A second report of an opened output while a stream exists. The decoder reacts within the
    // emit, so the handle can be read right after it.
    emit backend->outputDeviceStateChanged(audio::Opened);
    const HSTREAM second = decoder->stream();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // If the old stream stayed alive, both could pull from the same decoder and split its packets
    // between them.
    EXPECT_EQ(BASS_ChannelIsActive(first), DWORD(BASS_ACTIVE_STOPPED)) << "the old stream is gone";
    // Losing the device removes the stream and makes no replacement.
    emit backend->outputDeviceStateChanged(audio::DeviceLost);
    EXPECT_EQ(decoder->stream(), 0u);
}

// A participant's decoder may come before the speakers are open (a room
// entered while the output still opens): it waits for them without a fault and
// plays once they are open.
TEST_F(AudioDecoderTest, MadeWhileTheOutputIsClosedItWaitsQuietlyAndPlaysOnceItOpens)
{
    AudioDevice device("spk", "Speakers", false, false, false, nullptr);
    backend->setOutputDevice(&device, false);
    settle();
    ASSERT_EQ(backend->outputMixer(), 0u);
    LogCapture log;
    // playing() expects a stream handle even now: the decoder makes its stream without an output
    // mixer, and the later opening has to get it playing.
    auto decoder = playing();
    EXPECT_TRUE(log.withMessage("BASS channel playback failed for stream decoder").empty());

    backend->setOutputDevice(&device, true);
    settle();
    ASSERT_NE(backend->outputMixer(), 0u);
    PacketMaker maker;
    feed(*decoder, maker, 0, 10);
    takeNullOutput("spk");
    for (int i = 0; i < 5; ++i)
        period();
    EXPECT_GT(energy(takeNullOutput("spk")), 1.0) << "the decoded signal reaches the speakers";
    EXPECT_TRUE(log.withMessage("BASS channel playback failed for stream decoder").empty());
}

TEST_F(AudioDecoderTest, EndToEndThroughTheMixerInOrderAndWithGaps)
{
    // Encoder payloads handed to the decoder as a media stream would.
    AudioEncoder encoder(1);
    encoder.setEnabled(true);
    auto decoder = playing();
    std::vector<QByteArray> payloads;
    QObject::connect(&encoder, &AudioEncoder::audioDataOut, [&](const QByteArray& p) { payloads.push_back(p); });
    AudioData block;
    // Blocks are marked silent by default, so one that holds sound has to say so.
    block.silent = false;
    for (int b = 0; b < 40; ++b) {
        block.samples.resize(960);
        for (int i = 0; i < 960; ++i)
            block.samples[i] = float(0.3 * std::sin(2 * M_PI * 330 * double(b * 960 + i) / 48000.0));
        encoder.audioDataIn(block);
    }
    ASSERT_EQ(payloads.size(), 40u);
    takeNullOutput("spk");
    // In order, two ahead of playback.
    decoder->audioDataIn(payloads[0]);
    decoder->audioDataIn(payloads[1]);
    // One packet in and one period out per turn keeps the lead of two packets. The 18 turns give
    // output frames 0 to 17.
    for (int i = 2; i < 20; ++i) {
        decoder->audioDataIn(payloads[std::size_t(i)]);
        period();
    }
    // Reordered in pairs, every fifth missing.
    for (int i = 20; i < 40; i += 2) {
        if ((i + 1) % 5 != 0)
            decoder->audioDataIn(payloads[std::size_t(i + 1)]);
        if (i % 5 != 0)
            decoder->audioDataIn(payloads[std::size_t(i)]);
        period();
        period();
    }
    const auto out = takeNullOutput("spk");
    // 18 periods in order plus 10 pairs of two periods make 38, each of 960 stereo frames.
    ASSERT_GE(out.size(), std::size_t(38 * 960 * 2));
    // Every 20 ms of the in-order part after the first holds sound.
    for (int f = 1; f < 18; ++f) {
        std::vector<float> part(out.begin() + f * 1920, out.begin() + (f + 1) * 1920);
        EXPECT_GT(energy(part), 1.0) << "frame " << f;
    }
}

TEST_F(AudioDecoderTest, DumpPathsStayInsideTheFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/wave_dumps/room";
    struct Case {
        const char* name;
        QString user;
        QString streamId;
        QString fileName;
    };
    // An empty file name means that only the general rules below are checked. Characters that
    // could leave the folder become underscores one by one: the six in "../../" give six.
    const Case cases[] = {
        { "plain", "Ann", "u1", "Ann-u1-1700000000.wav" },
        { "user name going up", "../x", "u1", "" },
        { "stream id going up", "ann", "../../etc", "ann-______etc-1700000000.wav" },
        { "control characters", "a\tb", "id\n1", "" },
        { "empty stream id", "ann", "", "ann-_-1700000000.wav" },
        { "hundreds of characters", QString(300, 'a'), QString(300, 'b'), "" },
    };
    for (const auto& c : cases) {
        // The stream id is passed before the user, although the file name puts the user first.
        const QString path = AudioDecoder::dumpFilePath(root, c.streamId, c.user, 1700000000);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        const QFileInfo info(path);
        // The file has to lie directly in the root folder, not merely somewhere below it.
        EXPECT_EQ(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(root)) << c.name;
        EXPECT_FALSE(info.fileName().contains('/')) << c.name;
        // At most 100 characters each for user and stream id, two dashes, the ten digits of the
        // time and ".wav": 216 in all.
        EXPECT_LE(info.fileName().size(), 100 + 1 + 100 + 1 + 10 + 4) << c.name;
        if (!c.fileName.isEmpty()) {
            EXPECT_EQ(info.fileName(), c.fileName) << c.name;
        }
        for (QChar ch : info.fileName())
            EXPECT_GE(ch.unicode(), 0x20) << c.name;
    }
}

TEST_F(AudioDecoderTest, OneSecondDumpAndFailures)
{
    LogCapture log;
    QTemporaryDir dir;
    auto decoder = playing();
    decoder->startAudioCapture(dir.path(), "stream-1", "Ann");
#ifndef CORVANE_DEVELOPER_TOOLS
    // A build without the developer tools refuses, says so, and writes nothing.
    EXPECT_FALSE(decoder->dumping());
    EXPECT_EQ(log.withMessage("audio dumps need a build with developer tools").size(), 1u);
    EXPECT_TRUE(log.withMessage("started audio capture").empty());
    period();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
#else
    ASSERT_TRUE(decoder->dumping());
    const auto started = log.withMessage("started audio capture");
    ASSERT_EQ(started.size(), 1u);
    const QString path = QString::fromStdString(started[0].field("path"));
    PacketMaker maker;
    // 55 packets for 50 periods, so the recorded second never runs into missing packets.
    feed(*decoder, maker, 0, 55);
    for (int i = 0; i < 50; ++i)
        period();
    decoder->stopAudioCapture();
    EXPECT_FALSE(decoder->dumping());
    const QStringList files = QDir(dir.path()).entryList({ "*.wav" });
    ASSERT_EQ(files.size(), 1);
    QFile file(dir.filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // One second is 48000 frames of two 4-byte floats, 384000 bytes, after a header of 58 bytes.
    EXPECT_EQ(bytes.size(), 58 + 384000);
    // This is the number of frames recorded, not the sample rate, which a WAV file keeps nearer
    // its start; for one second at 48 kHz the two happen to be equal.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bytes.constData() + 46), 48000u);
    EXPECT_TRUE(files[0].startsWith("Ann-stream-1-"));

    // A folder that cannot be made: ERRO, no writer, playback goes on.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of the requested folder is a regular file, so the folder cannot be created on any
    // platform.
    decoder->startAudioCapture(dir.filePath("blocker/sub"), "s", "u");
    EXPECT_FALSE(decoder->dumping());
    EXPECT_EQ(log.withMessage("failed to open WAV file").size(), 1u);
    period();
#endif
}

TEST_F(AudioDecoderTest, DumpStartAndStopWhileTheEnginePulls)
{
    QTemporaryDir dir;
    auto decoder = playing();
    PacketMaker maker;
    feed(*decoder, maker, 0, 50);
    std::atomic<bool> stop { false };
    std::thread engine([&] {
        while (!stop.load())
            advanceClock(20); // the decoder clock stays still: no stall drains
    });
    for (int i = 0; i < 200; ++i) {
        decoder->startAudioCapture(dir.path(), QString::number(i), "user");
        // Two out of three starts are not followed by a stop, so the next start has to replace a
        // running capture while the engine thread may be writing to it.
        if (i % 3 == 0)
            decoder->stopAudioCapture();
    }
    decoder->stopAudioCapture();
    stop.store(true);
    // Files are read only after the join, when no callback can still hold a writer.
    engine.join();
    for (const QString& name : QDir(dir.path()).entryList({ "*.wav" })) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A capture stopped before any period reached it still leaves a full header, with no
        // samples after it.
        ASSERT_GE(bytes.size(), 58) << qPrintable(name);
        // Every file was closed by its last owner, so its header is complete.
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bytes.constData() + 54), std::uint32_t(bytes.size() - 58))
            << qPrintable(name);
    }
}
