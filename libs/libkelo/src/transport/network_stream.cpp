/*
 * Runs one media stream to or from a media server over QUIC or TCP, from a delayed connect to
 * self-deletion. Once the socket connects, the client writes its wire version and hello; the
 * server's welcome triggers an upstream or downstream request, and the reply to that makes the
 * stream Live, the status that media and most control messages need. Received bytes and datagrams
 * meet in parseMessage, which hands each whole frame to the control or the payload path. Both send
 * paths ask the write backlog before they build a frame. m_status steers everything: Closing and
 * Error close the transport, and the unconnected state that follows leads to deletion or, for a
 * QUIC attempt still starting, to TCP.
 */
#include "transport/network_stream.h"

#include "buildinfo.h"
#include "cert_pinning.h"
#include "mediaService/wireProtocol.pb.h"
#include "shell/sensitive_url_query_keys.h"
#include "transport/media_server_utils.h"
#include "transport/network_transport.h"
#include "transport/utils_protobuf.h"
#include "utils.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QMutex>
#include <atomic>
#include <cstring>

namespace {

// Read when a stream is constructed, to choose its first transport, and again when a QUIC attempt
// fails. A change therefore also decides whether streams that already exist may fall back.
std::atomic<NetworkStream::ConnectionMode> g_connectionMode { NetworkStream::Dynamic };
std::atomic<bool> g_allowDuplicateDownstreams { false };

// Guards the two settings below, which are too large to be atomic. Readers take a copy under the
// lock and work on that.
QMutex g_settingsMutex;
NetworkStreamTiming g_timing;
NetworkStream::TransportFactory g_transportFactory;

flog::field objField(const NetworkStream* stream) { return flog::makeField("obj", stream); }

std::string socketErrorName(QAbstractSocket::SocketError error)
{
    // valueToKey returns null for a number the enum does not name, and building a std::string from
    // null is undefined.
    const char* key = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
    return key ? key : "UnknownSocketError";
}

common::StreamContentType wireContentType(StreamContent::Type content)
{
    // Without a default label a compiler can warn when a new content type has no case here.
    // Unknown, and a number outside the enum, end at the undefined wire type.
    switch (content) {
    case StreamContent::VideoFace:
        return common::VIDEO_FACE;
    case StreamContent::VideoScreen:
        return common::VIDEO_SCREEN;
    case StreamContent::Audio:
        return common::AUDIO;
    case StreamContent::Unknown:
        break;
    }
    return common::STREAM_CONTENT_UNDEFINED;
}

int64_t wallClockMs() { return QDateTime::currentMSecsSinceEpoch(); }

int randomDelay(std::chrono::milliseconds low, std::chrono::milliseconds high)
{
    return static_cast<int>(utils::randomInRange(low.count(), high.count()));
}

// Parts of a frame header: the varint's size and the length it announces.
struct FrameHeader {
    int headerSize = 0;
    uint32_t value = 0;
    // The low two bits are flags and the upper 30 the length, which counts everything after the
    // header, the bitset varint included. A value of 406 is 101 * 4 + 2: 101 bytes follow, a
    // bitset comes first, and the frame is a payload. A value of 21 is 5 * 4 + 1: a control
    // message of 5 bytes.
    uint32_t length() const { return value >> 2; }
    bool hasBitset() const { return value & 2; }
    bool isControl() const { return value & 1; }
};

// Reads the header at |data|: false while it is incomplete. A length above the
// bound is corrupt input.
bool readFrameHeader(const char* data, unsigned size, FrameHeader& header)
{
    // The cap keeps the cast to int in range for a buffer of any size; a varint of a 32-bit value
    // fits well inside 16 bytes.
    const int available = static_cast<int>(std::min<unsigned>(size, 16));
    header.headerSize = internalUnserializeVarint(data, available, header.value);
    if (header.headerSize == 0)
        return false;
    // Checked before the body has arrived. Otherwise a corrupt header could make the parser wait
    // for, and buffer, up to 2^30 - 1 bytes.
    if (header.length() > NetworkStream::kMaxFrameLength)
        throw FLOG_EXCEPTION("frame length above the bound") << flog::makeField(
            "length", header.length()) << flog::makeField("maxLength", NetworkStream::kMaxFrameLength);
    return true;
}

} // namespace

// ---- construction and settings ----------------------------------------------

NetworkStream::NetworkStream(MediaStreamInfo info, QByteArray token, QString roomId, QString subroomId, QObject* parent)
    : QObject(parent)
    , m_info(std::move(info))
    , m_token(std::move(token))
    , m_roomId(std::move(roomId))
    , m_subroomId(std::move(subroomId))
    , m_connectTimer(this)
    , m_pingTimer(this)
    , m_watchdogTimer(this)
    , m_quicTimer(this)
    , m_timing(timing())
    , m_videoReorder(this)
    , m_backlog(m_timing.backlog)
{
    // Started before anything can be written, because backlogAdmits measures time with it.
    m_monotonic.start();
    // Only TcpOnly starts on TCP; the other modes try QUIC first.
    setTransport(connectionMode() == TcpOnly ? TCP : QUIC);

    connect(&m_connectTimer, &QTimer::timeout, this, &NetworkStream::connectToServer);
    connect(&m_pingTimer, &QTimer::timeout, this, &NetworkStream::sendPingMsg);
    connect(&m_watchdogTimer, &QTimer::timeout, this, &NetworkStream::watchdogTimeout);
    connect(&m_quicTimer, &QTimer::timeout, this, &NetworkStream::handleQuicTimeout);
    // These three fire once per start. m_pingTimer stays repeating, so one start in
    // onStreamConnected keeps pings going until setStatus stops it.
    m_connectTimer.setSingleShot(true);
    m_watchdogTimer.setSingleShot(true);
    m_quicTimer.setSingleShot(true);

    // Connected in the constructor, so this slot runs before direct slots that others attach
    // later: the settings below are on their way when those hear of the connection.
    connect(this, &NetworkStream::streamConnected, this, &NetworkStream::onStreamConnected);
    connect(&m_videoReorder, &VideoFrameReorder::frameOut, this, &NetworkStream::videoDataOut);
    // Verification compares the engine's id with the one the server assigned, so the time allowed
    // for it starts when that id is announced. Downstreams have nothing to verify.
    if (isUpstream())
        connect(this, &NetworkStream::streamIdChanged, this, &NetworkStream::startUpstreamVerifyTimer);

    // The first connect waits a random time between the two bounds. A direct call of
    // connectToServer in the meantime stops this timer and takes its place.
    const int connectDelay = randomDelay(m_timing.connectDelayMin, m_timing.connectDelayMax);
    m_connectTimer.start(connectDelay);
    FLOG_DEBUG << "created network stream" << objField(this) << flog::makeField("connectsInMs", connectDelay);
}

NetworkStream::~NetworkStream()
{
    FLOG_DEBUG << "destroyed network stream" << objField(this);
    // A transport created with this stream as parent is destroyed later, in the QObject
    // destructor, when the members here are gone. Signals it sends while closing must not reach
    // slots that use them.
    if (m_transport)
        disconnect(m_transport, nullptr, this, nullptr);
}

void NetworkStream::setConnectionMode(ConnectionMode mode)
{
    // exchange returns the value it replaced, so the change is logged once even when two threads
    // set the same mode together.
    if (g_connectionMode.exchange(mode) != mode)
        FLOG_INFO << "connection mode changed" << flog::makeField("mode", mode);
}

NetworkStream::ConnectionMode NetworkStream::connectionMode() { return g_connectionMode.load(); }

void NetworkStream::setAllowDuplicateDownstreams(bool allow) { g_allowDuplicateDownstreams = allow; }

bool NetworkStream::allowDuplicateDownstreams() { return g_allowDuplicateDownstreams.load(); }

void NetworkStream::setTiming(const Timing& timing)
{
    // A stream copies the timing when it is constructed; new values apply to streams created
    // afterwards, not to running ones.
    QMutexLocker lock(&g_settingsMutex);
    g_timing = timing;
}

