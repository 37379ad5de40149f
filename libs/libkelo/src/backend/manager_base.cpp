#include "backend/manager_base.h"

ManagerBase::ManagerBase(ShutdownRegistry* registry, const QString& threadName, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_delegator(registry, threadName, this)
{
}

ManagerBase::~ManagerBase() = default;

void ManagerBase::registerObject(QObject* object)
{
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, object, &QObject::deleteLater);
    m_delegator.registerObject(object);
}
