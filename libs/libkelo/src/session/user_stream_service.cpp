/*
 * Keeps one encrypted socket to the room's server alive and translates between its protobuf
 * envelopes and Qt signals. reconnect() asks the backend for the host, the socket's signals lead
 * through the handshake to the hello and join messages, and the first user stream reply makes the
 * session connected. Incoming bytes pass from processSocketData() through processIncomingMsg() and
 * dispatch() to one handler per kind. Nearly all failures end with the socket unconnected, where
 * socketStateChanged() arranges the next attempt. After doShutdown() the object deletes itself.
 */
#include "session/user_stream_service.h"

#include "backend/calls/client_service_calls.h"
#include "backend/grpc_exception.h"
#include "buildinfo.h"
#include "cert_pinning.h"
#include "certificates.h"
#include "clientService/clientService.pb.h"
#include "common/replyInfo.pb.h"
#include "directory/user_source.h"
#include "flog.h"
#include "netcheck/proxy_manager.h"
#include "session/server_msg_type.h"
#include "session/signalling_log_fields.h"
#include "shell/sensitive_url_query_keys.h"
#include "transport/media_server_utils.h"
#include "transport/utils_protobuf.h"
#include "utils.h"

#include <QMetaEnum>
#include <QSslConfiguration>
#include <QUrl>
#include <exception>
#include <sstream>

namespace {

flog::field objField(const UserStreamService* service) { return flog::makeField("obj", service); }

std::string utf8(const QString& text) { return text.toStdString(); }

// The size is passed along, so a text with a zero byte inside is not cut short there.
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Works only for enumerations registered with Qt's meta-object system. valueToKey() gives null for
// a value without a key, which must not reach a std::string.
template <class Enum> const char* enumName(Enum value)
{
    const char* key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? key : "invalid";
}

// A number this client does not know is logged and read as a lowered hand, so that an unknown
// state never shows as a raised one.
UserHandState::State convertHandState(int state)
{
    switch (state) {
    case clientService::HIDDEN:
        return UserHandState::Hidden;
    case clientService::RAISED:
        return UserHandState::Raised;
    case clientService::LOWERED:
        return UserHandState::Lowered;
    default:
        FLOG_ERROR << "convert encountered an unexpected hand state" << flog::makeField("state", state);
        return UserHandState::Lowered;
    }
}

// Unlike the hand state, an unknown number has a value of its own here and is passed on without a
// log record.
UserState::Enum convertUserState(int state)
{
    switch (state) {
    case common::CONNECTED:
        return UserState::Connected;
    case common::TIMED_OUT:
        return UserState::TimedOut;
    case common::LEFT_ROOM:
        return UserState::LeftRoom;
    case common::QUIT:
        return UserState::Quit;
    case common::KICKED:
        return UserState::Kicked;
    case common::USER_ERROR:
        return UserState::UserError;
    case common::UPDATING:
        return UserState::Updating;
    case common::SYSTEM_ERROR:
        return UserState::SystemError;
    case common::ON_BREAK:
        return UserState::OnBreak;
    default:
        return UserState::Unknown;
    }
}

UserBandwidthMode::Mode convertBandwidthMode(int mode)
{
    switch (mode) {
    case clientService::NORMAL:
        return UserBandwidthMode::Normal;
    case clientService::REDUCED:
        return UserBandwidthMode::Reduced;
    case clientService::MINIMUM:
        return UserBandwidthMode::Minimum;
    default:
        FLOG_ERROR << "convert encountered an unexpected bandwidth mode"
                   << flog::makeField("mode", signalling::bandwidthModeName(mode));
        return UserBandwidthMode::Unknown;
    }
}

// UNSPECIFIED counts as inactive without an error record; only a number outside the schema's known
// values is logged.
UserStageCaptureState::State convertStageCaptureState(int state)
{
    switch (state) {
    case clientService::UNSPECIFIED:
    case clientService::INACTIVE:
        return UserStageCaptureState::Inactive;
    case clientService::ACTIVE:
        return UserStageCaptureState::Active;
    case clientService::PAUSED:
        return UserStageCaptureState::Paused;
    default:
        FLOG_ERROR << "convert encountered an unexpected stage capture state" << flog::makeField("state", state);
        return UserStageCaptureState::Inactive;
    }
}

// Callers treat Unknown differently: processUserStreamMsg() skips such a stream, while
// processUpstreamAccessKeyChangeMsg() keeps it in its list.
StreamContent::Type toStreamContent(int type)
{
    switch (type) {
    case common::AUDIO:
        return StreamContent::Audio;
    case common::VIDEO_FACE:
        return StreamContent::VideoFace;
    case common::VIDEO_SCREEN:
        return StreamContent::VideoScreen;
    default:
        return StreamContent::Unknown;
    }
}

ChatMsgType::Type toChatMsgType(int type)
{
    switch (type) {
    case common::ROOM_CHAT:
        return ChatMsgType::RoomChat;
    case common::TRANSCRIPTION:
        return ChatMsgType::Transcription;
    case common::DIRECT:
        return ChatMsgType::Direct;
    default:
        return ChatMsgType::Unknown;
    }
}

// Modes other than Minimum and Reduced are announced to the server as NORMAL.
clientService::BandwidthMode toSchemaBandwidthMode(BandwidthManager::Mode mode)
{
    switch (mode) {
    case BandwidthManager::Minimum:
        return clientService::MINIMUM;
    case BandwidthManager::Reduced:
        return clientService::REDUCED;
    default:
        return clientService::NORMAL;
    }
}

// The default covers the stopped state, which the schema calls inactive.
clientService::CaptureState toCaptureState(QMediaRecorder::RecorderState state)
{
    switch (state) {
    case QMediaRecorder::RecordingState:
        return clientService::ACTIVE;
    case QMediaRecorder::PausedState:
        return clientService::PAUSED;
    default:
        return clientService::INACTIVE;
    }
}

// A shutdown reason without a counterpart in the schema is sent as INVALID; the goodbye still goes
// out.
clientService::CloseReason toCloseReason(ShutdownReason reason)
{
    switch (reason) {
    case ShutdownReason::Quitting:
        return clientService::QUITTING;
    case ShutdownReason::Updating:
        return clientService::CLIENT_UPDATING;
    case ShutdownReason::ChangingRoom:
        return clientService::LEAVING_ROOM;
    default:
        return clientService::INVALID;
    }
}

flog::record& serverFields(flog::record& record, const clientService::TCPServerEvent& event)
{
    return signalling::appendServerEventFields(record, event);
}

flog::record& clientFields(flog::record& record, const clientService::TCPClientEvent& event)
{
    return signalling::appendClientEventFields(record, event);
}

} // namespace

