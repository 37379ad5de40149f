// The heart of the client's start-up and the QML-facing root of the core.
//
// AppCore creates every long-lived manager and model of the client in one
// fixed order, applies the start-up settings (rendering, verbosity, log level,
// language, platform environment, proxy, deploy channel), connects the
// managers to each other and finally hands the launch URL to the client
// service. QML reaches every manager and model through its properties.
//
// The members are declared in construction order: value members are destroyed
// in the reverse order, then the QObject base deletes the managers created on
// the heap in the order in which they were parented. Only one AppCore may live
// at a time (the camera access manager refuses a second instance).
#pragma once

#include "extension_server_manager.h"
#include "launch_url_handler.h"

#include "audio/audio_device_manager.h"
#include "backend/live_events_manager.h"
#include "capture/camera_access_manager.h"
#include "capture/media_backend_warmup.h"
#include "capture/video_device_manager.h"
#include "core/dyn_settings.h"
#include "core/shutdown_handler.h"
#include "directory/platform_env.h"
#include "directory/platform_manager.h"
#include "fileshare/file_share_manager.h"
#include "meetings/interpreter_manager.h"
#include "meetings/meeting_manager.h"
#include "meetings/toolbox_manager.h"
#include "meetings/transcription_manager.h"
#include "netcheck/proxy_manager.h"
#include "policy_manager.h"
#include "room/chat_language_model.h"
#include "room/chat_model.h"
#include "room/clone_users_provider.h"
#include "room/stream_manager.h"
#include "room/subroom_model.h"
#include "room/user_model.h"
#include "session/client_service.h"
#include "shell/app_info.h"
#include "shell/command_line_options.h"
#include "shell/crash_reporter.h"
#include "shell/deploy_channel.h"
#include "shell/deploy_channel_model.h"
#include "shell/feature_manager.h"
#include "shell/gpu_detector.h"
#include "shell/kelo_state_debug_tool.h"
#include "shell/library_initializer.h"
#include "shell/system_utilities.h"
#include "shell/wasm_idle_detector.h"
#include "shell/wasm_settings.h"
#include "transport/bandwidth_manager.h"
#include "video/video_thread_manager.h"

#include <QCoreApplication>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

struct PlatformInstance;

// Render backend names as the "RenderBackend" setting stores them, with the
// numbers of the graphics interfaces they stand for.
namespace RenderBackend {
struct Entry {
    const char* name;
    int rhiImplementation; // -1: no RHI implementation
    int graphicsApi;
};
// The empty name (the platform's default) first, then "vulkan", "metal",
// "opengl", "d3d11", "d3d12" and "software".
const std::vector<Entry>& entries();
// The entry whose name equals |text| ignoring case, or null.
const Entry* find(const QString& text);
} // namespace RenderBackend

// The deploy channel marker file |fileName| in the writable generic cache
// location; empty when that location has no writable path.
QString deployChannelMarkerPath(const QString& fileName);
// Stable and Beta always; Insider and Internal when their marker exists.
bool isDeployChannelAvailable(DeployChannel::Channel channel);
// Whether |text| is a language tag: letters, digits and hyphens, at most 35 characters.
bool isLanguageTag(const QString& text);

