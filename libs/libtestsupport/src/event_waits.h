#pragma once

// Waits of the tests that run the Qt event loop of the calling thread.

#include "thread_handoff.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <chrono>

namespace testsupport {

// Runs the event loop until |done| holds or |timeout| has passed; tells
// whether it holds.
template <class Predicate> bool waitUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Delivers what is posted, deferred deletions included, |rounds| times:
// enough for chains of queued calls that post the next step.
inline void drainEvents(int rounds = 50)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Deletes |object| on its own thread (one made for it by
// utils::moveToNewThread) and ends that thread: the thread's own quit on the
// object's end is queued to this thread, so it is quit here. Tells whether
// the thread ended within |timeoutMs|.
inline bool deleteWithItsThread(QObject* object, unsigned long timeoutMs = 5000)
{
    QThread* thread = object->thread();
    runOn(object, [object] { delete object; });
    thread->quit();
    return thread->wait(timeoutMs);
}

} // namespace testsupport
