/*
 * Carries one video stream to or from a relay as framed protobuf messages over TCP or TLS. A delay
 * timer started by the constructor leads to connectToSkarn, and checkStateAndStatus then acts on
 * every change of socket state or stream status. The stream request goes out once the connection
 * stands, with TLS only after the certificate pin check, and the relay's answer makes the stream
 * Live, which frames, pointer states and the client's pings wait for. Received bytes run through
 * processSocketData to a handler for their message type, and outgoing messages pass the backlog
 * check in sendMsg. When the socket ends up unconnected, the stream schedules its own deletion.
 */
#include "transport/skarn_stream.h"

#include "buildinfo.h"
#include "cert_pinning.h"
#include "common/replyInfo.pb.h"
#include "netcheck/proxy_manager.h"
#include "shell/sensitive_url_query_keys.h"
#include "skarn/skarnMain.pb.h"
#include "transport/utils_protobuf.h"
#include "utils.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMetaEnum>
#include <QMutex>
#include <QUrlQuery>
#include <limits>
#include <sstream>

namespace {

// Guards g_timing. A stream copies the timing when it is constructed, so setTiming affects only
// streams created later.
QMutex g_timingMutex;
SkarnStreamTiming g_timing;

const QString kUseTlsItem = QStringLiteral("usetls");
const QString kSniNameItem = QStringLiteral("sniname");

flog::field objField(const SkarnStream* stream) { return flog::makeField("obj", stream); }

int randomDelay(std::chrono::milliseconds low, std::chrono::milliseconds high)
{
    return static_cast<int>(utils::randomInRange(low.count(), high.count()));
}

QString streamIdOf(const QUrl& url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    // Drops the leading slash: "/abc" gives "abc", and "/a/b" gives "a/b".
    return path.isEmpty() ? QString() : path.mid(1);
}

bool isLoopbackHost(const QString& host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address.isLoopback();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// A relay URL a stream can connect to: valid and naming a host.
bool isUsableUrl(const QUrl& url) { return url.isValid() && !url.host().isEmpty(); }

std::string replyCodeName(int code)
{
    // Protobuf gives an empty name for a number the enum does not define, which a relay can send.
    const std::string& name = common::ReplyStatusCode_Name(static_cast<common::ReplyStatusCode>(code));
    return name.empty() ? std::string("invalid") : name;
}

template <class Enum> std::string keyName(Enum value)
{
    // valueToKey returns null for a value that is not an enumerator.
    const char* key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

void writeVideoFrame(std::ostream& os, const skarn::VideoFrame& frame)
{
    os << "VideoFrame{#" << frame.framenumber() << ",size=" << frame.videodata().size();
    if (frame.flags() & skarn::KEYFRAME)
        os << ",KEYFRAME";
    os << "}";
}

void writePing(std::ostream& os, const skarn::Ping& ping)
{
    os << "Ping{client=" << ping.clienttimestamp() << ",skarn=" << ping.skarntimestamp() << "}";
}

bool isDebugFrame(const skarn::VideoFrame& frame) { return (frame.flags() & skarn::DEBUG_FLAG) != 0; }

} // namespace

// ---- text forms ------------------------------------------------------------------

namespace {

// The payloads only a client sends.
void writeOwnPayload(std::ostream& os, const skarn::SkarnMsgFromClient& msg)
{
    if (msg.has_streamrequest())
        os << "StreamRequest{streamID=" << msg.streamrequest().streamid()
           << ",clientID=" << msg.streamrequest().clientid() << "}";
    else
        os << "unknown message type";
}

// The payloads only a relay sends.
void writeOwnPayload(std::ostream& os, const skarn::SkarnMsgFromServer& msg)
{
    if (msg.has_streamstatus())
        os << "StreamStatus{streamID=" << msg.streamstatus().streamid() << "}";
    else if (msg.has_keyframerequest())
        os << "KeyframeRequest{}";
    else
        os << "unknown message type";
}

// Handles the payloads both directions share and leaves the rest to the writeOwnPayload overload
// for the message type, as neither type has the has_ methods of the other's own payloads.
template <class Msg> void writePayload(std::ostream& os, const Msg& msg)
{
    if (msg.of_case() == Msg::OF_NOT_SET)
        os << "EMPTY";
    else if (msg.has_videoframe())
        writeVideoFrame(os, msg.videoframe());
    else if (msg.has_custompayload())
        os << "CustomPayload{}";
    else if (msg.has_ping())
        writePing(os, msg.ping());
    else
        writeOwnPayload(os, msg);
}

} // namespace

std::string skarnMsgText(const skarn::SkarnMsgFromClient& msg)
{
    std::ostringstream os;
    // Only the size of the access token is written, since this text goes into log lines.
    os << "SkarnMsgFromClient{AccessInfo{reqID=" << msg.accessinfo().requestid()
       << ",tokenSize=" << msg.accessinfo().accesstoken().size() << "},";
    writePayload(os, msg);
    os << "}";
    return os.str();
}

std::string skarnMsgText(const skarn::SkarnMsgFromServer& msg)
{
    std::ostringstream os;
    const common::ReplyInfo& reply = msg.replyinfo();
    os << "SkarnMsgFromServer{ReplyInfo{code=" << replyCodeName(reply.statuscode()) << "(" << reply.statuscode() << ")";
    if (!reply.statusmessage().empty())
        os << ",message=" << reply.statusmessage();
    os << "},";
    writePayload(os, msg);
    os << "}";
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const SkarnStream* stream)
{
    if (!stream)
        return os << "SkarnStream[nullptr]";
    return os << "SkarnStream[id=" << maskedUrlForLog(stream->streamUrl()).toString().toStdString() << ","
              << keyName(stream->status()) << ",dir=" << (stream->downstream() ? "downstream" : "upstream") << "]";
}

void formatValue(std::ostream& os, const SkarnStream* stream) { os << stream; }

void formatValue(std::ostream& os, SkarnStream* stream) { os << static_cast<const SkarnStream*>(stream); }

// ---- construction and settings ----------------------------------------------------

SkarnStream::SkarnStream(QObject* parent)
    : SkarnStream(QUrl(), false, parent)
{
}

SkarnStream::SkarnStream(QUrl streamUrl, bool downstream, QObject* parent)
    : QObject(parent)
    , m_streamUrl(std::move(streamUrl))
    , m_downstream(downstream)
    , m_streamId(streamIdOf(m_streamUrl))
    , m_timing(timing())
    , m_socket(this)
    , m_pingTimer(this)
    , m_connectTimer(this)
    , m_watchdogTimer(this)
    , m_backlog(m_timing.backlog)
{
    m_monotonic.start();
    // Both rates are measured from here, so the first one covers the time since construction.
    m_incoming.lastRateTime = m_outgoing.lastRateTime = now();
    FLOG_DEBUG << "skarn stream created" << objField(this);

    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &SkarnStream::socketError);
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &SkarnStream::socketStateChanged);
    // Connected to the socket's state and, below, to the stream's status, so that a change of
    // either one is checked against the other.
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &SkarnStream::checkStateAndStatus);
    connect(&m_socket, &QIODevice::readyRead, this, &SkarnStream::socketHasData);
    connect(&m_socket, &QSslSocket::sslErrors, this, &SkarnStream::socketSslErrors);
    connect(&m_socket, &QSslSocket::encrypted, this, &SkarnStream::checkCertificatePinning);
    connect(this, &SkarnStream::statusChanged, this, &SkarnStream::checkStateAndStatus);
    connect(&m_pingTimer, &QTimer::timeout, this, &SkarnStream::sendPing);
    m_watchdogTimer.setSingleShot(true);
    connect(&m_watchdogTimer, &QTimer::timeout, this, &SkarnStream::watchdogTimeout);

    // Repeats from now on, but sendPing sends nothing until the stream is Live.
    m_pingTimer.start(m_timing.ping);
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &SkarnStream::connectToSkarn);
    // Streams created at the same moment draw different delays and so do not all connect at once.
    const int connectDelay = randomDelay(m_timing.connectDelayMin, m_timing.connectDelayMax);
    m_connectTimer.start(connectDelay);
    FLOG_DEBUG << "skarn stream connects after its delay" << objField(this) << flog::makeField("connectsInMs", connectDelay);
}