UserStreamService::UserStreamService(GrpcSharedChannel channel, QByteArray token, QString roomId, bool requiresPasscode,
    qint64 stageAppearanceTime, Timing timing)
    : m_timing(timing)
    , m_socket(this)
    , m_channel(std::move(channel))
    , m_token(std::move(token))
    , m_roomId(std::move(roomId))
    , m_stageAppearanceTime(stageAppearanceTime)
    , m_pingTimer(this)
    , m_reconnectTimer(this)
    , m_watchdogTimer(this)
    , m_connectTimeoutTimer(this)
    , m_reactionClearTimer(this)
{
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    connect(this, &UserStreamService::shutdownSignal, this, &UserStreamService::doShutdown);
    connect(&m_socket, &QSslSocket::encrypted, this, &UserStreamService::socketConnected);
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &UserStreamService::socketStateChanged);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &UserStreamService::socketError);
    connect(&m_socket, &QIODevice::readyRead, this, &UserStreamService::socketHasData);
    connect(&m_socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
        &UserStreamService::socketSslErrors);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &UserStreamService::reconnect);
    connect(&m_pingTimer, &QTimer::timeout, this, &UserStreamService::ping);
    connect(&m_watchdogTimer, &QTimer::timeout, this, &UserStreamService::connectionWatchdogFired);
    connect(&m_connectTimeoutTimer, &QTimer::timeout, this, &UserStreamService::connectionTimeOut);
    connect(&m_reactionClearTimer, &QTimer::timeout, this, &UserStreamService::onReactionAutoClearTimeout);
    // Queued, so reconnect() runs from the event loop and not inside the emitter. The constructor
    // relies on this: whoever creates the object can connect to its signals before the first
    // attempt starts.
    connect(this, &UserStreamService::reconnectRequested, this, &UserStreamService::reconnect, Qt::QueuedConnection);
    connect(this, &UserStreamService::userStateChanged, this, &UserStreamService::sendUserStateUpdate);
    // A new session gets the current state at once, which covers changes made while offline. The
    // same signal also fires on a disconnect, where the send functions return because m_connected
    // is already false.
    connect(this, &UserStreamService::statusChanged, this, &UserStreamService::sendUserStateUpdate);
    connect(this, &UserStreamService::localRecordingStateChanged, this, &UserStreamService::sendStageCaptureUpdate);
    connect(this, &UserStreamService::liveStreamingStateChanged, this, &UserStreamService::sendStageCaptureUpdate);
    connect(this, &UserStreamService::statusChanged, this, &UserStreamService::sendStageCaptureUpdate);

    // These three fire once per start. The ping and watchdog timers repeat until they are stopped.
    m_connectTimeoutTimer.setSingleShot(true);
    m_reconnectTimer.setSingleShot(true);
    m_reactionClearTimer.setSingleShot(true);

    // A room with a passcode waits here: the first attempt is then triggered by
    // setRoomPasscodeHash().
    if (!requiresPasscode)
        emit reconnectRequested();
}

UserStreamService::~UserStreamService() { FLOG_DEBUG << "destroying user stream service" << objField(this); }

UserStreamService::RetryState UserStreamService::retryState() const
{
    return { m_reconnectTimer.isActive(), m_retryStarts };
}

// ---- state and configuration ----------------------------------------------

void UserStreamService::joinSubroom(QString subroomId)
{
    // With a session the server is asked, and m_subroomId changes only when its update of the own
    // user arrives. Without one the id is stored and goes into the next join message.
    if (m_connected)
        sendSubroomJoinMsg(subroomId);
    else
        m_subroomId = subroomId;
}

// The signal leads to sendUserStateUpdate(). Without a session nothing is sent now, but the stored
// value goes out when the next session begins.
void UserStreamService::setCoffeeBreak(bool coffeeBreak)
{
    if (coffeeBreak == m_coffeeBreak)
        return;
    m_coffeeBreak = coffeeBreak;
    emit userStateChanged();
}

void UserStreamService::freezeService() { }

void UserStreamService::setBandwidthMode(BandwidthManager::Mode mode)
{
    if (mode == m_bandwidthMode)
        return;
    FLOG_DEBUG << "bandwidth mode changed" << objField(this) << flog::makeField("new", mode);
    m_bandwidthMode = mode;
    emit userStateChanged();
}

void UserStreamService::setDeployChannel(DeployChannel::Channel deployChannel)
{
    if (deployChannel == m_deployChannel)
        return;
    m_deployChannel = deployChannel;
    emit deployChannelChanged(deployChannel);
}

// An empty token is refused and the old one stays in use. A new token needs no reconnect, because
// addAccessInfo() reads the member for every envelope and reconnect() reads it for every room
// request.
void UserStreamService::setToken(QByteArray token)
{
    if (token.isEmpty()) {
        FLOG_ERROR << "trying to set an empty join token" << objField(this);
        return;
    }
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged();
}

// Replacing the channel leaves a running socket alone and starts no attempt; the new channel is
// used by the next reconnect().
void UserStreamService::setChannel(GrpcSharedChannel channel)
{
    if (channel == m_channel)
        return;
    m_channel = std::move(channel);
    emit channelChanged();
}

void UserStreamService::setLocalRecordingState(QMediaRecorder::RecorderState state)
{
    if (state == m_localRecordingState)
        return;
    FLOG_DEBUG << "local recording state changed" << objField(this) << flog::makeField("new", state);
    m_localRecordingState = state;
    emit localRecordingStateChanged();
}

void UserStreamService::setLiveStreamingState(QMediaRecorder::RecorderState state)
{
    if (state == m_liveStreamingState)
        return;
    FLOG_DEBUG << "live streaming state changed" << objField(this) << flog::makeField("new", state);
    m_liveStreamingState = state;
    emit liveStreamingStateChanged();
}

// There is no check for an unchanged hash, so entering the same passcode again also triggers an
// attempt. After RoomPasscodeInvalid no retry timer is started, and this call is what gets the
// connection going again. The hash is kept for later joins.
void UserStreamService::setRoomPasscodeHash(QByteArray passcodeHash)
{
    m_passcodeHash = passcodeHash;
    emit reconnectRequested();
}

// ---- errors and retries ---------------------------------------------------

