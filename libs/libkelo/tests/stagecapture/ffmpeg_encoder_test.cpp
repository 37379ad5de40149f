// Recording sessions of the encoder, written into a temporary folder and read
// back with libavformat: streams, timing, metadata and decoded pictures; the
// audio assembly, packet timing, bad input and settings, the encoder choice
// and the codec inventory.
#include "capture_media.h"
#include "log_capture.h"
#include "stagecapture/ffmpeg_encoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace capturetest;

namespace {

constexpr int64_t origin = 1767000000000; // a capture time, in ms

class FFmpegEncoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        LogCapture::instance().clear();
    }
    void TearDown() override { FFmpegEncoder::setVideoCodecCandidatesForTesting(std::nullopt); }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// One recording: |seconds| of moving bars at |size| and |fps|, with a sine
// from |audioDelayMs| on when the session has sound.
struct Recording {
    QSize session { 1280, 720 };
    QSize frames { 1280, 720 };
    int fps = 30;
    double seconds = 3;
    int sampleRate = 48000;
    int64_t audioDelayMs = 0;
    QString name = QStringLiteral("recording");
    QString title;
};

// The source pictures of the last recording that are compared with what it
// decodes to: the first and the middle one.
std::map<int, std::vector<uint8_t>> g_sources;

// Records |r| and returns the written path ("" when the set-up failed).
QString record(FFmpegEncoder& encoder, const QString& folderPath, const Recording& r)
{
    QString url = folderPath + QLatin1Char('/') + r.name;
    if (!encoder.initialize(url, false, r.session.width(), r.session.height(), r.fps, r.sampleRate,
            r.sampleRate ? 2 : 0, r.title))
        return {};
    const int frameCount = int(r.seconds * r.fps);
    const int blockCount = int(r.seconds * 50);
    g_sources.clear();
    int block = 0;
    for (int i = 0; i < frameCount; ++i) {
        const int64_t videoTime = origin + int64_t(i) * 1000 / r.fps;
        // Sound blocks of 20 ms up to this picture's time.
        while (r.sampleRate && block < blockCount && origin + r.audioDelayMs + block * 20 <= videoTime) {
            const int64_t blockTime = origin + r.audioDelayMs + block * 20;
            EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(960, 2, int64_t(block) * 960, blockTime)));
            ++block;
        }
        const auto picture = colourBars(r.frames, i);
        if (i == 0 || i == frameCount / 2)
            g_sources[i] = picture;
        EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(frameOf(picture, r.frames), videoTime))) << i;
    }
    while (r.sampleRate && block < blockCount && r.audioDelayMs + block * 20 < r.seconds * 1000) {
        EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(960, 2, int64_t(block) * 960, origin + r.audioDelayMs + block * 20)));
        ++block;
    }
    encoder.finalize();
    return url;
}

