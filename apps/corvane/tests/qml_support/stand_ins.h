// Scriptable stand-ins of the core objects that QML tests of the interface
// must put into a given state. Each one bears the member names of the real
// class (the test test_app_meta_test compares them with the real meta-objects:
// names, argument counts, enumeration types) and keeps its values in plain
// members, so a test writes them as it needs (App.appState.viewState =
// AppState.Home); every call of an invokable is recorded with its arguments.
// Later tests add the members they need, always as the real class has them.
#pragma once

#include "app_state/app_state.h"
#include "audio/audio_device_manager.h"
#include "audio/audio_device_model.h"
#include "audio/communication_device_model.h"
#include "audio/webrtc_audio_processor.h"
#include "audio/vad_detector.h"
#include "shell_types/accessibility_manager.h"

#include "directory/platform_user_model.h"
#include "fileshare/file_share_model.h"
#include "fileshare/file_share_transfer_model.h"
#include "fileshare/file_share_transfer_status.h"
#include "directory/room_model.h"
#include "meetings/language_model.h"
#include "meetings/language_proxy_model.h"
#include "meetings/meeting_model.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_manager.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_option_model.h"
#include "netcheck/port_checker.h"
#include "netcheck/port_checker_channel.h"
#include "netcheck/proxy_manager.h"
#include "session/client_service.h"
#include "backend/backend_permissions.h"
#include "directory/company.h"
#include "directory/company_model.h"
#include "directory/flat_platform_user_model.h"
#include "shell/system_utilities.h"
#include "core/ref_counter.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "video/video_encoder.h"

#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// What every stand-in offers the tests besides the real members.
class StandIn : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The calls since the last clearCalls(), oldest first: each a map with
    // "method" (the name) and "arguments" (a list).
    Q_INVOKABLE QVariantList calls() const { return m_calls; }
    // The calls of |method| only.
    Q_INVOKABLE QVariantList callsOf(const QString& method) const;
    Q_INVOKABLE void clearCalls() { m_calls.clear(); }

protected:
    void record(const QString& method, const QVariantList& arguments = {});

private:
    QVariantList m_calls;
};

class StandInAppState : public StandIn {
    Q_OBJECT
    Q_PROPERTY(AppState::State state MEMBER m_state NOTIFY stateChanged)
    Q_PROPERTY(AppState::ViewState viewState MEMBER m_viewState NOTIFY viewStateChanged)

public:
    using StandIn::StandIn;

public slots:
    void enterRoom() { record(QStringLiteral("enterRoom")); }
    void gotoNetworkCheck() { record(QStringLiteral("gotoNetworkCheck")); }

signals:
    void stateChanged(AppState::State state);
    void viewStateChanged(AppState::ViewState viewState);

private:
    AppState::State m_state = AppState::StateLaunch;
    AppState::ViewState m_viewState = AppState::None;
};

