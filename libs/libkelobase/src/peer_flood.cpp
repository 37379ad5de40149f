/*
 * Limits are kept in fixed windows on a steady clock, a new one opening with the first event after
 * the previous window ran out. LogFloodGate::admit() counts per site and leaves the number held
 * back for annotate(), which has to run before another admitted record overwrites it.
 * InvalidFrameBound just counts and reports; acting on the result is up to its caller.
 */
#include "peer_flood.h"

#include <QDateTime>

LogFloodGate::LogFloodGate(int recordsPerSecond, Clock clock)
    : m_perSecond(recordsPerSecond < 1 ? 1 : recordsPerSecond)
    , m_clock(std::move(clock))
{
}

std::chrono::steady_clock::time_point LogFloodGate::now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

bool LogFloodGate::admit(flog::level lvl, const void* site)
{
    if (!flog::writes(lvl))
        return false;
    Site* entry = nullptr;
    for (Site& candidate : m_sites) {
        // Sites are told apart by address, so equal texts at two addresses have separate budgets.
        if (candidate.key == site) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) {
        m_sites.push_back(Site { site });
        entry = &m_sites.back();
    }
    const auto time = now();
    if (entry->inWindow == 0 || time - entry->windowStart >= std::chrono::seconds(1)) {
        entry->windowStart = time;
        entry->inWindow = 0;
    }
    // With a budget of 3, the fourth record within one second is held back and raises both
    // counters.
    if (entry->inWindow >= m_perSecond) {
        ++entry->heldBack;
        ++m_heldBackTotal;
        return false;
    }
    ++entry->inWindow;
    m_pendingNote = entry->heldBack;
    m_pendingSinceMs = entry->lastWrittenMs;
    entry->heldBack = 0;
    entry->lastWrittenMs = QDateTime::currentMSecsSinceEpoch();
    return true;
}

flog::record& LogFloodGate::annotate(flog::record& rec)
{
    if (m_pendingNote > 0) {
        rec << flog::field { "heldBack", heldBackText(m_pendingNote, m_pendingSinceMs) };
        m_pendingNote = 0;
    }
    return rec;
}

void LogFloodGate::reset()
{
    m_sites.clear();
    m_pendingNote = 0;
}

std::string heldBackText(uint64_t count, int64_t sinceMsSinceEpoch)
{
    const QString time = QDateTime::fromMSecsSinceEpoch(sinceMsSinceEpoch, Qt::UTC).toString(u"hh:mm:ss.zzz");
    return "\u2026 " + std::to_string(count) + " more since " + time.toStdString();
}

InvalidFrameBound::InvalidFrameBound(int maxFrames)
    : m_max(maxFrames < 1 ? 1 : maxFrames)
{
}

bool InvalidFrameBound::count()
{
    const auto time = std::chrono::steady_clock::now();
    if (m_count == 0 || time - m_windowStart >= kWindow) {
        m_windowStart = time;
        m_count = 0;
    }
    // With a maximum of 1000, the 1000th frame in the window already returns true.
    return ++m_count >= m_max;
}

void InvalidFrameBound::reset() { m_count = 0; }