void UserStreamService::startRetryTimer()
{
    // One failure can arrive here twice, first from the error handling and then from the socket
    // turning unconnected. The running timer absorbs the second call, so the failure is counted
    // once.
    if (m_reconnectTimer.isActive())
        return;
    // 2 s, 4 s, 8 s … up to a minute while no attempt reaches a session.
    auto delay = m_timing.retry;
    // With a retry of 2 s and a maximum of 60 s, five earlier failures double the delay to 64 s,
    // which the next step cuts to 60 s. The loop stops at the maximum, so a long outage cannot
    // overflow the delay.
    for (int i = 0; i < m_failedAttempts && delay < m_timing.maxRetry; ++i)
        delay *= 2;
    // The inner max covers a timing whose first delay is longer than its maximum: the first delay
    // then holds.
    delay = std::min(delay, std::max(m_timing.maxRetry, m_timing.retry));
    ++m_failedAttempts;
    m_reconnectTimer.start(delay);
    ++m_retryStarts;
}

// Stores the code before signalling it, because scheduleReconnect() reads it later. No retry is
// started here for a wrong passcode, which needs new input from the user, or for codes that
// isFatalServiceError() names.
void UserStreamService::setErrorCode(ServiceError::Code code)
{
    m_errorCode = code;
    emit serviceError(code);
    if (code != ServiceError::NoError && code != ServiceError::RoomPasscodeInvalid && !isFatalServiceError(code))
        startRetryTimer();
}

// The flag changes before the signal, since the slots behind statusChanged send only while
// m_connected is true. Signals go out only on a real change. Reaching a session clears the failure
// count, so the next loss starts again from the shortest delay.
void UserStreamService::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit statusChanged(connected);
    if (m_connected) {
        m_failedAttempts = 0;
        m_errorCode = ServiceError::NoError;
        emit serviceError(ServiceError::NoError);
    }
}

void UserStreamService::reportError(const char* method, const std::string& status, const char* error)
{
    // Describes a failure for reporting and nothing more: it changes no state and starts no retry,
    // which is left to setErrorCode() or to the socket's state change. The varying part, such as
    // the name of the socket error, goes into status, while error stays a fixed text.
    ErrorInfo info;
    info.timestamp = ErrorInfo::now();
    info.service = "userStream";
    info.method = method;
    // Before a connection the socket has no peer name, so the host from the last room reply stands
    // in.
    const QString peerName = m_socket.peerName();
    info.endpoint = utf8(peerName.isEmpty() ? m_hostname : peerName);
    info.endpointIP = utf8(m_socket.peerAddress().toString());
    info.status = status;
    info.error = error;
    emit serviceError(info);
}

void UserStreamService::scheduleReconnect()
{
    // Runs after the socket has become unconnected. A timer that an error handler already started
    // is left as it is, and a refused passcode waits for a new hash.
    if (m_connected || m_shuttingDown)
        return;
    if (m_reconnectTimer.isActive() || m_errorCode == ServiceError::RoomPasscodeInvalid)
        return;
    startRetryTimer();
    FLOG_DEBUG << "starting connect timer" << objField(this)
               << flog::makeField("timer", m_reconnectTimer.isActive() ? "active" : "inactive")
               << flog::makeField("connected", m_connected);
}

// For replies that cannot be used. It differs from setErrorCode() in starting the timer without
// consulting isFatalServiceError().
void UserStreamService::failAttempt()
{
    m_errorCode = ServiceError::InternalError;
    emit serviceError(ServiceError::InternalError);
    startRetryTimer();
}

// ---- connection -----------------------------------------------------------

void UserStreamService::reconnect()
{
    // One connection attempt: ask the backend for the room's host, check the answer, reset the
    // receive state, then start the encrypted connection. Each early return below the guards
    // arranges a retry through failAttempt(); the guards themselves do not, as an attempt there
    // would be pointless or a connection is already in use.
    if (m_shuttingDown) {
        FLOG_INFO << "reconnect ignored as UserStreamService is shutting down" << objField(this);
        return;
    }
    if (!m_channel) {
        FLOG_ERROR << "empty channel in reconnect; cannot perform action" << objField(this);
        return;
    }
    // A live or pending connection is left alone (a passcode hash delivered
    // during a session, say): the hash goes into the next join message.
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        FLOG_INFO << "connection attempt ignored while the socket is in use" << objField(this)
                  << flog::makeField("state", m_socket.state());
        return;
    }
    try {
        // The reply is read right after construction, so this blocks until the backend has
        // answered; a failed call throws into the handlers below.
        clientService::RoomInfoRPC call(m_channel, m_token, m_roomId, buildinfo::buildNumber());
        const QString fullhost = fromUtf8(call.reply.tcphost());
        // fromUserInput() accepts a bare "host:port" and adds a scheme itself, so the reply does
        // not need one.
        const QUrl url = QUrl::fromUserInput(fullhost);
        const QString hostname = url.host(QUrl::FullyDecoded);
        // port(-1) gives -1 when the url names no port, even if its scheme has a usual one. The
        // check below looks at the adjusted value.
        const int port = proxyAdjustedPort(url.port(-1));
        // Kept for reportError(), which needs a host name before the socket has a peer.
        m_hostname = hostname;
        if (!url.isValid()) {
            FLOG_ERROR << "RoomInfo returned an invalid host url" << objField(this)
                       << flog::makeField("requestID", call.requestId)
                       << flog::makeField("fullhost", maskedUrlForLog(fullhost));
            failAttempt();
            return;
        }
        if (port == -1) {
            FLOG_ERROR << "RoomInfo returned a url with no port" << objField(this)
                       << flog::makeField("requestID", call.requestId) << flog::makeField("url", maskedUrlForLog(url));
            failAttempt();
            return;
        }
        // The room's details are published before the socket connects, so they arrive even if the
        // connection then fails.
        emit roomsUpdated({ createRoomInfo(m_roomId, call.reply.room()) });
        // Nothing of the previous connection may survive. Half a frame left in the buffer would be
        // joined to the first bytes of the new stream, and a set m_cutOff would make
        // processSocketData() ignore everything.
        m_receiveBuffer.clear();
        m_cutOff = false;
        m_invalidFrames.reset();
        FLOG_INFO << "connecting to user stream service" << objField(this)
                  << flog::makeField("fullhost", maskedUrlForLog(fullhost))
                  << flog::makeField("url", maskedUrlForLog(url)) << flog::makeField("hostname", hostname)
                  << flog::makeField("port", port);
        // No handshake before the root certificates are installed.
        if (!awaitRootCertificates()) {
            FLOG_ERROR << "no ssl connection without the root certificates" << objField(this);
            failAttempt();
            return;
        }
        // The socket took its configuration when it was constructed. Copying the default again
        // makes changes since then count for this handshake.
        m_socket.setSslConfiguration(QSslConfiguration::defaultConfiguration());
        // Returns at once. Progress is reported through socketStateChanged(), and
        // socketConnected() runs when the encryption is up.
        m_socket.connectToHostEncrypted(hostname, static_cast<quint16>(port), QIODevice::ReadWrite);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "user stream service gRPC exception" << objField(this));
        // With a status code the backend itself refused the request, and the code decides the
        // error and whether to retry. Without one the call failed on the way and counts as an
        // internal error.
        if (e.replyStatusCode) {
            if (*e.replyStatusCode == common::VERSION_OUTDATED) {
                FLOG_WARNING << "client version is outdated" << objField(this)
                             << flog::makeField("clientBuildNumber", buildinfo::buildNumber());
            }
            setErrorCode(serviceErrorFromReplyStatus(*e.replyStatusCode));
        } else {
            setErrorCode(ServiceError::InternalError);
        }
    } catch (const std::exception& e) {
        FLOG_ERROR << "user stream service uncaught exception" << objField(this) << flog::makeField("exception", e);
        setErrorCode(ServiceError::InternalClientError);
    }
}

