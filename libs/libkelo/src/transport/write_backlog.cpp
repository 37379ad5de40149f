/*
 * Turns the pending byte count and the time spent above the soft bound into a verdict per message,
 * remembering between calls whether a run of drops is under way.
 */
#include "transport/write_backlog.h"

WriteBacklog::Verdict WriteBacklog::check(qint64 pending, bool droppable, int64_t nowMs)
{
    if (pending <= m_limits.dropAbove) {
        m_above = false;
        // With the default limits a run begins above 1048576 bytes and ends at 262144 or fewer; in
        // between, messages go out but the run stays open.
        if (m_dropping && pending <= m_limits.dropAbove / 4) {
            m_dropping = false;
            return Verdict::Resume;
        }
        return Verdict::Send;
    }
    if (!m_above) {
        m_above = true;
        m_aboveSince = nowMs;
    }
    if (pending > m_limits.closeAbove || age(nowMs) >= m_limits.maxAge)
        return Verdict::Close;
    if (!droppable)
        return Verdict::Send;
    ++m_dropped;
    if (m_dropping)
        return Verdict::Drop;
    m_dropping = true;
    return Verdict::StartDropping;
}

std::chrono::milliseconds WriteBacklog::age(int64_t nowMs) const
{
    return m_above ? std::chrono::milliseconds(nowMs - m_aboveSince) : std::chrono::milliseconds(0);
}
