// The session controller: the one object through which the interface and the
// application core reach the backend session. It owns the service URL of the
// joined room with its join token, the login token of the signed-in user, the
// platform channel (to the environment's API host) and the room channel (to the
// host of the service URL), the worker services that talk over them, and the
// room's signalling service. What those services report becomes its
// properties, error code and connection state; the room actions the interface
// asks for leave it as signals to the services that carry them out.
//
// Lives on the main thread. The room-action, sign-in and error-report services
// each run on a named thread of their own; the signalling service runs on the
// thread its service handler makes for it. Outside links (service and command
// URLs from the desktop) never sign in, switch accounts or leave the room
// without the user: such links are held until confirmed.
#pragma once

#include "backend/backend_permissions.h"
#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/multi_factor_code.h"
#include "backend/room_helpers.h"
#include "backend/room_info_fetcher.h"
#include "backend/service_error.h"
#include "backend/service_handler.h"
#include "backend/subroom.h"
#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"
#include "core/shutdown_handler.h"
#include "core/shutdown_reason.h"
#include "directory/company.h"
#include "directory/company_model.h"
#include "directory/platform_env.h"
#include "directory/room_model.h"
#include "room/chat_msg_info.h"
#include "room/user_info.h"
#include "session/authentication_service.h"
#include "session/credentials_manager.h"
#include "shell/deploy_channel.h"
#include "transport/bandwidth_manager.h"
#include "transport/media_stream.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMediaRecorder>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <ostream>

class ErrorService;
class GrpcService;
class UserModel;
class UserStreamService;

