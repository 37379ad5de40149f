/*
 * Builds the core object that holds the client's settings, models and managers, and links them by
 * signals so that session data from the client service reaches each manager. The construction
 * order carries meaning: settings come first because rendering, logging, language and the platform
 * environment are read from them, then the managers are created, then connected, and only then are
 * the deploy channel and the launch URL sent through those connections. Setters such as
 * setEnableVsync do nothing for an unchanged value and otherwise store it and emit a signal. A
 * quit event is held back by the event filter and starts an orderly shutdown, whose completion
 * quits the application.
 */
#include "app_core.h"

#include "restart.h"
#include "session_inputs.h"

#include "audio/bass_device_manager.h"
#include "backend/backend_permissions.h"
#include "buildinfo.h"
#include "core/setting.h"
#include "flog.h"
#include "libkelo.h"
#include "netcheck/port_checker.h"
#include "platform.h"
#include "room/user.h"
#include "session/credentials_manager.h"
#include "shell/build_env.h"
#include "shell/core_settings.h"
#include "shell/translator_helper.h"
#include "sysinfo.h"
#include "transport/media_server_list_handler.h"
#include "utils.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkInformation>
#include <QOffscreenSurface>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QThread>
#include <QVulkanInstance>
#include <QtGui/private/qrhi_p.h>
#include <QtGui/private/qrhigles2_p.h>
#include <QtGui/private/qrhivulkan_p.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

flog::field objField() { return flog::makeField("obj", "AppCore"); }

// Qt 6.4 has no Direct3D 12 backend; these are the numbers later versions use.
constexpr int rhiImplementationD3D12 = 5;
constexpr int graphicsApiDirect3D12 = 8;

const QString insiderMarker = QStringLiteral("corvane.insider");
const QString internalMarker = QStringLiteral("corvane.internal");
const QString internalCompanyId = QStringLiteral("tessaro-internal");

// A channel without a marker gives an empty name. Joined to the cache directory, an empty name
// would stand for the directory itself, so isDeployChannelAvailable asks only for Insider and
// Internal.
QString markerFileName(DeployChannel::Channel channel)
{
    switch (channel) {
    case DeployChannel::Insider:
        return insiderMarker;
    case DeployChannel::Internal:
        return internalMarker;
    default:
        return QString();
    }
}

} // namespace

// ---- render backend names and deploy channel markers ------------------------

namespace RenderBackend {

// Each row ties the name kept in the settings to a QRhi implementation and a scene graph API, with
// -1 where there is none. The first row, with the empty name, stands for the platform's default:
// it lets find tell "no choice made" from an unknown name, which gives null.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> list {
        { "", -1, -1 },
        { "vulkan", QRhi::Vulkan, QSGRendererInterface::Vulkan },
        { "metal", QRhi::Metal, QSGRendererInterface::Metal },
        { "opengl", QRhi::OpenGLES2, QSGRendererInterface::OpenGL },
        { "d3d11", QRhi::D3D11, QSGRendererInterface::Direct3D11 },
        { "d3d12", rhiImplementationD3D12, graphicsApiDirect3D12 },
        { "software", -1, QSGRendererInterface::Software },
    };
    return list;
}

// The result points into the static table, so it stays valid for the rest of the run and must not
// be deleted. Case is ignored, and callers go on with the entry's own name: "OpenGL" finds the row
// "opengl".
const Entry* find(const QString& text)
{
    for (const Entry& entry : entries()) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace RenderBackend

// The generic cache location is shared by the user's applications, so the path does not depend on
// this application's name. An empty result means that no such location is known, and callers must
// test for it before using the path.
QString deployChannelMarkerPath(const QString& fileName)
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (location.isEmpty())
        return QString();
    return QDir(location).absoluteFilePath(fileName);
}

// Stable and Beta need no marker. The other two are looked up on disk at every call, which is why
// createDeployChannelFile can create a marker and ask again in the same run. A value outside the
// four cases counts as not available.
bool isDeployChannelAvailable(DeployChannel::Channel channel)
{
    switch (channel) {
    case DeployChannel::Stable:
    case DeployChannel::Beta:
        return true;
    case DeployChannel::Insider:
    case DeployChannel::Internal: {
        const QString path = deployChannelMarkerPath(markerFileName(channel));
        return !path.isEmpty() && QFileInfo::exists(path);
    }
    }
    return false;
}

// Accepts 1 to 35 ASCII letters, digits and hyphens: "de-DE" passes, while an empty text, "de_DE"
// and anything with a slash fail. Only the characters and the length are tested, not whether such
// a language exists.
bool isLanguageTag(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z0-9-]{1,35}$"));
    return tag.match(text).hasMatch();
}

// ---- construction -----------------------------------------------------------

namespace {
// Atomic, so that of two threads creating a core at the same moment only one can turn the flag
// from false to true.
std::atomic<bool> coreExists { false };
} // namespace

// When the exchange fails the constructor throws, so this guard's destructor never runs and the
// flag of the core that already exists stays set.
AppCore::InstanceGuard::InstanceGuard()
{
    bool expected = false;
    if (!coreExists.compare_exchange_strong(expected, true))
        throw FLOG_EXCEPTION("there's already an instance of AppCore");
}

// Clearing the flag lets the same process create another core once this one is gone.
AppCore::InstanceGuard::~InstanceGuard() { coreExists = false; }

// The pair ties the platform's setup and cleanup to the lifetime of one object, so the cleanup
// also runs when an exception unwinds the object that holds the slot.
AppCore::PlatformSlot::PlatformSlot() { platformInstanceInit(m_instance); }

AppCore::PlatformSlot::~PlatformSlot() { platformInstanceCleanup(m_instance); }

AppCore::AppCore(QCoreApplication& app, Config config)
    : AppCore(app, config, Options())
{
}

