// The QML engine's network access: every manager it makes gives up on a
// transfer that brings nothing for the time-out, against a loopback peer that
// accepts the request and never answers; and the one host's credential goes
// with its https requests alone, over the wire to loopback servers on the
// test's thread.
#include "app/network_access_factory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "test_certificate_authority.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkAccessFactory, ManagersCarryTheTransferTimeout)
{
    TransferTimeoutNetworkAccessManagerFactory factory;
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->parent(), &owner);
    EXPECT_EQ(manager->transferTimeout(), 30000);
    EXPECT_NE(factory.create(&owner), manager) << "a manager for each caller";
}

TEST(NetworkAccessFactory, SilentServerCountsAsFailure)
{
    // Answers the first request ("/warm") and reads every later one without a word.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    bool answered = false;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                received += socket->readAll();
                if (!answered && received.contains("\r\n\r\n")) {
                    answered = true;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                }
            });
        }
    });

    TransferTimeoutNetworkAccessManagerFactory factory(2000);
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    // A first, answered request brings Qt's network thread, the proxy look-up and
    // the connection up, which under the thread sanitizer on a loaded machine took
    // longer than the time-out (so it has a time-out of its own): the silent
    // request's time is then the peer's silence.
    QNetworkRequest warmRequest(QUrl(base + QStringLiteral("/warm")));
    warmRequest.setTransferTimeout(30000);
    QNetworkReply* warm = manager->get(warmRequest);
    QSignalSpy warmFinished(warm, &QNetworkReply::finished);
    ASSERT_TRUE(warmFinished.wait(15000)) << "the answered transfer ends";
    ASSERT_EQ(warm->error(), QNetworkReply::NoError) << warm->errorString().toStdString();
    warm->deleteLater();

    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(base + QStringLiteral("/logo.png"))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(15000)) << "the silent transfer ends";
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError) << reply->errorString().toStdString();
    // Qt's transfer timer is a coarse timer, which may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.contains("GET /logo.png"); }, 5000))
        << "the request reached the silent peer";
    reply->deleteLater();
}

