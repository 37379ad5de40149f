// One check service of the port check: looks up its SRV name, resolves every
// target the records name and opens a pinned TLS connection to every address
// found. A target (host and port, the task group) passes when one of its
// addresses passes; the channel passes when every target passed, and fails
// when a look-up fails or a target never passed. At most two tasks run at a
// time; a passed target's remaining tasks are cancelled.
#pragma once

#include "netcheck/port_checker_dns_cache.h"
#include "netcheck/port_checker_task.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class PortCheckerSrvTask;
class PortCheckerResolveTask;
class PortCheckerSslTask;

class PortCheckerChannel : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State { NotStarted = 0, Checking = 1, Passed = 2, Failed = 3 };
    Q_ENUM(State)

    PortCheckerChannel(QString name, QString srvName, PortCheckerDnsCache* cache, QObject* parent);

    const QString& name() const { return m_name; }
    const QString& srvName() const { return m_srvName; }
    State state() const { return m_state; }
    // Applied to the tasks the channel creates from now on.
    void setTaskSettings(const PortCheckerTaskSettings& settings) { m_settings = settings; }

    // "PortCheckerChannel[<name>]", "PortCheckerChannel[nullptr]" for no channel.
    static std::string logText(const PortCheckerChannel* channel);

public slots:
    void start();
    // Each returns the queued task, or null when the channel refused it.
    PortCheckerSrvTask* addSrvTask(const QString& srvName);
    PortCheckerResolveTask* addResolveTask(const QString& hostname, ushort port);
    PortCheckerSslTask* addSslTask(const QString& hostname, const QHostAddress& addr, ushort port);
    void processSrvTask(bool success);
    void processResolveTask(bool success);
    void processConnectTask(bool success);
    void processNextTasks();

signals:
    void stateChanged(PortCheckerChannel::State state);

private:
    bool canAddTask(const QString& groupName) const;
    void enqueue(PortCheckerTask* task);
    // The reporting task as |T|, or null after logging and failing the channel.
    template <class T> T* checkTaskType(const char* className);
    // Takes the task off the channel; true when the channel is still checking.
    bool markOffTask(PortCheckerTask* task, bool success);
    void dropTask(PortCheckerTask* task);
    void setState(State state);
    std::string logText() const { return logText(this); }

    QString m_name;
    QString m_srvName;
    State m_state = NotStarted;
    QList<PortCheckerTask*> m_pendingTasks;
    QList<PortCheckerTask*> m_ongoingTasks;
    QSet<QString> m_allGroups;
    QSet<QString> m_passedGroups;
    QPointer<PortCheckerDnsCache> m_cache;
    PortCheckerTaskSettings m_settings;
};
