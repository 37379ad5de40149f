// Steps of the tests of the polling room services (toolbox, transcription),
// each run on the service's own thread.
#pragma once

#include "thread_handoff.h"

#include <QMetaObject>
#include <QTimer>
#include <functional>

// Runs |step| on |service|'s thread; returns the refresh timer's interval
// (-1 when stopped) and stops it unless told not to, so that no refresh of the
// service's own runs between two steps.
template <class Service>
int runOnServiceThread(Service* service, const std::function<void()>& step, bool stopTimer = true)
{
    int interval = -1;
    testsupport::runOn(service, [&] {
        if (step)
            step();
        QTimer* timer = service->refreshTimer();
        interval = timer->isActive() ? timer->interval() : -1;
        if (stopTimer)
            timer->stop();
    });
    return interval;
}