// Each request's header block as it came, answered with |answer|.
class RecordingServer : public QObject {
public:
    explicit RecordingServer(QTcpServer* server, QByteArray answer)
        : m_server(server)
        , m_answer(std::move(answer))
    {
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QIODevice::readyRead, this, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    heads << *buffer;
                    socket->write(m_answer);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QList<QByteArray> heads;

private:
    QTcpServer* m_server;
    QByteArray m_answer;
};

const QByteArray kOk = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");

bool fetched(QNetworkAccessManager* manager, const QUrl& url)
{
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    const bool done = finished.wait(10000);
    const bool ok = done && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

TEST(NetworkAccessFactory, CredentialGoesToItsHostOverHttpsOnly)
{
    TransferTimeoutNetworkAccessManagerFactory factory;
    factory.setHostCredential(QStringLiteral("Staging.Example:8443"), QByteArrayLiteral("Basic c2VjcmV0"));
    const struct {
        const char* url;
        bool carries;
    } cases[] {
        { "https://staging.example:8443/notes.png", true },
        { "HTTPS://STAGING.EXAMPLE:8443/a/b.png?x=1", true },
        { "http://staging.example:8443/notes.png", false },
        { "https://staging.example/notes.png", false },
        { "https://staging.example:8444/notes.png", false },
        { "https://other.example:8443/notes.png", false },
        { "https://staging.example.evil:8443/notes.png", false },
        { "https://evil@staging.example:8443/x.png", true },
        { "qrc:/images/logo.png", false },
    };
    for (const auto& c : cases) {
        const QNetworkRequest request = factory.decorated(QNetworkRequest(QUrl(QString::fromLatin1(c.url))));
        EXPECT_EQ(request.hasRawHeader("Authorization"), c.carries) << c.url;
        if (c.carries) {
            EXPECT_EQ(request.rawHeader("Authorization"), "Basic c2VjcmV0") << c.url;
            EXPECT_EQ(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                int(QNetworkRequest::SameOriginRedirectPolicy))
                << "a redirect leaves the origin without it";
        }
    }
    // A name alone means the https port; addresses with more than a host are refused.
    factory.setHostCredential(QStringLiteral("staging.example"), QByteArrayLiteral("Basic c2VjcmV0"));
    EXPECT_TRUE(factory.decorated(QNetworkRequest(QUrl("https://staging.example/x.png"))).hasRawHeader("Authorization"));
    EXPECT_TRUE(factory.decorated(QNetworkRequest(QUrl("https://staging.example:443/x.png"))).hasRawHeader("Authorization"));
    for (const char* bad : { "user:pw@staging.example", "staging.example/path", "", "staging.example?x" }) {
        factory.setHostCredential(QString::fromLatin1(bad), QByteArrayLiteral("Basic c2VjcmV0"));
        EXPECT_FALSE(factory.decorated(QNetworkRequest(QUrl("https://staging.example/x.png"))).hasRawHeader("Authorization"))
            << bad;
    }
    factory.setHostCredential(QStringLiteral("staging.example"), QByteArray());
    EXPECT_FALSE(factory.decorated(QNetworkRequest(QUrl("https://staging.example/x.png"))).hasRawHeader("Authorization"))
        << "an empty credential takes it away";
}

TEST(NetworkAccessFactory, CredentialOnTheWireAndNotAcrossARedirect)
{
    const testsupport::IssuedCertificate issued = testsupport::programAuthority().issue();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(
        QSslCertificate(QByteArray::fromStdString(testsupport::programAuthority().certificatePem()), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(configuration);
    const auto tlsServer = [&](QSslServer& server) {
        QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
        serverConfiguration.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem));
        serverConfiguration.setPrivateKey(QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
        server.setSslConfiguration(serverConfiguration);
        return server.listen(QHostAddress::LocalHost);
    };
    QSslServer otherTls;
    ASSERT_TRUE(tlsServer(otherTls));
    RecordingServer other(&otherTls, kOk);
    QSslServer stagingTls;
    ASSERT_TRUE(tlsServer(stagingTls));
    const QByteArray toOther = QByteArrayLiteral("HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:")
        + QByteArray::number(otherTls.serverPort()) + QByteArrayLiteral("/x.png\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    RecordingServer staging(&stagingTls, kOk);
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    RecordingServer plainStaging(&plain, kOk);

    TransferTimeoutNetworkAccessManagerFactory factory;
    const QString host = QStringLiteral("127.0.0.1:%1").arg(stagingTls.serverPort());
    factory.setHostCredential(host, QByteArrayLiteral("Basic YXV0aG9yOnMzY3JldA=="));
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);

    ASSERT_TRUE(fetched(manager, QUrl(QStringLiteral("https://%1/notes.png").arg(host))));
    ASSERT_EQ(staging.heads.size(), 1);
    EXPECT_TRUE(staging.heads[0].contains("\r\nAuthorization: Basic YXV0aG9yOnMzY3JldA==\r\n")) << staging.heads[0].toStdString();
    ASSERT_TRUE(fetched(manager, QUrl(QStringLiteral("https://127.0.0.1:%1/x.png").arg(otherTls.serverPort()))));
    ASSERT_EQ(other.heads.size(), 1);
    EXPECT_FALSE(other.heads[0].toLower().contains("authorization")) << "another host gets nothing";

    // The plain port given the credential: over http it never goes.
    factory.setHostCredential(QStringLiteral("127.0.0.1:%1").arg(plain.serverPort()), QByteArrayLiteral("Basic eA=="));
    ASSERT_TRUE(fetched(manager, QUrl(QStringLiteral("http://127.0.0.1:%1/x.png").arg(plain.serverPort()))));
    ASSERT_EQ(plainStaging.heads.size(), 1);
    EXPECT_FALSE(plainStaging.heads[0].toLower().contains("authorization"));

    // The staging host redirecting elsewhere: the redirect is not followed, the credential stays home.
    RecordingServer redirecting(&stagingTls, toOther);
    QObject::disconnect(&stagingTls, nullptr, &staging, nullptr);
    factory.setHostCredential(host, QByteArrayLiteral("Basic YXV0aG9yOnMzY3JldA=="));
    EXPECT_FALSE(fetched(manager, QUrl(QStringLiteral("https://%1/moved.png").arg(host))));
    EXPECT_EQ(redirecting.heads.size(), 1);
    EXPECT_EQ(other.heads.size(), 1) << "nothing reached the other host";
}

// The engine's XMLHttpRequest follows redirects itself with its headers: a
// request that names its origin is refused once a redirect leaves it, and
// the marking header goes nowhere.
TEST(NetworkAccessFactory, RequestsBoundToTheirOriginRefuseARedirectAway)
{
    QTcpServer away;
    ASSERT_TRUE(away.listen(QHostAddress::LocalHost));
    RecordingServer awayServer(&away, kOk);
    QTcpServer home;
    ASSERT_TRUE(home.listen(QHostAddress::LocalHost));
    RecordingServer homeServer(&home, kOk);
    const QString homeOrigin = QStringLiteral("http://127.0.0.1:%1").arg(home.serverPort());

    TransferTimeoutNetworkAccessManagerFactory factory;
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    const auto get = [&](const QUrl& url) {
        QNetworkRequest request(url);
        request.setRawHeader(TransferTimeoutNetworkAccessManagerFactory::sameOriginHeader, homeOrigin.toUtf8());
        QNetworkReply* reply = manager->get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(10000));
        const QNetworkReply::NetworkError error = reply->error();
        reply->deleteLater();
        return error;
    };
    EXPECT_EQ(get(QUrl(homeOrigin + QStringLiteral("/notes.md"))), QNetworkReply::NoError);
    ASSERT_EQ(homeServer.heads.size(), 1);
    EXPECT_FALSE(homeServer.heads[0].toLower().contains("x-corvane-same-origin")) << homeServer.heads[0].toStdString();
    // As the follow-up of a redirect to another port of the same machine.
    EXPECT_NE(get(QUrl(QStringLiteral("http://127.0.0.1:%1/notes.md").arg(away.serverPort()))), QNetworkReply::NoError);
    EXPECT_NE(get(QUrl(QStringLiteral("https://127.0.0.1:%1/notes.md").arg(home.serverPort()))), QNetworkReply::NoError)
        << "another scheme is another origin";
    QTest::qWait(100);
    EXPECT_TRUE(awayServer.heads.isEmpty()) << "nothing reached the other host";
    EXPECT_EQ(homeServer.heads.size(), 1);
}

} // namespace
