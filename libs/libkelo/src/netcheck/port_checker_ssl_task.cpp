/*
 * Probes one address by completing a TLS handshake and then comparing the server's certificate
 * with the pins; success needs both. perform() creates the socket and starts the timer, after
 * which socketEncrypted(), socketError() or socketTimeout() ends the run. Each of the three calls
 * endConnection() before it emits finished(), so the other two cannot follow.
 */
#include "netcheck/port_checker_ssl_task.h"

#include "cert_pinning.h"
#include "certificates.h"
#include "flog.h"

#include <QNetworkProxy>

namespace {
constexpr std::chrono::milliseconds kSslTimeout { 10000 };
}

PortCheckerSslTask::PortCheckerSslTask(
    QString groupName, QString hostname, quint16 port, QHostAddress addr, QObject* parent)
    : PortCheckerTask(std::move(groupName), kSslTimeout, parent)
    , m_hostname(std::move(hostname))
    , m_port(port)
    , m_addr(std::move(addr))
{
    connect(&m_timer, &QTimer::timeout, this, &PortCheckerSslTask::socketTimeout);
}

std::string PortCheckerSslTask::logText() const
{
    return "PortCheckerSslTask[group=" + flog::valueText(groupName()) + ",address=" + flog::valueText(m_addr)
        + ",port=" + std::to_string(m_port) + "]";
}

void PortCheckerSslTask::perform()
{
    if (m_socket)
        throw FLOG_EXCEPTION("PortCheckerSslTask already started") << flog::makeField("obj", logText());
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "no ssl connection without the root certificates" << flog::makeField("obj", logText());
        // Queued, so perform() has returned before the result is handled. The call is bound to
        // this task and is dropped if the task is deleted first.
        QMetaObject::invokeMethod(this, [this] { emit finished(false); }, Qt::QueuedConnection);
        return;
    }
    m_socket = new QSslSocket(this);
    // The probe must show whether the service is reachable without a proxy.
    m_socket->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    connect(m_socket, &QSslSocket::encrypted, this, &PortCheckerSslTask::socketEncrypted);
    connect(m_socket, &QSslSocket::errorOccurred, this, &PortCheckerSslTask::socketError);
    // The connection goes to the given address without another name look-up, while m_hostname is
    // passed as the name the certificate must match, since the address alone would not fit it.
    m_socket->connectToHostEncrypted(
        m_addr.toString(), m_port, m_hostname, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    FLOG_DEBUG << "starting ssl connection" << flog::makeField("obj", logText());
    m_timer.start(timeout());
}

void PortCheckerSslTask::socketEncrypted()
{
    // encrypted() is emitted after the handshake, so the peer's certificate is available here.
    const bool pinned = checkCertificatePinning(m_socket->peerCertificate());
    if (!pinned) {
        FLOG_ERROR << "certificate pinning check failed" << flog::makeField("obj", logText())
                   << flog::makeField("localPort", localPort());
    }
    endConnection();
    emit finished(pinned);
}

void PortCheckerSslTask::socketError(QAbstractSocket::SocketError error)
{
    // An empty list means trouble outside certificate verification, such as a refused connection,
    // and gets the plainer log line. The local port is logged before endConnection(), as a closed
    // socket no longer has one.
    const QList<QSslError> handshakeErrors = m_socket->sslHandshakeErrors();
    if (handshakeErrors.isEmpty()) {
        FLOG_ERROR << "failed to connect to kelocheck endpoint" << flog::makeField("obj", logText())
                   << flog::makeField("localPort", localPort()) << flog::makeField("error", error);
    } else {
        FLOG_ERROR << "failed to connect to kelocheck endpoint due to ssl problems" << flog::makeField("obj", logText())
                   << flog::makeField("errors", handshakeErrors) << flog::makeField("localPort", localPort())
                   << flog::makeField("error", error);
    }
    endConnection();
    emit finished(false);
}

void PortCheckerSslTask::socketTimeout()
{
    FLOG_ERROR << "socket connection timed out" << flog::makeField("obj", logText())
               << flog::makeField("localPort", localPort()) << flog::makeField("socket", m_socket)
               << flog::makeField("timeout", timeout());
    endConnection();
    emit finished(false);
}

void PortCheckerSslTask::endConnection()
{
    m_timer.stop();
    if (m_socket) {
        // This is QObject::disconnect(), which cuts the socket's signals so that closing it cannot
        // call back into the task. The socket object stays set and lives as long as the task,
        // which also keeps a second perform() out.
        m_socket->disconnect();
        m_socket->disconnectFromHost();
    }
}
