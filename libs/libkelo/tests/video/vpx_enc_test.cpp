/*
 * Feeds VpxEnc generated pictures with chosen times and checks the returned data, the libvpx
 * configuration and the log; the last test covers the VpxConfig settings object. An encoder keeps
 * its context, frame size and last start time between calls, so the order and times of the frames
 * in a test matter. A new context shows itself as a keyframe with timestamp 0, which is how the
 * tests recognise a restart. Changed settings reach libvpx with the next encoded frame.
 */
#include "log_capture.h"
#include "test_frames.h"
#include "video/vpx_enc.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

using testframes::referencePicture;

namespace {

// A frame of the moving-box picture starting at |start| ms and lasting 33 ms.
QVideoFrame frameAt(QSize size, qint64 start, int number = 0, qint64 duration = 33)
{
    QVideoFrame frame = testframes::frameOf(referencePicture(size, number), QVideoFrameFormat::Format_YUV420P);
    frame.setStartTime(start);
    // A duration of 0 makes the end equal to the start, the case FramesWithoutALaterEndLastOneTick
    // needs.
    frame.setEndTime(start + duration);
    return frame;
}

// |bitrate| is in bits per second, while libvpx counts in kilobits: 500000 becomes 500. The
// constructor throws for a codec it does not support, and that exception passes through here.
std::unique_ptr<VpxEnc> makeEncoder(VideoCodec::Type codec, int bitrate = 500000)
{
    return std::make_unique<VpxEnc>(codec, bitrate, EncoderProperties {});
}

} // namespace

TEST(VpxEnc, FirstFrameCreatesTheContextAndIsAKeyframe)
{
    for (auto codec : { VideoCodec::VP8, VideoCodec::VP9 }) {
        LogCapture log;
        auto encoder = makeEncoder(codec);
        const VideoFrameData first = encoder->encodeFrame(frameAt(QSize(320, 180), 5000));
        ASSERT_FALSE(first.videoData.isEmpty());
        EXPECT_EQ(first.codec, codec);
        EXPECT_TRUE(first.keyframe);
        // Timestamps count from the first frame of the context, not from the frame's own clock:
        // start 5000 gives 0 and start 5033 gives 33.
        EXPECT_EQ(first.timestamp, 0u);
        // Layer 0 is reported even though temporal layers are off.
        EXPECT_EQ(first.temporalLayer, std::optional<uint8_t>(0));
        const auto created = log.withMessage("encoder context recreated due to frame size change");
        ASSERT_EQ(created.size(), 1u);
        // This is how a default QSize prints, meaning that no size had been set before.
        EXPECT_EQ(created[0].field("old"), "QSize[-1x-1]");
        EXPECT_EQ(created[0].field("new"), "QSize[320x180]");

        const VideoFrameData second = encoder->encodeFrame(frameAt(QSize(320, 180), 5033, 1));
        EXPECT_FALSE(second.keyframe);
        EXPECT_EQ(second.timestamp, 33u);
    }
}

TEST(VpxEnc, ASizeSwitchRecreatesTheContextAndRestartsTime)
{
    LogCapture log;
    auto encoder = makeEncoder(VideoCodec::VP8);
    encoder->encodeFrame(frameAt(QSize(640, 480), 1000));
    encoder->encodeFrame(frameAt(QSize(640, 480), 1033, 1));
    const VideoFrameData bigger = encoder->encodeFrame(frameAt(QSize(1280, 720), 1066, 2));
    EXPECT_TRUE(bigger.keyframe);
    EXPECT_EQ(bigger.timestamp, 0u);
    // Going back to the earlier size makes a third context; the first one is not kept for reuse.
    const VideoFrameData back = encoder->encodeFrame(frameAt(QSize(640, 480), 1100, 3));
    EXPECT_TRUE(back.keyframe);
    EXPECT_EQ(back.timestamp, 0u);
    const auto created = log.withMessage("encoder context recreated due to frame size change");
    // One record for the first frame and one for each of the two switches, so created[1] is the
    // change to 1280x720.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[1].field("old"), "QSize[640x480]");
    EXPECT_EQ(created[1].field("new"), "QSize[1280x720]");
}

