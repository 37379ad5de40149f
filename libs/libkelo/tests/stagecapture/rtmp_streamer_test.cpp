// The live streamer on its own: the addresses it composes, YouTube's
// alternation, the Twitch ingest list from a loopback HTTPS server (and every
// way it can fail), the start checks, the start after a pass of property
// changes, the frame statistics, the tolerance of failed items and the two
// ways a thread that ends on its own is reported. Streams go to FFmpeg's own
// RTMP listener on loopback.
#include "capture_media.h"
#include "capture_sources.h"
#include "event_waits.h"
#include "https_test_server.h"
#include "log_capture.h"
#include "rtmp_test_listener.h"
#include "stagecapture/capture_time.h"
#include "stagecapture/rtmp_streamer.h"
#include "test_certificate_authority.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <gtest/gtest.h>

using namespace capturetest;
using testsupport::waitUntil;

namespace {

// The small picture made in SetUp has this size, and startTo gives the same one to the streamer,
// so that frame and stream agree. A test that configures a streamer by hand and publishes frames
// has to set it as well.
const QSize size(160, 96);

// Makes a loopback HTTPS server with a freshly issued certificate. The streamer's request can only
// succeed because the issuing authority is put into Qt's default trust first.
std::unique_ptr<testsupport::HttpsTestServer> ingestServer()
{
    // A static initializer runs once per process, on the first call, however many servers the
    // tests make later. The trust is therefore in place before the first server exists.
    static const bool trusted = [] {
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
        return true;
    }();
    Q_UNUSED(trusted);
    const testsupport::IssuedCertificate issued = testsupport::programAuthority().issue();
    return std::make_unique<testsupport::HttpsTestServer>(
        QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
}

// Builds the JSON of an ingest list. Each entry also carries a plain address on another host, so a
// reader that took the wrong field would show up in the result. The templates are inserted without
// escaping and must hold no quotes or backslashes.
QByteArray ingestList(const QStringList& secureTemplates)
{
    QByteArray entries;
    for (const QString& t : secureTemplates) {
        if (!entries.isEmpty())
            entries += ',';
        entries += QStringLiteral(R"({"name":"n","url_template":"rtmp://plain.example/app/{stream_key}",)"
                                  R"("url_template_secure":"%1"})")
                       .arg(t)
                       .toUtf8();
    }
    return "{\"ingests\":[" + entries + "]}";
}

// The service address, the time-out and the YouTube position are static in RTMPStreamer and
// outlive a single streamer. The fixture therefore puts them back around the tests, and a test
// only sets what it needs to differ.
class StreamerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        // Without this the YouTube address a test gets would depend on how many selections earlier
        // tests made. The tests below count on the primary address coming first.
        RTMPStreamer::resetEndpointIndexForTesting();
        RTMPStreamer::setIngestTimeoutForTesting(std::chrono::milliseconds(0));
        picture = frameOf(colourBars(size, 0), size);
    }
    void TearDown() override
    {
        gate.open();
        RTMPStreamer::setTwitchIngestServiceForTesting({});
        RTMPStreamer::setIngestTimeoutForTesting(std::chrono::milliseconds(0));
    }
    // Starts a stream of the small picture to |url| with the key |key|.
    void startTo(RTMPStreamer& streamer, const QString& url, const QString& key)
    {
        // The order of these calls is free, because setActive only asks for the start. The checks
        // and the start itself come in a later pass of the event loop, so callers process events
        // before they look at the streaming state.
        streamer.setVideoFrameSize(size);
        streamer.setProvider(RTMPStreamer::Custom);
        streamer.setCustomUrl(url);
        streamer.setStreamKey(key);
        streamer.setVideoSource(&frames);
        streamer.setAudioSource(&sine);
        streamer.setActive(true);
    }
    QVideoFrame frameAt(int64_t startTime)
    {
        QVideoFrame frame = picture;
        frame.setStartTime(startTime);
        return frame;
    }

    // The streamers are locals of the test bodies and are handed pointers to these sources. As
    // members of the fixture the sources outlive them.
    ManualFrameSource frames;
    SineSource sine;
    QVideoFrame picture;
    EncodingWorkerGate gate;
};