class StandInClientService : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool connected MEMBER m_connected NOTIFY connectedChanged)
    Q_PROPERTY(bool coffeeBreak MEMBER m_coffeeBreak NOTIFY coffeeBreakChanged)
    Q_PROPERTY(QString roomId MEMBER m_roomId NOTIFY roomIdChanged)
    Q_PROPERTY(Company* company MEMBER m_company NOTIFY companyChanged)
    Q_PROPERTY(RoomModel* roomModel READ roomModel CONSTANT)
    Q_PROPERTY(PlatformEnv platformEnv MEMBER m_platformEnv NOTIFY platformEnvChanged)
    Q_PROPERTY(QString companyId MEMBER m_companyId NOTIFY companyIdChanged)
    Q_PROPERTY(QString vanitySubdomain MEMBER m_vanitySubdomain NOTIFY vanitySubdomainChanged)
    Q_PROPERTY(QString subroomId MEMBER m_subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(BackendPermissions* backendPermissions READ backendPermissions CONSTANT)
    Q_PROPERTY(CompanyModel* companyModel READ companyModel CONSTANT)
    // Sign-in and room entry.
    Q_PROPERTY(ServiceError::Code errorCode MEMBER m_errorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(AuthenticationService::AuthenticationCode authenticationCode MEMBER m_authenticationCode NOTIFY
            authenticationCodeChanged)
    Q_PROPERTY(bool loggedIn MEMBER m_loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(QString urlUsername MEMBER m_urlUsername NOTIFY urlUsernameChanged)
    Q_PROPERTY(QString credentialsLastUsername MEMBER m_credentialsLastUsername NOTIFY credentialsLastUsernameChanged)
    Q_PROPERTY(bool passcodeBackoffActive MEMBER m_passcodeBackoffActive NOTIFY passcodeBackoffActiveChanged)
    Q_PROPERTY(int passcodeBackoffRemainingMs MEMBER m_passcodeBackoffRemainingMs NOTIFY passcodeBackoffRemainingMsChanged)
    Q_PROPERTY(bool passcodeAutoSubmitted MEMBER m_passcodeAutoSubmitted NOTIFY errorCodeChanged)
    // The current room's welcome note for waiting participants; tests write it as the service reports it.
    Q_PROPERTY(QString waitingRoomWelcomeNote MEMBER m_waitingRoomWelcomeNote NOTIFY waitingRoomWelcomeNoteChanged)
    // What this user records and streams, as the stage capture sets it.
    Q_PROPERTY(QMediaRecorder::RecorderState localRecordingState MEMBER m_localRecordingState NOTIFY
            localRecordingStateChanged)
    Q_PROPERTY(QMediaRecorder::RecorderState liveStreamingState MEMBER m_liveStreamingState NOTIFY
            liveStreamingStateChanged)
    // The room's waiting room as the service reports it: a write is only a
    // request (recorded); tests report the new state with
    // AppFixtures.reportWaitingRoomEnabled.
    Q_PROPERTY(bool waitingRoomEnabled READ waitingRoomEnabled WRITE requestWaitingRoomEnabledChange NOTIFY
            waitingRoomEnabledChanged)

public:
    explicit StandInClientService(QObject* parent = nullptr)
        : StandIn(parent)
    {
        // Recorded too: a spy of the signal's name sees the overload without
        // the argument.
        connect(this, &StandInClientService::requestLogout, this,
            [this](bool clearLastUsername) { record(QStringLiteral("requestLogout"), {clearLastUsername}); });
    }

    RoomModel* roomModel() { return &m_roomModel; }
    BackendPermissions* backendPermissions() { return &m_backendPermissions; }
    CompanyModel* companyModel() { return &m_companyModel; }

public slots:
    void joinRoom(const QString& roomId, const QString& subroomId)
    {
        record(QStringLiteral("joinRoom"), {roomId, subroomId});
    }
    void joinRoom(const QString& roomId) { record(QStringLiteral("joinRoom"), {roomId}); }
    void switchCompany(const QString& companyId) { record(QStringLiteral("switchCompany"), {companyId}); }

public:

public slots:
    // Recorded; the test moves the state on as the service would.
    void leaveRoom() { record(QStringLiteral("leaveRoom")); }
    // Recorded, and the error code cleared as the service does.
    void clearErrorCode()
    {
        record(QStringLiteral("clearErrorCode"));
        if (m_errorCode == ServiceError::NoError)
            return;
        m_errorCode = ServiceError::NoError;
        emit errorCodeChanged(m_errorCode);
    }

public:

    Q_INVOKABLE bool sendReaction(const QString& reactionId)
    {
        record(QStringLiteral("sendReaction"), {reactionId});
        return m_connected;
    }
    Q_INVOKABLE void moveUsersToLobby(const QStringList& userIds)
    {
        record(QStringLiteral("moveUsersToLobby"), {userIds});
    }
    bool waitingRoomEnabled() const { return m_waitingRoomEnabled; }
    void requestWaitingRoomEnabledChange(bool enabled)
    {
        record(QStringLiteral("requestWaitingRoomEnabledChange"), {enabled});
    }
    // What the tests set through AppFixtures, as dynamic properties (the real
    // class has no such members): "testDirectMessageResult", what the
    // direct-message calls answer while connected, and "testWaitingRoomEnabled",
    // the waiting room as the service reports it.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == "testDirectMessageResult")
                m_directMessageResult = property(name).toBool();
            else if (name == "testWaitingRoomEnabled")
                reportWaitingRoomEnabled(property(name).toBool());
        }
        return StandIn::event(event);
    }
    void reportWaitingRoomEnabled(bool enabled)
    {
        if (m_waitingRoomEnabled == enabled)
            return;
        m_waitingRoomEnabled = enabled;
        emit waitingRoomEnabledChanged(enabled);
    }
    Q_INVOKABLE bool sendDirectMsgToUser(const QString& text, const QString& senderId, const QString& receiverId)
    {
        record(QStringLiteral("sendDirectMsgToUser"), {text, senderId, receiverId});
        return m_connected && m_directMessageResult;
    }
    Q_INVOKABLE bool sendDirectMsgToCurrentRoom(const QString& text, const QString& senderId)
    {
        record(QStringLiteral("sendDirectMsgToCurrentRoom"), {text, senderId});
        return m_connected && m_directMessageResult;
    }
    Q_INVOKABLE bool sendDirectMsgToSubroom(const QString& text, const QString& senderId, const QString& receiverSubroomId)
    {
        record(QStringLiteral("sendDirectMsgToSubroom"), {text, senderId, receiverSubroomId});
        return m_connected && m_directMessageResult;
    }
    // The real rule: at most ClientService::maxChatMessageBytes in UTF-8.
    Q_INVOKABLE bool canSendChat(const QString& text) const
    {
        return text.toUtf8().size() <= ClientService::maxChatMessageBytes;
    }
    // Recorded. The result is the dynamic property "sendChatResult" when a
    // test set one, else the real service's: the text fits and a room is set.
    // The status comes when the test emits sendChatStatus.
    Q_INVOKABLE bool sendChat(const QString& text, const QString& senderId, const QString& subroomId)
    {
        record(QStringLiteral("sendChat"), {text, senderId, subroomId});
        const QVariant scripted = property("sendChatResult");
        if (scripted.isValid())
            return scripted.toBool();
        return canSendChat(text) && !m_roomId.isEmpty();
    }

signals:
    void enabledChanged();
    void connectedChanged(bool connected);
    void coffeeBreakChanged(bool coffeeBreak);
    void roomIdChanged(QString roomId);
    void companyChanged();
    // Emitted by the tests, as the service would.
    void commandUrlReceived(QString command);
    void newMagicToken(QByteArray magicToken);
    void subroomChangeRequestedByUser();
    void switchCompanyFailed(QString companyId);
    void platformEnvChanged();
    void companyIdChanged(QString companyId);
    void vanitySubdomainChanged();
    void subroomIdChanged(QString subroomId);
    void errorCodeChanged(ServiceError::Code errorCode);
    void authenticationCodeChanged(AuthenticationService::AuthenticationCode code);
    void loggedInChanged(bool loggedIn);
    void urlUsernameChanged();
    void credentialsLastUsernameChanged();
    void passcodeBackoffActiveChanged(bool active);
    void passcodeBackoffRemainingMsChanged(int remainingMs);
    // The views' requests, as the real service takes them; tests watch them.
    void requestAuthentication(QString username, QString password);
    void requestMultiFactorAuthentication(QString code, MultiFactorCode::Type type);
    void requestAutoLogin();
    void requestLogout(bool clearLastUsername = true);
    void requestRoomEnter(QString passcode);
    // Emitted by the tests, as the service would.
    void autoLoginFailed();
    void waitingRoomWelcomeNoteChanged(QString note);
    void roomIdAboutToChange();
    // One per chat request that was made; tests emit it as the service would.
    void sendChatStatus(bool success);
    void localRecordingStateChanged(QMediaRecorder::RecorderState state);
    void liveStreamingStateChanged(QMediaRecorder::RecorderState state);
    void waitingRoomEnabledChanged(bool enabled);

private:
    ServiceError::Code m_errorCode = ServiceError::NoError;
    AuthenticationService::AuthenticationCode m_authenticationCode = AuthenticationService::NoError;
    bool m_loggedIn = false;
    QString m_urlUsername;
    QString m_credentialsLastUsername;
    bool m_passcodeBackoffActive = false;
    int m_passcodeBackoffRemainingMs = 0;
    bool m_passcodeAutoSubmitted = false;
    QString m_waitingRoomWelcomeNote;
    bool m_waitingRoomEnabled = false;
    bool m_enabled = false;
    bool m_connected = false;
    bool m_coffeeBreak = false;
    QString m_roomId;
    Company* m_company = nullptr;
    RoomModel m_roomModel;
    PlatformEnv m_platformEnv;
    QString m_companyId;
    QString m_vanitySubdomain;
    QString m_subroomId;
    BackendPermissions m_backendPermissions;
    bool m_directMessageResult = true;
    CompanyModel m_companyModel;
    QMediaRecorder::RecorderState m_localRecordingState = QMediaRecorder::StoppedState;
    QMediaRecorder::RecorderState m_liveStreamingState = QMediaRecorder::StoppedState;
};

class StandInPortCheckerChannel : public StandIn {
    Q_OBJECT
    Q_PROPERTY(PortCheckerChannel::State state MEMBER m_state NOTIFY stateChanged)

public:
    using StandIn::StandIn;

signals:
    void stateChanged(PortCheckerChannel::State state);

private:
    PortCheckerChannel::State m_state = PortCheckerChannel::NotStarted;
};

class StandInPortChecker : public StandIn {
    Q_OBJECT
    Q_PROPERTY(StandInPortCheckerChannel* realtime READ realtime CONSTANT)
    Q_PROPERTY(StandInPortCheckerChannel* video READ video CONSTANT)
    Q_PROPERTY(bool running MEMBER m_running NOTIFY runningChanged)
    Q_PROPERTY(bool error MEMBER m_error NOTIFY errorChanged)

public:
    using StandIn::StandIn;

    StandInPortCheckerChannel* realtime() { return &m_realtime; }
    StandInPortCheckerChannel* video() { return &m_video; }

signals:
    void runningChanged(bool running);
    void errorChanged(bool error);

private:
    StandInPortCheckerChannel m_realtime;
    StandInPortCheckerChannel m_video;
    bool m_running = false;
    bool m_error = false;
};

// What the tests do to the proxy manager besides its real members (kept out
// of the comparison with the real class).
class StandInProxyManagerScript : public StandIn {
    Q_OBJECT

public:
    using StandIn::StandIn;

