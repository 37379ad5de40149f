#include "core/shutdown_handler.h"

#include "flog.h"

#include <QThread>

namespace {

// Shared by all monitors; keeps keys unique when an address is reused.
int trackedObjectCounter = 0;

QString trackingKey(const QObject* object)
{
    const QString name = object->objectName();
    return QStringLiteral("%1(%2%3%4%5):%6")
        .arg(QString::fromLatin1(object->metaObject()->className()), name,
            name.isEmpty() ? QString() : QStringLiteral("."), QStringLiteral("0x"),
            QString::number(reinterpret_cast<quintptr>(object), 16))
        .arg(trackedObjectCounter++);
}

} // namespace

// ---- ShutdownMonitor ------------------------------------------------------

ShutdownMonitor::ShutdownMonitor(ShutdownRegistry* registry, QObject* parent)
    : QObject(parent)
{
    if (!registry)
        return;
    connect(registry, &ShutdownRegistry::shutdownRequested, this, &ShutdownMonitor::onShutdownRequested);
    connect(registry, &ShutdownRegistry::shutdownTimeoutOccurred, this, &ShutdownMonitor::logOutstanding,
        Qt::QueuedConnection);
    if (registry->rootMonitor() != this)
        registry->rootMonitor()->addObject(this);
}

ShutdownMonitor::~ShutdownMonitor()
{
    if (!m_trackedKeys.isEmpty()) {
        FLOG_ERROR << "unexpected shutdown" << flog::makeField("obj", this)
                   << flog::makeField("objects", m_trackedKeys.size());
        for (const QString& key : std::as_const(m_trackedKeys))
            FLOG_ERROR << "  * " << key << flog::makeField("obj", this);
    }
    if (!m_shutdownRequested) {
        m_shutdownRequested = true;
        if (m_trackedKeys.isEmpty())
            emit shutdownCompleted();
    }
}

void ShutdownMonitor::addObject(QObject* object)
{
    if (!validateObject(object))
        return;
    const QString key = trackingKey(object);
    if (auto* monitor = qobject_cast<ShutdownMonitor*>(object))
        connect(monitor, &ShutdownMonitor::shutdownCompleted, this, [this, key] { internalRemove(key); });
    else
        connect(object, &QObject::destroyed, this, [this, key] { internalRemove(key); });
    internalAdd(key);
}

bool ShutdownMonitor::validateObject(QObject* object)
{
    if (object == this) {
        FLOG_ERROR << "unexpected request to monitor myself" << flog::makeField("obj", this);
        throw FLOG_EXCEPTION("unexpected request to monitor myself") << flog::makeField("obj", this);
    }
    if (m_shutdownRequested) {
        FLOG_ERROR << "validateObject called while in shutdown sequence" << flog::makeField("obj", this);
        return false;
    }
    if (!object) {
        FLOG_ERROR << "rejecting null object" << flog::makeField("obj", this);
        return false;
    }
    if (object->thread() != thread()) {
        static constexpr const char* message = "validate failed for object because it is running on a different thread";
        FLOG_ERROR << message << flog::makeField("obj", this) << flog::makeField("obj", object);
        throw FLOG_EXCEPTION(message) << flog::makeField("obj", this) << flog::makeField("obj", object);
    }
    return true;
}

void ShutdownMonitor::internalAdd(const QString& key)
{
    m_trackedKeys.insert(key);
    FLOG_DEBUG << "added new tracked object" << flog::makeField("obj", this) << flog::makeField("name", key)
               << flog::makeField("objects", m_trackedKeys.size());
}

void ShutdownMonitor::internalRemove(const QString& key)
{
    m_trackedKeys.remove(key);
    FLOG_DEBUG << "removed tracked object" << flog::makeField("obj", this) << flog::makeField("name", key)
               << flog::makeField("objects", m_trackedKeys.size());
    if (m_shutdownRequested && m_trackedKeys.isEmpty())
        emit shutdownCompleted();
}

void ShutdownMonitor::onShutdownRequested()
{
    if (m_shutdownRequested)
        return;
    m_shutdownRequested = true;
    emit shutdownRequested();
    if (m_trackedKeys.isEmpty())
        emit shutdownCompleted();
}

void ShutdownMonitor::logOutstanding()
{
    for (const QString& key : std::as_const(m_trackedKeys))
        FLOG_ERROR << "  * " << key << flog::makeField("obj", this);
}

// ---- ShutdownRegistry -----------------------------------------------------

ShutdownRegistry::ShutdownRegistry(ShutdownHandler* parent, std::chrono::milliseconds timeout)
    : QObject(parent)
    , m_rootMonitor(this, this)
    , m_timeoutTimer(this)
{
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(timeout);
    if (parent)
        connect(parent, &ShutdownHandler::shutdownRequested, this, &ShutdownRegistry::shutdownRequested);
    // Connected after the root monitor, so a sequence that completes within the
    // request (nothing to await) never arms the timer.
    connect(this, &ShutdownRegistry::shutdownRequested, this, [this] {
        if (!m_rootMonitor.isShutdownCompleted())
            m_timeoutTimer.start();
    });
    connect(&m_rootMonitor, &ShutdownMonitor::shutdownCompleted, this, [this] {
        m_timeoutTimer.stop();
        emit shutdownCompleted();
    });
    connect(&m_timeoutTimer, &QTimer::timeout, this, [this] {
        FLOG_ERROR << "timeout waiting for monitors to shut down" << flog::makeField("obj", this);
        emit shutdownTimeoutOccurred();
    });
}

ShutdownRegistry::~ShutdownRegistry()
{
    // The root's end must not report a completion out of the destructor.
    disconnect(&m_rootMonitor, nullptr, this, nullptr);
}

// ---- ShutdownHandler ------------------------------------------------------

ShutdownHandler::ShutdownHandler(QObject* parent, std::chrono::milliseconds timeout)
    : QObject(parent)
    , m_registry(this, timeout)
{
    FLOG_INFO << "created shutdown handler" << flog::makeField("obj", this);
    connect(&m_registry, &ShutdownRegistry::shutdownCompleted, this, &ShutdownHandler::shutdownCompleted);
}

void ShutdownHandler::shutdown()
{
    if (m_registry.rootMonitor()->isShutdownRequested())
        return;
    FLOG_DEBUG << "initiating shutdown sequence" << flog::makeField("obj", this);
    emit shutdownRequested();
}
