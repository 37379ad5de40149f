#pragma once
// Hand-offs between threads that pass through code the thread sanitizer does
// not see into (Qt's thread pool, the standard library's futures, both built
// without it): the work one thread did before handoffDone() happens before
// what another does after handoffTaken() with the same token. Nothing outside
// a thread-sanitizer build.

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace sanitizer {

inline void handoffDone([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void handoffTaken([[maybe_unused]] const void* token)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(token));
#endif
}

} // namespace sanitizer