TEST(VpxEnc, BadFramesGiveEmptyResultsAndTheNextFrameRecovers)
{
    struct Row {
        const char* name;
        QVideoFrame frame;
        // The error expected exactly once, which also tells which check refused the frame.
        const char* message;
    };
    // Chroma planes in YUV420P have half the width and height, hence the refusal of odd sizes.
    // 16384x2 is even and passes that check, but VP8 stores a dimension in 14 bits, at most 16383,
    // so libvpx itself refuses it.
    const Row rows[] = {
        { "odd width", frameAt(QSize(641, 480), 2000), "invalid frame size given to encode" },
        { "odd height", frameAt(QSize(640, 481), 2000), "invalid frame size given to encode" },
        { "invalid frame", QVideoFrame(), "invalid frame size given to encode" },
        { "a size VP8 refuses", frameAt(QSize(16384, 2), 2000), "vpx_codec_enc_init failed" },
    };
    for (const Row& row : rows) {
        LogCapture log;
        auto encoder = makeEncoder(VideoCodec::VP8);
        // Two good frames come first, so the bad one hits a running context. Had that context
        // survived, the frame at 1066 would carry timestamp 66 instead of 0.
        ASSERT_FALSE(encoder->encodeFrame(frameAt(QSize(64, 48), 1000)).videoData.isEmpty());
        ASSERT_FALSE(encoder->encodeFrame(frameAt(QSize(64, 48), 1033, 1)).videoData.isEmpty());
        const VideoFrameData refused = encoder->encodeFrame(row.frame);
        EXPECT_TRUE(refused.videoData.isEmpty()) << row.name;
        // A refused frame returns a result marked Invalid and does not throw, so callers have to
        // look at the data.
        EXPECT_EQ(refused.codec, VideoCodec::Invalid) << row.name;
        const auto errors = log.withMessage(row.message);
        ASSERT_EQ(errors.size(), 1u) << row.name << describe(log.all());
        EXPECT_EQ(errors[0].level, flog::ERRO);
        // The next valid frame opens a new context with a keyframe.
        const VideoFrameData next = encoder->encodeFrame(frameAt(QSize(64, 48), 1066, 2));
        EXPECT_TRUE(next.keyframe) << row.name;
        EXPECT_EQ(next.timestamp, 0u) << row.name;
    }
}

TEST(VpxEnc, TimeRunningBackwardsRestartsTheStream)
{
    LogCapture log;
    auto encoder = makeEncoder(VideoCodec::VP9);
    encoder->encodeFrame(frameAt(QSize(64, 48), 1000));
    encoder->encodeFrame(frameAt(QSize(64, 48), 1033, 1));
    // Compared with the last start, 1033. Kept in the old stream, this frame would lie at 900 -
    // 1000 = -100, which an unsigned timestamp cannot hold.
    const VideoFrameData earlier = encoder->encodeFrame(frameAt(QSize(64, 48), 900, 2));
    EXPECT_TRUE(earlier.keyframe);
    EXPECT_EQ(earlier.timestamp, 0u);
    const auto records = log.withMessage("timing discontinuity detected, destroying encoder");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("frameStart"), "900");
    EXPECT_EQ(records[0].field("lastFrameStart"), "1033");
}

TEST(VpxEnc, ABitrateChangeReconfiguresWithoutAKeyframe)
{
    auto encoder = makeEncoder(VideoCodec::VP8, 500000);
    encoder->encodeFrame(frameAt(QSize(64, 48), 0));
    // In kilobits per second: 500000 / 1000.
    EXPECT_EQ(encoder->encoderConfig().rc_target_bitrate, 500u);
    encoder->setBitratePerSecond(300000);
    EXPECT_EQ(encoder->encoderConfig().rc_target_bitrate, 500u); // applied with the next frame
    const VideoFrameData next = encoder->encodeFrame(frameAt(QSize(64, 48), 33, 1));
    EXPECT_EQ(encoder->encoderConfig().rc_target_bitrate, 300u);
    // The new rate is set on the running context; a new context would have cost a keyframe.
    EXPECT_FALSE(next.keyframe);
    // Division by 1000 turns 1999 and 1000 into 1. The values 999, 0 and -5 come out as 0 and are
    // raised to 1, so the rate does not reach zero.
    for (int low : { 1999, 1000, 999, 0, -5 }) {
        encoder->setBitratePerSecond(low);
        EXPECT_EQ(encoder->bitrateKbps(), 1u) << low;
    }
}

