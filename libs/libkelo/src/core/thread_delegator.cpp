#include "core/thread_delegator.h"

#include "flog.h"

#include <QSemaphore>

ThreadDelegator::ThreadDelegator(ShutdownRegistry* registry, QString threadName, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_threadName(std::move(threadName))
{
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, &ThreadDelegator::checkForShutdown);
    FLOG_INFO << "created new thread delegator" << flog::makeField("obj", this)
              << flog::makeField("threadName", m_threadName);
}

ThreadDelegator::~ThreadDelegator()
{
    FLOG_INFO << "thread delegator destroyed" << flog::makeField("threadName", m_threadName);
    if (m_thread && m_thread->isRunning()) {
        // Destroying a running QThread aborts the process; stop it instead.
        FLOG_ERROR << "worker thread still running at destruction" << flog::makeField("obj", this)
                   << flog::makeField("threadName", m_threadName) << flog::makeField("activeObjects", m_activeObjects);
        m_thread->quit();
        m_thread->wait();
    }
}

void ThreadDelegator::registerObject(QObject* object)
{
    if (m_monitor.isShutdownRequested()) {
        FLOG_WARNING << "registerObject called during shutdown" << flog::makeField("obj", this)
                     << flog::makeField("threadName", m_threadName);
        return;
    }
    m_monitor.addObject(object);
    const bool newThread = !m_thread;
    if (newThread) {
        m_thread = new QThread(this);
        QThread* thread = m_thread;
        connect(thread, &QThread::finished, this, [this, thread] {
            thread->deleteLater();
            if (m_thread == thread)
                m_thread = nullptr;
        });
        m_thread->setObjectName(m_threadName);
    }
    connect(object, &QObject::destroyed, this, &ThreadDelegator::onActiveObjectDestroyed);
    ++m_activeObjects;
    // A new thread takes the object before it starts: moving an object to a
    // thread that is starting reads that thread's event dispatcher while the
    // thread is still making it.
    object->moveToThread(m_thread);
    if (newThread) {
        // The next object may move in as soon as this returns, and moving reads
        // the thread's event dispatcher: the thread has made it before it
        // announces that it started.
        QSemaphore started;
        const QMetaObject::Connection announce = connect(
            m_thread, &QThread::started, m_thread, [&started] { started.release(); }, Qt::DirectConnection);
        m_thread->start(QThread::InheritPriority);
        started.acquire();
        disconnect(announce);
        if (m_priority != QThread::InheritPriority)
            m_thread->setPriority(m_priority);
        m_monitor.addObject(m_thread);
    }
}

void ThreadDelegator::setThreadPriority(QThread::Priority priority)
{
    m_priority = priority;
    if (m_thread && m_thread->isRunning())
        m_thread->setPriority(priority);
}

void ThreadDelegator::onActiveObjectDestroyed()
{
    --m_activeObjects;
    checkForShutdown();
}

void ThreadDelegator::checkForShutdown()
{
    if (!m_monitor.isShutdownRequested() || m_activeObjects > 0)
        return;
    FLOG_DEBUG << "no active objects left, shutting down thread delegator" << flog::makeField("obj", this)
               << flog::makeField("threadName", m_threadName);
    if (m_thread && m_thread->isRunning())
        m_thread->quit();
}
