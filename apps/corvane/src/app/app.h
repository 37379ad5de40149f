// The application object: the application core plus the user-interface
// layer on top of it. It owns the QML engine and loads the main document,
// is the QML singleton "App" through which the interface reaches the core,
// holds the application state machine and the shell's managers, and runs the
// self-update checks on their own thread. One App per process.
#pragma once

#include "app_core.h"
#include "app_state/app_state.h"
#include "incubation_controller.h"
#include "shell_types/screen_orientation_manager.h"
#include "shell_types/accessibility_manager.h"

#include "backend/subroom.h"
#include "keys/global_key_listener.h"
#include "room/notification_manager.h"
#include "updater.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QApplication>
#include <QPoint>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QThread>
#include <QUrl>

class App : public AppCore {
    Q_OBJECT
    Q_PROPERTY(Updater::Status updateStatus READ updateStatus NOTIFY updateStatusChanged)
    Q_PROPERTY(bool updatesAllowed READ updatesAllowed CONSTANT)
    Q_PROPERTY(bool requiresLicenseNoteFFmpeg READ requiresLicenseNoteFFmpeg CONSTANT)
    Q_PROPERTY(bool isFFmpegAvailable READ isFFmpegAvailable CONSTANT)
    Q_PROPERTY(bool isStageCaptureAvailable READ isStageCaptureAvailable CONSTANT)
    Q_PROPERTY(QString languageChangeMarker READ languageChangeMarker NOTIFY languageChanged)
    Q_PROPERTY(NotificationManager* notificationManager READ notificationManager CONSTANT)
    Q_PROPERTY(AppState* appState READ appState CONSTANT)
    Q_PROPERTY(AccessibilityManager* accessibilityManager READ accessibilityManager CONSTANT)
    Q_PROPERTY(ScreenOrientationManager* screenOrientationManager READ screenOrientationManager CONSTANT)
    Q_PROPERTY(MLBackgroundFilterSettingsManager* mlBackgroundFilterSettingsManager READ
            mlBackgroundFilterSettingsManager CONSTANT)
    Q_PROPERTY(bool drawEnforcerEnabled READ drawEnforcerEnabled WRITE setDrawEnforcerEnabled NOTIFY
            drawEnforcerEnabledChanged)
    // Where this run posts its analytics events, and its site identifier
    // there, instead of the build's; empty (the product's runs): the build's.
    Q_PROPERTY(QString analyticsEndpoint READ analyticsEndpoint CONSTANT)
    Q_PROPERTY(QString analyticsSiteId READ analyticsSiteId CONSTANT)

public:
    // The main document of the product: the Corvane module's Main.
    static QUrl defaultMainDocument();
    // The manifest URL template of this build's organisation domain.
    static QString defaultManifestUrlTemplate();

    // What the process hands in; the product passes the defaults.
    struct Options {
        // The document the engine loads, whatever it is.
        QUrl mainDocument = defaultMainDocument();
        // Filled with "assets", the channel and the system name.
        QString manifestUrlTemplate = defaultManifestUrlTemplate();
        UpdaterSettings updaterSettings;
        // The analytics collector's event address and the site identifier
        // there for this run; empty: the build's.
        QString analyticsEndpoint;
        QString analyticsSiteId;
        AppCore::Options core;
    };

    // The one App of the process; null while none exists.
    static App* instance();

    // Throws flog::exception when an App exists already, error::AppCorruptedError
    // when the main document gives no object, and whatever the core throws.
    explicit App(QApplication& application);
    App(QApplication& application, Options options);
    ~App() override;

    // Opens web links (http and https) with the desktop; anything else is
    // refused with a warning, since the desktop can start programs for it.
    void openExternalUrl(const QUrl& url) override;

    Updater::Status updateStatus() const { return m_updateStatus; }
    // Whether this build and run may update itself; logs why not.
    bool updatesAllowed() const;
    bool requiresLicenseNoteFFmpeg() const { return true; }
    bool isFFmpegAvailable() const { return true; }
    bool isStageCaptureAvailable() const { return true; }
    QString analyticsEndpoint() const { return m_options.analyticsEndpoint; }
    QString analyticsSiteId() const { return m_options.analyticsSiteId; }
    // Always empty: appended to translated texts, it makes their bindings
    // run again on every language change.
    QString languageChangeMarker() const { return {}; }
    NotificationManager* notificationManager() { return &m_notificationManager; }
    AppState* appState() const { return m_appState; }
    AccessibilityManager* accessibilityManager() const { return m_accessibilityManager; }
    ScreenOrientationManager* screenOrientationManager() const { return m_screenOrientationManager; }
    MLBackgroundFilterSettingsManager* mlBackgroundFilterSettingsManager() { return &m_backgroundFilterSettings; }
    bool drawEnforcerEnabled() const { return m_drawEnforcerEnabled; }
    void setDrawEnforcerEnabled(bool enabled);

