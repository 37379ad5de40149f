/*
 * Each change of state goes through reevaluate(), which compares what is wanted with what is held
 * and either lets the object go or calls doCreate(). setEnabled() calls it directly, so a
 * flog::exception reaches its caller; the shutdown signal and the end of a thread come in through
 * reevaluateQuietly(), which logs the exception instead.
 */
#include "backend/service_handler.h"

#include "flog.h"

#include <stdexcept>

ServiceHandler::ServiceHandler(
    ShutdownRegistry* registry, QString serviceName, CreateFunction createService, DestroyFunction destroyService)
    : m_monitor(registry, this)
    , m_serviceName(std::move(serviceName))
    , m_createService(std::move(createService))
    , m_destroyService(std::move(destroyService))
{
    if (!m_createService)
        throw std::runtime_error("ServiceHandler required at least the createService callback");
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, &ServiceHandler::reevaluateQuietly);
}

ServiceHandler::~ServiceHandler()
{
    if (!m_thread)
        return;
    // Destroying a running thread aborts the process: end the object and wait.
    m_thread->disconnect(this);
    // The deletion is posted before quit(): a finishing thread still carries out deferred
    // deletions, so the object is gone when wait() returns. The destroy callback plays no part
    // here.
    if (QObject* service = std::exchange(m_service, nullptr))
        service->deleteLater();
    m_thread->quit();
    m_thread->wait();
    delete std::exchange(m_thread, nullptr);
}

void ServiceHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    reevaluate();
}

bool ServiceHandler::isCurrentService(const QObject* object) const { return object && object == m_service; }

void ServiceHandler::reevaluate()
{
    if (!m_enabled || m_monitor.isShutdownRequested()) {
        if (QObject* service = std::exchange(m_service, nullptr)) {
            if (m_destroyService)
                m_destroyService(service);
            else
                service->deleteLater();
        }
        return;
    }
    // Switched off and quickly on again, m_service is null while the old thread is still ending.
    // Nothing is created then; the destroyed signal of that thread leads back here.
    if (!m_service && !m_thread)
        doCreate();
}

// Runs from signals, where an exception must not reach the event loop.
void ServiceHandler::reevaluateQuietly()
{
    try {
        reevaluate();
    } catch (flog::exception& e) {
        FLOG_ERROR << "could not create service" << flog::makeField("obj", this) << e;
    }
}

void ServiceHandler::doCreate()
{
    if (m_service)
        return;
    m_service = m_createService();
    if (!m_service) {
        throw FLOG_EXCEPTION("got a null service object from createService callback")
            << flog::makeField("obj", this) << flog::makeField("serviceName", m_serviceName);
    }
    auto* thread = new QThread(this);
    thread->setObjectName(m_serviceName);
    connect(m_service, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::started, this, &ServiceHandler::serviceStarted);
    connect(thread, &QObject::destroyed, this, &ServiceHandler::serviceFinished);
    connect(thread, &QObject::destroyed, this, &ServiceHandler::reevaluateQuietly);
    // The signal is emitted on the worker, but the context object makes the lambda run on the
    // handler's thread. The comparison keeps the pointer to a newer thread from being cleared.
    connect(thread, &QThread::finished, this, [this, thread] {
        thread->deleteLater();
        if (m_thread == thread)
            m_thread = nullptr;
    });
    m_thread = thread;
    m_monitor.addObject(thread);
    // Qt refuses to move an object that has a parent, so the create callback must return one
    // without.
    m_service->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

std::ostream& operator<<(std::ostream& os, const ServiceHandler& handler)
{
    return os << "ServiceHandler{" << handler.objectName().toStdString() << ",valid=" << (handler.hasService() ? 1 : 0)
              << ",enabled=" << (handler.isEnabled() ? 1 : 0) << ",ready=" << (handler.hasThread() ? 1 : 0) << "}";
}
