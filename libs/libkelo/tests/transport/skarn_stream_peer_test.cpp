// Relay streams against a loopback relay: TLS and plain TCP, the pin check
// and the stream request, the relay's scripts, frames and pointer states from
// an upstream to a downstream, pings, pongs and bitrates.
#include "event_waits.h"
#include "http_connect_proxy.h"
#include "log_capture.h"
#include "relay_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/skarn_stream.h"
#include "utils.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::RelayTestPeer;
using testsupport::waitUntil;

namespace {

// These four predicates are filters for peer->received(), which returns the client messages that
// match, in the order they arrived.
bool hasStreamRequest(const skarn::SkarnMsgFromClient& msg) { return msg.has_streamrequest(); }
bool hasVideoFrame(const skarn::SkarnMsgFromClient& msg) { return msg.has_videoframe(); }
// PING and PONG travel in the same ping field, so has_ping() alone would mix the stream's own
// pings with its answers to the relay; the type tells them apart.
bool hasPing(const skarn::SkarnMsgFromClient& msg) { return msg.has_ping() && msg.ping().type() == skarn::PING; }
bool hasPong(const skarn::SkarnMsgFromClient& msg) { return msg.has_ping() && msg.ping().type() == skarn::PONG; }

// What a stream reported, and whether it is still there.
struct Watch {
    // Attaches the spies while the stream is still waiting out its connect delay, so the first
    // status change is already recorded. The handler captures this Watch, so a Watch must stay at
    // one address and must not be destroyed while its stream can still signal.
    explicit Watch(SkarnStream* stream)
        : stream(stream)
        , statuses(stream, &SkarnStream::statusChanged)
        , frames(stream, &SkarnStream::videoDataOut)
        , mice(stream, &SkarnStream::mouseStateOut)
        , errors(stream, &SkarnStream::errorSocketOccurred)
        , qualities(stream, &SkarnStream::qualityChanged)
        , latencies(stream, &SkarnStream::latencyChanged)
    {
        // Every status the stream passed through, in order.
        QObject::connect(
            stream, &SkarnStream::statusChanged, stream, [this] { passed.push_back(this->stream->status()); });
    }

    // Searches the history instead of asking the stream, so it also works after the stream has
    // deleted itself and for a status that lasted too briefly for polling to see.
    bool reached(SkarnStream::StreamStatus status) const
    {
        return std::find(passed.begin(), passed.end(), status) != passed.end();
    }

    // Becomes null when the stream deletes itself at the end of its life. The spies and the
    // history keep what they recorded, so they can be read after that.
    QPointer<SkarnStream> stream;
    QSignalSpy statuses;
    QSignalSpy frames;
    QSignalSpy mice;
    QSignalSpy errors;
    QSignalSpy qualities;
    QSignalSpy latencies;
    // Holds status changes only: the initial Disconnected is not in it, and a normal start reads
    // Starting, Live.
    std::vector<SkarnStream::StreamStatus> passed;
};

// Each test starts a loopback relay, opens streams on it and waits for what they report. Timing,
// pins, the captured log and the application proxy are shared by the whole process, so SetUp and
// TearDown have to put them back between tests.
class SkarnStreamPeerTest : public ::testing::Test {
protected:
    // The authority made trusted here is the one that issues the relay certificates in
    // startPeer(). A handshake that fails in these tests therefore fails over a name or a pin, not
    // over an unknown issuer.
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    // The tests compare exact log counts, so records left by an earlier test would break them.
    void SetUp() override
    {
        LogCapture::instance().clear();
        SkarnStream::setTiming(shortTiming());
    }

