// A named thread with its own event loop for one loopback peer. The peer's
// objects are made, used and destroyed on it through runBlocking(), so a peer
// keeps serving while the test's own thread blocks (in a gRPC call, say).
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

namespace testsupport {

class PeerThread {
public:
    explicit PeerThread(const QString& name);
    ~PeerThread();
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

    // Runs |work| on the peer's thread and returns once it has run.
    void runBlocking(const std::function<void()>& work);

private:
    QThread m_thread;
    QObject* m_context;
};

} // namespace testsupport