// Ties the timers and the session flag to the socket's state. A connection normally passes host
// lookup, connecting and connected; both a failure and a normal close end in the unconnected
// state, the one place from which a lost connection is retried or the object is deleted after a
// shutdown.
void UserStreamService::socketStateChanged(QAbstractSocket::SocketState state)
{
    FLOG_INFO << "user stream socket state" << objField(this) << flog::makeField("state", state);
    // The connect timeout covers only this state, not the host lookup before it. From the
    // connected state on, the watchdog takes over, which also catches a handshake or a join that
    // never completes.
    if (state == QAbstractSocket::ConnectingState) {
        m_connectTimeoutTimer.start(m_timing.connectTimeout);
        return;
    }
    m_connectTimeoutTimer.stop();
    if (state == QAbstractSocket::ConnectedState) {
        // The time is set only once the socket has been unconnected after an earlier try, so the
        // very first connection reports no reconnect.
        if (m_disconnectTime.isValid()) {
            const qint64 duration = m_disconnectTime.msecsTo(QDateTime::currentDateTimeUtc());
            emit socketReconnected(duration);
            FLOG_INFO << "socket reconnected" << objField(this) << flog::makeField("disconnectDurationMs", duration);
        }
        m_watchdogTimer.start(m_timing.watchdog);
    } else if (state == QAbstractSocket::UnconnectedState) {
        m_disconnectTime = QDateTime::currentDateTimeUtc();
        m_pingTimer.stop();
        m_watchdogTimer.stop();
        // Must come before scheduleReconnect(), which returns while m_connected is still true.
        setConnected(false);
        // This slot is called by the member socket itself, so deletion waits for the event loop
        // instead of destroying the socket in the middle of its signal.
        if (m_shuttingDown)
            deleteLater();
        else
            scheduleReconnect();
    }
}

// Runs when the handshake is done, not when the TCP connection stands. The hello goes out before
// the join. The session still does not count as connected; that takes the first user stream reply.
void UserStreamService::socketConnected()
{
    if (m_shuttingDown)
        return;
    // The check has to stay ahead of both messages, because each carries the access token.
    if (!checkCertificatePinning(m_socket.peerCertificate())) {
        FLOG_ERROR << "certificate failed pin test" << objField(this);
        // A failed connection: the error is raised, and the retries back off.
        reportError("connectionError", "certificatePinning", "certificate failed pin test");
        // A timer started here is still running when the socket turns unconnected, so
        // scheduleReconnect() does not count the same failure again.
        setErrorCode(ServiceError::InternalError);
        m_socket.disconnectFromHost();
        return;
    }
    sendClientHello();
    sendAuthMessage();
}

// Only writes a record. As ignoreSslErrors() is not called, Qt gives up the handshake and closes
// the connection, and the usual path for an unconnected socket follows.
void UserStreamService::socketSslErrors(const QList<QSslError>& errors)
{
    FLOG_ERROR << "socket ssl error" << objField(this) << flog::makeField("errors", errors);
}

// Reports the failure but starts no retry, which follows from the state change. connectionLost is
// for sessions that existed: a failed attempt to connect does not raise it.
void UserStreamService::socketError(QAbstractSocket::SocketError socketError)
{
    const std::string name = enumName(socketError);
    FLOG_WARNING << "user stream service socket error" << objField(this) << flog::makeField("errorDescription", name);
    reportError("socketError", name, "user stream service socket error");
    if (m_connected)
        emit connectionLost(QString::fromStdString(name));
}

// processIncomingMsg() restarts the timer with every envelope that is not an error, so it fires
// only after a full silent interval. Closing the socket then leads to a new attempt.
void UserStreamService::connectionWatchdogFired()
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    FLOG_ERROR << "disconnecting because no message received in a long time" << objField(this)
               << flog::makeField("time_ms", m_timing.watchdog);
    reportError("connectionError", "watchdogTimeout", "disconnecting because no message received in a long time");
    m_socket.disconnectFromHost();
    emit connectionLost(QStringLiteral("WatchdogTimeout"));
}

// The state is checked again because the timeout may already be on its way when the connection
// succeeds.
void UserStreamService::connectionTimeOut()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        return;
    FLOG_WARNING << "user stream service connection timed out" << objField(this)
                 << flog::makeField("timeout", m_timing.connectTimeout);
    reportError("connectionError", "timeout", "user stream service connection timed out");
    // Nothing is waiting to be sent, so the attempt is dropped at once. The resulting unconnected
    // state schedules the retry.
    m_socket.abort();
}

// Sends the keep-alive and then switches the timer from the first delay to the regular interval.
// The answer needs no handling of its own: its arrival restarts the watchdog.
void UserStreamService::ping()
{
    clientService::TCPClientEvent event;
    // Creating the empty member is enough to mark the envelope as a ping.
    event.mutable_pingrequest();
    addAccessInfo(event);
    sendMsg(event);
    m_pingTimer.setInterval(m_timing.ping);
}

