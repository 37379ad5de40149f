// Resolves one SRV target's host name to its IPv4 and IPv6 addresses, both
// look-ups at once under one time-out; addresses of either kind are enough.
// Answers come from, and go to, the shared DNS cache when there is one.
#pragma once

#include "netcheck/port_checker_dns_cache.h"
#include "netcheck/port_checker_task.h"

#include <QDnsLookup>
#include <QPointer>

class PortCheckerResolveTask : public PortCheckerTask {
    Q_OBJECT

public:
    PortCheckerResolveTask(
        QString groupName, QString hostname, quint16 port, PortCheckerDnsCache* cache, QObject* parent);

    // Null: the system's resolver.
    void setResolver(const QHostAddress& resolver) { m_resolver = resolver; }

    void perform() override;
    std::string logText() const override;

    const QString& hostname() const { return m_hostname; }
    quint16 port() const { return m_port; }
    // The addresses found, in the order the answers arrived.
    const QList<QHostAddress>& results() const { return m_results; }

signals:
    void cacheHit();

private slots:
    void dnsResolved();
    void resolveTimedout();

private:
    QDnsLookup* startLookup(QDnsLookup::Type type);
    void releaseLookups();

    QString m_hostname;
    quint16 m_port;
    QList<QHostAddress> m_results;
    QDnsLookup* m_lookupA = nullptr;
    QDnsLookup* m_lookupAAAA = nullptr;
    QPointer<PortCheckerDnsCache> m_cache;
    QHostAddress m_resolver;
};

// "[address,...]"
std::string addressesText(const QList<QHostAddress>& addresses);
