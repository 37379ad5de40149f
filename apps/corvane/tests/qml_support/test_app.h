// The application object of the interface's QML tests, registered as the
// singleton App of "ruzazu" 1.0 in place of the real one. Real core objects
// that need no network (the core settings in the test's own folder, the build
// facts, the bandwidth manager, the file-share manager with sharing off, and
// the participant, chat, directory room and meeting models filled from small
// JSON fixtures through their own slots) beside scriptable stand-ins
// (stand_ins.h) for the objects whose state a test forces. A change of the
// core setting "Language" installs that language's catalogue as the core
// does, and languageChangeMarker notifies.
#pragma once

#include "stand_ins.h"

#include "core/dyn_settings.h"
#include "app_fixtures.h"
#include "keys/global_key_listener.h"
#include "meetings/interpreter_manager.h"
#include "policy_manager.h"
#include "room/chat_model.h"
#include "room/clone_users_provider.h"
#include "room/notification_manager.h"
#include "room/subroom_model.h"
#include "room/user_model.h"
#include "shell/app_info.h"
#include "capture/video_device_manager.h"
#include "shell/crash_reporter.h"
#include "shell/deploy_channel_model.h"
#include "transport/bandwidth_manager.h"
#include "updater.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTranslator>
#include <memory>

class TestApp : public StandIn {
    Q_OBJECT
    Q_PROPERTY(bool devMode MEMBER m_devMode NOTIFY devModeChanged)
    // Written by the tests before they make a view, as the command line would give them.
    Q_PROPERTY(QString username MEMBER m_username)
    Q_PROPERTY(QString password MEMBER m_password)
    Q_PROPERTY(QString languageChangeMarker READ languageChangeMarker NOTIFY languageChanged)
    Q_PROPERTY(Updater::Status updateStatus MEMBER m_updateStatus NOTIFY updateStatusChanged)
    // Written by the welcome view; tests read it.
    Q_PROPERTY(bool welcomeAccepted MEMBER m_welcomeAccepted NOTIFY welcomeAcceptedChanged)
    Q_PROPERTY(DynSettings* coreSettings READ coreSettings CONSTANT)
    Q_PROPERTY(AppInfo* appInfo READ appInfo CONSTANT)
    Q_PROPERTY(BandwidthManager* bandwidthManager READ bandwidthManager CONSTANT)
    Q_PROPERTY(QString bandwidthProfile MEMBER m_bandwidthProfile NOTIFY bandwidthProfileChanged)
    // Empty: the command line overrides nothing.
    Q_PROPERTY(QString screenshareQualityOverride READ screenshareQualityOverride CONSTANT)
    Q_PROPERTY(UserModel* userModel READ userModel CONSTANT)
    Q_PROPERTY(ChatModel* chatModel READ chatModel CONSTANT)
    Q_PROPERTY(ChatModel* directMessageModel READ directMessageModel CONSTANT)
    Q_PROPERTY(NotificationManager* notificationManager READ notificationManager CONSTANT)
    Q_PROPERTY(InterpreterManager* interpreterManager READ interpreterManager CONSTANT)
    Q_PROPERTY(QString specialDeployChannel READ specialDeployChannel CONSTANT)
    Q_PROPERTY(PolicyManager* policyManager READ policyManager CONSTANT)
    // Constant, as in the real class: a test sets it before it makes the view.
    Q_PROPERTY(bool leaveRoomDisabled READ leaveRoomDisabled CONSTANT)
    // As in the delivered build: the feature access decides who may capture.
    Q_PROPERTY(bool isStageCaptureAvailable READ isStageCaptureAvailable CONSTANT)
    // The deploy channels as the core lists them (every channel), the chosen
    // one, and whether this run updates itself: constant, as in the real
    // class; no, unless AppFixtures.setUpdatesAllowed() says otherwise before
    // the view that reads it is made.
    Q_PROPERTY(DeployChannel::Channel deployChannel MEMBER m_deployChannel NOTIFY deployChannelChanged)
    Q_PROPERTY(DeployChannelModel* deployChannelModel READ deployChannelModel CONSTANT)
    Q_PROPERTY(bool updatesAllowed READ updatesAllowed CONSTANT)
    // A real reporter of the test's data folder; AppFixtures.readCrashReport()
    // puts a new one in its place, and tests may set null.
    Q_PROPERTY(CrashReporter* crashReporter MEMBER m_crashReporter)
    Q_PROPERTY(StandInGPUDetector* gpuDetector READ gpuDetector CONSTANT)
    // Empty: the build's collector and site, as in the product's runs.
    Q_PROPERTY(QString analyticsEndpoint READ analyticsEndpoint CONSTANT)
    Q_PROPERTY(QString analyticsSiteId READ analyticsSiteId CONSTANT)
    Q_PROPERTY(bool requiresLicenseNoteFFmpeg READ requiresLicenseNoteFFmpeg CONSTANT)
    Q_PROPERTY(StandInAppState* appState READ appState CONSTANT)
    Q_PROPERTY(StandInClientService* clientService READ clientService CONSTANT)
    Q_PROPERTY(StandInProxyManager* proxyManager READ proxyManager CONSTANT)
    Q_PROPERTY(StandInPlatformManager* platformManager READ platformManager CONSTANT)
    Q_PROPERTY(StandInMeetingManager* meetingManager READ meetingManager CONSTANT)
    Q_PROPERTY(StandInAudioDeviceManager* audioDeviceManager READ audioDeviceManager CONSTANT)
    Q_PROPERTY(VideoDeviceManager* videoDeviceManager READ videoDeviceManager CONSTANT)
    Q_PROPERTY(StandInStreamManager* streamManager READ streamManager CONSTANT)
    Q_PROPERTY(StandInTranscriptionManager* transcriptionManager READ transcriptionManager CONSTANT)
    Q_PROPERTY(StandInFileShareManager* fileShareManager READ fileShareManager CONSTANT)
    Q_PROPERTY(StandInSystemUtilities* systemUtilities READ systemUtilities CONSTANT)
    Q_PROPERTY(StandInAccessibilityManager* accessibilityManager READ accessibilityManager CONSTANT)
    Q_PROPERTY(StandInFeatureManager* featureManager READ featureManager CONSTANT)
    Q_PROPERTY(SubroomModel* subroomModel READ subroomModel CONSTANT)
    Q_PROPERTY(CloneUsersProvider* cloneUsersProvider READ cloneUsersProvider CONSTANT)
    // The real one: tests read the settings object the interface hands over.
    Q_PROPERTY(MLBackgroundFilterSettingsManager* mlBackgroundFilterSettingsManager READ
            mlBackgroundFilterSettingsManager CONSTANT)
    Q_PROPERTY(StandInToolboxManager* toolboxManager READ toolboxManager CONSTANT)
    // The graphics and logging switches, kept here only: the tests read what the rows wrote.
    Q_PROPERTY(QString renderBackend MEMBER m_renderBackend NOTIFY renderBackendChanged)
    Q_PROPERTY(bool enableVsync MEMBER m_enableVsync NOTIFY enableVsyncChanged)
    Q_PROPERTY(bool legacyBitBltMode MEMBER m_legacyBitBltMode NOTIFY legacyBitBltModeChanged)
    Q_PROPERTY(bool verboseLogs MEMBER m_verboseLogs NOTIFY verboseLogsChanged)

public:
    // Reads the fixtures participants.json, chat.json, rooms.json and meetings.json of |fixtureFolder|
    // (empty: none) and installs the English catalogue.
    explicit TestApp(const QString& fixtureFolder, QObject* parent = nullptr);
    ~TestApp() override;