// Ends the service for good: m_shuttingDown is not cleared again, and it makes reconnect() and
// scheduleReconnect() refuse. What happens next depends on the socket. Unconnected, the object can
// go at once; with a secure channel, a goodbye is sent and the object goes when the socket has
// closed; otherwise the attempt is dropped.
void UserStreamService::doShutdown(ShutdownReason reason)
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    const auto state = m_socket.state();
    FLOG_INFO << "user service shutdown initiated" << objField(this) << flog::makeField("state", state)
              << flog::makeField("reason", reason);
    m_connectTimeoutTimer.stop();
    if (state == QAbstractSocket::UnconnectedState) {
        deleteLater();
    } else if (state == QAbstractSocket::ConnectedState && m_socket.isEncrypted()) {
        // The goodbye is the last envelope: no keep-alive or reaction follows it.
        m_pingTimer.stop();
        m_reactionClearTimer.stop();
        sendGracefulDisconnectMessage(reason);
        // Qt writes out pending data before it closes, so the goodbye still leaves. The deletion
        // happens in socketStateChanged().
        m_socket.disconnectFromHost();
        m_reconnectTimer.stop();
    } else {
        // Still connecting, or connected without the secure channel yet: a
        // goodbye could only go out after the handshake (and after the hello
        // and join that the handshake triggers), so the attempt is dropped.
        m_socket.abort();
        // The abort may already have led socketStateChanged() to ask for deletion; a second
        // request has no further effect.
        deleteLater();
    }
}

// ---- sending --------------------------------------------------------------

void UserStreamService::addAccessInfo(clientService::TCPClientEvent& event) const
{
    // Every call draws a new request id and overwrites the old one, so an envelope that is sent
    // again needs a new call. The token is copied with its length and may hold any bytes.
    auto* access = event.mutable_accessinfo();
    access->set_requestid(utils::nextRequestId());
    access->set_accesstoken(m_token.constData(), static_cast<size_t>(m_token.size()));
}

void UserStreamService::sendMsg(clientService::TCPClientEvent& event)
{
    QByteArray frame;
    // An envelope that cannot be serialized ends the connection, and a new session follows by way
    // of the socket's state change.
    if (!serializeMsg(frame, event)) {
        clientFields(FLOG_ERROR << "failed to serialize message" << objField(this), event);
        m_socket.disconnectFromHost();
        return;
    }
    // A socket that is not open drops the envelope.
    if (m_socket.isOpen())
        m_socket.write(frame);
}

// The first message on a fresh connection: it states the build, what this client supports and the
// system it runs on. The server's counterpart is read in processServerHello().
void UserStreamService::sendClientHello()
{
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    auto* hello = event.mutable_hello();
    hello->set_clientversion(buildinfo::buildNumber());
    // These flags are promises about code elsewhere here: the passcode hash is sent by
    // sendAuthMessage() and the capture states by sendStageCaptureUpdate(). Change them together.
    auto* capabilities = hello->mutable_capabilities();
    capabilities->set_mediaservervideo(false);
    capabilities->set_supportslocalstagecapture(true);
    capabilities->set_supportsroompasscode(true);
    const auto [productName, productVersion] = utils::osInfo();
    hello->set_ostype(utf8(utils::osName()));
    hello->set_osname(utf8(productName));
    hello->set_osversion(utf8(productVersion));
    const QString special = buildinfo::specialDeployChannel();
    // A special channel name replaces the whole text. Otherwise environment and channel key are
    // joined with a hyphen: "x" and "Y" give "x-Y".
    hello->set_deploychannel(
        utf8(special.isEmpty() ? buildinfo::environment() + QLatin1Char('-') + QLatin1String(enumName(m_deployChannel))
                               : special));
    clientFields(FLOG_DEBUG << "sending clientHello message" << objField(this), event);
    sendMsg(event);
}

// Asks to join the room. m_subroomId holds the last subroom the server confirmed, or the one
// chosen while offline, so a reconnect returns the user to the same place.
void UserStreamService::sendAuthMessage()
{
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    auto* request = event.mutable_userstreamrequest();
    request->set_roomid(utf8(m_roomId));
    request->set_subroomid(utf8(m_subroomId));
    request->set_stageappearancetime(m_stageAppearanceTime);
    if (!m_passcodeHash.isEmpty())
        request->set_roompasscodehash(m_passcodeHash.constData(), static_cast<size_t>(m_passcodeHash.size()));
    // The record shows the ids and the token's length; the passcode hash is not among its fields.
    clientFields(FLOG_DEBUG << "sending auth message (join message)" << objField(this), event);
    sendMsg(event);
}

void UserStreamService::sendGracefulDisconnectMessage(ShutdownReason reason)
{
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    event.mutable_userstreamclose()->set_reason(toCloseReason(reason));
    clientFields(FLOG_DEBUG << "sending graceful d/c message" << objField(this), event);
    sendMsg(event);
}

// Sends both values each time, whichever of them changed, so one message brings the server up to
// date. Called for state changes and whenever the connection status changes.
void UserStreamService::sendUserStateUpdate()
{
    if (!m_connected)
        return;
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    auto* update = event.mutable_userstateupdate();
    update->set_state(m_coffeeBreak ? common::ON_BREAK : common::CONNECTED);
    update->set_bandwidthmode(toSchemaBandwidthMode(m_bandwidthMode));
    clientFields(FLOG_DEBUG << "sending userStateUpdate msg" << objField(this), event);
    sendMsg(event);
}

void UserStreamService::sendStageCaptureUpdate()
{
    // The support flag comes from the server's welcome. If that has not arrived when the session
    // starts, the update triggered by statusChanged is skipped.
    if (!m_connected || !m_serverSupportsLocalRecordingMsgs)
        return;
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    auto* update = event.mutable_stagecaptureupdate();
    update->set_localrecordingstate(toCaptureState(m_localRecordingState));
    update->set_locallivestreamingstate(toCaptureState(m_liveStreamingState));
    clientFields(FLOG_DEBUG << "sending mediaCaptureUpdate msg" << objField(this), event);
    sendMsg(event);
}

// Only asks for the move. m_subroomId stays as it is until processSelfUserUpdate() sees the new
// subroom, so a refused request leaves the old value in place.
void UserStreamService::sendSubroomJoinMsg(const QString& subroomId)
{
    if (subroomId.isEmpty())
        return;
    // Compares with the last confirmed subroom, so asking twice before the server answers sends
    // two requests.
    if (subroomId == m_subroomId) {
        FLOG_DEBUG << "already in subroom, will not send join message" << objField(this)
                   << flog::makeField("subroomId", subroomId);
        return;
    }
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    event.mutable_subroomjoin()->set_subroomid(utf8(subroomId));
    clientFields(FLOG_DEBUG << "sending subroom join message" << objField(this), event);
    sendMsg(event);
    emit subroomChangeRequestedByUser();
}