SkarnStream::~SkarnStream()
{
    FLOG_DEBUG << "skarn stream destroyed" << objField(this);
    // The socket closes as it goes; nothing of that may call back into a stream being destroyed.
    disconnect(&m_socket, nullptr, this, nullptr);
}

void SkarnStream::setTiming(const Timing& timing)
{
    QMutexLocker lock(&g_timingMutex);
    g_timing = timing;
}

SkarnStream::Timing SkarnStream::timing()
{
    QMutexLocker lock(&g_timingMutex);
    return g_timing;
}

int SkarnStream::relayPort(const QUrl& url) { return proxyAdjustedPort(url.port(kDefaultPort)); }

bool SkarnStream::usesTls(const QUrl& url, const QString& environment)
{
    const QUrlQuery query(url);
    // TLS is the default: a URL without usetls or with a true value gets it. A false value counts
    // only for a loopback host or outside the production environment, so a remote relay in
    // production is reached with TLS whatever its URL says.
    if (!query.hasQueryItem(kUseTlsItem) || utils::parseBool(query.queryItemValue(kUseTlsItem)))
        return true;
    const bool mayGoPlain = isLoopbackHost(url.host(QUrl::FullyDecoded)) || environment != QLatin1String("production");
    return !mayGoPlain;
}

int SkarnStream::saturatingAdd(int total, int64_t bytes)
{
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // A negative count adds nothing, and one beyond the int range is cut first so that the 64-bit
    // sum cannot overflow. A total of 2147483600 plus 100 stays at 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + std::clamp<int64_t>(bytes, 0, kMax);
    return static_cast<int>(std::min(sum, kMax));
}