    // Registers the one TestApp of the process as the singleton App of "ruzazu" 1.0.
    static void registerSingleton(TestApp* app);

    QString languageChangeMarker() const { return {}; }
    DynSettings* coreSettings() const { return m_coreSettings.get(); }
    AppInfo* appInfo() { return &m_appInfo; }
    BandwidthManager* bandwidthManager() { return &m_bandwidthManager; }
    UserModel* userModel() { return &m_userModel; }
    ChatModel* chatModel() { return &m_chatModel; }
    ChatModel* directMessageModel() { return &m_directMessageModel; }
    NotificationManager* notificationManager() { return &m_notificationManager; }
    InterpreterManager* interpreterManager() { return &m_interpreterManager; }
    // Empty, as in the delivered build, unless AppFixtures.setSpecialDeployChannel() says otherwise.
    QString specialDeployChannel() const { return testSpecialDeployChannel(); }
    // A reading of testPolicyDirectory(), made anew when that changed.
    PolicyManager* policyManager();
    // False, as without the command line's switch, unless AppFixtures.setLeaveRoomDisabled() says otherwise.
    bool leaveRoomDisabled() const { return testLeaveRoomDisabled(); }
    bool isStageCaptureAvailable() const { return true; }
    bool updatesAllowed() const { return testUpdatesAllowed(); }
    DeployChannelModel* deployChannelModel() { return &m_deployChannelModel; }
    StandInGPUDetector* gpuDetector() { return &m_gpuDetector; }
    QString analyticsEndpoint() const { return {}; }
    QString analyticsSiteId() const { return {}; }
    // As in the delivered build.
    bool requiresLicenseNoteFFmpeg() const { return true; }
    // What a test set (AppFixtures.setScreenshareQualityOverride), else none.
    QString screenshareQualityOverride() const { return property("testScreenshareQualityOverride").toString(); }
    StandInAppState* appState() { return &m_appState; }
    StandInClientService* clientService() { return &m_clientService; }
    StandInProxyManager* proxyManager() { return &m_proxyManager; }
    StandInPlatformManager* platformManager() { return &m_platformManager; }
    StandInMeetingManager* meetingManager() { return &m_meetingManager; }
    // Null while AppFixtures.setAudioDeviceManagerMissing(true) holds.
    StandInAudioDeviceManager* audioDeviceManager()
    {
        return testAudioDeviceManagerMissing() ? nullptr : &m_audioDeviceManager;
    }
    VideoDeviceManager* videoDeviceManager() { return m_videoDeviceManager.get(); }
    StandInStreamManager* streamManager() { return &m_streamManager; }
    // Null while AppFixtures.setTranscriptionManagerMissing(true) holds.
    StandInTranscriptionManager* transcriptionManager()
    {
        return testTranscriptionManagerMissing() ? nullptr : &m_transcriptionManager;
    }
    StandInFileShareManager* fileShareManager() { return &m_fileShareManager; }
    StandInSystemUtilities* systemUtilities() { return &m_systemUtilities; }
    StandInAccessibilityManager* accessibilityManager() { return &m_accessibilityManager; }
    StandInFeatureManager* featureManager() { return &m_featureManager; }
    SubroomModel* subroomModel() { return &m_subroomModel; }
    CloneUsersProvider* cloneUsersProvider() { return &m_cloneUsersProvider; }
    MLBackgroundFilterSettingsManager* mlBackgroundFilterSettingsManager() { return &m_backgroundFilterSettings; }
    StandInToolboxManager* toolboxManager() { return &m_toolboxManager; }