    // Streams go first, while the relay and the fake clock they may use still exist. Restoring the
    // default timing also drops the clock function of useFakeClock(), which points into this
    // fixture and must not outlive it.
    void TearDown() override
    {
        endStreams();
        peer.reset();
        testsupport::clearTestPins();
        SkarnStream::setTiming(SkarnStreamTiming());
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    // Delays are picked between a minimum and a maximum. Connecting takes at most 30 ms, while
    // deletion waits at least 100 ms, which leaves a polling test time to see the last status of a
    // stream.
    SkarnStreamTiming shortTiming()
    {
        SkarnStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.ping = 50ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        return timing;
    }

    // Ping stamps, pong samples and bitrates read |clock| from now on.
    void useFakeClock()
    {
        // Starts from the short delays, so only the source of time changes: timers still run in
        // real time. The function reads the member at each call, so a test moves time by assigning
        // to clock.
        SkarnStreamTiming timing = shortTiming();
        timing.clock = [this] { return clock.load(); };
        SkarnStream::setTiming(timing);
    }

    // Must run before open(), which needs the relay's url. With pin set to false the certificate
    // still comes from the trusted authority, so the pin check is the one thing left to fail. A
    // relay from an earlier call is replaced.
    RelayTestPeer& startPeer(
        RelayTestPeer::Options options = {}, bool pin = true, const testsupport::CertificateRequest& request = {})
    {
        peer = std::make_unique<RelayTestPeer>(testsupport::programAuthority().issue(request), options);
        if (pin)
            testsupport::pinPublicKeyOf(peer->certificate());
        return *peer;
    }

    // The Watch does not own the stream: it ends by its own delete timer or in endStreams(). The
    // returned reference stays valid when more streams are opened, because a growing vector moves
    // the unique_ptrs and not the Watch objects.
    Watch& open(const QUrl& url, bool downstream)
    {
        watches.push_back(std::make_unique<Watch>(new SkarnStream(url, downstream)));
        return *watches.back();
    }

    // Deletes the streams that have not deleted themselves yet. This has to come before the
    // watches are cleared, since a stream's status handler writes into its Watch.
    void endStreams()
    {
        for (auto& watch : watches) {
            if (watch->stream)
                delete watch->stream.data();
        }
        watches.clear();
    }

    // Checks the pointer before the status because the stream may delete itself during the wait;
    // the result is then false once the timeout has passed. This polls, so use reached() for a
    // status that may be short-lived.
    static bool waitStatus(Watch& watch, SkarnStream::StreamStatus status, std::chrono::milliseconds timeout = 10s)
    {
        return waitUntil([&] { return watch.stream && watch.stream->status() == status; }, timeout);
    }

    // True once the stream has deleted itself. Nothing may go through watch.stream afterwards, but
    // the recorded signals remain readable.
    static bool waitGone(Watch& watch, std::chrono::milliseconds timeout = 10s)
    {
        return waitUntil([&] { return watch.stream.isNull(); }, timeout);
    }

    // Counts records since the last clear(), which the table tests call at the start of each case.
    static size_t logged(const std::string& message) { return LogCapture::instance().count(message); }

    std::unique_ptr<RelayTestPeer> peer;
    std::vector<std::unique_ptr<Watch>> watches;
    // In milliseconds: adding 2000 makes two seconds pass for the bitrates. The start value is
    // large, so stamps such as t - 40 stay positive and count as valid.
    std::atomic<int64_t> clock { 1'700'000'000'000 };
};

} // namespace

TEST_F(SkarnStreamPeerTest, UsetlsChoosesPlainTcpOrTlsAgainstTheLoopbackRelay)
{
    // The relay is local, so usetls is honoured here. Of the values listed, TRUE, on and 1 keep
    // TLS, as does leaving it out; yes does not, and switches TLS off like 0 and false.
    const struct {
        const char* query;
        bool tls;
    } cases[] = {
        { "usetls=0", false },
        { "usetls=false", false },
        { "usetls=yes", false },
        { "usetls=TRUE", true },
        { "usetls=on", true },
        { "usetls=1", true },
        { "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        LogCapture::instance().clear();
        RelayTestPeer::Options options;
        // The relay gets the expected kind, so a stream that decides the other way never goes Live
        // and the wait below fails.
        options.tls = c.tls;
        startPeer(options);
        // Each stream goes Live only on the relay of its own kind: a TLS hello on a plain relay, or plain
        // bytes on a TLS relay, end the connection.
        Watch& stream = open(peer->url("abc", c.query), false);
        ASSERT_TRUE(waitStatus(stream, SkarnStream::Live)) << describe(LogCapture::instance().all());
        EXPECT_EQ(peer->received(hasStreamRequest).size(), 1u);
        // The relay counts one handshake per accepted stream in the plain TCP cases too.
        EXPECT_EQ(peer->handshakes(), 1);
        EXPECT_EQ(logged("ignoring usetls for a skarn relay that is not local in a production build"), 0u);
        EXPECT_EQ(stream.errors.size(), 0);
        // The same order as in TearDown: the stream, then its relay, then the pins, so the next
        // case starts with nothing of this one.
        endStreams();
        peer.reset();
        testsupport::clearTestPins();
    }
}

TEST_F(SkarnStreamPeerTest, UsetlsForARemoteRelayInProductionIsIgnoredWithOneWarning)
{
    // A documentation address: nothing answers there, the decision is all that is looked at.
    Watch& stream = open(QUrl("skarn://192.0.2.1/abc?usetls=0"), false);
    // The TLS decision is logged when the stream starts to connect. Waiting for that record means
    // the warning has had its chance to appear before it is counted.
    ASSERT_TRUE(waitUntil([&] { return logged("TLS for this skarn stream is specified") == 1; }, 5s));
    const auto warnings = LogCapture::instance().withMessage(
        "ignoring usetls for a skarn relay that is not local in a production build");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    // The warning carries the value as written in the URL, not the decision made from it.
    EXPECT_EQ(warnings[0].field("usetls"), "0");
    // Ignoring the option is not an error: the stream carries on with TLS and is still there.
    EXPECT_TRUE(stream.stream);
}

TEST_F(SkarnStreamPeerTest, StreamRequestAndWelcomeMakeTheStreamLive)
{
    startPeer();
    Watch& stream = open(peer->url("abc"), true);
    ASSERT_TRUE(waitStatus(stream, SkarnStream::Live));
    // Live comes from the "created" status and the name from the welcome, which changes no status.
    // They are separate messages, so reaching Live does not prove that the welcome has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return stream.stream->skarnName() == "relay-test"; }, 5s));
    EXPECT_EQ(stream.passed, (std::vector { SkarnStream::Starting, SkarnStream::Live }));
    // Built from two welcome fields: the version with a "v" in front, and the environment in
    // brackets.
    EXPECT_EQ(stream.stream->skarnVersion(), "v2.4.1 (env: loopback)");
    EXPECT_EQ(stream.stream->ip(), "127.0.0.1");

    // The first message is the stream request, the only one with access info.
    const auto received = peer->received();
    ASSERT_FALSE(received.empty());
    const skarn::SkarnMsgFromClient& first = received[0].msg;
    ASSERT_TRUE(first.has_streamrequest());
    EXPECT_EQ(first.streamrequest().streamid(), "abc");
    EXPECT_EQ(first.streamrequest().clientid(), utils::launchId());
    EXPECT_TRUE(first.streamrequest().capabilities().skarnpings());
    EXPECT_EQ(first.streamrequest().contenttype(), skarn::VIDEO);
    // rfind with position 0 can match only at the start, so this checks that the request id begins
    // with the launch id, whatever follows it.
    EXPECT_EQ(first.accessinfo().requestid().rfind(utils::launchId(), 0), 0u);
    EXPECT_TRUE(first.accessinfo().accesstoken().empty());
    for (size_t i = 1; i < received.size(); ++i)
        EXPECT_FALSE(received[i].msg.has_accessinfo()) << i;

    // A second "created" is logged and changes nothing.
    peer->sendToAll(RelayTestPeer::status(common::SKARN_STREAM_CREATED, "abc"));
    ASSERT_TRUE(waitUntil([&] { return logged("stream created on skarn but client is in invalid state") == 1; }, 5s));
    EXPECT_EQ(stream.stream->status(), SkarnStream::Live);
    // Still the two changes to Starting and Live; the repeated message has not caused a third.
    EXPECT_EQ(stream.statuses.size(), 2);
}

TEST_F(SkarnStreamPeerTest, StreamRequestLeavesOnlyAfterThePinCheck)
{
    testsupport::CertificateRequest relayOnly;
    relayOnly.commonName = "relay.test";
    relayOnly.dnsNames = { "relay.test" };
    relayOnly.ipAddresses = {};
    // The rows vary the pin and the certificate's names separately. A wrong name ends in a socket
    // ssl error even when the key is pinned, and a missing pin ends in the pin error even when the
    // name fits.
    const struct {
        const char* name;
        const char* query;
        bool pin;
        testsupport::CertificateRequest certificate;
        bool live;
        const char* error; // logged once
    } cases[] = {
        { "pinned", "", true, {}, true, nullptr },
        { "not pinned", "", false, {}, false, "skarn certificate failed pin test" },
        { "sniname names the certificate", "sniname=relay.test", true, relayOnly, true, nullptr },
        { "sniname, not pinned", "sniname=relay.test", false, relayOnly, false, "skarn certificate failed pin test" },
        { "certificate names only sniname", "", true, relayOnly, false, "skarn socket ssl error" },
        { "sniname names another host", "sniname=other.test", true, {}, false, "skarn socket ssl error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::instance().clear();
        startPeer({}, c.pin, c.certificate);
        Watch& stream = open(peer->url("abc", c.query), false);
        if (c.live) {
            ASSERT_TRUE(waitStatus(stream, SkarnStream::Live)) << describe(LogCapture::instance().all());
            EXPECT_EQ(peer->received(hasStreamRequest).size(), 1u);
        } else {
            // A refused stream is not left hanging: it runs into its delete timer and goes away by
            // itself.
            ASSERT_TRUE(waitGone(stream)) << describe(LogCapture::instance().all());
            EXPECT_EQ(logged(c.error), 1u) << describe(LogCapture::instance().all());
            // The relay may have finished its side of the handshake before the client rejects the
            // certificate, and then the disconnection has to arrive. If it completed no handshake
            // there is nothing to wait for.
            EXPECT_TRUE(waitUntil([&] { return peer->disconnections() == 1 || peer->handshakes() == 0; }, 5s));
            // Nothing of the stream reached the relay, and it never came back.
            EXPECT_TRUE(peer->received().empty());
            EXPECT_EQ(peer->connections(), 1);
            // The stream is already gone, so the recorded history is what shows it was never Live.
            EXPECT_FALSE(stream.reached(SkarnStream::Live));
        }
        endStreams();
        peer.reset();
        testsupport::clearTestPins();
    }
}

TEST_F(SkarnStreamPeerTest, HandshakeFailureIsReportedAsASocketError)
{
    // Pinned on purpose, so that the failure can come only from the certificate's names: it lists
    // relay.test but the stream dials 127.0.0.1.
    startPeer({}, true, [] {
        testsupport::CertificateRequest request;
        request.dnsNames = { "relay.test" };
        request.ipAddresses = {};
        return request;
    }());
    Watch& stream = open(peer->url("abc"), false);
    ASSERT_TRUE(waitUntil([&] { return stream.errors.size() > 0; }, 10s));
    // The first index picks the emission and the second its argument, which the spy stores as a
    // QVariant.
    EXPECT_EQ(stream.errors[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SslHandshakeFailedError);
    const auto warnings = LogCapture::instance().withMessage("skarn socket error");
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].field("socketError"), "SslHandshakeFailedError");
    EXPECT_FALSE(warnings[0].field("sslErrors").empty());
}

TEST_F(SkarnStreamPeerTest, EveryEndOfTheConnectionEndsInDeletionWithoutReconnecting)
{
    // last is the status the stream must still have when it is deleted. Closed and Error come from
    // the relay and must not be overwritten by Disconnected when the socket goes down afterwards.
    const struct {
        const char* name;
        RelayTestPeer::Script script;
        bool closeWhenLive;
        SkarnStream::StreamStatus last;
        const char* logged;
    } cases[] = {
        { "closed", RelayTestPeer::Script::Closed, false, SkarnStream::Closed, "disconnecting skarn socket" },
        { "error", RelayTestPeer::Script::Error, false, SkarnStream::Error, "disconnecting skarn socket" },
        { "corrupt prefix", RelayTestPeer::Script::CorruptPrefix, false, SkarnStream::Disconnected,
            "protobuf msg header is corrupt" },
        { "connection lost while Live", RelayTestPeer::Script::Created, true, SkarnStream::Disconnected,
            "starting skarn stream delete timer" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::instance().clear();
        RelayTestPeer::Options options;
        options.script = c.script;
        startPeer(options);
        Watch& stream = open(peer->url("abc"), true);
        // The other scripts end the stream from the relay's side by themselves; this case needs a
        // working stream first and then cuts its connection.
        if (c.closeWhenLive) {
            ASSERT_TRUE(waitStatus(stream, SkarnStream::Live));
            peer->closeAll();
        }
        ASSERT_TRUE(waitGone(stream)) << describe(LogCapture::instance().all());
        // back() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(stream.passed.empty());
        EXPECT_EQ(stream.passed.back(), c.last);
        EXPECT_EQ(logged(c.logged), 1u) << describe(LogCapture::instance().all());
        // One timer per stream, even where a final status is followed by the loss of the socket.
        EXPECT_EQ(logged("starting skarn stream delete timer"), 1u);
        // Longer than a connect delay: no second connection.
        QTest::qWait(100);
        EXPECT_EQ(peer->connections(), 1);
        // Clearing is enough here, because waitGone() has shown that the stream no longer exists.
        watches.clear();
        peer.reset();
        testsupport::clearTestPins();
    }
}

TEST_F(SkarnStreamPeerTest, UpstreamFramesWaitForLive)
{
    RelayTestPeer::Options options;
    // The relay takes the stream request but does not answer with "created", which holds the
    // stream in Starting until the test sends that status itself.
    options.script = RelayTestPeer::Script::Silence;
    startPeer(options);
    Watch& stream = open(peer->url("abc"), false);
    ASSERT_TRUE(waitUntil([&] { return peer->received(hasStreamRequest).size() == 1; }, 10s));
    ASSERT_EQ(stream.stream->status(), SkarnStream::Starting);

    const VideoFrameData frame(VideoCodec::VP9, 0, true, QByteArray(3000, 'k'));
    stream.stream->videoDataIn(frame);
    stream.stream->mouseStateIn(UserInputMouseState());
    // Exactly one record for two calls: the pointer state is dropped without this message.
    EXPECT_EQ(logged("dropping video data because status is not Live"), 1u);

    peer->sendToAll(RelayTestPeer::status(common::SKARN_STREAM_CREATED, "abc"));
    ASSERT_TRUE(waitStatus(stream, SkarnStream::Live));
    // Taken before the frame goes out, because the stream request and pings have already been
    // counted.
    const int sentBefore = stream.stream->totalBytesSent();
    stream.stream->videoDataIn(frame);
    ASSERT_TRUE(waitUntil([&] { return peer->received(hasVideoFrame).size() == 1; }, 5s));
    const skarn::VideoFrame sent = peer->received(hasVideoFrame)[0].msg.videoframe();
    EXPECT_EQ(sent.codec(), skarn::VP9);
    // Compares the whole field, so any flag besides KEYFRAME would fail.
    EXPECT_EQ(sent.flags(), static_cast<uint32_t>(skarn::KEYFRAME));
    EXPECT_EQ(sent.videodata(), std::string(3000, 'k'));
    // More than the 3000 bytes of payload, since the message's other fields and its length prefix
    // count as well.
    EXPECT_GT(stream.stream->totalBytesSent(), sentBefore + 3000);
    // The pointer state before Live never left.
    EXPECT_TRUE(peer->received([](const auto& msg) { return msg.has_custompayload(); }).empty());
}

TEST_F(SkarnStreamPeerTest, UpstreamFramesAndPointerStatesReachTheDownstreamOfTheSameStream)
{
    startPeer();
    Watch& up = open(peer->url("share"), false);
    Watch& down = open(peer->url("share"), true);
    // The control: it is Live on the same relay but under another stream id, so it must receive
    // nothing.
    Watch& other = open(peer->url("other"), true);
    // An upstream drops frames until it is Live, so sending before these waits are over would lose
    // them.
    ASSERT_TRUE(waitStatus(up, SkarnStream::Live));
    ASSERT_TRUE(waitStatus(down, SkarnStream::Live));
    ASSERT_TRUE(waitStatus(other, SkarnStream::Live));

    // The three frames differ in codec, size and content, and only the first is a keyframe: 500
    // times 'a' in VP9, 501 times 'b' in VP8, 502 times 'c' in VP9. A mixed-up or reused frame
    // would show.
    for (int i = 0; i < 3; ++i) {
        const VideoFrameData frame(
            i == 1 ? VideoCodec::VP8 : VideoCodec::VP9, 0, i == 0, QByteArray(500 + i, static_cast<char>('a' + i)));
        up.stream->videoDataIn(frame);
        // Waiting for each frame before sending the next keeps index i of the spy tied to frame i.
        ASSERT_TRUE(waitUntil([&] { return down.frames.size() == i + 1; }, 5s)) << i;
        const auto received = down.frames[i][0].value<VideoFrameData>();
        EXPECT_EQ(received.videoData, frame.videoData);
        EXPECT_EQ(received.codec, frame.codec);
        EXPECT_EQ(received.keyframe, frame.keyframe);
    }
    UserInputMouseState pointer;
    pointer.leftButtonDown = true;
    pointer.otherButtonDown = true;
    // Positions travel as whole thousandths, 500 and 125 here, so these two come back without
    // rounding.
    pointer.relativeX = 0.5;
    pointer.relativeY = 0.125;
    up.stream->mouseStateIn(pointer);
    ASSERT_TRUE(waitUntil([&] { return down.mice.size() == 1; }, 5s));
    const auto received = down.mice[0][0].value<UserInputMouseState>();
    EXPECT_TRUE(received.leftButtonDown);
    EXPECT_FALSE(received.rightButtonDown);
    EXPECT_TRUE(received.otherButtonDown);
    EXPECT_DOUBLE_EQ(received.relativeX, 0.5);
    EXPECT_DOUBLE_EQ(received.relativeY, 0.125);
    // Three frames and one pointer state.
    EXPECT_EQ(peer->forwarded(), 4);
    EXPECT_EQ(other.frames.size(), 0);
    EXPECT_EQ(other.mice.size(), 0);
    EXPECT_EQ(up.frames.size(), 0);
}

TEST_F(SkarnStreamPeerTest, PingsAreAnsweredOnlyWhileLiveAndPongsSmoothLatencyAndQuality)
{
    useFakeClock();
    RelayTestPeer::Options options;
    options.script = RelayTestPeer::Script::Silence;
    // The relay leaves the stream's pings unanswered, so the pongs that arrive are those the test
    // sends, with stamps it has chosen. It still sends pings of its own every 20 ms.
    options.answerPings = false;
    options.pingInterval = 20ms;
    startPeer(options);
    Watch& stream = open(peer->url("abc"), false);

    // While Starting the relay's pings get no pong and the stream sends no ping.
    ASSERT_TRUE(waitUntil([&] { return logged("ignoring skarn ping because status is not Live") >= 3; }, 10s));
    EXPECT_TRUE(peer->received(hasPong).empty());
    EXPECT_TRUE(peer->received(hasPing).empty());

    peer->sendToAll(RelayTestPeer::status(common::SKARN_STREAM_CREATED, "abc"));
    ASSERT_TRUE(waitStatus(stream, SkarnStream::Live));
    // Both directions are needed: a pong that answers the relay's ping, and a ping the stream
    // sends on its own timer.
    ASSERT_TRUE(waitUntil([&] { return !peer->received(hasPong).empty() && !peer->received(hasPing).empty(); }, 5s));
    const skarn::Ping answered = peer->received(hasPong)[0].msg.ping();
    EXPECT_GT(answered.skarntimestamp(), 0);
    // An exact match is possible because the fake clock has not moved since the stream was made.
    EXPECT_EQ(peer->received(hasPing)[0].msg.ping().clienttimestamp(), clock.load());

    const int64_t t = clock.load();
    // The weight of a new sample, 0.3; the previous value keeps 0.7. It is written as a difference
    // so that the rounding matches the expected results below.
    const double w = 1.0 - 0.7;
    // The first valid pong: latency is the round trip, quality 0.
    peer->sendToAll(RelayTestPeer::pong(t - 40, 1000));
    ASSERT_TRUE(waitUntil([&] { return stream.latencies.size() == 1; }, 5s));
    EXPECT_EQ(stream.stream->latency(), 40.0);
    // Quality compares the spacing of two pongs, so the first one has nothing to be compared with.
    // Its signal is emitted all the same.
    EXPECT_EQ(stream.stream->quality(), 0.0);
    EXPECT_EQ(stream.qualities.size(), 1);

    // Invalid pongs change nothing.
    for (int64_t cts : { int64_t(0), int64_t(-5), t + 1 })
        peer->sendToAll(RelayTestPeer::pong(cts, 2000));
    ASSERT_TRUE(waitUntil([&] { return logged("invalid pong values received from skarn") == 3; }, 5s));
    EXPECT_EQ(stream.latencies.size(), 1);
    EXPECT_EQ(stream.qualities.size(), 1);
    EXPECT_EQ(stream.stream->latency(), 40.0);

    // Later pongs move both by 30 %: the relay saw the pings 250 ms apart, the client sent them 240 ms apart.
    clock = t + 300;
    // Round trip 300 - 200 = 100, so latency becomes 0.3 * 100 + 0.7 * 40 = 58. The relay stamps
    // are 1250 - 1000 = 250 apart and the client stamps 200 - (-40) = 240; the difference of 10
    // gives a quality of 0.3 * 10 = 3.
    peer->sendToAll(RelayTestPeer::pong(t + 200, 1250));
    ASSERT_TRUE(waitUntil([&] { return stream.latencies.size() == 2; }, 5s));
    EXPECT_DOUBLE_EQ(stream.stream->latency(), w * 100 + 0.7 * 40);
    EXPECT_DOUBLE_EQ(stream.stream->quality(), w * 10);
    EXPECT_DOUBLE_EQ(stream.latencies[1][0].toDouble(), stream.stream->latency());
    EXPECT_DOUBLE_EQ(stream.qualities[1][0].toDouble(), stream.stream->quality());
}

TEST_F(SkarnStreamPeerTest, BitratesAreRecomputedOncePerSecondOfTrafficAndKeptWhenItStops)
{
    useFakeClock();
    // The stream outlives its connection long enough to be read afterwards.
    SkarnStreamTiming timing = SkarnStream::timing();
    timing.deleteDelayMin = 10s;
    timing.deleteDelayMax = 10s + 1ms;
    SkarnStream::setTiming(timing);
    startPeer();
    Watch& stream = open(peer->url("abc"), false);
    // A raw pointer, valid only while the stream lives; the long delete delay keeps it so to the
    // end of the test.
    SkarnStream* s = stream.stream;
    // The totals at each bitrate update: the window of an update is everything since the previous one.
    std::vector<std::pair<int, int>> incoming;
    std::vector<std::pair<int, int>> outgoing;
    QObject::connect(s, &SkarnStream::incomingBitrateChanged, s,
        [&] { incoming.emplace_back(s->totalBytesRecv(), s->incomingBitrate()); });
    QObject::connect(s, &SkarnStream::outgoingBitrateChanged, s,
        [&] { outgoing.emplace_back(s->totalBytesSent(), s->outgoingBitrate()); });
    ASSERT_TRUE(waitStatus(stream, SkarnStream::Live));
    // Pings and pongs flow; with the clock standing still no second has passed.
    ASSERT_TRUE(waitUntil([&] { return s->totalBytesRecv() > 100 && s->totalBytesSent() > 100; }, 5s));
    EXPECT_TRUE(incoming.empty());
    EXPECT_TRUE(outgoing.empty());

    // Moving the clock emits nothing by itself: the next bytes in each direction close the window,
    // and the relay's and the stream's pings provide them.
    clock += 2000;
    ASSERT_TRUE(waitUntil([&] { return incoming.size() == 1 && outgoing.size() == 1; }, 5s));
    // Bits per second over the two seconds since the start: a total of 300 bytes would give 300 *
    // 8 / 2 = 1200.
    EXPECT_EQ(incoming[0].second, incoming[0].first * 8 / 2);
    EXPECT_EQ(outgoing[0].second, outgoing[0].first * 8 / 2);

    clock += 1000;
    ASSERT_TRUE(waitUntil([&] { return incoming.size() == 2 && outgoing.size() == 2; }, 5s));
    // Only the bytes since the last update count: totals of 300 and then 420 would give 120 * 8 =
    // 960. One second is enough to close a window.
    EXPECT_EQ(incoming[1].second, (incoming[1].first - incoming[0].first) * 8);
    EXPECT_EQ(outgoing[1].second, (outgoing[1].first - outgoing[0].first) * 8);

    // The relay goes away: no traffic, and the rates stay what they were.
    const int in = s->incomingBitrate();
    const int out = s->outgoingBitrate();
    peer->closeAll();
    ASSERT_TRUE(waitStatus(stream, SkarnStream::Disconnected));
    clock += 5000;
    // Longer than the 50 ms ping interval, so a timer that still recomputed the rates would have
    // fired by now.
    QTest::qWait(60);
    // Has to come before s is used again, because s does not notice a deletion.
    ASSERT_TRUE(stream.stream);
    EXPECT_EQ(s->incomingBitrate(), in);
    EXPECT_EQ(s->outgoingBitrate(), out);
    // Without these two checks, rates that were zero all along would pass the comparisons above.
    EXPECT_GT(in, 0);
    EXPECT_GT(out, 0);
}

TEST_F(SkarnStreamPeerTest, ApplicationProxyTakesTheConnectionToPort443)
{
    testsupport::HttpConnectProxy proxy(testsupport::HttpConnectProxy::Mode::Refuse);
    // Applies to the whole process, so TearDown sets it back to no proxy.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.port()));
    // Loopback hosts bypass a proxy; the proxy resolves the relay's name, which it never does here.
    Watch& noPort = open(QUrl("skarn://relay.invalid/abc"), false);
    // The explicit port must be ignored: behind a proxy both streams ask for 443.
    Watch& withPort = open(QUrl("skarn://relay.invalid:7777/abc"), false);
    ASSERT_TRUE(waitUntil([&] { return proxy.requests().size() == 2; }, 10s)) << describe(LogCapture::instance().all());
    for (const auto& request : proxy.requests())
        EXPECT_EQ(request.target, "relay.invalid:443");
    // The proxy refuses: both streams end.
    EXPECT_TRUE(waitGone(noPort));
    EXPECT_TRUE(waitGone(withPort));
}
