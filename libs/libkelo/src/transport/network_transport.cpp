/*
 * Wraps two sockets, QSslSocket for TLS on TCP and MsQuicSocket for QUIC, behind the one
 * NetworkTransport interface. The constructors chain the socket's signals straight to the
 * interface's signals, so a listener can connect to the base class without knowing which socket is
 * underneath. Calls go the other way as thin delegation. The TCP class keeps the base class's
 * fallbacks for unreliable writes and datagrams, while the QUIC class overrides them. Log output
 * of either kind runs through the virtual print.
 */
#include "transport/network_transport.h"

#include "certificates.h"
#include "flog.h"
#include "transport/msquic_socket.h"

std::ostream& operator<<(std::ostream& out, const NetworkTransport* transport)
{
    // The virtual print needs an object, so null is handled first and a log statement may pass a
    // transport that was not made.
    if (!transport)
        return out << "NetworkTransport{nullptr}";
    transport->print(out);
    return out;
}

// ---- TLS over TCP ----------------------------------------------------------

SslTransport::SslTransport(QObject* parent)
    : NetworkTransport(parent)
    , m_socket(this)
{
    // QSslSocket also has a connected signal, but that one fires when TCP is up, before the TLS
    // handshake. Chaining encrypted instead keeps listeners from writing too early.
    connect(&m_socket, &QSslSocket::encrypted, this, &NetworkTransport::connected);
    connect(&m_socket, &QAbstractSocket::disconnected, this, &NetworkTransport::disconnected);
    connect(&m_socket, &QAbstractSocket::stateChanged, this, &NetworkTransport::stateChanged);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &NetworkTransport::errorOccurred);
    connect(&m_socket, &QIODevice::readyRead, this, &NetworkTransport::readyRead);
    connect(&m_socket, &QSslSocket::sslErrors, this, &NetworkTransport::sslErrors);
    FLOG_DEBUG << "SSL transport created" << flog::makeField("obj", static_cast<const NetworkTransport*>(this));
}

void SslTransport::connectToHostEncrypted(const QString& hostName, quint16 port)
{
    // No handshake before the root certificates are installed.
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "no ssl connection without the root certificates"
                   << flog::makeField("obj", static_cast<const NetworkTransport*>(this));
        // Queued, so connectToHostEncrypted has returned before an error handler runs, and a
        // handler that drops the transport does not do so under a running call. With this as
        // context, the queued call is discarded if the transport is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { emit errorOccurred(QAbstractSocket::SslHandshakeFailedError); }, Qt::QueuedConnection);
        return;
    }
    m_socket.connectToHostEncrypted(hostName, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SslTransport::close() { m_socket.close(); }

void SslTransport::abort() { m_socket.abort(); }

QAbstractSocket::SocketState SslTransport::state() const { return m_socket.state(); }

QString SslTransport::peerName() const { return m_socket.peerName(); }

QHostAddress SslTransport::peerAddress() const { return m_socket.peerAddress(); }

bool SslTransport::isEncrypted() const { return m_socket.isEncrypted(); }

QSslCertificate SslTransport::peerCertificate() const { return m_socket.peerCertificate(); }

qint64 SslTransport::write(const QByteArray& data) { return m_socket.write(data); }

// Data waits in two places: plain bytes not yet encrypted, and encrypted bytes not yet written to
// TCP. With 1000 in the first and 500 in the second the result is 1500.
qint64 SslTransport::bytesToWrite() const { return m_socket.bytesToWrite() + m_socket.encryptedBytesToWrite(); }

qint64 SslTransport::readAll(QByteArray& buffer)
{
    // Appends, so the start of an incomplete frame left in the buffer stays in front of the new
    // bytes. With 3 bytes left over and 10 read, the buffer holds 13 and the result is 10.
    const QByteArray received = m_socket.readAll();
    buffer.append(received);
    return received.size();
}

void SslTransport::setSocketOption(QAbstractSocket::SocketOption option, const QVariant& value)
{
    m_socket.setSocketOption(option, value);
}

void SslTransport::print(std::ostream& out) const { out << "SslTransport{" << static_cast<const void*>(this) << "}"; }

// ---- QUIC ------------------------------------------------------------------

QuicTransport::QuicTransport(QObject* parent)
    : NetworkTransport(parent)
    , m_socket(new MsQuicSocket(this))
{
    connect(m_socket, &MsQuicSocket::encrypted, this, &NetworkTransport::connected);
    connect(m_socket, &MsQuicSocket::disconnected, this, &NetworkTransport::disconnected);
    connect(m_socket, &MsQuicSocket::stateChanged, this, &NetworkTransport::stateChanged);
    connect(m_socket, &MsQuicSocket::errorOccurred, this, &NetworkTransport::errorOccurred);
    connect(m_socket, &MsQuicSocket::readyRead, this, &NetworkTransport::readyRead);
}

// The socket goes first: its events thread may still deliver a signal while
// this object's own end severs the connections to it, and closing the socket
// waits until that thread has let go of it.
QuicTransport::~QuicTransport()
{
    // Deleting a child takes it off its parent's list, so the QObject destructor does not delete
    // the socket a second time.
    delete m_socket;
}

void QuicTransport::connectToHostEncrypted(const QString& hostName, quint16 port)
{
    m_socket->connectToHostEncrypted(hostName, port);
}

void QuicTransport::close() { m_socket->close(); }

void QuicTransport::abort() { m_socket->abort(); }

QAbstractSocket::SocketState QuicTransport::state() const { return m_socket->state(); }

QString QuicTransport::peerName() const { return m_socket->peerName(); }

QHostAddress QuicTransport::peerAddress() const { return m_socket->peerAddress(); }

// QUIC has the TLS handshake built into its connection setup, so a connected socket is an
// encrypted one.
bool QuicTransport::isEncrypted() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

QSslCertificate QuicTransport::peerCertificate() const { return m_socket->peerCertificate(); }

qint64 QuicTransport::write(const QByteArray& data) { return writeReliable(data); }

qint64 QuicTransport::writeReliable(const QByteArray& data) { return m_socket->writeReliable(data); }

qint64 QuicTransport::writeUnreliable(const QByteArray& data) { return m_socket->writeUnreliable(data); }

qint64 QuicTransport::bytesToWrite() const { return m_socket->bytesToWrite(); }

qint64 QuicTransport::readAll(QByteArray& buffer) { return m_socket->readAll(buffer); }

qint64 QuicTransport::readDatagrams(QList<QByteArray>& datagrams) { return m_socket->readDatagrams(datagrams); }

qint64 QuicTransport::datagramLimit() const
{
    // Asked anew on each call, as the answer can change during a connection.
    return m_socket->datagramSendEnabled() ? m_socket->maxDatagramSendLength() : 0;
}

// Deliberately empty: callers can set options on any transport without asking for its kind.
void QuicTransport::setSocketOption(QAbstractSocket::SocketOption, const QVariant&) { }

void QuicTransport::print(std::ostream& out) const
{
    out << "QuicTransport{socket=" << static_cast<const void*>(m_socket) << "}";
}

void formatValue(std::ostream& out, const NetworkTransport* transport) { out << transport; }

// An exact match for non-const pointers. A catch-all template would otherwise be preferred to the
// const overload, which needs a qualification conversion.
void formatValue(std::ostream& out, NetworkTransport* transport)
{
    out << static_cast<const NetworkTransport*>(transport);
}