NetworkStream::Timing NetworkStream::timing()
{
    QMutexLocker lock(&g_settingsMutex);
    return g_timing;
}

void NetworkStream::setTransportFactory(TransportFactory factory)
{
    // Each setTransport call asks for the factory anew, so this one also makes the TCP transport
    // when an existing stream falls back.
    QMutexLocker lock(&g_settingsMutex);
    g_transportFactory = std::move(factory);
}

NetworkStream::TransportType NetworkStream::transportType() const { return m_transport ? m_transportType : Unknown; }

Media::Type NetworkStream::mediaType() const { return mediaTypeOf(m_info.content); }

// Replaces the transport. The old one is silenced before the new one exists, so a late signal from
// a failed QUIC attempt cannot be taken for news about TCP. Unknown leaves the stream without a
// transport.
void NetworkStream::setTransport(TransportType type)
{
    if (m_transport) {
        disconnect(m_transport, nullptr, this, nullptr);
        // Often reached from a signal of this very transport, such as socketError leading to a
        // fallback. Deleting it at once would return into a destroyed sender.
        m_transport->deleteLater();
        m_transport = nullptr;
    }
    m_transportType = Unknown;
    if (type == Unknown)
        return;

    // The factory is copied under the lock and called outside it. The mutex is not recursive, so a
    // factory that called timing() would otherwise deadlock.
    TransportFactory factory;
    {
        QMutexLocker lock(&g_settingsMutex);
        factory = g_transportFactory;
    }
    if (factory)
        m_transport = factory(type, this);
    else if (type == TCP)
        m_transport = new SslTransport(this);
    else
        m_transport = new QuicTransport(this);
    // A factory may return null. The type then stays Unknown, which connectToServer answers by
    // falling back to TCP.
    if (!m_transport)
        return;
    m_transportType = type;
    // Turns off the delay TCP uses to gather small writes, so short control frames and audio leave
    // at once.
    if (type == TCP)
        m_transport->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    // All signals are connected here, before either caller starts a connection, so the first state
    // change is not missed.
    connect(m_transport, &NetworkTransport::connected, this, &NetworkStream::socketConnected);
    connect(m_transport, &NetworkTransport::stateChanged, this, &NetworkStream::socketStateChanged);
    connect(m_transport, &NetworkTransport::errorOccurred, this, &NetworkStream::socketError);
    connect(m_transport, &NetworkTransport::readyRead, this, &NetworkStream::processSocketData);
    connect(m_transport, &NetworkTransport::sslErrors, this, &NetworkStream::socketSslErrors);
}

// ---- connection --------------------------------------------------------------

void NetworkStream::connectToServer()
{
    // Connecting now replaces the delayed connect: a second one would start over on a live stream.
    m_connectTimer.stop();
    // 443 applies when the URL names no port.
    const quint16 port = static_cast<quint16>(m_info.url.port(443));
    const QString host = m_info.url.host(QUrl::FullyDecoded);
    FLOG_INFO << "connecting to media service" << objField(this) << flog::makeField("host", host)
              << flog::makeField("port", port) << flog::makeField("transport", transportType());
    // Set before the transport is asked to connect. The fallback checks in socketError,
    // socketStateChanged and handleQuicTimeout look for Starting, and a transport may fail inside
    // the connect call itself.
    setStatus(Starting);
    if (m_transport) {
        m_transport->connectToHostEncrypted(host, port);
    } else {
        FLOG_WARNING << "no transport available, falling back to TCP" << objField(this);
        fallbackToTcpTransport(QStringLiteral("noTransport"), 0, QStringLiteral("No transport available"));
    }
    // Tested after the connect call: if that already failed and switched to TCP, no QUIC deadline
    // is needed.
    if (transportType() == QUIC && !m_quicTimer.isActive())
        m_quicTimer.start(m_timing.quicFallback);
}

void NetworkStream::socketConnected()
{
    // The fallback deadline covers only the time to connect. From here the watchdog limits how
    // long the server may stay silent.
    m_quicTimer.stop();
    FLOG_INFO << "socket connected" << objField(this) << flog::makeField("transport", transportType());
    emit transportTypeChanged(transportType());
    setStatus(Connected);
    // The two emissions above run code outside this class, so the pointer is checked again before
    // use.
    if (!m_transport)
        return;
    // Tested before a byte is written: a peer with the wrong certificate gets neither the hello
    // nor, later, the access token. Transports that do not support pinning skip the test.
    if (m_transport->supportsPinning() && !checkCertificatePinning(m_transport->peerCertificate())) {
        FLOG_ERROR << "certificate failed pin test" << objField(this);
        setStatus(Closing);
        return;
    }
    // Our wire version, 1, as a varint.
    writeToSocketReliable(QByteArray(1, '\x01'));
    // Must follow the version byte, which the frame format requires ahead of the first frame. The
    // hello is one of the few messages sendControlMsg lets out before Live.
    sendClientHelloMsg();
}

// Runs the watchdog by socket state and handles the end of a connection, which either turns into a
// TCP attempt or schedules deletion.
void NetworkStream::socketStateChanged(QAbstractSocket::SocketState state)
{
    FLOG_INFO << "socket state changed" << objField(this) << flog::makeField("state", state);
    switch (state) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // Not restarted if already running, so host lookup and connecting share one period.
        if (!m_watchdogTimer.isActive())
            m_watchdogTimer.start(m_timing.watchdog);
        break;
    case QAbstractSocket::ConnectedState:
        // A fresh period: the server gets the full time for its first message, however long
        // connecting took.
        m_watchdogTimer.start(m_timing.watchdog);
        break;
    default:
        m_watchdogTimer.stop();
        break;
    }
    if (state != QAbstractSocket::UnconnectedState)
        return;

    // Kept because setStatus overwrites it, and only a connection lost while still Starting may be
    // retried over TCP.
    const StreamStatus previous = m_status;
    setStatus(Disconnected);
    if (previous == Starting && transportType() == QUIC) {
        FLOG_WARNING << "QUIC connection could not be established, attempting fallback" << objField(this);
        // True means a TCP attempt has taken over and the stream has to live on. In QuicOnly mode
        // the result is false and deletion follows.
        if (fallbackToTcpTransport(QStringLiteral("disconnected"), 0, QStringLiteral("QUIC socket became unconnected")))
            return;
    }
    scheduleDeletion();
}

void NetworkStream::scheduleDeletion()
{
    // The unconnected state can arrive more than once; the first delay drawn stands.
    if (m_deletionScheduled)
        return;
    m_deletionScheduled = true;
    const int delay = randomDelay(m_timing.deleteDelayMin, m_timing.deleteDelayMax);
    FLOG_DEBUG << "starting network stream delete timer" << objField(this) << flog::makeField("destroyTime", delay);
    // Whole-second precision is enough for the product's delays; shorter ones keep theirs.
    QTimer::singleShot(delay, delay >= 1000 ? Qt::VeryCoarseTimer : Qt::CoarseTimer, this, &QObject::deleteLater);
}

// Fires in two situations: a connected server that sent no whole frame for the period, or a
// connection that was never established. They are reported under different names.
void NetworkStream::watchdogTimeout()
{
    if (!m_transport)
        return;
    // Whole seconds, for the texts only: a period of 2500 ms is shown as 2.
    const auto seconds = static_cast<int>(m_timing.watchdog.count() / 1000);
    if (m_transport->state() == QAbstractSocket::ConnectedState) {
        reportError("mediaServer", "watchdog_timeout",
            QStringLiteral("timed out while waiting for any message after %1s").arg(seconds).toStdString());
        FLOG_WARNING << "watchdog timer triggered" << objField(this) << flog::makeField("timeout", seconds);
    } else {
        reportError(
            "socketError", "timeout", QStringLiteral("connection timed out after %1s").arg(seconds).toStdString());
        FLOG_WARNING << "connection timed out" << objField(this) << flog::makeField("after", seconds)
                     << flog::makeField("state", m_transport->state()) << flog::makeField("status", m_status);
    }
    // Once the transport reports that it is unconnected, socketStateChanged takes over: a QUIC
    // attempt still starting falls back to TCP, any other stream is scheduled for deletion.
    m_transport->abort();
}

