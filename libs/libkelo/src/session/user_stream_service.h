// The signalling connection of the joined room: one TLS connection to the
// room's signalling host carrying length-prefixed client and server envelopes.
// It looks the host up, connects, checks the server's pin, says hello and
// joins, keeps the connection alive, turns every server envelope into the
// records of the room session and sends the client's own state and requests.
// It retries on its own after every failure and, once shut down, says
// goodbye, closes and deletes itself on its thread.
//
// The object is configured by direct calls before it moves to its thread and
// only through queued signals afterwards.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/room_helpers.h"
#include "backend/service_error.h"
#include "backend/subroom.h"
#include "core/shutdown_reason.h"
#include "peer_flood.h"
#include "room/chat_msg_info.h"
#include "room/user_info.h"
#include "shell/deploy_channel.h"
#include "transport/bandwidth_manager.h"
#include "transport/media_stream.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QMediaRecorder>
#include <QObject>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <chrono>

namespace clientService {
class TCPClientEvent;
class TCPServerEvent;
class UserStreamReply;
} // namespace clientService

// Intervals of the service's timers.
struct UserStreamTiming {
    // Without an envelope below status 1000 for this long, the connection is dropped.
    std::chrono::milliseconds watchdog { 10000 };
    // A TCP connect that takes longer is given up.
    std::chrono::milliseconds connectTimeout { 15000 };
    // Pause before the next connection attempt; it doubles with every attempt
    // that does not reach a session, up to maxRetry.
    std::chrono::milliseconds retry { 2000 };
    std::chrono::milliseconds maxRetry { 60000 };
    // The first keep-alive after participant records start to flow, then the pace.
    std::chrono::milliseconds firstPing { 1 };
    std::chrono::milliseconds ping { 2000 };
    // A reaction is withdrawn this long after it was sent.
    std::chrono::milliseconds reactionClear { 10000 };
};

class UserStreamService : public QObject {
    Q_OBJECT

public:
    using Timing = UserStreamTiming;

    UserStreamService(GrpcSharedChannel channel, QByteArray token, QString roomId, bool requiresPasscode,
        qint64 stageAppearanceTime, Timing timing = {});
    ~UserStreamService() override;

    // Appends bytes as the socket delivered them and handles every whole frame.
    // A frame that cannot be read closes the connection and empties the buffer.
    void processSocketData(const QByteArray& bytes);
    // Handles one server envelope.
    void processIncomingMsg(const clientService::TCPServerEvent& event);

