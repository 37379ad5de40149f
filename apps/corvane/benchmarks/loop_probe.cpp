// How long a program's main thread stays away from its event loop: preloaded
// (LD_PRELOAD) into the client by the interface-blocks benchmark, it wraps
// poll and ppoll, through which Qt's event loops (its own and GLib's) wait, and
// writes each stretch of at least CORVANE_LOOP_PROBE_MIN_MS (default 20) from
// the main thread's return out of a wait to its next wait into the file named
// by CORVANE_LOOP_PROBE_FILE, one line per stretch: its end and its length, in
// milliseconds of CLOCK_MONOTONIC. Waiting for another thread (the render
// thread's sync, a lock) counts as time away, as it holds the loop all the same.
// The probe takes itself and its file out of the environment at load, so that
// programs the client starts are not measured into the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

int outputFd = -1;
int64_t minimumNs = 20'000'000;
pid_t mainThreadId = 0;
// The main thread's last return from a wait; 0 before its first.
int64_t lastReturnNs = 0;

int64_t nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool onMainThread() { return outputFd >= 0 && pid_t(syscall(SYS_gettid)) == mainThreadId; }

void enterWait()
{
    const int64_t now = nowNs();
    if (lastReturnNs != 0 && now - lastReturnNs >= minimumNs) {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%lld %lld\n", static_cast<long long>(now / 1'000'000),
            static_cast<long long>((now - lastReturnNs) / 1'000'000));
        if (length > 0 && write(outputFd, line, size_t(length)) < 0) {
            // A probe that cannot write has nothing to report; the program goes on.
        }
    }
}

void leaveWait() { lastReturnNs = nowNs(); }

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The wait |real| does, measured where the main thread does it.
template <typename Real, typename... Arguments> int measured(Real real, Arguments... arguments)
{
    if (!onMainThread())
        return real(arguments...);
    enterWait();
    const int result = real(arguments...);
    leaveWait();
    return result;
}

__attribute__((constructor)) void startProbe()
{
    const char* file = std::getenv("CORVANE_LOOP_PROBE_FILE");
    if (file && *file)
        outputFd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (const char* minimum = std::getenv("CORVANE_LOOP_PROBE_MIN_MS"))
        minimumNs = int64_t(std::atoi(minimum)) * 1'000'000;
    mainThreadId = getpid();
    unsetenv("LD_PRELOAD");
    unsetenv("CORVANE_LOOP_PROBE_FILE");
    unsetenv("CORVANE_LOOP_PROBE_MIN_MS");
}

} // namespace

extern "C" {

int poll(pollfd* fds, nfds_t count, int timeout)
{
    static const auto real = next<int (*)(pollfd*, nfds_t, int)>("poll");
    return measured(real, fds, count, timeout);
}

int __poll_chk(pollfd* fds, nfds_t count, int timeout, size_t length)
{
    static const auto real = next<int (*)(pollfd*, nfds_t, int, size_t)>("__poll_chk");
    return measured(real, fds, count, timeout, length);
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    static const auto real = next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*)>("ppoll");
    return measured(real, fds, count, timeout, mask);
}

int __ppoll_chk(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask, size_t length)
{
    static const auto real = next<int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*, size_t)>("__ppoll_chk");
    return measured(real, fds, count, timeout, mask, length);
}

} // extern "C"