    // As the application does: |tooltip| draws the attached tooltips of its
    // engine's items; null gives the toolkit's own back.
    Q_INVOKABLE void registerTooltipInstance(QObject* tooltip);
    // As the application does: the joined room's attendance list to the
    // clipboard; false (and logged) without a joined room.
    Q_INVOKABLE bool copyAttendanceListToClipboard(Subroom* subroom = nullptr);
    // Recorded only: the tests read which keys the interface asked for.
    Q_INVOKABLE void simulateKeyEvent(int key) { record(QStringLiteral("simulateKeyEvent"), { key }); }
    // Recorded: the installer is never started here.
    Q_INVOKABLE void startUpdateProcess() { record(QStringLiteral("startUpdateProcess")); }
    // Recorded: no file manager is started here.
    Q_INVOKABLE void openLogFolder() { record(QStringLiteral("openLogFolder")); }
    // Recorded: the tests read which host the pictures' credential is for.
    Q_INVOKABLE void setNewsFeedStagingCredential(const QString& host, const QString& secret)
    {
        record(QStringLiteral("setNewsFeedStagingCredential"), { host, secret });
    }

public slots:
    // Recorded; the test decides what a shutdown means.
    void shutdown() { record(QStringLiteral("shutdown")); }
    // Recorded with the object (null included), which the test may watch.
    void awaitBeforeExit(QObject* object) { record(QStringLiteral("awaitBeforeExit"), { QVariant::fromValue(object) }); }
    // Recorded; the tests set the update status that follows.
    void stopUpdater() { record(QStringLiteral("stopUpdater")); }
    void skipUpdate() { record(QStringLiteral("skipUpdate")); }
    // Recorded: nothing is reset and nothing restarts here.
    void resetSettings() { record(QStringLiteral("resetSettings")); }

signals:
    void devModeChanged();
    void windowTitleChanged(QString title);
    void languageChanged();
    void updateStatusChanged();
    void updateDownloadProgress(int percent);
    void welcomeAcceptedChanged();
    void backgroundRestricted();
    void bandwidthProfileChanged(QString bandwidthProfile);
    void deployChannelChanged(DeployChannel::Channel deployChannel);
    // Emitted by the tests, as the application does for each warning of the program.
    void qmlWarning(QString message);
    void renderBackendChanged();
    void enableVsyncChanged();
    void legacyBitBltModeChanged();
    void verboseLogsChanged();

private:
    void loadFixtures(const QString& folder);
    void applyLanguage();