    // A port checker of the test's own, made on first use; portChecker is
    // left as it is.
    Q_INVOKABLE StandInPortChecker* scriptedPortChecker();
    // Deletes that port checker, as the manager does when it drops one; a
    // portChecker that named it reads null afterwards.
    Q_INVOKABLE void deleteScriptedPortChecker();

protected:
    virtual void portCheckerDeleted() = 0;

private:
    QPointer<StandInPortChecker> m_scripted;
};

class StandInProxyManager : public StandInProxyManagerScript {
    Q_OBJECT
    Q_PROPERTY(ProxyManager::State state MEMBER m_state NOTIFY stateChanged)
    Q_PROPERTY(ProxyManager::StatusCode statusCode MEMBER m_statusCode NOTIFY statusCodeChanged)
    Q_PROPERTY(bool inProgress MEMBER m_inProgress NOTIFY inProgressChanged)
    Q_PROPERTY(bool preferProxyConnections MEMBER m_preferProxyConnections NOTIFY preferProxyConnectionsChanged)
    Q_PROPERTY(bool proxyUsed MEMBER m_proxyUsed NOTIFY proxyUsedChanged)
    Q_PROPERTY(StandInPortChecker* portChecker READ portChecker WRITE setPortChecker NOTIFY portCheckerChanged)
    // The modes and the stored manual configuration, written by the tests as the manager would keep them.
    Q_PROPERTY(ProxyManager::Mode mode MEMBER m_mode NOTIFY modeChanged)
    Q_PROPERTY(ProxyManager::Mode testingMode MEMBER m_testingMode NOTIFY testingModeChanged)
    Q_PROPERTY(QString manualHostname MEMBER m_manualHostname NOTIFY manualHostnameChanged)
    Q_PROPERTY(int manualPort MEMBER m_manualPort NOTIFY manualPortChanged)
    Q_PROPERTY(QString manualUsername MEMBER m_manualUsername NOTIFY manualUsernameChanged)
    Q_PROPERTY(QString manualPassword MEMBER m_manualPassword NOTIFY manualPasswordChanged)
    Q_PROPERTY(QString proxyHost MEMBER m_proxyHost NOTIFY proxyHostChanged)
    Q_PROPERTY(int proxyPort MEMBER m_proxyPort NOTIFY proxyPortChanged)
    Q_PROPERTY(QString testingUsername MEMBER m_testingUsername NOTIFY testingUsernameChanged)
    Q_PROPERTY(QString testingPassword MEMBER m_testingPassword NOTIFY testingPasswordChanged)

public:
    using StandInProxyManagerScript::StandInProxyManagerScript;

    StandInPortChecker* portChecker() const { return m_portChecker; }
    void setPortChecker(StandInPortChecker* portChecker);

public slots:
    void cancelAuthInfo() { record(QStringLiteral("cancelAuthInfo")); }
    // Recorded; the test moves the state on.
    void applyAutoDetect(bool forceChange = false) { record(QStringLiteral("applyAutoDetect"), {forceChange}); }
    void applyNoProxy(bool forceChange = false) { record(QStringLiteral("applyNoProxy"), {forceChange}); }
    // Recorded without the password, which no record holds.
    void applyManualProxy(const QString& server, int port, const QString& username, const QString&,
        bool forceChange = false)
    {
        record(QStringLiteral("applyManualProxy"), {server, port, username, forceChange});
    }
    void forceApplyLastTestedSettings() { record(QStringLiteral("forceApplyLastTestedSettings")); }
    void revert() { record(QStringLiteral("revert")); }
    void cancel() { record(QStringLiteral("cancel")); }
    void applyAuthInfo(const QString& user, const QString&) { record(QStringLiteral("applyAuthInfo"), {user}); }
    // Recorded with its argument; the test moves the state on.
    void reapply(bool force = false) { record(QStringLiteral("reapply"), {force}); }

signals:
    void stateChanged(ProxyManager::State state);
    // Emitted by the tests, as the manager would.
    void askProxyCredentials(QString hostname, int port);
    void statusCodeChanged(ProxyManager::StatusCode status);
    void inProgressChanged(bool inProgress);
    void preferProxyConnectionsChanged(bool preferProxyConnections);
    void proxyUsedChanged();
    void modeChanged(ProxyManager::Mode mode);
    void testingModeChanged();
    void manualHostnameChanged();
    void manualPortChanged();
    void manualUsernameChanged();
    void manualPasswordChanged();
    void proxyHostChanged();
    void proxyPortChanged();
    void testingUsernameChanged();
    void testingPasswordChanged();
    // Emitted by the tests, as the manager does when its settings change.
    void proxySettingsChanged(QNetworkProxy proxy);
    // (Always with null: the views read the property, not the argument.)
    void portCheckerChanged(IPortChecker* portCheckerInterface);

private:
    void portCheckerDeleted() override { emit portCheckerChanged(nullptr); }

    QPointer<StandInPortChecker> m_portChecker;
    bool m_preferProxyConnections = false;
    bool m_proxyUsed = false;
    ProxyManager::State m_state = ProxyManager::State(0);
    ProxyManager::StatusCode m_statusCode = ProxyManager::StatusCode(0);
    bool m_inProgress = false;
    ProxyManager::Mode m_mode = ProxyManager::AutoDetectMode;
    ProxyManager::Mode m_testingMode = ProxyManager::AutoDetectMode;
    QString m_manualHostname;
    int m_manualPort = 0;
    QString m_manualUsername;
    QString m_manualPassword;
    QString m_proxyHost;
    int m_proxyPort = 0;
    QString m_testingUsername;
    QString m_testingPassword;
};

// With the real room and user models of the directory (rooms filled by the
// test App, users by AppFixtures.setPlatformSelfUser).
class StandInPlatformManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(RoomModel* roomModel READ roomModel CONSTANT)
    Q_PROPERTY(PlatformUserModel* userModel READ userModel CONSTANT)
    Q_PROPERTY(int refCounter MEMBER m_refCounter NOTIFY refCounterChanged)
    Q_PROPERTY(bool initialFetchCompleted MEMBER m_initialFetchCompleted NOTIFY initialFetchCompletedChanged)
    Q_PROPERTY(FlatPlatformUserModel* flatUserModel READ flatUserModel CONSTANT)
    Q_PROPERTY(bool hasStaleData MEMBER m_hasStaleData NOTIFY hasStaleDataChanged)

public:
    using StandIn::StandIn;

    RoomModel* roomModel() { return &m_roomModel; }
    PlatformUserModel* userModel() { return &m_userModel; }
    FlatPlatformUserModel* flatUserModel() { return &m_flatUserModel; }

signals:
    void refCounterChanged(int refCounter);
    void initialFetchCompletedChanged();
    void hasStaleDataChanged();

private:
    RoomModel m_roomModel;
    PlatformUserModel m_userModel { &m_roomModel, this };
    FlatPlatformUserModel m_flatUserModel { &m_userModel, this };
    bool m_hasStaleData = false;
    int m_refCounter = 0;
    bool m_initialFetchCompleted = false;
};

// With the real meeting model over the directory's rooms (filled by the test App).
class StandInMeetingManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(MeetingModel* meetingModel READ meetingModel CONSTANT)
    Q_PROPERTY(bool canCreateMeeting MEMBER m_canCreateMeeting NOTIFY canCreateMeetingChanged)
    Q_PROPERTY(int refCounter MEMBER m_refCounter NOTIFY refCounterChanged)
    Q_PROPERTY(bool initialFetchCompleted MEMBER m_initialFetchCompleted NOTIFY initialFetchCompletedChanged)

