// Where the client meets the desktop: keeping the display awake in a room,
// screen lock, sleep and wake, application suspension, camera and microphone
// access, launching at login, window screenshots and key names.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <qwindowdefs.h>

class PlatformSession;
class QQuickWindow;
class SystemLockListener;

class SystemUtilities : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
    Q_PROPERTY(bool launchOnSystemStartup READ launchOnSystemStartup WRITE setLaunchOnSystemStartup NOTIFY
            launchOnSystemStartupChanged)
    Q_PROPERTY(bool systemLocked READ systemLocked NOTIFY systemLockedChanged)
    Q_PROPERTY(bool screensaverSuppressed READ screensaverSuppressed WRITE setScreensaverSuppressed NOTIFY
            screensaverSuppressionChanged)
    Q_PROPERTY(bool isHighPerformanceGraphics READ isHighPerformanceGraphics CONSTANT)

public:
    enum DeviceAccess {
        DeviceAccessNotDetermined = 0,
        DeviceAccessDenied = 1,
        DeviceAccessAuthorized = 2,
    };
    Q_ENUM(DeviceAccess)

    // The process-wide object, created on the first call (main thread) as a
    // child of the application object, on the user's session and system buses.
    static SystemUtilities* instance();

    // Takes ownership of |session|.
    SystemUtilities(PlatformSession* session, QObject* parent);
    ~SystemUtilities() override;

    // Sees every native event and consumes none.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether an autostart entry of the desktop starts the client at login.
    bool launchOnSystemStartup() const;
    void setLaunchOnSystemStartup(bool launch);
    bool systemLocked() const { return m_systemLocked; }
    bool screensaverSuppressed() const { return m_screensaverSuppressed; }
    void setScreensaverSuppressed(bool suppressed);
    // True unless the current OpenGL context's renderer is an Intel one.
    bool isHighPerformanceGraphics() const;

    // "<custom name>-<application>-<yyyyMMdd-HHmmss_z>-<launch id>.png"
    // (without "<custom name>-" when it is empty); path separators in the
    // custom name become underscores.
    static QString screenshotFileName(const QString& customName, const QDateTime& time);
    // The autostart entry's path under the user's configuration folder.
    static QString autostartEntryPath();
    // The entry's Exec value that runs exactly |program| as one argument.
    static QString autostartExecValue(const QString& program);

    Q_INVOKABLE void openSystemAccessibilityList();
    Q_INVOKABLE bool isProcessTrusted() const;
    Q_INVOKABLE void openOSPrivacySettingsScreenshare();
    Q_INVOKABLE void requestCameraAccess();
    Q_INVOKABLE void requestMicrophoneAccess();
    Q_INVOKABLE void requestScreenCaptureAccess();
    Q_INVOKABLE SystemUtilities::DeviceAccess getCameraAccess() const;
    Q_INVOKABLE SystemUtilities::DeviceAccess getMicrophoneAccess() const;
    Q_INVOKABLE bool raiseWindow(WId window);
    // Saves the window's current frame into the screenshots folder; returns
    // the file name, or an empty text on failure.
    Q_INVOKABLE QString takeScreenshot(QQuickWindow* window, const QString& customName = QString());
    Q_INVOKABLE void openScreenshotDir();
    Q_INVOKABLE QString keyName(int key) const;

public slots:
    void setSystemLocked(bool locked);
    void onApplicationStateChanged(Qt::ApplicationState state);

signals:
    void launchOnSystemStartupChanged(bool launch);
    void systemLockedChanged(bool locked);
    void screensaverSuppressionChanged();
    void aboutToBeSuspended();
    void unsuspended();

private:
    void onSleepChanged(bool sleeping);
    void applyDisplaySleepAssertion();
    void logNoSettingsPane(const char* func, const char* pane);

    PlatformSession* m_session;
    SystemLockListener* m_lockListener;
    bool m_systemLocked = false;
    bool m_screensaverSuppressed = false;
    bool m_suspended = false;
};
