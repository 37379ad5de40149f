#pragma once
// Calls made on another thread and waited for. Qt hands such a call over and
// back under locks inside Qt itself; Debian's Qt is not built with
// ThreadSanitizer, so it sees no order between what the call did and what the
// waiting thread does next, and once the other thread has ended it may not even
// recall where that thread's side happened. runOn tells it the order.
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