public:
    explicit StandInMeetingManager(RoomModel* rooms)
        : m_meetingModel(rooms, this)
    {
        connect(this, &StandInMeetingManager::requestEditMeetingUrl, this,
            [this](const QString& meetingId) { record(QStringLiteral("requestEditMeetingUrl"), { meetingId }); });
        connect(this, &StandInMeetingManager::requestCancel, this,
            [this](const QString& meetingId) { record(QStringLiteral("requestCancel"), { meetingId }); });
    }

    MeetingModel* meetingModel() { return &m_meetingModel; }

signals:
    // Requests, as the real class has them: signals the core answers; here
    // each one emitted is recorded.
    void requestEditMeetingUrl(QString meetingId);
    void requestCancel(QString meetingId);
    void canCreateMeetingChanged(bool canCreateMeeting);
    void refCounterChanged(int refCounter);
    // Emitted by the tests, as the manager would.
    void createMeetingUrlReceived(QString url);
    void editMeetingUrlReceived(QString url);
    void initialFetchCompletedChanged();
    // Recorded through a test's SignalSpy, as the manager would answer it.
    void requestCreateMeetingUrl();

private:
    bool m_initialFetchCompleted = false;
    MeetingModel m_meetingModel;
    bool m_canCreateMeeting = false;
    int m_refCounter = 0;
};

// The echo canceller's statistics are the object's dynamic property
// "debugStats" (a map), which a test sets through TestHelper.setDynamicProperty.
class StandInWebRTCAudioProcessor : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool noiseSuppressionAllowed MEMBER m_noiseSuppressionAllowed CONSTANT)
    Q_PROPERTY(bool noiseSuppressionEnabled MEMBER m_noiseSuppressionEnabled NOTIFY noiseSuppressionEnabledChanged)
    Q_PROPERTY(WebRTCAudioNoiseSuppression::Level noiseSuppressionLevel MEMBER m_noiseSuppressionLevel NOTIFY
            noiseSuppressionLevelChanged)

public:
    using StandIn::StandIn;

    Q_INVOKABLE QVariantMap getDebugStats() const { return property("debugStats").toMap(); }
    Q_INVOKABLE QString debugGetConfigAsString() const { return QStringLiteral("ns=%1").arg(m_noiseSuppressionLevel); }

signals:
    void noiseSuppressionEnabledChanged();
    void noiseSuppressionLevelChanged();

private:
    bool m_noiseSuppressionAllowed = true;
    bool m_noiseSuppressionEnabled = false;
    WebRTCAudioNoiseSuppression::Level m_noiseSuppressionLevel = WebRTCAudioNoiseSuppression::Moderate;
};

// With the real device models: tests fill them (AppFixtures.setAudioDevices)
// and emit the manager's signals themselves, as the device thread would.
class StandInAudioDeviceManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(AudioDeviceModel* inputDeviceModel READ inputDeviceModel CONSTANT)
    Q_PROPERTY(AudioDeviceModel* outputDeviceModel READ outputDeviceModel CONSTANT)
    Q_PROPERTY(bool inputOpen MEMBER m_inputOpen NOTIFY inputOpenChanged)
    Q_PROPERTY(AudioDevice* inputDevice MEMBER m_inputDevice NOTIFY inputDeviceChanged)
    Q_PROPERTY(bool outputOpen MEMBER m_outputOpen NOTIFY outputOpenChanged)
    Q_PROPERTY(RefCounter* testModeRefCounter READ testModeRefCounter CONSTANT)
    Q_PROPERTY(AudioDevice* outputDevice MEMBER m_outputDevice NOTIFY outputDeviceChanged)
    Q_PROPERTY(float vadLevelWithoutDenoiser MEMBER m_vadLevelWithoutDenoiser NOTIFY effectiveVadLevelChanged)
    Q_PROPERTY(float vadLevelWithDenoiser MEMBER m_vadLevelWithDenoiser NOTIFY effectiveVadLevelChanged)
    Q_PROPERTY(float volumeOutputModifier MEMBER m_volumeOutputModifier NOTIFY volumeOutputModifierChanged)
    Q_PROPERTY(bool aecEnabled MEMBER m_aecEnabled NOTIFY aecEnabledChanged)
    Q_PROPERTY(VADDetector::Modes vadModes MEMBER m_vadModes NOTIFY vadModesChanged)
    Q_PROPERTY(bool noiseReductionEnabled MEMBER m_noiseReductionEnabled NOTIFY noiseReductionEnabledChanged)
    Q_PROPERTY(AudioDeviceManager::State inputState MEMBER m_inputState NOTIFY inputStateChanged)
    Q_PROPERTY(AudioDeviceManager::State outputState MEMBER m_outputState NOTIFY outputStateChanged)
    Q_PROPERTY(bool microphoneAccessDenied MEMBER m_microphoneAccessDenied NOTIFY microphoneAccessDeniedChanged)
    Q_PROPERTY(bool pushToTalkActive MEMBER m_pushToTalkActive NOTIFY pushToTalkActiveChanged)
    Q_PROPERTY(bool inputSendEnabled MEMBER m_inputSendEnabled NOTIFY inputSendEnabledChanged)
    Q_PROPERTY(bool decibelUpdateEnabled MEMBER m_decibelUpdateEnabled NOTIFY decibelUpdateEnabledChanged)
    Q_PROPERTY(bool voiceActivityDetected MEMBER m_voiceActivityDetected NOTIFY voiceActivityDetectedChanged)
    Q_PROPERTY(bool aecAvailable READ aecAvailable CONSTANT)
    Q_PROPERTY(StandInWebRTCAudioProcessor* webRTCAudioProcessor READ webRTCAudioProcessor CONSTANT)
    Q_PROPERTY(float decibel MEMBER m_decibel NOTIFY decibelChanged)
    Q_PROPERTY(float vadLevelMaximum READ vadLevelMaximum CONSTANT)
    Q_PROPERTY(float volumeOutputModifierMin READ volumeOutputModifierMin CONSTANT)
    Q_PROPERTY(float volumeOutputModifierMax READ volumeOutputModifierMax CONSTANT)
    Q_PROPERTY(bool muteOutput MEMBER m_muteOutput NOTIFY muteOutputChanged)
    Q_PROPERTY(bool playTestSound MEMBER m_playTestSound NOTIFY playTestSoundChanged)
    Q_PROPERTY(CommunicationDeviceModel* communicationDeviceModel READ communicationDeviceModel CONSTANT)

public:
    explicit StandInAudioDeviceManager(QObject* parent = nullptr)
        : StandIn(parent)
        , m_inputDeviceModel(AudioDeviceType::Input, this)
        , m_outputDeviceModel(AudioDeviceType::Output, this)
    {
    }

    AudioDeviceModel* inputDeviceModel() { return &m_inputDeviceModel; }
    AudioDeviceModel* outputDeviceModel() { return &m_outputDeviceModel; }
    RefCounter* testModeRefCounter() { return &m_testModeRefCounter; }
    StandInWebRTCAudioProcessor* webRTCAudioProcessor() { return &m_webRTCAudioProcessor; }
    // As the real manager's.
    float vadLevelMaximum() const { return 0.85F; }
    float volumeOutputModifierMin() const { return 0.0F; }
    float volumeOutputModifierMax() const { return 1.2F; }
    CommunicationDeviceModel* communicationDeviceModel() { return &m_communicationDeviceModel; }
    // Read once by each binding (the real value never changes): what a test
    // set (AppFixtures.setEchoCancellationAvailable) before it made a view.
    bool aecAvailable() const
    {
        const QVariant available = property("testAecAvailable");
        return !available.isValid() || available.toBool();
    }