// C++ initialises members in the order the class declares them, not in the order of this list. The
// declarations must therefore keep m_options ahead of m_launchUrlHandler, which gets a reference
// to the parsed options, and m_shutdownHandler ahead of every member that takes its registry.
// Options that were left out fall back to the process's own arguments and to the special deploy
// channel of the build.
AppCore::AppCore(QCoreApplication& app, Config config, Options options)
    : QObject(nullptr)
    , m_warmUpMediaBackend(options.warmUpMediaBackend)
    , m_options(std::make_unique<CommandLineOptions>(
          options.commandLine ? *options.commandLine : CommandLineOptions(QCoreApplication::arguments())))
    , m_launchUrlHandler(*m_options, this)
    , m_shutdownHandler(this, options.shutdownTimeout)
    , m_bandwidthProfile(QStringLiteral("default.webcam"))
    , m_videoThreadManager(m_shutdownHandler.registry(), this)
    , m_videoDeviceManager(this)
    , m_streamManager(*m_shutdownHandler.registry(), this)
    , m_wasmSettings(WasmSettings::instance())
    , m_wasmIdleDetector(WasmIdleDetector::instance())
    , m_appInfo(this)
    , m_userModel(this, m_shutdownHandler.registry())
    , m_chatLanguageModel(this)
    , m_chatModel(&m_userModel, this)
    , m_directMessageModel(&m_userModel, this)
    , m_subroomModel(this)
    , m_policyManager(QString(), nullptr)
    , m_deployChannelModel(this)
    , m_cameraAccessManager(m_shutdownHandler.registry(), this)
    , m_gpuDetector(nullptr)
    , m_channelFactory(std::move(options.channelFactory))
    , m_specialDeployChannel(options.specialDeployChannel.value_or(buildinfo::specialDeployChannel()))
{
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
    libkelo::registerAllTypes();

    // The crash reporter gets the present values by hand, because the connection below reports
    // only later changes of the legacy mode.
    CrashReporter::instance()->setGpuInfo(m_gpuDetector.gpuInfo());
    CrashReporter::instance()->setLegacyMode(m_videoDeviceManager.enableLegacyMode());
    // 1
    connect(&m_videoDeviceManager, &VideoDeviceManager::enableLegacyModeChanged, CrashReporter::instance(),
        &CrashReporter::setLegacyMode);

    // A filter on the application object sees the events of all objects on the main thread, so
    // eventFilter runs very often and has to stay cheap.
    app.installEventFilter(this);

    // Both switches are global and are set before the settings are created below, so that the
    // bypass is already in force by then.
    if (m_options->bypassSettings)
        DynSettings::setGlobalBypassSettings(true);
    if (m_options->skipPortCheck)
        PortChecker::setEnabled(false);

    // The member is written directly, without the setter's signal: nobody can be connected to the
    // core yet.
    if (!m_options->bandwidthProfile.isEmpty())
        m_bandwidthProfile = m_options->bandwidthProfile;

    // Before this line coreSetting gives null and its readers would use their fallbacks, so every
    // step that reads a setting has to come after it.
    m_coreSettings = createCoreSettings();

    applyVsyncSetting();
    applyRenderBackend();

    if (m_options->verbose)
        setVerboseLogs(true);

    FLOG_INFO << "application launching" << objField() << flog::makeField("launchId", utils::launchId())
              << flog::makeField("traceId", utils::traceId()) << flog::makeField("timeZone", utils::timeZoneName())
              << flog::makeField("git", buildinfo::gitDescribe())
              << flog::makeField("buildEnv", buildEnvName(AppInfo::buildEnv()));

    const Setting* verboseSetting = coreSetting(CoreSettingKeys::VerboseLog);
    // Either source is enough: a stored true wins over an option that was not given, and the
    // option decides when the stored value is false or missing.
    setVerboseLogs(verboseSetting && verboseSetting->value().toBool() ? true : m_options->verbose);

    // An explicit level has to come after the calls of setVerboseLogs, which set the logger to
    // DEBU or INFO themselves and would replace it. A later change of the verbose switch still
    // does so.
    if (!m_options->logLevel.isEmpty()) {
        std::string name = m_options->logLevel.toStdString();
        const flog::level level = flog::levelFromName(name, flog::globalLogger.minimumLevel());
        // Written before the level changes, since a stricter level would drop this line.
        FLOG_INFO << "changing minimum log severity from commandline"
                  << flog::makeField("severity", flog::levelName(level));
        flog::globalLogger.setLevel(level);
    }

    // The language is settled before the managers exist, because createManagers asks
    // toolboxLocale, which reads m_language.
    initLanguage(config.testFlag(InstallTranslation));

    if (m_options->autoAcceptWelcome)
        setWelcomeAccepted(true);

    logHardwareInfo();

    const Setting* envSetting = coreSetting(CoreSettingKeys::PlatformEnvironment);
    const QString storedEnv = envSetting ? envSetting->value().toString() : QString();
    // A stored name that is empty or unknown gives way to the build's default environment. The
    // setting itself is not corrected here; it is written when the client service reports a
    // change.
    const QString envName
        = PlatformEnv::isValidEnvironmentName(storedEnv) ? storedEnv : buildinfo::defaultPlatformEnvironment();
    createManagers(PlatformEnv(envName));

    initProxyManager();

    // 13
    connect(&m_shutdownHandler, &ShutdownHandler::shutdownCompleted, &app, &QCoreApplication::quit);

    m_bandwidthManager = new BandwidthManager(false, BandwidthManager::Normal, this);

    initNetworkInformation();

    connectManagers();
    // The developer hooks exist in builds with developer tools only.
    if (KeloStateDebugTool::availableInThisBuild()) {
        m_keloStateDebugTool = new KeloStateDebugTool(
            m_options->uiFuzzerActionCount, m_options->uiFuzzerQuitAfterCompletion, this);
        // The interface's fuzzer runs in developer mode only: a run asked for on
        // the command line starts the client in it. Writes are still ignored, so
        // the interface can switch it neither on nor off.
        m_devMode = m_options->uiFuzzerActionCount > 0;
    }
    if (utils::envFlag("RUZAZU_CLONE_USERS"))
        createCloneUsersProvider();

    // This has to follow connectManagers: setDeployChannel announces the channel by a signal, and
    // the client service learns of it only through the connection made there.
    initDeployChannel();

    // The URL was taken from the options before any connection existed, so it is handed over once
    // by hand. It comes last so that whatever the service emits in response finds its receivers in
    // place.
    m_clientService->setServiceUrl(m_launchUrlHandler.url());
}