void NetworkStream::handleQuicTimeout()
{
    // The attempt may have succeeded or ended by the time the timer's event is handled.
    if (m_status != Starting)
        return;
    if (connectionMode() != QuicOnly) {
        FLOG_WARNING << "connection timed out, attempting TCP fallback" << objField(this);
        fallbackToTcpTransport(QStringLiteral("timeout"), 0, QStringLiteral("QUIC connection timed out"));
    } else {
        FLOG_ERROR << "connection timed out, TCP fallback disabled" << objField(this);
        // The status comes before the report, here and in the fallback. Closing the transport can
        // raise a socket error, and socketError does not report again while the status is Error.
        setStatus(Error);
        reportError("socketError", "connection timeout", "QUIC connection timed out with TCP fallback disabled");
    }
}

// Switches a failed or absent transport to TCP and connects it. Returns true when the switch was
// made; on false the status is already set and no further attempt follows.
bool NetworkStream::fallbackToTcpTransport(const QString& reason, int errorCode, const QString& errorString)
{
    m_quicTimer.stop();
    // TCP is the last resort, so a failure on it ends the attempts.
    if (transportType() == TCP) {
        setStatus(Disconnected);
        return false;
    }
    if (connectionMode() == QuicOnly) {
        FLOG_ERROR << "QUIC connection failed and fallback to TCP is disabled (QuicOnly mode)" << objField(this);
        setStatus(Error);
        reportError("socketError", "QUIC connection failed", "Connection failed in QuicOnly mode");
        return false;
    }
    // Emitted while the old transport is still in place; receivers that ask for the transport type
    // here see the one that failed.
    emit fallbackAttempted(reason, errorCode, errorString);
    setTransport(TCP);
    emit transportTypeChanged(TCP);
    // The watchdog is not restarted here. If the QUIC attempt started it and it still runs, its
    // period covers the TCP attempt too.
    if (m_transport && m_info.url.isValid()) {
        const quint16 port = static_cast<quint16>(m_info.url.port(443));
        const QString host = m_info.url.host(QUrl::FullyDecoded);
        FLOG_INFO << "retrying connection with TCP after QUIC failure" << objField(this)
                  << flog::makeField("host", host) << flog::makeField("port", port);
        m_transport->connectToHostEncrypted(host, port);
    }
    return true;
}

void NetworkStream::socketError(QAbstractSocket::SocketError socketError)
{
    // The stream has already given up the connection, so errors raised while it closes bring no
    // news.
    if (m_status == Closing)
        return;
    const std::string errorDescription = socketErrorName(socketError);
    if (transportType() == QUIC && m_status == Starting) {
        FLOG_WARNING << "QUIC connection could not be established, attempting fallback" << objField(this)
                     << flog::makeField("errorDescription", errorDescription)
                     << flog::makeField("errorCode", static_cast<int>(socketError));
        fallbackToTcpTransport(
            QStringLiteral("socketError"), static_cast<int>(socketError), QString::fromStdString(errorDescription));
        // Returns whatever the fallback answered, because it has set the status and reported the
        // error itself where there is no TCP to try.
        return;
    }
    FLOG_WARNING << "media server socket error" << objField(this)
                 << flog::makeField("errorDescription", errorDescription) << flog::makeField("transport", m_transport);
    // Whoever set Error has reported its cause already.
    if (m_status != Error)
        reportError("socketError", errorDescription, "media server socket error");
    // A socket that is not connected needs no closing; its change to unconnected ends the stream
    // through socketStateChanged.
    if (m_transport && m_transport->state() == QAbstractSocket::ConnectedState)
        setStatus(Closing);
}

void NetworkStream::socketSslErrors(QList<QSslError> errors)
{
    // Only logged. Nothing here tells the transport to carry on despite the errors.
    FLOG_ERROR << "socket ssl error" << objField(this) << flog::makeField("errors", errors);
}

void NetworkStream::setStatus(StreamStatus status)
{
    if (status == m_status)
        return;
    FLOG_DEBUG << "state changed" << objField(this) << flog::makeField("previous", m_status)
               << flog::makeField("new", status);
    // Stored before the signal, so slots that read the status see the new one. Slots may also set
    // a further status from inside the emission.
    m_status = status;
    emit statusChanged(status);
    // Tests the argument, not m_status, which a slot may have changed by now. close can report the
    // unconnected state from within the call, and the status then moves on to Disconnected before
    // this returns.
    if (status == Closing || status == Error) {
        m_pingTimer.stop();
        if (m_transport && m_transport->state() != QAbstractSocket::UnconnectedState)
            m_transport->close();
    }
}

void NetworkStream::reportError(const std::string& method, const std::string& status, const std::string& message)
{
    ErrorInfo info;
    info.timestamp = ErrorInfo::now();
    info.service = "media";
    info.method = method;
    // The peer name is preferred, as it tells which host was really contacted. Without one the
    // host of the URL stands in, and without a transport the address is left empty.
    const QString peerName = m_transport ? m_transport->peerName() : QString();
    info.endpoint = (peerName.isEmpty() ? m_info.url.host() : peerName).toStdString();
    info.endpointIP = m_transport ? m_transport->peerAddress().toString().toStdString() : std::string();
    info.status = status;
    info.error = message;
    emit serviceError(info);
}

void NetworkStream::shutdownAndDestroy()
{
    // A polite goodbye that goes out only when the stream is Live, since sendControlMsg drops a
    // disconnect in other states.
    if (m_transport && m_transport->state() == QAbstractSocket::ConnectedState)
        sendDisconnectMsg();
    // Deferred, because this is also called while a server message is being handled, deep inside
    // the read loop of this object.
    deleteLater();
}

void NetworkStream::onStreamConnected()
{
    // Changes made before Live were stored but not sent, so they are made up for here. Only true
    // values need it; a false flag sends nothing.
    if (isUpstream()) {
        if (m_transcriptionEnabled)
            sendUpdateTranscriptionSettingMsg();
        if (m_talking)
            sendTalkingStatusMsg();
    }
    // Starts in both directions, and only now, because a ping before Live would be dropped with an
    // error in the log.
    m_pingTimer.start(m_timing.ping);
}

// ---- update slots --------------------------------------------------------------

void NetworkStream::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = std::move(token);
    // A token set before the stream request is built travels in that request, so only a Live
    // stream needs a separate update.
    if (m_status == Live)
        sendUpdateTokenMsg();
}

void NetworkStream::updateStreamAccessKey(QByteArray sak)
{
    if (sak == m_info.streamAccessKey) {
        FLOG_ERROR << "received the same stream access key, avoiding resend" << objField(this);
        return;
    }
    m_info.streamAccessKey = std::move(sak);
    // There is no status check here: sendControlMsg drops the update before Live, and a downstream
    // request built later reads the stored key.
    sendUpdateStreamAccessKeyMsg();
}

void NetworkStream::requestStreamAccessKeyChange(QByteArray opaqueData)
{
    sendRegenerateUpstreamAccessKeyMsg(opaqueData);
}

void NetworkStream::setEnableTranscription(bool enabled)
{
    if (enabled == m_transcriptionEnabled)
        return;
    m_transcriptionEnabled = enabled;
    if (m_status == Live) {
        sendUpdateTranscriptionSettingMsg();
        sendTalkingStatusMsg();
    }
}

void NetworkStream::setTalkingStatus(bool isTalking)
{
    if (isTalking == m_talking)
        return;
    m_talking = isTalking;
    // Has no effect before Live; onStreamConnected sends the status then if it is still true.
    sendTalkingStatusMsg();
}

