// An HTTP CONNECT proxy on loopback. It can tunnel to loopback targets, demand
// Basic credentials first (407 until they match), refuse every request (403)
// or stay silent after accepting the connection. It tunnels only to loopback
// addresses ("localhost" or a loopback literal), never further. It runs on its
// own thread and records every CONNECT request it read.
#pragma once

#include "peer_thread.h"

#include <QString>
#include <QTcpServer>
#include <mutex>
#include <optional>
#include <vector>

namespace testsupport {

class HttpConnectProxy {
public:
    enum class Mode { Tunnel, Refuse, Silent };

    struct Credentials {
        QString user;
        QString password;
    };

    struct Request {
        QString target; // "host:port" of the CONNECT line
        // Decoded Basic credentials of the request, when it carried any.
        std::optional<Credentials> credentials;
        int status = 0; // the status the proxy answered with
    };

    // Listens on 127.0.0.1 on an ephemeral port; throws when it cannot.
    explicit HttpConnectProxy(Mode mode = Mode::Tunnel, std::optional<Credentials> required = std::nullopt);
    ~HttpConnectProxy();
    HttpConnectProxy(const HttpConnectProxy&) = delete;
    HttpConnectProxy& operator=(const HttpConnectProxy&) = delete;

    quint16 port() const { return m_port; }
    std::vector<Request> requests() const;

private:
    class Server;
    class Session;
    void record(Request request);

    PeerThread m_thread;
    Server* m_server = nullptr;
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
};

} // namespace testsupport
