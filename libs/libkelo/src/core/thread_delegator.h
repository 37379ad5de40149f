// One named worker thread for the service objects of a long-lived owner.
//
// The thread starts with the first registered object and stops only after the
// shutdown request, once every registered object is gone. The usual pattern:
//
//   connect(&m_monitor, &ShutdownMonitor::shutdownRequested, service, &QObject::deleteLater);
//   m_delegator.registerObject(service);
#pragma once

#include "core/shutdown_handler.h"

#include <QObject>
#include <QString>
#include <QThread>

class ThreadDelegator : public QObject {
    Q_OBJECT

public:
    ThreadDelegator(ShutdownRegistry* registry, QString threadName, QObject* parent);
    ~ThreadDelegator() override;

    // Moves |object| (no parent, living on this delegator's thread) to the worker
    // thread and awaits its destruction before the thread may stop.
    void registerObject(QObject* object);
    void setThreadPriority(QThread::Priority priority);

    QString threadName() const { return m_threadName; }
    QThread::Priority threadPriority() const { return m_priority; }
    // The worker thread; null before the first registration and after it finished.
    QThread* workerThread() const { return m_thread; }
    int activeObjects() const { return m_activeObjects; }
    const ShutdownMonitor* monitor() const { return &m_monitor; }

public slots:
    void onActiveObjectDestroyed();

private:
    void checkForShutdown();

    ShutdownMonitor m_monitor;
    QString m_threadName;
    QThread* m_thread = nullptr;
    QThread::Priority m_priority = QThread::InheritPriority;
    int m_activeObjects = 0;
};