AppCore::~AppCore()
{
    // The members are destroyed after this body, while the managers created
    // on the heap still live: nothing they emit then may reach the core's own
    // receivers (among them the derived class's openExternalUrl, gone already),
    // and no event reaches the filter, which reads the shutdown handler.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // Naming the core as receiver also removes the lambdas that were connected with it as their
    // context, such as the one that stores the platform environment.
    if (m_clientService)
        disconnect(m_clientService, nullptr, this, nullptr);
    disconnect(&m_userModel, nullptr, this, nullptr);
    // The other direction: this cuts everything that listens to the core's own signals, for
    // instance the language proxy models.
    disconnect(this, nullptr, nullptr, nullptr);
}

// Gives null as long as the settings have not been created, so callers test the result and choose
// their own fallback: enableVsync then reads as on, legacyBitBltMode as off. The setting is not
// the caller's to delete.
Setting* AppCore::coreSetting(QLatin1String key) const
{
    return m_coreSettings ? m_coreSettings->setting(key) : nullptr;
}

void AppCore::logHardwareInfo()
{
    FLOG_INFO << "starting hardware info logging" << objField();
    operatingSystemInfo();
    BassDeviceManager::logDevices();
    // The graphics card is read through offscreen surfaces, which Qt allows
    // only on the main thread: it runs at the first turn of the event loop so
    // that it does not hold up the start.
    QMetaObject::invokeMethod(
        this,
        [] {
            // The core is the context of this queued call, so Qt drops it if the core is destroyed
            // before the event loop turns. The completion line therefore follows whatever the rest
            // of the constructor logs.
            videoCardInfo();
            FLOG_INFO << "completed hardware info logging" << objField();
        },
        Qt::QueuedConnection);
    logSystemProxyInfoAsync();
    platformStartupHook();
    registerApplicationIdentity(buildinfo::applicationName());
}

// The managers get the core as their parent, which deletes them only after the core's members are
// gone. The order counts in two places: the meeting manager needs the platform manager's room
// model, and createFileShareManager connects to the client service, so it is called last.
void AppCore::createManagers(const PlatformEnv& env)
{
    ShutdownRegistry* registry = m_shutdownHandler.registry();
    m_audioDeviceManager = new AudioDeviceManager(registry, this);
    m_transcriptionManager = new TranscriptionManager(registry, this);
    m_toolboxManager = new ToolboxManager(registry, this);
    m_interpreterManager = new InterpreterManager(&m_userModel, this);
    m_liveEventsManager = new LiveEventsManager(registry, this);
    m_platformManager = new PlatformManager(registry, this);
    m_meetingManager = new MeetingManager(registry, m_platformManager->roomModel(), this);
    m_clientService = new ClientService(registry, env, &m_userModel,
        getCredentialsPersistorCreateFunc(m_options->credentialsPersistor), this, m_channelFactory);

    // 3
    connect(m_clientService, &ClientService::platformEnvChanged, this, [this] {
        // Storing the environment's name makes a switch last: the constructor reads it at the next
        // start and creates the managers for it.
        if (Setting* setting = coreSetting(CoreSettingKeys::PlatformEnvironment))
            setting->setValue(PlatformEnv::environmentName(m_clientService->platformEnv().environment()));
    });

    // Set by hand because initLanguage has already emitted languageChanged, before this manager
    // existed and before anything was connected to that signal.
    m_toolboxManager->setLocale(toolboxLocale());

    createFileShareManager();
}

// Needs m_clientService, whose signals and permissions object it connects to. As these connections
// are made before those of connectManagers, the file share manager is the first of the managers
// wired in this file to hear of a new channel, token or room.
void AppCore::createFileShareManager()
{
    m_fileShareManager
        = new FileShareManager(&m_subroomModel, m_shutdownHandler.registry(), m_policyManager.fileShareDisabled(), this);
    // 4 to 8
    connect(&m_userModel, &UserModel::selfChanged, m_fileShareManager, &FileShareManager::setSelfUser);
    connect(m_clientService, &ClientService::grpcChannelChanged, m_fileShareManager, &FileShareManager::setChannel);
    connect(m_clientService, &ClientService::joinTokenChanged, m_fileShareManager, &FileShareManager::setToken);
    connect(m_clientService, &ClientService::roomIdChanged, m_fileShareManager, &FileShareManager::setRoomId);
    connect(m_clientService->backendPermissions(), &BackendPermissions::roomAdminChanged, m_fileShareManager,
        &FileShareManager::setBackendRoomAdmin);
}

// Reads the four proxy settings once and gives them to the new manager. Missing settings mean
// automatic detection, an empty host, port 0 and no preference for proxy connections.
void AppCore::initProxyManager()
{
    const Setting* modeSetting = coreSetting(CoreSettingKeys::ProxyMode);
    const Setting* hostSetting = coreSetting(CoreSettingKeys::ProxyManualHostname);
    const Setting* portSetting = coreSetting(CoreSettingKeys::ProxyManualPort);
    const Setting* preferSetting = coreSetting(CoreSettingKeys::ProxyPreferProxyConnections);
    const ProxyManager::Mode mode = ProxyManager::modeFromName(
        modeSetting ? modeSetting->value().toString() : QString(), ProxyManager::AutoDetectMode);
    const QString host = hostSetting ? hostSetting->value().toString() : QString();
    const int port = portSetting ? portSetting->value().toInt() : 0;
    const bool prefer = preferSetting && preferSetting->value().toBool();

    ProxySettingsCallbacks callbacks;
    // The values are captured by copy, so the callback does not touch the settings object and
    // returns the state of the start however late it is called.
    callbacks.loadSettings = [mode, host, port, prefer] { return std::make_tuple(mode, host, port, prefer); };
    m_proxyManager = new ProxyManager(m_shutdownHandler.registry(),
        getCredentialsPersistorCreateFunc(m_options->credentialsPersistor), callbacks, true, this);
    // With the manager disabled nothing is connected, so the stored proxy settings are left as
    // they are.
    if (!m_proxyManager->enabled())
        return;

    // 9 to 12: each writes the manager's current value, not the signal's argument.
    DynSettings* settings = m_coreSettings.get();
    ProxyManager* manager = m_proxyManager;
    // The settings object is the context of these lambdas, so the connections end when it is
    // destroyed. The proxy manager outlives it during destruction and could otherwise still call
    // coreSetting.
    connect(m_proxyManager, &ProxyManager::modeChanged, settings, [this, manager] {
        if (Setting* setting = coreSetting(CoreSettingKeys::ProxyMode))
            setting->setValue(ProxyManager::modeName(manager->mode()));
    });
    connect(m_proxyManager, &ProxyManager::manualHostnameChanged, settings, [this, manager] {
        if (Setting* setting = coreSetting(CoreSettingKeys::ProxyManualHostname))
            setting->setValue(manager->manualHostname());
    });
    connect(m_proxyManager, &ProxyManager::manualPortChanged, settings, [this, manager] {
        if (Setting* setting = coreSetting(CoreSettingKeys::ProxyManualPort))
            setting->setValue(manager->manualPort());
    });
    connect(m_proxyManager, &ProxyManager::preferProxyConnectionsChanged, settings, [this, manager] {
        if (Setting* setting = coreSetting(CoreSettingKeys::ProxyPreferProxyConnections))
            setting->setValue(manager->preferProxyConnections());
    });
}

