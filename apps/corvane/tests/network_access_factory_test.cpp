// The QML engine's network access: every manager it makes gives up on a
// transfer that brings nothing for the time-out, against a loopback peer that
// accepts the request and never answers.
#include "app/network_access_factory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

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
    // Reads the request and says nothing.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> accepted;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            accepted << socket;
    });

    TransferTimeoutNetworkAccessManagerFactory factory(300);
    QObject owner;
    QNetworkAccessManager* manager = factory.create(&owner);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.serverPort()))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(10000)) << "the silent transfer ends";
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError) << reply->errorString().toStdString();
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_FALSE(accepted.isEmpty()) << "the request reached the peer";
    reply->deleteLater();
}

} // namespace