// Does not check for a session; on a socket that is not open, sendMsg() drops the request. The
// answer arrives in processMediaServerLists().
void UserStreamService::sendMediaServerListsRequest()
{
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    auto* request = event.mutable_mediaserverlistrequest();
    request->set_audio(true);
    request->set_video(true);
    FLOG_DEBUG << "sending media server list request message" << objField(this);
    sendMsg(event);
}

// Setting a reaction takes two envelopes: an empty update that withdraws the current one, then the
// new reaction. An empty id stops after the withdrawal, which is how the timer and
// processSelfUserUpdate() clear a reaction.
void UserStreamService::sendReaction(QString reactionId)
{
    if (m_token.isEmpty()) {
        FLOG_WARNING << "cannot send reaction: access token is empty" << objField(this);
        return;
    }
    if (!m_serverSupportsReactions) {
        FLOG_DEBUG << "server does not support reactions, skipping send" << objField(this);
        return;
    }
    clientService::TCPClientEvent event;
    addAccessInfo(event);
    // Only marks the member as present; its reaction text stays empty, which is the withdrawal.
    event.mutable_reactionupdate();
    sendMsg(event);
    if (reactionId.isEmpty()) {
        m_reactionClearTimer.stop();
        return;
    }
    // The reaction itself gets a request id of its own: a server that tells
    // envelopes apart by request id must not take it for the withdrawal.
    addAccessInfo(event);
    event.mutable_reactionupdate()->set_reaction(utf8(reactionId));
    sendMsg(event);
    // Starting a running timer begins its interval anew, so a second reaction gets its full time
    // on display.
    m_reactionClearTimer.start(m_timing.reactionClear);
}

void UserStreamService::onReactionAutoClearTimeout()
{
    FLOG_DEBUG << "auto-clearing reaction" << objField(this);
    sendReaction(QString());
}

// ---- receiving ------------------------------------------------------------

void UserStreamService::socketHasData() { processSocketData(m_socket.readAll()); }

// TCP delivers bytes without regard to frames, so a read may hold half an envelope or several.
// Bytes collect in m_receiveBuffer, the loop takes out whole envelopes, and an incomplete rest
// waits for the next read.
void UserStreamService::processSocketData(const QByteArray& bytes)
{
    if (m_cutOff)
        return;
    m_receiveBuffer.append(bytes);
    clientService::TCPServerEvent event;
    try {
        // m_cutOff is tested before each frame because handling one envelope can set it through
        // countInvalidFrame().
        while (!m_cutOff && unserializeMsg(m_receiveBuffer, event))
            processIncomingMsg(event);
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception from extractMsg" << objField(this) << flog::makeField("error", e);
        m_socket.disconnectFromHost();
        // After a framing error the start of the next envelope is unknown, so the rest of the
        // buffer is of no use.
        m_receiveBuffer.clear();
    }
}

// Looks at the status before anything else. An error status ends the connection without the
// members being read, a warning is logged and the envelope still handled, and everything else goes
// straight to dispatch().
void UserStreamService::processIncomingMsg(const clientService::TCPServerEvent& event)
{
    const int status = serverEventStatusCode(event);
    if (status >= 1000) {
        serverFields(FLOG_WARNING << "user stream error" << objField(this), event);
        // The code has to be stored before the socket closes: scheduleReconnect() reads it and
        // must find RoomPasscodeInvalid there, or it would retry with the same hash.
        setErrorCode(serviceErrorFromReplyStatus(static_cast<common::ReplyStatusCode>(status)));
        m_socket.disconnectFromHost();
        return;
    }
    if (status >= 500 && m_logGate.admit(flog::WARN, "received a warning from engine"))
        m_logGate.annotate(serverFields(FLOG_WARNING << "received a warning from engine" << objField(this), event));
    // An envelope that turns out to be unusable still proves that the server is alive.
    m_watchdogTimer.start(m_timing.watchdog);
    // A flog::exception costs only this envelope. Another standard exception passes through to
    // processSocketData(), which closes the connection.
    try {
        dispatch(event, status);
    } catch (flog::exception& e) {
        // A peer can send an envelope like this with every frame: the records are few a second, and a flood
        // of them ends the connection.
        if (m_logGate.admit(flog::ERRO, "unhandled envelope"))
            m_logGate.annotate(serverFields(FLOG_ERROR << e, event));
        countInvalidFrame();
    }
}

// Does nothing until the counter reports that its limit is reached, then closes the connection. No
// retry is started here; it follows when the socket turns unconnected.
void UserStreamService::countInvalidFrame()
{
    if (!m_invalidFrames.count())
        return;
    FLOG_ERROR << "too many envelopes the client cannot use, closing the connection" << objField(this)
               << flog::makeField("invalidEnvelopes", m_invalidFrames.counted());
    m_invalidFrames.reset();
    // Data can still arrive while the socket closes. The flag keeps it from being handled until
    // reconnect() clears it, and clearing the buffer discards the frames already received.
    m_cutOff = true;
    m_receiveBuffer.clear();
    reportError("connectionError", "invalidMessages", "too many envelopes the client cannot use");
    m_socket.disconnectFromHost();
}

