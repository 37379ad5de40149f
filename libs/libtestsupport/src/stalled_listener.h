// A TCP listener on 127.0.0.1 (port 0) whose accept queue is full: it never
// accepts, and the connections it holds itself fill its queue, so the
// handshake of every further client stays pending (the kernel drops its
// SYNs) until the client gives up.
#pragma once

#include <QtGlobal>
#include <vector>

namespace testsupport {

class StalledListener {
public:
    // Throws std::runtime_error when it cannot listen or fill its queue.
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
};

} // namespace testsupport