namespace {

// Qt's default network information backend on Linux is NetworkManager's, on
// the system bus. Loading any backend first loads every backend plugin (the
// GLib one brings GIO and its libraries along), so the load is left out where
// it cannot succeed: no system bus, or no NetworkManager on it.
bool defaultNetworkInformationBackendCanAnswer()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    // Without a connection there is no interface object to ask, hence the null test below. The
    // interface belongs to the connection and is not deleted here.
    const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    // The call waits for the bus to answer, and a failed call converts to false, so an error
    // counts as "not there". Only a service that is running is registered; one that is merely
    // installed is not.
    return names && names->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager"));
}

} // namespace

void AppCore::initNetworkInformation()
{
    if (defaultNetworkInformationBackendCanAnswer())
        QNetworkInformation::loadDefaultBackend();
    // The instance is null while no backend is loaded. In that case nothing is connected and the
    // network state is not logged.
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    // 14 to 17
    connect(info, &QNetworkInformation::reachabilityChanged, this, &AppCore::logNetworkInfo);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &AppCore::logNetworkInfo);
    connect(info, &QNetworkInformation::isMeteredChanged, this, &AppCore::logNetworkInfo);
    connect(info, &QNetworkInformation::isBehindCaptivePortalChanged, this, &AppCore::logNetworkInfo);
    // The signals report changes only, so the state at the start is logged once by hand.
    logNetworkInfo();
}