// Picks the handler by the first member present; the status decides only when there is none. An
// envelope with a room update and the status WELCOME therefore goes to processRoomUpdate(). The
// order is the same as in ServerMsgType::classify().
void UserStreamService::dispatch(const clientService::TCPServerEvent& event, int status)
{
    if (event.has_userstreamreply())
        return processUserStreamMsg(event);
    if (event.has_chatmessage())
        return processChatMsg(event);
    if (event.has_subroomupdate())
        return processSubroomMsg(event);
    if (event.has_roomupdate())
        return processRoomUpdate(event);
    if (event.has_mediaserverlist())
        return processMediaServerLists(event);
    if (event.has_upstreamaccesskeychangeevent())
        return processUpstreamAccessKeyChangeMsg(event);
    if (event.has_waitingroomoptionsupdate())
        return processWaitingRoomOptionsUpdate(event);

    switch (status) {
    // Nothing is left to do, as processIncomingMsg() has already restarted the watchdog.
    case common::PONG:
        return;
    case common::ACCEPTED:
        serverFields(FLOG_DEBUG << "message accepted by server" << objField(this), event);
        return;
    case common::WELCOME: {
        serverFields(FLOG_INFO << "received welcome msg from engine" << objField(this), event);
        processServerHello(event);
        return;
    }
    case common::DOWNGRADED: {
        serverFields(FLOG_DEBUG << "downgraded because participant limit is reached" << objField(this), event);
        emit selfUserDowngraded();
        return;
    }
    // A warning status without a known member also ends here, and so counts towards the limit of
    // invalid frames.
    default: {
        if (m_logGate.admit(flog::INFO, "received message is unprocessed by the client"))
            m_logGate.annotate(
                serverFields(FLOG_INFO << "received message is unprocessed by the client" << objField(this), event));
        // Written here rather than thrown: a flood of these costs no unwinding per envelope.
        if (m_logGate.admit(flog::ERRO, "unhandled message in UserStreamService"))
            m_logGate.annotate(serverFields(FLOG_ERROR << "unhandled message in UserStreamService" << objField(this)
                                                       << flog::makeField("msgType",
                                                              ServerMsgType::name(ServerMsgType::classify(event))),
                event));
        countInvalidFrame();
        return;
    }
    }
}

// If the envelope has no hello, protobuf supplies an empty one and both features are off. The
// flags are set again by each welcome, so they follow the server of the current connection.
void UserStreamService::processServerHello(const clientService::TCPServerEvent& event)
{
    const clientService::ServerHello& hello = event.hello();
    m_serverSupportsLocalRecordingMsgs = hello.capabilities().supportslocalstagecapture();
    m_serverSupportsReactions = hello.capabilities().reactions();
    FLOG_DEBUG << "processing serverHello message" << objField(this)
               << flog::makeField("serverVersion", hello.version())
               << flog::makeField("serverSupportsLocalRecordingMsgs", m_serverSupportsLocalRecordingMsgs)
               << flog::makeField("serverSupportsReactions", m_serverSupportsReactions);
}

void UserStreamService::processUserStreamMsg(const clientService::TCPServerEvent& event)
{
    const clientService::UserStreamReply& reply = event.userstreamreply();
    // This reply, not the finished handshake, shows that the join worked. setConnected() sends the
    // client's own state from inside this call, before the rest of the reply is read.
    if (!m_connected) {
        serverFields(FLOG_INFO << "processing first user stream msg" << objField(this), event);
        setConnected(true);
    }
    const int status = serverEventStatusCode(event);
    if (status == common::USER_LEAVE) {
        serverFields(FLOG_DEBUG << "received USER_LEAVE from engine" << objField(this)
                                << flog::makeField("userID", reply.userid()),
            event);
        emit userLeft(fromUtf8(reply.userid()));
        // When the own user has left, the subroom is forgotten, so a later join message names
        // none.
        if (reply.self() && !m_subroomId.isEmpty())
            m_subroomId.clear();
        return;
    }
    if (status != common::USER_UPDATE) {
        serverFields(FLOG_ERROR << "unexpected user stream reply code" << objField(this), event);
        // The retry timer is started before the socket closes, so scheduleReconnect() finds it
        // running and does not count a second failure.
        failAttempt();
        m_socket.disconnectFromHost();
        return;
    }
    // Started by the first update only. Restarting it with each one would put off the ping for as
    // long as a busy room keeps sending updates.
    if (!m_pingTimer.isActive())
        m_pingTimer.start(m_timing.firstPing);

    QList<MediaStreamInfo> streams;
    for (const auto& [id, stream] : reply.mediastreams()) {
        const StreamContent::Type content = toStreamContent(stream.type());
        // A stream of a type this client does not know is left out; the user and the other streams
        // are still reported.
        if (content == StreamContent::Unknown)
            continue;
        MediaStreamInfo info;
        info.id = fromUtf8(id);
        info.url = QUrl(fromUtf8(stream.uri()), QUrl::TolerantMode);
        info.streamAccessKey = QByteArray::fromStdString(stream.streamaccesskey());
        info.content = content;
        info.dir = stream.upstream() ? StreamDir::Upstream : StreamDir::Downstream;
        info.createdAt = static_cast<uint64_t>(stream.createdat());
        streams.append(info);
    }

    UserInfo info;
    info.id = fromUtf8(reply.userid());
    info.name = fromUtf8(reply.displayname());
    // An empty id stands for the lobby. processSubroomMsg() applies the same rule, so users and
    // subrooms meet under one id.
    info.subroomId = reply.subroomid().empty() ? Subroom::lobbyId() : fromUtf8(reply.subroomid());
    // The metadata is a map with optional entries; without one the field keeps its default.
    const auto city = reply.metadata().find("city");
    if (city != reply.metadata().end())
        info.city = fromUtf8(city->second);
    const auto initials = reply.metadata().find("initials");
    if (initials != reply.metadata().end())
        info.initials = fromUtf8(initials->second);
    info.self = reply.self();
    info.fakeUser = reply.usersource() == common::FAKE_USER;
    const common::Permissions& permissions = reply.permissions();
    info.vip = permissions.vip();
    info.admin = permissions.admin();
    info.promote = permissions.promote();
    info.screen = permissions.screen();
    info.audio = permissions.voice();
    info.video = permissions.video();
    info.chat = permissions.chat();
    info.join = permissions.join();
    info.uploadFiles = permissions.upload();
    info.inWaitingRoom = reply.inwaitingroom();
    // When the block is absent, its default instance is read and neither recording nor streaming
    // is allowed.
    const clientService::StageCapture& capture = reply.stagecapture();
    info.localRecording = capture.localrecordingallowed();
    info.localLiveStreaming = capture.locallivestreamingallowed();
    info.localRecordingState = convertStageCaptureState(capture.localrecordingstate());
    info.liveStreamingState = convertStageCaptureState(capture.locallivestreamingstate());
    info.handState = convertHandState(reply.handstate());
    info.handStateChangeTime = timestampToMsecs(reply.handstatechangetime());
    info.source = toUserSourceType(reply.usersource());
    info.stageAppearanceTime = reply.stageappearancetime();
    info.bandwidthMode = convertBandwidthMode(reply.bandwidthmode());
    info.state = convertUserState(reply.state());
    if (reply.has_reaction()) {
        info.reactionId = fromUtf8(reply.reaction().reaction());
        info.reactionUpdatedAt = timestampToMsecs(reply.reaction().updatedat());
    }

    // subroomID is logged as received, so it is empty for the lobby, while userInfo carries the
    // lobby's id.
    serverFields(FLOG_DEBUG << "received user update" << objField(this) << flog::makeField("userInfo", info)
                            << flog::makeField("userID", info.id)
                            << flog::makeField("bandwidthMode", signalling::bandwidthModeName(reply.bandwidthmode())),
        event)
        << flog::makeField("subroomID", reply.subroomid());
    // Slots connected directly run before processSelfUserUpdate(), and so while m_subroomId still
    // holds the previous subroom.
    emit userUpdate(info, streams);
    if (info.self)
        processSelfUserUpdate(info);
}