public slots:
    // The load a test set (AppFixtures.setAudioCpuLoad), in percent.
    double getCPU() const { return property("testCpuLoad").toDouble(); }

signals:
    void inputOpenChanged(bool opened);
    void inputDeviceChanged(AudioDevice* device);
    void outputOpenChanged(bool opened);
    void outputDeviceChanged(AudioDevice* device);
    void effectiveVadLevelChanged(float vadLevel);
    void volumeOutputModifierChanged(float volumeOutputModifier);
    void aecEnabledChanged(bool enabled);
    void vadModesChanged();
    void noiseReductionEnabledChanged(bool noiseReductionEnabled);
    void inputStateChanged(AudioDeviceManager::State state);
    void outputStateChanged(AudioDeviceManager::State state);
    void microphoneAccessDeniedChanged(bool microphoneAccessDenied);
    void pushToTalkActiveChanged(bool pushToTalkActive);
    void inputSendEnabledChanged(bool enabled);
    void decibelUpdateEnabledChanged(bool enabled);
    void voiceActivityDetectedChanged(bool voiceActivityDetected);
    // Emitted by the tests, as the manager would.
    void outputDeviceReady();
    void audioDeviceListsUpdated();
    void currentInputDeviceLost();
    void decibelChanged(float decibel);
    void vadProbabilityChanged(float vadProbability);
    void microphoneAmpChanged(float microphoneAmp);
    void muteOutputChanged(bool muteOutput);
    void playTestSoundChanged(bool playTestSound);

private:
    float m_decibel = 0.0F;
    bool m_muteOutput = false;
    bool m_playTestSound = false;
    CommunicationDeviceModel m_communicationDeviceModel;
    AudioDeviceModel m_inputDeviceModel;
    AudioDeviceModel m_outputDeviceModel;
    bool m_inputOpen = false;
    AudioDevice* m_inputDevice = nullptr;
    bool m_outputOpen = false;
    RefCounter m_testModeRefCounter;
    AudioDevice* m_outputDevice = nullptr;
    float m_vadLevelWithoutDenoiser = 0.4F;
    float m_vadLevelWithDenoiser = 0.4F;
    float m_volumeOutputModifier = 1.0F;
    bool m_aecEnabled = true;
    VADDetector::Modes m_vadModes = VADDetector::Modes(31);
    bool m_noiseReductionEnabled = true;
    AudioDeviceManager::State m_inputState = AudioDeviceManager::Closed;
    AudioDeviceManager::State m_outputState = AudioDeviceManager::Closed;
    bool m_microphoneAccessDenied = false;
    bool m_pushToTalkActive = false;
    bool m_inputSendEnabled = false;
    bool m_decibelUpdateEnabled = false;
    bool m_voiceActivityDetected = false;
    StandInWebRTCAudioProcessor m_webRTCAudioProcessor;
};

// The upstream handlers: tests set the state; an encoder handed over is recorded.
class StandInUpstreamHandler : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hasConnectionError MEMBER m_hasConnectionError NOTIFY hasConnectionErrorChanged)
    Q_PROPERTY(StreamState::Type state MEMBER m_state NOTIFY stateChanged)
    Q_PROPERTY(NetworkStream::TransportType transportType MEMBER m_transportType NOTIFY transportTypeChanged)

public:
    using StandIn::StandIn;

    Q_INVOKABLE void setVideoEncoder(QObject* videoEncoder)
    {
        record(QStringLiteral("setVideoEncoder"), {QVariant::fromValue(videoEncoder)});
    }

signals:
    void enabledChanged();
    void hasConnectionErrorChanged(bool hasError);
    void stateChanged(StreamState::Type state);
    void transportTypeChanged(NetworkStream::TransportType transportType);
    // Emitted by the tests, as a fallback of the transport would.
    void fallbackAttempted(QString reason, int errorCode, QString errorString);

private:
    bool m_enabled = false;
    bool m_hasConnectionError = false;
    StreamState::Type m_state = StreamState::NoStream;
    NetworkStream::TransportType m_transportType = NetworkStream::Unknown;
};

// The relay upstreams are real (unstarted) streams that AppFixtures puts in.
class StandInStreamManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool videoUpstreamEnabled MEMBER m_videoUpstreamEnabled NOTIFY videoUpstreamEnabledChanged)
    Q_PROPERTY(bool screenUpstreamEnabled MEMBER m_screenUpstreamEnabled NOTIFY screenUpstreamEnabledChanged)
    Q_PROPERTY(bool selfVideoDownstreamEnabled MEMBER m_selfVideoDownstreamEnabled NOTIFY
            selfVideoDownstreamEnabledChanged)
    Q_PROPERTY(bool muteAudioUpstream MEMBER m_muteAudioUpstream NOTIFY muteAudioUpstreamChanged)
    Q_PROPERTY(StandInUpstreamHandler* audioUpstreamHandler READ audioUpstreamHandler CONSTANT)
    Q_PROPERTY(bool selfAudioDownstreamEnabled MEMBER m_selfAudioDownstreamEnabled NOTIFY selfAudioDownstreamEnabledChanged)
    Q_PROPERTY(bool enableTranscription MEMBER m_enableTranscription NOTIFY enableTranscriptionChanged)
    Q_PROPERTY(NetworkStream::ConnectionMode audioConnectionMode MEMBER m_audioConnectionMode NOTIFY audioConnectionModeChanged)
    // On, as in the core.
    Q_PROPERTY(bool enableVideoDownstreams MEMBER m_enableVideoDownstreams NOTIFY enableVideoDownstreamsChanged)
    Q_PROPERTY(SkarnStream* videoSkarnUpstream MEMBER m_videoSkarnUpstream NOTIFY videoSkarnUpstreamChanged)
    Q_PROPERTY(SkarnStream* screenSkarnUpstream MEMBER m_screenSkarnUpstream NOTIFY screenSkarnUpstreamChanged)
    Q_PROPERTY(StandInUpstreamHandler* videoFaceUpstreamHandler READ videoFaceUpstreamHandler CONSTANT)
    Q_PROPERTY(StandInUpstreamHandler* videoScreenUpstreamHandler READ videoScreenUpstreamHandler CONSTANT)

public:
    using StandIn::StandIn;

    StandInUpstreamHandler* videoFaceUpstreamHandler() { return &m_videoFaceUpstreamHandler; }
    StandInUpstreamHandler* videoScreenUpstreamHandler() { return &m_videoScreenUpstreamHandler; }
    StandInUpstreamHandler* audioUpstreamHandler() { return &m_audioUpstreamHandler; }

signals:
    void videoUpstreamEnabledChanged();
    void screenUpstreamEnabledChanged();
    void selfVideoDownstreamEnabledChanged();
    void muteAudioUpstreamChanged(bool muted);
    void selfAudioDownstreamEnabledChanged();
    void enableTranscriptionChanged(bool enabled);
    void audioConnectionModeChanged();
    void enableVideoDownstreamsChanged();
    void videoSkarnUpstreamChanged();
    void screenSkarnUpstreamChanged();