// All managers must exist by now, since their pointers are used without a test. Qt calls the
// direct receivers of one signal in the order in which they were connected, so moving a line can
// change who hears of an event first; the numbers in the comments keep track of that order.
void AppCore::connectManagers()
{
    ClientService* service = m_clientService;
    MediaServerListHandler* serverLists = m_streamManager.mediaServerListHandler();

    // Client controller, bandwidth, launch URL and deploy channel.
    // 18, then the current mode once
    connect(m_bandwidthManager, &BandwidthManager::bandwidthSavingModeChanged, service,
        &ClientService::setBandwidthMode);
    service->setBandwidthMode(m_bandwidthManager->bandwidthSavingMode());
    // 19 (and 77: the proxy's only receiver, so its place among the others does not matter)
    connectSessionInputs(&m_launchUrlHandler, m_proxyManager, service);
    // 20: the channel held when it runs
    connect(this, &AppCore::deployChannelChanged, this, [this] { m_clientService->setDeployChannel(m_deployChannel); });

    // Media.
    // 21 to 27
    connect(serverLists, &MediaServerListHandler::requestLists, service, &ClientService::requestMediaServerLists);
    // This closes a loop: the handler's requestLists goes to the service, and the lists the
    // service publishes come back to the handler here.
    connect(service, &ClientService::mediaServerListsUpdated, serverLists, &MediaServerListHandler::setLists);
    connect(service, &ClientService::connectedChanged, serverLists, &MediaServerListHandler::setEnabled);
    connect(service, &ClientService::roomIdChanged, &m_streamManager, &StreamManager::roomIdChanged);
    connect(service, &ClientService::joinTokenChanged, &m_streamManager, &StreamManager::setJoinToken);
    connect(service, &ClientService::requestUpstreamAccessKeyChange, &m_streamManager,
        &StreamManager::requestUpstreamAccessKeyChange);
    // Errors of the streams, the live events and the meetings all end in this one slot of the
    // client service, so a new manager with service errors belongs there too.
    connect(&m_streamManager, &StreamManager::serviceError, service, &ClientService::onServiceError);

    // Chat, subrooms and errors.
    // 28 to 34
    connect(service, &ClientService::newChatMsg, &m_chatModel, &ChatModel::addChatMsg);
    // The direct messages use the slot of ChatModel, but only m_chatModel is connected to the
    // language list, so languages found in direct messages do not reach it.
    connect(service, &ClientService::newDirectMsg, &m_directMessageModel, &ChatModel::addChatMsg);
    connect(&m_chatModel, &ChatModel::newLanguage, &m_chatLanguageModel, &ChatLanguageModel::addLanguage);
    connect(service, &ClientService::serviceDisconnected, &m_chatLanguageModel, &ChatLanguageModel::clearLanguages);
    connect(service, &ClientService::errorCodeChanged, this, &AppCore::checkServiceErrorCode);
    // The subrooms last as long as the connection: all are deleted when it ends, and the static
    // ones are set up again when the next one stands.
    connect(service, &ClientService::serviceDisconnected, &m_subroomModel, &SubroomModel::deleteAllSubrooms);
    connect(service, &ClientService::serviceConnected, &m_subroomModel, &SubroomModel::initializeStaticSubrooms);

    // The self user.
    // 35 to 39
    connect(&m_userModel, &UserModel::selfChanged, &m_streamManager, &StreamManager::setSelfUser);
    // When the self user changes subroom, the chat languages are cleared first, then the subroom
    // model is moved, and only after that do the service and the streams learn of it.
    connect(&m_userModel, &UserModel::selfSubroomIdChanged, &m_chatLanguageModel, &ChatLanguageModel::clearLanguages);
    connect(&m_userModel, &UserModel::selfSubroomIdChanged, &m_subroomModel, &SubroomModel::setCurrentSubroomId);
    connect(&m_userModel, &UserModel::selfSubroomIdChanged, service, &ClientService::setSubroomId);
    connect(&m_userModel, &UserModel::selfSubroomIdChanged, &m_streamManager, &StreamManager::subroomIdChanged);
    // 40: the id of the user it receives, empty for none
    connect(&m_userModel, &UserModel::selfChanged, this,
        [this](User* user) { m_transcriptionManager->setSelfUserId(user ? user->id() : QString()); });
    // 41, 42
    connect(service, &ClientService::subroomUpdate, &m_subroomModel, &SubroomModel::subroomUpdate);
    connect(service, &ClientService::subroomDelete, &m_subroomModel, &SubroomModel::subroomDelete);

    // Room-scoped managers.
    // 43 to 46
    connect(service, &ClientService::grpcChannelChanged, m_transcriptionManager, &TranscriptionManager::setChannel);
    connect(service, &ClientService::joinTokenChanged, m_transcriptionManager, &TranscriptionManager::setToken);
    connect(service, &ClientService::roomIdChanged, m_transcriptionManager, &TranscriptionManager::setRoomId);
    connect(service, &ClientService::connectedChanged, m_transcriptionManager, &TranscriptionManager::setEnabled);
    // 47 to 49
    connect(service, &ClientService::grpcChannelChanged, m_toolboxManager, &ToolboxManager::setChannel);
    connect(service, &ClientService::joinTokenChanged, m_toolboxManager, &ToolboxManager::setToken);
    connect(service, &ClientService::roomIdChanged, m_toolboxManager, &ToolboxManager::setRoomId);
    // 50 to 53
    connect(service, &ClientService::connectedChanged, m_liveEventsManager, &LiveEventsManager::setEnabled);
    // The four values come from four different signals, so the order in which they reach the
    // manager follows the service's emissions, not the order of these lines.
    connect(service, &ClientService::roomIdChanged, m_liveEventsManager, &LiveEventsManager::setRoomId);
    connect(service, &ClientService::joinTokenChanged, m_liveEventsManager, &LiveEventsManager::setToken);
    connect(service, &ClientService::grpcChannelChanged, m_liveEventsManager, &LiveEventsManager::setChannel);

    // Live events fan out.
    // 54 to 59
    connect(m_liveEventsManager, &LiveEventsManager::transcriptionSettingsChanged, m_transcriptionManager,
        &TranscriptionManager::requestRefresh);
    // A live event only says that something changed; the manager it concerns is then told to fetch
    // or refresh its own data.
    connect(m_liveEventsManager, &LiveEventsManager::toolboxChanged, m_toolboxManager, &ToolboxManager::requestRefresh);
    connect(m_liveEventsManager, &LiveEventsManager::fileShareChanged, m_fileShareManager,
        &FileShareManager::forceRefresh);
    connect(m_liveEventsManager, &LiveEventsManager::serviceConnectedChanged, m_toolboxManager,
        &ToolboxManager::liveServiceConnectedChanged);
    connect(m_liveEventsManager, &LiveEventsManager::serviceConnectedChanged, m_transcriptionManager,
        &TranscriptionManager::liveServiceConnectedChanged);
    connect(m_liveEventsManager, &LiveEventsManager::serviceConnectedChanged, m_fileShareManager,
        &FileShareManager::liveServiceConnectedChanged);
    // 60
    connect(m_liveEventsManager, &LiveEventsManager::serviceError, service, &ClientService::onServiceError);

    // Language.
    // 61, 62
    connect(this, &AppCore::languageChanged, m_transcriptionManager->translationLanguageProxyModel(),
        &QSortFilterProxyModel::invalidate);
    // Invalidating makes a proxy model filter and sort its rows again, which is needed because
    // language names can sort differently in another interface language.
    connect(this, &AppCore::languageChanged, m_transcriptionManager->languageProxyModel(),
        &QSortFilterProxyModel::invalidate);
    // 63: the language that applyLanguage has just stored
    connect(this, &AppCore::languageChanged, this, [this] { m_toolboxManager->setLocale(toolboxLocale()); });

    // Platform directory, company and meetings.
    // 64 to 69
    connect(service, &ClientService::loginTokenChanged, m_platformManager, &PlatformManager::setToken);
    connect(service, &ClientService::platformChannelChanged, m_platformManager, &PlatformManager::setChannel);
    connect(service, &ClientService::loggedInSelfUserIdChanged, m_platformManager, &PlatformManager::setSelfUserId);
    connect(service, &ClientService::roomIdChanged, m_platformManager, &PlatformManager::setCurrentRoomId);
    // Entries cached under one company are not carried over to the next.
    connect(service, &ClientService::companyIdChanged, m_platformManager, &PlatformManager::clearCache);
    // The way back for the login token handed over above: when the platform manager reports an
    // authentication error, the service that supplied the token is told.
    connect(m_platformManager, &PlatformManager::authenticationError, service, &ClientService::tokenError);
    // 70
    connect(service, &ClientService::companyIdChanged, this, [this] { createDeployChannelFile(); });
    // 71 to 74
    connect(service, &ClientService::loginTokenChanged, m_meetingManager, &MeetingManager::tokenChanged);
    connect(service, &ClientService::platformChannelChanged, m_meetingManager, &MeetingManager::channelChanged);
    connect(service, &ClientService::companyIdChanged, m_meetingManager, &MeetingManager::companyIdChanged);
    connect(m_meetingManager, &MeetingManager::serviceError, service, &ClientService::onServiceError);

    // Exit URL and credentials.
    // 75
    connect(service, &ClientService::visitExitUrl, this, &AppCore::openExternalUrl);
    // The saving state first, so that the credentials manager starts in it; then 76.
    if (CredentialsManager* credentials = service->credentialsManager()) {
        // A forced state is written to the setting itself, so it is what later reads of the
        // setting see as well.
        Setting* saved = coreSetting(CoreSettingKeys::LoginCredentialsSaved);
        if (saved && m_options->forceLoginCredentialsSaved)
            saved->setValue(true);
        // Without the setting the manager starts as "not saved". The state is set before the
        // connection below, so this first value is not written back.
        credentials->setCredentialsSaved(saved && saved->value().toBool());
        if (saved) {
            // The setting is both the receiver and the captured pointer, so the connection ends
            // with it and the lambda can never run on a deleted setting.
            connect(credentials, &CredentialsManager::credentialsSavedChanged, saved,
                [saved](bool on) { saved->setValue(on); });
        }
    }
}

