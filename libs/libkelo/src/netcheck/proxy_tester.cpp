#include "netcheck/proxy_tester.h"

#include "cert_pinning.h"
#include "certificates.h"
#include "flog.h"
#include "kelo_config.h"
#include "netcheck/proxy_test_endpoint.h"

namespace {
constexpr quint16 kTestPort = 443;

// Set through setProxyTestEndpoint() only, on the thread that makes the testers.
struct Endpoint {
    QString host;
    quint16 port = 0;
};
Endpoint& endpointOverride()
{
    static Endpoint endpoint;
    return endpoint;
}
}

void setProxyTestEndpoint(const QString& host, quint16 port)
{
    endpointOverride() = Endpoint { host, port };
}

ProxyTester::ProxyTester(QObject* parent)
    : QObject(parent)
    , m_timer(this)
    , m_host(endpointOverride().host.isEmpty() ? QStringLiteral(CORVANE_PROXY_TEST_HOST) : endpointOverride().host)
    , m_port(endpointOverride().host.isEmpty() ? kTestPort : endpointOverride().port)
{
}

void ProxyTester::setTestEndpoint(const QString& host, quint16 port)
{
    m_host = host;
    m_port = port;
}

void ProxyTester::startTest(const QNetworkProxy& proxy)
{
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "proxy tester cannot test without the root certificates" << flog::makeField("obj", this);
        QMetaObject::invokeMethod(this, [this] { emit finished(FAILURE); }, Qt::QueuedConnection);
        return;
    }
    m_socket = new QSslSocket(this);
    connect(m_socket, &QSslSocket::errorOccurred, this, &ProxyTester::socketError);
    connect(m_socket, &QSslSocket::sslErrors, this, &ProxyTester::socketSslError);
    connect(m_socket, &QSslSocket::encrypted, this, &ProxyTester::certificatePinning);
    connect(&m_timer, &QTimer::timeout, this, &ProxyTester::socketAbort);
    m_timer.setSingleShot(true);
    m_timer.start(m_timing.timeout);
    m_stopwatch.start();
    m_socket->setProxy(proxy);
    m_socket->connectToHostEncrypted(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    FLOG_INFO << "proxyTester testing proxy" << flog::makeField("proxyInfo", proxy);
}

void ProxyTester::certificatePinning()
{
    m_timer.stop();
    const QSslCertificate certificate = m_socket->peerCertificate();
    m_socket->disconnect(this);
    m_socket->close();
    if (checkCertificatePinning(certificate)) {
        emit finished(SUCCESS);
        return;
    }
    FLOG_ERROR << "proxy tester failed certificate pin test" << flog::makeField("obj", this)
               << flog::makeField("state", m_socket->state()) << flog::makeField("proxy", m_socket->proxy());
    emit finished(FAILURE);
}

void ProxyTester::socketError(QAbstractSocket::SocketError error)
{
    FLOG_WARNING << "socket error on ProxyTester" << flog::makeField("obj", this) << flog::makeField("error", error)
                 << flog::makeField("proxy", m_socket->proxy());
    m_timer.stop();
    // Closing may report more errors; the first one decides.
    m_socket->disconnect(this);
    m_socket->close();
    emit finished(error == QAbstractSocket::ProxyAuthenticationRequiredError ? AUTH_REQUIRED : FAILURE);
}

void ProxyTester::socketSslError(const QList<QSslError>& errors)
{
    FLOG_ERROR << "TCP socket SSL errors" << flog::makeField("obj", this) << flog::makeField("errors", errors)
               << flog::makeField("state", m_socket->state()) << flog::makeField("proxy", m_socket->proxy());
}

void ProxyTester::socketAbort()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState && !m_inGrace) {
        // The TLS handshake under way decides, but only for a bounded time.
        m_inGrace = true;
        FLOG_DEBUG << "connection test for proxy waits for the TLS handshake" << flog::makeField("obj", this)
                   << flog::makeField("grace", m_timing.handshakeGrace);
        m_timer.start(m_timing.handshakeGrace);
        return;
    }
    if (!m_inGrace && m_stopwatch.elapsed() < m_timing.earliest.count()) {
        FLOG_DEBUG << "applied workaround for bug 1113; restarting timer" << flog::makeField("obj", this);
        m_timer.start(m_timing.timeout);
        m_stopwatch.start();
        return;
    }
    FLOG_WARNING << "connection test for proxy timed out" << flog::makeField("obj", this)
                 << flog::makeField("proxy", m_socket->proxy());
    m_socket->disconnect(this);
    m_socket->abort();
    emit finished(FAILURE);
}
