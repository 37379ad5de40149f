/*
 * Joins the platform session, the application object and the file system into one object with
 * properties and signals. Lock, sleep and application state changes come in as signals, are
 * filtered or translated, and go out as this object's own signals. Screen saver suppression runs
 * the other way, from the property setter to the session. Login launch has no stored state: the
 * autostart file itself is the setting. Requests with no counterpart on this desktop only write a
 * debug record.
 */
#include "shell/system_utilities.h"

#include "buildinfo.h"
#include "flog.h"
#include "shell/linux_platform_session.h"
#include "shell/session_bus.h"
#include "shell/system_lock_listener.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeySequence>
#include <QMetaEnum>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr GLenum rendererString = 0x1F01;

} // namespace

// The QPointer turns null when the application object deletes its child, so a later call never
// returns a dangling pointer.
SystemUtilities* SystemUtilities::instance()
{
    static QPointer<SystemUtilities> utilities;
    if (!utilities) {
        utilities
            = new SystemUtilities(new LinuxPlatformSession(sessionbus::connection(), QDBusConnection::systemBus()),
                QCoreApplication::instance());
    }
    return utilities;
}

SystemUtilities::SystemUtilities(PlatformSession* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_lockListener(new SystemLockListener(session, this))
{
    // Parenting makes the session live as long as this object and no longer.
    m_session->setParent(this);
    if (auto* app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
    // Brings the session in line with the initial value before any setter has run.
    applyDisplaySleepAssertion();
    connect(m_session, &PlatformSession::sleepChanged, this, &SystemUtilities::onSleepChanged);
    connect(m_lockListener, &SystemLockListener::lockEventChanged, this, &SystemUtilities::setSystemLocked);
    // Only a GUI application has application states (qGuiApp would cast any application).
    if (auto* guiApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(guiApp, &QGuiApplication::applicationStateChanged, this, &SystemUtilities::onApplicationStateChanged);
}

// The application may already be gone, in which case there is no filter left to remove.
SystemUtilities::~SystemUtilities()
{
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool SystemUtilities::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }

QString SystemUtilities::autostartEntryPath()
{
    return utils::filePath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStringLiteral("autostart/%1.desktop").arg(buildinfo::applicationName()));
}

// One quoted argument. The quoting
// escapes '"', '`', '$' and the backslash with a backslash, the string escapes then
// double every backslash, and '%' doubles as a field code.
QString SystemUtilities::autostartExecValue(const QString& program)
{
    // The C++ literals are escaped themselves: '$' gains two backslashes in the file and a
    // backslash becomes four. Example: /opt/a$b/50% is written as "/opt/a\\$b/50%%", quotes
    // included.
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QLatin1String("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QLatin1String("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QLatin1String("%%");
        else if (c == QLatin1Char('\n'))
            quoted += QLatin1String("\\n");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Only the file's presence counts; its contents are not read.
bool SystemUtilities::launchOnSystemStartup() const { return QFile::exists(autostartEntryPath()); }

void SystemUtilities::setLaunchOnSystemStartup(bool launch)
{
    // Compares with the file on disk, so an entry added or removed by another program is taken
    // into account.
    if (launchOnSystemStartup() == launch)
        return;
    const QString path = autostartEntryPath();
    bool done = false;
    if (launch) {
        // The autostart folder may not exist yet, and QSaveFile does not create folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile writes to a temporary file and moves it into place on commit(), so a failed
        // write leaves no half-written entry. An earlier write error makes commit() return false,
        // which is why write() is not checked.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // Both values go into one arg() call, so a marker such as %2 inside the name is not
            // itself replaced.
            const QString entry
                = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                 "X-GNOME-Autostart-enabled=true\n")
                      .arg(buildinfo::applicationName(), autostartExecValue(QCoreApplication::applicationFilePath()));
            file.write(entry.toUtf8());
            done = file.commit();
        }
    } else {
        done = QFile::remove(path);
    }
    // On failure no change signal is sent, since the setting is still what the file says.
    if (!done) {
        FLOG_WARNING << "failed to change launching at login" << flog::makeField("obj", this)
                     << flog::makeField("launch", launch) << flog::makeField("path", path);
        return;
    }
    FLOG_INFO << "launching at login changed" << flog::makeField("obj", this) << flog::makeField("launch", launch);
    emit launchOnSystemStartupChanged(launch);
}

void SystemUtilities::setSystemLocked(bool locked)
{
    // Repeated notifications with the same state are dropped, so listeners hear real changes only.
    if (m_systemLocked == locked)
        return;
    m_systemLocked = locked;
    emit systemLockedChanged(locked);
    FLOG_DEBUG << "lock screen" << flog::makeField("obj", this) << flog::makeField("systemLocked", locked);
}

void SystemUtilities::setScreensaverSuppressed(bool suppressed)
{
    if (m_screensaverSuppressed == suppressed)
        return;
    m_screensaverSuppressed = suppressed;
    emit screensaverSuppressionChanged();
    // Uses the member, not the argument: if a slot of the signal above sets the value back, the
    // inner call applies it first and this one repeats that latest value.
    applyDisplaySleepAssertion();
    FLOG_DEBUG << "suppressing screen saver" << flog::makeField("obj", this)
               << flog::makeField("screensaverSuppressed", suppressed);
}

void SystemUtilities::applyDisplaySleepAssertion() { m_session->setKeepDisplayAwake(m_screensaverSuppressed); }

// Sleep of the whole system shares its two signals with suspension of the application but leaves
// m_suspended alone, so listeners can be told by either source.
void SystemUtilities::onSleepChanged(bool sleeping)
{
    if (sleeping) {
        FLOG_INFO << "received sleep notification" << flog::makeField("obj", this);
        emit aboutToBeSuspended();
    } else {
        FLOG_INFO << "received wake notification" << flog::makeField("obj", this);
        emit unsuspended();
    }
}

// m_suspended lets only the first state after a suspension report the return. Suspended, Inactive,
// Active emits unsuspended() once, at Inactive; a plain change from Inactive to Active emits
// nothing.
void SystemUtilities::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationSuspended) {
        FLOG_INFO << "app is about to be suspended" << flog::makeField("obj", this);
        m_suspended = true;
        emit aboutToBeSuspended();
    } else if (m_suspended) {
        // valueToKey() returns null for a value the enumeration does not name, hence the fallback
        // text.
        const char* key = QMetaEnum::fromType<Qt::ApplicationState>().valueToKey(state);
        FLOG_INFO << "app was unsuspended" << flog::makeField("obj", this)
                  << flog::makeField("state", key ? key : "invalid");
        m_suspended = false;
        emit unsuspended();
    }
}

