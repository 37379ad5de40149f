/*
 * Fills and empties the two answer maps: the store methods drop empty lists, so a reader can take
 * an empty result as a miss and do a real look-up, while a repeating timer wipes both maps.
 */
#include "netcheck/port_checker_dns_cache.h"

PortCheckerDnsCache::PortCheckerDnsCache(std::chrono::milliseconds period, QObject* parent)
    : QObject(parent)
    , m_timer(this)
{
    connect(&m_timer, &QTimer::timeout, this, &PortCheckerDnsCache::clear);
    m_timer.start(period);
}

void PortCheckerDnsCache::storeSrvRecords(const QString& srvName, const QList<PortCheckerSrvRecord>& records)
{
    if (!records.isEmpty())
        m_srv.insert(srvName, records);
}

void PortCheckerDnsCache::storeAddresses(const QString& hostname, const QList<QHostAddress>& addresses)
{
    if (!addresses.isEmpty())
        m_addresses.insert(hostname, addresses);
}

void PortCheckerDnsCache::clear()
{
    m_srv.clear();
    m_addresses.clear();
}
