// A TLS server on loopback for the client's own TLS probes. It presents a
// certificate from a test certificate authority (pin its key with the
// pinning support to make the client accept it) and either completes the
// handshake and keeps the connection open until the client closes it, or
// stalls: it accepts the TCP connection and never answers the client's hello,
// or echoes every byte the client sends once the handshake is done.
// It runs on its own thread.
#pragma once

#include "peer_thread.h"
#include "test_certificate_authority.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QTcpServer>
#include <atomic>

namespace testsupport {

class TlsTestServer {
public:
    enum class Mode { Handshake, Stall, Echo };

    // Listens on |address| and |port| (0: an ephemeral port); throws when it cannot.
    explicit TlsTestServer(const IssuedCertificate& certificate, Mode mode = Mode::Handshake,
        const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    quint16 port() const { return m_port; }
    const QSslCertificate& certificate() const { return m_certificate; }

    int connections() const { return m_connections; }
    int handshakes() const { return m_handshakes; }
    // Connections the client has closed. The counters may be read from any thread.
    int disconnections() const { return m_disconnections; }

private:
    class Server;

    PeerThread m_thread;
    Server* m_server = nullptr;
    QSslCertificate m_certificate;
    quint16 m_port = 0;
    std::atomic<int> m_connections { 0 };
    std::atomic<int> m_handshakes { 0 };
    std::atomic<int> m_disconnections { 0 };
};

} // namespace testsupport
