#include "entry/unix_signal_shutdown.h"

#include "flog.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };

// What the handler reads; lock-free atomics are safe to use in a handler.
std::atomic<int> s_writeFd { -1 };
// Handlers running right now, on any thread: the pair is closed only once none is.
std::atomic<int> s_inHandler { 0 };
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction s_previous[std::size(kSignals)];

void setDefaultAction(int number)
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

extern "C" void onSignal(int number)
{
    s_inHandler.fetch_add(1);
    const int savedErrno = errno;
    setDefaultAction(SIGINT);
    const int fd = s_writeFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(number);
        // Never waits: with the pair full the signal is dropped, a shutdown is on its way anyway.
        [[maybe_unused]] const ssize_t written = ::send(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
    s_inHandler.fetch_sub(1);
}

const char* signalName(int number)
{
    switch (number) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    }
    return "unknown";
}

} // namespace

UnixSignalShutdown::UnixSignalShutdown()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0) {
        m_error = errno;
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    s_writeFd.store(m_fds[1]);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: nothing in the client expects EINTR from these.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &s_previous[i]);
    m_installed = true;
}

UnixSignalShutdown::~UnixSignalShutdown()
{
    if (!m_installed)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &s_previous[i], nullptr);
    s_writeFd.store(-1);
    // A handler that read the descriptor before the store above finishes its one write first.
    while (s_inHandler.load() > 0)
        sched_yield();
    m_notifier.reset();
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void UnixSignalShutdown::listen(QObject* context, std::function<void()> shutdown)
{
    if (!m_installed)
        return;
    m_context = context;
    m_shutdown = std::move(shutdown);
    if (m_notifier)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readSignals(); });
}

void UnixSignalShutdown::readSignals()
{
    unsigned char numbers[256];
    ssize_t count = 0;
    int later = 0;
    while ((count = ::recv(m_fds[0], numbers, sizeof(numbers), MSG_DONTWAIT)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            if (m_shutdownCalled || !m_context) {
                ++later;
                continue;
            }
            m_shutdownCalled = true;
            FLOG_INFO << "shutdown requested by a signal" << flog::makeField("obj", "UnixSignalShutdown")
                      << flog::makeField("signal", signalName(numbers[i]));
            // The shutdown may run the event loop: take the rest of the pair at the next turn.
            m_shutdown();
        }
    }
    if (later > 0) {
        FLOG_INFO << "signals after the shutdown request" << flog::makeField("obj", "UnixSignalShutdown")
                  << flog::makeField("count", later);
    }
}
