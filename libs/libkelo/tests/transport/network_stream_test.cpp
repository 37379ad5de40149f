// The stream's wire protocol, byte for byte, over a transport that records
// every write; the reader fed directly and through the transport's reads.
#include "log_capture.h"
#include "mediaService/wireProtocol.pb.h"
#include "transport/network_stream.h"
#include "transport/network_transport.h"
#include "transport/substream_bitset.h"
#include "video/video_frame_data.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// Stands in for the network. Writes pile up in lists, reads drain what deliver() queued, and the
// state moves only through connectToHostEncrypted(), close(), abort(), setState() and establish(),
// so a test decides when each step of a connection happens.
class RecordingTransport : public NetworkTransport {
    Q_OBJECT
public:
    RecordingTransport(NetworkStream::TransportType type, QObject* parent)
        : NetworkTransport(parent)
        , type(type)
    {
    }

    void connectToHostEncrypted(const QString& hostName, quint16 port) override
    {
        host = hostName;
        this->port = port;
        ++connects;
        // Stops at connecting on purpose: connected() is not emitted until the test calls
        // establish(), which leaves room to check the stream's state in between.
        setState(QAbstractSocket::ConnectingState);
    }
    // A transport that closes gracefully (QUIC) stays in its closing state a while.
    void close() override { setState(closesLater ? QAbstractSocket::ClosingState : QAbstractSocket::UnconnectedState); }
    // Goes straight to unconnected whatever closesLater says; only close() can linger in the
    // closing state.
    void abort() override { setState(QAbstractSocket::UnconnectedState); }
    QAbstractSocket::SocketState state() const override { return m_state; }
    QString peerName() const override { return host; }
    QHostAddress peerAddress() const override { return QHostAddress(QHostAddress::LocalHost); }
    bool isEncrypted() const override { return m_state == QAbstractSocket::ConnectedState; }
    QSslCertificate peerCertificate() const override { return QSslCertificate(); }
    bool supportsPinning() const override { return false; }
    // A plain write counts as reliable, so tests look for it in the same list as writeReliable()
    // calls, in call order.
    qint64 write(const QByteArray& data) override { return writeReliable(data); }
    qint64 writeReliable(const QByteArray& data) override
    {
        reliable.append(data);
        // Reports the full size as taken, so the stream does not meet a short or failed write in
        // these tests.
        return data.size();
    }
    qint64 writeUnreliable(const QByteArray& data) override
    {
        unreliable.append(data);
        return data.size();
    }
    // Appends to the caller's buffer instead of replacing it, and empties the queue, so bytes are
    // handed out once and a second call returns 0.
    qint64 readAll(QByteArray& buffer) override
    {
        const qint64 size = incoming.size();
        buffer.append(incoming);
        incoming.clear();
        return size;
    }
    qint64 readDatagrams(QList<QByteArray>& datagrams) override
    {
        const qint64 count = incomingDatagrams.size();
        datagrams.append(incomingDatagrams);
        incomingDatagrams.clear();
        return count;
    }
    // Zero, the default, stands for a connection without datagrams. Tests may change the limit
    // while the stream is live.
    qint64 datagramLimit() const override { return limit; }
    void setSocketOption(QAbstractSocket::SocketOption option, const QVariant& value) override
    {
        if (option == QAbstractSocket::LowDelayOption)
            lowDelay = value.toInt();
    }
    void print(std::ostream& out) const override { out << "RecordingTransport{}"; }

    void setState(QAbstractSocket::SocketState state)
    {
        // Setting the state it already has emits nothing, so tests that count status changes see
        // real transitions only.
        if (state == m_state)
            return;
        // Stored before the signal goes out, because a slot that asks state() in response must see
        // the new value.
        m_state = state;
        emit stateChanged(state);
    }
    // Connects and announces it, as an encrypted transport does.
    void establish()
    {
        // The state changes before connected() is emitted: whatever writes in response to that
        // signal must already find the socket connected.
        setState(QAbstractSocket::ConnectedState);
        emit connected();
    }
    // Queues stream bytes and datagrams, then announces them.
    void deliver(const QByteArray& bytes, const QList<QByteArray>& datagrams = {})
    {
        // Both queues are filled before the single readyRead(), so the stream finds bytes and
        // datagrams waiting together and has to settle their order itself.
        incoming.append(bytes);
        incomingDatagrams.append(datagrams);
        emit readyRead();
    }

    NetworkStream::TransportType type;
    QString host;
    quint16 port = 0;
    int connects = 0;
    bool closesLater = false;
    int lowDelay = 0;
    qint64 limit = 0;
    QList<QByteArray> reliable;
    QList<QByteArray> unreliable;
    QByteArray incoming;
    QList<QByteArray> incomingDatagrams;

private:
    QAbstractSocket::SocketState m_state = QAbstractSocket::UnconnectedState;
};