// Without a clock in the timing this is wall time, which can step backwards. The backlog is given
// m_monotonic instead.
int64_t SkarnStream::now() const { return m_timing.clock ? m_timing.clock() : QDateTime::currentMSecsSinceEpoch(); }

void SkarnStream::setSource(QObject* source)
{
    if (source == m_source)
        return;
    // Two kinds of nothing: an empty result means the source was refused and the old one stays,
    // while a null pointer inside it means there is no source from now on.
    const auto accepted
        = acceptedFrameSource(source, "refusing a relay upstream source that encodes no frames", objField(this));
    if (!accepted)
        return;
    EncodedFrameSource* frames = *accepted;
    // The old source is cut off before the new one is connected; otherwise frames of both would go
    // into the same stream.
    disconnect(m_sourceFrames);
    disconnect(m_sourceKeyframes);
    m_source = source;
    if (frames) {
        m_sourceFrames = frames->connectEncodedFrames(this, [this](const VideoFrameData& data) { videoDataIn(data); });
        // With |source| as the context object Qt drops this connection when the source is
        // destroyed, so |frames| is not called after that.
        m_sourceKeyframes
            = connect(this, &SkarnStream::keyframeRequested, source, [frames] { frames->requestKeyframe(); });
    }
    emit sourceChanged();
}

// ---- connection ----------------------------------------------------------------------

bool SkarnStream::useTLS() const
{
    const QUrlQuery query(m_streamUrl);
    if (!query.hasQueryItem(kUseTlsItem))
        return true;
    const QString value = query.queryItemValue(kUseTlsItem);
    FLOG_DEBUG << "TLS for this skarn stream is specified" << objField(this) << flog::makeField("usetls", value);
    const bool tls = usesTls(m_streamUrl, buildinfo::environment());
    // TLS together with a false value can only mean that usesTls overruled the URL.
    if (tls && !utils::parseBool(value))
        FLOG_WARNING << "ignoring usetls for a skarn relay that is not local in a production build" << objField(this)
                     << flog::makeField("usetls", value)
                     << flog::makeField("host", m_streamUrl.host(QUrl::FullyDecoded));
    return tls;
}

QString SkarnStream::skarnServerName() const
{
    const QUrlQuery query(m_streamUrl);
    if (query.hasQueryItem(kSniNameItem)) {
        // Changes only the name used in the TLS handshake; the socket still connects to the host
        // of the URL.
        const QString name = query.queryItemValue(kSniNameItem, QUrl::FullyDecoded);
        FLOG_DEBUG << "overriding server SNI name due to url query" << objField(this) << flog::makeField("name", name);
        return name;
    }
    return m_streamUrl.host(QUrl::FullyDecoded);
}