TEST_F(StreamerTest, ComposesTheStreamingAddress)
{
    // The order of the YouTube rows matters: each row makes a new streamer, but the alternation
    // goes on across them, so the first gets the primary address and the second the backup. A
    // slash is put before the key only where the address lacks one, an empty key leaves the
    // address as it is, and the last row shows that spaces and slashes in a key are not encoded.
    const struct {
        RTMPStreamer::StreamingProvider provider;
        const char* customUrl;
        const char* key;
        QString expected;
    } rows[] = {
        { RTMPStreamer::YouTube, "", "", RTMPStreamer::youTubePrimaryUrl() },
        { RTMPStreamer::YouTube, "", "K", RTMPStreamer::youTubeBackupUrl() + "/K" },
        { RTMPStreamer::Facebook, "", "", RTMPStreamer::facebookUrl() },
        { RTMPStreamer::Facebook, "", "K", RTMPStreamer::facebookUrl() + "/K" },
        { RTMPStreamer::Localhost, "", "", "rtmp://localhost:1935/live/" },
        { RTMPStreamer::Localhost, "", "K", "rtmp://localhost:1935/live/K" },
        { RTMPStreamer::Custom, "rtmp://host/app/", "K", "rtmp://host/app/K" },
        { RTMPStreamer::Custom, "rtmp://host/app", "K", "rtmp://host/app/K" },
        { RTMPStreamer::Custom, "rtmp://host/app", "", "rtmp://host/app" },
        { RTMPStreamer::Custom, "rtmp://host/app/", "a b/c", "rtmp://host/app/a b/c" },
    };
    for (const auto& row : rows) {
        RTMPStreamer streamer;
        // The custom address is set while Custom is still the selected provider, and it has to
        // survive the detour through Facebook below.
        streamer.setCustomUrl(QString::fromLatin1(row.customUrl));
        streamer.setStreamKey(QString::fromLatin1(row.key));
        if (row.provider == RTMPStreamer::Custom) {
            // The initial provider: a second selection would change nothing.
            streamer.setProvider(RTMPStreamer::Facebook);
        }
        streamer.setProvider(row.provider);
        EXPECT_EQ(streamer.streamingUrl(), row.expected) << row.customUrl << " " << row.key;
        // The address without the key must stay free of it even when a key is set, as streamingUrl
        // is the one that appends it. The second half exempts a custom address that has a capital
        // K of its own.
        EXPECT_FALSE(streamer.rtmpUrl().contains("K") && !QString::fromLatin1(row.customUrl).contains("K"));
    }
    // Every provider's own address is secure, the local one plain.
    EXPECT_TRUE(RTMPStreamer::youTubePrimaryUrl().startsWith("rtmps://"));
    EXPECT_TRUE(RTMPStreamer::youTubeBackupUrl().startsWith("rtmps://"));
    EXPECT_TRUE(RTMPStreamer::facebookUrl().startsWith("rtmps://"));
    // The address ends without a slash, which is why the composed form in the table adds one
    // before the key.
    EXPECT_TRUE(RTMPStreamer::facebookUrl().endsWith(":443/rtmp"));
    EXPECT_TRUE(RTMPStreamer::twitchFallbackUrl().startsWith("rtmps://"));
    EXPECT_TRUE(RTMPStreamer::twitchFallbackUrl().endsWith(":443/app"));
}

TEST_F(StreamerTest, YouTubeAlternatesBetweenPrimaryAndBackup)
{
    RTMPStreamer streamer;
    QSignalSpy providers(&streamer, &RTMPStreamer::providerChanged);
    QStringList seen;
    // Each round selects YouTube anew after leaving it, which moves the alternation on by one. If
    // the repeated selection moved it too, every round would advance by two and all three
    // addresses seen would be the primary one.
    for (int i = 0; i < 3; ++i) {
        streamer.setProvider(RTMPStreamer::YouTube);
        seen << streamer.rtmpUrl();
        streamer.setProvider(RTMPStreamer::YouTube); // again while selected: nothing
        streamer.setProvider(RTMPStreamer::Localhost);
    }
    EXPECT_EQ(seen,
        (QStringList { RTMPStreamer::youTubePrimaryUrl(), RTMPStreamer::youTubeBackupUrl(),
            RTMPStreamer::youTubePrimaryUrl() }));
    // Three rounds with two real changes each, to YouTube and to Localhost. The repeated
    // selections announce nothing.
    EXPECT_EQ(providers.size(), 6);
}