// Base-128 encoding, low seven bits first, with the top bit set on all bytes but the last. 1000
// (0x3E8) becomes E8 07; 0 still yields one byte, 00.
QByteArray varint(uint64_t value)
{
    QByteArray out;
    while (value >= 0x80) {
        out.append(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
    return out;
}

// The header varint holds the body length shifted left by two, with bit 0 marking a control
// message. A 10-byte body gives (10 << 2) | 1 = 41, the single byte 0x29.
QByteArray controlFrame(const mediaService::ControlMsgFromServer& msg)
{
    const std::string body = msg.SerializeAsString();
    return varint((static_cast<uint64_t>(body.size()) << 2) | 1) + QByteArray::fromStdString(body);
}

// Bit 1 of the header announces a substream bitset ahead of the body. An explicit bitset of 0 is
// still written, which is not the same frame as one with no bitset at all.
QByteArray payloadFrame(const QByteArray& body, std::optional<uint32_t> bitset = std::nullopt)
{
    if (!bitset)
        return varint(static_cast<uint64_t>(body.size()) << 2) + body;
    const QByteArray bits = varint(*bitset);
    // The announced length covers the bitset varint as well as the body. For 300 bytes and bitset
    // 4 that is 301, so the header is (301 << 2) | 2 = 1206, sent as B6 09.
    return varint((static_cast<uint64_t>(bits.size() + body.size()) << 2) | 2) + bits + body;
}

// The cast lets a test send a number the enum has no name for, such as 4321.
mediaService::ControlMsgFromServer withStatus(int code)
{
    mediaService::ControlMsgFromServer msg;
    msg.mutable_replyinfo()->set_statuscode(static_cast<common::ReplyStatusCode>(code));
    msg.mutable_replyinfo()->set_statusmessage("status text");
    return msg;
}

mediaService::ControlMsgFromServer welcome(int status = 0)
{
    // Status 0 leaves the reply info out of the message entirely instead of setting it to zero.
    mediaService::ControlMsgFromServer msg = status ? withStatus(status) : mediaService::ControlMsgFromServer();
    // Needs more than 32 bits: the low 32 bits are 5, which is the value the version signal is
    // expected to carry.
    msg.mutable_welcome()->set_buildnumber(0x1'0000'0005LL);
    return msg;
}

mediaService::ControlMsgFromServer reply(const std::string& uri, int status = 0)
{
    mediaService::ControlMsgFromServer msg = status ? withStatus(status) : mediaService::ControlMsgFromServer();
    // The mutable call marks the reply as present even when the URI is empty, so the empty-URI
    // case still reaches the stream as a stream request reply.
    msg.mutable_streamrequestreply()->set_uri(uri);
    return msg;
}

// Order and duplicates are kept as given. With an empty list the loop does not run and the message
// carries no codec list at all.
mediaService::ControlMsgFromServer codecList(std::initializer_list<int> codecs)
{
    mediaService::ControlMsgFromServer msg;
    for (int codec : codecs)
        msg.mutable_updatecodeclist()->add_codecs(static_cast<mediaService::CodecInfo>(codec));
    return msg;
}

// A client message of exactly |size| serialized bytes (a request id only).
mediaService::ControlMsgFromClient messageOfSize(size_t size)
{
    mediaService::ControlMsgFromClient msg;
    // The first guess allows one byte for the tag and one for the length. |size| must be at least
    // 2, or the subtraction wraps around.
    size_t idLength = size - 2;
    msg.set_requestid(std::string(idLength, 'r'));
    while (msg.ByteSizeLong() > size)
        msg.set_requestid(std::string(--idLength, 'r'));
    // Ids of 128 bytes or more need a longer length varint, so the loop trims the id until the
    // message fits. Because that varint grows in steps, some sizes just past a step can't be hit
    // exactly; the caller checks the result.
    return msg;
}

// Takes one recorded write apart and expects it to be exactly one control frame: control bit set,
// no bitset, and a length that accounts for all the remaining bytes.
mediaService::ControlMsgFromClient parseClientFrame(const QByteArray& frame)
{
    uint64_t header = 0;
    int read = 0;
    for (; read < frame.size(); ++read) {
        // Widened to 64 bits before the shift so that higher groups are not lost. A1 01 gives 0x21
        // + (1 << 7) = 161, which is length 40 with flag bits 01.
        header |= static_cast<uint64_t>(static_cast<uint8_t>(frame[read]) & 0x7F) << (7 * read);
        if (!(static_cast<uint8_t>(frame[read]) & 0x80)) {
            // The break skips the loop's own increment, so the last header byte is stepped over
            // here; |read| then marks where the body starts.
            ++read;
            break;
        }
    }
    mediaService::ControlMsgFromClient msg;
    // These are EXPECT checks because gtest's ASSERT macros return without a value and can't be
    // used in a function that returns one. A bad frame fails the test but still yields a message.
    EXPECT_EQ(header & 3, 1u);
    EXPECT_EQ(static_cast<qsizetype>(header >> 2), frame.size() - read);
    EXPECT_TRUE(msg.ParseFromArray(frame.constData() + read, static_cast<int>(frame.size() - read)));
    return msg;
}

// Gives each test a stream whose transports come from a factory that records them. The usual path
// is make(), connectToServer(), establish() on the transport, then bytes fed to the stream;
// bringLive() does the last three in one go.
class NetworkStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log capture, the connection mode and the transport factory are shared by the whole
        // process, so they are set afresh here rather than inherited from the previous test.
        LogCapture::instance().clear();
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        // The lambda captures the fixture, so the factory must not outlive it; TearDown() takes it
        // out again.
        NetworkStream::setTransportFactory([this](NetworkStream::TransportType type, QObject* parent) {
            auto transport = new RecordingTransport(type, parent);
            transports.push_back(transport);
            return transport;
        });
    }
    void TearDown() override
    {
        // The stream goes first, while the factory is still in place; then the factory is cleared,
        // since its captured pointer is about to dangle.
        stream.reset();
        NetworkStream::setTransportFactory({});
    }

    // Replaces the fixture's stream, which destroys the previous one: a reference from an earlier
    // make() must not be used after this call.
    NetworkStream& make(
        StreamDir::Type dir, StreamContent::Type content, const QUrl& url = QUrl("media://host.test:4433"))
    {
        MediaStreamInfo info;
        info.url = url;
        info.content = content;
        info.dir = dir;
        // Tests rely on this value: the downstream request must carry it, and updating a stream to
        // the same key must send nothing.
        info.streamAccessKey = "sak";
        stream = std::make_unique<NetworkStream>(info, "token", "room-1", "subroom-1");
        return *stream;
    }

    // Means the transport created last, so the answer changes once another stream is made. It
    // needs at least one transport, and that one still alive.
    RecordingTransport& transport() { return *transports.back(); }

    // Connected, the server's version and welcome read, the request answered.
    void bringLive(NetworkStream& s)
    {
        s.connectToServer();
        transport().establish();
        // Version, welcome and reply arrive in one buffer, so the reader has to work through
        // several items per call. The stream sends its request on the welcome, before it reaches
        // the reply.
        s.processStreamBytes(varint(1) + controlFrame(welcome()) + controlFrame(reply("media://host.test/assigned")));
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_EQ(s.status(), NetworkStream::Live);
        // Drops the preamble, hello and request, so index 0 in a test is the first write made
        // after going live.
        transport().reliable.clear();
        transport().unreliable.clear();
    }

    std::unique_ptr<NetworkStream> stream;
    // The transports belong to the parent passed to the factory; the guarded pointers turn null
    // when one is deleted instead of dangling.
    std::vector<QPointer<RecordingTransport>> transports;
};

} // namespace

TEST(SubstreamBitsetTest, QualitiesLayersAndPrinting)
{
    // Qualities are cumulative: low is layer 0, medium layers 0 and 1, high layers 0 to 2. A layer
    // id, in contrast, sets a single bit, so layer 2 is 4 and not 7.
    EXPECT_EQ(SubstreamBitset::fromQuality(StreamQuality::LowQuality).value(), 1u);
    EXPECT_EQ(SubstreamBitset::fromQuality(StreamQuality::MediumQuality).value(), 3u);
    EXPECT_EQ(SubstreamBitset::fromQuality(StreamQuality::HighQuality).value(), 7u);
    // A quality outside the known values is treated like high.
    EXPECT_EQ(SubstreamBitset::fromQuality(static_cast<StreamQuality::Type>(9)).value(), 7u);
    EXPECT_EQ(SubstreamBitset::fromLayerId(0).value(), 1u);
    EXPECT_EQ(SubstreamBitset::fromLayerId(2).value(), 4u);
    // There is no default for a missing layer id; callers have to deal with the exception.
    EXPECT_THROW(SubstreamBitset::fromLayerId(std::nullopt), flog::exception);
    // The way back to a layer id exists only when exactly one bit is set. 4 is layer 2 and the top
    // bit is layer 31, while 0, 3 and 6 name no single layer.
    const struct {
        uint32_t bits;
        std::optional<uint8_t> layer;
    } cases[]
        = { { 1, 0 }, { 4, 2 }, { 0x8000'0000u, 31 }, { 0, std::nullopt }, { 3, std::nullopt }, { 6, std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(SubstreamBitset::toLayerId(SubstreamBitset(c.bits)), c.layer) << c.bits;
    std::ostringstream out;
    out << SubstreamBitset(5);
    // Printed as 32 binary digits, highest bit first, with leading zeros kept.
    EXPECT_EQ(out.str(), "00000000000000000000000000000101");
}

TEST_F(NetworkStreamTest, ConnectsWithPreambleAndHelloThenRequests)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::VideoFace, QUrl("media://host.test"));
    // Static, so it applies to streams in general; it is switched back off below once the request
    // has been read.
    NetworkStream::setAllowDuplicateDownstreams(true);
    EXPECT_EQ(s.transportType(), NetworkStream::QUIC);
    // The spies are attached before connecting because some of these signals are emitted during
    // establish() itself.
    QSignalSpy types(&s, &NetworkStream::transportTypeChanged);
    QSignalSpy versions(&s, &NetworkStream::serverVersionReceived);
    QSignalSpy ids(&s, &NetworkStream::streamIdChanged);
    QSignalSpy connected(&s, &NetworkStream::streamConnected);
    QSignalSpy sent(&s, &NetworkStream::bytesSent);

    s.connectToServer();
    EXPECT_EQ(s.status(), NetworkStream::Starting);
    EXPECT_EQ(transport().host, "host.test");
    EXPECT_EQ(transport().port, 443); // no port in the URL
    transport().establish();
    EXPECT_EQ(s.status(), NetworkStream::Connected);
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types[0][0].value<NetworkStream::TransportType>(), NetworkStream::QUIC);
    // Preamble and hello leave as two separate writes as soon as the transport connects, without
    // waiting for a byte from the server.
    ASSERT_EQ(transport().reliable.size(), 2);
    EXPECT_EQ(transport().reliable[0], QByteArray("\x01", 1));
    const auto hello = parseClientFrame(transport().reliable[1]);
    ASSERT_TRUE(hello.has_welcome());
    EXPECT_EQ(hello.welcome().controlprotocolversion(), 1);
    EXPECT_TRUE(hello.welcome().canhandlenewcontrolmessages());
    EXPECT_FALSE(hello.requestid().empty());
    EXPECT_EQ(sent.count(), 2);
    EXPECT_EQ(sent[0][0].toInt(), 1);

    // The request depends on the server's welcome: only now does a third write appear.
    s.processStreamBytes(varint(1) + controlFrame(welcome()));
    ASSERT_EQ(versions.count(), 1);
    EXPECT_EQ(versions[0][0].toInt(), 5); // the build number cut to 32 bits
    ASSERT_EQ(transport().reliable.size(), 3);
    const auto request = parseClientFrame(transport().reliable[2]);
    ASSERT_TRUE(request.has_upstreamrequest());
    EXPECT_EQ(request.upstreamrequest().streamcontenttype(), common::VIDEO_FACE);
    EXPECT_EQ(request.upstreamrequest().roomid(), "room-1");
    EXPECT_EQ(request.upstreamrequest().subroomid(), "subroom-1");
    EXPECT_EQ(request.upstreamrequest().accesstoken(), "token");
    EXPECT_TRUE(request.upstreamrequest().allowduplicatedownstreams());
    EXPECT_TRUE(request.upstreamrequest().syncgroup().empty());
    NetworkStream::setAllowDuplicateDownstreams(false);

    s.processStreamBytes(controlFrame(reply("media://host.test/abc%20def")));
    EXPECT_EQ(s.status(), NetworkStream::Live);
    ASSERT_EQ(ids.count(), 1);
    // The id is the path of the assigned URI without its leading slash and with percent-encoding
    // resolved.
    EXPECT_EQ(ids[0][0].toString(), "abc def");
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(s.info().url, QUrl("media://host.test")); // the stream's own URL stays
}