    // The retry timer, for diagnostics: whether a retry is pending, and how
    // often the timer has been started since the service was made.
    struct RetryState {
        bool pending = false;
        int starts = 0;
    };
    RetryState retryState() const;

signals:
    void shutdownSignal(ShutdownReason reason);
    void userUpdate(UserInfo userInfo, QList<MediaStreamInfo> streams);
    void userLeft(QString id);
    void statusChanged(bool connected);
    void serviceError(ServiceError::Code code);
    void serviceError(ErrorInfo info);
    void newChatMsg(ChatMsgInfo chatMsg);
    void selfUserDowngraded();
    void subroomDelete(QString id);
    void subroomUpdate(SubroomInfo subroomInfo);
    void roomsUpdated(QList<RoomInfo> roomInfos);
    void connectionLost(QString reason);
    void socketReconnected(qlonglong disconnectDuration);
    void userStateChanged();
    void deployChannelChanged(DeployChannel::Channel deployChannel);
    void tokenChanged();
    void channelChanged();
    void localRecordingStateChanged();
    void liveStreamingStateChanged();
    void mediaServerListsReceived(QList<MediaServerInfo> audioServers, QList<MediaServerInfo> videoServers);
    void requestUpstreamAccessKeyChange(QList<StreamContent::Type> contentTypes, QByteArray opaqueData);
    void waitingRoomOptionsChanged(bool waitingRoomEnabled, QString waitingRoomWelcomeNote);
    void subroomChangeRequestedByUser();
    void reconnectRequested();

public slots:
    void joinSubroom(QString subroomId);
    void setCoffeeBreak(bool coffeeBreak);
    void freezeService();
    void setBandwidthMode(BandwidthManager::Mode mode);
    void setDeployChannel(DeployChannel::Channel deployChannel);
    void setToken(QByteArray token);
    void setChannel(GrpcSharedChannel channel);
    void sendMediaServerListsRequest();
    void setLocalRecordingState(QMediaRecorder::RecorderState state);
    void setLiveStreamingState(QMediaRecorder::RecorderState state);
    void sendReaction(QString reactionId);
    void setRoomPasscodeHash(QByteArray passcodeHash);
    void doShutdown(ShutdownReason reason);
    void socketHasData();
    void socketSslErrors(const QList<QSslError>& errors);
    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketError(QAbstractSocket::SocketError socketError);
    void socketConnected();
    void reconnect();
    void ping();
    void connectionWatchdogFired();
    void connectionTimeOut();
    void sendUserStateUpdate();
    void sendStageCaptureUpdate();
    void onReactionAutoClearTimeout();

private:
    // Counts an envelope the client cannot use; past the bound the connection ends.
    void countInvalidFrame();
    void sendMsg(clientService::TCPClientEvent& event);
    void addAccessInfo(clientService::TCPClientEvent& event) const;
    void setErrorCode(ServiceError::Code code);
    void setConnected(bool connected);
    void reportError(const char* method, const std::string& status, const char* error);
    void scheduleReconnect();
    void startRetryTimer();
    void failAttempt();
    void sendClientHello();
    void sendAuthMessage();
    void sendGracefulDisconnectMessage(ShutdownReason reason);
    void sendSubroomJoinMsg(const QString& subroomId);
    void dispatch(const clientService::TCPServerEvent& event, int status);
    void processServerHello(const clientService::TCPServerEvent& event);
    void processUserStreamMsg(const clientService::TCPServerEvent& event);
    void processSelfUserUpdate(const UserInfo& userInfo);
    void processChatMsg(const clientService::TCPServerEvent& event);
    void processSubroomMsg(const clientService::TCPServerEvent& event);
    void processRoomUpdate(const clientService::TCPServerEvent& event);
    void processMediaServerLists(const clientService::TCPServerEvent& event);
    void processUpstreamAccessKeyChangeMsg(const clientService::TCPServerEvent& event);
    void processWaitingRoomOptionsUpdate(const clientService::TCPServerEvent& event);

    Timing m_timing;
    QSslSocket m_socket;
    QByteArray m_receiveBuffer;
    LogFloodGate m_logGate;
    InvalidFrameBound m_invalidFrames;
    // Set when the peer was cut off for its invalid frames: what it still sent is not read.
    bool m_cutOff = false;
    // Connection attempts since the last session, for the retry's back-off.
    int m_failedAttempts = 0;
    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QString m_roomId;
    QString m_subroomId;
    QString m_hostname;
    QByteArray m_passcodeHash;
    qint64 m_stageAppearanceTime = 0;
    bool m_coffeeBreak = false;
    BandwidthManager::Mode m_bandwidthMode = BandwidthManager::Normal;
    DeployChannel::Channel m_deployChannel = DeployChannel::Stable;
    QMediaRecorder::RecorderState m_localRecordingState = QMediaRecorder::StoppedState;
    QMediaRecorder::RecorderState m_liveStreamingState = QMediaRecorder::StoppedState;
    bool m_serverSupportsLocalRecordingMsgs = false;
    bool m_serverSupportsReactions = false;
    bool m_connected = false;
    bool m_shuttingDown = false;
    ServiceError::Code m_errorCode = ServiceError::NoError;
    QDateTime m_disconnectTime;
    int m_retryStarts = 0;

    QTimer m_pingTimer;
    QTimer m_reconnectTimer;
    QTimer m_watchdogTimer;
    QTimer m_connectTimeoutTimer;
    QTimer m_reactionClearTimer;
};

// "UserStreamService{0x...}", the obj field of the service's log records.
QDebug operator<<(QDebug debug, const UserStreamService* service);
std::ostream& operator<<(std::ostream& os, const UserStreamService* service);