    bool m_devMode = false;
    // Every reading handed out lives as long as the App.
    PolicyManager* m_policyManager = nullptr;
    QString m_policyDirectory;
    QString m_username;
    QString m_password;
    QString m_bandwidthProfile = QStringLiteral("default.webcam");
    QPointer<QQmlEngine> m_tooltipEngine;
    Updater::Status m_updateStatus = Updater::NoUpdateAvailable;
    bool m_welcomeAccepted = false;
    std::unique_ptr<DynSettings> m_coreSettings;
    QTranslator m_translator;
    AppInfo m_appInfo { nullptr };
    BandwidthManager m_bandwidthManager;
    UserModel m_userModel;
    ChatModel m_chatModel { &m_userModel };
    ChatModel m_directMessageModel { &m_userModel };
    NotificationManager m_notificationManager;
    InterpreterManager m_interpreterManager { &m_userModel };
    StandInAppState m_appState;
    StandInClientService m_clientService;
    StandInProxyManager m_proxyManager;
    StandInPlatformManager m_platformManager;
    StandInMeetingManager m_meetingManager { m_platformManager.roomModel() };
    StandInAudioDeviceManager m_audioDeviceManager;
    std::unique_ptr<VideoDeviceManager> m_videoDeviceManager;
    StandInStreamManager m_streamManager;
    StandInTranscriptionManager m_transcriptionManager;
    StandInFileShareManager m_fileShareManager;
    // The process's global key listener (push-to-talk), on the taps that
    // AppFixtures drives.
    // With CORVANE_TEST_GLOBAL_KEYS=x11 in the environment, on the system's
    // own taps instead, which XTest keys reach under Xvfb.
    GlobalKeyListener m_keyListener { qEnvironmentVariable("CORVANE_TEST_GLOBAL_KEYS") == QLatin1String("x11")
            ? KeyEventTap::Factory(&KeyEventTap::createDefault)
            : testKeyTaps().factory() };
    StandInSystemUtilities m_systemUtilities;
    StandInAccessibilityManager m_accessibilityManager;
    StandInFeatureManager m_featureManager;
    SubroomModel m_subroomModel;
    CloneUsersProvider m_cloneUsersProvider { &m_userModel };
    DeployChannel::Channel m_deployChannel = DeployChannel::Stable;
    DeployChannelModel m_deployChannelModel;
    CrashReporter* m_crashReporter = nullptr;
    StandInGPUDetector m_gpuDetector;
    MLBackgroundFilterSettingsManager m_backgroundFilterSettings;
    StandInToolboxManager m_toolboxManager;
    QString m_renderBackend;
    bool m_enableVsync = true;
    bool m_legacyBitBltMode = false;
    bool m_verboseLogs = false;
};