TEST_F(NetworkStreamTest, DownstreamRequestCarriesKeyQualityAndCodecs)
{
    struct Case {
        StreamContent::Type content;
        std::set<int> codecs;
    };
    // The content type decides which codecs are offered: by the numbers that the CodecLists test
    // maps, screen video offers VP8 and VP9 and audio offers Opus. Unknown content offers none,
    // yet the request is still sent.
    for (const Case& c : { Case { StreamContent::VideoScreen, { 8, 9 } }, Case { StreamContent::Audio, { 1 } },
             Case { StreamContent::Unknown, {} } }) {
        NetworkStream& s = make(StreamDir::Downstream, c.content, QUrl("media://host.test:4433/up-7"));
        s.setRequestedQuality(StreamQuality::MediumQuality); // before Live: stored, sent with the request
        s.connectToServer();
        transport().establish();
        s.processStreamBytes(varint(1) + controlFrame(welcome()));
        // Preamble, hello, request: the request is the third write.
        ASSERT_EQ(transport().reliable.size(), 3);
        const auto request = parseClientFrame(transport().reliable[2]);
        ASSERT_TRUE(request.has_downstreamrequest());
        EXPECT_EQ(request.downstreamrequest().upstreamuri(), "media://host.test:4433/up-7");
        EXPECT_EQ(request.downstreamrequest().streamaccesskey(), "sak");
        // Medium quality as a bitset: layers 0 and 1, 1 + 2 = 3.
        EXPECT_EQ(request.downstreamrequest().substreambitset(), 3u);
        EXPECT_EQ(request.downstreamrequest().accesstoken(), "token");
        std::set<int> codecs(request.downstreamrequest().codecs().begin(), request.downstreamrequest().codecs().end());
        EXPECT_EQ(codecs, c.codecs);
        // Comparing sets hides duplicates, so the count is checked as well.
        EXPECT_EQ(request.downstreamrequest().codecs_size(), static_cast<int>(c.codecs.size()));
    }
}

TEST_F(NetworkStreamTest, ControlFrameHeaders)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    bringLive(s);
    struct Case {
        size_t size;
        QByteArray header; // empty: not sent
    };
    // The upper limit is where the header would need a fourth byte. (524287 << 2) | 1 = 2097149
    // still fits in the 21 bits of three varint bytes; 524288 gives 2097153, which does not.
    const Case cases[] = {
        { 10, QByteArray("\x29") },
        { 40, QByteArray("\xA1\x01") },
        { 524287, QByteArray("\xFD\xFF\x7F") },
        { 524288, QByteArray() },
    };
    for (const Case& c : cases) {
        transport().reliable.clear();
        LogCapture::instance().clear();
        const auto msg = messageOfSize(c.size);
        // Guards the table: the helper can't reach some sizes, and a message of another size would
        // make the header comparison meaningless.
        ASSERT_EQ(msg.ByteSizeLong(), c.size);
        s.sendControlMsg(msg);
        // An oversized message is dropped whole and logged; no part of it reaches the transport.
        if (c.header.isEmpty()) {
            EXPECT_TRUE(transport().reliable.isEmpty()) << c.size;
            EXPECT_EQ(LogCapture::instance().count("protobuf msg too large to serialize"), 1u);
            continue;
        }
        ASSERT_EQ(transport().reliable.size(), 1) << c.size;
        const QByteArray& frame = transport().reliable[0];
        EXPECT_EQ(frame.left(c.header.size()), c.header) << c.size;
        EXPECT_EQ(frame.mid(c.header.size()), QByteArray::fromStdString(msg.SerializeAsString())) << c.size;
    }
}

