// Base of the service managers: a shutdown participant with a named worker
// thread on which the manager's service object lives.
#pragma once

#include "core/shutdown_handler.h"
#include "core/thread_delegator.h"

#include <QObject>
#include <QString>

class ManagerBase : public QObject {
    Q_OBJECT

public:
    ManagerBase(ShutdownRegistry* registry, const QString& threadName, QObject* parent);
    ~ManagerBase() override;

protected:
    // Moves |object| (no parent) to the worker thread; the object is deleted
    // later when shutdown is requested.
    void registerObject(QObject* object);

    const ShutdownMonitor& monitor() const { return m_monitor; }
    const ThreadDelegator& delegator() const { return m_delegator; }

private:
    ShutdownMonitor m_monitor;
    // Declared last, so destroyed first.
    ThreadDelegator m_delegator;
};