TEST_F(StreamerTest, TwitchTakesTheSecondSecureIngestWithoutTheKeyPlaceholder)
{
    auto server = ingestServer();
    // Three entries, so that the second can be told from both the first and the last.
    server->setResource("/ingests",
        ingestList({ "rtmps://one.example:443/app/{stream_key}", "rtmps://two.example:443/app/{stream_key}",
            "rtmps://three.example:443/app/{stream_key}" }));
    // This has to come before the provider is selected, because the selection itself sends the
    // request.
    RTMPStreamer::setTwitchIngestServiceForTesting(server->url(""));
    RTMPStreamer streamer;
    QSignalSpy urls(&streamer, &RTMPStreamer::rtmpUrlChanged);
    streamer.setProvider(RTMPStreamer::Twitch);
    EXPECT_TRUE(streamer.ingestRequestRunning());
    ASSERT_TRUE(waitUntil([&] { return !streamer.ingestRequestRunning(); }));
    // Only the placeholder is cut off. The slash before it stays, so the key is appended further
    // down without a second one.
    EXPECT_EQ(streamer.rtmpUrl(), "rtmps://two.example:443/app/");
    EXPECT_EQ(urls.size(), 1);
    streamer.setStreamKey("K");
    EXPECT_EQ(streamer.streamingUrl(), "rtmps://two.example:443/app/K");
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).path, "/ingests");
    EXPECT_EQ(requests.at(0).header("User-Agent"), "corvane-RTMP-Client/1.0");
}

TEST_F(StreamerTest, AnUnusableIngestListFallsBack)
{
    const QByteArray big = "{\"ingests\":[],\"pad\":\"" + QByteArray(1024 * 1024 + 10, 'x') + "\"}";
    const struct {
        const char* name;
        QByteArray body;
        int status;
        bool redirect;
    } rows[] = {
        { "not JSON", "<html>", 200, false },
        { "no ingests", "{\"other\":[]}", 200, false },
        { "ingests not an array", "{\"ingests\":{}}", 200, false },
        { "entries without templates", "{\"ingests\":[{\"name\":\"n\"},3,\"s\"]}", 200, false },
        { "templates without the key", ingestList({ "rtmps://a.example/app/" }), 200, false },
        { "plain schemes only", ingestList({ "rtmp://a.example/app/{stream_key}" }), 200, false },
        { "over 1 MiB", big, 200, false },
        { "HTTP 500", "", 500, false },
        { "a redirect elsewhere", "", 302, true },
    };
    for (const auto& row : rows) {
        // A new server per row starts with no requests, so the count at the end of the loop
        // belongs to this row alone.
        auto server = ingestServer();
        // The redirect is asked for first because its row also has a status other than 200 and
        // would otherwise take the branch below, which sets no target. Names under .invalid never
        // resolve, so a followed redirect could not bring a list.
        if (row.redirect)
            server->setRedirect("/ingests", "https://elsewhere.invalid/ingests");
        else if (row.status != 200)
            server->setStatus("/ingests", row.status);
        else
            server->setResource("/ingests", row.body);
        RTMPStreamer::setTwitchIngestServiceForTesting(server->url(""));
        RTMPStreamer streamer;
        streamer.setProvider(RTMPStreamer::Twitch);
        ASSERT_TRUE(waitUntil([&] { return !streamer.ingestRequestRunning(); })) << row.name;
        EXPECT_EQ(streamer.rtmpUrl(), RTMPStreamer::twitchFallbackUrl()) << row.name;
        // One request and no more: an unusable answer leads straight to the fallback address,
        // without a second try.
        EXPECT_EQ(server->requestCount("GET", "/ingests"), 1) << row.name;
    }
}

TEST_F(StreamerTest, NoAnswerFallsBackAfterTheTimeOutWithoutBlocking)
{
    auto server = ingestServer();
    server->setNoAnswer("/ingests");
    RTMPStreamer::setTwitchIngestServiceForTesting(server->url(""));
    RTMPStreamer::setIngestTimeoutForTesting(std::chrono::milliseconds(600));
    RTMPStreamer streamer;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    streamer.setProvider(RTMPStreamer::Twitch);
    // setProvider returned at once: the answer is awaited in the event loop.
    EXPECT_TRUE(streamer.rtmpUrl().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !streamer.ingestRequestRunning(); }));
    EXPECT_EQ(streamer.rtmpUrl(), RTMPStreamer::twitchFallbackUrl());
    // At 20 ms a tick, a request that runs for 600 ms leaves room for about 30. Half of that
    // allows for a slow machine, while a blocking wait would leave the count near zero.
    EXPECT_GE(ticks, 15) << "the timer stood still while the request ran";
}