TEST_F(NetworkStreamTest, PayloadFramesAndVideoBodies)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::VideoFace);
    bringLive(s);
    const QByteArray audio(100, 'a');
    const QByteArray video(300, 'v');
    struct Case {
        QByteArray body;
        uint32_t bitset;
        QByteArray prefix;
    };
    // Bitset 1 is the default and is left out: 100 bytes give 100 << 2 = 400, sent as 90 03. Other
    // bitsets add their own varint to the length: the top bit alone takes five bytes, so (305 <<
    // 2) | 2 = 1222 becomes C6 09.
    const Case cases[] = {
        { audio, 1, QByteArray("\x90\x03") },
        { video, 4, QByteArray("\xB6\x09\x04") },
        { video, 1, QByteArray("\xB0\x09") },
        { video, 0x8000'0000u, QByteArray("\xC6\x09\x80\x80\x80\x80\x08") },
    };
    for (const Case& c : cases) {
        transport().unreliable.clear();
        s.sendPayload(c.body, SubstreamBitset(c.bitset));
        ASSERT_EQ(transport().unreliable.size(), 1);
        EXPECT_EQ(transport().unreliable[0], c.prefix + c.body) << c.bitset;
    }
    // With the datagram limit at 0, payloads leave through the unreliable write and nothing spills
    // over to the reliable one.
    EXPECT_TRUE(transport().reliable.isEmpty());

    // Video bodies: keyframe flag, timestamp varint, codec byte, data.
    QByteArray body;
    VideoFrameData key(VideoCodec::VP8, 1000, true, QByteArray("frame"), 0);
    ASSERT_TRUE(NetworkStream::fromVideoFrameData(key, body));
    // The text is appended separately because a hex escape takes in all hex digits that follow:
    // writing the codec byte and "frame" in one literal would merge 08 with the f.
    EXPECT_EQ(body, QByteArray("\x01\xE8\x07\x08", 4) + "frame");
    // As an unsigned 32-bit value -5 is 0xFFFFFFFB, which takes all five varint bytes: FB FF FF FF
    // 0F.
    VideoFrameData negative(VideoCodec::VP9, static_cast<uint32_t>(-5), false, QByteArray("x"), 1);
    ASSERT_TRUE(NetworkStream::fromVideoFrameData(negative, body));
    // The length is spelled out because the literal starts with a zero byte, where a conversion
    // from a plain C string would stop.
    EXPECT_EQ(body, QByteArray("\x00\xFB\xFF\xFF\xFF\x0F\x09x", 8));
    VideoFrameData none(VideoCodec::None, 1, false, QByteArray("x"), 0);
    EXPECT_FALSE(NetworkStream::fromVideoFrameData(none, body));

    // Through the slot: the layer picks the bitset; an unsupported codec or a missing layer sends nothing.
    transport().unreliable.clear();
    s.videoDataIn(VideoFrameData(VideoCodec::VP8, 1000, true, QByteArray("frame"), 2));
    ASSERT_EQ(transport().unreliable.size(), 1);
    // Layer 2 becomes bitset 4. Nine body bytes plus one for the bitset make 10, so the header is
    // (10 << 2) | 2 = 42, or 0x2A.
    EXPECT_EQ(transport().unreliable[0], QByteArray("\x2A\x04\x01\xE8\x07\x08", 6) + "frame");
    LogCapture::instance().clear();
    s.videoDataIn(none);
    s.videoDataIn(VideoFrameData(VideoCodec::VP8, 1, false, QByteArray("x")));
    // Still the one frame from before: both calls gave up before writing, each for its own reason,
    // as the two log lines show.
    EXPECT_EQ(transport().unreliable.size(), 1);
    EXPECT_EQ(LogCapture::instance().count("fromVideoFrameData failed"), 1u);
    EXPECT_EQ(LogCapture::instance().count("layerId not set"), 1u);
}

TEST_F(NetworkStreamTest, NothingButTheRequestsLeavesBeforeLive)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    mediaService::ControlMsgFromClient ping;
    ping.mutable_ping()->set_payload(1);

    // Not connected: dropped for the socket state.
    s.sendControlMsg(ping);
    EXPECT_EQ(LogCapture::instance().count("sendControlMsg wrong socket state... dropping message"), 1u);

    s.connectToServer();
    transport().establish();
    // Clears preamble and hello so that the emptiness checks below speak only about the calls that
    // follow.
    transport().reliable.clear();
    LogCapture::instance().clear();
    s.sendControlMsg(ping);
    s.setTalkingStatus(true);
    s.requestStreamAccessKeyChange("opaque");
    s.setToken("other-token");
    s.audioDataIn("audio");
    s.videoDataIn(VideoFrameData(VideoCodec::VP8, 1, false, QByteArray("x"), 0));
    s.sendPayload("audio", SubstreamBitset(1));
    EXPECT_TRUE(transport().reliable.isEmpty());
    EXPECT_TRUE(transport().unreliable.isEmpty());
    // Only the explicit ping is reported. The early talking status and token changes are kept for
    // later and do not show up as dropped messages.
    EXPECT_EQ(LogCapture::instance().count("sendControlMsg wrong stream status... dropping message"), 1u);
    // Three payloads were offered but one line appears: the audio and video slots do not add
    // further lines of this kind.
    EXPECT_EQ(LogCapture::instance().count("dropping payload because stream is not ready"), 1u);
    EXPECT_EQ(
        LogCapture::instance().count("dropping regenerate upstream access key message because stream is not ready"),
        1u);

    // The token changed before Live goes out with the request; the talking state when Live.
    s.processStreamBytes(varint(1) + controlFrame(welcome()));
    ASSERT_EQ(transport().reliable.size(), 1);
    EXPECT_EQ(parseClientFrame(transport().reliable[0]).upstreamrequest().accesstoken(), "other-token");
    s.processStreamBytes(controlFrame(reply("media://host.test/up")));
    ASSERT_EQ(transport().reliable.size(), 2);
    // The talking state set before going live is not lost; it follows the request as soon as the
    // reply makes the stream live.
    EXPECT_TRUE(parseClientFrame(transport().reliable[1]).updatetalkingindicatorstatus().status());
}

TEST_F(NetworkStreamTest, UpdateMessagesWhileLive)
{
    NetworkStream& up = make(StreamDir::Upstream, StreamContent::Audio);
    bringLive(up);
    up.setToken("token"); // the same bytes: nothing
    up.setToken("new-token");
    // An empty token is refused with a log line; the token already held is not cleared on the
    // server.
    up.setToken(QByteArray());
    // Accounts for two of the four messages: the transcription settings and, right after them, the
    // talking indicator status.
    up.setEnableTranscription(true);
    up.requestStreamAccessKeyChange("opaque");
    up.updateStreamAccessKey("other"); // upstreams have no key to update
    up.setRequestedQuality(StreamQuality::HighQuality); // upstreams ignore it
    std::vector<mediaService::ControlMsgFromClient> sent;
    for (const QByteArray& frame : transport().reliable)
        sent.push_back(parseClientFrame(frame));
    // Seven calls, four messages: the repeated token, the empty token and the two downstream-only
    // calls send nothing.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].updateaccesstoken().accesstoken(), "new-token");
    EXPECT_EQ(sent[1].updatetranscriptionsettings().substreambitset(), 1u);
    EXPECT_TRUE(sent[2].has_updatetalkingindicatorstatus());
    EXPECT_EQ(sent[3].regenerateupstreamaccesskey().data(), "opaque");
    EXPECT_EQ(LogCapture::instance().count("aborting token update due to empty token"), 1u);
    EXPECT_EQ(LogCapture::instance().count("trying to update stream access key on upstream"), 1u);
    EXPECT_EQ(LogCapture::instance().count("trying to set the requested quality on an upstream"), 1u);

    // Destroys the upstream, so |up| is not touched after this; transport() now means the new
    // stream's transport.
    NetworkStream& down = make(StreamDir::Downstream, StreamContent::VideoFace, QUrl("media://host.test/up-1"));
    bringLive(down);
    down.updateStreamAccessKey("sak"); // the key already held
    down.updateStreamAccessKey("sak-2");
    down.setRequestedQuality(StreamQuality::HighQuality);
    // The repeated quality is recognised as unchanged and is not sent a second time.
    down.setRequestedQuality(StreamQuality::HighQuality);
    down.setTalkingStatus(true);
    sent.clear();
    for (const QByteArray& frame : transport().reliable)
        sent.push_back(parseClientFrame(frame));
    // Only the real changes go out: the new key and the first quality change.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].updatedownstreamaccesskey().streamaccesskey(), "sak-2");
    EXPECT_EQ(sent[1].updatedownstreamsubscription().substreambitset(), 7u);
    EXPECT_EQ(LogCapture::instance().count("received the same stream access key, avoiding resend"), 1u);
    EXPECT_EQ(LogCapture::instance().count("trying to update talking status on downstream"), 1u);
}