private:
    bool m_videoUpstreamEnabled = false;
    bool m_screenUpstreamEnabled = false;
    bool m_selfVideoDownstreamEnabled = false;
    bool m_muteAudioUpstream = false;
    StandInUpstreamHandler m_audioUpstreamHandler;
    bool m_selfAudioDownstreamEnabled = false;
    bool m_enableTranscription = false;
    NetworkStream::ConnectionMode m_audioConnectionMode = NetworkStream::Dynamic;
    bool m_enableVideoDownstreams = true;
    SkarnStream* m_videoSkarnUpstream = nullptr;
    SkarnStream* m_screenSkarnUpstream = nullptr;
    StandInUpstreamHandler m_videoFaceUpstreamHandler;
    StandInUpstreamHandler m_videoScreenUpstreamHandler;
};

// The manager's surface that the file-sharing panel uses. Its two models are
// real and fed through their slots (the transfer model's addDownloadEntry,
// updateStatus ... from QML; the file model's updateFiles from C++ fixtures,
// as its records are no QML values); a test emits the manager's
// signals (openFileDialog, uploadRequestFailed) itself, and the request
// signals the panel emits are recorded like the calls.
class StandInFileShareManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool canChangeEnabled MEMBER m_canChangeEnabled NOTIFY canChangeEnabledChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool participantsCanUpload MEMBER m_participantsCanUpload NOTIFY participantsCanUploadChanged)
    Q_PROPERTY(FileShareModel* fileShareModel READ fileShareModel CONSTANT)
    Q_PROPERTY(FileShareTransferModel* fileShareTransferModel READ fileShareTransferModel CONSTANT)
    Q_PROPERTY(int preparingFileCount MEMBER m_preparingFileCount NOTIFY preparingFileCountChanged)
    Q_PROPERTY(qlonglong uploadSpeedLimit MEMBER m_uploadSpeedLimit NOTIFY uploadSpeedLimitChanged)
    Q_PROPERTY(QUrl uploadDialogFolder MEMBER m_uploadDialogFolder CONSTANT)

public:
    explicit StandInFileShareManager(QObject* parent = nullptr)
        : StandIn(parent)
    {
        connect(this, &StandInFileShareManager::requestRemoveFiles, this,
            [this](const QStringList& ids) { record(QStringLiteral("requestRemoveFiles"), { ids }); });
        connect(this, &StandInFileShareManager::requestSetFileAccessLevel, this,
            [this](const QStringList& ids, FileShareAccessLevel::Enum access) {
                record(QStringLiteral("requestSetFileAccessLevel"), { ids, static_cast<int>(access) });
            });
        connect(this, &StandInFileShareManager::requestDisplayFilesInLobby, this,
            [this](const QStringList& ids, bool share) { record(QStringLiteral("requestDisplayFilesInLobby"), { ids, share }); });
        connect(this, &StandInFileShareManager::requestParticipantsCanUpload, this,
            [this](bool upload) { record(QStringLiteral("requestParticipantsCanUpload"), { upload }); });
    }

    FileShareModel* fileShareModel() { return &m_fileShareModel; }
    FileShareTransferModel* fileShareTransferModel() { return &m_fileShareTransferModel; }

    Q_INVOKABLE void abortOrClearTransfers(const QList<int>& ids)
    {
        QVariantList list;
        for (int id : ids)
            list << id;
        // (One argument, the list: braces around a list would copy it.)
        record(QStringLiteral("abortOrClearTransfers"), QVariantList { QVariant(list) });
    }
    Q_INVOKABLE void abortAndClearAllTransfers() { record(QStringLiteral("abortAndClearAllTransfers")); }

public slots:
    // As the manager does when the room refuses a deletion.
    void onFilesRemovalFailed(QStringList fileIds)
    {
        record(QStringLiteral("onFilesRemovalFailed"), { fileIds });
        emit fileRemovalFailed();
    }
    void prepareForDrop(FileShareCategory::Enum category)
    {
        record(QStringLiteral("prepareForDrop"), { static_cast<int>(category) });
    }
    void requestFilePicker(FileShareCategory::Enum category)
    {
        record(QStringLiteral("requestFilePicker"), { static_cast<int>(category) });
    }
    void requestPhotoLibraryFilePicker(FileShareCategory::Enum category)
    {
        record(QStringLiteral("requestPhotoLibraryFilePicker"), { static_cast<int>(category) });
    }
    void startUploads(QStringList filePaths, FileShareCategory::Enum category)
    {
        record(QStringLiteral("startUploads"), { filePaths, static_cast<int>(category) });
    }
    void startDownloadByIds(QStringList fileIds) { record(QStringLiteral("startDownloadByIds"), { fileIds }); }
    void showFileInSystemFolder(QString filePath) { record(QStringLiteral("showFileInSystemFolder"), { filePath }); }
    void openFile(QString filePath) { record(QStringLiteral("openFile"), { filePath }); }

signals:
    void canChangeEnabledChanged();
    void enabledChanged();
    void participantsCanUploadChanged();
    void preparingFileCountChanged();
    void uploadSpeedLimitChanged();
    void openFileDialog(FileShareCategory::Enum category);
    void uploadRequestFailed(UploadError::Enum error = UploadError::Generic);
    void fileRemovalFailed();
    void requestRemoveFiles(QStringList fileIds);
    void requestSetFileAccessLevel(QStringList fileIds, FileShareAccessLevel::Enum access);
    void requestDisplayFilesInLobby(QStringList fileIds, bool share);
    void requestParticipantsCanUpload(bool upload);

private:
    bool m_canChangeEnabled = false;
    bool m_enabled = false;
    bool m_participantsCanUpload = false;
    int m_preparingFileCount = 0;
    qlonglong m_uploadSpeedLimit = 0;
    QUrl m_uploadDialogFolder = QUrl::fromLocalFile(QDir::homePath());
    FileShareModel m_fileShareModel;
    FileShareTransferModel m_fileShareTransferModel;
};

class StandInTranscriptionManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool serviceAvailable MEMBER m_serviceAvailable NOTIFY serviceAvailableChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString transcriptionOnlyCode READ transcriptionOnlyCode CONSTANT)
    Q_PROPERTY(QString translationLanguage MEMBER m_translationLanguage NOTIFY translationLanguageChanged)
    Q_PROPERTY(QString userSpokenLanguage READ userSpokenLanguage WRITE setUserSpokenLanguage NOTIFY
            userSpokenLanguageChanged)
    Q_PROPERTY(bool userSpokenLanguageOverrideAllowed READ userSpokenLanguageOverrideAllowed WRITE
            setUserSpokenLanguageOverrideAllowed NOTIFY userSpokenLanguageOverrideAllowedChanged)
    Q_PROPERTY(QString roomSpokenLanguage READ roomSpokenLanguage WRITE setRoomSpokenLanguage NOTIFY
            roomSpokenLanguageChanged)
    Q_PROPERTY(LanguageModel* languageModel READ languageModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* languageProxyModel READ languageProxyModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* languageProxyModelSorted READ languageProxyModelSorted NOTIFY
            languageProxyModelSortedChanged)
    Q_PROPERTY(
        LanguageModel* translationLanguageModel READ translationLanguageModel NOTIFY translationLanguageModelChanged)
    Q_PROPERTY(LanguageProxyModel* translationLanguageProxyModel READ translationLanguageProxyModel NOTIFY
            translationLanguageProxyModelChanged)
    Q_PROPERTY(LanguageModel* allTranslationLanguageModel READ allTranslationLanguageModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* allTranslationLanguageProxyModel READ allTranslationLanguageProxyModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* allTranslationLanguageProxyModelSorted READ allTranslationLanguageProxyModelSorted
            NOTIFY allTranslationLanguageProxyModelSortedChanged)

