/*
 * Follows lock, unlock and sleep signals from logind on the system bus and asks the session bus's
 * screen saver service to hold off blanking. The constructor subscribes to sleep at once, but lock
 * signals wait for an asynchronous GetSession reply, which supplies the object path they are sent
 * from. Display inhibition is a small state machine over the wanted state, a call in flight and
 * the cookie held; the reply handler settles whatever changed while the call was out. Failures are
 * logged and leave the matching feature off.
 */
#include "shell/linux_platform_session.h"

#include "buildinfo.h"
#include "flog.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <unistd.h>

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString screenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString logindSession = QStringLiteral("org.freedesktop.login1.Session");

} // namespace

LinuxPlatformSession::LinuxPlatformSession(
    const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent)
    : PlatformSession(parent)
    , m_sessionBus(sessionBus)
    , m_systemBus(systemBus)
{
    // Signals are taken only from the current owner of logind's name.
    if (!m_systemBus.connect(logindService, logindPath, logindManager, QStringLiteral("PrepareForSleep"), this,
            SLOT(onPrepareForSleep(bool))))
        FLOG_WARNING << "cannot follow sleep notifications" << flog::makeField("obj", this)
                     << flog::makeField("error", m_systemBus.lastError().message());
    // The reply arrives through the event loop, so sessionPath() is still empty when the
    // constructor returns.
    requestSession();
}

LinuxPlatformSession::~LinuxPlatformSession()
{
    // The release is sent without waiting for a reply, as no object remains to receive one.
    if (m_inhibitCookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            screenSaverService, screenSaverPath, screenSaverInterface, QStringLiteral("UnInhibit"));
        call << *m_inhibitCookie;
        m_sessionBus.send(call);
    }
}

void LinuxPlatformSession::requestSession()
{
    // A call on a bus that is not connected never finishes.
    if (!m_systemBus.isConnected()) {
        FLOG_WARNING << "cannot find the login session; screen lock is not followed" << flog::makeField("obj", this)
                     << flog::makeField("error", m_systemBus.lastError().message());
        return;
    }
    // "auto": the caller's own session, else its user's display session.
    QDBusMessage call
        = QDBusMessage::createMethodCall(logindService, logindPath, logindManager, QStringLiteral("GetSession"));
    call << QStringLiteral("auto");
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &LinuxPlatformSession::onSessionReply);
}

void LinuxPlatformSession::onSessionReply(QDBusPendingCallWatcher* watcher)
{
    // The watcher is emitting the signal that runs this slot, so its deletion is left to the event
    // loop.
    watcher->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        FLOG_WARNING << "cannot find the login session; screen lock is not followed" << flog::makeField("obj", this)
                     << flog::makeField("error", reply.error().message());
        return;
    }
    // Lock and Unlock are signals of the one session object, so the match uses its path and not
    // the manager's.
    const QString path = reply.value().path();
    const bool locked
        = m_systemBus.connect(logindService, path, logindSession, QStringLiteral("Lock"), this, SLOT(onLock()));
    const bool unlocked
        = m_systemBus.connect(logindService, path, logindSession, QStringLiteral("Unlock"), this, SLOT(onUnlock()));
    if (!locked || !unlocked) {
        FLOG_WARNING << "cannot follow screen lock" << flog::makeField("obj", this) << flog::makeField("session", path);
        return;
    }
    // Stored before the signal, so that a slot calling sessionPath() already gets the new path.
    m_sessionPath = path;
    FLOG_DEBUG << "following the login session" << flog::makeField("obj", this) << flog::makeField("session", path);
    emit sessionPathChanged(path);
}

// These three are connected by name through SLOT(), so renaming one or changing its parameters
// still compiles and fails only when connecting.
void LinuxPlatformSession::onLock() { emit screenLockChanged(true); }
void LinuxPlatformSession::onUnlock() { emit screenLockChanged(false); }
void LinuxPlatformSession::onPrepareForSleep(bool start) { emit sleepChanged(start); }

void LinuxPlatformSession::setKeepDisplayAwake(bool on)
{
    // Only a change of the wanted state goes further, and at most one cookie is held. Example: on
    // sends Inhibit; off before the reply sends nothing; on again finds the call pending and sends
    // no second one. The reply then finds m_keepAwake true and its cookie is kept.
    if (m_keepAwake == on)
        return;
    m_keepAwake = on;
    if (on) {
        if (!m_inhibitCookie && !m_inhibitPending)
            sendInhibit();
    } else if (m_inhibitCookie) {
        sendUnInhibit();
    }
    // An inhibition still in flight is released when its reply arrives.
}

void LinuxPlatformSession::sendInhibit()
{
    // A call on a bus that is not connected never finishes.
    if (!m_sessionBus.isConnected()) {
        FLOG_WARNING << "failed to keep the display awake" << flog::makeField("obj", this)
                     << flog::makeField("error", m_sessionBus.lastError().message());
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverInterface, QStringLiteral("Inhibit"));
    call << buildinfo::applicationName() << QStringLiteral("%1 Running").arg(buildinfo::applicationName());
    // Stays true until onInhibitReply(), so that switching off and on meanwhile does not request a
    // second inhibition.
    m_inhibitPending = true;
    auto* watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &LinuxPlatformSession::onInhibitReply);
}

void LinuxPlatformSession::onInhibitReply(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    // Cleared on failure too; otherwise a refused call would block every later Inhibit. After a
    // refusal the next change from off to on tries again.
    m_inhibitPending = false;
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        FLOG_WARNING << "failed to keep the display awake" << flog::makeField("obj", this)
                     << flog::makeField("error", reply.error().message());
        return;
    }
    // The cookie identifies this inhibition to the service and is needed to release it. If the
    // display was allowed to sleep while the call was out, it is handed back at once.
    m_inhibitCookie = reply.value();
    if (!m_keepAwake)
        sendUnInhibit();
}

// Requires a held cookie, since the optional is dereferenced unchecked; both callers make sure of
// it. The cookie is forgotten before the reply comes, so switching on again meanwhile requests a
// new inhibition.
void LinuxPlatformSession::sendUnInhibit()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverInterface, QStringLiteral("UnInhibit"));
    call << *m_inhibitCookie;
    m_inhibitCookie.reset();
    auto* watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (watcher->isError())
            FLOG_WARNING << "failed to let the display sleep again" << flog::makeField("obj", this)
                         << flog::makeField("error", watcher->error().message());
    });
}

// QDir::System is needed because device nodes are not regular files and QDir::Files alone would
// leave them out.
PlatformSession::Access LinuxPlatformSession::cameraAccess() const
{
    // Broken links count as devices that cannot be read.
    const QFileInfoList devices = QDir(m_deviceDirectory)
                                      .entryInfoList({ QStringLiteral("video*") },
                                          QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (devices.isEmpty())
        return Access::Authorized;
    // One readable node is enough: with video0 unreadable and video1 readable the result is
    // Authorized.
    for (const QFileInfo& device : devices) {
        if (::access(QFile::encodeName(device.absoluteFilePath()).constData(), R_OK) == 0)
            return Access::Authorized;
    }
    return Access::Denied;
}
