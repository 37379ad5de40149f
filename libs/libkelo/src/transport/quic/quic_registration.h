// A registration: the event thread of the QUIC layer. It owns the
// connections and listeners opened on it, polls their UDP sockets and an
// eventfd for calls from other threads, runs their timers, and delivers
// every callback. Calls from other threads run on it and wait for it, except
// datagram sends, which are handed over without waiting.
#pragma once

#include "transport/quic/quic_handle.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quic {

class Connection;
class Listener;
class ReceiveBatch;
class ServerSocket;

class Registration : public QuicHandle {
public:
    explicit Registration(std::string appName);
    ~Registration() override;

    bool start();
    // Closes what the application left open, without callbacks, and ends the thread.
    void shutdown();

    bool onEventThread() const;
    // Runs |work| on the event thread and waits for it (inline when already there).
    void run(const std::function<void()>& work);
    // Queues |work| for the event thread without waiting.
    void post(std::function<void()> work);

    Connection* addConnection(std::unique_ptr<Connection> connection);
    Connection* findConnection(uint64_t id) const;
    Listener* addListener(std::unique_ptr<Listener> listener);
    void addServerSocket(const std::shared_ptr<ServerSocket>& socket);

    // Resolver threads started by connections; the registration ends only after them.
    void resolverStarted();
    void resolverFinished();

    // The packet buffers of this event thread's socket reads (event thread only).
    ReceiveBatch& receiveBatch();

    static uint64_t nowNs();

private:
    void loop();
    void runTasks();
    void reap();

    std::string m_appName;
    std::thread m_thread;
    std::thread::id m_threadId;
    int m_wakeFd = -1;

    std::mutex m_taskMutex;
    std::vector<std::function<void()>> m_tasks;
    bool m_stop = false;

    std::mutex m_resolverMutex;
    std::condition_variable m_resolverDone;
    int m_resolvers = 0;

    // Only touched on the event thread.
    std::vector<std::unique_ptr<Connection>> m_connections;
    std::vector<std::unique_ptr<Listener>> m_listeners;
    std::vector<std::shared_ptr<ServerSocket>> m_serverSockets;
    std::unique_ptr<ReceiveBatch> m_receiveBatch;
};

} // namespace quic