void NetworkStream::setRequestedQuality(StreamQuality::Type quality)
{
    if (isUpstream()) {
        FLOG_ERROR << "trying to set the requested quality on an upstream" << objField(this)
                   << flog::makeField("quality", quality);
        return;
    }
    if (quality == m_requestedQuality)
        return;
    FLOG_DEBUG << "stream quality changed" << objField(this) << flog::makeField("previous", m_requestedQuality)
               << flog::makeField("new", quality);
    // Stored in every state: a downstream request built later takes its substreams from this
    // value, and a Live stream sends an update at once.
    m_requestedQuality = quality;
    if (m_status == Live)
        sendUpdateSubscriptionMsg();
}

// A local switch; the server is not told. It stops audioDataIn and drops received payloads of both
// kinds, while videoDataIn does not look at it.
void NetworkStream::requestMuteChange(bool mute) { m_muted = mute; }

void NetworkStream::audioDataIn(QByteArray data)
{
    if (m_status != Live || m_muted)
        return;
    // Audio has a single substream. A bitset of 1 is not written to the frame, because a reader
    // takes a missing bitset as 1.
    sendPayload(data, SubstreamBitset(1));
}

void NetworkStream::videoDataIn(VideoFrameData data)
{
    if (m_status != Live)
        return;
    // One member buffer serves all frames. That works because sendPayload copies the bytes into
    // its own buffer before this one is filled again.
    if (!fromVideoFrameData(data, m_videoPayloadBuffer)) {
        FLOG_ERROR << "fromVideoFrameData failed" << objField(this) << flog::makeField("codec", data.codec);
        return;
    }
    SubstreamBitset bitset;
    try {
        bitset = SubstreamBitset::fromLayerId(data.temporalLayer);
    } catch (flog::exception& e) {
        // A frame without a layer cannot be placed in a substream; it is dropped, not thrown into the event loop.
        FLOG_ERROR << e << objField(this);
        return;
    }
    sendPayload(m_videoPayloadBuffer, bitset);
}

// ---- upstream verification ------------------------------------------------------

bool NetworkStream::isUpstreamVerifiedByEngine() const
{
    // A downstream counts as verified, so a caller that asks by mistake does not shut it down.
    if (!isUpstream()) {
        FLOG_ERROR << "checked for upstream verified on a downstream" << objField(this);
        return true;
    }
    // The test for empty matters: before either id is known both are empty and would compare
    // equal.
    return !m_verifiedStreamId.isEmpty() && m_verifiedStreamId == m_info.id;
}

void NetworkStream::startUpstreamVerifyTimer()
{
    if (isUpstreamVerifiedByEngine())
        return;
    // The timer is bound to this object and dies with it. Verification does not cancel it; the
    // check at expiry finds the ids equal and does nothing.
    QTimer::singleShot(m_timing.upstreamVerification, this, &NetworkStream::checkUpstreamVerified);
}

void NetworkStream::checkUpstreamVerified()
{
    if (isUpstreamVerifiedByEngine())
        return;
    FLOG_WARNING << "upstream verification timed out" << objField(this)
                 << flog::makeField("after", static_cast<int>(m_timing.upstreamVerification.count() / 1000))
                 << flog::makeField("streamId", m_info.id) << flog::makeField("verifiedStreamId", m_verifiedStreamId);
    shutdownAndDestroy();
}

void NetworkStream::setVerifiedUpstreamId(QString verifiedStreamId)
{
    // An id that turns empty after being set means the engine has dropped the stream. Empty while
    // none was set yet only means that verification is still pending.
    if (!m_verifiedStreamId.isEmpty() && verifiedStreamId.isEmpty()) {
        FLOG_INFO << "upstream removed by the engine" << objField(this);
        shutdownAndDestroy();
        return;
    }
    // An id that differs from the server's is stored as well, but does not verify the stream, so
    // the pending check still shuts it down.
    if (verifiedStreamId != m_verifiedStreamId)
        m_verifiedStreamId = std::move(verifiedStreamId);
}

// ---- reading ---------------------------------------------------------------------

void NetworkStream::processSocketData()
{
    if (!m_transport)
        return;
    QByteArray bytes;
    qint64 count = m_transport->readAll(bytes);
    // Cleared first, so a datagram left from an earlier read is neither counted nor parsed again.
    m_datagrams.clear();
    m_transport->readDatagrams(m_datagrams);
    for (const QByteArray& datagram : std::as_const(m_datagrams))
        count += datagram.size();
    emit bytesReceived(static_cast<int>(count));
    // The video frames of one read are put in order together: which channel's came first is not known.
    m_readingBatch = true;
    // Stream bytes are parsed before the datagrams of the same read.
    if (!bytes.isEmpty())
        processStreamBytes(bytes);
    for (const QByteArray& datagram : std::as_const(m_datagrams)) {
        // Tested for each datagram, because handling one can close the stream or drop its
        // transport. The remaining ones are then discarded.
        if (m_status == Closing || !m_transport || m_transport->state() != QAbstractSocket::ConnectedState)
            break;
        processDatagram(datagram);
    }
    // Cleared before the flush below. While it is set, processStreamBytes and processDatagram
    // leave the flush to this method; called on their own they flush themselves.
    m_readingBatch = false;
    m_datagrams.clear();
    flushVideoReorder();
}

void NetworkStream::processStreamBytes(const QByteArray& bytes)
{
    // A closing stream has given up on its peer: what still arrives is not read.
    if (m_status == Closing)
        return;
    // A read can end in the middle of a frame, so new bytes join whatever the last parse left
    // over.
    m_receiveBuffer.append(bytes);
    parseReceiveBuffer();
    if (!m_readingBatch)
        flushVideoReorder();
}

void NetworkStream::flushVideoReorder()
{
    // The reorder is told whether the reliable channel holds the start of a payload frame that has
    // not fully arrived.
    if (mediaType() == Media::Type::Video)
        m_videoReorder.flush(reliablePayloadPending());
}

// After a parse the buffer starts with an unfinished frame, if it holds anything. Its header tells
// the kind: 406 is even, so a payload is pending; 21 is odd, a control message, and no video
// depends on it.
bool NetworkStream::reliablePayloadPending() const
{
    // Until the wire version has been read, the buffered bytes are not a frame.
    if (!m_wireVersionReceived || m_receiveBuffer.isEmpty())
        return false;
    FrameHeader header;
    try {
        // A header still incomplete may start a payload frame as well.
        if (!readFrameHeader(m_receiveBuffer.constData(), static_cast<unsigned>(m_receiveBuffer.size()), header))
            return true;
    } catch (const flog::exception&) {
        // A corrupt header is for parseReceiveBuffer to act on; for the question here it announces
        // no payload.
        return false;
    }
    return !header.isControl();
}

void NetworkStream::parseReceiveBuffer()
{
    try {
        // The status is tested in every round, because a message just handled may have closed the
        // stream.
        while (!m_receiveBuffer.isEmpty() && m_status != Closing) {
            const int consumed = m_wireVersionReceived
                ? parseMessage(m_receiveBuffer.constData(), static_cast<unsigned>(m_receiveBuffer.size()))
                : parseWireVersion(m_receiveBuffer.constData(), static_cast<int>(m_receiveBuffer.size()));
            // Zero means that the version or frame is incomplete. The bytes stay and are parsed
            // again from their start when more arrive.
            if (consumed == 0)
                break;
            // Handling a frame may have emptied the buffer, as countInvalidFrame and backlogAdmits
            // do; removing from an empty array does nothing.
            m_receiveBuffer.remove(0, consumed);
        }
    } catch (flog::exception& e) {
        failParse(e);
    } catch (const std::exception& e) {
        // Wrapped so that failParse has one type to log. No exception from parsing may escape into
        // the Qt event loop.
        flog::exception wrapped(__FILE__, __LINE__, __func__, e.what());
        failParse(wrapped);
    }
}