void AppCore::createCloneUsersProvider()
{
    m_cloneUsersProvider = new CloneUsersProvider(&m_userModel, this);
    FLOG_WARNING << "clone users provider enabled (developer tool)" << objField();
    connect(&m_userModel, &UserModel::modifyCloneUserPermissionFlag, m_cloneUsersProvider,
        &CloneUsersProvider::modifyUserPermissionFlag);
    connect(m_clientService, &ClientService::requestMoveUsersToLobby, m_cloneUsersProvider,
        &CloneUsersProvider::onRequestMoveUsersToLobby);
    // The provider answers through the ordinary slots of the user model, so clones are added,
    // changed and removed there by the same code as other users.
    connect(m_cloneUsersProvider, &CloneUsersProvider::userUpdate, &m_userModel, &UserModel::userUpdate);
    connect(m_cloneUsersProvider, &CloneUsersProvider::userRemoved, &m_userModel, &UserModel::userLeft);
    connect(m_clientService, &ClientService::connectedChanged, m_cloneUsersProvider, &CloneUsersProvider::setConnected);
    // The provider may be created after the service's last change of state, so it gets the present
    // one by hand.
    m_cloneUsersProvider->setConnected(m_clientService->connected());
}

// ---- deploy channels --------------------------------------------------------

void AppCore::initDeployChannel()
{
    for (DeployChannel::Channel channel : DeployChannelModel::allChannels()) {
        if (isDeployChannelAvailable(channel))
            m_deployChannelModel.addDeployChannel(channel);
    }
    const Setting* setting = coreSetting(CoreSettingKeys::DeployChannel);
    const DeployChannel::Channel stored
        = DeployChannelModel::channelFromName(setting ? setting->value().toString() : QString());
    // A stored channel can lose its marker between two runs; the client then falls back to Stable.
    // For example, a stored Insider without its marker file starts as Stable.
    setDeployChannel(isDeployChannelAvailable(stored) ? stored : DeployChannel::Stable);
}

// Availability is not tested here, so the caller has to do it first, as initDeployChannel does.
// The same channel again neither writes the setting nor emits the signal.
void AppCore::setDeployChannel(DeployChannel::Channel channel)
{
    if (channel == m_deployChannel)
        return;
    // The member has to change before the signal goes out, because the lambda that informs the
    // client service reads the member and not the signal's argument.
    m_deployChannel = channel;
    const QString name = DeployChannelModel::channelName(channel);
    FLOG_INFO << "deploy channel" << objField() << flog::makeField("channelStr", name);
    if (Setting* setting = coreSetting(CoreSettingKeys::DeployChannel))
        setting->setValue(name);
    emit deployChannelChanged(channel);
}

// Runs whenever the company changes and acts for one company only. It creates the Insider marker,
// which makes that channel available now and at later starts; the Internal marker is only ever
// looked for, not created.
void AppCore::createDeployChannelFile()
{
    if (!m_clientService || m_clientService->companyId() != internalCompanyId)
        return;
    const QString path = deployChannelMarkerPath(insiderMarker);
    if (!path.isEmpty()) {
        const QString directory = QFileInfo(path).absolutePath();
        // mkpath also succeeds when the directory is already there, so this branch means a real
        // failure.
        if (!QDir().mkpath(directory)) {
            FLOG_ERROR << "failed to create cache directory for deploy channel file"
                       << flog::makeField("path", utils::scrubUserName(directory));
        } else {
            // Only the marker's existence counts: it is created when nothing is
            // at the path, and whatever is there already (a file, a link) is
            // left as it is.
            const QByteArray native = QFile::encodeName(path);
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ::close(fd);
            } else if (errno != EEXIST) {
                // EEXIST is left out above because it is the usual result once an earlier run has
                // created the marker.
                FLOG_ERROR << "failed to create createDeployChannelFile for channel"
                           << flog::makeField("filePath", utils::scrubUserName(path))
                           << flog::makeField("channel", "Insider")
                           << flog::makeField("error", std::strerror(errno));
            }
        }
    }
    // The disk is asked again instead of trusting the result above, so a marker from an earlier
    // run counts too. The model can thus be given a channel that initDeployChannel has already
    // added.
    if (isDeployChannelAvailable(DeployChannel::Insider))
        m_deployChannelModel.addDeployChannel(DeployChannel::Insider);
}

// ---- rendering ---------------------------------------------------------------

bool AppCore::enableVsync() const
{
    // A missing setting counts as on, so vertical sync is turned off only by an explicit false.
    const Setting* setting = coreSetting(CoreSettingKeys::EnableVsync);
    return !setting || setting->value().toBool();
}

void AppCore::setEnableVsync(bool on)
{
    Setting* setting = coreSetting(CoreSettingKeys::EnableVsync);
    if (!setting || setting->value().toBool() == on)
        return;
    setting->setValue(on);
    // Applied after the value is stored, because applyVsyncSetting reads it back from the setting.
    applyVsyncSetting();
    emit enableVsyncChanged();
}

void AppCore::applyVsyncSetting()
{
    const bool enabled = enableVsync();
    // Qt's GLX and EGL paths read the variable; once set it stays for the run.
    if (!enabled)
        qputenv("QSG_NO_VSYNC", "1");
    FLOG_INFO << "vsync" << objField() << flog::makeField("enabled", enabled);
}