    QQmlApplicationEngine* engine() { return &m_engine; }
    GlobalKeyListener* globalKeyListener() { return &m_globalKeyListener; }
    // The updater of the running check, or null.
    Updater* updater() const { return m_updater; }
    QThread* updaterThread() { return &m_updaterThread; }

    // Receives the updater's reports: stores the status and reacts to it.
    void setUpdateInfo(Updater::Status status, const QString& version);

    Q_INVOKABLE void startUpdateProcess();

    // Utilities for QML (see utilities/app_utilities.h).
    // The attendance list of the current room (or of |subroom|) on the clipboard; false outside a room.
    Q_INVOKABLE bool copyAttendanceListToClipboard(Subroom* subroom = nullptr);
    // The interface may call these two; they copy nothing and answer false.
    Q_INVOKABLE bool copyDirectJoinUrlToClipboard() { return false; }
    Q_INVOKABLE bool copyCurrentUserJoinUrlToClipboard() { return false; }
    // Does nothing.
    Q_INVOKABLE void updateServiceUrlFromClipboard() { }
    Q_INVOKABLE void simulateKeyEvent(int key);
    Q_INVOKABLE void onDeviceBackButton();
    Q_INVOKABLE void openLogFolder();
    // In developer mode, the release notes' staging host ("name" or
    // "name:port") and its credential ("user:password"): the engine's
    // requests to that host over https carry it as Basic authorization, so
    // that the notes' pictures load. Empty arguments, or outside developer
    // mode, take it away.
    Q_INVOKABLE void setNewsFeedStagingCredential(const QString& host, const QString& secret);
    Q_INVOKABLE void registerTooltipInstance(QObject* tooltip);
    // The subroom's display name; empty for null.
    Q_INVOKABLE QString resolveSubroomName(Subroom* subroom, const QString& roomName) const;
    Q_INVOKABLE QPoint globalMousePos() const;

signals:
    void updateStatusChanged();
    void launchUpdater(QUrl serviceUrl);
    void windowTitleChanged(QString title);
    void drawEnforcerEnabledChanged(bool enabled);
    void qmlWarning(QString message);
    void updateDownloadProgress(int percent);
    // The system restricts this process while it runs in the background (a
    // shared screen may then stall). A desktop session here never restricts a
    // background process, so nothing emits it on this platform; the window's
    // warning row listens for the platforms that do.
    void backgroundRestricted();

public slots:
    // Starts one update check when updates are allowed and none runs.
    void checkUpdates();
    // Ends the running check.
    void stopUpdater();
    void skipUpdate();
    void qmlObjectCreated(QObject* object, const QUrl& url);
    void startUpdateTimer();

private:
    void loadUI();
    // The media back end starts once the main window's first frame is out (see startMediaBackendWarmup()).
    void warmUpMediaBackendAfterFirstFrame();
    // Runs the orderly shutdown to its end after a start that failed.
    void endAfterFailedStart();
    void connectCommunicationDeviceAutoConnect();

    Options m_options;
    bool m_drawEnforcerEnabled = false;
    NotificationManager m_notificationManager;
    QThread m_updaterThread;
    Updater* m_updater = nullptr;
    Updater::Status m_updateStatus = Updater::NoUpdateAvailable;
    GlobalKeyListener m_globalKeyListener;
    AppState* m_appState = nullptr;
    AccessibilityManager* m_accessibilityManager = nullptr;
    ScreenOrientationManager* m_screenOrientationManager = nullptr;
    MLBackgroundFilterSettingsManager m_backgroundFilterSettings;
    // Made before the engine and gone after it.
    IncubationController m_incubationController;
    QQmlApplicationEngine m_engine;
    // The main document gave no object.
    bool m_mainDocumentFailed = false;
};