TEST_F(FFmpegEncoderTest, RecordingsReadBack)
{
    struct Row {
        const char* what;
        Recording recording;
        QSize coded;
        int videoPackets;
        bool audio;
        double audioStart;
    };
    Recording standard;
    Recording odd;
    odd.session = odd.frames = QSize(1279, 719);
    odd.seconds = 1;
    odd.name = QStringLiteral("odd");
    Recording extension;
    extension.session = extension.frames = QSize(320, 180);
    extension.seconds = 1;
    extension.name = QStringLiteral("named.mp4");
    Recording silent;
    silent.session = silent.frames = QSize(320, 180);
    silent.seconds = 1;
    silent.sampleRate = 0;
    silent.name = QStringLiteral("silent");
    Recording late;
    late.session = late.frames = QSize(320, 180);
    late.seconds = 2;
    late.audioDelayMs = 1000;
    late.name = QStringLiteral("late");
    const std::vector<Row> rows {
        { "720p with sound", standard, { 1280, 720 }, 90, true, 0 },
        { "odd size", odd, { 1280, 720 }, 30, true, 0 },
        { "path with extension", extension, { 320, 180 }, 30, true, 0 },
        { "no sound", silent, { 320, 180 }, 30, false, 0 },
        { "sound 1 s late", late, { 320, 180 }, 60, true, 1.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FFmpegEncoder encoder;
        const QString url = record(encoder, folder.path(), row.recording);
        ASSERT_FALSE(url.isEmpty());
        EXPECT_TRUE(url.endsWith(row.recording.name + QStringLiteral(".mp4")));
        EXPECT_TRUE(QFile::exists(url));
        const FileInfo info = readBack(url.toStdString());
        ASSERT_TRUE(info.opened) << info.error;
        ASSERT_EQ(info.streams.size(), row.audio ? 2u : 1u);

        const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
        ASSERT_TRUE(video);
        EXPECT_EQ(video->codec, AV_CODEC_ID_H264);
        EXPECT_EQ(QSize(video->width, video->height), row.coded);
        EXPECT_EQ(video->packets, row.videoPackets);
        EXPECT_NEAR(video->startSeconds, 0.0, 0.034);
        EXPECT_EQ(video->metadata.at("handler_name"), "VideoHandler");
        EXPECT_EQ(info.metadata.at("title"), "Corvane video");
        EXPECT_EQ(info.metadata.at("comment"), "Recording from Corvane");
        EXPECT_EQ(info.metadata.at("videosize"),
            QStringLiteral("%1x%2").arg(row.coded.width()).arg(row.coded.height()).toStdString());
        const double frame = 1.0 / row.recording.fps;
        EXPECT_NEAR(info.durationSeconds, row.recording.seconds, frame + 0.001);

        if (row.audio) {
            const StreamInfo* audio = info.stream(AVMEDIA_TYPE_AUDIO);
            ASSERT_TRUE(audio);
            EXPECT_EQ(audio->codec, AV_CODEC_ID_AAC);
            EXPECT_EQ(audio->channels, 2);
            EXPECT_EQ(audio->sampleRate, 48000);
            EXPECT_EQ(audio->metadata.at("handler_name"), "AudioHandler");
            // The first packet carries the encoder's 1024 samples of priming.
            const double priming = row.audioStart > 0 ? 1024.0 / 48000 : 0;
            EXPECT_NEAR(audio->startSeconds, row.audioStart - priming, 0.002);
            EXPECT_GT(audio->packets, 0);
        }

        // The first and a middle picture against their sources.
        const int middle = row.videoPackets / 2;
        const auto pictures = decodePictures(url.toStdString(), { 0, middle });
        ASSERT_EQ(pictures.size(), 2u);
        for (const int index : { 0, middle }) {
            const Picture& picture = pictures.at(index);
            ASSERT_EQ(picture.size, row.coded);
            const auto& source = g_sources.at(index);
            const auto expected = row.recording.frames == row.coded
                ? source
                : scaled(source, row.recording.frames, row.coded);
            EXPECT_GE(psnr(picture.rgba, expected), 35.0) << index;
        }
    }
}

// With the H.264 candidates taken out, a recording is VP9 with its pixel
// format in the stream; a stream still never takes VP9.
TEST_F(FFmpegEncoderTest, Vp9WithoutH264)
{
    std::vector<VideoCodecCandidate> vp9Only;
    for (const auto& candidate : FFmpegEncoder::videoCodecCandidates()) {
        if (candidate.name == "libvpx-vp9")
            vp9Only.push_back(candidate);
    }
    ASSERT_EQ(vp9Only.size(), 1u);
    FFmpegEncoder::setVideoCodecCandidatesForTesting(vp9Only, false);

    FFmpegEncoder encoder;
    Recording r;
    r.session = r.frames = QSize(320, 180);
    r.seconds = 0.5;
    r.name = QStringLiteral("vp9");
    const QString url = record(encoder, folder.path(), r);
    ASSERT_FALSE(url.isEmpty());
    const FileInfo info = readBack(url.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->codec, AV_CODEC_ID_VP9);
    EXPECT_EQ(video->pixelFormat, "yuv420p");
    EXPECT_EQ(video->packets, 15);
    const auto pictures = decodePictures(url.toStdString(), { 0 });
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GE(psnr(pictures.at(0).rgba, g_sources.at(0)), 35.0);

    EXPECT_EQ(FFmpegEncoder::chooseVideoCodec(true).codec, nullptr);
    FFmpegEncoder::setVideoCodecCandidatesForTesting(vp9Only, true);
    const VideoCodecChoice streaming = FFmpegEncoder::chooseVideoCodec(true);
    ASSERT_TRUE(streaming.codec);
    EXPECT_EQ(streaming.codec->id, AV_CODEC_ID_H264);
}

// Without hardware, libx264 is chosen with the mode's options.
TEST_F(FFmpegEncoderTest, EncoderChoiceOptions)
{
    const VideoCodecChoice recording = FFmpegEncoder::chooseVideoCodec(false);
    ASSERT_TRUE(recording.codec);
    EXPECT_STREQ(recording.codec->name, "libx264");
    EXPECT_EQ(recording.pixelFormat, AV_PIX_FMT_YUV420P);
    EXPECT_STREQ(recording.options.get("crf"), "18");
    EXPECT_STREQ(recording.options.get("preset"), "medium");
    EXPECT_EQ(recording.options.get("tune"), nullptr);

    const VideoCodecChoice streaming = FFmpegEncoder::chooseVideoCodec(true);
    ASSERT_TRUE(streaming.codec);
    EXPECT_STREQ(streaming.codec->name, "libx264");
    EXPECT_STREQ(streaming.options.get("preset"), "fast");
    EXPECT_STREQ(streaming.options.get("tune"), "zerolatency");
    EXPECT_STREQ(streaming.options.get("crf"), "21");
}

TEST_F(FFmpegEncoderTest, AudioAssembly)
{
    FFmpegEncoder encoder;
    QString url = path(QStringLiteral("audio"));
    ASSERT_TRUE(encoder.initialize(url, false, 320, 180, 30, 48000, 2, {}));
    EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(960, 2, 0, origin)));
    EXPECT_EQ(encoder.pendingAudioSamples(), 960);
    EXPECT_EQ(encoder.nextAudioPts(), 0);
    EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(960, 2, 960, origin + 20)));
    // The first frame (pts 0) went out; 896 samples wait.
    EXPECT_EQ(encoder.nextAudioPts(), 1024);
    EXPECT_EQ(encoder.pendingAudioSamples(), 896);

    // A remainder that is not a whole sample per channel is dropped.
    MediaFrame ragged = audioItem(100, 2, 0, origin + 40);
    ragged.audioSamples.append(0.25f);
    EXPECT_TRUE(encoder.encodeMediaFrame(ragged));
    EXPECT_EQ(encoder.pendingAudioSamples(), 996);

    // Samples that are not numbers become silence; the encoder takes them.
    MediaFrame bad = audioItem(2048, 2, 0, origin + 60);
    bad.audioSamples[0] = std::numeric_limits<float>::quiet_NaN();
    bad.audioSamples[5] = std::numeric_limits<float>::infinity();
    bad.audioSamples[9] = -std::numeric_limits<float>::infinity();
    EXPECT_TRUE(encoder.encodeMediaFrame(bad));
    EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(4096, 2, 0, origin + 100)));
    encoder.finalize();
    EXPECT_EQ(LogCapture::instance().count("error sending audio frame to encoder"), 0u);
}

