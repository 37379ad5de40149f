#include "incubation_controller.h"

#include <QTimerEvent>

#include <algorithm>

IncubationController::IncubationController(std::chrono::milliseconds slice, QObject* parent)
    : QObject(parent)
    , m_slice(std::max(slice, std::chrono::milliseconds(1)))
{
}

void IncubationController::incubatingObjectCountChanged(int count)
{
    // A zero timer fires once the events already queued are handled, so the
    // next slice never runs ahead of input or of a frame's synchronisation.
    if (count > 0 && !m_timer.isActive())
        m_timer.start(0, this);
    else if (count == 0)
        m_timer.stop();
}

void IncubationController::timerEvent(QTimerEvent* event)
{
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
