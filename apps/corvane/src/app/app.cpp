#include "app.h"
#include "network_access_factory.h"

#include "error/error.h"
#include "update_policy.h"

#include "audio/communication_device_model.h"
#include "buildinfo.h"
#include "core/qml_registration.h"
#include "core/setting.h"
#include "directory/room_model.h"
#include "flog.h"
#include "qml_modules.h"
#include "shell/core_settings.h"
#include "shell_types/shell_types.h"
#include "stagecapture/media_encoder.h"
#include "utilities/app_utilities.h"
#include "utils.h"
#include "zentra.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <atomic>

namespace {

App* s_instance = nullptr;

flog::field objField() { return flog::makeField("obj", "App()"); }

// What the log may say of a URL that is not opened: its scheme, half its
// host, nothing of its path or query.
QString maskedUrl(const QUrl& url)
{
    QString text = url.scheme() + QLatin1Char(':');
    if (!url.host().isEmpty())
        text += QStringLiteral("//") + utils::maskHost(url.host());
    return text + QStringLiteral("/...");
}

} // namespace

QUrl App::defaultMainDocument() { return QUrl(QStringLiteral("qrc:/qt/qml/Corvane/Main.qml")); }

QString App::defaultManifestUrlTemplate()
{
    return update_policy::manifestUrlTemplate(buildinfo::organizationDomain());
}

App* App::instance() { return s_instance; }

App::App(QApplication& application)
    : App(application, Options())
{
}

App::App(QApplication& application, Options options)
    : AppCore(application, AppCore::InstallTranslation, std::move(options.core))
    , m_options(std::move(options))
    , m_notificationManager(this)
    , m_backgroundFilterSettings(this)
    , m_engine(this)
{
    if (s_instance)
        throw FLOG_EXCEPTION("there's already an instance of App");
    s_instance = this;

    try {
        registerShellTypes();

        connect(&application, &QGuiApplication::commitDataRequest, this, &AppCore::shutdown);
        connect(this, &AppCore::deployChannelChanged, this, &App::stopUpdater);
        connect(this, &AppCore::versionOutdated, this, &App::checkUpdates);

        QGuiApplication::setQuitOnLastWindowClosed(false);

        m_accessibilityManager = new AccessibilityManager(this);
        m_screenOrientationManager = new ScreenOrientationManager(this);

        loadUI();
        connectCommunicationDeviceAutoConnect();

        // FFmpeg's messages go into the log once the encoder library is open.
        stagecapture::routeEncoderLogging(verboseLogs() ? 0 : 1);
    } catch (...) {
        // The destructor's body does not run for an object whose constructor
        // throws: the claim on the process goes here, and the services that
        // already run on their threads end in order before the core goes.
        s_instance = nullptr;
        endAfterFailedStart();
        throw;
    }
}

void App::endAfterFailedStart()
{
    ShutdownRegistry* registry = shutdownHandler()->registry();
    QEventLoop loop;
    connect(shutdownHandler(), &ShutdownHandler::shutdownCompleted, &loop, &QEventLoop::quit);
    shutdown();
    if (!registry->rootMonitor()->isShutdownCompleted())
        loop.exec();
}

App::~App()
{
    // Whatever is still being made asynchronously is finished first, and from
    // here on everything is made at once: an engine that goes while a creation
    // is in progress leaves that creation's objects behind, and hiding the
    // windows or deleting the documents below may still start a loader.
    // (Bounded, as a guard: a creation that never ends must not hold the exit.)
    std::atomic<bool> carryOn{true};
    m_incubationController.incubateWhile(&carryOn, 10000);
    m_engine.setIncubationController(nullptr);
    s_instance = nullptr;

    disconnect(&m_updaterThread, nullptr, this, nullptr);
    if (m_updater)
        m_updater->deleteLater();
    m_updaterThread.quit();
    m_updaterThread.wait();

    FLOG_DEBUG << "destroying app" << objField();
    // The engine's windows stop being drawn before the engine deletes them: the
    // threaded render loop lets a window go only in QQuickWindow's destructor,
    // after the destructors of its subclasses (ZentraWindow's) have begun, while
    // the render thread may still be calling the window's virtual functions.
    // Hiding it waits for the render thread to let it go.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (quickWindow && quickWindow->isVisible() && qmlEngine(quickWindow) == &m_engine)
            quickWindow->hide();
    }
    // The members go in the reverse order of their declaration: the engine
    // first, then the filter settings, the key listener, the updater thread and
    // the notification manager; then the core, whose QObject base deletes the
    // state machine and the shell managers.
}

namespace {

// Outlives the engine, which keeps only a pointer to it.
TransferTimeoutNetworkAccessManagerFactory& networkAccessFactory()
{
    static TransferTimeoutNetworkAccessManagerFactory factory;
    return factory;
}

} // namespace

