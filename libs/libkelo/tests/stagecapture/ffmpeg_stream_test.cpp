// Streaming sessions against real loopback peers: FFmpeg's RTMP listen mode
// receives and decodes what the encoder sends; closed, silent and forbidden
// outputs fail within their bounds; the stream key never reaches the log.
#include "capture_media.h"
#include "log_capture.h"
#include "refusing_port.h"
#include "rtmp_test_listener.h"
#include "stagecapture/ffmpeg_encoder.h"
#include "stagecapture/ffmpeg_log.h"
#include "test_certificate_authority.h"
#include "tls_test_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace capturetest;

namespace {

constexpr int64_t origin = 1767000000000;
const std::string streamKey = "sk-live-4f2a9c7e1b";

class FFmpegStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setupFFmpegLogging();
        setFFmpegLogLevel(flog::INFO);
        FFmpegEncoder::setNetworkTimeoutForTesting(std::chrono::milliseconds(1500));
        LogCapture::instance().clear();
    }
    void TearDown() override
    {
        FFmpegEncoder::setNetworkTimeoutForTesting(std::chrono::milliseconds(10000));
        av_log_set_callback(av_log_default_callback);
    }

    // No record, FFmpeg's own included, shows the key.
    void expectNoKeyInLog()
    {
        for (const auto& record : LogCapture::instance().records())
            EXPECT_EQ(record.text.find(streamKey), std::string::npos) << record.text;
    }
};

TEST_F(FFmpegStreamTest, ListenerReceivesFlv)
{
    RtmpTestListener listener("live/" + streamKey);
    const QSize size(320, 180);
    const auto source = colourBars(size, 0);
    {
        FFmpegEncoder encoder;
        QString url = QString::fromStdString(listener.url());
        ASSERT_TRUE(encoder.initialize(url, true, size.width(), size.height(), 30, 48000, 2, {}));
        EXPECT_EQ(url.toStdString(), listener.url()); // a stream URL is used unchanged
        EXPECT_GT(encoder.bytesWritten(), 0);
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(encoder.encodeMediaFrame(audioItem(1600, 2, int64_t(i) * 1600, origin + i * 33)));
            const auto picture = i == 0 ? source : colourBars(size, i);
            EXPECT_TRUE(encoder.encodeMediaFrame(videoItem(frameOf(picture, size), origin + i * 33)));
        }
        EXPECT_EQ(encoder.videoFrameCount(), 30);
        encoder.finalize();
    }
    const auto result = listener.result();
    ASSERT_TRUE(result.opened) << result.error;
    const StreamInfo* video = result.info.stream(AVMEDIA_TYPE_VIDEO);
    const StreamInfo* audio = result.info.stream(AVMEDIA_TYPE_AUDIO);
    ASSERT_TRUE(video);
    ASSERT_TRUE(audio);
    EXPECT_EQ(video->codec, AV_CODEC_ID_H264);
    EXPECT_TRUE(video->profile == FF_PROFILE_H264_BASELINE || video->profile == FF_PROFILE_H264_CONSTRAINED_BASELINE)
        << video->profile;
    EXPECT_EQ(QSize(video->width, video->height), size);
    EXPECT_EQ(audio->codec, AV_CODEC_ID_AAC);
    EXPECT_EQ(video->packets, 30);
    EXPECT_EQ(result.info.metadata.at("title"), "Corvane video");
    EXPECT_EQ(result.info.metadata.at("comment"), "Live stream from Corvane");
    ASSERT_EQ(result.firstPicture.size, size);
    EXPECT_GE(psnr(result.firstPicture.rgba, source), 35.0);

    const auto started = LogCapture::instance().withMessage("initializing encoder");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].field("url"), "rtmp://127.0.0.1:" + std::to_string(listener.port()) + "/live/...");
    expectNoKeyInLog();
}

TEST_F(FFmpegStreamTest, OutputsThatFail)
{
    testsupport::RefusingPort closed;
    // Accepts in the kernel and never answers the handshake.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int silentPort = ntohs(address.sin_port);

    QTemporaryDir folder;
    const QString fileTarget = folder.filePath(QStringLiteral("stream.flv"));
    struct Row {
        const char* what;
        QString url;
        const char* failure;
    };
    const std::vector<Row> rows {
        { "closed port", QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(closed.port()).arg(streamKey.c_str()),
            "could not open URL" },
        { "silent server", QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(silentPort).arg(streamKey.c_str()),
            "could not open URL" },
        { "file", QStringLiteral("file:") + fileTarget, "could not open URL" },
        { "plain path", fileTarget, "could not open URL" },
        { "blanks", QStringLiteral("rtmp://127.0.0.1:%1/live key/%2").arg(closed.port()).arg(streamKey.c_str()),
            "could not open URL" },
        { "4 KiB", QStringLiteral("rtmp://127.0.0.1:%1/live/").arg(closed.port()) + QString(4096, QLatin1Char('k')),
            "could not open URL" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture::instance().clear();
        FFmpegEncoder encoder;
        QString url = row.url;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(encoder.initialize(url, true, 320, 180, 30, 48000, 2, {}));
        // Within the shortened network time-out, with room for a busy machine.
        EXPECT_LT(timer.elapsed(), 8000);
        const auto failed = LogCapture::instance().withMessage("ffmpeg error in initialize encoder");
        ASSERT_EQ(failed.size(), 1u) << describe(LogCapture::instance().records());
        EXPECT_EQ(failed[0].field("e"), row.failure);
        EXPECT_EQ(encoder.bytesWritten(), 0);
        EXPECT_FALSE(QFile::exists(fileTarget));
        expectNoKeyInLog();
    }
    ::close(silent);
}

// RTMPS checks the server's certificate: signed by a trusted authority and
// issued for the host of the URL.
TEST_F(FFmpegStreamTest, RtmpsChecksTheServer)
{
    testsupport::TestCertificateAuthority authority;
    QTemporaryDir folder;
    const QString caFile = folder.filePath(QStringLiteral("authority.pem"));
    QFile file(caFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(authority.certificatePem().c_str());
    file.close();
    testsupport::CertificateRequest otherName;
    otherName.commonName = "other.example";
    otherName.dnsNames = { "other.example" };
    otherName.ipAddresses = {};

    struct Row {
        const char* what;
        bool trustAuthority;
        bool forThisHost;
        // A refused certificate ends the connection at once; a trusted
        // server is then waited for until the network time-out.
        const char* error;
    };
    const std::vector<Row> rows {
        { "system authorities only", false, true, "Input/output error" },
        { "test authority", true, true, "Connection timed out" },
        { "certificate for another host", true, false, "Input/output error" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture::instance().clear();
        FFmpegEncoder::setCaFileForTesting(row.trustAuthority ? caFile : QString());
        testsupport::TlsTestServer server(authority.issue(row.forThisHost ? testsupport::CertificateRequest {} : otherName));
        FFmpegEncoder encoder;
        QString url = QStringLiteral("rtmps://127.0.0.1:%1/live/%2").arg(server.port()).arg(streamKey.c_str());
        // The server speaks TLS but no RTMP: even a trusted one fails, later.
        EXPECT_FALSE(encoder.initialize(url, true, 320, 180, 30, 48000, 2, {}));
        EXPECT_EQ(server.connections(), 1);
        const auto failed = LogCapture::instance().withMessage("ffmpeg error in initialize encoder");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].field("e"), "could not open URL");
        EXPECT_EQ(failed[0].field("error"), row.error) << describe(LogCapture::instance().records());
        expectNoKeyInLog();
    }
    FFmpegEncoder::setCaFileForTesting(QString());
}

} // namespace