class AppCore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool devMode READ devMode WRITE setDevMode NOTIFY devModeChanged)
    Q_PROPERTY(bool verboseLogs READ verboseLogs WRITE setVerboseLogs NOTIFY verboseLogsChanged)
    Q_PROPERTY(DeployChannel::Channel deployChannel READ deployChannel WRITE setDeployChannel NOTIFY
            deployChannelChanged)
    Q_PROPERTY(bool welcomeAccepted READ welcomeAccepted WRITE setWelcomeAccepted NOTIFY welcomeAcceptedChanged)
    Q_PROPERTY(bool legacyBitBltMode READ legacyBitBltMode WRITE setLegacyBitBltMode NOTIFY legacyBitBltModeChanged)
    Q_PROPERTY(bool enableVsync READ enableVsync WRITE setEnableVsync NOTIFY enableVsyncChanged)
    Q_PROPERTY(ClientService* clientService READ clientService CONSTANT)
    Q_PROPERTY(SubroomModel* subroomModel READ subroomModel CONSTANT)
    Q_PROPERTY(UserModel* userModel READ userModel CONSTANT)
    Q_PROPERTY(ChatModel* chatModel READ chatModel CONSTANT)
    Q_PROPERTY(ChatLanguageModel* chatLanguageModel READ chatLanguageModel CONSTANT)
    Q_PROPERTY(ChatModel* directMessageModel READ directMessageModel CONSTANT)
    Q_PROPERTY(VideoDeviceManager* videoDeviceManager READ videoDeviceManager CONSTANT)
    Q_PROPERTY(AudioDeviceManager* audioDeviceManager READ audioDeviceManager CONSTANT)
    Q_PROPERTY(DynSettings* coreSettings READ coreSettings CONSTANT)
    Q_PROPERTY(AppInfo* appInfo READ appInfo CONSTANT)
    Q_PROPERTY(StreamManager* streamManager READ streamManager CONSTANT)
    Q_PROPERTY(TranscriptionManager* transcriptionManager READ transcriptionManager CONSTANT)
    Q_PROPERTY(ToolboxManager* toolboxManager READ toolboxManager CONSTANT)
    Q_PROPERTY(InterpreterManager* interpreterManager READ interpreterManager CONSTANT)
    Q_PROPERTY(MeetingManager* meetingManager READ meetingManager CONSTANT)
    Q_PROPERTY(PlatformManager* platformManager READ platformManager CONSTANT)
    Q_PROPERTY(WasmSettings* wasmSettings READ wasmSettings CONSTANT)
    Q_PROPERTY(WasmIdleDetector* wasmIdleDetector READ wasmIdleDetector CONSTANT)
    Q_PROPERTY(FileShareManager* fileShareManager READ fileShareManager CONSTANT)
    Q_PROPERTY(PolicyManager* policyManager READ policyManager CONSTANT)
    Q_PROPERTY(BandwidthManager* bandwidthManager READ bandwidthManager CONSTANT)
    Q_PROPERTY(QString bandwidthProfile READ bandwidthProfile WRITE setBandwidthProfile NOTIFY bandwidthProfileChanged)
    Q_PROPERTY(QString screenshareQualityOverride READ screenshareQualityOverride CONSTANT)
    Q_PROPERTY(ProxyManager* proxyManager READ proxyManager CONSTANT)
    Q_PROPERTY(ExtensionServerManager* extensionServerManager READ extensionServerManager CONSTANT)
    Q_PROPERTY(SystemUtilities* systemUtilities READ systemUtilities CONSTANT)
    Q_PROPERTY(bool quickSetupDisabled READ quickSetupDisabled CONSTANT)
    Q_PROPERTY(bool proxySettingsDisabled READ proxySettingsDisabled CONSTANT)
    Q_PROPERTY(bool leaveRoomDisabled READ leaveRoomDisabled CONSTANT)
    Q_PROPERTY(QString specialDeployChannel READ specialDeployChannel CONSTANT)
    Q_PROPERTY(QString username READ username CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)
    Q_PROPERTY(QString launchId READ launchId CONSTANT)
    Q_PROPERTY(FeatureManager* featureManager READ featureManager CONSTANT)
    Q_PROPERTY(KeloStateDebugTool* keloStateDebugTool READ keloStateDebugTool CONSTANT)
    Q_PROPERTY(CloneUsersProvider* cloneUsersProvider READ cloneUsersProvider CONSTANT)
    Q_PROPERTY(DeployChannelModel* deployChannelModel READ deployChannelModel CONSTANT)
    Q_PROPERTY(QString renderBackend READ renderBackend WRITE setRenderBackend NOTIFY renderBackendChanged)
    Q_PROPERTY(GPUDetector* gpuDetector READ gpuDetector CONSTANT)
    Q_PROPERTY(CrashReporter* crashReporter READ crashReporter CONSTANT)

