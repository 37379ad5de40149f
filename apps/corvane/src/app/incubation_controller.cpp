/*
 * Creation and memory release are driven by two timers, of which at most one is active: a change
 * of the incubating count starts one and stops the other. The zero timer runs slices while objects
 * incubate, and the delayed one runs the release function after an idle spell.
 */
#include "incubation_controller.h"

#include <QTimerEvent>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void releaseFreeHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

// A slice of 0 or less becomes 1 ms.
IncubationController::IncubationController(std::chrono::milliseconds slice, QObject* parent)
    : QObject(parent)
    , m_slice(std::max(slice, std::chrono::milliseconds(1)))
    , m_release(releaseFreeHeap)
{
}

void IncubationController::setMemoryRelease(std::chrono::milliseconds delay, std::function<void()> release)
{
    m_releaseDelay = delay;
    m_release = std::move(release);
}

void IncubationController::incubatingObjectCountChanged(int count)
{
    // A zero timer fires once the events already queued are handled, so the
    // next slice never runs ahead of input or of a frame's synchronisation.
    if (count > 0) {
        m_releaseTimer.stop();
        if (!m_timer.isActive())
            m_timer.start(0, this);
    } else {
        m_timer.stop();
        // Starting it again restarts the wait: with 2000 ms, counts reaching 0 at 0 and at 1500 ms
        // give one release, at 3500 ms.
        m_releaseTimer.start(static_cast<int>(m_releaseDelay.count()), this);
    }
}

void IncubationController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_releaseTimer.timerId()) {
        // A QBasicTimer repeats until stopped.
        m_releaseTimer.stop();
        if (incubatingObjectCount() == 0 && m_release) {
            ++m_releaseCount;
            m_release();
        }
        return;
    }
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (incubatingObjectCount() == 0) {
        m_timer.stop();
        return;
    }
    ++m_sliceCount;
    incubateFor(static_cast<int>(m_slice.count()));
    if (incubatingObjectCount() == 0)
        m_timer.stop();
}