// Takes over the subroom the server has confirmed, which ends a move begun by
// sendSubroomJoinMsg().
void UserStreamService::processSelfUserUpdate(const UserInfo& userInfo)
{
    m_subroomId = userInfo.subroomId;
    // A reaction sent by this object normally has its clear timer running. One without a timer is
    // left from before, and as nothing else would remove it, it is withdrawn here.
    if (!userInfo.reactionId.isEmpty() && !m_reactionClearTimer.isActive()) {
        FLOG_DEBUG << "clearing reaction from previous connection" << objField(this);
        sendReaction(QString());
    }
}

void UserStreamService::processChatMsg(const clientService::TCPServerEvent& event)
{
    const common::ChatMessage& message = event.chatmessage();
    QString text = fromUtf8(message.text());
    ChatMsgType::Type type = toChatMsgType(message.type());
    // The marker overrides the type the server sent. remove() takes out every occurrence in the
    // text, not just the leading one.
    if (text.startsWith(chatInvisibleMarker)) {
        text.remove(chatInvisibleMarker);
        type = ChatMsgType::Invisible;
    }
    // Only direct messages are told apart: a receiver with a user id gives ToUser, even if a
    // subroom is named too; with neither it is ToRoom, and with a subroom alone it stays ToGroup.
    // The schema's type is tested, so an invisible direct message is sorted the same way.
    ChatMsgType::SubType subType = ChatMsgType::ToGroup;
    if (message.type() == common::DIRECT) {
        if (!message.receiver().userid().empty())
            subType = ChatMsgType::ToUser;
        else if (message.receiver().subroomid().empty())
            subType = ChatMsgType::ToRoom;
    }
    const ChatMsgInfo info(fromUtf8(message.id()), fromUtf8(message.sender().userid()),
        fromUtf8(message.senderdisplayname()), type, text, fromUtf8(message.receiver().subroomid()),
        QDateTime::fromMSecsSinceEpoch(message.time()), fromUtf8(message.language()),
        fromUtf8(message.sourcelanguage()), subType);
    FLOG_DEBUG << "received message from engine" << objField(this) << flog::makeField("chatMsgInfo", info);
    emit newChatMsg(info);
}

void UserStreamService::processSubroomMsg(const clientService::TCPServerEvent& event)
{
    const clientService::SubRoomUpdate& update = event.subroomupdate();
    // The exception is caught in processIncomingMsg(), where the envelope is logged and counted as
    // invalid.
    if (!update.has_subroom())
        throw FLOG_EXCEPTION("missing subroom submessage in subroom Update") << objField(this);
    const clientService::SubRoom& subroom = update.subroom();
    const QString id = subroom.subroomid().empty() ? Subroom::lobbyId() : fromUtf8(subroom.subroomid());
    // Creating and updating raise the same signal, so receivers must add a subroom they do not
    // know yet. Other actions are ignored and not counted as invalid.
    switch (update.action()) {
    case clientService::CREATE:
    case clientService::UPDATE:
        emit subroomUpdate(SubroomInfo { id, fromUtf8(subroom.displayname()), subroom.sort() });
        return;
    case clientService::REMOVE:
        emit subroomDelete(id);
        return;
    default:
        return;
    }
}

void UserStreamService::processRoomUpdate(const clientService::TCPServerEvent& event)
{
    // The update is always filed under the room this service joined, the same id reconnect() uses
    // for the first room info.
    emit roomsUpdated({ createRoomInfo(m_roomId, event.roomupdate()) });
}

void UserStreamService::processMediaServerLists(const clientService::TCPServerEvent& event)
{
    const clientService::MediaServerList& lists = event.mediaserverlist();
    emit mediaServerListsReceived(
        convertToMediaServerList(lists.audioservers()), convertToMediaServerList(lists.videoservers()));
}

// Passes on which upstream contents need a new access key. Types this client does not know stay in
// the list as Unknown, so its length matches the server's.
void UserStreamService::processUpstreamAccessKeyChangeMsg(const clientService::TCPServerEvent& event)
{
    const clientService::UpstreamAccessKeyChangeEvent& change = event.upstreamaccesskeychangeevent();
    QList<StreamContent::Type> contentTypes;
    contentTypes.reserve(change.streamcontenttype_size());
    for (const int type : change.streamcontenttype())
        contentTypes.append(toStreamContent(type));
    const QByteArray data = QByteArray::fromStdString(change.data());
    // Only the content types are logged, not the data that came with them.
    FLOG_DEBUG << "upstream access key change event received" << objField(this)
               << flog::makeField("contentTypes", contentTypes);
    emit requestUpstreamAccessKeyChange(contentTypes, data);
}

void UserStreamService::processWaitingRoomOptionsUpdate(const clientService::TCPServerEvent& event)
{
    const auto& options = event.waitingroomoptionsupdate();
    const bool enabled = options.enabled();
    const QString note = fromUtf8(options.welcomenote());
    // The record says whether there is a note but does not show its text.
    FLOG_DEBUG << "waiting room option update event received" << objField(this) << flog::makeField("enabled", enabled)
               << flog::makeField("hasWaitingRoomWelcomeNote", !note.isEmpty());
    emit waitingRoomOptionsChanged(enabled, note);
}

// Prints the address only and never reads the object, so it also works for null and in the
// destructor. The state saver gives the caller back its spacing and quoting.
QDebug operator<<(QDebug debug, const UserStreamService* service)
{
    QDebugStateSaver saver(debug);
    std::ostringstream os;
    // Without the cast, the overload below would be chosen and the text would be wrapped twice.
    os << static_cast<const void*>(service);
    debug.nospace().noquote() << "UserStreamService{" << QString::fromStdString(os.str()) << '}';
    return debug;
}

std::ostream& operator<<(std::ostream& os, const UserStreamService* service)
{
    // The cast selects the standard output of addresses; the plain pointer would call this same
    // function again without end.
    return os << "UserStreamService{" << static_cast<const void*>(service) << '}';
}
