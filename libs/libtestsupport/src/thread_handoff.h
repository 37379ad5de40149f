#pragma once
// Calls made on another thread and waited for. Qt hands such a call over and
// back under locks inside Qt itself; Debian's Qt is not built with
// ThreadSanitizer, so it sees no order between what the call did and what the
// waiting thread does next, and once the other thread has ended it may not even
// recall where that thread's side happened. These helpers tell it the order.
#include <QMetaObject>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace testsupport {

// Marks the end of work whose effects another thread takes over at
// handoffTaken() with the same token.
inline void handoffDone([[maybe_unused]] void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(token);
#endif
}

inline void handoffTaken([[maybe_unused]] void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(token);
#endif
}

// Runs |work| on |context|'s thread and returns once it has run there.
template <class F> void runOn(QObject* context, F&& work)
{
    int token = 0;
    QMetaObject::invokeMethod(
        context,
        [&] {
            std::forward<F>(work)();
            handoffDone(&token);
        },
        Qt::BlockingQueuedConnection);
    handoffTaken(&token);
}

} // namespace testsupport
