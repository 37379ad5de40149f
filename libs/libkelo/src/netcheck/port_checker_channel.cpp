/*
 * Checks one service in three stages: an SRV lookup yields hosts and ports, a resolve task per
 * host yields addresses, and an SSL task per address tries to connect. Tasks for the same host and
 * port form a group, which passes with its first successful connection; the channel passes when
 * every group has. Each finished task comes back to a process method, which queues the next stage
 * and calls processNextTasks. That method starts waiting tasks and, when none are left, gives the
 * verdict through setState.
 */
#include "netcheck/port_checker_channel.h"

#include "flog.h"
#include "netcheck/port_checker_resolve_task.h"
#include "netcheck/port_checker_srv_task.h"
#include "netcheck/port_checker_ssl_task.h"

#include <QTimer>

namespace {

std::string setText(const QSet<QString>& set)
{
    return flog::valueText(
        QLatin1Char('[') + QStringList(set.begin(), set.end()).join(QLatin1Char(',')) + QLatin1Char(']'));
}

} // namespace

PortCheckerChannel::PortCheckerChannel(QString name, QString srvName, PortCheckerDnsCache* cache, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_srvName(std::move(srvName))
    , m_cache(cache)
{
}

std::string PortCheckerChannel::logText(const PortCheckerChannel* channel)
{
    return "PortCheckerChannel[" + (channel ? flog::valueText(channel->m_name) : std::string("nullptr")) + "]";
}

// May be called again after a verdict, since setState has emptied the task lists and groups by
// then.
void PortCheckerChannel::start()
{
    if (m_state == Checking) {
        FLOG_WARNING << "cannot start PortChecker because checks are still ongoing" << flog::makeField("obj", logText())
                     << flog::makeField("state", m_state);
        return;
    }
    FLOG_DEBUG << "starting port checker channel" << flog::makeField("obj", logText())
               << flog::makeField("srv", m_srvName);
    // The state has to change before the first task is added, because canAddTask refuses tasks
    // while the state is still Passed or Failed from an earlier run.
    m_state = Checking;
    emit stateChanged(m_state);
    if (!m_srvName.isEmpty())
        addSrvTask(m_srvName);
    processNextTasks();
}

// Refuses tasks after the verdict and for a group that has already passed, as another address of a
// host already reached would prove nothing new. The add methods then return null.
bool PortCheckerChannel::canAddTask(const QString& groupName) const
{
    if (m_state == Passed || m_state == Failed) {
        FLOG_WARNING << "cannot add any task now because the checks are finished" << flog::makeField("obj", logText())
                     << flog::makeField("groupName", groupName) << flog::makeField("state", m_state);
        return false;
    }
    if (m_passedGroups.contains(groupName)) {
        FLOG_WARNING << "refusing to add task because this group name has passed a check already"
                     << flog::makeField("obj", logText()) << flog::makeField("groupName", groupName)
                     << flog::makeField("state", m_state);
        return false;
    }
    return true;
}

PortCheckerSrvTask* PortCheckerChannel::addSrvTask(const QString& srvName)
{
    if (!canAddTask(QString()))
        return nullptr;
    FLOG_DEBUG << "creating srv task" << flog::makeField("obj", logText()) << flog::makeField("srvName", srvName);
    auto* task = new PortCheckerSrvTask(srvName, m_cache, this);
    // Timeouts and resolvers are handed over as the task is created, so settings have to be in
    // place before start.
    task->setTimeout(m_settings.srvTimeout);
    task->setResolvers(m_settings.resolver, m_settings.fallbackResolver);
    connect(task, &PortCheckerTask::finished, this, &PortCheckerChannel::processSrvTask);
    enqueue(task);
    return task;
}

PortCheckerResolveTask* PortCheckerChannel::addResolveTask(const QString& hostname, ushort port)
{
    const QString groupName = portCheckerGroupName(hostname, port);
    if (!canAddTask(groupName))
        return nullptr;
    FLOG_DEBUG << "creating resolve task" << flog::makeField("obj", logText())
               << flog::makeField("groupName", groupName) << flog::makeField("hostname", hostname)
               << flog::makeField("port", port);
    auto* task = new PortCheckerResolveTask(groupName, hostname, port, m_cache, this);
    task->setTimeout(m_settings.resolveTimeout);
    task->setResolver(m_settings.resolver);
    connect(task, &PortCheckerTask::finished, this, &PortCheckerChannel::processResolveTask);
    enqueue(task);
    return task;
}

// Called once for each address of a host. The group name leaves the address out, so these tasks
// share one group and one success is enough for it.
PortCheckerSslTask* PortCheckerChannel::addSslTask(const QString& hostname, const QHostAddress& addr, ushort port)
{
    const QString groupName = portCheckerGroupName(hostname, port);
    if (!canAddTask(groupName))
        return nullptr;
    FLOG_DEBUG << "creating ssl task" << flog::makeField("obj", logText()) << flog::makeField("groupName", groupName)
               << flog::makeField("hostname", hostname) << flog::makeField("port", port)
               << flog::makeField("address", addr.toString());
    auto* task = new PortCheckerSslTask(groupName, hostname, port, addr, this);
    task->setTimeout(m_settings.sslTimeout);
    connect(task, &PortCheckerTask::finished, this, &PortCheckerChannel::processConnectTask);
    enqueue(task);
    return task;
}

void PortCheckerChannel::enqueue(PortCheckerTask* task)
{
    // A group counts from its resolve task on, so a host stays unproved until a connection
    // succeeds. The SRV lookup has no group and does not enter the verdict.
    if (!task->groupName().isEmpty())
        m_allGroups.insert(task->groupName());
    m_pendingTasks.append(task);
}

// Call it after every change to the task lists; it is the only place where tasks are started and
// where a run can pass.
void PortCheckerChannel::processNextTasks()
{
    if (m_state != Checking) {
        FLOG_DEBUG << "will not process tasks due state" << flog::makeField("obj", logText())
                   << flog::makeField("state", m_state)
                   << flog::makeField("remainingTasks", static_cast<long>(m_pendingTasks.size()));
        return;
    }
    // Keeps up to two tasks going: with three waiting and none ongoing, two start and the third
    // waits until one of them is finished.
    while (!m_pendingTasks.isEmpty() && m_ongoingTasks.size() <= 1) {
        PortCheckerTask* task = m_pendingTasks.takeFirst();
        m_ongoingTasks.append(task);
        // Never inside this call, and never for a task the channel has let go of since.
        QTimer::singleShot(0, task, [this, task] {
            if (m_ongoingTasks.contains(task))
                task->perform();
        });
    }
    if (!m_pendingTasks.isEmpty() || !m_ongoingTasks.isEmpty())
        return;
    // What has not passed has failed. With groups A and B and only A passed, B remains and the
    // channel fails. Single failed connections do not matter if another address of the same group
    // got through.
    const QSet<QString> failedGroups = m_allGroups - m_passedGroups;
    FLOG_INFO << "all tasks finished" << flog::makeField("obj", logText())
              << flog::makeField("success", setText(m_passedGroups))
              << flog::makeField("failed", setText(failedGroups));
    setState(failedGroups.isEmpty() ? Passed : Failed);
}

// Relies on sender(), so the process methods work only as slots called by a task's signal. Any
// other sender ends the run as failed, and the caller gets null.
template <class T> T* PortCheckerChannel::checkTaskType(const char* className)
{
    auto* task = qobject_cast<T*>(sender());
    if (!task) {
        FLOG_ERROR << "task finished but sender was not a " << className << flog::makeField("obj", logText())
                   << flog::makeField("sender", sender());
        setState(Failed);
    }
    return task;
}

// Takes a finished task out of the run. The result says whether the channel was still checking,
// not whether the task succeeded, so callers have to look at both. Deletion is deferred, so they
// may still read the task's results afterwards.
bool PortCheckerChannel::markOffTask(PortCheckerTask* task, bool success)
{
    dropTask(task);
    m_ongoingTasks.removeOne(task);
    if (m_state != Checking) {
        FLOG_ERROR << "valid ongoing task finished but the channel is NOT in the right state"
                   << flog::makeField("obj", logText()) << flog::makeField("state", m_state)
                   << flog::makeField("task", portCheckerTaskLogText(task));
        return false;
    }
    if (success)
        FLOG_DEBUG << "task successful" << flog::makeField("obj", logText())
                   << flog::makeField("task", portCheckerTaskLogText(task));
    else
        FLOG_WARNING << "task failed" << flog::makeField("obj", logText())
                     << flog::makeField("task", portCheckerTaskLogText(task));
    return true;
}

void PortCheckerChannel::dropTask(PortCheckerTask* task)
{
    // Disconnecting first keeps a late finished signal from reaching the channel. The task may be
    // in the middle of emitting that signal, so it must not be deleted directly.
    task->disconnect(this);
    task->deleteLater();
}

void PortCheckerChannel::processSrvTask(bool success)
{
    auto* task = checkTaskType<PortCheckerSrvTask>("PortCheckerSrvTask");
    if (!task)
        return;
    // Without the SRV records there are no hosts to test, so a failed lookup decides the whole
    // run.
    if (!markOffTask(task, success) || !success) {
        setState(Failed);
        return;
    }
    for (const PortCheckerSrvRecord& record : task->results())
        addResolveTask(record.target, record.port);
    processNextTasks();
}

void PortCheckerChannel::processResolveTask(bool success)
{
    auto* task = checkTaskType<PortCheckerResolveTask>("PortCheckerResolveTask");
    if (!task)
        return;
    // One host that cannot be resolved fails the channel at once, even with other tasks still
    // open, because its group could no longer pass.
    if (!markOffTask(task, success) || !success) {
        setState(Failed);
        return;
    }
    for (const QHostAddress& address : task->results())
        addSslTask(task->hostname(), address, task->port());
    processNextTasks();
}

// Unlike the earlier stages, a failed connection does not end the run, since another address of
// the group may still succeed.
void PortCheckerChannel::processConnectTask(bool success)
{
    auto* task = checkTaskType<PortCheckerTask>("PortCheckerTask");
    if (!task)
        return;
    if (!markOffTask(task, success)) {
        setState(Failed);
        return;
    }
    if (success) {
        const QString group = task->groupName();
        m_passedGroups.insert(group);
        const auto inGroup = [&group](PortCheckerTask* other) { return other->groupName() == group; };
        // The rest of the group is no longer needed. With addresses 1 and 2 ongoing and 3 waiting,
        // a success of 1 drops 2 and 3. The tasks are released before removeIf, which forgets the
        // pointers; one whose start is still queued is then no longer in the ongoing list and does
        // not run.
        for (auto* list : { &m_pendingTasks, &m_ongoingTasks }) {
            for (PortCheckerTask* other : std::as_const(*list)) {
                if (inGroup(other)) {
                    other->disconnect();
                    other->deleteLater();
                }
            }
            list->removeIf(inGroup);
        }
    }
    processNextTasks();
}

// Passed and Failed end the run: open tasks are dropped and the groups forgotten, so that the next
// start begins empty.
void PortCheckerChannel::setState(State state)
{
    if (state == m_state)
        return;
    if (state == Passed || state == Failed) {
        FLOG_DEBUG << "stopping tasks due to state" << flog::makeField("obj", logText())
                   << flog::makeField("ongoingTasks", static_cast<long>(m_ongoingTasks.size()))
                   << flog::makeField("pendingTasks", static_cast<long>(m_pendingTasks.size()))
                   << flog::makeField("state", state);
        for (PortCheckerTask* task : std::as_const(m_ongoingTasks))
            dropTask(task);
        for (PortCheckerTask* task : std::as_const(m_pendingTasks))
            dropTask(task);
        m_ongoingTasks.clear();
        m_pendingTasks.clear();
        m_allGroups.clear();
        m_passedGroups.clear();
    }
    // Comes after the clean-up because a directly connected listener may call start from within
    // the signal, and tasks added there must not be cleared again.
    m_state = state;
    emit stateChanged(m_state);
}
