#pragma once
// Calls made on another thread and waited for. Qt hands such a call over and
// back under locks inside Qt Core, which the thread-sanitizer run has built
// with ThreadSanitizer; runOn also tells the sanitizer the order itself, so
// that it holds on a Qt Core built without it too.
#include "sanitizer_handoff.h"

#include <QMetaObject>
#include <QObject>
#include <utility>

namespace testsupport {

// Runs |work| on |context|'s thread and returns once it has run there.
template <class F> void runOn(QObject* context, F&& work)
{
    int token = 0;
    QMetaObject::invokeMethod(
        context,
        [&] {
            std::forward<F>(work)();
            sanitizer::handoffDone(&token);
        },
        Qt::BlockingQueuedConnection);
    sanitizer::handoffTaken(&token);
}

} // namespace testsupport
