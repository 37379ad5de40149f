// The server side: a listener accepts connections on a bound UDP socket. The
// socket (ServerSocket) routes packets to connections by connection id and
// outlives the listener while accepted connections still use it.
#pragma once

#include "transport/quic/quic_handle.h"

#include <memory>
#include <ngtcp2/ngtcp2.h>
#include <string>
#include <unordered_map>

namespace quic {

class Connection;
class Listener;

class ServerSocket : public std::enable_shared_from_this<ServerSocket> {
public:
    ServerSocket(Registration* registration, int fd, const sockaddr_storage& local, socklen_t localLength);
    ~ServerSocket();

    int fd() const { return m_fd; }
    const sockaddr_storage& localAddress() const { return m_local; }
    bool paused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    void setListener(Listener* listener) { m_listener = listener; }
    bool inUse() const { return m_listener || !m_routes.empty(); }

    void addRoute(const std::string& cid, Connection* connection);
    void removeRoute(const std::string& cid, Connection* connection);
    void onReadable();

private:
    void onPacket(const uint8_t* data, size_t length, const sockaddr_storage& from, socklen_t fromLength);

    Registration* m_registration;
    int m_fd;
    sockaddr_storage m_local;
    socklen_t m_localLength;
    bool m_paused = false;
    Listener* m_listener = nullptr;
    std::unordered_map<std::string, Connection*> m_routes;
};

class Listener : public QuicHandle {
public:
    explicit Listener(Registration* registration);
    ~Listener() override;

    QUIC_STATUS start(const QUIC_ADDR* localAddress);
    void stop();
    void close();
    bool reapable() const { return m_appClosed; }
    QUIC_STATUS setParam(uint32_t param, uint32_t length, const void* buffer);
    QUIC_STATUS getParam(uint32_t param, uint32_t* length, void* buffer);

    // A client's first packet: opens a connection and offers it to the application.
    void onNewConnection(const std::shared_ptr<ServerSocket>& socket, const ngtcp2_pkt_hd& header, const uint8_t* data,
        size_t length, const sockaddr_storage& from, socklen_t fromLength);

private:
    std::shared_ptr<ServerSocket> m_socket;
    bool m_appClosed = false;
};

} // namespace quic
