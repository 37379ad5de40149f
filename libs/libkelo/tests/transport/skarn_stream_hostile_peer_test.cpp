// Relay streams against relays that misbehave: silent after TCP, silent after
// TLS, a message cut off, one byte a second, a flood of messages the client
// cannot use, and a relay that floods pings and never reads the answers.
#include "event_waits.h"
#include "flood_measures.h"
#include "log_capture.h"
#include "relay_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/skarn_stream.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::loggedBytes;
using testsupport::MemoryPeak;
using testsupport::RelayTestPeer;
using testsupport::StallMeter;
using testsupport::waitUntil;

namespace {

// A TCP listener that accepts and never says anything: no TLS server hello.
class MuteListener {
public:
    // Port 0 lets the system pick a free port, so url() is only meaningful once this constructor
    // has run.
    MuteListener()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // Takes every waiting connection and leaves it open as a child of the server, so the
            // client sees an accepted TCP connection until the listener is destroyed.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                socket->setParent(&m_server);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("skarn://127.0.0.1:%1/abc").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
};

// A length prefix of zero with nothing after it: a complete message without content.
QByteArray emptyFrame() { return QByteArray(1, '\0'); }

// Owns the relays and tracks the streams of one test. A test calls startPeer() first, which also
// pins the relay's key, and then open() with that relay's URL. Log records, pins and stream timing
// are shared by the whole process, so they are reset around each test.
class SkarnStreamHostilePeerTest : public ::testing::Test {
protected:
    // Trust is set once, because every relay's certificate is issued by the same authority.
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    // The tests count records exactly, so those of the test before must go. Only the connect and
    // delete delays are shortened; the watchdog keeps its normal length.
    void SetUp() override
    {
        LogCapture::instance().clear();
        SkarnStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        SkarnStream::setTiming(timing);
    }

    // Streams go before the relays they are connected to. A stream that already deleted itself has
    // left a null pointer here and is skipped, which avoids a second delete.
    void TearDown() override
    {
        for (auto& stream : streams) {
            if (stream)
                delete stream.data();
        }
        peers.clear();
        testsupport::clearTestPins();
        SkarnStream::setTiming(SkarnStreamTiming());
    }

    // The returned reference stays valid when more relays are started, since the vector moves only
    // the owning pointers and not the relays.
    RelayTestPeer& startPeer(RelayTestPeer::Options options)
    {
        peers.push_back(std::make_unique<RelayTestPeer>(testsupport::programAuthority().issue({}), options));
        testsupport::pinPublicKeyOf(peers.back()->certificate());
        return *peers.back();
    }

    // The returned pointer is not guarded: a stream deletes itself some time after its connection
    // ends. Code that runs past that point has to look at the entry in streams instead. Passing
    // false for downstream opens an upstream stream.
    SkarnStream* open(const QUrl& url, bool downstream = true)
    {
        streams.emplace_back(new SkarnStream(url, downstream));
        return streams.back();
    }

    std::vector<std::unique_ptr<RelayTestPeer>> peers;
    // Not owning: an entry turns null when its stream deletes itself, which the tests use to wait
    // for that end.
    std::vector<QPointer<SkarnStream>> streams;
};

} // namespace

