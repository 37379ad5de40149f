#include "test_https_server.h"

#include "https_test_server.h"
#include "test_certificate_authority.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSslCertificate>
#include <QSslKey>
#include <QVariantMap>

namespace {

QByteArray png(int width, int height, const QString& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::unique_ptr<testsupport::HttpsTestServer> makeTrustedHttpsServer()
{
    static const bool trusted = [] {
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
        return true;
    }();
    (void)trusted;
    const testsupport::IssuedCertificate issued = testsupport::programAuthority().issue();
    return std::make_unique<testsupport::HttpsTestServer>(
        QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
}

TestHttpsServer::TestHttpsServer(QObject* parent)
    : QObject(parent)
    , m_server(makeTrustedHttpsServer())
{
}

TestHttpsServer::~TestHttpsServer() = default;

void TestHttpsServer::setPicture(const QString& path, int width, int height, const QString& colour)
{
    m_server->setResource(path, png(width, height, colour));
}

void TestHttpsServer::setBody(const QString& path, const QString& body) { m_server->setResource(path, body.toUtf8()); }

void TestHttpsServer::setStatus(const QString& path, int status) { m_server->setStatus(path, status); }

void TestHttpsServer::setRedirect(const QString& path, const QString& location) { m_server->setRedirect(path, location); }

void TestHttpsServer::setTruncatedPicture(const QString& truncatedPath, int width, int height, int bytes)
{
    m_server->setResource(truncatedPath, png(width, height, QStringLiteral("#3366cc")).left(bytes));
}

QString TestHttpsServer::url(const QString& path) const { return m_server->url(path).toString(); }

int TestHttpsServer::requestCount(const QString& path) const { return m_server->requestCount("GET", path); }

void TestHttpsServer::setBytes(const QString& path, const QString& latin1) { m_server->setResource(path, latin1.toLatin1()); }

void TestHttpsServer::setNoAnswer(const QString& path) { m_server->setNoAnswer(path); }

QVariantList TestHttpsServer::requests() const
{
    QVariantList list;
    for (const testsupport::HttpsTestServer::Request& request : m_server->requests()) {
        list << QVariantMap { { QStringLiteral("method"), QString::fromLatin1(request.method) },
            { QStringLiteral("path"), request.path }, { QStringLiteral("query"), request.query },
            { QStringLiteral("authorization"), QString::fromLatin1(request.header("Authorization")) } };
    }
    return list;
}
