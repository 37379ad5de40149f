/*
 * Runs an A and an AAAA look-up for one host side by side and ends when both have answered, with
 * the addresses either gave. perform() asks the cache first and on a hit finishes without a
 * look-up; otherwise both answers land in dnsResolved(), which gathers them in m_results. Once
 * look-ups have begun, each end goes through releaseLookups() before finished() is emitted, so a
 * late answer cannot report a second time.
 */
#include "netcheck/port_checker_resolve_task.h"

#include "flog.h"

namespace {
constexpr std::chrono::milliseconds kResolveTimeout { 30000 };
}

std::string addressesText(const QList<QHostAddress>& addresses) { return flog::valueText(addresses); }

PortCheckerResolveTask::PortCheckerResolveTask(
    QString groupName, QString hostname, quint16 port, PortCheckerDnsCache* cache, QObject* parent)
    : PortCheckerTask(std::move(groupName), kResolveTimeout, parent)
    , m_hostname(std::move(hostname))
    , m_port(port)
    , m_cache(cache)
{
    connect(&m_timer, &QTimer::timeout, this, &PortCheckerResolveTask::resolveTimedout);
}

std::string PortCheckerResolveTask::logText() const
{
    return "PortCheckerResolveTask[group=" + flog::valueText(groupName()) + ",port=" + std::to_string(m_port)
        + ",results=" + std::to_string(m_results.size()) + "]";
}

void PortCheckerResolveTask::perform()
{
    if (m_cache) {
        const QList<QHostAddress> cached = m_cache->addresses(m_hostname);
        if (!cached.isEmpty()) {
            m_results = cached;
            FLOG_DEBUG << "resolve task has cache, will skip DNS lookup" << flog::makeField("obj", logText())
                       << flog::makeField("results", addressesText(m_results));
            // A hit finishes inside perform(), so the caller must have connected to finished()
            // before the call.
            emit cacheHit();
            m_timer.stop();
            emit finished(true);
            return;
        }
    }
    if (m_lookupA || m_lookupAAAA)
        throw FLOG_EXCEPTION("resolver task already started") << flog::makeField("obj", logText());
    m_lookupA = startLookup(QDnsLookup::A);
    m_lookupAAAA = startLookup(QDnsLookup::AAAA);
    m_timer.start(timeout());
}

QDnsLookup* PortCheckerResolveTask::startLookup(QDnsLookup::Type type)
{
    auto* lookup = new QDnsLookup(type, m_hostname, this);
    if (!m_resolver.isNull())
        lookup->setNameserver(m_resolver);
    connect(lookup, &QDnsLookup::finished, this, &PortCheckerResolveTask::dnsResolved);
    lookup->lookup();
    return lookup;
}

void PortCheckerResolveTask::dnsResolved()
{
    auto* lookup = qobject_cast<QDnsLookup*>(sender());
    if (!lookup) {
        FLOG_ERROR << "dnsResolved but sender object was not a QDnsLookup" << flog::makeField("obj", logText())
                   << flog::makeField("hostname", m_hostname) << flog::makeField("port", m_port);
        releaseLookups();
        fail();
        return;
    }
    // An error does not end the task, since the other look-up may still bring addresses; it only
    // leaves a warning, and InvalidReplyError not even that.
    if (lookup->error() != QDnsLookup::NoError && lookup->error() != QDnsLookup::InvalidReplyError) {
        FLOG_WARNING << "domain name resolution failed for a query" << flog::makeField("obj", logText())
                     << flog::makeField("error", lookup->errorString()) << flog::makeField("code", lookup->error())
                     << flog::makeField("queryType", lookup->type());
    }
    const auto records = lookup->hostAddressRecords();
    for (const QDnsHostAddressRecord& record : records)
        m_results << record.value();
    // The first answer returns here and the second goes on: two A addresses and a failed AAAA
    // look-up still end as a success with two results.
    if (!m_lookupA->isFinished() || !m_lookupAAAA->isFinished())
        return;
    if (m_results.isEmpty()) {
        FLOG_ERROR << "resolving task failed because it found no records" << flog::makeField("obj", logText());
        releaseLookups();
        fail();
        return;
    }
    FLOG_DEBUG << "resolve task found records" << flog::makeField("obj", logText())
               << flog::makeField("results", addressesText(m_results));
    // Stored only after both look-ups ended, so the cache does not get the first answer alone.
    if (m_cache)
        m_cache->storeAddresses(m_hostname, m_results);
    m_timer.stop();
    releaseLookups();
    emit finished(true);
}

void PortCheckerResolveTask::resolveTimedout()
{
    FLOG_ERROR << "resolve timed out" << flog::makeField("obj", logText());
    releaseLookups();
    fail();
}

void PortCheckerResolveTask::releaseLookups()
{
    for (QDnsLookup* lookup : { m_lookupA, m_lookupAAAA }) {
        if (lookup) {
            // Disconnect comes first because abort() makes a running QDnsLookup emit finished(),
            // which would enter dnsResolved() again.
            lookup->disconnect(this);
            lookup->abort();
        }
    }
}
