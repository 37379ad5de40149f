// The live streamer end to end: the rendered stage (OpenGL under the test
// display) and a sine streamed to Debian's nginx with its RTMP module on
// loopback, plain and through a TLS front, read back from what nginx
// recorded; a server that dies mid-stream; and the stream key in no log line,
// file or address of the whole run.
#include "capture_media.h"
#include "capture_sources.h"
#include "event_waits.h"
#include "generator_scene.h"
#include "log_capture.h"
#include "nginx_rtmp_peer.h"
#include "scoped_home.h"
#include "stagecapture/ffmpeg_encoder.h"
#include "stagecapture/rtmp_streamer.h"
#include "test_certificate_authority.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace capturetest;
using testsupport::waitUntil;

namespace {

const QString streamKey = QStringLiteral("k3y-Secret-4711");

class NginxStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        LogCapture::instance().clear();
        scene = componentOf(engine, sceneQml);
        ASSERT_TRUE(scene->isReady());
        generator.setSourceComponent(scene.get());
        generator.setFrameSize(QSize(640, 360));
        generator.setActive(true);
        streamer.setVideoFrameSize(QSize(640, 360));
        streamer.setVideoSource(&generator);
        streamer.setAudioSource(&sine);
        streamer.setStreamKey(streamKey);
        sine.start();
    }
    void TearDown() override
    {
        streamer.setActive(false);
        QCoreApplication::processEvents();
        FFmpegEncoder::setCaFileForTesting(QString());
        // The key in no log line of the run, FFmpeg's own messages included.
        for (const CapturedRecord& record : LogCapture::instance().records())
            EXPECT_FALSE(QString::fromStdString(record.text).contains(streamKey)) << record.text;
        // Nor in any file the run wrote below the home (settings included).
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                EXPECT_FALSE(file.readAll().contains(streamKey.toUtf8())) << file.fileName().toStdString();
        }
        EXPECT_FALSE(streamer.rtmpUrl().contains(streamKey));
    }

    testsupport::ScopedHome home;
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> scene;
    QmlMediaGenerator generator;
    SineSource sine;
    RTMPStreamer streamer;
};

TEST_F(NginxStreamTest, FiveSecondsArriveAsH264AndAacAtTheMeasuredBitRate)
{
    NginxRtmpPeer nginx;
    QSignalSpy network(&streamer, &RTMPStreamer::networkStats);
    streamer.setCustomUrl(nginx.url());
    streamer.setActive(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    QElapsedTimer clock;
    clock.start();
    const int firstFrame = generator.frameCount();
    ASSERT_TRUE(waitUntil([&] { return !network.isEmpty(); }, std::chrono::seconds(15)));
    const double seconds = clock.elapsed() / 1000.0;
    const int published = generator.frameCount() - firstFrame;
    streamer.setActive(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::StoppedState);

    const QString recorded = nginx.recording(streamKey);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(recorded).size() > 0; }, std::chrono::seconds(10)))
        << nginx.recordings().join(", ").toStdString() << nginx.errorLog().toStdString();
    runFor(300);
    const FileInfo info = readBack(recorded.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    const StreamInfo* video = info.stream(AVMEDIA_TYPE_VIDEO);
    const StreamInfo* audio = info.stream(AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(video->codec, AV_CODEC_ID_H264);
    EXPECT_EQ(audio->codec, AV_CODEC_ID_AAC);
    EXPECT_NEAR(video->endSeconds, seconds, 0.6);
    // About 150 frames: every frame the renderer published (fewer than 30 a
    // second only where a sanitizer slows it down).
    EXPECT_NEAR(video->packets, published, published * 0.05 + 3);
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's Qt Quick and Qt GUI draw too slowly, and at a rate that
    // changes over the stream, for the floor and for the first statistics pass
    // to stand for the whole stream.
    EXPECT_GE(video->packets, seconds * 30 * 0.5);

    // The bit rate of the first statistics pass against what nginx kept.
    const double recordedRate = QFileInfo(recorded).size() * 8.0 / seconds;
    const int bitrate = network.at(0).at(0).toInt();
    EXPECT_NEAR(bitrate, recordedRate, recordedRate * 0.2) << bitrate << " against " << recordedRate;
#endif
}

TEST_F(NginxStreamTest, RtmpsArrivesOnlyWithTheServersAuthority)
{
    NginxRtmpPeer nginx;
    testsupport::TestCertificateAuthority authority("Stream Test CA");
    const testsupport::IssuedCertificate issued = authority.issue();
    StunnelFront tls(nginx.port(), issued.certificatePem, issued.privateKeyPem);
    QTemporaryDir folder;
    const QString caFile = folder.filePath("ca.pem");
    {
        QFile file(caFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(authority.certificatePem()));
    }
    streamer.setCustomUrl(QStringLiteral("rtmps://127.0.0.1:%1/live").arg(tls.port()));

    // Only the system's authorities: the server is not trusted.
    QSignalSpy initialization(&streamer, &RTMPStreamer::showInitializationErrorMessage);
    streamer.setActive(true);
    ASSERT_TRUE(waitUntil([&] { return !initialization.isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return streamer.streamingState() == QMediaRecorder::StoppedState; }));
    runFor(300);
    EXPECT_TRUE(nginx.recordings().isEmpty()) << nginx.recordings().join(", ").toStdString();
    streamer.setActive(false);
    QCoreApplication::processEvents();

    // With the authority's file: the stream arrives.
    FFmpegEncoder::setCaFileForTesting(caFile);
    streamer.setActive(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    ASSERT_TRUE(waitUntil([&] { return streamer.encodingThreadForTesting().encodedVideoFrames() >= 30; }));
    runFor(500);
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    streamer.setActive(false);
    QCoreApplication::processEvents();
    const QString recorded = nginx.recording(streamKey);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(recorded).size() > 0; }, std::chrono::seconds(10)));
    runFor(300);
    const FileInfo info = readBack(recorded.toStdString());
    ASSERT_TRUE(info.opened) << info.error;
    ASSERT_NE(info.stream(AVMEDIA_TYPE_VIDEO), nullptr);
    EXPECT_GE(info.stream(AVMEDIA_TYPE_VIDEO)->packets, 20);
}

TEST_F(NginxStreamTest, AServerThatDiesMidStreamEndsTheStreamWithoutBlocking)
{
    NginxRtmpPeer nginx;
    QSignalSpy failed(&streamer, &RTMPStreamer::showFrameProcessErrorMessage);
    QSignalSpy unexpected(&streamer, &RTMPStreamer::showUnexpectedStopMessage);
    streamer.setCustomUrl(nginx.url());
    streamer.setActive(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    ASSERT_TRUE(waitUntil([&] { return streamer.encodingThreadForTesting().encodedVideoFrames() >= 30; }));

    nginx.kill();
    // The loop keeps turning (no call blocks) until the stream has ended.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return streamer.streamingState() == QMediaRecorder::StoppedState; },
        std::chrono::seconds(30)));
    // Within three times the frame rate of failed items.
    EXPECT_LE(LogCapture::instance().count("ffmpeg error in write packets"), 90u);
    EXPECT_GE(ticks, int(clock.elapsed() / 50) / 2) << "the loop stood still";
    testsupport::drainEvents(10);
    EXPECT_EQ(failed.size() + unexpected.size(), 1);
    EXPECT_EQ(failed.size(), 1);
}

} // namespace
