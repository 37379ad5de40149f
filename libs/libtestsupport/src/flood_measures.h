// What the flood tests measure: the memory the process uses, the bytes the
// logger wrote, and the longest stall of the calling thread's event loop.
#pragma once

#include "log_capture.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's count of heap bytes in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testsupport {

// The memory the process holds. Under a sanitizer the heap bytes in use: its
// resident set also holds the quarantine of freed blocks, which grows with
// any traffic. Elsewhere the resident set.
inline qint64 memoryInUse()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
#endif
}

// The largest memoryInUse() seen while it lives, sampled every 20 ms.
class MemoryPeak {
public:
    MemoryPeak()
        : m_start(memoryInUse())
        , m_peak(m_start)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_peak = std::max(m_peak, memoryInUse()); });
        m_timer.start(20);
    }
    qint64 growth() const { return std::max(m_peak, memoryInUse()) - m_start; }

private:
    QTimer m_timer;
    qint64 m_start;
    qint64 m_peak;
};

// Bytes of every record captured so far, as the outputs write them.
inline size_t loggedBytes()
{
    size_t total = 0;
    for (const auto& rec : LogCapture::instance().records())
        total += rec.text.size();
    return total;
}

// The longest time the event loop of this thread did not run a 5 ms timer.
class StallMeter {
public:
    StallMeter()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_timer.start(5);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace testsupport
