// An X server of the test's own (Xvfb on a display number it picks itself)
// for what the shared display cannot show: a root window of a size chosen by
// the test, a server without shared memory, or one that cannot reach this
// process's shared memory (as a remote display cannot). While a
// DisplaySwitch lives, new X connections of the process go to it.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class OwnXServer {
public:
    // |arguments| are Xvfb's own; |ownIpcNamespace| runs it where this
    // process's shared memory segments do not exist.
    explicit OwnXServer(QStringList arguments, bool ownIpcNamespace = false)
    {
        QStringList all { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") };
        all += arguments;
        QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_error = QStringLiteral("Xvfb is not installed");
            return;
        }
        if (ownIpcNamespace) {
            all.prepend(program);
            all.prepend(QStringLiteral("--ipc"));
            program = QStandardPaths::findExecutable(QStringLiteral("unshare"));
            if (program.isEmpty()) {
                m_error = QStringLiteral("unshare is not installed");
                return;
            }
        }
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, all);
        if (!m_process.waitForStarted(5000)) {
            m_error = QStringLiteral("cannot start ") + program;
            return;
        }
        // The server writes its display number once it accepts clients.
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(10000);
        const QByteArray number = m_process.readLine().trimmed();
        if (number.isEmpty()) {
            m_error = QStringLiteral("the X server did not start: ")
                + QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
        m_display = ':' + number;
    }
    ~OwnXServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // Asked to end, the server removes its lock file and socket.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server could not start; error() says why.
    const QByteArray& display() const { return m_display; }
    const QString& error() const { return m_error; }

private:
    QProcess m_process;
    QByteArray m_display;
    QString m_error;
};

// Points DISPLAY at |display| for its lifetime.
class DisplaySwitch {
public:
    explicit DisplaySwitch(const QByteArray& display)
        : m_previous(qgetenv("DISPLAY"))
    {
        qputenv("DISPLAY", display);
    }
    ~DisplaySwitch() { qputenv("DISPLAY", m_previous); }
    DisplaySwitch(const DisplaySwitch&) = delete;
    DisplaySwitch& operator=(const DisplaySwitch&) = delete;

private:
    QByteArray m_previous;
};