public:
    enum ConfigFlag {
        // Load and install the translation of the user-interface language.
        InstallTranslation = 0x1,
    };
    Q_DECLARE_FLAGS(Config, ConfigFlag)

    // What the process hands in.
    struct Options {
        // The command line as the entry point parsed it; without one the
        // core parses QCoreApplication::arguments().
        std::optional<CommandLineOptions> commandLine;
        // How ClientService makes its gRPC channels; empty means real TLS channels.
        ClientService::ChannelFactory channelFactory;
        // How long the orderly shutdown may take before it lists what is outstanding.
        std::chrono::milliseconds shutdownTimeout = ShutdownRegistry::defaultTimeout;
        // The build's special deploy channel unless given here.
        std::optional<QString> specialDeployChannel;
        // Let startMediaBackendWarmup() start the media back end on a thread of its own (see MediaBackendWarmup).
        bool warmUpMediaBackend = false;
    };

    AppCore(QCoreApplication& app, Config config);
    AppCore(QCoreApplication& app, Config config, Options options);
    ~AppCore() override;

    // Asks the platform to open |url| outside the client. The client service's
    // exit URL comes here; the application object keeps it to web links.
    virtual void openExternalUrl(const QUrl& url) = 0;

    // On the Qt application object (installed during construction): the first
    // Quit event before the orderly shutdown has completed is consumed and
    // starts it, as do later ones (they only log); once the shutdown has
    // completed, Quit events pass, so the event loop ends. Every other event
    // passes.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Starts the media back end on a thread of its own (see MediaBackendWarmup)
    // when the options ask for that: once, and not after the orderly shutdown
    // has been asked for (a client on its way out has no use for it). The
    // application object calls it once the start is over, so that the back
    // end's libraries and plug-in scan do not compete with the start.
    void startMediaBackendWarmup();
    bool mediaBackendWarmupStarted() const { return m_mediaBackendWarmup != nullptr; }

    bool devMode() const { return m_devMode; }
    void setDevMode(bool on);
    bool verboseLogs() const { return m_verboseLogs; }
    void setVerboseLogs(bool verbose);
    DeployChannel::Channel deployChannel() const { return m_deployChannel; }
    void setDeployChannel(DeployChannel::Channel channel);
    bool welcomeAccepted() const;
    void setWelcomeAccepted(bool accepted);
    bool legacyBitBltMode() const;
    void setLegacyBitBltMode(bool on);
    bool enableVsync() const;
    void setEnableVsync(bool on);

    ClientService* clientService() const { return m_clientService; }
    SubroomModel* subroomModel() { return &m_subroomModel; }
    UserModel* userModel() { return &m_userModel; }
    ChatModel* chatModel() { return &m_chatModel; }
    ChatLanguageModel* chatLanguageModel() { return &m_chatLanguageModel; }
    ChatModel* directMessageModel() { return &m_directMessageModel; }
    VideoDeviceManager* videoDeviceManager() { return &m_videoDeviceManager; }
    AudioDeviceManager* audioDeviceManager() const { return m_audioDeviceManager; }
    DynSettings* coreSettings() const { return m_coreSettings.get(); }
    AppInfo* appInfo() { return &m_appInfo; }
    StreamManager* streamManager() { return &m_streamManager; }
    TranscriptionManager* transcriptionManager() const { return m_transcriptionManager; }
    ToolboxManager* toolboxManager() const { return m_toolboxManager; }
    InterpreterManager* interpreterManager() const { return m_interpreterManager; }
    MeetingManager* meetingManager() const { return m_meetingManager; }
    PlatformManager* platformManager() const { return m_platformManager; }
    WasmSettings* wasmSettings() const { return m_wasmSettings; }
    WasmIdleDetector* wasmIdleDetector() const { return m_wasmIdleDetector; }
    FileShareManager* fileShareManager() const { return m_fileShareManager; }
    PolicyManager* policyManager() { return &m_policyManager; }
    BandwidthManager* bandwidthManager() const { return m_bandwidthManager; }
    QString bandwidthProfile() const { return m_bandwidthProfile; }
    void setBandwidthProfile(const QString& profile);
    QString screenshareQualityOverride() const { return m_options->screenshareQuality; }
    ProxyManager* proxyManager() const { return m_proxyManager; }
    ExtensionServerManager* extensionServerManager() const { return m_extensionServerManager; }
    SystemUtilities* systemUtilities() const { return SystemUtilities::instance(); }
    bool quickSetupDisabled() const { return m_options->skipQuickSetup; }
    bool proxySettingsDisabled() const { return m_options->disableProxySettings; }
    bool leaveRoomDisabled() const { return m_options->disableLeaveRoom; }
    QString specialDeployChannel() const;
    // The automatic-login credentials of the command line; the login view
    // takes them as its initial texts. Never logged.
    QString username() const { return m_options->username; }
    QString password() const { return m_options->password; }
    QString launchId() const;
    FeatureManager* featureManager() const { return FeatureManager::instance(); }
    KeloStateDebugTool* keloStateDebugTool() const { return m_keloStateDebugTool; }
    CloneUsersProvider* cloneUsersProvider() const { return m_cloneUsersProvider; }
    DeployChannelModel* deployChannelModel() { return &m_deployChannelModel; }
    // The stored backend's name as the name list writes it; the empty name
    // (with a WARN) for a text the list does not know.
    QString renderBackend() const;
    // Stores the list's name for |backend| (the empty name for an unknown
    // text); takes effect at the next start.
    void setRenderBackend(const QString& backend);
    GPUDetector* gpuDetector() { return &m_gpuDetector; }
    CrashReporter* crashReporter() const { return CrashReporter::instance(); }

    const CommandLineOptions& options() const { return *m_options; }
    LaunchUrlHandler* launchUrlHandler() { return &m_launchUrlHandler; }
    ShutdownHandler* shutdownHandler() { return &m_shutdownHandler; }
    LiveEventsManager* liveEventsManager() const { return m_liveEventsManager; }
    VideoThreadManager* videoThreadManager() { return &m_videoThreadManager; }
    CameraAccessManager* cameraAccessManager() { return &m_cameraAccessManager; }
    QTranslator* translator() { return &m_translator; }
    // The current user-interface language code.
    QString language() const { return m_language; }
    // The language as the toolbox manager's locale: the language tag of the
    // code when the code is a tag, else empty.
    QString toolboxLocale() const;
    // Writes the Insider marker when the signed-in company is the maker's
    // internal one, then offers Insider when its marker exists.
    void createDeployChannelFile();

