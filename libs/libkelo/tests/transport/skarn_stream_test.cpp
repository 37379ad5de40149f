// The relay stream without a relay: its reader on bytes, the log forms of
// relay messages, the port and TLS decisions, the byte totals, the source.
#include "event_waits.h"
#include "log_capture.h"
#include "relay_test_peer.h"
#include "skarn/skarnMain.pb.h"
#include "transport/skarn_stream.h"
#include "video/video_encoder.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace std::chrono_literals;
using testsupport::RelayTestPeer;

namespace {

// Flags default to 0, which means not a keyframe.
skarn::SkarnMsgFromServer videoFrameMsg(skarn::CodecInfo codec, const std::string& bytes, uint32_t flags = 0)
{
    skarn::SkarnMsgFromServer msg;
    msg.mutable_videoframe()->set_codec(codec);
    msg.mutable_videoframe()->set_videodata(bytes);
    msg.mutable_videoframe()->set_flags(flags);
    return msg;
}

// Takes the values as they are on the wire: positions in thousandths, so 250 is read as 0.25, and
// buttons as a bit mask, where 5 sets left and other but not right.
skarn::SkarnMsgFromServer mouseMsg(int x, int y, unsigned buttons)
{
    skarn::SkarnMsgFromServer msg;
    auto* state = msg.mutable_custompayload()->mutable_mousestate();
    state->set_relativex(x);
    state->set_relativey(y);
    state->set_buttons(buttons);
    return msg;
}

// Feeds bytes straight into processSocketData(), so most tests need neither a socket nor an event
// loop, and their effects can be checked as soon as the call returns. Streams stay Disconnected
// unless a message changes that.
class SkarnStreamTest : public ::testing::Test {
protected:
    // Timing is shared by all streams, so it must be set before a test makes one. With an hour to
    // wait, no timer connects or deletes a stream on the stack behind the test's back.
    void SetUp() override
    {
        // The streams here never reach their connect or delete delays.
        SkarnStreamTiming timing;
        timing.connectDelayMin = 1h;
        timing.connectDelayMax = 1h + 1ms;
        timing.deleteDelayMin = 1h;
        timing.deleteDelayMax = 1h + 1ms;
        SkarnStream::setTiming(timing);
        LogCapture::instance().clear();
    }