// Each stream runs with the product's 10 s watchdog, all at once.
TEST_F(SkarnStreamHostilePeerTest, APeerThatBringsNoCompleteMessageFor10sEndsTheConnectionWithATimeout)
{
    MuteListener mute;
    RelayTestPeer::Options silent;
    silent.script = RelayTestPeer::Script::Silence;
    RelayTestPeer::Options quiet;
    quiet.answerPings = false;
    RelayTestPeer& afterTls = startPeer(silent);
    RelayTestPeer& cut = startPeer(quiet);
    RelayTestPeer& trickle = startPeer(quiet);

    struct Case {
        const char* name;
        SkarnStream* stream;
        std::unique_ptr<QSignalSpy> errors;
        // -1 means that no error has been seen yet.
        qint64 endedAfterMs = -1;
    };
    Case cases[] = {
        { "TCP accepted, no TLS", open(mute.url()), nullptr },
        { "TLS done, then silence", open(afterTls.url("abc")), nullptr },
        { "a message cut off after Live", open(cut.url("abc")), nullptr },
        { "one byte a second after Live", open(trickle.url("abc")), nullptr },
    };
    // The spies are attached before the event loop runs again, so an early error cannot be missed.
    for (auto& c : cases)
        c.errors = std::make_unique<QSignalSpy>(c.stream, &SkarnStream::errorSocketOccurred);

    QElapsedTimer clock;
    clock.start();
    // Only the last two cases can reach Live, and their partial messages make sense only after
    // that.
    ASSERT_TRUE(waitUntil(
        [&] {
            return cases[2].stream->status() == SkarnStream::Live && cases[3].stream->status() == SkarnStream::Live;
        },
        5s));
    const qint64 liveAtMs = clock.elapsed();
    // A length prefix of 1000 and then only three bytes of the message.
    cut.sendRawToAll(QByteArray("\xe8\x07"
                                "abc",
        5));
    // The two bytes read as 0x68 + 7 * 128 = 104 + 896 = 1000. At one byte a second the message
    // would need about 1000 s, so it stays incomplete while data keeps arriving. A watchdog
    // restarted by any byte would never fire here.
    trickle.sendRawToAll(QByteArray("\xe8\x07", 2));
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] { trickle.sendRawToAll("x"); });
    drip.start(1000);

    ASSERT_TRUE(waitUntil(
        [&] {
            bool all = true;
            for (auto& c : cases) {
                // Asks the spy and not the stream, which may have deleted itself while slower
                // cases are still running. Only the first sighting sets the time.
                if (c.endedAfterMs < 0 && !c.errors->isEmpty())
                    c.endedAfterMs = clock.elapsed();
                // The loop goes on past a case that is still pending, so that each case gets its
                // own end time.
                all = all && c.endedAfterMs >= 0;
            }
            return all;
        },
        14s));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.errors->first()[0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SocketTimeoutError);
        // The clock started before the connections did, and the last two cases begin their wait
        // around Live. With Live at 200 ms the limit is 11,200 ms.
        EXPECT_LE(c.endedAfterMs, 11'000 + liveAtMs);
        EXPECT_GE(c.endedAfterMs, 9'500);
    }
    EXPECT_EQ(LogCapture::instance().count("no complete message from skarn in time, closing the connection"), 4u)
        << describe(LogCapture::instance().all());
    // Each stream ends as any ended connection does: it deletes itself.
    EXPECT_TRUE(waitUntil(
        [&] { return std::all_of(streams.begin(), streams.end(), [](const auto& stream) { return stream.isNull(); }); },
        3s));
}

TEST_F(SkarnStreamHostilePeerTest, AFloodOfUnusableMessagesIsLoggedAFewTimesASecondAndCutOffAtTheBound)
{
    RelayTestPeer& relay = startPeer({});
    SkarnStream* stream = open(relay.url("abc"));
    QSignalSpy errors(stream, &SkarnStream::errorSocketOccurred);
    ASSERT_TRUE(waitUntil([&] { return stream->status() == SkarnStream::Live; }, 5s));
    // From here on the records are those of the flood, without the ones from connecting.
    LogCapture::instance().clear();

    // Empty messages, unknown stream status codes and frames of an unknown codec, 300 of each in every batch.
    skarn::SkarnMsgFromServer unknownStatus = RelayTestPeer::status(4711, "abc");
    skarn::SkarnMsgFromServer badCodec;
    badCodec.mutable_videoframe()->set_codec(skarn::INVALID);
    badCodec.mutable_videoframe()->set_videodata("xyz");
    QByteArray batch;
    for (int i = 0; i < 300; ++i)
        batch += emptyFrame() + RelayTestPeer::frame(unknownStatus) + RelayTestPeer::frame(badCodec);
    StallMeter stalls;
    int sent = 0;
    QTimer flood;
    QObject::connect(&flood, &QTimer::timeout, [&] {
        relay.sendRawToAll(batch);
        sent += 900;
    });
    // A batch holds 900 messages, so a few timer ticks already bring thousands.
    flood.start(2);

    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 10s)) << describe(LogCapture::instance().all());
    flood.stop();
    EXPECT_TRUE(waitUntil([&] { return relay.disconnections() == 1; }, 3s));
    EXPECT_EQ(
        LogCapture::instance().count("too many messages from skarn the client cannot use, closing the connection"), 1u);
    EXPECT_LT(loggedBytes(), 1'000'000u);
    // One batch alone carries 300 such frames, so a record for each would break this limit at
    // once.
    EXPECT_LT(LogCapture::instance().count("dropping skarn video frame with an unknown codec"), 20u);
    EXPECT_LT(stalls.longestMs(), 100);
}

