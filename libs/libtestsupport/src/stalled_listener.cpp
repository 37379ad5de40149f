/*
 * Keeps a loopback listener whose accept queue is filled by its own connections. The constructor
 * binds, listens and opens non-blocking connections one by one until one is still pending after
 * 200 ms, which marks the queue as full. No connection is ever accepted, and the destructor closes
 * all the descriptors.
 */
#include "stalled_listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

    // Starts a non-blocking connect; true when the handshake completes within |timeoutMs|.
    bool connectsWithin(int fd, const sockaddr_in& address, int timeoutMs)
    {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        // EINPROGRESS is the normal answer of a non-blocking connect; poll then waits for the
        // outcome.
        if (errno != EINPROGRESS)
            throw std::runtime_error("stalled listener: connect failed");
        pollfd entry { fd, POLLOUT, 0 };
        if (::poll(&entry, 1, timeoutMs) <= 0)
            return false;
        // A socket also turns writable when its connect failed, so SO_ERROR decides: 0 means
        // connected.
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        return error == 0;
    }

} // namespace

StalledListener::StalledListener()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    // Port 0 lets the kernel choose; getsockname writes the chosen port back into |address|, which
    // the fillers then connect to.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0
        || ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("stalled listener: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Connect until one handshake stays pending: from then on the queue is full.
    for (int i = 0; i < 16; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        // Stored before the outcome is known, so the destructor closes the pending one too.
        m_fillers.push_back(fd);
        if (!connectsWithin(fd, address, 200))
            return;
    }
    throw std::runtime_error("stalled listener: the accept queue does not fill");
}

StalledListener::~StalledListener()
{
    for (const int fd : m_fillers)
        ::close(fd);
    if (m_listener >= 0)
        ::close(m_listener);
}

} // namespace testsupport
