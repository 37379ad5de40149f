// The root certificates load in the background from the client's start: a TLS
// connection started right after it waits for them and verifies against them.
#include "certificates.h"
#include "log_capture.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

TEST(CertificatesAtStartUp, AConnectionStartedRightAwayVerifiesAgainstTheLoadedRoots)
{
    testsupport::TestCertificateAuthority authority;
    const QSslCertificate ca(QByteArray::fromStdString(authority.certificatePem()), QSsl::Pem);
    const testsupport::IssuedCertificate issued = authority.issue();
    testsupport::trustTestRoot(ca);

    // Before the load nothing trusts the test authority.
    EXPECT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(ca));

    QSslServer server;
    QSslConfiguration serverConfig;
    serverConfig.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem));
    serverConfig.setPrivateKey(QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
    serverConfig.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(serverConfig);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));

    EXPECT_TRUE(rootCertificatesSettled()) << "no load started";
    initCertificates();
    ASSERT_TRUE(awaitRootCertificates());
    EXPECT_TRUE(rootCertificatesSettled()) << "the load ended";
    QSslSocket client; // takes the default configuration as it is now
    QSignalSpy encrypted(&client, &QSslSocket::encrypted);
    QSignalSpy sslErrors(&client, &QSslSocket::sslErrors);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("localhost"));
    ASSERT_TRUE(encrypted.wait(10000)) << client.errorString().toStdString();
    EXPECT_TRUE(sslErrors.isEmpty());

    const QList<QSslCertificate> installed = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_EQ(installed.count(ca), 1);
    for (const QSslCertificate& root : QSslConfiguration::systemCaCertificates())
        ASSERT_EQ(installed.count(root), 1) << root.subjectDisplayName().toStdString();
    EXPECT_NO_THROW(finishRootCertificates());
}

} // namespace