TEST_F(SkarnStreamHostilePeerTest, HeldBackRecordsAreCountedInTheNextOneWritten)
{
    RelayTestPeer& relay = startPeer({});
    // Opened as upstream, because the record counted below is the one an upstream stream writes
    // for a mouse state.
    SkarnStream* stream = open(relay.url("abc"), false);
    ASSERT_TRUE(waitUntil([&] { return stream->status() == SkarnStream::Live; }, 5s));
    LogCapture::instance().clear();
    skarn::SkarnMsgFromServer mouse;
    mouse.mutable_custompayload()->mutable_mousestate()->set_relativex(1);
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        ten += RelayTestPeer::frame(mouse);
    // All ten go out in one write, so they arrive close enough together to hit the limit on
    // records.
    relay.sendRawToAll(ten);
    const std::string message = "skarn upstream received a MouseState msg from skarn";
    ASSERT_TRUE(waitUntil([&] { return LogCapture::instance().count(message) > 0; }, 3s));
    // Gives the stream time to handle the rest of the ten before the records are counted.
    QTest::qWait(200);
    // At most three a second; the rest are counted.
    const size_t first = LogCapture::instance().count(message);
    EXPECT_LE(first, 3u);
    // Lets the second of the limit pass, so that the next message is written again and brings the
    // count with it.
    QTest::qWait(1000);
    relay.sendRawToAll(RelayTestPeer::frame(mouse));
    ASSERT_TRUE(waitUntil([&] { return LogCapture::instance().count(message) == first + 1; }, 3s));
    const auto records = LogCapture::instance().withMessage(message);
    EXPECT_EQ(records[first - 1].field("heldBack"), "");
    // With three of the ten written, the new record has to start with "… 7 more since ". Only this
    // beginning is compared, as the time after it varies.
    const std::string expected = "\u2026 " + std::to_string(10 - first) + " more since ";
    EXPECT_EQ(records[first].field("heldBack").rfind(expected, 0), 0u) << records[first].field("heldBack");
}

TEST_F(SkarnStreamHostilePeerTest, ARelayThatFloodsPingsAndNeverReadsIsCutOffWithoutMemoryGrowth)
{
    RelayTestPeer::Options options;
    // The relay stops reading after the request, so the answers to its pings pile up on the
    // client's side.
    options.readAfterRequest = false;
    RelayTestPeer& relay = startPeer(options);
    SkarnStream* stream = open(relay.url("abc"));
    QSignalSpy errors(stream, &SkarnStream::errorSocketOccurred);
    ASSERT_TRUE(waitUntil([&] { return stream->status() == SkarnStream::Live; }, 5s));

    // The relay floods pings from now on; the stream's pongs stay unread.
    MemoryPeak memory;
    QElapsedTimer flooded;
    flooded.start();

    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 25s)) << describe(LogCapture::instance().all());
    EXPECT_EQ(errors.first()[0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SocketTimeoutError);
    EXPECT_LT(memory.growth(), 20 * 1024 * 1024);
    // Dropping starts again each time the queue drained below a quarter of the bound: the kernel's
    // socket buffers grow and still take bytes the relay never reads, as often as the kernel lets them.
    // Each new start follows a resumption, and there are a few a second at most, never one a message.
    const size_t dropping
        = LogCapture::instance().count("skarn does not read what the client sends, dropping pings and frames");
    const size_t resumed = LogCapture::instance().count("skarn reads again, sending all messages");
    EXPECT_GE(dropping, 1u);
    // Dropping and resuming take turns, starting with dropping. Four starts therefore go with
    // three or four resumptions, depending on whether the connection was closed while dropping.
    EXPECT_GE(dropping, resumed);
    EXPECT_LE(dropping, resumed + 1);
    // After 2.5 s this allows 3 * (2 + 1) = 9 starts.
    EXPECT_LE(dropping, 3u * static_cast<size_t>(flooded.elapsed() / 1000 + 1)) << flooded.elapsed() << " ms";
    EXPECT_EQ(LogCapture::instance().count("skarn left too much unread, closing the connection"), 1u);
    // The stream can still be read: no events are handled between the end of the wait and this
    // line, so its delayed deletion cannot run in between.
    EXPECT_GT(stream->droppedMessages(), 0u);
}

TEST_F(SkarnStreamHostilePeerTest, RecordsOfAWholeStreamNeverShowTheUrlsSecrets)
{
    RelayTestPeer& relay = startPeer({});
    // Secrets sit in three parts of the URL: the query, the password and the fragment. The shared
    // start T0KEN lets one search below cover both tokens.
    QUrl url = relay.url("abc", QStringLiteral("Token=T0KEN-Q&x=1"));
    url.setUserInfo(QStringLiteral("bob:s3cret-P"));
    url.setFragment(QStringLiteral("magicToken=T0KEN-F"));
    SkarnStream* stream = open(url);
    ASSERT_TRUE(waitUntil([&] { return stream->status() == SkarnStream::Live; }, 5s));
    QTest::qWait(200);
    relay.closeAll();
    // Waits until the stream is gone, so that the records of its closing are searched as well.
    ASSERT_TRUE(waitUntil([&] { return streams.back().isNull(); }, 5s));
    const auto records = LogCapture::instance().records();
    // Without this minimum the loop would also pass on an empty log.
    ASSERT_GT(records.size(), 5u);
    for (const auto& rec : records) {
        SCOPED_TRACE(rec.text);
        EXPECT_EQ(rec.text.find("s3cret-P"), std::string::npos);
        EXPECT_EQ(rec.text.find("T0KEN"), std::string::npos);
    }
    // Shows that the stream's own records were among those searched.
    EXPECT_GT(LogCapture::instance().count("skarn stream status changed"), 0u);
}