void NetworkStream::processDatagram(const QByteArray& datagram)
{
    try {
        const auto size = static_cast<unsigned>(datagram.size());
        FrameHeader header;
        // A datagram must be exactly one frame, as no later datagram could complete it. With a
        // 2-byte header announcing 101 bytes its size must be 103. The sum is made in 64 bits so
        // it cannot wrap.
        const bool whole = readFrameHeader(datagram.constData(), size, header)
            && static_cast<uint64_t>(header.headerSize) + header.length() == size;
        if (!whole) {
            ++m_droppedDatagrams;
            // Each bad datagram is counted, but only the first of a run is logged. A good one ends
            // the run and lets the next bad one be logged again.
            if (m_lastDatagramValid) {
                FLOG_WARNING << "datagram without exactly one whole frame dropped" << objField(this)
                             << flog::makeField("size", datagram.size());
            }
            m_lastDatagramValid = false;
            countInvalidFrame();
            return;
        }
        m_lastDatagramValid = true;
        // Lets processPayload tell the reorder which channel a frame came from. It is reset below
        // the catch blocks, so a frame that throws cannot mark later stream frames as datagrams.
        m_parsingDatagram = true;
        parseMessage(datagram.constData(), size);
    } catch (flog::exception& e) {
        failParse(e);
    } catch (const std::exception& e) {
        flog::exception wrapped(__FILE__, __LINE__, __func__, e.what());
        failParse(wrapped);
    }
    m_parsingDatagram = false;
    if (!m_readingBatch)
        flushVideoReorder();
}

void NetworkStream::countInvalidFrame()
{
    // Single unusable frames are tolerated. Only when the counter says there were too many does
    // the stream end.
    if (!m_invalidFrames.count())
        return;
    FLOG_ERROR << "too many frames from the media server the client cannot use, closing the stream" << objField(this)
               << flog::makeField("invalidFrames", m_invalidFrames.counted());
    m_invalidFrames.reset();
    reportError("mediaServer", "invalid_frames", "too many frames the client cannot use");
    // With the buffer empty and the status Closing, the parse loop that may have led here stops
    // after the current frame.
    m_receiveBuffer.clear();
    setStatus(Closing);
}

// Tells whether a message may be written now, judged by how many bytes the transport still holds.
// |droppable| marks messages that can be lost without harm to the protocol, such as pings and
// media that is not a keyframe.
bool NetworkStream::backlogAdmits(bool droppable)
{
    // Without a transport nothing is queued; the write methods log that case themselves.
    if (!m_transport)
        return true;
    const qint64 pending = m_transport->bytesToWrite();
    switch (m_backlog.check(pending, droppable, m_monotonic.elapsed())) {
    case WriteBacklog::Verdict::Send:
        return true;
    case WriteBacklog::Verdict::Resume:
        FLOG_INFO << "media server reads again, sending all messages" << objField(this)
                  << flog::makeField("dropped", m_backlog.dropped());
        return true;
    case WriteBacklog::Verdict::StartDropping:
        FLOG_WARNING << "media server does not read what the client sends, dropping pings and media" << objField(this)
                     << flog::makeField("pending", pending);
        return false;
    case WriteBacklog::Verdict::Drop:
        return false;
    case WriteBacklog::Verdict::Close: {
        // Read before the reset below, which would wipe the figures used in the log and the
        // report.
        const auto age = m_backlog.age(m_monotonic.elapsed());
        FLOG_ERROR << "media server left too much unread, closing the connection" << objField(this)
                   << flog::makeField("pending", pending) << flog::makeField("age", age)
                   << flog::makeField("dropped", m_backlog.dropped());
        reportError("mediaServer", "write_backlog",
            QStringLiteral("the server left %1 bytes unread for %2 ms").arg(pending).arg(age.count()).toStdString());
        m_backlog.reset();
        // What is still buffered is not read: its answers could not go out.
        m_receiveBuffer.clear();
        // abort and not close: an orderly close would try to deliver the very bytes the server has
        // left unread.
        m_transport->abort();
        return false;
    }
    }
    return false;
}

void NetworkStream::failParse(flog::exception& e)
{
    FLOG_ERROR << e << objField(this);
    // After a corrupt frame the start of the next one is unknown, so the rest of the buffer cannot
    // be used.
    m_receiveBuffer.clear();
    setStatus(Closing);
}

int NetworkStream::parseWireVersion(const char* data, int size)
{
    uint32_t wireVersion = 0;
    // The version is the first thing on the stream and has no frame header. The single byte 0x01
    // decodes to 1 in one byte; zero bytes read means waiting for more.
    const int read = internalUnserializeVarint(data, std::min(size, 16), wireVersion);
    if (read == 0)
        return 0;
    if (wireVersion != 1) {
        FLOG_ERROR << "wire version reported by server is not supported by this client" << objField(this)
                   << flog::makeField("wireVersion", wireVersion);
        throw FLOG_EXCEPTION("invalid invalid wire protocol version")
            << flog::makeField("serverWireVersion", wireVersion);
    }
    // Switches parseReceiveBuffer from the version to frames. It is set only after the check, so a
    // server with another version never gets a frame parsed.
    m_wireVersionReceived = true;
    FLOG_INFO << "wire version received from remote and looks good" << objField(this)
              << flog::makeField("wireVersion", wireVersion);
    return read;
}

// Handles one frame and returns the bytes it took, or 0 if it is not complete; corrupt input
// throws. With a 2-byte header of value 406 and a 1-byte bitset, the body passed on has 100 bytes
// and the result is 103.
int NetworkStream::parseMessage(const char* data, unsigned size)
{
    FrameHeader header;
    if (!readFrameHeader(data, size, header))
        return 0;
    const uint32_t length = header.length();
    // Subtracting cannot wrap, since the header was read from within |size|. Adding the length to
    // the header size would need a wider type.
    if (size - static_cast<unsigned>(header.headerSize) < length)
        return 0;

    const char* body = data + header.headerSize;
    uint32_t bodySize = length;
    uint32_t bitset = 1;
    if (header.hasBitset()) {
        uint32_t value = 0;
        // Limited by the frame's length and not by the buffer, so the varint cannot reach into the
        // next frame. The frame is whole at this point, so a failed read means corrupt data, not
        // missing data.
        const int read = internalUnserializeVarint(body, static_cast<int>(std::min<uint32_t>(length, 16)), value);
        if (read == 0)
            throw FLOG_EXCEPTION("error while trying to extract the substream bitset varint from the buffer")
                << flog::makeField("bufferSize", size);
        body += read;
        bodySize -= static_cast<uint32_t>(read);
        // A bitset of 0 names no substream and is read like an absent one.
        bitset = value == 0 ? 1 : value;
    }
    // Only a whole frame counts as a sign of life, not a trickle of partial bytes. Restarted
    // before the frame is handled: if handling it ends the connection, the timer is stopped
    // afterwards and not armed again on a dead stream.
    m_watchdogTimer.start(m_timing.watchdog);
    if (header.isControl())
        processControlMsg(body, bodySize);
    else
        processPayload(body, bodySize, SubstreamBitset(bitset));
    return header.headerSize + static_cast<int>(length);
}

void NetworkStream::processControlMsg(const char* data, size_t size)
{
    mediaService::ControlMsgFromServer msg;
    // Bytes that are not a valid message throw, which ends the stream in failParse.
    if (!msg.ParseFromArray(data, static_cast<int>(size)))
        throw FLOG_EXCEPTION("failed to unserialize a control message from buffer") << flog::makeField("msgSize", size);
    processServerMsg(msg);
}