TEST_F(StreamerTest, AnIngestListForAProviderLeftIsIgnored)
{
    auto server = ingestServer();
    server->setNoAnswer("/ingests");
    RTMPStreamer::setTwitchIngestServiceForTesting(server->url(""));
    RTMPStreamer::setIngestTimeoutForTesting(std::chrono::milliseconds(300));
    RTMPStreamer streamer;
    streamer.setProvider(RTMPStreamer::Twitch);
    streamer.setProvider(RTMPStreamer::Localhost);
    // Leaving the provider ends the request at once, not only when its time-out comes.
    EXPECT_FALSE(streamer.ingestRequestRunning());
    // The condition is never true, so this just runs the event loop for 600 ms, twice the
    // time-out. A late handler of the abandoned request would have replaced the address with
    // Twitch's fallback by then.
    waitUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(streamer.rtmpUrl(), RTMPStreamer::localhostUrl());
}

TEST_F(StreamerTest, AStartThatComesDuringTheIngestRequestFollowsIt)
{
    // The list names a secure server on a closed loopback port: the start is
    // made to it once the list is in, and its connection fails.
    auto server = ingestServer();
    const int closed = freeLoopbackPort();
    // With a single usable entry there is no second one to prefer, and the first is taken.
    server->setResource("/ingests", ingestList({ QStringLiteral("rtmps://127.0.0.1:%1/app/{stream_key}").arg(closed) }));
    RTMPStreamer::setTwitchIngestServiceForTesting(server->url(""));
    RTMPStreamer streamer;
    QSignalSpy states(&streamer, &RTMPStreamer::streamingStateChanged);
    QSignalSpy errors(&streamer, &RTMPStreamer::error);
    streamer.setProvider(RTMPStreamer::Twitch);
    streamer.setStreamKey("K");
    streamer.setVideoSource(&frames);
    streamer.setAudioSource(&sine);
    streamer.setActive(true);
    QCoreApplication::processEvents();
    // In the other tests one pass of the event loop is enough for the start. Here the running
    // request holds it back, although the key and both sources are already set.
    EXPECT_EQ(states.size(), 0) << "started before the ingest address was known";
    // Two changes are expected, to recording and back to stopped. Recording is announced before
    // the connection is known to work, so even a failing start goes through it.
    ASSERT_TRUE(waitUntil([&] { return states.size() >= 2; }));
    EXPECT_EQ(states.at(0).at(0).value<QMediaRecorder::RecorderState>(), QMediaRecorder::RecordingState);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to initialize encoder");
    EXPECT_EQ(LogCapture::instance().count("using RTMPS connection"), 1u);
}

TEST_F(StreamerTest, StartChecksRefuseWithTheirMessages)
{
    // No row sets a key or a custom address. For Custom both are therefore missing, and the
    // message names the address.
    const struct {
        RTMPStreamer::StreamingProvider provider;
        const char* message;
    } rows[] = {
        { RTMPStreamer::Facebook, "stream key is required for selected platform." },
        { RTMPStreamer::YouTube, "stream key is required for selected platform." },
        { RTMPStreamer::Custom, "custom URL is empty" },
    };
    for (const auto& row : rows) {
        RTMPStreamer streamer;
        QSignalSpy errors(&streamer, &RTMPStreamer::error);
        QSignalSpy states(&streamer, &RTMPStreamer::streamingStateChanged);
        // Custom is what a new streamer starts with, so another provider is selected first to make
        // its selection a real change.
        if (row.provider == RTMPStreamer::Custom)
            streamer.setProvider(RTMPStreamer::Localhost);
        streamer.setProvider(row.provider);
        streamer.setVideoSource(&frames);
        streamer.setAudioSource(&sine);
        streamer.setActive(true);
        testsupport::drainEvents(5);
        // Exactly one error and no state change: these refusals come before the stream is ever
        // announced as recording.
        ASSERT_EQ(errors.size(), 1) << row.message;
        EXPECT_EQ(errors.at(0).at(0).toString(), row.message);
        EXPECT_EQ(states.size(), 0);
    }
    // One and six channels are refused as sound sources.
    RTMPStreamer streamer;
    SineSource mono(1), six(6);
    streamer.setAudioSource(&mono);
    streamer.setAudioSource(&six);
    EXPECT_EQ(streamer.audioSource(), nullptr);
    // Another scheme in the custom address: the encoder's list refuses it.
    QSignalSpy errors(&streamer, &RTMPStreamer::error);
    QSignalSpy initialization(&streamer, &RTMPStreamer::showInitializationErrorMessage);
    // A file address is not empty and has a key, so it passes the start checks. The refusal comes
    // only when the encoder is set up, which is why it is waited for and also raises the message
    // on initialization.
    startTo(streamer, "file:///tmp/out", "K");
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.at(0).at(0).toString(), "failed to initialize encoder");
    EXPECT_EQ(initialization.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return streamer.streamingState() == QMediaRecorder::StoppedState; }));
}

