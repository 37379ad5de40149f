// The bound on what a stream has written and its peer has not yet taken.
//
// A peer that stops reading must not make the client's memory grow: above a
// soft bound the messages that may be lost (pings, pongs, media) are dropped
// and counted; a backlog above the hard bound, or above the soft bound for
// longer than the age bound, ends the connection as a silent peer would.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <cstdint>

class WriteBacklog {
public:
    struct Limits {
        // Above this many pending bytes droppable messages are dropped.
        qint64 dropAbove = 1024 * 1024;
        // Above this many pending bytes the connection ends.
        qint64 closeAbove = 4 * 1024 * 1024;
        // The connection ends once the backlog has stayed above dropAbove this long.
        std::chrono::milliseconds maxAge { 2000 };
    };

    // Send: the message goes out. Resume: it goes out, and the messages
    // dropped before it were the last (the backlog fell to a quarter of the
    // soft bound, so that one hovering at the bound does not switch with every
    // message). Drop: it is dropped; StartDropping: dropped, the first of a
    // run. Close: the connection ends.
    enum class Verdict { Send, Resume, Drop, StartDropping, Close };

    WriteBacklog() = default;
    explicit WriteBacklog(Limits limits)
        : m_limits(limits)
    {
    }

    // What to do with one more message while |pending| bytes wait to be
    // written; |droppable|: whether the message may be lost. |nowMs| is a
    // monotonic time in milliseconds.
    Verdict check(qint64 pending, bool droppable, int64_t nowMs);
    // Forgets the backlog's age, for a new connection.
    void reset()
    {
        m_above = false;
        m_dropping = false;
    }

    const Limits& limits() const { return m_limits; }
    // Messages dropped since the stream began.
    quint64 dropped() const { return m_dropped; }
    // How long the backlog has been above the soft bound at |nowMs|; zero when it is not.
    std::chrono::milliseconds age(int64_t nowMs) const;

private:
    Limits m_limits;
    bool m_above = false;
    bool m_dropping = false;
    int64_t m_aboveSince = 0;
    quint64 m_dropped = 0;
};
