// One step of a port-checker channel: an object that runs once, when the
// channel invokes perform(), and reports once through finished(). Tasks are
// children of their channel, which deletes them later; look-ups and sockets a
// task makes are its own children.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <string>

// What the tasks of one check are given besides their inputs; the defaults
// are the production values.
struct PortCheckerTaskSettings {
    std::chrono::milliseconds srvTimeout { 30000 };
    std::chrono::milliseconds resolveTimeout { 30000 };
    std::chrono::milliseconds sslTimeout { 10000 };
    // Name server of the first attempt of every look-up; null: the system's resolver.
    QHostAddress resolver;
    // Name server of the SRV look-up's one retry.
    QHostAddress fallbackResolver = defaultFallbackResolver();

    static QHostAddress defaultFallbackResolver();
};

class PortCheckerTask : public QObject {
    Q_OBJECT

public:
    const QString& groupName() const { return m_groupName; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // Takes effect at perform().
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Starts the task; throws flog::exception when it was started before.
    virtual void perform() = 0;
    // The task as its log lines show it, such as "PortCheckerSslTask[group=...]".
    virtual std::string logText() const = 0;

signals:
    // Emitted exactly once by a task that runs to an end.
    void finished(bool success);

protected:
    PortCheckerTask(QString groupName, std::chrono::milliseconds timeout, QObject* parent);

    // Stops the timer and emits finished(false); the caller has let go of its
    // look-ups or socket before.
    void fail();

    QTimer m_timer;

private:
    QString m_groupName;
    std::chrono::milliseconds m_timeout;
};

// The log text of a task, "unknown task type" for an object that is none.
std::string portCheckerTaskLogText(const QObject* object);
// "%1:%2" of host name and port: the group of an address task and a TLS task.
QString portCheckerGroupName(const QString& hostname, quint16 port);