TEST_F(StreamerTest, PropertiesSetInAnyOrderStartOneStreamToTheRightAddress)
{
    RtmpTestListener listener("live/order-key");
    RTMPStreamer streamer;
    QSignalSpy states(&streamer, &RTMPStreamer::streamingStateChanged);
    // The order QML may take: active and sources before the address and key.
    streamer.setActive(true);
    streamer.setAudioSource(&sine);
    streamer.setVideoSource(&frames);
    streamer.setVideoFrameSize(size);
    streamer.setCustomUrl(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(listener.port()));
    streamer.setStreamKey("order-key");
    QCoreApplication::processEvents();
    // One change to recording, although every setter came after the activation: the changes of one
    // pass are gathered into a single start.
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    const int64_t t0 = stagecapture::captureTimeMs();
    for (int i = 0; i < 20; ++i) {
        frames.publish(frameAt(t0 + i * 33));
        sine.sendBlock();
    }
    waitUntil([&] { return streamer.encodingThreadForTesting().encodedVideoFrames() >= 20; });
    streamer.setActive(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::StoppedState);
    const auto result = listener.result();
    EXPECT_TRUE(result.opened) << result.error;
    EXPECT_EQ(states.size(), 2);
}

TEST_F(StreamerTest, FrameGapsWarnAndTheDropCountGrowsPerStream)
{
    RtmpTestListener listener("live/gaps");
    RTMPStreamer streamer;
    startTo(streamer, QStringLiteral("rtmp://127.0.0.1:%1/live").arg(listener.port()), "gaps");
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    const int64_t t0 = stagecapture::captureTimeMs();
    frames.publish(frameAt(t0));
    frames.publish(frameAt(t0 + 33));
    frames.publish(frameAt(t0 + 99)); // 66 ms: not yet twice 33
    // A gap has to be longer than twice the interval of 33 ms to warn. Exactly 66 ms does not
    // count, and the 67 ms below is the shortest gap that does.
    EXPECT_EQ(LogCapture::instance().count("source frame delay detected:"), 0u);
    frames.publish(frameAt(t0 + 166)); // 67 ms
    EXPECT_EQ(LogCapture::instance().count("source frame delay detected:"), 1u);

    // Half the frame rate for over five seconds: frames are missing.
    QSignalSpy drops(&streamer, &RTMPStreamer::frameDropCountChanged);
    QSignalSpy stats(&streamer, &RTMPStreamer::frameStats);
    int64_t t = t0 + 200;
    QElapsedTimer clock;
    clock.start();
    // The waits take real time: a frame every 66 ms is about 15 a second, so some 75 of the 150
    // expected in five seconds are missing, well above the 30 asked for below. The limit of 9 s
    // lets a missing statistics pass fail the assertion after the loop instead of looping forever.
    while (stats.isEmpty() && clock.elapsed() < 9000) {
        waitUntil([] { return false; }, std::chrono::milliseconds(66));
        frames.publish(frameAt(t += 66));
        sine.sendBlock();
        sine.sendBlock();
        sine.sendBlock();
    }
    ASSERT_FALSE(stats.isEmpty());
    EXPECT_GT(streamer.frameDropCount(), 30);
    const int dropped = streamer.frameDropCount();
    // The fourth argument of frameStats carries the same count as the property.
    EXPECT_EQ(stats.at(0).at(3).toInt(), dropped);
    streamer.setActive(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(streamer.frameDropCount(), dropped) << "the count stays until the next stream";
    listener.result();

    // The second stream gets a listener of its own on another port. The key stays set from the
    // first stream, so only the address has to change.
    RtmpTestListener next("live/gaps");
    streamer.setCustomUrl(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(next.port()));
    streamer.setActive(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    // The count goes back to zero with the start of a stream, not with the end of the one before.
    EXPECT_EQ(streamer.frameDropCount(), 0);
    streamer.setActive(false);
    QCoreApplication::processEvents();
}

TEST_F(StreamerTest, AnAudioSourceDestroyedMidStreamLeavesThePicture)
{
    RtmpTestListener listener("live/doomed");
    RTMPStreamer streamer;
    // Held by pointer so that the test can destroy the source while the streamer is still using
    // it.
    auto doomed = std::make_unique<SineSource>();
    streamer.setVideoFrameSize(size);
    streamer.setCustomUrl(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(listener.port()));
    streamer.setStreamKey("doomed");
    streamer.setVideoSource(&frames);
    streamer.setAudioSource(doomed.get());
    streamer.setActive(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    QSignalSpy sources(&streamer, &RTMPStreamer::audioSourceChanged);
    doomed.reset();
    // The streamer lets go of the source during its destruction. No event is processed in between,
    // so nobody can read a dangling pointer from the property.
    EXPECT_EQ(streamer.audioSource(), nullptr);
    EXPECT_EQ(sources.size(), 1);
    // Gives a queued stop or restart the chance to run before the state is checked.
    testsupport::drainEvents(5);
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    const int64_t t0 = stagecapture::captureTimeMs();
    for (int i = 0; i < 10; ++i)
        frames.publish(frameAt(t0 + i * 33));
    // No sound block was ever sent in this stream, so the encoding of the picture must not wait
    // for one.
    EXPECT_TRUE(waitUntil([&] { return streamer.encodingThreadForTesting().encodedVideoFrames() >= 10; }));
    streamer.setActive(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::StoppedState);
    listener.result();
}

TEST(StreamerJitter, IsThePopulationDeviationInWholeMilliseconds)
{
    // No gap or a single one has no spread and gives 0.
    EXPECT_EQ(RTMPStreamer::jitterOf({}), 0);
    EXPECT_EQ(RTMPStreamer::jitterOf({ 33 }), 0);
    EXPECT_EQ(RTMPStreamer::jitterOf({ 33, 33, 33, 33 }), 0);
    // The mean is 33 and every value is 3 away from it: the variance is 36 / 4 = 9 and its root 3.
    EXPECT_EQ(RTMPStreamer::jitterOf({ 30, 36, 30, 36 }), 3);
    // The mean is 30 and both values are 20 away. Dividing by one less than the count, as for a
    // sample, would give 28, so this row settles which deviation is meant.
    EXPECT_EQ(RTMPStreamer::jitterOf({ 10, 50 }), 20);
    // Deviation 4.5: cut, not rounded.
    EXPECT_EQ(RTMPStreamer::jitterOf({ 28, 37 }), 4);
}

// Counts the thread's item reports as they arrive here, behind the streamer's own.
struct ProcessedCounter {
    explicit ProcessedCounter(EncodingThread& thread)
    {
        // The signal comes from the worker, and the queued connection runs the lambda in the
        // thread of the context object, so the count needs no lock. The lambda holds the address
        // of this object, which must therefore stay where it was made.
        QObject::connect(&thread, &EncodingThread::frameProcessed, &context, [this](bool) { ++count; },
            Qt::QueuedConnection);
    }
    QObject context;
    int count = 0;
};

TEST_F(StreamerTest, ARunOfThreeTimesTheFrameRateFailedItemsEndsTheStream)
{
    RtmpTestListener listener("live/failing");
    RTMPStreamer streamer;
    EncodingThread& thread = streamer.encodingThreadForTesting();
    // Held before the start, so the worker cannot get past an item until the test allows it.
    gate.holdItems();
    thread.setWorkerGateForTesting(&gate);
    QSignalSpy failed(&streamer, &RTMPStreamer::showFrameProcessErrorMessage);
    startTo(streamer, QStringLiteral("rtmp://127.0.0.1:%1/live").arg(listener.port()), "failing");
    QCoreApplication::processEvents();
    ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    ASSERT_TRUE(gate.waitForWorkerAtItem(20000));
    // Made after the start, so that the streamer's own connection comes first. Once the count
    // reaches a number, the streamer has already dealt with that many reports.
    ProcessedCounter processed(thread);

    // 50 failures, one success, 89 failures: still streaming.
    thread.setFailItemsForTesting(true);
    // The blocks pile up while the worker is held. Such a batch has to stay within
    // EncodingThread::maxQueuedAudioBlocks, because an overflowing queue would end the stream for
    // another reason.
    for (int i = 0; i < 50; ++i)
        sine.sendBlock();
    gate.allowItems(50);
    ASSERT_TRUE(waitUntil([&] { return processed.count == 50; }));
    // Switched only after all 50 reports are in; earlier, some of the items meant to fail could
    // have succeeded.
    thread.setFailItemsForTesting(false);
    sine.sendBlock();
    gate.allowItems(1);
    // This success sets the run of failures back to zero. Without it the next batch would bring
    // the run to 50 + 89 = 139, far past the limit of 3 * 30 = 90.
    ASSERT_TRUE(waitUntil([&] { return processed.count == 51; }));
    thread.setFailItemsForTesting(true);
    // All 90 are queued but only 89 let through. The last one waits at the gate, which pins the
    // limit down to the single item.
    for (int i = 0; i < 90; ++i)
        sine.sendBlock();
    gate.allowItems(89);
    ASSERT_TRUE(waitUntil([&] { return processed.count == 140; }));
    EXPECT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
    EXPECT_EQ(failed.size(), 0);

    // The 90th in a row ends it (the gate opens so that the stop can finish).
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return streamer.streamingState() == QMediaRecorder::StoppedState; }));
    testsupport::drainEvents(10);
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(LogCapture::instance().count("streaming connection failed after multiple write failures"), 1u);
    listener.result();
}