TEST_F(NetworkStreamTest, ReceivedPayloads)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::VideoFace);
    bringLive(s);
    QSignalSpy frames(&s, &NetworkStream::videoDataOut);
    const QByteArray body = QByteArray("\x01\xE8\x07\x08", 4) + "data";
    // Four frames in one buffer with bitsets 0, 4, 6 and none, which should yield layer 0, layer
    // 2, no layer and layer 0 in that order.
    s.processStreamBytes(payloadFrame(body, 0) + payloadFrame(body, 4) + payloadFrame(body, 6) + payloadFrame(body));
    ASSERT_EQ(frames.count(), 4);
    const auto frame = [&](int i) { return frames[i][0].value<VideoFrameData>(); };
    EXPECT_EQ(frame(0).temporalLayer, std::optional<uint8_t>(0)); // bitset 0 counts as 1
    EXPECT_EQ(frame(1).temporalLayer, std::optional<uint8_t>(2));
    EXPECT_EQ(frame(2).temporalLayer, std::nullopt); // two bits: no layer
    EXPECT_EQ(frame(3).temporalLayer, std::optional<uint8_t>(0));
    EXPECT_EQ(frame(0).codec, VideoCodec::VP8);
    EXPECT_EQ(frame(0).timestamp, 1000u);
    EXPECT_TRUE(frame(0).keyframe);
    EXPECT_EQ(frame(0).videoData, QByteArray("data"));

    // Invalid bodies: one warning for the run, then a valid one re-arms it.
    LogCapture::instance().clear();
    frames.clear();
    // In order: nothing at all, no timestamp, no codec, a codec number that is not accepted, no
    // frame data, and a timestamp varint that does not end.
    for (const QByteArray& bad : { QByteArray(), QByteArray("\x01", 1), QByteArray("\x01\x05", 2),
             QByteArray("\x01\x05\x07xx", 5), QByteArray("\x01\x05\x08", 3), QByteArray("\x01\xFF\xFF", 3) })
        s.processStreamBytes(payloadFrame(bad));
    EXPECT_EQ(frames.count(), 0);
    EXPECT_EQ(LogCapture::instance().count("invalid video frame data payload received"), 1u);
    s.processStreamBytes(payloadFrame(body) + payloadFrame(QByteArray()));
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(LogCapture::instance().count("invalid video frame data payload received"), 2u);
    EXPECT_EQ(s.status(), NetworkStream::Live);

    // Muted: nothing is delivered.
    s.requestMuteChange(true);
    // The frame is still consumed from the input while muted; it just isn't passed on.
    s.processStreamBytes(payloadFrame(body));
    EXPECT_EQ(frames.count(), 1);

    NetworkStream& audio = make(StreamDir::Downstream, StreamContent::Audio);
    bringLive(audio);
    QSignalSpy blocks(&audio, &NetworkStream::audioDataOut);
    // For audio the bitset is skipped over and has no effect on what is delivered.
    audio.processStreamBytes(payloadFrame("opus", 4) + payloadFrame("opus2"));
    ASSERT_EQ(blocks.count(), 2);
    EXPECT_EQ(blocks[0][0].toByteArray(), QByteArray("opus"));
    EXPECT_EQ(blocks[1][0].toByteArray(), QByteArray("opus2"));
    // Muting an upstream stops its audio, not its video.
    NetworkStream& up = make(StreamDir::Upstream, StreamContent::Audio);
    bringLive(up);
    up.requestMuteChange(true);
    up.audioDataIn("x");
    EXPECT_TRUE(transport().unreliable.isEmpty());
    // Muting is reversible without reconnecting; the next block is sent as usual.
    up.requestMuteChange(false);
    up.audioDataIn("x");
    EXPECT_EQ(transport().unreliable.size(), 1);
}

TEST_F(NetworkStreamTest, CodecLists)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::VideoFace);
    bringLive(s);
    QSignalSpy lists(&s, &NetworkStream::codecListChanged);
    QSignalSpy downstreamers(&s, &NetworkStream::hasDownstreamersChanged);
    // The duplicate 8 collapses and the set is what counts: the same codecs in another order, sent
    // next, do not signal again.
    s.processStreamBytes(controlFrame(codecList({ 8, 8, 1 })));
    ASSERT_EQ(lists.count(), 1);
    EXPECT_EQ(lists[0][0].value<MediaCodecs>(), (MediaCodecs { Media::Codec::VP8, Media::Codec::Opus }));
    ASSERT_EQ(downstreamers.count(), 1);
    // A non-empty codec list is taken to mean that someone is receiving; an empty one means that
    // nobody is.
    EXPECT_TRUE(downstreamers[0][0].toBool());
    s.processStreamBytes(controlFrame(codecList({ 1, 8 }))); // the same set
    EXPECT_EQ(lists.count(), 1);
    LogCapture::instance().clear();
    // The unknown codec is skipped with a warning rather than failing the message. As it was the
    // only entry, the list ends up empty and the downstreamer flag drops.
    s.processStreamBytes(controlFrame(codecList({ 3 })));
    ASSERT_EQ(lists.count(), 2);
    EXPECT_TRUE(lists[1][0].value<MediaCodecs>().isEmpty());
    ASSERT_EQ(downstreamers.count(), 2);
    EXPECT_FALSE(downstreamers[1][0].toBool());
    const auto warnings = LogCapture::instance().withMessage("unknown codec found in the list of remote codecs");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].field("index"), "0");
    EXPECT_EQ(warnings[0].field("enumValue"), "3");

    NetworkStream& down = make(StreamDir::Downstream, StreamContent::VideoFace);
    bringLive(down);
    QSignalSpy downLists(&down, &NetworkStream::codecListChanged);
    // The message is logged and ignored on a downstream, and the stream keeps running.
    down.processStreamBytes(controlFrame(codecList({ 8 })));
    EXPECT_EQ(downLists.count(), 0);
    EXPECT_EQ(LogCapture::instance().count("received UpdateCodecList by mediaService but we're not an upstream"), 1u);
}

TEST_F(NetworkStreamTest, DatagramsAreParsedApartFromStreamBytes)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    bringLive(s);
    QSignalSpy lists(&s, &NetworkStream::codecListChanged);
    QSignalSpy blocks(&s, &NetworkStream::audioDataOut);
    QSignalSpy received(&s, &NetworkStream::bytesReceived);
    const QByteArray control = controlFrame(codecList({ 8, 9 }));
    const QByteArray datagram = payloadFrame("between");

    // A control frame split over two stream reads with a datagram delivered between them.
    transport().deliver(control.left(2));
    // Stream bytes may be split anywhere, but a datagram stands alone. Were it added to the same
    // buffer, it would land in the middle of the half-read control frame and ruin it.
    transport().deliver(QByteArray(), { datagram });
    transport().deliver(control.mid(2));
    ASSERT_EQ(lists.count(), 1);
    EXPECT_EQ(lists[0][0].value<MediaCodecs>(), (MediaCodecs { Media::Codec::VP8, Media::Codec::VP9 }));
    ASSERT_EQ(blocks.count(), 1);
    EXPECT_EQ(blocks[0][0].toByteArray(), QByteArray("between"));
    // One signal per read, three in total; the middle one reports only the datagram's size.
    ASSERT_EQ(received.count(), 3);
    EXPECT_EQ(received[1][0].toInt(), datagram.size());

    // A datagram that is not exactly one whole frame is dropped and counted, with one warning for the run.
    LogCapture::instance().clear();
    // A cut frame, two frames in one datagram, a frame with a byte left over, and a header varint
    // that does not end.
    const QList<QByteArray> bad { datagram.left(3), datagram + datagram, datagram + "x", QByteArray("\xFF", 1) };
    transport().deliver(QByteArray(), bad);
    // All four are counted although only one line is logged, so the counter and not the log gives
    // the real number.
    EXPECT_EQ(s.droppedDatagrams(), 4u);
    EXPECT_EQ(blocks.count(), 1);
    EXPECT_EQ(LogCapture::instance().count("datagram without exactly one whole frame dropped"), 1u);
    EXPECT_EQ(s.status(), NetworkStream::Live);
    // The valid datagram ends the run of bad ones, so the cut one behind it is worth a warning
    // again.
    transport().deliver(QByteArray(), { datagram, datagram.left(1) });
    EXPECT_EQ(blocks.count(), 2);
    EXPECT_EQ(LogCapture::instance().count("datagram without exactly one whole frame dropped"), 2u);
}

