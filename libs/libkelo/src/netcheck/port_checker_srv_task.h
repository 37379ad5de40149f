// Looks up the SRV records of one name, first through the system's resolver,
// after an error once more through a public fallback resolver. Answers come
// from, and go to, the shared DNS cache when there is one.
#pragma once

#include "netcheck/port_checker_dns_cache.h"
#include "netcheck/port_checker_task.h"

#include <QDnsLookup>
#include <QPointer>

class PortCheckerSrvTask : public PortCheckerTask {
    Q_OBJECT

public:
    PortCheckerSrvTask(QString srvName, PortCheckerDnsCache* cache, QObject* parent);

    // |resolver| null: the system's resolver.
    void setResolvers(const QHostAddress& resolver, const QHostAddress& fallback);

    void perform() override;
    std::string logText() const override;

    const QString& srvName() const { return m_srvName; }
    // The records found, in the answer's order.
    const QList<PortCheckerSrvRecord>& results() const { return m_results; }

signals:
    // Emitted just before finished(true) when the answer came from the cache.
    void cacheHit();

private slots:
    void dnsResolved();
    void resolveTimedout();

private:
    void failLookup();

    QString m_srvName;
    QList<PortCheckerSrvRecord> m_results;
    bool m_fallbackTried = false;
    QDnsLookup* m_lookup = nullptr;
    QPointer<PortCheckerDnsCache> m_cache;
    QHostAddress m_resolver;
    QHostAddress m_fallback = PortCheckerTaskSettings::defaultFallbackResolver();
};

// "[target:port,...]"
std::string srvRecordsText(const QList<PortCheckerSrvRecord>& records);