TEST_F(StreamerTest, AThreadEndingOnItsOwnIsReportedByWhetherVideoWentOut)
{
    for (const bool videoFirst : { false, true }) {
        RtmpTestListener listener("live/ending");
        RTMPStreamer streamer;
        EncodingThread& thread = streamer.encodingThreadForTesting();
        EncodingWorkerGate held;
        thread.setWorkerGateForTesting(&held);
        QSignalSpy failed(&streamer, &RTMPStreamer::showFrameProcessErrorMessage);
        QSignalSpy unexpected(&streamer, &RTMPStreamer::showUnexpectedStopMessage);
        QSignalSpy messages(&streamer, &RTMPStreamer::statusMessage);
        startTo(streamer, QStringLiteral("rtmp://127.0.0.1:%1/live").arg(listener.port()), "ending");
        QCoreApplication::processEvents();
        ASSERT_EQ(streamer.streamingState(), QMediaRecorder::RecordingState);
        if (videoFirst) {
            // Two encoded frames before the overflow are what sets the second round apart from the
            // first, where no picture is ever sent.
            const int64_t t0 = stagecapture::captureTimeMs();
            frames.publish(frameAt(t0));
            frames.publish(frameAt(t0 + 33));
            ASSERT_TRUE(waitUntil([&] { return thread.encodedVideoFrames() >= 2; }));
        }
        // An audio queue that overflows ends the run from inside.
        held.holdItems();
        // One block brings the worker to the gate. Waiting for it there makes sure that it takes
        // nothing out of the queue while the queue is filled.
        sine.sendBlock();
        ASSERT_TRUE(held.waitForWorkerAtItem(20000));
        // The loop runs to the limit inclusive and so sends one block more than the queue may
        // hold.
        for (int i = 0; i <= EncodingThread::maxQueuedAudioBlocks; ++i)
            sine.sendBlock();
        // The worker has to be let go before it can end the run.
        held.open();
        ASSERT_TRUE(waitUntil([&] { return streamer.streamingState() == QMediaRecorder::StoppedState; }));
        testsupport::drainEvents(10);
        // Without any video sent the end counts as a failure to stream, with video as an
        // unexpected stop. Each round must raise exactly one of the two messages, while the status
        // text below is the same for both.
        EXPECT_EQ(failed.size(), videoFirst ? 0 : 1) << videoFirst;
        EXPECT_EQ(unexpected.size(), videoFirst ? 1 : 0) << videoFirst;
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().at(0).toString(), "stream stopped unexpectedly");
        listener.result();
    }
}

} // namespace
