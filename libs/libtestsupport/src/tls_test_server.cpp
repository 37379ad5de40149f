/*
 * Serves TLS connections on its own thread and counts them as they open, finish the handshake and
 * close. The Server and its sockets are created and deleted through runBlocking, while the
 * counters live in the owner as atomics. The mode decides how far a connection gets: left without
 * an answer, encrypted, or encrypted and echoed.
 */
#include "tls_test_server.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <stdexcept>

namespace testsupport {

class TlsTestServer::Server : public QTcpServer {
public:
    Server(TlsTestServer& owner, const IssuedCertificate& certificate, Mode mode)
        : m_owner(owner)
        , m_mode(mode)
    {
        m_configuration = QSslConfiguration::defaultConfiguration();
        m_configuration.setLocalCertificate(owner.m_certificate);
        m_configuration.setPrivateKey(QSslKey(QByteArray::fromStdString(certificate.privateKeyPem), QSsl::Ec));
        m_configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The owner outlives the server; the server itself may be going when a socket reports.
        TlsTestServer& owner = m_owner;
        // Counted before any TLS, so a stalled or refused client shows up here but not among the
        // handshakes.
        ++owner.m_connections;
        auto* socket = new QSslSocket(this);
        connect(socket, &QSslSocket::disconnected, socket, [&owner, socket] {
            ++owner.m_disconnections;
            socket->deleteLater();
        });
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (m_mode == Mode::Stall)
            return; // never reads the client's hello
        socket->setSslConfiguration(m_configuration);
        connect(socket, &QSslSocket::encrypted, socket, [&owner] { ++owner.m_handshakes; });
        // readyRead announces decrypted bytes, so the echo starts only after the handshake.
        if (m_mode == Mode::Echo)
            connect(socket, &QIODevice::readyRead, socket, [socket] { socket->write(socket->readAll()); });
        connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
        // Comes last, so that the handlers above are in place before the handshake can report
        // anything.
        socket->startServerEncryption();
    }

private:
    TlsTestServer& m_owner;
    Mode m_mode;
    QSslConfiguration m_configuration;
};

TlsTestServer::TlsTestServer(const IssuedCertificate& certificate, Mode mode, const QHostAddress& address, quint16 port)
    : m_thread(QStringLiteral("TlsTestServer"))
    , m_certificate(QByteArray::fromStdString(certificate.certificatePem), QSsl::Pem)
{
    bool listening = false;
    // The call waits for the lambda, so it may capture locals by reference, and m_port is set
    // before the constructor returns. The failure is thrown below, on the caller's thread.
    m_thread.runBlocking([&] {
        m_server = new Server(*this, certificate, mode);
        listening = m_server->listen(address, port);
        m_port = m_server->serverPort();
    });
    if (!listening || m_certificate.isNull())
        throw std::runtime_error("tls test server: cannot listen on " + address.toString().toStdString());
}

TlsTestServer::~TlsTestServer()
{
    // Must happen while the thread still runs; deleting the server takes its child sockets with
    // it, and these may still update the owner's counters.
    m_thread.runBlocking([this] { delete m_server; });
}

} // namespace testsupport
