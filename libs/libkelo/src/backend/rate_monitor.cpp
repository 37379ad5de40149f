#include "backend/rate_monitor.h"

namespace liveEventsManagerHelpers {

RateMonitor::RateMonitor(int limit, QObject* parent)
    : QObject(parent)
    , limit(limit)
    , windowTimer(this)
{
    connect(&windowTimer, &QTimer::timeout, this, [this] {
        count = 0;
        windowTimer.stop();
        emit didReset();
    });
}

} // namespace liveEventsManagerHelpers