void SkarnStream::connectToSkarn()
{
    if (!isUsableUrl(m_streamUrl)) {
        // Nothing to connect to: the stream ends as one whose connection failed.
        FLOG_WARNING << "invalid skarn stream url" << objField(this);
        scheduleDeletion();
        return;
    }
    const QString host = m_streamUrl.host(QUrl::FullyDecoded);
    const auto port = static_cast<quint16>(relayPort(m_streamUrl));
    // Kept for checkStateAndStatus, which must know in which mode this connection was opened when
    // it decides who sends the stream request.
    m_useTls = useTLS();
    // Started before the connect, so the limit also covers the name lookup, the TCP connection and
    // the TLS handshake.
    m_watchdogTimer.start(m_timing.watchdog);
    if (m_useTls)
        m_socket.connectToHostEncrypted(
            host, port, skarnServerName(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    else
        m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

// Runs again from inside itself: setStatus emits statusChanged, whose slot is this method, and the
// inner call finishes before setStatus returns. Each branch must therefore hold when it is entered
// with the new status already set.
void SkarnStream::checkStateAndStatus()
{
    // The peer address is empty while there is no connection, so losing one also emits ipChanged.
    const QString address = m_socket.peerAddress().toString();
    if (address != m_ip) {
        m_ip = address;
        emit ipChanged();
    }

    switch (m_socket.state()) {
    case QAbstractSocket::ConnectedState:
        switch (m_status) {
        case Closed:
        case Error:
            FLOG_DEBUG << "disconnecting skarn socket" << objField(this) << flog::makeField("status", m_status);
            // Unlike abort this still writes out pending data. The later change to
            // UnconnectedState comes back here and schedules the deletion.
            m_socket.disconnectFromHost();
            break;
        case Disconnected:
            m_receiveBuffer.clear();
            // The inner call finds a connected socket and Starting, which needs no action, and the
            // request follows after it.
            setStatus(Starting);
            // With TLS the request waits for the pin check, so that an unpinned peer never sees the stream or
            // launch id.
            if (!m_useTls)
                sendStreamRequest();
            break;
        case Starting:
        case Live:
            break;
        }
        break;
    case QAbstractSocket::UnconnectedState:
        m_watchdogTimer.stop();
        switch (m_status) {
        case Closed:
        case Error:
        case Disconnected:
            // Also the way out for a connection that never came about: the socket returns to
            // unconnected while the status is still Disconnected.
            scheduleDeletion();
            break;
        case Starting:
        case Live:
            // Its statusChanged runs this again, which starts the delete timer.
            setStatus(Disconnected);
            break;
        }
        break;
    default:
        break;
    }
}

void SkarnStream::scheduleDeletion()
{
    // Several paths lead here and checkStateAndStatus can run more than once for an unconnected
    // socket; only the first call starts a timer.
    if (m_deletionScheduled)
        return;
    m_deletionScheduled = true;
    const int delay = randomDelay(m_timing.deleteDelayMin, m_timing.deleteDelayMax);
    FLOG_DEBUG << "starting skarn stream delete timer" << objField(this)
               << flog::makeField("destroyTime", std::chrono::milliseconds(delay));
    // Whole-second precision is enough for the product's delays; shorter ones keep theirs.
    QTimer::singleShot(delay, delay >= 1000 ? Qt::VeryCoarseTimer : Qt::CoarseTimer, this, &QObject::deleteLater);
}

void SkarnStream::setStatus(StreamStatus newStatus)
{
    // Returning without a signal for an unchanged status also keeps checkStateAndStatus from
    // calling itself without end.
    if (newStatus == m_status)
        return;
    const StreamStatus old = m_status;
    // Stored before the signal, because the slots read m_status and not an argument.
    m_status = newStatus;
    FLOG_DEBUG << "skarn stream status changed" << objField(this) << flog::makeField("statusMsg", newStatus)
               << flog::makeField("oldStatusMsg", old);
    emit statusChanged();
}

void SkarnStream::checkCertificatePinning()
{
    // The leading :: picks the free function; without it the name would mean this method. After a
    // failed check the request is not sent, and the disconnect leads to the stream's deletion.
    if (!::checkCertificatePinning(m_socket.peerCertificate())) {
        FLOG_ERROR << "skarn certificate failed pin test" << objField(this)
                   << flog::makeField("hostname", m_streamUrl.host(QUrl::FullyDecoded));
        m_socket.disconnectFromHost();
        return;
    }
    // The handshake counts as the first complete message.
    m_watchdogTimer.start(m_timing.watchdog);
    // The socket was connected before the handshake began, so the status is normally Starting by
    // now. In any other one the stream is already over and asks for nothing.
    if (m_status == Starting)
        sendStreamRequest();
}

void SkarnStream::socketError(QAbstractSocket::SocketError socketError)
{
    QStringList sslErrors;
    if (socketError == QAbstractSocket::SslHandshakeFailedError) {
        for (const QSslError& error : m_socket.sslHandshakeErrors())
            sslErrors << error.errorString();
    }
    FLOG_WARNING << "skarn socket error" << objField(this) << flog::makeField("socketError", socketError)
                 << flog::makeField("status", m_status) << flog::makeField("state", m_socket.state())
                 << flog::makeField("sslErrors", sslErrors);
    // Only reports the error. The cleanup follows from the socket's change of state in
    // checkStateAndStatus.
    emit errorSocketOccurred(socketError);
}

void SkarnStream::watchdogTimeout()
{
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    FLOG_ERROR << "no complete message from skarn in time, closing the connection" << objField(this)
               << flog::makeField("timeout", m_timing.watchdog) << flog::makeField("state", m_socket.state())
               << flog::makeField("encrypted", m_socket.isEncrypted());
    endConnection(QAbstractSocket::SocketTimeoutError);
}

void SkarnStream::endConnection(QAbstractSocket::SocketError error)
{
    // Set before anything else, so that neither a slot of the signal below nor the loop in
    // processSocketData handles further messages. The error is emitted before abort, and listeners
    // thus hear the reason before the status changes. abort discards unsent data and leaves the
    // socket unconnected at once.
    m_ended = true;
    m_receiveBuffer.clear();
    emit errorSocketOccurred(error);
    m_socket.abort();
}

void SkarnStream::countInvalidMessage()
{
    // Single bad messages are only tallied. The connection ends when count returns true, so one
    // odd message does not cost the stream.
    if (!m_invalidFrames.count())
        return;
    FLOG_ERROR << "too many messages from skarn the client cannot use, closing the connection" << objField(this)
               << flog::makeField("invalidMessages", m_invalidFrames.counted());
    m_invalidFrames.reset();
    endConnection(QAbstractSocket::UnknownSocketError);
}

void SkarnStream::socketSslErrors(QList<QSslError> errors)
{
    // Only logged. Nothing here calls ignoreSslErrors, so Qt itself lets the handshake fail.
    FLOG_ERROR << "skarn socket ssl error" << objField(this) << flog::makeField("errors", errors);
}

void SkarnStream::socketStateChanged(QAbstractSocket::SocketState state)
{
    FLOG_DEBUG << "skarn socket state changed" << objField(this) << flog::makeField("state", state);
}

// ---- sending ---------------------------------------------------------------------------

void SkarnStream::sendStreamRequest()
{
    // The relay answers with a stream status; SKARN_STREAM_CREATED is what turns Starting into
    // Live.
    skarn::SkarnMsgFromClient msg;
    msg.mutable_accessinfo()->set_requestid(utils::nextRequestId());
    auto* request = msg.mutable_streamrequest();
    request->set_streamid(m_streamId.toStdString());
    request->set_clientid(utils::launchId());
    request->mutable_capabilities()->set_skarnpings(true);
    sendMsg(msg);
}

void SkarnStream::sendMsg(const skarn::SkarnMsgFromClient& msg)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        FLOG_DEBUG << "will not queue message because the socket is disconnected" << objField(this)
                   << flog::makeField("msg", skarnMsgText(msg));
        return;
    }
    if (msg.has_videoframe() && isDebugFrame(msg.videoframe()))
        FLOG_DEBUG << "FRAME DEBUG: serializing video frame to stream write buffer" << objField(this)
                   << flog::makeField("frameNum", msg.videoframe().framenumber())
                   << flog::makeField("time", utils::currentTimeString());
    // Asked before the message is serialized, so a dropped frame costs no encoding. The check may
    // also end the connection, and nothing may be written after that.
    if (!backlogAdmits(msg))
        return;
    if (!serializeVarintMsg(m_sendBuffer, msg)) {
        FLOG_ERROR << "message serialization failed" << objField(this) << flog::makeField("msg", skarnMsgText(msg));
        return;
    }
    // write puts the data into the socket's own buffer, so the total and the rate below count
    // bytes handed over, not bytes the relay has read.
    const qint64 written = m_socket.write(m_sendBuffer);
    if (written != m_sendBuffer.size()) {
        FLOG_ERROR << "could not write all data to socket" << objField(this)
                   << flog::makeField("expected", static_cast<int64_t>(m_sendBuffer.size()))
                   << flog::makeField("actual", static_cast<int64_t>(written));
        return;
    }
    m_totalBytesSent = saturatingAdd(m_totalBytesSent, written);
    emit totalBytesSentChanged();
    if (updateRate(m_outgoing, written))
        emit outgoingBitrateChanged();
}

bool SkarnStream::backlogAdmits(const skarn::SkarnMsgFromClient& msg)
{
    // Pings, pongs, pointer states and frames that are not keyframes may be lost; the stream request and
    // keyframes may not.
    const bool droppable = msg.has_ping() || msg.has_custompayload()
        || (msg.has_videoframe() && !(msg.videoframe().flags() & skarn::KEYFRAME));
    // With TLS, data waits in two places: not yet encrypted, and encrypted but not yet written.
    // Without TLS the second is zero.
    const qint64 pending = m_socket.bytesToWrite() + m_socket.encryptedBytesToWrite();
    switch (m_backlog.check(pending, droppable, m_monotonic.elapsed())) {
    case WriteBacklog::Verdict::Send:
        return true;
    // The message that finds the backlog cleared is sent too; only the log line sets this apart
    // from Send.
    case WriteBacklog::Verdict::Resume:
        FLOG_INFO << "skarn reads again, sending all messages" << objField(this)
                  << flog::makeField("dropped", m_backlog.dropped());
        return true;
    // The change to dropping is logged here with the message that caused it; the Drop verdicts
    // that follow stay silent.
    case WriteBacklog::Verdict::StartDropping:
        FLOG_WARNING << "skarn does not read what the client sends, dropping pings and frames" << objField(this)
                     << flog::makeField("pending", pending);
        return false;
    case WriteBacklog::Verdict::Drop:
        return false;
    case WriteBacklog::Verdict::Close:
        FLOG_ERROR << "skarn left too much unread, closing the connection" << objField(this)
                   << flog::makeField("pending", pending)
                   << flog::makeField("age", m_backlog.age(m_monotonic.elapsed()))
                   << flog::makeField("dropped", m_backlog.dropped());
        // Ends the connection from within sendMsg, so false is returned to keep the message from
        // the aborted socket.
        endConnection(QAbstractSocket::SocketTimeoutError);
        return false;
    }
    return false;
}

bool SkarnStream::updateRate(Rate& rate, int64_t bytes)
{
    // Bytes add up until at least a second has passed, and only then is there a new rate and a
    // true result. For example, 250000 bytes in 2000 ms give 1000000 bits per second.
    rate.byteCount += bytes;
    const int64_t time = now();
    const int64_t elapsed = time - rate.lastRateTime;
    // Also holds when the clock stepped back and |elapsed| is negative: the bytes are kept for a
    // later rate.
    if (elapsed < 1000)
        return false;
    const float bitrate = static_cast<float>(rate.byteCount) * 8.0f / (static_cast<float>(elapsed) / 1000.0f);
    // Truncated towards zero; a rate beyond the int range (a stalled clock, a huge burst) stays at its largest value.
    rate.bitrate = bitrate >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                  : static_cast<int>(bitrate);
    rate.byteCount = 0;
    rate.lastRateTime = time;
    return true;
}

void SkarnStream::sendPing()
{
    if (m_socket.state() != QAbstractSocket::ConnectedState || m_status != Live)
        return;
    skarn::SkarnMsgFromClient msg;
    msg.mutable_ping()->set_type(skarn::PING);
    // processPongMsg reads the same clock when the answer comes, so the difference is a round trip
    // that does not depend on the relay's clock.
    msg.mutable_ping()->set_clienttimestamp(now());
    sendMsg(msg);
}

void SkarnStream::videoDataIn(VideoFrameData data)
{
    // Until the relay has confirmed the stream, frames are dropped and not queued, so none of them
    // is sent late.
    if (m_status != Live) {
        FLOG_DEBUG << "dropping video data because status is not Live" << objField(this)
                   << flog::makeField("status", m_status);
        return;
    }
    skarn::SkarnMsgFromClient msg;
    data.toSkarnVideoFrame(msg.mutable_videoframe());
    sendMsg(msg);
}

void SkarnStream::mouseStateIn(UserInputMouseState mouseState)
{
    if (m_status != Live)
        return;
    skarn::SkarnMsgFromClient msg;
    mouseState.toSkarnMouseState(msg.mutable_custompayload()->mutable_mousestate());
    sendMsg(msg);
}

// ---- receiving ----------------------------------------------------------------------------

void SkarnStream::socketHasData() { processSocketData(m_socket.readAll()); }

void SkarnStream::processSocketData(QByteArray data)
{
    // Data read after endConnection is ignored and no longer counted.
    if (m_ended)
        return;
    // The size is used before the swap below, which leaves |data| empty.
    m_totalBytesRecv = saturatingAdd(m_totalBytesRecv, data.size());
    emit totalBytesRecvChanged();
    if (updateRate(m_incoming, data.size()))
        emit incomingBitrateChanged();

    // An empty receive buffer takes the read's storage over. Appended, it would
    // share that storage with |data|, and taking the first frame would then
    // copy all the others.
    if (m_receiveBuffer.isEmpty())
        m_receiveBuffer.swap(data);
    else
        m_receiveBuffer.append(data);
    skarn::SkarnMsgFromServer msg;
    try {
        // The message is cleared for every frame: an empty frame carries no fields and must not repeat the
        // previous message.
        bool complete = false;
        // One read may hold several messages or only part of one. The loop stops when no whole
        // message is left, and the remaining bytes wait in m_receiveBuffer for the next read.
        // m_ended is tested first because a handler may just have ended the connection and cleared
        // that buffer.
        for (msg.Clear(); !m_ended && unserializeVarintMsg(m_receiveBuffer, msg); msg.Clear()) {
            complete = true;
            processIncomingMsg(msg);
        }
        // Only a whole message restarts the watchdog. A relay that keeps sending bytes without
        // ever completing a message still runs into the timeout.
        if (complete && !m_ended && m_socket.state() == QAbstractSocket::ConnectedState)
            m_watchdogTimer.start(m_timing.watchdog);
    } catch (flog::exception& e) {
        FLOG_ERROR << e << objField(this);
        // After a failure inside the buffer the start of the next message is not known, so the
        // rest is discarded and the connection closed.
        m_socket.disconnectFromHost();
        m_receiveBuffer.clear();
    }
}

void SkarnStream::processIncomingMsg(const skarn::SkarnMsgFromServer& msg)
{
    switch (msg.of_case()) {
    case skarn::SkarnMsgFromServer::kVideoFrame:
        processIncomingVideoFrame(msg);
        break;
    case skarn::SkarnMsgFromServer::kStreamStatus:
        processStreamStatusMsg(msg);
        break;
    case skarn::SkarnMsgFromServer::kCustomPayload:
        processCustomPayload(msg);
        break;
    case skarn::SkarnMsgFromServer::kWelcome:
        processWelcomeMsg(msg);
        break;
    case skarn::SkarnMsgFromServer::kPing:
        if (m_status != Live) {
            // The gate is asked before the line is built, so a suppressed line costs no
            // formatting. The relay decides how often these messages come, and the other log lines
            // of the receiving path use the gate in the same way.
            if (m_logGate.admit(flog::DEBU, "ignoring skarn ping because status is not Live"))
                m_logGate.annotate(FLOG_DEBUG << "ignoring skarn ping because status is not Live" << objField(this)
                                              << flog::makeField("status", m_status));
        } else if (msg.ping().type() == skarn::PONG) {
            processPongMsg(msg);
        } else if (msg.ping().type() == skarn::PING) {
            processPingMsg(msg);
        }
        break;
    case skarn::SkarnMsgFromServer::kKeyframeRequest:
        // setSource connects this signal to the encoder, which then makes the keyframe. With no
        // source set that connection does not exist.
        emit keyframeRequested();
        break;
    default:
        if (m_logGate.admit(flog::DEBU, "unprocessed msg from skarn"))
            m_logGate.annotate(FLOG_DEBUG << "unprocessed msg from skarn" << objField(this)
                                          << flog::makeField("msg", skarnMsgText(msg)));
        // Types this client does not handle count towards the limit, unlike an early ping above,
        // which is merely ignored.
        countInvalidMessage();
        break;
    }
}

void SkarnStream::processIncomingVideoFrame(const skarn::SkarnMsgFromServer& msg)
{
    const skarn::VideoFrame& frame = msg.videoframe();
    if (isDebugFrame(frame) && m_logGate.admit(flog::DEBU, "FRAME DEBUG: received video frame"))
        m_logGate.annotate(FLOG_DEBUG << "FRAME DEBUG: received video frame" << objField(this)
                                      << flog::makeField("frameNum", frame.framenumber())
                                      << flog::makeField("time", utils::currentTimeString()));
    VideoFrameData data = VideoFrameData::fromSkarnVideoFrame(frame);
    if (data.codec == VideoCodec::Invalid) {
        // A decoder handed a frame it cannot decode drops its decoding state; the frame is dropped here instead.
        if (m_logGate.admit(flog::WARN, "dropping skarn video frame with an unknown codec"))
            m_logGate.annotate(FLOG_WARNING << "dropping skarn video frame with an unknown codec" << objField(this)
                                            << flog::makeField("codec", static_cast<int>(frame.codec())));
        countInvalidMessage();
        return;
    }
    emit videoDataOut(std::move(data));
}

void SkarnStream::processStreamStatusMsg(const skarn::SkarnMsgFromServer& msg)
{
    // The status code is part of the reply info, so without it the message says nothing and counts
    // as invalid.
    if (!msg.has_replyinfo()) {
        if (m_logGate.admit(flog::CRIT, "stream status message does not contain reply info... this is a bug"))
            m_logGate.annotate(FLOG_CRITICAL << "stream status message does not contain reply info... this is a bug"
                                             << objField(this) << flog::makeField("msg", skarnMsgText(msg)));
        countInvalidMessage();
        return;
    }
    const int code = msg.replyinfo().statuscode();
    if (m_logGate.admit(flog::DEBU, "processing stream status update"))
        m_logGate.annotate(FLOG_DEBUG << "processing stream status update" << objField(this)
                                      << flog::makeField("code", replyCodeName(code))
                                      << flog::makeField("statusMsg", msg.replyinfo().statusmessage()));
    switch (code) {
    case common::SKARN_STREAM_CLOSED:
        // Through statusChanged this reaches checkStateAndStatus, which disconnects the socket;
        // Error below goes the same way.
        setStatus(Closed);
        break;
    case common::SKARN_STREAM_CREATED:
        // Only a stream that waits for the answer can become Live. A repeated message does not
        // disturb a Live stream, and one that is Closed or in Error is not brought back.
        if (m_status == Starting)
            setStatus(Live);
        else if (m_logGate.admit(flog::ERRO, "stream created on skarn but client is in invalid state"))
            m_logGate.annotate(FLOG_ERROR << "stream created on skarn but client is in invalid state" << objField(this)
                                          << flog::makeField("status", m_status));
        break;
    case common::SKARN_STREAM_ERROR:
        setStatus(Error);
        break;
    default:
        if (m_logGate.admit(flog::DEBU, "stream status code not handled.."))
            m_logGate.annotate(FLOG_DEBUG << "stream status code not handled.." << objField(this)
                                          << flog::makeField("code", replyCodeName(code)));
        countInvalidMessage();
        break;
    }
}

void SkarnStream::processWelcomeMsg(const skarn::SkarnMsgFromServer& msg)
{
    const skarn::Welcome& welcome = msg.welcome();
    // The two-argument arg fills both places in one pass, so a "%2" inside the relay's version
    // text stays as it is. Version 1.2 and env test give "v1.2 (env: test)".
    const QString version = QStringLiteral("v%1 (env: %2)")
                                .arg(QString::fromStdString(welcome.version()), QString::fromStdString(welcome.env()));
    // A repeated welcome with the same values emits nothing.
    if (version != m_skarnVersion) {
        m_skarnVersion = version;
        emit skarnVersionChanged();
    }
    const QString name = QString::fromStdString(welcome.name());
    if (name != m_skarnName) {
        m_skarnName = name;
        emit skarnNameChanged();
    }
}

void SkarnStream::processCustomPayload(const skarn::SkarnMsgFromServer& msg)
{
    // Other custom payloads are passed over without being counted as invalid.
    if (!msg.custompayload().has_mousestate())
        return;
    // Pointer states are accepted only on a downstream stream; on an upstream one they count as
    // invalid.
    if (!m_downstream) {
        if (m_logGate.admit(flog::WARN, "skarn upstream received a MouseState msg from skarn"))
            m_logGate.annotate(FLOG_WARNING << "skarn upstream received a MouseState msg from skarn" << objField(this)
                                            << flog::makeField("msg", skarnMsgText(msg)));
        countInvalidMessage();
        return;
    }
    emit mouseStateOut(UserInputMouseState::fromSkarnMouseState(msg.custompayload().mousestate()));
}

void SkarnStream::processPingMsg(const skarn::SkarnMsgFromServer& msg)
{
    skarn::SkarnMsgFromClient pong;
    *pong.mutable_ping() = msg.ping();
    // The copy keeps both timestamps and everything else in the ping; only the type changes, so
    // the relay gets back what it sent.
    pong.mutable_ping()->set_type(skarn::PONG);
    sendMsg(pong);
}

void SkarnStream::processPongMsg(const skarn::SkarnMsgFromServer& msg)
{
    const int64_t clientTimestamp = msg.ping().clienttimestamp();
    const int64_t time = now();
    const auto result = m_pongs.evaluate(clientTimestamp, msg.ping().skarntimestamp(), time);
    // A stamp of zero or less, or one later than |time|, is refused, and the averages keep their
    // values.
    if (!result) {
        // Computed apart from the evaluator, which rejects the stamps before subtracting them.
        const double sample = static_cast<double>(time) - static_cast<double>(clientTimestamp);
        if (m_logGate.admit(flog::WARN, "invalid pong values received from skarn"))
            m_logGate.annotate(FLOG_WARNING
                << "invalid pong values received from skarn" << objField(this) << flog::makeField("latency", sample)
                << flog::makeField("packetCts", clientTimestamp) << flog::makeField("timestamp", time));
        countInvalidMessage();
        return;
    }
    // Both signals go out for each valid pong, even when a value stayed the same. A first pong
    // stamped 1000 and received at 1040 gives quality 0 and latency 40.
    emit qualityChanged(result->quality);
    emit latencyChanged(result->latency);
}