bool AppCore::legacyBitBltMode() const
{
    const Setting* setting = coreSetting(CoreSettingKeys::LegacyBitBltMode);
    return setting && setting->value().toBool();
}

void AppCore::setLegacyBitBltMode(bool on)
{
    Setting* setting = coreSetting(CoreSettingKeys::LegacyBitBltMode);
    if (!setting || setting->value().toBool() == on)
        return;
    setting->setValue(on);
    emit legacyBitBltModeChanged();
}

// Gives the table's spelling or an empty text, which means the platform's default: a stored
// "Vulkan" reads as "vulkan", an unknown name as empty. The unknown name stays in the setting, and
// each call logs the warning again.
QString AppCore::renderBackend() const
{
    const Setting* setting = coreSetting(CoreSettingKeys::RenderBackend);
    if (!setting)
        return QString();
    const QString stored = setting->value().toString();
    if (const RenderBackend::Entry* entry = RenderBackend::find(stored))
        return QString::fromLatin1(entry->name);
    FLOG_WARNING << "invalid render backend from setting value. Will use default for platform." << objField()
                 << flog::makeField("value", stored);
    return QString();
}

// Stores the choice for a later start; the running scene graph is not touched, as only the
// constructor applies a backend. Unknown names count as the default, so a choice that cannot be
// used is never stored.
void AppCore::setRenderBackend(const QString& backend)
{
    const RenderBackend::Entry* entry = RenderBackend::find(backend);
    const QString name = entry ? QString::fromLatin1(entry->name) : QString();
    if (name == renderBackend())
        return;
    if (Setting* setting = coreSetting(CoreSettingKeys::RenderBackend))
        setting->setValue(name);
    emit renderBackendChanged();
}

// Overrides Qt's own choice only when the user picked a backend handled here and a probe shows
// that it works. In all other cases it returns without a change, so a bad setting cannot keep the
// client from starting with the default.
void AppCore::applyRenderBackend()
{
    FLOG_INFO << m_gpuDetector.gpuInfo() << objField();
    const QString backend = renderBackend();
    if (backend.isEmpty())
        return;
    // Never null at this point: a text that is not empty comes from renderBackend, which returns
    // only names taken from the table.
    const RenderBackend::Entry* entry = RenderBackend::find(backend);
    // The table knows more names than this method handles: "metal" or "software" are valid
    // settings, yet they end here with an error line and the default backend.
    const bool handled = backend == QLatin1String("opengl") || backend == QLatin1String("vulkan");
    if (!handled) {
        FLOG_ERROR << (backend + QStringLiteral(" render backend not implemented, use default")) << objField()
                   << flog::makeField("backend", backend);
        return;
    }

    FLOG_INFO << "probing user selected render backend" << objField() << flog::makeField("backend", backend)
              << flog::makeField("rhiImpl", entry->rhiImplementation);
    bool available = false;
    if (backend == QLatin1String("opengl")) {
        QRhiGles2InitParams params;
        // The parameters keep a plain pointer to the surface, so this owner has to live until the
        // probe is done.
        std::unique_ptr<QOffscreenSurface> fallback(QRhiGles2InitParams::newFallbackSurface());
        params.fallbackSurface = fallback.get();
        available = QRhi::probe(QRhi::OpenGLES2, &params);
    } else {
        // The instance serves the probe only and is destroyed with this block. If it cannot be
        // created, for instance because Vulkan is missing, the backend stays marked as not
        // available.
        QVulkanInstance instance;
        if (instance.create()) {
            QRhiVulkanInitParams params;
            params.inst = &instance;
            available = QRhi::probe(QRhi::Vulkan, &params);
        }
    }

    if (!available) {
        FLOG_ERROR << "user selected render backend is not available! falling back to default backend."
                   << objField() << flog::makeField("backend", backend);
        return;
    }
    FLOG_INFO << "apply user selected render backend" << objField() << flog::makeField("backend", backend)
              << flog::makeField("rhiImpl", entry->rhiImplementation)
              << flog::makeField("qsgApi", entry->graphicsApi);
    // Qt honours this call only before the first QQuickWindow is created, which is why the
    // constructor does it so early.
    QQuickWindow::setGraphicsApi(static_cast<QSGRendererInterface::GraphicsApi>(entry->graphicsApi));
}

// ---- language ----------------------------------------------------------------

void AppCore::initLanguage(bool installTranslation)
{
    Setting* setting = coreSetting(CoreSettingKeys::Language);
    if (!setting)
        return;
    // The system language is stored before the connection is made, so this first write does not
    // run applyLanguage in addition to the direct call below.
    if (setting->value().toString().isEmpty())
        setting->setValue(utils::systemLanguage());
    // 2
    connect(setting, &Setting::valueChanged, this, [this, installTranslation] { applyLanguage(installTranslation); });
    applyLanguage(installTranslation);
}

// The order matters to receivers of the signal: the member is set and the translator installed
// first, so they read the new code and get texts in the new language.
void AppCore::applyLanguage(bool installTranslation)
{
    const Setting* setting = coreSetting(CoreSettingKeys::Language);
    m_language = setting ? setting->value().toString() : QString();
    if (installTranslation)
        installTranslator(m_language);
    emit languageChanged();
}

void AppCore::installTranslator(const QString& language)
{
    // Only resource names are tried: a code with slashes or dots names no
    // resource and so falls back to English.
    const QString fileName = QStringLiteral(":/corvane-%1").arg(language);
    // QTranslator::load adds the ".qm" suffix itself and also tries shorter names cut at "_" or
    // ".", so "de_AT" can still find the resource for "de". English is loaded only when none of
    // them exists.
    if (!m_translator.load(fileName)) {
        FLOG_DEBUG << "could not load language file" << objField() << flog::makeField("language file", fileName);
        (void)m_translator.load(QStringLiteral(":/corvane-en"));
    }
    TranslatorHelper::installTranslator(&m_translator);
}

