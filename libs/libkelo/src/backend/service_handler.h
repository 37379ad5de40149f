// One replaceable service object on a worker thread named after the service.
//
// While enabled, the handler creates the object through its create callback
// and runs it on a fresh thread. Disabling it, or the shutdown request, hands
// the object to the destroy callback (or deleteLater() without one); the
// object's destruction ends its thread, and only once that thread is gone is a
// new object created, if the handler is enabled again by then. So at most one
// object and one thread exist at a time.
#pragma once

#include "core/shutdown_handler.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <ostream>

class ServiceHandler : public QObject {
    Q_OBJECT

public:
    using CreateFunction = std::function<QObject*()>;
    using DestroyFunction = std::function<void(QObject*)>;

    // Throws std::runtime_error without a create callback. The destroy
    // callback runs on the handler's thread while the object lives on its own:
    // it may only hand work to the object (queued).
    ServiceHandler(
        ShutdownRegistry* registry, QString serviceName, CreateFunction createService, DestroyFunction destroyService);
    ~ServiceHandler() override;

    // Creating may throw flog::exception when the create callback returns null.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // True for the current service object only, so that signals of a replaced
    // object can be ignored.
    bool isCurrentService(const QObject* object) const;

    QString serviceName() const { return m_serviceName; }
    bool hasService() const { return m_service != nullptr; }
    // The held object, null when there is none. It lives on its own thread.
    QObject* service() const { return m_service; }
    bool hasThread() const { return m_thread != nullptr; }

signals:
    // The worker thread has started.
    void serviceStarted();
    // The worker thread object has been destroyed.
    void serviceFinished();

private:
    void reevaluate();
    void reevaluateQuietly();
    void doCreate();

    ShutdownMonitor m_monitor;
    QString m_serviceName;
    QThread* m_thread = nullptr;
    QObject* m_service = nullptr;
    bool m_enabled = false;
    CreateFunction m_createService;
    DestroyFunction m_destroyService;
};

// "ServiceHandler{<object name>,valid=<0|1>,enabled=<0|1>,ready=<0|1>}"
std::ostream& operator<<(std::ostream& os, const ServiceHandler& handler);