    // One test shortens the timing further and one sets a proxy; both settings would otherwise
    // leak into later tests.
    void TearDown() override
    {
        SkarnStream::setTiming(SkarnStreamTiming());
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    static size_t logged(const std::string& message) { return LogCapture::instance().count(message); }
};

// ---- reader -------------------------------------------------------------------------

TEST_F(SkarnStreamTest, ReaderActsOnEveryWholeMessage)
{
    SkarnStream stream(QUrl("skarn://relay.example/abc"), true);
    QSignalSpy frames(&stream, &SkarnStream::videoDataOut);
    QSignalSpy mice(&stream, &SkarnStream::mouseStateOut);
    QSignalSpy keyframes(&stream, &SkarnStream::keyframeRequested);
    QSignalSpy versions(&stream, &SkarnStream::skarnVersionChanged);
    QSignalSpy names(&stream, &SkarnStream::skarnNameChanged);
    QSignalSpy totals(&stream, &SkarnStream::totalBytesRecvChanged);

    skarn::SkarnMsgFromServer welcome;
    welcome.mutable_welcome()->set_version("3.1");
    welcome.mutable_welcome()->set_env("prod");
    welcome.mutable_welcome()->set_name("relay-7");
    skarn::SkarnMsgFromServer keyframeRequest;
    keyframeRequest.mutable_keyframerequest();

    // Five messages back to back, each preceded by its length. The welcome comes twice, to show
    // that repeated values emit no change signal.
    QByteArray bytes = RelayTestPeer::frame(videoFrameMsg(skarn::VP9, "frame-one", skarn::KEYFRAME))
        + RelayTestPeer::frame(welcome) + RelayTestPeer::frame(mouseMsg(250, 1000, 5))
        + RelayTestPeer::frame(keyframeRequest) + RelayTestPeer::frame(welcome);
    // Delivered in two pieces that split a message.
    const qsizetype cut = bytes.size() / 2;
    stream.processSocketData(bytes.left(cut));
    stream.processSocketData(bytes.mid(cut));

    ASSERT_EQ(frames.size(), 1);
    const auto frame = frames[0][0].value<VideoFrameData>();
    EXPECT_EQ(frame.codec, VideoCodec::VP9);
    EXPECT_TRUE(frame.keyframe);
    EXPECT_EQ(frame.videoData, QByteArray("frame-one"));
    ASSERT_EQ(mice.size(), 1);
    const auto mouse = mice[0][0].value<UserInputMouseState>();
    EXPECT_TRUE(mouse.leftButtonDown);
    EXPECT_FALSE(mouse.rightButtonDown);
    EXPECT_TRUE(mouse.otherButtonDown);
    EXPECT_DOUBLE_EQ(mouse.relativeX, 0.25);
    // 1000 thousandths is the far edge, 1.0.
    EXPECT_DOUBLE_EQ(mouse.relativeY, 1.0);
    EXPECT_EQ(keyframes.size(), 1);
    // The second welcome repeats the first: nothing changes.
    EXPECT_EQ(versions.size(), 1);
    EXPECT_EQ(names.size(), 1);
    EXPECT_EQ(stream.skarnVersion(), "v3.1 (env: prod)");
    EXPECT_EQ(stream.skarnName(), "relay-7");
    // Emitted once per delivery, not once per message: two calls, two signals.
    EXPECT_EQ(totals.size(), 2);
    // The total covers the length prefixes too, not only the message bodies.
    EXPECT_EQ(stream.totalBytesRecv(), bytes.size());
    // A welcome changes no status.
    EXPECT_EQ(stream.status(), SkarnStream::Disconnected);
}

TEST_F(SkarnStreamTest, EmptyMessageDoesNotRepeatThePreviousOne)
{
    SkarnStream stream(QUrl("skarn://relay.example/abc"), true);
    QSignalSpy frames(&stream, &SkarnStream::videoDataOut);
    // The single zero byte is a length prefix of 0, a complete message without content. If the
    // reader kept the fields of the message parsed before it, the frame "x" would come out twice.
    stream.processSocketData(RelayTestPeer::frame(videoFrameMsg(skarn::VP8, "x")) + QByteArray(1, '\0'));
    EXPECT_EQ(frames.size(), 1);
    // An empty message is not an error; it falls through to the record for messages nobody
    // handles.
    EXPECT_EQ(logged("unprocessed msg from skarn"), 1u);
}

TEST_F(SkarnStreamTest, CorruptInputIsLoggedAndTheBufferCleared)
{
    skarn::SkarnMsgFromServer welcome;
    welcome.mutable_welcome()->set_version("9");
    // Serialized once, before the loop, so the later changes to welcome do not affect these bytes.
    const QByteArray valid = RelayTestPeer::frame(welcome);
    // A length prefix holds 7 bits per byte, and a set top bit means more follows. Three bytes
    // with that bit set never end; 80 80 80 01 is 1 << 21 = 2097152, one above the limit; the last
    // row announces 3 bytes, which then do not parse.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        { "prefix without end", QByteArray("\xff\xff\xff", 3), "protobuf msg header is corrupt" },
        { "length above 2097151", QByteArray("\x80\x80\x80\x01", 4), "protobuf msg too large to unserialize" },
        { "unparsable body", QByteArray("\x03\xff\xff\xff", 4), "protobuf msg is corrupted: failed to ParseFromArray" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::instance().clear();
        SkarnStream stream(QUrl("skarn://relay.example/abc"), true);
        QSignalSpy versions(&stream, &SkarnStream::skarnVersionChanged);
        // A valid message before the corrupt bytes is still handled.
        stream.processSocketData(valid + c.bytes);
        EXPECT_EQ(versions.size(), 1);
        const auto errors = LogCapture::instance().withMessage(c.message);
        ASSERT_EQ(errors.size(), 1u) << describe(LogCapture::instance().all());
        EXPECT_EQ(errors[0].level, flog::ERRO);
        // The text form of the stream in log records: its URL, the current status and the
        // direction.
        EXPECT_EQ(errors[0].field("obj"), "SkarnStream[id=skarn://relay.example/abc,Disconnected,dir=downstream]");
        // The buffer was cleared: the next message is read from a clean start.
        welcome.mutable_welcome()->set_version("10");
        // Leftover corrupt bytes would be read ahead of this message, and the version would stay
        // at 9.
        stream.processSocketData(RelayTestPeer::frame(welcome));
        // An empty environment still gets its brackets.
        EXPECT_EQ(stream.skarnVersion(), "v10 (env: )");
        // Restores the value for the next round, since welcome is shared by the cases.
        welcome.mutable_welcome()->set_version("9");
    }
}

TEST_F(SkarnStreamTest, BadMessagesAreLoggedOnce)
{
    // Carries a stream id but no reply info, which is where the status code would be; without it
    // the reader cannot tell what happened to the stream.
    skarn::SkarnMsgFromServer noReplyInfo;
    noReplyInfo.mutable_streamstatus()->set_streamid("abc");
    skarn::SkarnMsgFromServer report;
    report.mutable_streamreport()->set_latency(4);
    skarn::SkarnMsgFromServer ping;
    ping.mutable_ping()->set_type(skarn::PING);
    ping.mutable_ping()->set_skarntimestamp(5);
    skarn::SkarnMsgFromServer pong = RelayTestPeer::pong(5, 7);
    // Each row is a message that parses but does not fit the stream, its direction or its status.
    // The level grows with how wrong that is, from DEBU for messages merely not used to CRIT for a
    // status without a code. Pings and pongs outside Live share one log text.
    const struct {
        const char* name;
        bool downstream;
        skarn::SkarnMsgFromServer msg;
        flog::level level;
        const char* message;
    } cases[] = {
        { "status without reply info", true, noReplyInfo, flog::CRIT,
            "stream status message does not contain reply info... this is a bug" },
        { "status code not handled", true, RelayTestPeer::status(common::SKARN_STREAM_TIMEOUT), flog::DEBU,
            "stream status code not handled.." },
        { "stream report", true, report, flog::DEBU, "unprocessed msg from skarn" },
        { "ping outside Live", true, ping, flog::DEBU, "ignoring skarn ping because status is not Live" },
        { "pong outside Live", true, pong, flog::DEBU, "ignoring skarn ping because status is not Live" },
        { "unknown codec", true, videoFrameMsg(skarn::THEORA, "x"), flog::WARN,
            "dropping skarn video frame with an unknown codec" },
        { "mouse state on an upstream", false, mouseMsg(1, 2, 1), flog::WARN,
            "skarn upstream received a MouseState msg from skarn" },
        { "created outside Starting", true, RelayTestPeer::status(common::SKARN_STREAM_CREATED), flog::ERRO,
            "stream created on skarn but client is in invalid state" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::instance().clear();
        // A fresh stream for each case, so a status or buffer from the previous row cannot
        // influence this one.
        SkarnStream stream(QUrl("skarn://relay.example/abc"), c.downstream);
        QSignalSpy statuses(&stream, &SkarnStream::statusChanged);
        QSignalSpy frames(&stream, &SkarnStream::videoDataOut);
        QSignalSpy mice(&stream, &SkarnStream::mouseStateOut);
        QSignalSpy latencies(&stream, &SkarnStream::latencyChanged);
        stream.processSocketData(RelayTestPeer::frame(c.msg));
        const auto records = LogCapture::instance().withMessage(c.message);
        ASSERT_EQ(records.size(), 1u) << describe(LogCapture::instance().all());
        EXPECT_EQ(records[0].level, c.level);
        EXPECT_FALSE(records[0].field("obj").empty());
        // Being logged must be the only effect: no signal goes out and the status stays as it was.
        EXPECT_EQ(statuses.size(), 0);
        EXPECT_EQ(frames.size(), 0);
        EXPECT_EQ(mice.size(), 0);
        EXPECT_EQ(latencies.size(), 0);
        EXPECT_EQ(stream.status(), SkarnStream::Disconnected);
    }
}

TEST_F(SkarnStreamTest, StreamStatusesSetTheStatus)
{
    const struct {
        int code;
        SkarnStream::StreamStatus status;
    } cases[] = {
        { common::SKARN_STREAM_CLOSED, SkarnStream::Closed },
        { common::SKARN_STREAM_ERROR, SkarnStream::Error },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LogCapture::instance().clear();
        // On the heap because this stream schedules its own deletion, which an object on the stack
        // could not survive.
        auto* stream = new SkarnStream(QUrl("skarn://relay.example/abc"), true);
        QPointer<SkarnStream> guard(stream);
        stream->processSocketData(RelayTestPeer::frame(RelayTestPeer::status(c.code, "abc")));
        // The status is set while the message is processed, without a running event loop and
        // without the stream ever having been Starting.
        EXPECT_EQ(stream->status(), c.status);
        // Without a connection the stream is already over: its deletion is scheduled.
        EXPECT_EQ(logged("starting skarn stream delete timer"), 1u);
        // The delete timer is set to an hour, so the test removes the stream itself.
        delete stream;
    }
}

// ---- log forms --------------------------------------------------------------------------

TEST_F(SkarnStreamTest, MessagesPrintAsTheLogShowsThem)
{
    skarn::SkarnMsgFromClient request;
    request.mutable_accessinfo()->set_requestid("req-1");
    request.mutable_accessinfo()->set_accesstoken("tok");
    request.mutable_streamrequest()->set_streamid("abc");
    request.mutable_streamrequest()->set_clientid("launch");
    skarn::SkarnMsgFromClient frame;
    frame.mutable_videoframe()->set_framenumber(7);
    frame.mutable_videoframe()->set_videodata("xyz");
    // Two flags are set, but the text shows only KEYFRAME.
    frame.mutable_videoframe()->set_flags(skarn::KEYFRAME | skarn::DEBUG_FLAG);
    skarn::SkarnMsgFromClient ping;
    ping.mutable_ping()->set_clienttimestamp(5);
    ping.mutable_ping()->set_skarntimestamp(6);
    skarn::SkarnMsgFromClient mouse;
    mouse.mutable_custompayload()->mutable_mousestate();

    // The access token appears only as its size, 3 for "tok", so its text stays out of the log.
    // AccessInfo is printed even when it is not set, and a message without content ends in EMPTY.
    const std::pair<skarn::SkarnMsgFromClient, std::string> outgoing[] = {
        { request,
            "SkarnMsgFromClient{AccessInfo{reqID=req-1,tokenSize=3},StreamRequest{streamID=abc,clientID=launch}}" },
        { frame, "SkarnMsgFromClient{AccessInfo{reqID=,tokenSize=0},VideoFrame{#7,size=3,KEYFRAME}}" },
        { ping, "SkarnMsgFromClient{AccessInfo{reqID=,tokenSize=0},Ping{client=5,skarn=6}}" },
        { mouse, "SkarnMsgFromClient{AccessInfo{reqID=,tokenSize=0},CustomPayload{}}" },
        { skarn::SkarnMsgFromClient(), "SkarnMsgFromClient{AccessInfo{reqID=,tokenSize=0},EMPTY}" },
    };
    for (const auto& [msg, text] : outgoing)
        EXPECT_EQ(skarnMsgText(msg), text);

    skarn::SkarnMsgFromServer created = RelayTestPeer::status(common::SKARN_STREAM_CREATED, "abc");
    // The message part is printed only when there is one; the other rows show a reply with the
    // code alone.
    created.mutable_replyinfo()->set_statusmessage("fine");
    skarn::SkarnMsgFromServer keyframe;
    keyframe.mutable_keyframerequest();
    // A welcome has no text form of its own and prints as an unknown type, which is different from
    // EMPTY: the message does have content.
    skarn::SkarnMsgFromServer welcome;
    welcome.mutable_welcome();
    const std::pair<skarn::SkarnMsgFromServer, std::string> incoming[] = {
        { created,
            "SkarnMsgFromServer{ReplyInfo{code=SKARN_STREAM_CREATED(105),message=fine},StreamStatus{streamID=abc}}" },
        { videoFrameMsg(skarn::VP8, "ab"), "SkarnMsgFromServer{ReplyInfo{code=OK(0)},VideoFrame{#0,size=2}}" },
        { keyframe, "SkarnMsgFromServer{ReplyInfo{code=OK(0)},KeyframeRequest{}}" },
        { welcome, "SkarnMsgFromServer{ReplyInfo{code=OK(0)},unknown message type}" },
        { mouseMsg(0, 0, 0), "SkarnMsgFromServer{ReplyInfo{code=OK(0)},CustomPayload{}}" },
        { skarn::SkarnMsgFromServer(), "SkarnMsgFromServer{ReplyInfo{code=OK(0)},EMPTY}" },
    };
    for (const auto& [msg, text] : incoming)
        EXPECT_EQ(skarnMsgText(msg), text);

    std::ostringstream os;
    // The cast selects the operator for streams, which must handle a null pointer instead of
    // reading from it.
    os << static_cast<const SkarnStream*>(nullptr);
    EXPECT_EQ(os.str(), "SkarnStream[nullptr]");
}

// ---- construction, decisions and counters ---------------------------------------------------

TEST_F(SkarnStreamTest, ConstructionTakesTheUrlApart)
{
    // The stream id is the path without its first slash, percent-decoded: %20 becomes a space, and
    // a later slash stays part of the id. A missing path and a bare slash both give an empty id.
    const struct {
        const char* url;
        const char* streamId;
    } cases[] = {
        { "skarn://relay.example:9000/abc", "abc" },
        { "skarn://relay.example/", "" },
        { "skarn://relay.example", "" },
        { "skarn://relay.example/a%20b/c", "a b/c" },
    };
    for (const auto& c : cases) {
        SkarnStream stream(QUrl(c.url), false);
        EXPECT_EQ(stream.streamId(), c.streamId) << c.url;
        EXPECT_EQ(stream.streamUrl(), QUrl(c.url));
        EXPECT_FALSE(stream.downstream());
        // These are the values a stream shows before it has been in contact with a relay; an
        // unknown version is a word, while an unknown name or address is empty.
        EXPECT_EQ(stream.status(), SkarnStream::Disconnected);
        EXPECT_EQ(stream.skarnVersion(), "unknown");
        EXPECT_TRUE(stream.skarnName().isEmpty());
        EXPECT_TRUE(stream.ip().isEmpty());
        EXPECT_EQ(stream.latency(), 0.0);
        EXPECT_EQ(stream.quality(), 0.0);
    }
}

TEST_F(SkarnStreamTest, PortIs8888UnlessTheUrlOrAProxySaysOtherwise)
{
    EXPECT_EQ(SkarnStream::relayPort(QUrl("skarn://relay.example/abc")), 8888);
    EXPECT_EQ(SkarnStream::relayPort(QUrl("skarn://relay.example:1234/abc")), 1234);
    // From here on the port in the URL no longer counts: with the proxy set, even an explicit 1234
    // becomes 443.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 3128));
    EXPECT_EQ(SkarnStream::relayPort(QUrl("skarn://relay.example/abc")), 443);
    EXPECT_EQ(SkarnStream::relayPort(QUrl("skarn://relay.example:1234/abc")), 443);
}

TEST_F(SkarnStreamTest, TlsIsSwitchedOffOnlyForLocalRelaysOrOutsideProduction)
{
    // Two things must come together to switch TLS off: a value other than 1, true or on, in any
    // letter case, and either a local relay or an environment other than production. Local covers
    // the 127.x.x.x range, ::1 and localhost in any case. Without usetls, TLS stays on even for a
    // local relay.
    const struct {
        const char* url;
        const char* environment;
        bool tls;
    } cases[] = {
        { "skarn://relay.example/abc", "production", true },
        { "skarn://relay.example/abc?usetls=1", "production", true },
        { "skarn://relay.example/abc?usetls=0", "production", true },
        { "skarn://relay.example/abc?usetls=false", "production", true },
        { "skarn://203.0.113.9/abc?usetls=0", "production", true },
        { "skarn://relay.example/abc?usetls=0", "staging", false },
        { "skarn://relay.example/abc?usetls=0", "development", false },
        { "skarn://relay.example/abc?usetls=ON", "staging", true },
        { "skarn://127.0.0.1/abc?usetls=0", "production", false },
        { "skarn://127.8.9.1/abc?usetls=no", "production", false },
        { "skarn://[::1]/abc?usetls=0", "production", false },
        { "skarn://LOCALHOST/abc?usetls=0", "production", false },
        { "skarn://127.0.0.1/abc", "production", true },
        { "skarn://127.0.0.1/abc?usetls=true", "production", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkarnStream::usesTls(QUrl(c.url), c.environment), c.tls) << c.url << " " << c.environment;
}

TEST_F(SkarnStreamTest, ByteTotalsStopAtTheLargestInt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // The total is an int but the added count has 64 bits. kMax - 5 plus 5 still fits exactly and
    // one more is held at kMax. Four times kMax would turn into -4 if it were cut to 32 bits
    // before the comparison. A negative count leaves the total unchanged.
    const struct {
        int total;
        int64_t bytes;
        int expected;
    } cases[] = {
        { 0, 0, 0 },
        { 10, 5, 15 },
        { kMax - 5, 5, kMax },
        { kMax - 5, 6, kMax },
        { kMax, 1, kMax },
        { 1, int64_t(kMax) * 4, kMax },
        { 7, -3, 7 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkarnStream::saturatingAdd(c.total, c.bytes), c.expected) << c.total << " + " << c.bytes;
}

TEST_F(SkarnStreamTest, InvalidUrlEndsInDeletionWithoutConnecting)
{
    // Replaces the hour-long delays of SetUp, because here the stream has to run through its
    // connect and delete timers. It must be set before the streams are made.
    SkarnStreamTiming timing;
    timing.connectDelayMin = 1ms;
    timing.connectDelayMax = 2ms;
    timing.deleteDelayMin = 20ms;
    timing.deleteDelayMax = 21ms;
    SkarnStream::setTiming(timing);
    // The first URL is empty; the second has a path but no host, so there is nothing to connect
    // to.
    for (const QUrl& url : { QUrl(), QUrl("skarn:///abc") }) {
        SCOPED_TRACE(url.toString().toStdString());
        LogCapture::instance().clear();
        QPointer<SkarnStream> stream = new SkarnStream(url, true);
        // waitUntil() has to let the stream's timers run, since it deletes itself; the test must
        // not delete it as well.
        ASSERT_TRUE(testsupport::waitUntil([&] { return stream.isNull(); }, 5s));
        EXPECT_EQ(logged("invalid skarn stream url"), 1u);
        // Shows that the URL is rejected before the socket is touched, not after a failed attempt.
        EXPECT_EQ(logged("skarn socket state changed"), 0u);
    }
    // A QML-made stream has no URL: it goes the same way.
    LogCapture::instance().clear();
    QPointer<SkarnStream> stream = new SkarnStream();
    // Read at once, before the event loop runs and the timers can remove the stream.
    EXPECT_TRUE(stream->streamUrl().isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return stream.isNull(); }, 5s));
    EXPECT_EQ(logged("invalid skarn stream url"), 1u);
}

TEST_F(SkarnStreamTest, SourceFramesAndKeyframeRequestsFollowTheCurrentEncoder)
{
    SkarnStream stream(QUrl("skarn://relay.example/abc"), false);
    VideoEncoder first;
    VideoEncoder second;
    QSignalSpy sources(&stream, &SkarnStream::sourceChanged);
    QSignalSpy firstKeyframes(&first, &VideoEncoder::keyframeRequested);
    QSignalSpy secondKeyframes(&second, &VideoEncoder::keyframeRequested);

    // The second call names the source that is already set, so it must neither signal a change nor
    // connect it again; a double connection would show as two drop records below.
    stream.setSource(&first);
    stream.setSource(&first);
    EXPECT_EQ(sources.size(), 1);
    EXPECT_EQ(stream.source(), &first);
    // Emits the encoder's signal directly, so no picture has to be encoded.
    emit first.outVideoFrameData(VideoFrameData(VideoCodec::VP8, 0, true, "abc"));
    // Not Live: the frame reached the stream and was dropped there.
    EXPECT_EQ(logged("dropping video data because status is not Live"), 1u);
    skarn::SkarnMsgFromServer keyframe;
    keyframe.mutable_keyframerequest();
    // The opposite direction: a keyframe request from the relay is passed on to the encoder that
    // is the current source.
    stream.processSocketData(RelayTestPeer::frame(keyframe));
    EXPECT_EQ(firstKeyframes.size(), 1);

    stream.setSource(&second);
    EXPECT_EQ(sources.size(), 2);
    emit first.outVideoFrameData(VideoFrameData(VideoCodec::VP8, 0, true, "abc"));
    // Still 1: the first encoder has been disconnected, so its frame no longer reaches the stream.
    EXPECT_EQ(logged("dropping video data because status is not Live"), 1u);
    stream.processSocketData(RelayTestPeer::frame(keyframe));
    // The request went to the new source alone; the old one stays at its earlier count.
    EXPECT_EQ(firstKeyframes.size(), 1);
    EXPECT_EQ(secondKeyframes.size(), 1);

    stream.setSource(nullptr);
    EXPECT_EQ(sources.size(), 3);
    EXPECT_EQ(stream.source(), nullptr);
    // Clearing the source has to cut the last encoder off too, so the count does not move.
    emit second.outVideoFrameData(VideoFrameData(VideoCodec::VP8, 0, true, "abc"));
    EXPECT_EQ(logged("dropping video data because status is not Live"), 1u);
}

TEST_F(SkarnStreamTest, AnObjectThatEncodesNoFramesIsRefusedAsSource)
{
    SkarnStream stream(QUrl("skarn://relay.example/abc"), false);
    VideoEncoder encoder;
    stream.setSource(&encoder);
    // Created after the encoder was set, so both spies start at zero and record only what the
    // refused object causes.
    QSignalSpy sources(&stream, &SkarnStream::sourceChanged);
    QSignalSpy keyframes(&encoder, &VideoEncoder::keyframeRequested);

    QObject notAnEncoder;
    stream.setSource(&notAnEncoder);
    EXPECT_EQ(sources.size(), 0);
    // The candidate is checked before the old source is let go, so a refusal leaves the stream
    // with a working encoder instead of none.
    EXPECT_EQ(stream.source(), &encoder);
    EXPECT_EQ(logged("refusing a relay upstream source that encodes no frames"), 1u);
    // The encoder stays wired both ways.
    emit encoder.outVideoFrameData(VideoFrameData(VideoCodec::VP8, 0, true, "abc"));
    EXPECT_EQ(logged("dropping video data because status is not Live"), 1u);
    skarn::SkarnMsgFromServer keyframe;
    keyframe.mutable_keyframerequest();
    stream.processSocketData(RelayTestPeer::frame(keyframe));
    EXPECT_EQ(keyframes.size(), 1);
}

} // namespace