void NetworkStream::processServerMsg(const mediaService::ControlMsgFromServer& msg)
{
    // A message without reply info gets code 0 and is treated as a success.
    const int statusCode = msg.has_replyinfo() ? static_cast<int>(msg.replyinfo().statuscode()) : 0;
    const std::string statusMsg = msg.has_replyinfo() ? msg.replyinfo().statusmessage() : std::string();
    // Codes from 1000 up end the stream, and the rest of the message is ignored. Codes from 500 to
    // 999, unless they are GO_AWAY, are only logged, and the message is handled as usual.
    if (statusCode >= 1000) {
        FLOG_WARNING << "received mediaService error" << objField(this) << flog::makeField("statusCode", statusCode)
                     << flog::makeField("statusMsg", statusMsg);
        setStatus(Error);
        const std::string name = common::ReplyStatusCode_IsValid(statusCode)
            ? common::ReplyStatusCode_Name(static_cast<common::ReplyStatusCode>(statusCode))
            : std::string();
        reportError("mediaServer", name, statusMsg);
        return;
    }
    if (statusCode == common::GO_AWAY) {
        FLOG_WARNING << "received go away" << objField(this);
        shutdownAndDestroy();
        return;
    }
    // The gate limits how often a repeated warning is logged; it has no influence on how the
    // message is handled.
    if (statusCode >= 500 && m_logGate.admit(flog::WARN, "received a warning")) {
        m_logGate.annotate(FLOG_WARNING << "received a warning" << objField(this)
                                        << flog::makeField("statusCode", statusCode)
                                        << flog::makeField("statusMsg", statusMsg));
    }

    switch (msg.of_case()) {
    case mediaService::ControlMsgFromServer::kWelcome:
        emit serverVersionReceived(static_cast<int>(msg.welcome().buildnumber()));
        // The answer to the client's hello. The direction of the stream decides what is requested
        // from the server.
        if (isUpstream())
            sendRequestUpstreamMsg();
        else
            sendRequestDownstreamMsg();
        break;
    case mediaService::ControlMsgFromServer::kStreamRequestReply:
        // The order matters. A bad uri throws here, before the stream can become Live. The id is
        // announced next, and Live precedes streamConnected because the messages onStreamConnected
        // sends are dropped in any other status.
        processStreamRequestReply(msg.streamrequestreply());
        emit streamIdChanged(m_info.id);
        setStatus(Live);
        emit streamConnected();
        break;
    case mediaService::ControlMsgFromServer::kDisconnect:
        setStatus(Closing);
        break;
    case mediaService::ControlMsgFromServer::kUpdateCodecList:
        processUpdateCodecListMsg(msg.updatecodeclist());
        break;
    case mediaService::ControlMsgFromServer::kKeyframeRequest:
        if (m_logGate.admit(flog::DEBU, "received keyframe request"))
            m_logGate.annotate(FLOG_DEBUG << "received keyframe request" << objField(this));
        emit keyframeRequested();
        break;
    case mediaService::ControlMsgFromServer::kUpdateActiveSubscribers:
        if (m_logGate.admit(flog::DEBU, "received UpdateActiveSubscribers"))
            m_logGate.annotate(FLOG_DEBUG << "received UpdateActiveSubscribers" << objField(this));
        break;
    case mediaService::ControlMsgFromServer::kPing: {
        mediaService::ControlMsgFromClient reply = makeControlMsg();
        // The payload goes back unchanged; the server can match or time its ping by it.
        reply.mutable_pong()->set_payload(msg.ping().payload());
        reply.mutable_pong()->set_clientrttms(static_cast<uint64_t>(static_cast<int64_t>(m_lastRoundTripTime)));
        sendControlMsg(reply);
        break;
    }
    case mediaService::ControlMsgFromServer::kPong: {
        // Both times are cut to their low 32 bits and subtracted modulo 2^32, so a wrap in between
        // does no harm: sent at 4294967290 and received at 10 gives 16 ms. If the wall clock was
        // set back, the result is negative.
        const auto now = static_cast<uint32_t>(wallClockMs());
        const auto sent = static_cast<uint32_t>(msg.pong().payload());
        m_lastRoundTripTime = static_cast<int32_t>(now - sent);
        emit pongReceived(m_lastRoundTripTime, static_cast<int>(msg.pong().serverrttms()),
            static_cast<int>(msg.pong().upstreamrttms()));
        break;
    }
    // Accepted and ignored. Having its own case keeps it from counting as an invalid frame.
    case mediaService::ControlMsgFromServer::kPingPongLegacy:
        break;
    case mediaService::ControlMsgFromServer::OF_NOT_SET:
        // An empty or unknown message.
        countInvalidFrame();
        break;
    }
}

void NetworkStream::processStreamRequestReply(const mediaService::StreamRequestReply& reply)
{
    if (reply.uri().empty())
        throw FLOG_EXCEPTION("received uri is empty");
    const QUrl url(QString::fromStdString(reply.uri()), QUrl::TolerantMode);
    if (!url.isValid())
        throw FLOG_EXCEPTION("received url is invalid")
            << flog::makeField("uri", maskedUrlForLog(QString::fromStdString(reply.uri())));
    // Only the id is taken over; the URL the stream connects to stays as it was.
    m_info.id = streamIdFromUrl(url);
    FLOG_DEBUG << "received stream url" << objField(this) << flog::makeField("url", maskedUrlForLog(url));
}

void NetworkStream::processUpdateCodecListMsg(const mediaService::UpdateCodecList& list)
{
    if (!isUpstream()) {
        FLOG_ERROR << "received UpdateCodecList by mediaService but we're not an upstream" << objField(this);
        return;
    }
    MediaCodecs codecs = Media::fromCodecInfos(list.codecs());
    if (codecs == m_codecs)
        return;
    FLOG_DEBUG << "updating codec list" << objField(this) << flog::makeField("newCodecs", codecs)
               << flog::makeField("prevCodecs", m_codecs);
    // Taken before the list is replaced. A codec list that is not empty stands for at least one
    // downstreamer: going from VP8 to an empty list emits both signals, going from VP8 to VP8 and
    // VP9 only codecListChanged.
    const bool hadDownstreamers = !m_codecs.isEmpty();
    m_codecs = std::move(codecs);
    emit codecListChanged(m_codecs);
    if (hadDownstreamers != !m_codecs.isEmpty()) {
        FLOG_DEBUG << "has downstreamers changed" << objField(this) << flog::makeField("new", !m_codecs.isEmpty());
        emit hasDownstreamersChanged(!m_codecs.isEmpty());
    }
}

void NetworkStream::processPayload(const char* data, size_t size, SubstreamBitset bitset)
{
    if (m_muted)
        return;
    switch (mediaType()) {
    case Media::Type::Audio:
        // This constructor copies the bytes, so a receiver may keep them after the receive buffer
        // has moved on.
        emit audioDataOut(QByteArray(data, static_cast<qsizetype>(size)));
        break;
    case Media::Type::Video: {
        VideoFrameData frame = toVideoFrameData(data, size, SubstreamBitset::toLayerId(bitset));
        // Empty video data is how toVideoFrameData reports a payload it could not use.
        if (!frame.videoData.isEmpty()) {
            m_lastVideoPayloadValid = true;
            // The second argument is true for a frame that came on the reliable stream and false
            // for one from a datagram.
            m_videoReorder.push(std::move(frame), !m_parsingDatagram);
        } else {
            // Logged once per run of bad payloads, while every one of them is counted toward
            // closing the stream.
            if (m_lastVideoPayloadValid)
                FLOG_WARNING << "invalid video frame data payload received" << objField(this);
            m_lastVideoPayloadValid = false;
            countInvalidFrame();
        }
        break;
    }
    case Media::Type::Unknown:
        break;
    }
}

// Splits a payload into a flag byte with the keyframe in bit 0, a timestamp varint, a codec byte
// and the encoded data. With 104 bytes and a 2-byte timestamp, the codec is at index 3 and 100
// bytes of data start at 4.
VideoFrameData NetworkStream::toVideoFrameData(const char* data, size_t size, std::optional<uint8_t> layerId)
{
    VideoFrameData invalid;
    invalid.codec = VideoCodec::Invalid;
    if (size < 1)
        return invalid;
    const bool keyframe = data[0] & 1;
    uint32_t timestamp = 0;
    const int read = internalUnserializeVarint(data + 1, static_cast<int>(std::min<size_t>(size - 1, 16)), timestamp);
    // Flag byte, varint and codec byte must all be present. A payload of just that size passes,
    // but yields empty video data, which processPayload treats as invalid.
    if (read == 0 || size < static_cast<size_t>(read) + 2)
        return invalid;
    VideoCodec::Type codec;
    switch (static_cast<uint8_t>(data[1 + read])) {
    case mediaService::VP8:
        codec = VideoCodec::VP8;
        break;
    case mediaService::VP9:
        codec = VideoCodec::VP9;
        break;
    default:
        return invalid;
    }
    const size_t offset = static_cast<size_t>(read) + 2;
    return VideoFrameData::fromRawData(
        codec, timestamp, keyframe, data + offset, static_cast<qsizetype>(size - offset), layerId);
}