TEST(FFmpegEncoderSamples, SixteenBit)
{
    const std::vector<std::pair<float, int>> rows {
        { 1.0f, 32767 },
        { -1.0f, -32768 },
        { 0.5f / 32768, 1 },
        { -0.5f / 32768, -1 },
        { 0.0f, 0 },
        { 2.0f, 32767 },
        { -3.0f, -32768 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 0 },
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(FFmpegEncoder::toSample16(value), expected) << value;
}

TEST_F(FFmpegEncoderTest, PacketTiming)
{
    FFmpegEncoder encoder;
    QString url = path(QStringLiteral("timing"));
    EXPECT_EQ(encoder.bytesWritten(), 0);
    ASSERT_TRUE(encoder.initialize(url, false, 320, 180, 30, 48000, 2, {}));
    EXPECT_GT(encoder.bytesWritten(), 0);
    const QVideoFrame picture = frameOf(colourBars({ 320, 180 }, 0), { 320, 180 });

    // The first sound block sets the origin; a picture 40 ms before it is dropped.
    EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(960, 2, 0, origin)));
    EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin - 40)));
    EXPECT_EQ(LogCapture::instance().count("negative video frame PTS (-40)"), 1u);
    EXPECT_EQ(encoder.videoFrameCount(), 0);

    EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin)));
    EXPECT_EQ(encoder.videoFrameCount(), 1);

    // A picture whose time does not advance is dropped as handled, with one warning.
    EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin)));
    EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin + 33)));
    EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin + 20)));
    EXPECT_EQ(LogCapture::instance().count("video frame time does not advance, dropping frame"), 1u);
    EXPECT_EQ(encoder.videoFrameCount(), 2);

    encoder.finalize();
    EXPECT_EQ(encoder.bytesWritten(), 0);
    EXPECT_EQ(encoder.videoFrameCount(), 0);
    // The first video packet, decoding time 0, was written with 1.
    const auto same = LogCapture::instance().withMessage("current packet dts = last packet dts");
    ASSERT_EQ(same.size(), 1u) << describe(LogCapture::instance().records());
    EXPECT_EQ(same[0].field("dts"), "0");
    const FileInfo info = readBack(url.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 2);

    // After the session items fail; finalize only logs.
    LogCapture::instance().clear();
    EXPECT_FALSE(encoder.encodeMediaFrame(videoItem(picture, origin + 66)));
    EXPECT_FALSE(encoder.encodeMediaFrame(audioItem(960, 2, 0, origin + 66)));
    encoder.finalize();
    EXPECT_EQ(LogCapture::instance().count("encoder not properly initialized for video frame encoding"), 1u);
    EXPECT_EQ(LogCapture::instance().count("encoder not properly initialized for audio encoding"), 1u);
    EXPECT_EQ(LogCapture::instance().count("encoder not initialized, skipping finalize"), 1u);
}