signals:
    void bandwidthProfileChanged(QString bandwidthProfile);
    void deployChannelChanged(DeployChannel::Channel deployChannel);
    void devModeChanged();
    void languageChanged();
    void verboseLogsChanged();
    void versionOutdated();
    void welcomeAcceptedChanged();
    void renderBackendChanged();
    void legacyBitBltModeChanged();
    void enableVsyncChanged();

public slots:
    // Starts the orderly shutdown of every manager and worker thread; the event
    // loop ends when it has completed. Every call logs "client shutdown
    // initiated"; only the first one starts the sequence, which cannot be
    // cancelled.
    void shutdown();
    // The orderly shutdown started later also awaits the end (destruction) of
    // |object|, an object of the main thread such as the interface's last
    // report in flight, which bounds its own life. Null is nothing to await;
    // after the shutdown's start the object is refused (and logged).
    void awaitBeforeExit(QObject* object);
    // Schedules, for after the application objects are gone (see
    // resetAndRestartIfNecessary in restart.h), the removal of every settings
    // file and a new instance of the client with this one's command line
    // (without launch URL and password; with the stored login kept when
    // "LoginCredentialsSaved" is on), then calls shutdown(). Also works while
    // a shutdown already runs.
    void resetSettings();
    // Emits versionOutdated() for ServiceError::VersionOutdated; every other
    // code is left to others.
    void checkServiceErrorCode(ServiceError::Code errorCode);
    // Nothing to do on this platform.
    void updateExtensionServerRoom();
    void logNetworkInfo();