// ---- writing -----------------------------------------------------------------------

bool NetworkStream::fromVideoFrameData(const VideoFrameData& frame, QByteArray& out)
{
    out.truncate(0);
    out.reserve(frame.videoData.size() + 15);
    out.append(frame.keyframe ? '\x01' : '\x00');
    // A varint carries 7 bits a byte, so 32 bits need at most 5 bytes. Flag, timestamp and codec
    // together take at most 7 bytes, which fits into the space reserved above.
    char varint[5];
    const int written = internalSerializeVarint(varint, sizeof varint, frame.timestamp);
    if (written == 0)
        return false;
    out.append(varint, written);
    switch (frame.codec) {
    case VideoCodec::VP8:
        out.append(static_cast<char>(mediaService::VP8));
        break;
    case VideoCodec::VP9:
        out.append(static_cast<char>(mediaService::VP9));
        break;
    default:
        return false;
    }
    out.append(frame.videoData);
    return true;
}

mediaService::ControlMsgFromClient NetworkStream::makeControlMsg() const
{
    mediaService::ControlMsgFromClient msg;
    // Each message built draws its own id, even if sendControlMsg drops it later.
    msg.set_requestid(utils::nextRequestId());
    return msg;
}

// Sends a message only when the socket is connected, the status permits it and the backlog admits
// it. The tests come before serializing, so a dropped message leaves nothing half written on the
// stream.
void NetworkStream::sendControlMsg(const mediaService::ControlMsgFromClient& msg)
{
    if (!m_transport || m_transport->state() != QAbstractSocket::ConnectedState) {
        FLOG_WARNING << "sendControlMsg wrong socket state... dropping message" << objField(this)
                     << flog::makeField("msgType", static_cast<int>(msg.of_case()))
                     << flog::makeField(
                            "state", m_transport ? m_transport->state() : QAbstractSocket::UnconnectedState);
        return;
    }
    const auto member = msg.of_case();
    // These three make up the opening exchange that leads to Live, so they cannot wait for it. All
    // other messages refer to a stream the server has already accepted.
    if (m_status != Live && member != mediaService::ControlMsgFromClient::kWelcome
        && member != mediaService::ControlMsgFromClient::kUpstreamRequest
        && member != mediaService::ControlMsgFromClient::kDownstreamRequest) {
        FLOG_ERROR << "sendControlMsg wrong stream status... dropping message" << objField(this)
                   << flog::makeField("status", m_status) << flog::makeField("msgType", static_cast<int>(member));
        return;
    }
    // Only pings and pongs may be lost; leaving out another message would let client and server
    // disagree about the stream.
    if (!backlogAdmits(
            member == mediaService::ControlMsgFromClient::kPing || member == mediaService::ControlMsgFromClient::kPong))
        return;
    const size_t size = msg.ByteSizeLong();
    // A message of 5 bytes gives 5 * 4 + 1 = 21, with bit 0 marking control. A size that needs
    // more than 30 bits would lose its top bits in the shift and announce a false length, so it
    // becomes the largest value instead.
    const uint32_t header = size > 0x3FFFFFFF ? UINT32_MAX : static_cast<uint32_t>(size << 2) | 1;
    char headerBytes[3];
    const int headerSize = serializeVarintMsgSize(headerBytes, sizeof headerBytes, header);
    // Nothing has been written yet, so giving up here keeps the server's view of frame boundaries
    // intact.
    if (headerSize == 0)
        return;
    // Left uninitialized because header and message together overwrite every byte.
    QByteArray frame(headerSize + static_cast<qsizetype>(size), Qt::Uninitialized);
    std::memcpy(frame.data(), headerBytes, static_cast<size_t>(headerSize));
    // Relies on the sizes ByteSizeLong cached above; the message must not change between the two
    // calls.
    msg.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(frame.data() + headerSize));
    writeToSocketReliable(frame);
}

void NetworkStream::sendPayload(const QByteArray& body, SubstreamBitset bitset)
{
    if (m_status != Live) {
        FLOG_WARNING << "dropping payload because stream is not ready" << objField(this)
                     << flog::makeField("state", m_transport ? m_transport->state() : QAbstractSocket::UnconnectedState)
                     << flog::makeField("status", m_status);
        return;
    }
    // Media may be lost, keyframes (first body byte 1) last.
    const bool keyframe = mediaType() == Media::Type::Video && !body.isEmpty() && (body[0] & 1);
    // Audio and ordinary video frames may be dropped when the server falls behind. A keyframe is
    // held to the stricter rule because later frames depend on it.
    if (!backlogAdmits(!keyframe))
        return;
    m_sendBuffer.truncate(0);
    char bitsetBytes[5];
    int bitsetSize = 0;
    // Only bitsets from 2 up are written. The reader assumes 1 when none is present, which saves a
    // byte on each audio frame.
    if (bitset.value() >= 2) {
        bitsetSize = internalSerializeVarint(bitsetBytes, sizeof bitsetBytes, bitset.value());
        if (bitsetSize == 0) {
            FLOG_ERROR << "serialization of substreamBitset failed" << objField(this)
                       << flog::makeField("substreamBitset", bitset);
            return;
        }
    }
    // The length includes the bitset, as parseMessage expects. For a 100-byte body, a 1-byte
    // bitset gives (100 + 1) * 4 + 2 = 406, and no bitset gives 400. Bit 0 stays clear, which
    // marks a payload.
    const auto header
        = static_cast<uint32_t>((static_cast<uint64_t>(body.size()) + bitsetSize) * 4 + (bitset.value() >= 2 ? 2 : 0));
    char headerBytes[5];
    const int headerSize = internalSerializeVarint(headerBytes, sizeof headerBytes, header);
    if (headerSize == 0) {
        FLOG_ERROR << "serialization of payload header failed" << objField(this) << flog::makeField("header", header)
                   << flog::makeField("payloadSize", body.size());
        return;
    }
    m_sendBuffer.reserve(headerSize + bitsetSize + body.size());
    m_sendBuffer.append(headerBytes, headerSize);
    // Adds nothing when no bitset was written, as the size is then 0.
    m_sendBuffer.append(bitsetBytes, bitsetSize);
    m_sendBuffer.append(body);

    // A frame above the connection's datagram limit goes whole on the reliable channel,
    // the same bytes that carry every payload while the connection takes no datagrams.
    const qint64 limit = m_transport ? m_transport->datagramLimit() : 0;
    // Counted as reliable although the unreliable write is called, because without datagrams the
    // frame travels on the reliable channel.
    if (limit <= 0) {
        ++m_payloadCounters.reliable;
        writeToSocketUnreliable(m_sendBuffer);
    } else if (m_sendBuffer.size() <= limit) {
        ++m_payloadCounters.datagrams;
        writeToSocketUnreliable(m_sendBuffer);
    } else {
        ++m_payloadCounters.reliable;
        ++m_payloadCounters.aboveDatagramLimit;
        // Logged once per stream; the counter above keeps the full number.
        if (!m_oversizeLogged) {
            m_oversizeLogged = true;
            FLOG_INFO << "payloads above the datagram limit go on the reliable stream" << objField(this)
                      << flog::makeField("size", m_sendBuffer.size()) << flog::makeField("maxLength", limit);
        }
        writeToSocketReliable(m_sendBuffer);
    }
}

