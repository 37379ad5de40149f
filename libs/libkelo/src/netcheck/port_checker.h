// The reachability check before sign-in: are the platform's realtime and
// video check services reachable directly from this network? A process-wide
// switch turns the check off; a switched-off checker reports success at once.
#pragma once

#include "netcheck/port_checker_channel.h"
#include "netcheck/port_checker_dns_cache.h"

#include <QObject>

// What the proxy manager holds of a reachability check.
class IPortChecker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // May emit finished() before it returns.
    virtual void start() = 0;

public:
    virtual bool running() const = 0;

signals:
    void finished(bool success);
};

class PortChecker : public IPortChecker {
    Q_OBJECT
    Q_PROPERTY(PortCheckerChannel* realtime READ realtime CONSTANT)
    Q_PROPERTY(PortCheckerChannel* video READ video CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)

public:
    // |production| picks the production DNS zone, else the staging zone.
    // |cache| may be null.
    PortChecker(bool production, PortCheckerDnsCache* cache, QObject* parent);
    // For the user interface: production zone, no cache.
    explicit PortChecker(QObject* parent = nullptr);

    // Switches the check off (or on again) for the whole process.
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // "<label>.<zone>." of the chosen zone.
    static QString srvName(const QString& label, bool production);

    PortCheckerChannel* realtime() { return &m_realtime; }
    PortCheckerChannel* video() { return &m_video; }
    bool running() const override { return m_running; }
    bool error() const { return m_error; }
    // Applied to both channels' tasks.
    void setTaskSettings(const PortCheckerTaskSettings& settings);

public slots:
    void start() override;
    void handleChannelStateChange();

signals:
    void runningChanged(bool running);
    void errorChanged(bool error);

private:
    void setRunning(bool running);
    void setError(bool error);

    PortCheckerChannel m_realtime;
    PortCheckerChannel m_video;
    bool m_running = false;
    bool m_error = false;
};