TEST(VpxEnc, TemporalLayers)
{
    VpxConfig::Config layered;
    layered.temporalScalabilityEnabled = true;

    auto vp8 = makeEncoder(VideoCodec::VP8);
    vp8->encodeFrame(frameAt(QSize(64, 48), 0));
    vp8->encodeFrame(frameAt(QSize(64, 48), 33, 1));
    // Layers are switched on while a context is already running, after two ordinary frames.
    vp8->setConfig(layered);
    std::vector<int> layers;
    std::vector<bool> keys;
    qint64 t = 66;
    for (int i = 0; i < 7; ++i, t += 33) {
        // The last argument asks for a keyframe, here on the sixth frame only.
        const VideoFrameData frame = vp8->encodeFrame(frameAt(QSize(64, 48), t, i + 2), i == 5);
        // 99 is not a layer, so a missing value fails the comparison below instead of passing as
        // layer 0.
        layers.push_back(frame.temporalLayer.value_or(99));
        keys.push_back(frame.keyframe);
    }
    // Switching layers on forces a keyframe at layer 0; a requested keyframe
    // (the sixth frame) restarts the pattern.
    EXPECT_EQ(layers, (std::vector<int> { 0, 2, 1, 2, 0, 0, 2 }));
    EXPECT_EQ(keys, (std::vector<bool> { true, false, false, false, false, true, false }));
    EXPECT_EQ(vp8->encoderConfig().ts_number_layers, 3u);
    // The rates are cumulative, each including the layers below it: 40, 60 and 100 percent of 500
    // give 200, 300 and 500.
    EXPECT_EQ(vp8->encoderConfig().ts_target_bitrate[0], 200u);
    EXPECT_EQ(vp8->encoderConfig().ts_target_bitrate[1], 300u);
    EXPECT_EQ(vp8->encoderConfig().ts_target_bitrate[2], 500u);

    LogCapture log;
    auto vp9 = makeEncoder(VideoCodec::VP9);
    // VP9 stays at layer 0 for every frame even with the setting on, and libvpx must not refuse
    // the configuration.
    vp9->setConfig(layered);
    for (int i = 0; i < 6; ++i) {
        const VideoFrameData frame = vp9->encodeFrame(frameAt(QSize(64, 48), 33 * i, i));
        EXPECT_EQ(frame.temporalLayer, std::optional<uint8_t>(0)) << i;
    }
    EXPECT_EQ(log.count("vpx_codec_enc_config_set failed"), 0u) << describe(log.all());
}

TEST(VpxEnc, CpuUsedIsClampedPerCodec)
{
    // VP8 takes 12 and -12 unchanged, while VP9 is held to -8 to 8.
    EXPECT_EQ(VpxEnc::clampToValidCpuUsedValues(VideoCodec::VP8, 12), 12);
    EXPECT_EQ(VpxEnc::clampToValidCpuUsedValues(VideoCodec::VP9, 12), 8);
    EXPECT_EQ(VpxEnc::clampToValidCpuUsedValues(VideoCodec::VP8, -12), -12);
    EXPECT_EQ(VpxEnc::clampToValidCpuUsedValues(VideoCodec::VP9, -12), -8);
    // No range exists for None, so it throws and does not return some default.
    EXPECT_THROW(VpxEnc::clampToValidCpuUsedValues(VideoCodec::None, 1), flog::exception);

    // libvpx takes the clamped values: VP9 would refuse 12.
    for (auto codec : { VideoCodec::VP8, VideoCodec::VP9 }) {
        for (int cpuUsed : { 12, -12 }) {
            LogCapture log;
            auto encoder = makeEncoder(codec);
            // The struct is filled directly, so the setters of VpxConfig do not clamp anything;
            // the encoder has to fit cpuUsed to its codec. Each codec is also handed the settings
            // meant for the other and must accept the configuration without an error.
            VpxConfig::Config config;
            config.cpuUsed = cpuUsed;
            config.sharpness = 7;
            config.vp8ScreenContentMode = VpxConfig::VP8ScreenContentMode_OnAggressively;
            config.vp8NoiseSensitivity = VpxConfig::VP8NoiseSensitivity_Adaptive;
            config.vp9NoiseSensitivity = VpxConfig::VP9NoiseSensitivity_On;
            encoder->setConfig(config);
            EXPECT_FALSE(encoder->encodeFrame(frameAt(QSize(64, 48), 0)).videoData.isEmpty());
            EXPECT_EQ(log.count("received updated VpxConfig"), 1u);
            for (const auto& record : log.all())
                EXPECT_NE(record.level, flog::ERRO) << record.message;
        }
    }
}