void App::loadUI()
{
    zentra::initialize();

    m_appState = new AppState(this, shutdownHandler()->registry(), proxyManager(), clientService(), this);

    m_engine.setOutputWarningsToStandardError(true);
    m_engine.setNetworkAccessManagerFactory(&networkAccessFactory());
    connect(&m_engine, &QQmlApplicationEngine::objectCreated, this, &App::qmlObjectCreated);
    connect(&m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            emit qmlWarning(warning.toString());
    });

    qmlRegisterUncreatableType<App>(
        libkelo::qmlUri, libkelo::qmlVersionMajor, libkelo::qmlVersionMinor, "App", QStringLiteral("Provided by the dark side"));
    libkelo::qml::record({ libkelo::qmlUri, QStringLiteral("App"), libkelo::qml::Kind::Uncreatable,
        &App::staticMetaObject, {} });
    qmlRegisterSingletonInstance<App>(libkelo::qmlUri, libkelo::qmlVersionMajor, libkelo::qmlVersionMinor, "App", this);
    libkelo::qml::record(
        { libkelo::qmlUri, QStringLiteral("App"), libkelo::qml::Kind::Singleton, &App::staticMetaObject, {} });

    m_engine.rootContext()->setContextProperty(QStringLiteral("qVersion"), QString::fromLatin1(qVersion()));
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The application's modules register themselves with Qt on their first import.
    corvane::linkQmlModules();

    QElapsedTimer loadTimer;
    loadTimer.start();
    m_engine.load(m_options.mainDocument);
    // The failure is recorded while the engine delivers objectCreated and
    // thrown here: no exception may cross Qt's signal delivery.
    if (m_mainDocumentFailed || m_engine.rootObjects().isEmpty())
        throw error::AppCorruptedError();
    FLOG_DEBUG << "loading main qml completed" << objField()
               << flog::makeField("loadTime", QString::number(loadTimer.elapsed()) + QStringLiteral(" ms"));
    // From here on views, menus and asynchronous loaders are made in slices
    // between events and frames; the main document and what it showed first
    // were made at once, so the first frame has them whole.
    m_engine.setIncubationController(&m_incubationController);
    warmUpMediaBackendAfterFirstFrame();

    m_appState->reevaluate();
}

void App::warmUpMediaBackendAfterFirstFrame()
{
    // Nothing of the start needs the back end (its first users are the device
    // lists, cameras and video sinks of later views): it starts in the
    // event-loop turn after the one that handles the main window's first
    // frame, so that a quit asked for at that frame comes first and it does
    // not start at all. A document without a window has no frame to wait for.
    const auto startNextTurn = [this] {
        QMetaObject::invokeMethod(
            this, [this] { startMediaBackendWarmup(); }, Qt::QueuedConnection);
    };
    auto* window = qobject_cast<QQuickWindow*>(m_engine.rootObjects().constFirst());
    if (!window) {
        startNextTurn();
        return;
    }
    // The render thread may swap the frame: the receiver runs on this thread.
    connect(window, &QQuickWindow::frameSwapped, this, startNextTurn,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void App::qmlObjectCreated(QObject* object, const QUrl& url)
{
    QString objectText;
    QDebug(&objectText).nospace() << object;
    FLOG_DEBUG << "qml object created" << objField() << flog::makeField("object", objectText)
               << flog::makeField("url", url.toString());
    if (!object)
        m_mainDocumentFailed = true;
}

void App::connectCommunicationDeviceAutoConnect()
{
    Setting* setting = coreSettings()->setting(CoreSettingKeys::CommunicationDeviceAutoConnectEnabled);
    CommunicationDeviceModel* model = audioDeviceManager()->communicationDeviceModel();
    if (!setting || !model)
        return;
    connect(model, &CommunicationDeviceModel::autoConnectEnabledChanged, setting,
        [setting](bool enabled) { setting->setValue(enabled); });
    model->setAutoConnectEnabled(setting->value().toBool());
}

void App::openExternalUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        FLOG_WARNING << "not opening a URL that is no web link" << objField()
                     << flog::makeField("url", maskedUrl(url));
        return;
    }
    QDesktopServices::openUrl(url);
}

void App::setDrawEnforcerEnabled(bool enabled)
{
    if (enabled == m_drawEnforcerEnabled)
        return;
    m_drawEnforcerEnabled = enabled;
    emit drawEnforcerEnabledChanged(enabled);
}

// ---- updates ----

bool App::updatesAllowed() const
{
    const update_policy::UpdateGate gate { buildinfo::environment(), buildinfo::buildNumber(),
        utils::envFlag("RUZAZU_NO_UPDATE"), options().noUpdate };
    const char* blocker = update_policy::updateBlocker(gate);
    if (!blocker)
        return true;
    if (gate.environment != QLatin1String("dev") && gate.buildNumber != 0 && gate.noUpdateEnvironment)
        FLOG_DEBUG << blocker << objField() << flog::makeField("env", "RUZAZU_NO_UPDATE");
    else
        FLOG_DEBUG << blocker << objField();
    return false;
}