public:
    explicit StandInTranscriptionManager(QObject* parent = nullptr)
        : StandIn(parent)
    {
        // Sorted as the real manager sorts them: by name, the room's
        // translation languages first in the sorted views.
        m_languageProxyModel.setSourceModel(&m_languageModel);
        m_languageProxyModelSorted.setSourceModel(&m_languageModel);
        m_languageProxyModelSorted.setPriorityModel(&m_translationLanguageModel);
        m_translationLanguageProxyModel.setSourceModel(&m_translationLanguageModel);
        m_allTranslationLanguageProxyModel.setSourceModel(&m_allTranslationLanguageModel);
        m_allTranslationLanguageProxyModelSorted.setSourceModel(&m_allTranslationLanguageModel);
        m_allTranslationLanguageProxyModelSorted.setPriorityModel(&m_translationLanguageModel);
        for (auto* proxy : { &m_languageProxyModel, &m_languageProxyModelSorted, &m_translationLanguageProxyModel,
                 &m_allTranslationLanguageProxyModel, &m_allTranslationLanguageProxyModelSorted })
            proxy->sort(0);
        // As the real manager: a new set of room languages re-sorts the views
        // that list them first.
        for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved }) {
            connect(&m_translationLanguageModel, signal, this, [this] {
                emit translationLanguageModelChanged();
                emit translationLanguageProxyModelChanged();
                emit allTranslationLanguageProxyModelSortedChanged();
                emit languageProxyModelSortedChanged();
                m_allTranslationLanguageProxyModelSorted.sort(0, Qt::AscendingOrder);
                m_languageProxyModelSorted.sort(0, Qt::AscendingOrder);
            });
        }
    }

    QString transcriptionOnlyCode() const { return QStringLiteral("-"); }
    bool active() const { return m_active; }
    const QString& userSpokenLanguage() const { return m_userSpokenLanguage; }
    bool userSpokenLanguageOverrideAllowed() const { return m_userSpokenLanguageOverrideAllowed; }
    const QString& roomSpokenLanguage() const { return m_roomSpokenLanguage; }
    LanguageModel* languageModel() { return &m_languageModel; }
    LanguageProxyModel* languageProxyModel() { return &m_languageProxyModel; }
    LanguageProxyModel* languageProxyModelSorted() { return &m_languageProxyModelSorted; }
    LanguageModel* translationLanguageModel() { return &m_translationLanguageModel; }
    LanguageProxyModel* translationLanguageProxyModel() { return &m_translationLanguageProxyModel; }
    LanguageModel* allTranslationLanguageModel() { return &m_allTranslationLanguageModel; }
    LanguageProxyModel* allTranslationLanguageProxyModel() { return &m_allTranslationLanguageProxyModel; }
    LanguageProxyModel* allTranslationLanguageProxyModelSorted() { return &m_allTranslationLanguageProxyModelSorted; }

    // Requests: recorded; applied at once unless the test holds them back
    // (AppFixtures.setTranscriptionRequestsHeld) to confirm them itself.
    void setActive(bool active)
    {
        record(QStringLiteral("setActive"), { active });
        if (!m_requestsHeld)
            apply(m_active, active, &StandInTranscriptionManager::activeChanged);
    }
    void setUserSpokenLanguage(const QString& language)
    {
        record(QStringLiteral("setUserSpokenLanguage"), { language });
        if (!m_requestsHeld)
            apply(m_userSpokenLanguage, language, &StandInTranscriptionManager::userSpokenLanguageChanged);
    }
    void setUserSpokenLanguageOverrideAllowed(bool allowed)
    {
        record(QStringLiteral("setUserSpokenLanguageOverrideAllowed"), { allowed });
        if (!m_requestsHeld)
            apply(m_userSpokenLanguageOverrideAllowed, allowed,
                &StandInTranscriptionManager::userSpokenLanguageOverrideAllowedChanged);
    }
    void setRoomSpokenLanguage(const QString& language)
    {
        record(QStringLiteral("setRoomSpokenLanguage"), { language });
        if (!m_requestsHeld)
            apply(m_roomSpokenLanguage, language, &StandInTranscriptionManager::roomSpokenLanguageChanged);
    }

    // What the tests set through AppFixtures, as dynamic properties (the real
    // class has no such members): "testRequestsHeld", whether requests wait
    // for a report, and "testReport", a report of the service (a map with any
    // of "active", "roomSpokenLanguage", "userSpokenLanguage",
    // "userSpokenLanguageOverrideAllowed", and the code lists "languages",
    // "translationLanguages" and "allTranslationLanguages").
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == "testRequestsHeld")
                m_requestsHeld = property(name).toBool();
            else if (name == "testReport")
                report(property(name).toMap());
        }
        return StandIn::event(event);
    }

public slots:
    void addTranslationLanguage(QString language)
    {
        record(QStringLiteral("addTranslationLanguage"), { language });
        if (m_requestsHeld)
            return;
        QSet<QString> languages = translationLanguages();
        languages.insert(language);
        m_translationLanguageModel.updateLanguages(languages);
    }
    void removeTranslationLanguage(QString language)
    {
        record(QStringLiteral("removeTranslationLanguage"), { language });
        if (m_requestsHeld)
            return;
        QSet<QString> languages = translationLanguages();
        languages.remove(language);
        m_translationLanguageModel.updateLanguages(languages);
    }

signals:
    void serviceAvailableChanged();
    void activeChanged();
    void translationLanguageChanged();
    void userSpokenLanguageChanged();
    void userSpokenLanguageOverrideAllowedChanged();
    void roomSpokenLanguageChanged();
    void languageProxyModelSortedChanged();
    void translationLanguageModelChanged();
    void translationLanguageProxyModelChanged();
    void allTranslationLanguageProxyModelSortedChanged();

