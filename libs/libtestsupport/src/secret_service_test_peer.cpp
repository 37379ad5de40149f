/*
 * Runs gnome-keyring-daemon as a child process and judges it by its bus name as well as by the
 * process: start() polls until the name has an owner, stop() polls until it has none. A child that
 * fails to start or ends early is dropped with a message in m_error, so a later start() begins
 * afresh. Both calls block their caller.
 */
#include "secret_service_test_peer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>

namespace testsupport {

SecretServiceTestPeer::SecretServiceTestPeer() = default;

SecretServiceTestPeer::~SecretServiceTestPeer() { stop(); }

bool SecretServiceTestPeer::isServiceOnBus()
{
    // interface() is null without a bus connection, which then counts as the name having no owner.
    auto* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QString::fromLatin1(serviceName)).value();
}

void SecretServiceTestPeer::preferSecretService()
{
    // This changes the environment of the whole process and is not undone.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_SESSION_VERSION");
}

bool SecretServiceTestPeer::isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

bool SecretServiceTestPeer::start(std::chrono::milliseconds timeout)
{
    if (isRunning())
        return true;
    m_error.clear();
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        m_error = QStringLiteral("no private session bus (run the test as a _dbus_test)");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(QStringLiteral("gnome-keyring-daemon"),
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") });
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("gnome-keyring-daemon did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    // The keyring's password, read up to the end of input.
    m_process->write("throw-away test password");
    // The channel closes only once the password has been written, so nothing is cut off.
    m_process->closeWriteChannel();

    const QDeadlineTimer deadline(timeout);
    while (!isServiceOnBus()) {
        if (m_process->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("gnome-keyring-daemon ended with exit code %1").arg(m_process->exitCode());
            m_process.reset();
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("%1 did not appear on the bus").arg(QString::fromLatin1(serviceName));
            stop();
            return false;
        }
        // QProcess writes the password and notices the daemon's end through events, so sleeping
        // alone would not do.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void SecretServiceTestPeer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
    // A name that lingers would make the next start() take the old owner for the new daemon. After
    // five seconds this returns regardless.
    const QDeadlineTimer deadline(std::chrono::seconds(5));
    while (isServiceOnBus() && !deadline.hasExpired())
        QThread::msleep(20);
}

} // namespace testsupport