void App::checkUpdates()
{
    if (!updatesAllowed()) {
        FLOG_DEBUG << "checkUpdates but updates are disabled" << objField();
        return;
    }
    if (m_updater) {
        QString updaterText;
        QDebug(&updaterText).nospace() << m_updater;
        FLOG_WARNING << "checkUpdates called but we already have an updater" << objField()
                     << flog::makeField("updater", updaterText);
        return;
    }
    const QList<QUrl> urls = update_policy::manifestUrls(
        m_options.manifestUrlTemplate, specialDeployChannel(), deployChannel(), utils::osName());
    const bool autoDownload = m_appState && m_appState->state() == AppState::StateUpdateCheck;
    m_updater = new Updater(urls, autoDownload, m_options.updaterSettings);
    setUpdateInfo(Updater::Checking, QString());

    connect(m_updater, &Updater::updateInfoChanged, this, &App::setUpdateInfo);
    connect(m_updater, &Updater::downloadProgress, this, &App::updateDownloadProgress);
    connect(m_updater, &QObject::destroyed, &m_updaterThread, &QThread::quit);
    connect(&m_updaterThread, &QThread::finished, this, &App::startUpdateTimer, Qt::UniqueConnection);
    connect(this, &App::launchUpdater, m_updater, &Updater::doUpdate);

    // The thread of a dropped updater ends once that updater is deleted there;
    // the new one must not land on a thread that is about to finish.
    if (m_updaterThread.isRunning())
        m_updaterThread.wait();
    m_updaterThread.setObjectName(QStringLiteral("UpdaterThread"));
    // Moved before the start: moving reads the event dispatcher a starting
    // thread is still making.
    m_updater->moveToThread(&m_updaterThread);
    m_updaterThread.start(QThread::LowestPriority);
    QMetaObject::invokeMethod(m_updater, &Updater::start, Qt::QueuedConnection);
}

void App::setUpdateInfo(Updater::Status status, const QString& version)
{
    if (status != m_updateStatus) {
        m_updateStatus = status;
        emit updateStatusChanged();
        const char* key = QMetaEnum::fromType<Updater::Status>().valueToKey(status);
        FLOG_DEBUG << "update status changed" << objField()
                   << flog::makeField("updateStatus", key ? key : "invalid");
    }
    switch (m_updateStatus) {
    case Updater::NoUpdateAvailable:
    case Updater::Failed:
        stopUpdater();
        break;
    case Updater::Started:
        clientService()->setShutdownReasonUpdating();
        FLOG_INFO << "Application shutting down due to update starting" << objField()
                  << flog::makeField("version", version);
        shutdown();
        break;
    default:
        break;
    }
}

void App::stopUpdater()
{
    if (!m_updater)
        return;
    disconnect(m_updater, nullptr, this, nullptr);
    disconnect(this, nullptr, m_updater, nullptr);
    m_updater->deleteLater();
    m_updater = nullptr;
    setUpdateInfo(Updater::NoUpdateAvailable, QString());
}

void App::skipUpdate() { setUpdateInfo(Updater::UpdateSkipped, QString()); }

void App::startUpdateTimer() { FLOG_DEBUG << "auto update checks are disabled" << objField(); }

void App::startUpdateProcess()
{
    if (!m_updater) {
        FLOG_ERROR << "startUpdateProcess called but we have no Updater" << objField();
        return;
    }
    QUrl url = clientService()->joinRoomCommandUrl();
    if (url.isEmpty())
        url = QUrl(options().url, QUrl::TolerantMode);
    emit launchUpdater(url);
}

bool App::copyAttendanceListToClipboard(Subroom* subroom)
{
    ClientService* service = clientService();
    return apputils::copyAttendanceListToClipboard(service->company(),
        service->roomModel() ? service->roomModel()->currentRoom() : nullptr, subroom, subroomModel(), userModel());
}

void App::simulateKeyEvent(int key) { apputils::simulateKeyEvent(key); }

void App::onDeviceBackButton() { apputils::onDeviceBackButton(); }

void App::openLogFolder() { apputils::openLogFolder(); }

void App::setNewsFeedStagingCredential(const QString& host, const QString& secret)
{
    const bool given = devMode() && !host.isEmpty() && !secret.isEmpty();
    networkAccessFactory().setHostCredential(
        given ? host : QString(), given ? QByteArrayLiteral("Basic ") + secret.toUtf8().toBase64() : QByteArray());
}

void App::registerTooltipInstance(QObject* tooltip) { apputils::registerTooltipInstance(&m_engine, tooltip); }

QString App::resolveSubroomName(Subroom* subroom, const QString& roomName) const
{
    return apputils::resolveSubroomName(subroom, roomName);
}

QPoint App::globalMousePos() const { return apputils::globalMousePos(); }