private:
    // Runs platformInstanceInit on construction and platformInstanceCleanup
    // on destruction, at the member's place in the order.
    class PlatformSlot {
    public:
        PlatformSlot();
        ~PlatformSlot();
        PlatformSlot(const PlatformSlot&) = delete;
        PlatformSlot& operator=(const PlatformSlot&) = delete;

    private:
        PlatformInstance* m_instance = nullptr;
    };

    // Holds the one-core-per-process claim from before the first member to
    // after the last: a second core is refused before it builds anything, so
    // that the process-wide instances of the first core's managers stay as
    // they are.
    class InstanceGuard {
    public:
        InstanceGuard();
        ~InstanceGuard();
        InstanceGuard(const InstanceGuard&) = delete;
        InstanceGuard& operator=(const InstanceGuard&) = delete;
    };

    void applyVsyncSetting();
    void applyRenderBackend();
    void initLanguage(bool installTranslation);
    void applyLanguage(bool installTranslation);
    void installTranslator(const QString& language);
    void logHardwareInfo();
    void createManagers(const PlatformEnv& env);
    void createFileShareManager();
    void initProxyManager();
    void initNetworkInformation();
    // Connects the managers, the models and the client service to each other,
    // once, after all of them exist: the client service's room, token,
    // channel, connection and company changes reach every room- or
    // platform-scoped manager in a fixed order; the self user drives the
    // stream manager, the subroom, chat and transcription state; the live
    // events fan out as refresh requests; every error source reports to the
    // client service. On the way it pushes the current bandwidth mode and the
    // credentials-saving state. Receivers that are functions run only while
    // their context (the core or a setting) exists and read their values when
    // they run.
    void connectManagers();
    // The developer tool behind RUZAZU_CLONE_USERS: a clone users provider fed
    // from the participant model and wired to it and the client service.
    void createCloneUsersProvider();
    void initDeployChannel();
    Setting* coreSetting(QLatin1String key) const;

    InstanceGuard m_instanceGuard;
    LibraryInitializer m_libraryInitializer;
    // Last to go: a start still under way is waited for once everything else has ended.
    std::unique_ptr<MediaBackendWarmup> m_mediaBackendWarmup;
    bool m_warmUpMediaBackend = false;
    std::unique_ptr<CommandLineOptions> m_options;
    LaunchUrlHandler m_launchUrlHandler;
    bool m_verboseLogs = false;
    bool m_devMode = false;
    ShutdownHandler m_shutdownHandler;
    BandwidthManager* m_bandwidthManager = nullptr;
    QString m_bandwidthProfile;
    VideoThreadManager m_videoThreadManager;
    VideoDeviceManager m_videoDeviceManager;
    StreamManager m_streamManager;
    WasmSettings* m_wasmSettings = nullptr;
    WasmIdleDetector* m_wasmIdleDetector = nullptr;
    AudioDeviceManager* m_audioDeviceManager = nullptr;
    AppInfo m_appInfo;
    UserModel m_userModel;
    ChatLanguageModel m_chatLanguageModel;
    ChatModel m_chatModel;
    ChatModel m_directMessageModel;
    SubroomModel m_subroomModel;
    ClientService* m_clientService = nullptr;
    std::unique_ptr<DynSettings> m_coreSettings;
    ProxyManager* m_proxyManager = nullptr;
    ExtensionServerManager* m_extensionServerManager = nullptr;
    TranscriptionManager* m_transcriptionManager = nullptr;
    ToolboxManager* m_toolboxManager = nullptr;
    InterpreterManager* m_interpreterManager = nullptr;
    LiveEventsManager* m_liveEventsManager = nullptr;
    MeetingManager* m_meetingManager = nullptr;
    PlatformManager* m_platformManager = nullptr;
    PolicyManager m_policyManager;
    FileShareManager* m_fileShareManager = nullptr;
    KeloStateDebugTool* m_keloStateDebugTool = nullptr;
    CloneUsersProvider* m_cloneUsersProvider = nullptr;
    DeployChannelModel m_deployChannelModel;
    CameraAccessManager m_cameraAccessManager;
    PlatformSlot m_platformSlot;
    QString m_language;
    QTranslator m_translator;
    DeployChannel::Channel m_deployChannel = DeployChannel::Stable;
    GPUDetector m_gpuDetector;
    ClientService::ChannelFactory m_channelFactory;
    QString m_specialDeployChannel;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AppCore::Config)
