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
    // The object is deleted on its own thread once shutdown is requested. This
    // manager's signals to it are cut first, in the emitting thread and before
    // the deletion is even posted, so that no emission of ours walks a
    // connection while that thread's destructor takes it apart; what the manager
    // emits once the shutdown is requested is not for an object that is going away.
    connect(
        &m_monitor, &ShutdownMonitor::shutdownRequested, this,
        [this, object] { disconnect(this, nullptr, object, nullptr); }, Qt::DirectConnection);
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, object, &QObject::deleteLater);
    m_delegator.registerObject(object);
}