// Without sound for a second after the first picture, the pictures keep their
// own timing and one warning says so.
TEST_F(FFmpegEncoderTest, NoSoundArrives)
{
    FFmpegEncoder encoder;
    QString url = path(QStringLiteral("mute"));
    ASSERT_TRUE(encoder.initialize(url, false, 320, 180, 30, 48000, 2, {}));
    const QVideoFrame picture = frameOf(colourBars({ 320, 180 }, 0), { 320, 180 });
    for (int i = 0; i < 45; ++i)
        EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin + i * 33)));
    encoder.finalize();
    EXPECT_EQ(LogCapture::instance().count(
                  "no audio within 1000 ms of the first video frame, timing from the first video frame"),
        1u);
    const FileInfo info = readBack(url.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 45);
}

TEST_F(FFmpegEncoderTest, BadPictures)
{
    FFmpegEncoder encoder;
    QString url = path(QStringLiteral("bad"));
    ASSERT_TRUE(encoder.initialize(url, false, 320, 180, 30, 0, 0, {}));
    const auto refused = [&](const QVideoFrame& frame) {
        LogCapture::instance().clear();
        const bool result = encoder.encodeMediaFrame(videoItem(frame, origin));
        return !result && LogCapture::instance().count("could not create AVFrame from VideoDataConverter") == 1;
    };
    EXPECT_TRUE(refused(QVideoFrame()));
    EXPECT_TRUE(refused(QVideoFrame(QVideoFrameFormat({ 320, 180 }, QVideoFrameFormat::Format_NV12))));
    EXPECT_TRUE(refused(QVideoFrame(QVideoFrameFormat({ 320, 180 }, QVideoFrameFormat::Format_BGRA8888))));
    EXPECT_TRUE(refused(frameOf(colourBars({ 1, 1 }, 0), { 1, 1 })));

    // Other sizes, odd ones too, are scaled, with one warning.
    LogCapture::instance().clear();
    int64_t time = origin;
    for (const QSize size : { QSize(640, 360), QSize(33, 17), QSize(2, 2), QSize(321, 181) }) {
        EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(frameOf(colourBars(size, 0), size), time += 33))) << size.width();
    }
    EXPECT_EQ(LogCapture::instance().count("video frame size differs from the session's, scaling"), 1u);
    EXPECT_EQ(encoder.videoFrameCount(), 4);
    encoder.finalize();
}