TEST_F(NetworkStreamTest, ReaderWaitsForIncompleteInput)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    s.connectToServer();
    transport().establish();
    // Byte by byte: the preamble, then a welcome.
    const QByteArray bytes = varint(1) + controlFrame(welcome());
    // The reader has to keep what it has between calls and act only when an item is complete,
    // wherever the cut falls.
    for (char byte : bytes)
        s.processStreamBytes(QByteArray(1, byte));
    EXPECT_EQ(transport().reliable.size(), 3); // the request went out
    // A frame announcing more than is buffered waits; so does a header of endless continuation bytes.
    const QByteArray partial = varint(1000 << 2) + QByteArray(10, 'x');
    // A return of 0 means nothing was consumed: the header announces 1000 bytes and only 10 are
    // there.
    EXPECT_EQ(s.parseMessage(partial.constData(), static_cast<unsigned>(partial.size())), 0);
    // Twelve continuation bytes are more than a 64-bit varint can use, yet they too count as
    // unfinished input and not as an error.
    const QByteArray endless(12, '\xFF');
    EXPECT_EQ(s.parseMessage(endless.constData(), static_cast<unsigned>(endless.size())), 0);
    // These bytes stay in the stream's own buffer, so the checks after this hand parseMessage()
    // buffers of their own.
    s.processStreamBytes(endless);
    EXPECT_EQ(s.status(), NetworkStream::Connected);
    // A header just under the bound still waits; one above it is corrupt.
    const QByteArray atBound = varint(static_cast<uint64_t>(NetworkStream::kMaxFrameLength) << 2);
    EXPECT_EQ(s.parseMessage(atBound.constData(), static_cast<unsigned>(atBound.size())), 0);
    const QByteArray aboveBound = varint(static_cast<uint64_t>(NetworkStream::kMaxFrameLength + 1) << 2);
    // Length is judged from the header alone, so a corrupt length fails at once instead of making
    // the reader wait for data that won't come.
    EXPECT_THROW(s.parseMessage(aboveBound.constData(), static_cast<unsigned>(aboveBound.size())), flog::exception);
    // A control frame carrying a bitset is read normally.
    const std::string pong = [] {
        mediaService::ControlMsgFromServer msg;
        msg.mutable_keyframerequest()->set_substreambitset(3);
        return msg.SerializeAsString();
    }();
    // Flag bits 3 mean control message plus bitset. The announced length includes one extra byte,
    // since varint(5) is a single byte.
    const QByteArray withBitset = varint(((pong.size() + 1) << 2) | 3) + varint(5) + QByteArray::fromStdString(pong);
    QSignalSpy keyframes(&s, &NetworkStream::keyframeRequested);
    // The return value is the number of bytes consumed, here the whole frame, header included.
    EXPECT_EQ(s.parseMessage(withBitset.constData(), static_cast<unsigned>(withBitset.size())), withBitset.size());
    EXPECT_EQ(keyframes.count(), 1);
}

TEST_F(NetworkStreamTest, CorruptInputClosesTheStream)
{
    mediaService::ControlMsgFromServer emptyUri = reply("");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // Each entry breaks one rule and names the log text that proves which check caught it. The
    // second announces 9 << 20 = 9437184 bytes; the third has a two-byte frame whose bitset varint
    // has not ended when the frame does, and it must not read on into the bytes behind it.
    const Case cases[] = {
        { "wire version 2", varint(2), "invalid invalid wire protocol version" },
        { "header above the bound", varint(1) + varint((uint64_t { 9 } << 20) << 2), "frame length above the bound" },
        { "bitset past its frame", varint(1) + varint((2 << 2) | 2) + QByteArray("\xFF\xFF", 2),
            "error while trying to extract the substream bitset varint from the buffer" },
        { "unparsable control message", varint(1) + varint((3 << 2) | 1) + QByteArray("\xFF\xFF\xFF", 3),
            "failed to unserialize a control message from buffer" },
        { "empty stream URI", varint(1) + controlFrame(emptyUri), "received uri is empty" },
        { "invalid stream URI", varint(1) + controlFrame(reply("http://[::1")), "received url is invalid" },
    };
    for (const Case& c : cases) {
        NetworkStream& s = make(StreamDir::Downstream, StreamContent::Audio);
        s.connectToServer();
        transport().establish();
        LogCapture::instance().clear();
        // Attached after establish(), so the status changes of connecting are not counted.
        QSignalSpy statuses(&s, &NetworkStream::statusChanged);
        // A valid reply is appended behind the corrupt part. If the reader went on after the
        // error, a further status change would show up.
        s.processStreamBytes(c.bytes + controlFrame(reply("media://host.test/never")));
        EXPECT_EQ(statuses.count(), 2) << c.name; // Closing, then Disconnected as the transport closes
        // value() returns a default when the index is missing, so a stream that did not close
        // fails the check instead of crashing the test.
        EXPECT_EQ(statuses.value(0).value(0).value<NetworkStream::StreamStatus>(), NetworkStream::Closing) << c.name;
        EXPECT_EQ(transport().state(), QAbstractSocket::UnconnectedState) << c.name;
        const auto errors = LogCapture::instance().withMessage(c.error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].level, flog::ERRO) << c.name;
        // The buffer is gone: more bytes are read from a clean start.
        EXPECT_EQ(s.parseMessage("", 0), 0);
    }
}

TEST_F(NetworkStreamTest, BytesArrivingWhileClosingAreNotRead)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    s.connectToServer();
    transport().establish();
    // Keeps the transport in its closing state, which holds the stream in Closing long enough to
    // feed it more bytes.
    transport().closesLater = true;
    LogCapture::instance().clear();
    s.processStreamBytes(varint(2));
    ASSERT_EQ(s.status(), NetworkStream::Closing);
    // The peer goes on sending until the connection has closed.
    s.processStreamBytes(varint(3) + controlFrame(welcome()));
    EXPECT_EQ(s.status(), NetworkStream::Closing);
    EXPECT_EQ(LogCapture::instance().count("wire version reported by server is not supported by this client"), 1u);
    EXPECT_EQ(transport().reliable.size(), 2); // preamble and hello only: no request after the welcome
}