void NetworkStream::writeToSocketReliable(const QByteArray& data)
{
    if (!m_transport) {
        FLOG_ERROR << "No transport available to write data" << objField(this);
        return;
    }
    const qint64 written = m_transport->writeReliable(data);
    // A short write is logged and not repeated; the missing bytes are not kept here. bytesSent
    // carries the count the transport returned.
    if (written != data.size()) {
        FLOG_ERROR << "could not write all data to socket" << objField(this) << flog::makeField("expected", data.size())
                   << flog::makeField("actual", written);
    }
    emit bytesSent(static_cast<int>(written));
}

void NetworkStream::writeToSocketUnreliable(const QByteArray& data)
{
    if (!m_transport) {
        FLOG_ERROR << "No transport available to write data" << objField(this);
        return;
    }
    const qint64 written = m_transport->writeUnreliable(data);
    // Only a warning here, as media sent this way may be lost.
    if (written != data.size()) {
        FLOG_WARNING << "could not write all data to socket" << objField(this)
                     << flog::makeField("expected", data.size()) << flog::makeField("actual", written);
    }
    emit bytesSent(static_cast<int>(written));
}

void NetworkStream::sendClientHelloMsg()
{
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    auto* welcome = msg.mutable_welcome();
    welcome->set_buildnumber(buildinfo::buildNumber());
    welcome->set_clientlaunchid(utils::launchId());
    welcome->set_controlprotocolversion(1);
    welcome->set_canhandlenewcontrolmessages(true);
    FLOG_DEBUG << "sending clientHello message" << objField(this);
    sendControlMsg(msg);
}

void NetworkStream::sendRequestUpstreamMsg()
{
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    auto* request = msg.mutable_upstreamrequest();
    request->set_streamcontenttype(wireContentType(m_info.content));
    request->set_roomid(m_roomId.toStdString());
    request->set_subroomid(m_subroomId.toStdString());
    // Passed with its size, so a token that contains zero bytes arrives complete.
    request->set_accesstoken(m_token.constData(), static_cast<size_t>(m_token.size()));
    // Read at this moment; a later change of the setting does not reach a stream that has sent its
    // request.
    request->set_allowduplicatedownstreams(allowDuplicateDownstreams());
    FLOG_DEBUG << "sending upstream request message" << objField(this);
    sendControlMsg(msg);
}

void NetworkStream::sendRequestDownstreamMsg()
{
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    auto* request = msg.mutable_downstreamrequest();
    request->set_upstreamuri(m_info.url.toString().toStdString());
    request->set_streamaccesskey(
        m_info.streamAccessKey.constData(), static_cast<size_t>(m_info.streamAccessKey.size()));
    // Takes the quality set so far, so one chosen before the connection was up is part of the
    // first request.
    request->set_substreambitset(SubstreamBitset::fromQuality(m_requestedQuality).value());
    // Tells the server which codecs this client can decode for the stream's kind of media.
    Media::appendCodecInfos(Media::supportedDecoders(mediaType()), request->mutable_codecs());
    request->set_accesstoken(m_token.constData(), static_cast<size_t>(m_token.size()));
    FLOG_DEBUG << "sending downstream request message" << objField(this)
               << flog::makeField("streamUrl", maskedUrlForLog(m_info.url));
    sendControlMsg(msg);
}

void NetworkStream::sendUpdateTokenMsg()
{
    if (m_token.isEmpty()) {
        FLOG_WARNING << "aborting token update due to empty token" << objField(this);
        return;
    }
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_updateaccesstoken()->set_accesstoken(m_token.constData(), static_cast<size_t>(m_token.size()));
    FLOG_DEBUG << "sending update token message" << objField(this);
    sendControlMsg(msg);
}

void NetworkStream::sendUpdateStreamAccessKeyMsg()
{
    if (isUpstream()) {
        FLOG_ERROR << "trying to update stream access key on upstream" << objField(this);
        return;
    }
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_updatedownstreamaccesskey()->set_streamaccesskey(
        m_info.streamAccessKey.constData(), static_cast<size_t>(m_info.streamAccessKey.size()));
    FLOG_DEBUG << "sending update downstream access key message" << objField(this);
    sendControlMsg(msg);
}

void NetworkStream::sendRegenerateUpstreamAccessKeyMsg(const QByteArray& opaqueData)
{
    if (!isUpstream()) {
        FLOG_ERROR << "trying to request a new stream access key on downstream" << objField(this);
        return;
    }
    // Checked here so that a request made too early is a debug line and not the error
    // sendControlMsg would log. The request is not kept for later.
    if (m_status != Live) {
        FLOG_DEBUG << "dropping regenerate upstream access key message because stream is not ready" << objField(this);
        return;
    }
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_regenerateupstreamaccesskey()->set_data(opaqueData.constData(), static_cast<size_t>(opaqueData.size()));
    FLOG_DEBUG << "sending regenerate upstream access key message" << objField(this);
    sendControlMsg(msg);
}

void NetworkStream::sendUpdateTranscriptionSettingMsg()
{
    if (!isUpstream()) {
        FLOG_ERROR << "trying to update transcription setting on downstream" << objField(this);
        return;
    }
    // 1 is the substream audioDataIn sends on; 0 selects none and so turns transcription off.
    const uint32_t substream = m_transcriptionEnabled ? 1 : 0;
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_updatetranscriptionsettings()->set_substreambitset(substream);
    FLOG_DEBUG << "sending update transcription setting message" << objField(this)
               << flog::makeField("substream", substream);
    sendControlMsg(msg);
}

void NetworkStream::sendTalkingStatusMsg()
{
    if (!isUpstream()) {
        FLOG_ERROR << "trying to update talking status on downstream" << objField(this);
        return;
    }
    // Returns quietly, because talking can start at any time, even before the connection is up.
    if (m_status != Live)
        return;
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_updatetalkingindicatorstatus()->set_status(m_talking);
    msg.mutable_updatetalkingindicatorstatus()->set_substreamindex(0);
    sendControlMsg(msg);
}

void NetworkStream::sendUpdateSubscriptionMsg()
{
    // The direction is not checked here, since setRequestedQuality has already turned upstreams
    // away.
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_updatedownstreamsubscription()->set_substreambitset(
        SubstreamBitset::fromQuality(m_requestedQuality).value());
    sendControlMsg(msg);
}

void NetworkStream::sendDisconnectMsg()
{
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    msg.mutable_disconnect()->set_reason(mediaService::DONE);
    sendControlMsg(msg);
}

void NetworkStream::sendPingMsg()
{
    mediaService::ControlMsgFromClient msg = makeControlMsg();
    // The send time travels in the ping and comes back in the pong. Both ends of the measurement
    // use this machine's clock, so the server's clock need not agree with it.
    msg.mutable_ping()->set_payload(static_cast<uint64_t>(wallClockMs()));
    sendControlMsg(msg);
}

// ---- printing ------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const NetworkStream* stream)
{
    if (!stream)
        return os << "NetworkStream{nullptr}";
    const QMetaEnum content = QMetaEnum::fromType<StreamContent::Type>();
    const QMetaEnum status = QMetaEnum::fromType<NetworkStream::StreamStatus>();
    // The key is null for a number the enum does not name, hence the replacement text below.
    const char* contentKey = content.valueToKey(stream->info().content);
    const char* statusKey = status.valueToKey(stream->status());
    // The cast to void prints the address. Without it the pointer would select this same operator
    // again and recurse without end.
    os << "NetworkStream{" << static_cast<const void*>(stream)
       << ",dir=" << (stream->isUpstream() ? "upstream" : "downstream")
       << ",content=" << (contentKey ? contentKey : "invalid") << ",status=" << (statusKey ? statusKey : "invalid")
       << ",url=" << maskedUrlForLog(stream->info().url).toString().toStdString()
       << ",streamId=" << stream->streamId().toStdString() << ",transport=" << stream->transport() << "}";
    return os;
}

void formatValue(std::ostream& os, const NetworkStream* stream) { os << stream; }

void formatValue(std::ostream& os, NetworkStream* stream) { os << static_cast<const NetworkStream*>(stream); }