TEST(VpxEnc, FramesWithoutALaterEndLastOneTick)
{
    LogCapture log;
    auto encoder = makeEncoder(VideoCodec::VP8);
    // The duration is 0 for these frames. libvpx refuses to encode a picture of duration 0, so the
    // encoder has to pass at least one tick.
    for (qint64 t : { 0, 33, 66 }) {
        QVideoFrame frame = frameAt(QSize(64, 48), t, int(t), 0);
        EXPECT_EQ(frame.endTime(), frame.startTime());
        EXPECT_FALSE(encoder->encodeFrame(frame).videoData.isEmpty()) << t;
    }
    QVideoFrame unstamped = frameAt(QSize(64, 48), 99);
    // An end of -1 lies before the start at 99; the difference of -100 must not reach libvpx,
    // whose duration is unsigned.
    unstamped.setEndTime(-1);
    EXPECT_FALSE(encoder->encodeFrame(unstamped).videoData.isEmpty());
    for (const auto& record : log.all())
        EXPECT_NE(record.level, flog::ERRO) << record.message;
}

TEST(VpxEnc, OtherCodecsAreRefused)
{
    for (auto codec : { VideoCodec::None, VideoCodec::Invalid }) {
        // Caught by hand instead of with EXPECT_THROW, so that the message can be checked. The
        // constructor throws, before any frame is given.
        try {
            makeEncoder(codec);
            FAIL() << "an encoder was made for " << VideoCodec::enumName(codec);
        } catch (const flog::exception& e) {
            EXPECT_STREQ(e.what(), "VpxCodecCtx unsupported codec");
        }
    }
}

TEST(VpxConfig, ValuesAreClampedAndPublishedWhole)
{
    LogCapture log;
    VpxConfig config;
    const VpxConfig::Config defaults;
    EXPECT_EQ(config.config(), defaults);
    EXPECT_FALSE(defaults.temporalScalabilityEnabled);
    EXPECT_EQ(defaults.staticThreshold, 1000);
    EXPECT_EQ(defaults.sharpness, 0);
    EXPECT_EQ(defaults.cpuUsed, 5);

    std::vector<VpxConfig::Config> published;
    // Each signal carries the complete set of values, which lets a listener replace its copy in
    // one step.
    QObject::connect(&config, &VpxConfig::configChanged, [&](const VpxConfig::Config& c) { published.push_back(c); });
    config.setSharpness(9);
    EXPECT_EQ(config.sharpness(), 7);
    ASSERT_EQ(published.size(), 1u);
    // Listeners get the clamped 7, not the 9 that was asked for.
    EXPECT_EQ(published[0].sharpness, 7);
    const auto warning = log.withMessage("sharpness corrected to stay within limits");
    ASSERT_EQ(warning.size(), 1u);
    EXPECT_EQ(warning[0].level, flog::WARN);
    EXPECT_EQ(warning[0].field("incoming"), "9");
    EXPECT_EQ(warning[0].field("min"), "0");
    EXPECT_EQ(warning[0].field("max"), "7");

    config.setCpuUsed(-16);
    // -16 is the lower limit itself and passes without a warning. -20 is corrected to -16 with a
    // warning, but the value stays as it was, so no third signal follows.
    config.setCpuUsed(-20);
    EXPECT_EQ(published.size(), 2u);
    EXPECT_EQ(log.count("cpuUsed corrected to stay within limits"), 1u);
    const auto before = log.all().size();
    // 1000 is already the value, so the call neither logs nor publishes.
    config.setStaticThreshold(1000);
    EXPECT_EQ(log.all().size(), before);
    config.setTemporalScalabilityEnabled(true);
    config.setVp8ScreenContentMode(VpxConfig::VP8ScreenContentMode_On);
    config.setVp8NoiseSensitivity(VpxConfig::VP8NoiseSensitivity_OnYUV);
    config.setVp8NoiseSensitivity(VpxConfig::VP8NoiseSensitivity_OnYUV);
    // Two signals from before plus three real changes; setting OnYUV a second time adds none.
    ASSERT_EQ(published.size(), 5u);
    EXPECT_TRUE(published.back().temporalScalabilityEnabled);
    // Values set earlier are still there in later signals.
    EXPECT_EQ(published.back().cpuUsed, -16);
    EXPECT_EQ(published.back().vp8NoiseSensitivity, VpxConfig::VP8NoiseSensitivity_OnYUV);
}