bool SystemUtilities::isHighPerformanceGraphics() const
{
    // The answer depends on the calling thread, because a context is current per thread. With no
    // context or no renderer text, the graphics count as high performance.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return true;
    const auto* renderer = reinterpret_cast<const char*>(context->functions()->glGetString(rendererString));
    if (!renderer)
        return true;
    return !QByteArray(renderer).contains("Intel");
}

void SystemUtilities::logNoSettingsPane(const char* func, const char* pane)
{
    // Builds the record directly so that it carries the caller's function name; callers must
    // therefore pass their own __func__.
    flog::record::debug(flog::globalLogger, __FILE__, __LINE__, func).message()
        << "no system settings pane on this system" << flog::makeField("obj", this) << flog::makeField("pane", pane);
}

void SystemUtilities::openSystemAccessibilityList() { logNoSettingsPane(__func__, "accessibility"); }
void SystemUtilities::openOSPrivacySettingsScreenshare() { logNoSettingsPane(__func__, "screen capture"); }
void SystemUtilities::requestCameraAccess() { logNoSettingsPane(__func__, "camera"); }
void SystemUtilities::requestMicrophoneAccess() { logNoSettingsPane(__func__, "microphone"); }
void SystemUtilities::requestScreenCaptureAccess() { logNoSettingsPane(__func__, "screen capture"); }

// Global keys and window capture need no permission of the desktop here.
bool SystemUtilities::isProcessTrusted() const { return true; }

SystemUtilities::DeviceAccess SystemUtilities::getCameraAccess() const
{
    // The cast relies on both enumerations using the same numbers: 0 not determined, 1 denied, 2
    // authorized. Changing one without the other would report wrong access to QML.
    return static_cast<DeviceAccess>(m_session->cameraAccess());
}

SystemUtilities::DeviceAccess SystemUtilities::getMicrophoneAccess() const
{
    return static_cast<DeviceAccess>(m_session->microphoneAccess());
}

bool SystemUtilities::raiseWindow(WId window)
{
    FLOG_DEBUG << "raising another application's window is not supported" << flog::makeField("obj", this)
               << flog::makeField("window", static_cast<qulonglong>(window));
    return false;
}

QString SystemUtilities::screenshotFileName(const QString& customName, const QDateTime& time)
{
    // Replacing both kinds of separator keeps the file inside the screenshots folder: "a/b" gives
    // a name starting with "a_b-".
    QString name;
    if (!customName.isEmpty()) {
        QString safe = customName;
        safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
        name = safe + QLatin1Char('-');
    }
    return name + buildinfo::applicationName() + QLatin1Char('-') + time.toString(QStringLiteral("yyyyMMdd-HHmmss_z"))
        + QLatin1Char('-') + QString::fromStdString(utils::launchId()) + QStringLiteral(".png");
}

QString SystemUtilities::takeScreenshot(QQuickWindow* window, const QString& customName)
{
    if (!window) {
        FLOG_ERROR << "cannot capture a null window!" << flog::makeField("obj", this);
        return QString();
    }
    const QString fileName = screenshotFileName(customName, QDateTime::currentDateTime());
    const QString folder = utils::screenshotsDir();
    const QString fullPath = utils::filePath(folder, fileName);
    // mkpath() also creates missing parent folders. Doing this first avoids rendering a frame that
    // could not be stored.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        FLOG_WARNING << "failed to create screenshot directory" << flog::makeField("obj", this)
                     << flog::makeField("screenshotPath", folder);
        return QString();
    }
    // grabWindow() must run on the GUI thread and blocks until the frame has been read back.
    const QImage image = window->grabWindow();
    if (image.isNull()) {
        FLOG_ERROR << "invalid image captured from the window" << flog::makeField("obj", this)
                   << flog::makeField("windowSize", window->size());
        return QString();
    }
    // No format is set, so the writer takes it from the ".png" ending that screenshotFileName()
    // adds.
    QImageWriter writer(fullPath);
    if (!writer.write(image)) {
        FLOG_WARNING << "failed to save screenshot image!" << flog::makeField("obj", this)
                     << flog::makeField("image", image.size()) << flog::makeField("filePath", writer.fileName())
                     << flog::makeField("errorString", writer.errorString());
        return QString();
    }
    FLOG_INFO << "screenshot taken" << flog::makeField("obj", this) << flog::makeField("fullPath", fullPath);
    // Only the name is returned; the folder has to be added to reach the file.
    return fileName;
}

void SystemUtilities::openScreenshotDir() { QDesktopServices::openUrl(QUrl::fromLocalFile(utils::screenshotsDir())); }

// PortableText gives the same name in every language, such as "Ctrl+S" for Control combined with
// S.
QString SystemUtilities::keyName(int key) const { return QKeySequence(key).toString(QKeySequence::PortableText); }