private:
    template <class T> void apply(T& member, const T& value, void (StandInTranscriptionManager::*changed)())
    {
        if (member == value)
            return;
        member = value;
        emit(this->*changed)();
    }
    QSet<QString> translationLanguages() const
    {
        QSet<QString> languages;
        for (int row = 0; row < m_translationLanguageModel.rowCount(); ++row)
            languages.insert(m_translationLanguageModel.data(m_translationLanguageModel.index(row)).toString());
        return languages;
    }
    static QSet<QString> codes(const QVariant& list)
    {
        QSet<QString> result;
        for (const QVariant& code : list.toList())
            result.insert(code.toString());
        return result;
    }
    void report(const QVariantMap& report)
    {
        if (report.contains(QStringLiteral("active")))
            apply(m_active, report.value(QStringLiteral("active")).toBool(), &StandInTranscriptionManager::activeChanged);
        if (report.contains(QStringLiteral("roomSpokenLanguage")))
            apply(m_roomSpokenLanguage, report.value(QStringLiteral("roomSpokenLanguage")).toString(),
                &StandInTranscriptionManager::roomSpokenLanguageChanged);
        if (report.contains(QStringLiteral("userSpokenLanguage")))
            apply(m_userSpokenLanguage, report.value(QStringLiteral("userSpokenLanguage")).toString(),
                &StandInTranscriptionManager::userSpokenLanguageChanged);
        if (report.contains(QStringLiteral("userSpokenLanguageOverrideAllowed")))
            apply(m_userSpokenLanguageOverrideAllowed,
                report.value(QStringLiteral("userSpokenLanguageOverrideAllowed")).toBool(),
                &StandInTranscriptionManager::userSpokenLanguageOverrideAllowedChanged);
        if (report.contains(QStringLiteral("languages")))
            m_languageModel.updateLanguages(codes(report.value(QStringLiteral("languages"))));
        if (report.contains(QStringLiteral("allTranslationLanguages")))
            m_allTranslationLanguageModel.updateLanguages(codes(report.value(QStringLiteral("allTranslationLanguages"))));
        if (report.contains(QStringLiteral("translationLanguages")))
            m_translationLanguageModel.updateLanguages(codes(report.value(QStringLiteral("translationLanguages"))));
    }

    bool m_requestsHeld = false;
    bool m_userSpokenLanguageOverrideAllowed = false;
    QString m_roomSpokenLanguage;
    QString m_translationLanguage { QStringLiteral("-") };
    QString m_userSpokenLanguage;
    bool m_serviceAvailable = false;
    bool m_active = false;
    LanguageModel m_languageModel;
    LanguageProxyModel m_languageProxyModel;
    LanguageProxyModel m_languageProxyModelSorted;
    LanguageModel m_translationLanguageModel;
    LanguageProxyModel m_translationLanguageProxyModel;
    LanguageModel m_allTranslationLanguageModel;
    LanguageProxyModel m_allTranslationLanguageProxyModel;
    LanguageProxyModel m_allTranslationLanguageProxyModelSorted;
};

class StandInSystemUtilities : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool launchOnSystemStartup MEMBER m_launchOnSystemStartup NOTIFY launchOnSystemStartupChanged)
    Q_PROPERTY(bool screensaverSuppressed MEMBER m_screensaverSuppressed NOTIFY screensaverSuppressionChanged)

public:
    using StandIn::StandIn;

    // The answers are the object's dynamic properties "cameraAccess" (a
    // DeviceAccess value, not determined when unset) and "processTrusted",
    // which a test sets through TestHelper.setDynamicProperty.
    Q_INVOKABLE SystemUtilities::DeviceAccess getCameraAccess()
    {
        record(QStringLiteral("getCameraAccess"));
        return static_cast<SystemUtilities::DeviceAccess>(property("cameraAccess").toInt());
    }
    Q_INVOKABLE bool isProcessTrusted()
    {
        record(QStringLiteral("isProcessTrusted"));
        return property("processTrusted").toBool();
    }
    Q_INVOKABLE void openSystemAccessibilityList() { record(QStringLiteral("openSystemAccessibilityList")); }

    // Records the request and answers with the name a saved picture would have.
    Q_INVOKABLE QString takeScreenshot(QQuickWindow* window, const QString& customName = QString())
    {
        record(QStringLiteral("takeScreenshot"), {QVariant::fromValue(window), customName});
        return customName.isEmpty() ? QStringLiteral("screenshot.png") : QStringLiteral("screenshot_%1.png").arg(customName);
    }
    Q_INVOKABLE QString keyName(int key) const;

signals:
    void launchOnSystemStartupChanged(bool launch);
    void screensaverSuppressionChanged();
    // Emitted by the tests, as a screen lock would.
    void systemLockedChanged(bool locked);

private:
    bool m_launchOnSystemStartup = false;
    bool m_screensaverSuppressed = false;
};

class StandInAccessibilityManager : public StandIn {
    Q_OBJECT

public:
    using StandIn::StandIn;

public slots:
    void accessibilityAnnouncement(const QString& message, int delayMs = 0)
    {
        record(QStringLiteral("accessibilityAnnouncement"), {message, delayMs});
    }
};

class StandInFeatureManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool allowDownstreamCutOff MEMBER m_allowDownstreamCutOff NOTIFY allowDownstreamCutOffChanged)
    Q_PROPERTY(bool macScreenShareWithAudio MEMBER m_macScreenShareWithAudio NOTIFY macScreenShareWithAudioChanged)

public:
    using StandIn::StandIn;

signals:
    void allowDownstreamCutOffChanged(bool allowDownstreamCutOff);
    void macScreenShareWithAudioChanged();

private:
    bool m_allowDownstreamCutOff = false;
    bool m_macScreenShareWithAudio = false;
};

// The graphics driver's facts, as the tests set them.
class StandInGPUDetector : public StandIn {
    Q_OBJECT
    // Constant, as in the real class: a test sets "testGpuDriversInstalled"
    // through AppFixtures before it makes the view that reads it.
    Q_PROPERTY(bool gpuDriversInstalled READ gpuDriversInstalled CONSTANT)
    Q_PROPERTY(bool isGpuDriversOutdated MEMBER m_isGpuDriversOutdated)
    Q_PROPERTY(QString gpuName MEMBER m_gpuName)
    Q_PROPERTY(QString gpuVendor MEMBER m_gpuVendor)
    Q_PROPERTY(QString gpuDriver MEMBER m_gpuDriver)

public:
    using StandIn::StandIn;

    bool gpuDriversInstalled() const
    {
        const QVariant value = property("testGpuDriversInstalled");
        return !value.isValid() || value.toBool();
    }

private:
    bool m_isGpuDriversOutdated = false;
    QString m_gpuName = QStringLiteral("Test Renderer");
    QString m_gpuVendor = QStringLiteral("Test Vendor");
    QString m_gpuDriver = QStringLiteral("4.6 Test 1.0");
};

// The room toolbox without its service: real card and control models, which
// the tests fill through AppFixtures (as the service's updates would), and
// the actions the interface hands over, recorded.
class StandInToolboxManager : public StandIn {
    Q_OBJECT
    Q_PROPERTY(ToolboxCardModel* cardModel READ cardModel CONSTANT)
    Q_PROPERTY(ToolboxOptionModel* controlModel READ controlModel CONSTANT)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)

public:
    explicit StandInToolboxManager(QObject* parent = nullptr)
        : StandIn(parent)
        , m_cardModel(this)
        , m_controlModel(this)
    {
    }

    ToolboxCardModel* cardModel() { return &m_cardModel; }
    ToolboxOptionModel* controlModel() { return &m_controlModel; }

    // Recorded with the option (null included). After
    // AppFixtures.setToolboxLinksOpen(true) an external option's address also
    // goes where the manager sends it, so that its refusal of other schemes
    // shows through the interface (the test installs OpenedUrls first).
    Q_INVOKABLE void processAction(ToolboxOption* option)
    {
        record(QStringLiteral("processAction"), { QVariant::fromValue(option) });
        if (property("testOpensLinks").toBool() && option && option->external() && !option->url().isEmpty())
            ToolboxManager::openExternalAddress(option->url());
    }

signals:
    void enabledChanged(bool enabled);

private:
    ToolboxCardModel m_cardModel;
    ToolboxOptionModel m_controlModel;
    bool m_enabled = true;
};
