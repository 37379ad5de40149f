/*
 * Finds the SRV records of one name, from the cache or through a single QDnsLookup object that
 * serves both the first attempt and the retry. dnsResolved() receives both answers and tells them
 * apart by m_fallbackTried. An error on the first attempt leads to the retry, whereas an answer
 * without records fails at once. Failures end in failLookup(), which silences the look-up before
 * finished(false) goes out.
 */
#include "netcheck/port_checker_srv_task.h"

#include "flog.h"

namespace {
constexpr std::chrono::milliseconds kSrvTimeout { 30000 };
}

std::string srvRecordsText(const QList<PortCheckerSrvRecord>& records)
{
    // Records a.example 443 and b.example 8443 give "[a.example:443,b.example:8443]" before
    // flog::valueText() formats it; no records give "[]".
    QStringList texts;
    for (const auto& record : records)
        texts << portCheckerGroupName(record.target, record.port);
    return flog::valueText(QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']'));
}

// The group name stays empty: a group is made of a target's host and port, and those come only
// with the answer.
PortCheckerSrvTask::PortCheckerSrvTask(QString srvName, PortCheckerDnsCache* cache, QObject* parent)
    : PortCheckerTask(QString(), kSrvTimeout, parent)
    , m_srvName(std::move(srvName))
    , m_cache(cache)
{
    connect(&m_timer, &QTimer::timeout, this, &PortCheckerSrvTask::resolveTimedout);
}

void PortCheckerSrvTask::setResolvers(const QHostAddress& resolver, const QHostAddress& fallback)
{
    m_resolver = resolver;
    m_fallback = fallback;
}

std::string PortCheckerSrvTask::logText() const
{
    return "PortCheckerSrvTask[group=" + flog::valueText(groupName()) + ",srv=" + flog::valueText(m_srvName)
        + ",results=" + std::to_string(m_results.size()) + "]";
}

void PortCheckerSrvTask::perform()
{
    if (m_cache) {
        const QList<PortCheckerSrvRecord> cached = m_cache->srvRecords(m_srvName);
        if (!cached.isEmpty()) {
            m_results = cached;
            FLOG_DEBUG << "srv task has cache, will skip DNS lookup" << flog::makeField("obj", logText())
                       << flog::makeField("results", srvRecordsText(m_results));
            emit cacheHit();
            m_timer.stop();
            emit finished(true);
            return;
        }
    }
    // m_lookup is not reset after a run, so it also marks the task as started.
    if (m_lookup)
        throw FLOG_EXCEPTION("resolver task already started") << flog::makeField("obj", logText());
    m_lookup = new QDnsLookup(QDnsLookup::SRV, m_srvName, this);
    if (!m_resolver.isNull())
        m_lookup->setNameserver(m_resolver);
    connect(m_lookup, &QDnsLookup::finished, this, &PortCheckerSrvTask::dnsResolved);
    m_lookup->lookup();
    m_timer.start(timeout());
}

void PortCheckerSrvTask::dnsResolved()
{
    if (!m_lookup) {
        FLOG_ERROR << "dnsResolved but we have no lookup object" << flog::makeField("obj", logText());
        failLookup();
        return;
    }
    if (m_lookup->error() != QDnsLookup::NoError) {
        if (!m_fallbackTried) {
            FLOG_WARNING << "local resolver failed to resolve srv records. retrying with fallback resolver"
                         << flog::makeField("obj", logText()) << flog::makeField("error", m_lookup->errorString())
                         << flog::makeField("code", m_lookup->error());
            // Set before the look-up starts again, so a second error takes the failure path below
            // and there are at most two attempts.
            m_fallbackTried = true;
            m_lookup->setNameserver(m_fallback);
            m_lookup->lookup();
            // The fallback gets a full period of its own: with 30 s, an error after 10 s lets the
            // task run until 40 s after its start.
            m_timer.start(timeout());
            return;
        }
        FLOG_ERROR << "resolving srv name with fallback resolver failed" << flog::makeField("obj", logText())
                   << flog::makeField("error", m_lookup->errorString()) << flog::makeField("code", m_lookup->error());
        failLookup();
        return;
    }
    const auto records = m_lookup->serviceRecords();
    for (const QDnsServiceRecord& record : records)
        m_results << PortCheckerSrvRecord { record.target(), record.port() };
    // The name server answered without an error but named no target; the fallback resolver is not
    // asked in this case.
    if (m_results.isEmpty()) {
        FLOG_ERROR << "srv task failed because it found no records" << flog::makeField("obj", logText());
        failLookup();
        return;
    }
    if (m_cache)
        m_cache->storeSrvRecords(m_srvName, m_results);
    FLOG_DEBUG << "srv task found records" << flog::makeField("obj", logText())
               << flog::makeField("results", srvRecordsText(m_results))
               << flog::makeField("resolver", m_lookup->nameserver());
    m_timer.stop();
    m_lookup->disconnect(this);
    m_lookup->abort();
    emit finished(true);
}

void PortCheckerSrvTask::resolveTimedout()
{
    FLOG_ERROR << "srv task timed out" << flog::makeField("obj", logText());
    failLookup();
}

void PortCheckerSrvTask::failLookup()
{
    if (m_lookup) {
        // abort() on a running look-up emits finished(), so the connection is cut first; otherwise
        // dnsResolved() would see an error and might start the retry.
        m_lookup->disconnect(this);
        m_lookup->abort();
    }
    fail();
}