TEST_F(NetworkStreamTest, ServerStatusCodes)
{
    // 750 on a welcome: a warning, then the welcome is acted on.
    {
        NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
        s.connectToServer();
        transport().establish();
        s.processStreamBytes(varint(1) + controlFrame(welcome(750)));
        // The status and the message carrying it are handled separately: a warning is logged, and
        // the welcome still leads to the request as third write.
        EXPECT_EQ(LogCapture::instance().count("received a warning"), 1u);
        EXPECT_EQ(transport().reliable.size(), 3);
    }
    // 1000 on a stream request reply: Error, one report, no Live.
    {
        NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
        QSignalSpy errors(&s, &NetworkStream::serviceError);
        QSignalSpy connected(&s, &NetworkStream::streamConnected);
        s.connectToServer();
        transport().establish();
        // The error status comes with an otherwise valid reply; the status wins and the stream
        // must not go live on the URI.
        s.processStreamBytes(varint(1) + controlFrame(welcome()) + controlFrame(reply("media://h/x", 1000)));
        EXPECT_EQ(s.status(), NetworkStream::Disconnected); // Error, then the closed transport
        EXPECT_EQ(connected.count(), 0);
        ASSERT_EQ(errors.count(), 1);
        const auto info = errors[0][0].value<ErrorInfo>();
        EXPECT_EQ(info.service, "media");
        EXPECT_EQ(info.method, "mediaServer");
        EXPECT_EQ(info.status, "INTERNAL_ERROR");
        EXPECT_EQ(info.error, "status text");
        EXPECT_EQ(info.endpoint, "host.test");
        // Comes from the transport's peerAddress(), which is localhost here, while the endpoint
        // above is the host name.
        EXPECT_EQ(info.endpointIP, "127.0.0.1");
        // A code without a name reports an empty status.
        s.processStreamBytes(controlFrame(withStatus(4321)));
        ASSERT_EQ(errors.count(), 2);
        EXPECT_EQ(errors[1][0].value<ErrorInfo>().status, "");
    }
    // 502 while Live: a disconnect, then the stream goes.
    {
        NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
        bringLive(s);
        QPointer<NetworkStream> guard(&s);
        s.processStreamBytes(controlFrame(withStatus(502)));
        // bringLive() cleared the earlier writes, so the disconnect is the only message sent in
        // answer to the status.
        ASSERT_EQ(transport().reliable.size(), 1);
        EXPECT_TRUE(parseClientFrame(transport().reliable[0]).has_disconnect());
        EXPECT_EQ(parseClientFrame(transport().reliable[0]).disconnect().reason(), mediaService::DONE);
        // The stream schedules its own deletion, so the fixture has to give up ownership first;
        // otherwise TearDown() would delete it a second time.
        stream.release();
        // No event loop runs in this test, so the deferred deletion has to be pushed through by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
}

TEST_F(NetworkStreamTest, PingsAndPongs)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::Audio);
    bringLive(s);
    QSignalSpy pongs(&s, &NetworkStream::pongReceived);
    mediaService::ControlMsgFromServer pong;
    // A pong returns the time at which the ping was sent. Backdating it by 40 ms must give a round
    // trip of at least 40; the loose upper bound leaves room for a slow machine.
    pong.mutable_pong()->set_payload(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch() - 40));
    pong.mutable_pong()->set_serverrttms(0x1'0000'0011ULL);
    pong.mutable_pong()->set_upstreamrttms(12);
    s.processStreamBytes(controlFrame(pong));
    ASSERT_EQ(pongs.count(), 1);
    EXPECT_GE(pongs[0][0].toInt(), 40);
    EXPECT_LT(pongs[0][0].toInt(), 5000);
    // The server's value exceeds 32 bits and arrives cut to its low half, 0x11.
    EXPECT_EQ(pongs[0][1].toInt(), 0x11);
    EXPECT_EQ(pongs[0][2].toInt(), 12);

    // A pong from the future: a negative round trip, reported back as such.
    pong.mutable_pong()->set_payload(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch() + 60000));
    s.processStreamBytes(controlFrame(pong));
    ASSERT_EQ(pongs.count(), 2);
    // About -60000 is expected; ten seconds of slack cover the time between building and reading
    // the message.
    EXPECT_LT(pongs[1][0].toInt(), -50000);
    mediaService::ControlMsgFromServer ping;
    ping.mutable_ping()->set_payload(77);
    s.processStreamBytes(controlFrame(ping));
    ASSERT_EQ(transport().reliable.size(), 1);
    const auto answer = parseClientFrame(transport().reliable[0]);
    // The server's payload comes back unchanged, together with the last round trip measured here.
    EXPECT_EQ(answer.pong().payload(), 77u);
    // That round trip is still the negative one from the pong above, so the field is cast back to
    // signed before comparing.
    EXPECT_EQ(static_cast<int64_t>(answer.pong().clientrttms()), s.lastRoundTripTime());
    EXPECT_EQ(s.status(), NetworkStream::Live);

    // Our own ping carries the wall clock.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    s.sendPingMsg();
    ASSERT_EQ(transport().reliable.size(), 2);
    const auto sent = parseClientFrame(transport().reliable[1]);
    // Only a lower bound is possible, because the clock may move on between the two readings.
    EXPECT_GE(static_cast<qint64>(sent.ping().payload()), before);
}

TEST_F(NetworkStreamTest, PrintsItself)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::VideoScreen, QUrl("media://h:1/x"));
    std::ostringstream out;
    out << &s;
    std::ostringstream address;
    // Printed through a void pointer so that the expected address has the same format as the one
    // in the stream's output.
    address << static_cast<const void*>(&s);
    EXPECT_EQ(out.str(),
        "NetworkStream{" + address.str()
            + ",dir=downstream,content=VideoScreen,status=Disconnected,url=media://h:1/x,streamId=,"
              "transport=RecordingTransport{}}");
    std::ostringstream none;
    // The cast keeps the pointer's type, which selects the stream's own output operator; that
    // operator has to cope with null.
    none << static_cast<const NetworkStream*>(nullptr);
    EXPECT_EQ(none.str(), "NetworkStream{nullptr}");
}


TEST_F(NetworkStreamTest, PayloadChannelFollowsTheDatagramLimit)
{
    NetworkStream& s = make(StreamDir::Upstream, StreamContent::Audio);
    bringLive(s);
    LogCapture::instance().clear();
    // Frame sizes: a 2-byte header before bodies of 32 to 4095 bytes.
    struct Row {
        qint64 limit;
        qsizetype frameSize;
        bool datagram;
    } const rows[] = {
        { 0, 3000, true }, // no datagrams on this connection: the unreliable write, as the transport carries it
        { 1159, 1159, true }, // exactly the limit
        { 1159, 1160, false }, // one byte more
        { 1159, 3000, false },
        { 1403, 1160, true }, // the limit grew
        { 1403, 1403, true },
        { 1403, 1404, false },
    };
    quint64 datagrams = 0;
    quint64 above = 0;
    for (const Row& row : rows) {
        // Changed between payloads on a live stream: the limit is looked up per payload, so a
        // frame of 1160 bytes goes reliable at 1159 and as a datagram at 1403.
        transport().limit = row.limit;
        transport().reliable.clear();
        transport().unreliable.clear();
        // Two bytes are left for the header. A 1159-byte frame has a body of 1157, and 1157 << 2 =
        // 4628 needs two varint bytes; audio carries no bitset that would add more.
        const QByteArray body(row.frameSize - 2, 'p');
        s.audioDataIn(body);
        const QByteArray frame = payloadFrame(body);
        ASSERT_EQ(frame.size(), row.frameSize);
        const QList<QByteArray>& taken = row.datagram ? transport().unreliable : transport().reliable;
        const QList<QByteArray>& other = row.datagram ? transport().reliable : transport().unreliable;
        EXPECT_EQ(taken, QList<QByteArray>({ frame })) << row.limit << " " << row.frameSize;
        EXPECT_TRUE(other.isEmpty()) << row.limit << " " << row.frameSize;
        // With limit 0 the unreliable write is used but is not counted as a datagram. The table
        // gives three datagrams and three frames above the limit.
        datagrams += row.datagram && row.limit > 0;
        above += !row.datagram;
    }
    EXPECT_EQ(s.payloadCounters().datagrams, datagrams);
    EXPECT_EQ(s.payloadCounters().aboveDatagramLimit, above);
    // The extra one is the row with limit 0, which the stream counts as reliable: 3 + 1 = 4.
    EXPECT_EQ(s.payloadCounters().reliable, above + 1);
    // One line for the stream, however many frames took the stream.
    EXPECT_EQ(LogCapture::instance().count("payloads above the datagram limit go on the reliable stream"), 1u);
    EXPECT_EQ(LogCapture::instance().count("datagram too large"), 0u);
}