// Every refused set-up leaves the encoder closed.
TEST_F(FFmpegEncoderTest, SessionSettings)
{
    struct Row {
        int width, height, fps, sampleRate, channels;
        QString name;
        bool opens;
        const char* record;
    };
    const QString longName = QString(4096, QLatin1Char('n'));
    const std::vector<Row> rows {
        { 0, 720, 30, 48000, 2, "a", false, "invalid frame dimensions" },
        { 1280, -1, 30, 48000, 2, "a", false, "invalid frame dimensions" },
        { 16384, 16384, 30, 48000, 2, "a", false, "invalid frame dimensions" },
        { 320, 180, 0, 48000, 2, "a", false, "invalid frame rate" },
        { 320, 180, -5, 48000, 2, "a", false, "invalid frame rate" },
        { 320, 180, 30, -1, 2, "a", false, "invalid sample rate" },
        { 320, 180, 30, 48000, -2, "a", false, "invalid number of channels" },
        { 320, 180, 30, 48000, 2, "", false, "URL is empty" },
        { 320, 180, 30, 48000, 2, longName, false, "could not open URL" },
        { 320, 180, 30, 48000, 2, "with blanks in it", true, "encoder initialized successfully" },
        { 320, 180, 1, 48000, 2, "one", true, "encoder initialized successfully" },
        { 320, 180, 1000, 48000, 2, "thousand", true, "encoder initialized successfully" },
        { 1, 1, 30, 48000, 2, "tiny", true, "encoder initialized successfully" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.left(20).toStdString() + " " + std::to_string(row.width));
        LogCapture::instance().clear();
        FFmpegEncoder encoder;
        QString url = row.name.isEmpty() ? QString() : path(row.name);
        EXPECT_EQ(encoder.initialize(url, false, row.width, row.height, row.fps, row.sampleRate, row.channels, {}),
            row.opens);
        bool logged = false;
        for (const auto& record : LogCapture::instance().records())
            logged = logged || record.message == row.record || record.field("e") == row.record;
        EXPECT_TRUE(logged) << describe(LogCapture::instance().records());
        if (!row.opens) {
            EXPECT_EQ(encoder.bytesWritten(), 0);
            EXPECT_FALSE(encoder.encodeMediaFrame(audioItem(960, 2, 0, origin)));
            continue;
        }
        const QSize size((row.width + 1) & ~1, (row.height + 1) & ~1);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(frameOf(colourBars(size, i), size), origin + i * 1000)));
        encoder.finalize();
        EXPECT_TRUE(readBack(url.toStdString()).opened);
    }
}

// A second set-up closes the first session, which stays readable.
TEST_F(FFmpegEncoderTest, SecondInitializeClosesTheFirst)
{
    FFmpegEncoder encoder;
    QString first = path(QStringLiteral("first"));
    ASSERT_TRUE(encoder.initialize(first, false, 320, 180, 30, 0, 0, {}));
    const QVideoFrame picture = frameOf(colourBars({ 320, 180 }, 0), { 320, 180 });
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(picture, origin + i * 33)));
    QString second = path(QStringLiteral("second"));
    ASSERT_TRUE(encoder.initialize(second, false, 320, 180, 30, 0, 0, QStringLiteral("Second")));
    encoder.finalize();
    const FileInfo info = readBack(first.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 5);
    EXPECT_EQ(readBack(second.toStdString()).metadata.at("title"), "Second");
}

TEST_F(FFmpegEncoderTest, Inventory)
{
    FFmpegEncoder::logAvailableCodecs();
    EXPECT_EQ(LogCapture::instance().count("hw accel video encoders detected:"), 0u);
    const auto status = LogCapture::instance().withMessage("codec status");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].field("video_codec_available"), "yes");
    EXPECT_EQ(status[0].field("audio_codec_available"), "yes");
    const auto encoders = LogCapture::instance().withMessage("available video encoders in the current ffmpeg build:");
    ASSERT_EQ(encoders.size(), 1u);
    EXPECT_NE(encoders[0].field("codecs").find("libx264 ("), std::string::npos);
    const auto formats = LogCapture::instance().withMessage("available output formats:");
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_NE(formats[0].field("formats").find("mp4 (MP4 (MPEG-4 Part 14)) [mp4]"), std::string::npos);

    LogCapture::instance().clear();
    FFmpegEncoder::setVideoCodecCandidatesForTesting(std::vector<VideoCodecCandidate> {}, false);
    EXPECT_FALSE(FFmpegEncoder::isVideoCodecAvailable());
    EXPECT_EQ(LogCapture::instance().count("video codec not available"), 1u);
    EXPECT_EQ(LogCapture::instance().count("could not find H.264 encoder"), 1u);
    EXPECT_TRUE(FFmpegEncoder::isAudioCodecAvailable());

    // No encoder: the session fails with the codec missing.
    LogCapture::instance().clear();
    FFmpegEncoder encoder;
    QString url = path(QStringLiteral("none"));
    EXPECT_FALSE(encoder.initialize(url, false, 320, 180, 30, 48000, 2, {}));
    const auto failed = LogCapture::instance().withMessage("ffmpeg error in initialize video encoder");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].field("e"), "could not find the codec");
}

} // namespace