QString AppCore::toolboxLocale() const
{
    // The code is tested before QLocale sees it, because QLocale turns unknown text into some
    // locale instead of failing. An empty result means that no usable language is set.
    return isLanguageTag(m_language) ? utils::languageTag(QLocale(m_language)) : QString();
}

// ---- switches ----------------------------------------------------------------

void AppCore::setVerboseLogs(bool verbose)
{
    // A special deploy channel forces verbose logs: a call with false is turned into true, and the
    // value is not stored, so the user's own setting survives the run.
    const bool special = !m_specialDeployChannel.isEmpty();
    if (special)
        verbose = true;
    if (verbose == m_verboseLogs)
        return;
    m_verboseLogs = verbose;
    flog::globalLogger.setLevel(verbose ? flog::DEBU : flog::INFO);
    FLOG_INFO << "verbose logging changed" << objField()
              << flog::makeField("verbose", verbose ? "enabled" : "disable");
    if (!special) {
        if (Setting* setting = coreSetting(CoreSettingKeys::VerboseLog))
            setting->setValue(verbose);
    }
    emit verboseLogsChanged();
}

void AppCore::setDevMode(bool on)
{
    // Developer mode cannot be switched in this client: it is off, unless a build
    // with developer tools was started for a fuzzer run (see the constructor).
    (void)on;
}

// Only an integer 1 counts as accepted; a stored true or the text "1" does not, although both
// would convert to 1.
bool AppCore::welcomeAccepted() const
{
    const Setting* setting = coreSetting(CoreSettingKeys::AcceptedWelcome);
    return setting && setting->value().userType() == QMetaType::Int && setting->value().toInt() == 1;
}

void AppCore::setWelcomeAccepted(bool accepted)
{
    Setting* setting = coreSetting(CoreSettingKeys::AcceptedWelcome);
    if (!setting)
        return;
    const QVariant stored = setting->value();
    bool isInt = false;
    const int current = stored.toInt(&isInt);
    // The type is compared along with the value. A stored text "1" converts to 1 but is not an
    // integer, so it is written again as one, and welcomeAccepted then reads it as accepted.
    if (isInt && stored.userType() == QMetaType::Int && current == (accepted ? 1 : 0))
        return;
    setting->setValue(accepted ? 1 : 0);
    emit welcomeAcceptedChanged();
}

// The profile is kept in memory only: it starts from the command line or the built-in default and
// is not written to a setting.
void AppCore::setBandwidthProfile(const QString& profile)
{
    if (profile == m_bandwidthProfile)
        return;
    m_bandwidthProfile = profile;
    emit bandwidthProfileChanged(profile);
}

QString AppCore::specialDeployChannel() const { return m_specialDeployChannel; }

QString AppCore::launchId() const { return QString::fromStdString(utils::launchId()); }

// ---- slots -------------------------------------------------------------------

bool AppCore::eventFilter(QObject* watched, QEvent* event)
{
    // Until the shutdown has completed, a quit event is swallowed and starts the shutdown instead;
    // further ones end in the early return of shutdown. Once it has completed, the event passes
    // and the application can end.
    if (event->type() == QEvent::Quit && !m_shutdownHandler.registry()->rootMonitor()->isShutdownCompleted()) {
        event->ignore();
        shutdown();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AppCore::startMediaBackendWarmup()
{
    // Starts at most once, and not when the option is off or a shutdown has been requested, since
    // the work would then hold up the exit for nothing.
    if (!m_warmUpMediaBackend || m_mediaBackendWarmup
        || m_shutdownHandler.registry()->rootMonitor()->isShutdownRequested())
        return;
    FLOG_DEBUG << "starting the media back end" << objField();
    m_mediaBackendWarmup = std::make_unique<MediaBackendWarmup>();
}

void AppCore::shutdown()
{
    // Asks for "requested", not "completed" as the event filter does: a second call during a
    // running shutdown is logged but must not start it again.
    const bool alreadyQuitting = m_shutdownHandler.registry()->rootMonitor()->isShutdownRequested();
    FLOG_INFO << "client shutdown initiated" << objField() << flog::makeField("already_quitting", alreadyQuitting);
    if (alreadyQuitting)
        return;
    m_shutdownHandler.shutdown();
}

void AppCore::awaitBeforeExit(QObject* object)
{
    if (!object)
        return;
    // (The monitor throws for an object of another thread; no caller may end up there.)
    if (object->thread() != thread()) {
        FLOG_WARNING << "not awaited at exit: the object lives on another thread" << objField()
                     << flog::makeField("object", object);
        return;
    }
    m_shutdownHandler.registry()->rootMonitor()->addObject(object);
}

// No setting is changed in this method. It builds the arguments of the next start from those of
// this process and from whether login credentials are saved, schedules the restart and then shuts
// down.
void AppCore::resetSettings()
{
    const Setting* saved = coreSetting(CoreSettingKeys::LoginCredentialsSaved);
    // The first argument is the program itself and is cut off below, as the restart gets the
    // executable's path separately.
    const QStringList arguments
        = argumentsForRestart(QCoreApplication::arguments(), saved && saved->value().toBool());
    // The file the kernel started, not the first argument as given: the working
    // directory may have changed since, and a bare name would be looked up in PATH.
    scheduleRestart(QCoreApplication::applicationFilePath(), arguments.mid(1));
    FLOG_INFO << "app restart is scheduled after shutdown" << objField();
    // Comes after the scheduling, so the restart is already registered when the shutdown runs. If
    // one is under way, this call returns early and the restart stays scheduled.
    shutdown();
}

void AppCore::checkServiceErrorCode(ServiceError::Code errorCode)
{
    if (errorCode == ServiceError::VersionOutdated)
        emit versionOutdated();
}

void AppCore::updateExtensionServerRoom() { }

// Serves four signals with different arguments and takes none of them: it reads all four values
// anew, so each line in the log is a full picture.
void AppCore::logNetworkInfo()
{
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    FLOG_INFO << "network connection" << flog::makeField("reachability", info->reachability())
              << flog::makeField("transportMedium", info->transportMedium())
              << flog::makeField("isMetered", info->isMetered())
              << flog::makeField("isBehindCaptivePortal", info->isBehindCaptivePortal());
}