class ClientService : public QObject {
    Q_OBJECT
    Q_PROPERTY(PlatformEnv platformEnv READ platformEnv NOTIFY platformEnvChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(bool joinAllowed READ joinAllowed WRITE setJoinAllowed NOTIFY joinAllowedChanged)
    Q_PROPERTY(ClientService::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(ServiceError::Code errorCode READ errorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(AuthenticationService::AuthenticationCode authenticationCode READ authenticationCode NOTIFY
            authenticationCodeChanged)
    Q_PROPERTY(QString roomId READ roomId NOTIFY roomIdChanged)
    Q_PROPERTY(QString subroomId READ subroomId WRITE setSubroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(QString companyId READ companyId NOTIFY companyIdChanged)
    Q_PROPERTY(Company* company READ company NOTIFY companyChanged)
    Q_PROPERTY(BackendPermissions* backendPermissions READ backendPermissions CONSTANT)
    Q_PROPERTY(bool validService READ validService NOTIFY validServiceChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool coffeeBreak READ coffeeBreak WRITE setCoffeeBreak NOTIFY coffeeBreakChanged)
    Q_PROPERTY(RoomModel* roomModel READ roomModel CONSTANT)
    Q_PROPERTY(CompanyModel* companyModel READ companyModel CONSTANT)
    Q_PROPERTY(
        BandwidthManager::Mode bandwidthMode READ bandwidthMode WRITE setBandwidthMode NOTIFY bandwidthModeChanged)
    Q_PROPERTY(QString urlUsername READ urlUsername NOTIFY urlUsernameChanged)
    Q_PROPERTY(QString credentialsLastUsername READ credentialsLastUsername NOTIFY credentialsLastUsernameChanged)
    Q_PROPERTY(QString vanitySubdomain READ vanitySubdomain NOTIFY vanitySubdomainChanged)
    Q_PROPERTY(bool waitingRoomEnabled READ waitingRoomEnabled WRITE requestWaitingRoomEnabledChange NOTIFY
            waitingRoomEnabledChanged)
    Q_PROPERTY(QString waitingRoomWelcomeNote READ waitingRoomWelcomeNote WRITE requestWaitingRoomWelcomeNoteChange
            NOTIFY waitingRoomWelcomeNoteChanged)
    Q_PROPERTY(QMediaRecorder::RecorderState localRecordingState READ localRecordingState WRITE setLocalRecordingState
            NOTIFY localRecordingStateChanged)
    Q_PROPERTY(QMediaRecorder::RecorderState liveStreamingState READ liveStreamingState WRITE setLiveStreamingState
            NOTIFY liveStreamingStateChanged)
    Q_PROPERTY(bool passcodeBackoffActive READ passcodeBackoffActive NOTIFY passcodeBackoffActiveChanged)
    Q_PROPERTY(int passcodeBackoffRemainingMs READ passcodeBackoffRemainingMs NOTIFY passcodeBackoffRemainingMsChanged)
    Q_PROPERTY(bool passcodeAutoSubmitted READ passcodeAutoSubmitted NOTIFY errorCodeChanged)

public:
    enum State {
        Disconnected = 0,
        Connecting = 1,
        Connected = 2,
    };
    Q_ENUM(State)

    // Makes one channel to host:port trusting the given PEM roots.
    using ChannelFactory
        = std::function<GrpcSharedChannel(const QString& host, int port, const QByteArray& rootCertificatesPem)>;

    // Consecutive wrong passcodes that cost no waiting; the longest wait.
    static constexpr int passcodeFailuresWithoutDelay = 3;
    static constexpr std::chrono::milliseconds maxPasscodeBackoff { 8000 };
    static constexpr std::chrono::milliseconds passcodeBackoffTick { 100 };
    // A room chat text may hold this many UTF-8 bytes.
    static constexpr qsizetype maxChatMessageBytes = 5000;

    // |userModel| may be null. An empty |channelFactory| makes real TLS
    // channels (createGrpcChannel).
    ClientService(ShutdownRegistry* registry, const PlatformEnv& platformEnv, UserModel* userModel,
        const CredentialsManager::PersistorFactory& credentialsPersistorFactory, QObject* parent = nullptr,
        ChannelFactory channelFactory = {});
    ~ClientService() override;

    // A TLS channel to "host:port" trusting |rootCertificatesPem|, with the
    // round-robin balancing policy and the application proxy's arguments.
    static GrpcSharedChannel createGrpcChannel(const QString& host, int port, const QByteArray& rootCertificatesPem);
    // The wait after the wrong passcode that follows |earlierFailures| others.
    static std::chrono::milliseconds passcodeBackoffDelay(int earlierFailures);
    // SHA-256 of the UTF-8 room id followed by the passcode.
    static QByteArray passcodeHash(const QString& roomId, const QString& passcode);

    PlatformEnv platformEnv() const { return m_platformEnv; }
    bool enabled() const { return m_enabled; }
    bool connected() const { return m_state == Connected; }
    bool joinAllowed() const { return m_joinAllowed; }
    State state() const { return m_state; }
    ServiceError::Code errorCode() const { return m_errorCode; }
    AuthenticationService::AuthenticationCode authenticationCode() const { return m_authenticationCode; }
    QString roomId() const { return m_roomId; }
    QString subroomId() const { return m_subroomId; }
    QString companyId() const { return m_companyId; }
    Company* company() const { return m_company; }
    BackendPermissions* backendPermissions() const { return m_backendPermissions; }
    bool validService() const { return m_validService; }
    bool loggedIn() const { return m_loggedIn; }
    bool coffeeBreak() const { return m_coffeeBreak; }
    RoomModel* roomModel() const { return m_roomModel; }
    CompanyModel* companyModel() const { return m_companyModel; }
    BandwidthManager::Mode bandwidthMode() const { return m_bandwidthMode; }
    QString urlUsername() const { return m_urlUsername; }
    QString credentialsLastUsername() const { return m_credentialsLastUsername; }
    QString vanitySubdomain() const { return m_vanitySubdomain; }
    bool waitingRoomEnabled() const { return m_waitingRoomEnabled; }
    QString waitingRoomWelcomeNote() const { return m_waitingRoomWelcomeNote; }
    QMediaRecorder::RecorderState localRecordingState() const { return m_localRecordingState; }
    QMediaRecorder::RecorderState liveStreamingState() const { return m_liveStreamingState; }
    bool passcodeBackoffActive() const { return m_passcodeBackoffTimer.isActive(); }
    int passcodeBackoffRemainingMs() const;
    bool passcodeAutoSubmitted() const { return m_passcodeAutoSubmitted; }

    QUrl serviceUrl() const { return m_serviceUrl; }
    QByteArray joinToken() const { return m_joinToken; }
    QByteArray loginToken() const { return m_loginToken; }
    QString loggedInSelfUserId() const { return m_loggedInSelfUserId; }
    bool isMagicLoginToken() const { return m_isMagicLoginToken; }
    bool lastJoinWithMagicToken() const { return m_lastJoinWithMagicToken; }
    bool systemSuspended() const { return m_systemSuspended; }
    bool hasPendingDirectLinkJoin() const { return !m_pendingDirectLinkRoomId.isEmpty(); }
    bool hasUnconfirmedDirectLinkJoin() const { return !m_heldDirectLinkRoomId.isEmpty(); }
    bool hasUnconfirmedMagicToken() const { return !m_heldMagicToken.isEmpty(); }
    DeployChannel::Channel deployChannel() const { return m_deployChannel; }
    qint64 selfStageAppearanceTime() const { return m_selfStageAppearanceTime; }
    GrpcSharedChannel grpcChannel() const { return m_grpcChannel; }
    GrpcSharedChannel platformGrpcChannel() const { return m_platformGrpcChannel; }
    // The roots both channels trust, in PEM: taken at the first call (the
    // first channel's), which waits for the background load of the roots.
    QByteArray rootCertificatesPem() const;
    CredentialsManager* credentialsManager() const { return m_credentialsManager; }
    const ServiceHandler& userServiceHandler() const { return m_userServiceHandler; }
    // The worker services while they exist (null once destroyed). Only for
    // looking at: they live on their own threads.
    GrpcService* grpcService() const;
    AuthenticationService* authenticationService() const;
    ErrorService* errorService() const;

    void setEnabled(bool enabled);
    void setJoinAllowed(bool joinAllowed);
    void setCoffeeBreak(bool coffeeBreak);
    void setLocalRecordingState(QMediaRecorder::RecorderState state);
    void setLiveStreamingState(QMediaRecorder::RecorderState state);
    // Records the reason "Updating" for the next retirement of the signalling service.
    void setShutdownReasonUpdating();
    // The URL that rejoins the current room after a restart.
    QUrl joinRoomCommandUrl() const;
    // The current room needs a passcode that the session does not hold.
    bool isPasscodeEntryRequired() const;
    void setVanitySubdomain(const QString& subdomain);

    Q_INVOKABLE bool sendChat(const QString& text, const QString& senderId, const QString& subroomId);
    Q_INVOKABLE bool canSendChat(const QString& text) const;
    Q_INVOKABLE bool sendReaction(const QString& reactionId);
    Q_INVOKABLE bool sendDirectMsgToUser(const QString& text, const QString& senderId, const QString& receiverId);
    Q_INVOKABLE bool sendDirectMsgToSubroom(
        const QString& text, const QString& senderId, const QString& receiverSubroomId);
    Q_INVOKABLE bool sendDirectMsgToCurrentRoom(const QString& text, const QString& senderId);
    Q_INVOKABLE void moveUsersToLobby(const QStringList& userIds);
    Q_INVOKABLE void setPlatformEnvironment(PlatformEnv::Environment env);

signals:
    void platformEnvChanged();
    void enabledChanged();
    void connectedChanged(bool connected);
    void joinAllowedChanged(bool joinAllowed);
    void stateChanged();
    void errorCodeChanged(ServiceError::Code errorCode);
    void authenticationCodeChanged(AuthenticationService::AuthenticationCode code);
    void roomIdChanged(QString roomId);
    void subroomIdChanged(QString subroomId);
    void companyIdChanged(QString companyId);
    void companyChanged();
    void validServiceChanged();
    void loggedInChanged(bool loggedIn);
    void coffeeBreakChanged(bool coffeeBreak);
    void bandwidthModeChanged(BandwidthManager::Mode mode);
    void urlUsernameChanged();
    void credentialsLastUsernameChanged();
    void vanitySubdomainChanged();
    void waitingRoomEnabledChanged(bool enabled);
    void waitingRoomWelcomeNoteChanged(QString note);
    void localRecordingStateChanged(QMediaRecorder::RecorderState state);
    void liveStreamingStateChanged(QMediaRecorder::RecorderState state);
    void passcodeBackoffActiveChanged(bool active);
    void passcodeBackoffRemainingMsChanged(int remainingMs);

    void serviceUrlChanged(QString serviceUrl);
    void roomIdAboutToChange();
    void joinTokenChanged(QByteArray token);
    void loginTokenChanged(QByteArray loginToken);
    void grpcChannelChanged(GrpcSharedChannel channel);
    void platformChannelChanged(GrpcSharedChannel channel);
    void loggedInSelfUserIdChanged(QString userId);
    void isMagicLoginTokenChanged(bool isMagicLoginToken);
    void systemSuspendedChanged();
    void pendingDirectLinkJoinChanged();
    void deployChannelChanged(DeployChannel::Channel deployChannel);
    void commandUrlReceived(QString command);
    void visitExitUrl(QUrl url);
    void serviceConnected();
    void serviceDisconnected();
    void onServiceError(ErrorInfo info);
    // An outside link asks to join a room; nothing changes before
    // confirmDirectLinkJoin().
    void directLinkJoinConfirmationRequested(QString companyId, QString roomId, QString subroomId);
    // An outside link carries a magic token while a user is signed in; nothing
    // changes before confirmMagicTokenLogin().
    void magicTokenLoginConfirmationRequested();

    void setUserPermissionFlag(QString roomId, QString userId, UserPermissionType permType, bool permValue);
    void requestHandStateChange(QString userId, QString roomId, UserHandState::State handState);
    void requestUserRoleChange(QString roomId, QString userId, QString permissionGroupName);
    void sendChatMessageRequested(QString senderId, QString subroomId, QString roomId, QString text);
    void sendDirectMsgToUserRequested(QString senderId, QString senderRoomId, QString senderSubroomId,
        QString receiverId, QString receiverRoomId, QString text);
    void sendDirectMsgToSubroomRequested(QString senderId, QString senderRoomId, QString senderSubroomId,
        QString receiverSubroomId, QString receiverRoomId, QString text);
    void sendDirectMsgToRoomRequested(
        QString senderId, QString senderRoomId, QString senderSubroomId, QString receiverRoomId, QString text);
    void requestWaitingRoomEnabledChanged(QString roomId, bool enabled);
    void requestWaitingRoomWelcomeNoteChanged(QString roomId, QString note);
    void requestMoveUsersToLobby(QString roomId, QStringList userIds);
    void requestAddFakeUser(QString roomId, QString userId, bool vip, int count);
    void requestRemoveFakeUser(QString roomId, QString userId);
    void sendChatStatus(bool success);

    void requestAuthentication(QString username, QString password);
    void requestMultiFactorAuthentication(QString code, MultiFactorCode::Type type);
    void requestResetMultiFactorAuthState();
    void requestAutoLogin();
    void requestAuthRefresh();
    void requestLogout(bool clearLastUsername = true);
    void requestAuthInvalidation();
    void requestSwitchCompany(QString companyId);
    void newMagicToken(QByteArray magicToken);
    void tokenError(ServiceError::Code code);
    void switchCompanyFailed(QString companyId);
    void autoLoginFailed();

    void userUpdate(UserInfo userInfo, QList<MediaStreamInfo> streams);
    void userLeft(QString id);
    void selfUserDowngraded();
    void newChatMsg(ChatMsgInfo chatMsg);
    void newDirectMsg(ChatMsgInfo directMessage);
    void subroomUpdate(SubroomInfo info);
    void subroomDelete(QString id);
    void connectionLost(QString reason);
    void socketReconnected(qlonglong disconnectDuration);
    void subroomChangeRequestedByUser();
    void requestUpstreamAccessKeyChange(QList<StreamContent::Type> contentTypes, QByteArray opaqueData);
    void mediaServerListsUpdated(QList<MediaServerInfo> audioServers, QList<MediaServerInfo> videoServers);
    void requestMediaServerLists();
    void requestSendReaction(QString reactionId);
    void requestRoomEnter(QString passcode);
    void userServiceFreezeRequested();

public slots:
    void joinRoom(const QString& roomId, const QString& subroomId);
    void joinRoom(const QString& roomId);
    void leaveRoom();
    void switchCompany(const QString& companyId);
    void clearErrorCode();
    void setServiceUrl(const QUrl& newServiceUrl);
    void forceRefreshConnection();
    // Has no effect.
    void freezeUserService();
    void setDeployChannel(DeployChannel::Channel deployChannel);
    void setBandwidthMode(BandwidthManager::Mode mode);
    void setSubroomId(const QString& subroomId);
    void onVersionCheckError(ServiceError::Code errorCode);
    void requestWaitingRoomEnabledChange(bool enableWaitingRoom);
    void requestWaitingRoomWelcomeNoteChange(const QString& waitingRoomWelcomeNote);
    void setUserRole(const QString& roomId, const QString& userId, const QString& permissionGroupName);
    void userServiceStatusChanged(bool connected);
    void userServiceError(ServiceError::Code errorCode);
    void modifyUserPermissionFlag(const QString& userId, UserPermissionType permType, bool permValue);
    void changeHandState(const QString& userId, UserHandState::State handState);
    void handleUserUpdate(const UserInfo& userInfo, const QList<MediaStreamInfo>& streams);
    void handleNewChatMsg(const ChatMsgInfo& chatMsg);
    void handleUserLeft(const QString& id);
    void handleSubroomUpdate(const SubroomInfo& info);
    void handleSubroomDelete(const QString& id);
    void handleSelfUserDowngraded();
    void updateCompany();
    void setCompanyId(const QString& companyId);
    void setLoggedInSelfUserId(const QString& userId);
    void setAuthenticationCode(AuthenticationService::AuthenticationCode authenticationFailure);
    void updateWaitingRoomState(bool waitingRoomEnabled, const QString& waitingRoomWelcomeNote);
    void checkDirectLinkJoin();
    void resetPasscodeBackoff();
    // The user accepts (or drops) the join link held by
    // directLinkJoinConfirmationRequested.
    void confirmDirectLinkJoin();
    void cancelDirectLinkJoin();
    // The user accepts (or drops) the magic token held by
    // magicTokenLoginConfirmationRequested.
    void confirmMagicTokenLogin();
    void cancelMagicTokenLogin();

private:
    void createWorkerServices(const CredentialsManager::PersistorFactory& credentialsPersistorFactory);
    // Tracks |service| until it is destroyed at shutdown and runs it on a new thread.
    void handOverToThread(QObject* service, const QString& threadName);

    void processServiceUrl(const QUrl& url);
    void processCommandUrl(const QUrl& url);
    void processJoinRoomCmd(const QUrl& url);
    void processLoginCmd(const QUrl& url);
    void startDirectLinkJoin(const QString& companyId, const QString& roomId, const QString& subroomId);
    void abandonPendingDirectLinkJoin();
    void applyMagicToken(const QByteArray& magicToken, const QString& vanitySubdomain);

    void refreshConnectionState();
    void enableGRPCChannel(bool enable);
    void enablePlatformGRPCChannel(bool enable);
    GrpcSharedChannel makeChannel(const QString& host, int port) const;
    QObject* createUserServiceObject();
    void retireUserServiceObject(QObject* service);
    void setShutdownReason(ShutdownReason reason);
    void setState(State state);
    void setSystemSuspended(bool suspended);

    void setErrorCode(ServiceError::Code code);
    void setLoginToken(const QByteArray& loginToken);
    void onLoginTokenStale();
    void enterRoomWithPasscode(const QString& passcode, const QPointer<UserStreamService>& service);
    void onPasscodeFailure();
    void onRoomIdChangedForBackoff(const QString& roomId);

    bool isCurrentUserService(const QObject* object) const { return m_userServiceHandler.isCurrentService(object); }

    ShutdownMonitor m_shutdownMonitor;
    PlatformEnv m_platformEnv;
    bool m_enabled = false;
    bool m_joinAllowed = false;
    bool m_loggedIn = false;
    bool m_validService = false;
    bool m_coffeeBreak = false;
    bool m_systemSuspended = false;
    qint64 m_selfStageAppearanceTime = 0;
    BandwidthManager::Mode m_bandwidthMode = BandwidthManager::Normal;
    QMediaRecorder::RecorderState m_localRecordingState = QMediaRecorder::StoppedState;
    QMediaRecorder::RecorderState m_liveStreamingState = QMediaRecorder::StoppedState;
    State m_state = Disconnected;
    GrpcSharedChannel m_grpcChannel;
    ServiceError::Code m_errorCode = ServiceError::NoError;
    AuthenticationService::AuthenticationCode m_authenticationCode = AuthenticationService::NoError;
    QUrl m_serviceUrl;
    QByteArray m_joinToken;
    QString m_vanitySubdomain;
    QString m_companyId;
    QString m_pendingDirectLinkCompanyId;
    QString m_pendingDirectLinkRoomId;
    QString m_pendingDirectLinkSubroomId;
    // A join link that the user has not confirmed yet.
    QString m_heldDirectLinkCompanyId;
    QString m_heldDirectLinkRoomId;
    QString m_heldDirectLinkSubroomId;
    // A magic token (with its vanity subdomain) that the user has not confirmed yet.
    QByteArray m_heldMagicToken;
    QString m_heldMagicTokenVanitySubdomain;
    QString m_loggedInSelfUserId;
    Company* m_company = nullptr;
    QString m_roomId;
    QString m_subroomId;
    QString m_roomHost;
    int m_roomPort = 0;
    QString m_urlUsername;
    QString m_credentialsLastUsername;
    QUrl m_exitUrl;
    bool m_isMagicLoginToken = false;
    bool m_lastJoinWithMagicToken = false;
    QByteArray m_loginToken;
    GrpcSharedChannel m_platformGrpcChannel;
    QPointer<GrpcService> m_grpcService;
    QPointer<ErrorService> m_errorService;
    QPointer<AuthenticationService> m_authenticationService;
    CredentialsManager* m_credentialsManager = nullptr;
    mutable QByteArray m_rootCertificatesPem;
    mutable bool m_rootCertificatesTaken = false;
    RoomModel* m_roomModel = nullptr;
    CompanyModel* m_companyModel = nullptr;
    BackendPermissions* m_backendPermissions = nullptr;
    UserModel* m_userModel = nullptr;
    ChannelFactory m_channelFactory;
    ServiceHandler m_userServiceHandler;
    DeployChannel::Channel m_deployChannel = DeployChannel::Stable;
    ShutdownReason m_shutdownReason = ShutdownReason::None;
    RoomInfoFetcher m_roomInfoFetcher;
    bool m_waitingRoomEnabled = false;
    QString m_waitingRoomWelcomeNote;
    QMap<QString, QByteArray> m_roomPasscodeHashes;
    int m_passcodeFailureCount = 0;
    QString m_passcodeBackoffRoomId;
    bool m_passcodeAutoSubmitted = false;
    QTimer m_passcodeBackoffTimer;
    QTimer m_passcodeBackoffTickTimer;
};

// "ClientService", or "ClientService[nullptr]" for no object.
std::ostream& operator<<(std::ostream& os, const ClientService* service);
