/*
 * Runs one event thread that polls sockets, runs queued tasks and drives the connections' timers
 * and packet writing. Other threads reach it through post, which queues a task and wakes the poll
 * through an eventfd, or through run, which also waits until the task is done. Each pass of the
 * loop polls, runs the tasks, reads the sockets, drives timers and output, and last frees what is
 * reapable. The lists of connections, listeners and server sockets have no lock: shutdown clears
 * them only after the thread is joined.
 */
#include "transport/quic/quic_registration.h"

#include "transport/quic/quic_connection.h"
#include "transport/quic/quic_listener.h"
#include "transport/quic/quic_receive_batch.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quic {

namespace {

// A one-shot signal from the event thread to a caller waiting for it. A mutex and
// condition variable rather than std::promise: the wait of a future runs inside the
// standard library's own futex code, so the thread sanitizer cannot see that the
// waiter's stack frame is released only after the event thread is done with it.
class Completion {
public:
    void finish()
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        // Notified with the lock held: the waiter cannot return from wait, and so cannot destroy
        // this object, before the lock is released.
        m_changed.notify_one();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers a finish that came before the wait as well as a spurious wake-up.
        m_changed.wait(lock, [this] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
};

} // namespace

Registration::Registration(std::string appName)
    : QuicHandle(Kind::Registration, this)
    , m_appName(std::move(appName))
{
}

Registration::~Registration()
{
    // Destroying a joinable std::thread ends the program, so the thread is joined here at the
    // latest. The eventfd is closed after that because the loop polls it.
    shutdown();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

uint64_t Registration::nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

bool Registration::start()
{
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return false;
    Completion started;
    m_thread = std::thread([this, &started] {
        // Stored before start returns, so onEventThread has an id to compare with from the first
        // outside call.
        m_threadId = std::this_thread::get_id();
        pthread_setname_np(pthread_self(), "quic-events");
        started.finish();
        loop();
    });
    started.wait();
    return true;
}

void Registration::shutdown()
{
    // There is no thread before start, after a failed start or after an earlier shutdown, so a
    // second call does nothing.
    if (!m_thread.joinable())
        return;
    {
        // Name resolutions still running post back to this registration.
        std::unique_lock lock(m_resolverMutex);
        m_resolverDone.wait(lock, [this] { return m_resolvers == 0; });
    }
    run([this] {
        for (auto& connection : m_connections) {
            // The callback goes first, so that closing has none left to call.
            connection->setCallback(nullptr, nullptr);
            connection->close();
        }
        for (auto& listener : m_listeners)
            listener->close();
        // Set in a task, hence on the event thread, where loop reads it right after runTasks. It
        // needs no lock.
        m_stop = true;
    });
    m_thread.join();
    m_connections.clear();
    m_listeners.clear();
    m_serverSockets.clear();
    std::lock_guard lock(m_taskMutex);
    m_tasks.clear();
}

bool Registration::onEventThread() const { return std::this_thread::get_id() == m_threadId; }

void Registration::run(const std::function<void()>& work)
{
    // The event thread would wait for itself for ever, and without a thread nobody would take the
    // task, so in both cases the caller does the work.
    if (onEventThread() || !m_thread.joinable()) {
        work();
        return;
    }
    Completion done;
    // The task can refer to |work| and |done| on this stack frame because wait holds the frame
    // until finish was called.
    post([&work, &done] {
        work();
        done.finish();
    });
    done.wait();
}

void Registration::post(std::function<void()> work)
{
    bool wake;
    {
        std::lock_guard lock(m_taskMutex);
        // Tasks already queued have woken the thread, which takes them all at once.
        wake = m_tasks.empty();
        m_tasks.push_back(std::move(work));
    }
    if (!wake)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
}

void Registration::resolverStarted()
{
    std::lock_guard lock(m_resolverMutex);
    ++m_resolvers;
}

void Registration::resolverFinished()
{
    std::lock_guard lock(m_resolverMutex);
    --m_resolvers;
    m_resolverDone.notify_all();
}

Connection* Registration::addConnection(std::unique_ptr<Connection> connection)
{
    m_connections.push_back(std::move(connection));
    return m_connections.back().get();
}

Connection* Registration::findConnection(uint64_t id) const
{
    // A connection the application has closed may still be in the list until it is reaped; it is
    // no longer found by its id.
    for (const auto& connection : m_connections)
        if (connection->id() == id && !connection->appClosed())
            return connection.get();
    return nullptr;
}

Listener* Registration::addListener(std::unique_ptr<Listener> listener)
{
    m_listeners.push_back(std::move(listener));
    return m_listeners.back().get();
}

ReceiveBatch& Registration::receiveBatch()
{
    // Made at the first read: 8 slots of 65536 bytes are 512 KiB, which a registration that never
    // reads does not need.
    if (!m_receiveBatch)
        m_receiveBatch = std::make_unique<ReceiveBatch>();
    return *m_receiveBatch;
}

void Registration::addServerSocket(const std::shared_ptr<ServerSocket>& socket) { m_serverSockets.push_back(socket); }

void Registration::runTasks()
{
    // Swapped out under the lock and run without it, so that a task may itself call post. What it
    // posts waits for the next pass.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_taskMutex);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks)
        task();
}

void Registration::reap()
{
    std::erase_if(m_connections, [](const auto& c) { return c->reapable(); });
    std::erase_if(m_listeners, [](const auto& l) { return l->reapable(); });
    std::erase_if(m_serverSockets, [](const auto& s) { return !s->inUse(); });
}

void Registration::loop()
{
    std::vector<pollfd> fds;
    // owners[i] tells whose descriptor fds[i] is, so the two vectors must grow together. Entry 0
    // is the eventfd.
    enum class Owner { Wake, Client, Server };
    std::vector<std::pair<Owner, void*>> owners;
    while (true) {
        fds.clear();
        owners.clear();
        fds.push_back({ m_wakeFd, POLLIN, 0 });
        owners.emplace_back(Owner::Wake, nullptr);
        uint64_t deadline = UINT64_MAX;
        for (auto& connection : m_connections) {
            if (connection->clientFd() >= 0) {
                fds.push_back({ connection->clientFd(), POLLIN, 0 });
                owners.emplace_back(Owner::Client, connection.get());
            }
            deadline = std::min(deadline, connection->deadline());
        }
        for (auto& socket : m_serverSockets) {
            if (!socket->paused()) {
                fds.push_back({ socket->fd(), POLLIN, 0 });
                owners.emplace_back(Owner::Server, socket.get());
            }
        }
        timespec timeout {};
        timespec* timeoutPointer = nullptr;
        // With no deadline the poll waits without limit. One 1.5 s ahead gives tv_sec 1 and
        // tv_nsec 500000000, and one already past gives 0, so the poll returns at once.
        if (deadline != UINT64_MAX) {
            const uint64_t now = nowNs();
            const uint64_t wait = deadline > now ? deadline - now : 0;
            timeout.tv_sec = static_cast<time_t>(wait / 1000000000ull);
            timeout.tv_nsec = static_cast<long>(wait % 1000000000ull);
            timeoutPointer = &timeout;
        }
        const int ready = ::ppoll(fds.data(), fds.size(), timeoutPointer, nullptr);
        // After an interrupted poll revents still holds the zeros set above, so the pass only runs
        // tasks and timers.
        if (ready < 0 && errno != EINTR)
            break;

        // One read resets the counter however many writes came before. Tasks are taken after it,
        // so a later post finds the queue empty and wakes the next poll.
        if (fds[0].revents & POLLIN) {
            uint64_t value;
            [[maybe_unused]] auto n = ::read(m_wakeFd, &value, sizeof value);
        }
        runTasks();
        if (m_stop)
            break;
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            if (owners[i].first == Owner::Client) {
                auto connection = static_cast<Connection*>(owners[i].second);
                // A task of this pass may have closed the connection. The pointer still holds,
                // since connections are freed only by reap at the end of the pass.
                if (!connection->appClosed())
                    connection->onReadable();
            } else {
                auto socket = static_cast<ServerSocket*>(owners[i].second);
                socket->onReadable();
            }
        }
        const uint64_t now = nowNs();
        // Counted by index, since an iterator would not survive a connection being added during
        // one of these calls.
        for (size_t i = 0; i < m_connections.size(); ++i)
            m_connections[i]->onTimer(now);
        for (size_t i = 0; i < m_connections.size(); ++i)
            m_connections[i]->process();
        // Writing packets sets the time the next may go; it has passed by now, and
        // is taken here instead of by a poll that would not wait.
        const uint64_t afterSending = nowNs();
        for (size_t i = 0; i < m_connections.size(); ++i) {
            if (m_connections[i]->deadline() <= afterSending) {
                m_connections[i]->onTimer(afterSending);
                m_connections[i]->process();
            }
        }
        reap();
    }
}

} // namespace quic