namespace {

// Builds a received video body by hand with the codec byte fixed to VP8. The one-character
// constructor keeps the zero flag byte, which a string literal would lose.
QByteArray videoBody(bool keyframe, uint32_t timestamp, const QByteArray& data)
{
    return QByteArray(1, keyframe ? '\x01' : '\x00') + varint(timestamp) + QByteArray(1, '\x08') + data;
}

// Timestamps in the order the frames were emitted, so a single comparison checks both which frames
// came out and in which order.
std::vector<uint32_t> timestampsOf(const QSignalSpy& frames)
{
    std::vector<uint32_t> out;
    for (const auto& args : frames)
        out.push_back(args[0].value<VideoFrameData>().timestamp);
    return out;
}

} // namespace

TEST_F(NetworkStreamTest, ConnectingByHandReplacesTheDelayedConnect)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::VideoFace);
    bringLive(s);
    // The delayed connect drawn at construction must not start a live stream over.
    QTest::qWait(static_cast<int>(NetworkStreamTiming {}.connectDelayMax.count()) + 100);
    EXPECT_EQ(s.status(), NetworkStream::Live);
    // The log was cleared in SetUp(), so a second connect attempt would show up here even if the
    // stream were live again by now.
    EXPECT_EQ(LogCapture::instance().count("connecting to media service"), 1u);
}

TEST_F(NetworkStreamTest, VideoFramesOvertakenByDatagramsArePutBackInSendOrder)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::VideoFace);
    bringLive(s);
    // This stream's transport: while the test waits in the event loop, streams of earlier
    // tests that are still being deleted may reconnect and add transports of their own.
    RecordingTransport& tr = transport();
    // Short enough to let the give-up case below run quickly; in the cases before it no time
    // passes in the event loop, so nothing times out early.
    s.setReorderWait(std::chrono::milliseconds(50));
    QSignalSpy frames(&s, &NetworkStream::videoDataOut);
    const QByteArray keyframe = payloadFrame(videoBody(true, 1000, QByteArray(20000, 'k')));

    // The keyframe is half in on the stream when the two frames after it arrive as datagrams.
    tr.deliver(keyframe.left(9000));
    tr.deliver(QByteArray(),
        { payloadFrame(videoBody(false, 1033, "d1")), payloadFrame(videoBody(false, 1066, "d2")) });
    // Both delta frames are held: a frame is still incomplete on the stream, and it may belong
    // before them.
    EXPECT_EQ(frames.count(), 0);
    // Completing the keyframe releases all three in timestamp order within this one call.
    tr.deliver(keyframe.mid(9000));
    EXPECT_EQ(timestampsOf(frames), (std::vector<uint32_t> { 1000, 1033, 1066 }));
    EXPECT_EQ(frames[0][0].value<VideoFrameData>().videoData.size(), 20000);
    EXPECT_EQ(s.reorderCounters().held, 2u);

    // Nothing pending on the stream: datagrams pass at once; a stream frame and datagrams
    // read together go out in their send order, whichever channel is read first.
    frames.clear();
    tr.deliver(QByteArray(), { payloadFrame(videoBody(false, 1100, "d3")) });
    EXPECT_EQ(frames.count(), 1);
    // The stream frame 1166 falls between the two datagrams 1133 and 1200, so neither channel can
    // simply be emptied before the other.
    tr.deliver(payloadFrame(videoBody(false, 1166, "s5")),
        { payloadFrame(videoBody(false, 1133, "d4")), payloadFrame(videoBody(false, 1200, "d6")) });
    EXPECT_EQ(timestampsOf(frames), (std::vector<uint32_t> { 1100, 1133, 1166, 1200 }));
    EXPECT_EQ(s.reorderCounters().lateDropped, 0u);

    // A stream frame that does not complete in time: the held frame goes out after the
    // wait and the gap is counted; the keyframe arriving late still goes out (the decoder
    // starts over from it), a delta frame older than it does not.
    frames.clear();
    const QByteArray late = payloadFrame(videoBody(true, 2000, QByteArray(5000, 'l')));
    tr.deliver(late.left(100));
    tr.deliver(QByteArray(), { payloadFrame(videoBody(false, 2033, "d6")) });
    EXPECT_EQ(frames.count(), 0);
    // qWaitFor() runs the event loop, which the reorder timer needs in order to fire. The limit of
    // 5000 ms is only a ceiling; the wait itself is 50 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.count() == 1; }, 5000));
    EXPECT_EQ(s.reorderCounters().gapsGivenUp, 1u);
    // The stream frame is still incomplete, but its gap was already given up, so waiting for it
    // again would only add delay.
    tr.deliver(QByteArray(), { payloadFrame(videoBody(false, 2066, "d7")) }); // not held again
    EXPECT_EQ(frames.count(), 2);
    // Completes keyframe 2000 after 2066 has gone out, followed by delta frame 1990. The keyframe
    // passes despite its age; 1990 is dropped and counted.
    tr.deliver(late.mid(100) + payloadFrame(videoBody(false, 1990, "old")));
    EXPECT_EQ(timestampsOf(frames), (std::vector<uint32_t> { 2033, 2066, 2000 }));
    EXPECT_EQ(s.reorderCounters().lateKeyframes, 1u);
    EXPECT_EQ(s.reorderCounters().lateDropped, 1u);

    // However long the stream frame takes, no more than the bound is held.
    frames.clear();
    tr.deliver(payloadFrame(videoBody(true, 3000, QByteArray(100, 'x'))).left(10));
    // One frame more than the bound. The last one forces the gap to be given up and all held
    // frames go out, without the timer, since no event loop runs between the deliveries.
    for (uint32_t i = 1; i <= VideoFrameReorder::kMaxHeld + 1; ++i)
        tr.deliver(QByteArray(), { payloadFrame(videoBody(false, 3000 + i, "d")) });
    EXPECT_EQ(frames.count(), VideoFrameReorder::kMaxHeld + 1);
    // Counted over the life of the stream: one from the timeout above and one from reaching the
    // bound.
    EXPECT_EQ(s.reorderCounters().gapsGivenUp, 2u);
}

TEST_F(NetworkStreamTest, AudioIsNeverHeldBackByAFrameOnTheStream)
{
    NetworkStream& s = make(StreamDir::Downstream, StreamContent::Audio);
    bringLive(s);
    QSignalSpy blocks(&s, &NetworkStream::audioDataOut);
    const QByteArray large = payloadFrame(QByteArray(3000, 'a'));
    // The first part of a large block and a complete datagram arrive in one read; for video the
    // datagram would be held here, for audio it must pass at once.
    transport().deliver(large.left(500), { payloadFrame("small") });
    ASSERT_EQ(blocks.count(), 1);
    EXPECT_EQ(blocks[0][0].toByteArray(), QByteArray("small"));
    transport().deliver(large.mid(500));
    // The large block comes out after the small one, in order of completion; audio blocks are not
    // sorted again.
    EXPECT_EQ(blocks.count(), 2);
}

#include "network_stream_test.moc"
