// Orderly shutdown of the long-lived services.
//
// The application core owns one ShutdownHandler and hands its registry to every
// service. Each service keeps a ShutdownMonitor, connects the monitor's
// shutdownRequested to its own wind-down and lets the monitor track what must
// end first (worker threads, objects handed to other threads, sub-monitors).
// The registry's root monitor tracks every monitor; when the last one reports
// completion, the handler reports shutdownCompleted.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>

class ShutdownHandler;
class ShutdownRegistry;

class ShutdownMonitor : public QObject {
    Q_OBJECT

public:
    ShutdownMonitor(ShutdownRegistry* registry, QObject* parent);
    ~ShutdownMonitor() override;

    bool isShutdownRequested() const { return m_shutdownRequested; }
    bool isShutdownCompleted() const { return m_shutdownRequested && m_trackedKeys.isEmpty(); }
    // Keys of the objects still awaited, for diagnostics and tests.
    QSet<QString> trackedKeys() const { return m_trackedKeys; }

    // Awaits the end of |object| before completion: a monitor counts as ended when
    // it reports completion, any other object when it is destroyed. Throws
    // flog::exception for this monitor itself and for an object of another thread;
    // ignores (and logs) objects offered after the shutdown request.
    void addObject(QObject* object);

signals:
    void shutdownCompleted();
    void shutdownRequested();

private:
    bool validateObject(QObject* object);
    void internalAdd(const QString& key);
    void internalRemove(const QString& key);
    void onShutdownRequested();
    void logOutstanding();

    bool m_shutdownRequested = false;
    QSet<QString> m_trackedKeys;
};

class ShutdownRegistry : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTimeout { 10000 };

    explicit ShutdownRegistry(ShutdownHandler* parent, std::chrono::milliseconds timeout = defaultTimeout);
    ~ShutdownRegistry() override;

    ShutdownMonitor* rootMonitor() { return &m_rootMonitor; }
    const ShutdownMonitor* rootMonitor() const { return &m_rootMonitor; }
    std::chrono::milliseconds timeout() const { return m_timeoutTimer.intervalAsDuration(); }

signals:
    void shutdownCompleted();
    void shutdownRequested();
    void shutdownTimeoutOccurred();

private:
    ShutdownMonitor m_rootMonitor;
    QTimer m_timeoutTimer;
};

class ShutdownHandler : public QObject {
    Q_OBJECT

public:
    // |timeout| is how long the sequence may take before the outstanding objects
    // are listed in the log; the sequence goes on waiting after that.
    explicit ShutdownHandler(
        QObject* parent = nullptr, std::chrono::milliseconds timeout = ShutdownRegistry::defaultTimeout);

    ShutdownRegistry* registry() { return &m_registry; }

    // Starts the shutdown sequence; later calls do nothing.
    void shutdown();

signals:
    void shutdownCompleted();
    void shutdownRequested();

private:
    ShutdownRegistry m_registry;
};
