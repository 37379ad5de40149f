/*
 * Holds what the tasks have in common: the single-shot timer, which subclasses connect and start
 * themselves, the failure end, and the helpers for log texts and group names.
 */
#include "netcheck/port_checker_task.h"

#include "kelo_config.h"

QHostAddress PortCheckerTaskSettings::defaultFallbackResolver()
{
    return QHostAddress(QStringLiteral(CORVANE_FALLBACK_DNS_RESOLVER));
}

PortCheckerTask::PortCheckerTask(QString groupName, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_timer(this)
    , m_groupName(std::move(groupName))
    , m_timeout(timeout)
{
    m_timer.setSingleShot(true);
}

void PortCheckerTask::fail()
{
    m_timer.stop();
    emit finished(false);
}

std::string portCheckerTaskLogText(const QObject* object)
{
    // qobject_cast gives null for a null pointer too, so that also yields the fallback text.
    if (const auto* task = qobject_cast<const PortCheckerTask*>(object))
        return task->logText();
    return "unknown task type";
}

QString portCheckerGroupName(const QString& hostname, quint16 port)
{
    // One substitution pass: a "%1" in a host name of a DNS answer stays text.
    return QStringLiteral("%1:%2").arg(hostname, QString::number(port));
}
