/*
 * Reads UDP datagrams in batches and hands each to the connection whose route matches its
 * destination connection id. A datagram without a route goes to the listener, if one is still
 * attached, and must be a client's Initial. The listener then offers a new connection to the
 * application, ties it to the socket, and passes the same datagram to it as its first input.
 * Socket, listener and connections refer to one another by raw pointers in places, so listeners
 * detach and routes are removed before their targets go away.
 */
#include "transport/quic/quic_listener.h"

#include "transport/quic/quic_connection.h"
#include "transport/quic/quic_receive_batch.h"
#include "transport/quic/quic_registration.h"

#include <atomic>
#include <cstring>
#include <unistd.h>

namespace quic {

ServerSocket::ServerSocket(Registration* registration, int fd, const sockaddr_storage& local, socklen_t localLength)
    : m_registration(registration)
    , m_fd(fd)
    , m_local(local)
    , m_localLength(localLength)
{
}

ServerSocket::~ServerSocket()
{
    // The descriptor belongs to this object, so it stays open until the last shared_ptr to the
    // socket is gone.
    if (m_fd >= 0)
        ::close(m_fd);
}

// A second call for the same id replaces the earlier connection.
void ServerSocket::addRoute(const std::string& cid, Connection* connection) { m_routes[cid] = connection; }

void ServerSocket::removeRoute(const std::string& cid, Connection* connection)
{
    auto it = m_routes.find(cid);
    // The id may have been routed to another connection since; the owner check keeps a late
    // removal from cutting that one off.
    if (it != m_routes.end() && it->second == connection)
        m_routes.erase(it);
}

void ServerSocket::onReadable()
{
    ReceiveBatch& batch = m_registration->receiveBatch();
    // Bounded, so that a flood cannot starve the other sockets and the timers.
    for (int read = 0; read < 256 && !m_paused;) {
        const int count = batch.read(m_fd);
        if (count <= 0)
            return;
        // A callback run from onPacket may pause the socket, so the flag is tested before each
        // packet, not just before each read.
        for (int i = 0; i < count && !m_paused; ++i)
            onPacket(batch.data(i), batch.length(i), batch.sender(i), batch.senderLength(i));
        // A batch that is not full means the socket's queue was drained.
        if (count < ReceiveBatch::kSlots)
            return;
        // Counts packets, but the bound is tested between batches: the last batch may overshoot
        // 256 by up to kSlots - 1.
        read += count;
    }
}

void ServerSocket::onPacket(const uint8_t* data, size_t length, const sockaddr_storage& from, socklen_t fromLength)
{
    ngtcp2_version_cid ids;
    // Short-header packets do not carry the length of their connection id, so the decoder is told
    // 17; ids issued for routing must have that length to be found again.
    if (ngtcp2_pkt_decode_version_cid(&ids, data, length, 17) != 0)
        return; // not QUIC, or a version we do not speak
    const std::string dcid(reinterpret_cast<const char*>(ids.dcid), ids.dcidlen);
    auto it = m_routes.find(dcid);
    if (it != m_routes.end()) {
        // The connection may change m_routes while it handles the packet, so the iterator must not
        // be used after this call.
        it->second->onPacket(data, length, reinterpret_cast<const sockaddr*>(&from), fromLength);
        return;
    }
    if (!m_listener)
        return;
    ngtcp2_pkt_hd header;
    if (ngtcp2_accept(&header, data, length) != 0)
        return; // only a client's Initial opens a connection
    m_listener->onNewConnection(shared_from_this(), header, data, length, from, fromLength);
}

Listener::Listener(Registration* registration)
    : QuicHandle(Kind::Listener, registration)
{
}

Listener::~Listener()
{
    if (m_socket)
        m_socket->setListener(nullptr);
}

QUIC_STATUS Listener::start(const QUIC_ADDR* localAddress)
{
    if (m_socket || m_appClosed)
        return QUIC_STATUS_INVALID_STATE;
    sockaddr_storage local {};
    socklen_t localLength;
    // With no address given, the socket binds to the IPv6 loopback with port 0, and the system
    // picks the port; getsockname below reads it back for getParam.
    if (!localAddress) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(local);
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        localLength = sizeof(sockaddr_in6);
    } else if (localAddress->Ip.sa_family == AF_INET) {
        std::memcpy(&local, &localAddress->Ipv4, sizeof(sockaddr_in));
        localLength = sizeof(sockaddr_in);
    } else if (localAddress->Ip.sa_family == AF_INET6) {
        std::memcpy(&local, &localAddress->Ipv6, sizeof(sockaddr_in6));
        localLength = sizeof(sockaddr_in6);
    } else {
        return QUIC_STATUS_INVALID_PARAMETER;
    }
    const int fd = ::socket(local.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return QUIC_STATUS_INTERNAL_ERROR;
    prepareUdpSocket(fd, local.ss_family);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), localLength) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return error == EADDRINUSE ? QUIC_STATUS_ADDRESS_IN_USE : QUIC_STATUS_INVALID_ADDRESS;
    }
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength);
    m_socket = std::make_shared<ServerSocket>(registration(), fd, local, localLength);
    m_socket->setListener(this);
    registration()->addServerSocket(m_socket);
    return QUIC_STATUS_SUCCESS;
}

void Listener::stop()
{
    if (!m_socket)
        return;
    m_socket->setListener(nullptr);
    m_socket.reset();
    // Runs after the socket is released, so the handler already sees a stopped listener. A
    // repeated stop returns above and raises no second event.
    if (!m_appClosed && handler()) {
        QUIC_LISTENER_EVENT event {};
        event.Type = QUIC_LISTENER_EVENT_STOP_COMPLETE;
        reinterpret_cast<QUIC_LISTENER_CALLBACK_HANDLER>(handler())(this, context(), &event);
    }
}

void Listener::close()
{
    // Unlike stop, this raises no event; it also makes the listener reapable.
    if (m_socket) {
        m_socket->setListener(nullptr);
        m_socket.reset();
    }
    m_appClosed = true;
}

QUIC_STATUS Listener::setParam(uint32_t param, uint32_t length, const void* buffer)
{
    if (param != QUIC_PARAM_LISTENER_RECEIVE_PAUSED || length != 1 || !buffer)
        return QUIC_STATUS_NOT_SUPPORTED;
    if (!m_socket)
        return QUIC_STATUS_INVALID_STATE;
    m_socket->setPaused(*static_cast<const uint8_t*>(buffer) != 0);
    return QUIC_STATUS_SUCCESS;
}

QUIC_STATUS Listener::getParam(uint32_t param, uint32_t* length, void* buffer)
{
    if (param != QUIC_PARAM_LISTENER_LOCAL_ADDRESS || !length)
        return QUIC_STATUS_NOT_SUPPORTED;
    if (!m_socket)
        return QUIC_STATUS_INVALID_STATE;
    // Passing a length of 0 is thus a way to ask for the size needed.
    if (*length < sizeof(QUIC_ADDR) || !buffer) {
        *length = sizeof(QUIC_ADDR);
        return QUIC_STATUS_BUFFER_TOO_SMALL;
    }
    QUIC_ADDR address {};
    std::memcpy(&address, &m_socket->localAddress(), sizeof address);
    std::memcpy(buffer, &address, sizeof address);
    *length = sizeof address;
    return QUIC_STATUS_SUCCESS;
}

void Listener::onNewConnection(const std::shared_ptr<ServerSocket>& socket, const ngtcp2_pkt_hd& header,
    const uint8_t* data, size_t length, const sockaddr_storage& from, socklen_t fromLength)
{
    if (m_appClosed || !handler())
        return;
    Registration* registration = this->registration();
    // Shared by all listeners, hence atomic: the first server connection gets 2^62 =
    // 4611686018427387904, the next one more.
    static std::atomic<uint64_t> nextServerId { uint64_t(1) << 62 };
    auto owned = std::make_unique<Connection>(registration, nextServerId++, true);
    Connection* connection = owned.get();

    QUIC_ADDR remote {};
    std::memcpy(&remote, &from, std::min<size_t>(fromLength, sizeof remote));
    // Points into this stack frame, so the handler must copy the address if it wants it later.
    QUIC_NEW_CONNECTION_INFO info { &remote };
    QUIC_LISTENER_EVENT event {};
    event.Type = QUIC_LISTENER_EVENT_NEW_CONNECTION;
    event.NEW_CONNECTION.Info = &info;
    event.NEW_CONNECTION.Connection = connection;
    const QUIC_STATUS status = reinterpret_cast<QUIC_LISTENER_CALLBACK_HANDLER>(handler())(this, context(), &event);
    if (QUIC_FAILED(status))
        return; // refused: the connection was never handed out
    sockaddr_storage local = socket->localAddress();
    socklen_t localLength = local.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (!connection->accept(socket, header, reinterpret_cast<const sockaddr*>(&local), localLength,
            reinterpret_cast<const sockaddr*>(&from), fromLength)) {
        // Accepted by the application but unusable (no configuration): it ends at once.
        registration->addConnection(std::move(owned));
        // The raw pointer stays valid after the move, since the registration now owns the object.
        // The application holds the handle and still has to close it.
        connection->shutdown(QUIC_CONNECTION_SHUTDOWN_FLAG_SILENT, 0);
        return;
    }
    registration->addConnection(std::move(owned));
    // Comes after accept, which sets the connection up from the header alone; the packet's
    // contents are processed here.
    connection->onPacket(data, length, reinterpret_cast<const sockaddr*>(&from), fromLength);
}

} // namespace quic
