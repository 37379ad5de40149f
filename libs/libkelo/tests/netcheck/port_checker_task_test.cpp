// The port check's tasks and their DNS cache, against loopback TLS servers, a
// pre-filled cache and name servers on loopback that answer nothing.
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "netcheck/port_checker_dns_cache.h"
#include "netcheck/port_checker_resolve_task.h"
#include "netcheck/port_checker_srv_task.h"
#include "netcheck/port_checker_ssl_task.h"
#include "test_pinning.h"
#include "tls_test_server.h"

#include <QDnsLookup>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::TlsTestServer;

namespace {

// Nothing listens for DNS there, so every look-up fails at once and none leaves the machine.
const QHostAddress kDeadResolver(QStringLiteral("127.83.21.7"));
const QHostAddress kDeadFallback(QStringLiteral("127.83.21.8"));

// Index of the first record with |message| at or after |from|; -1 when there is none.
int indexOf(const std::vector<CapturedRecord>& records, const std::string& message, int from = 0)
{
    for (int i = from; i < static_cast<int>(records.size()); ++i) {
        if (records[i].message == message)
            return i;
    }
    return -1;
}

TEST(PortCheckerTasks, CacheHitsFinishWithinPerform)
{
    LogCapture log;
    PortCheckerDnsCache cache(1h, nullptr);
    const QList<PortCheckerSrvRecord> records { { "a.example", 443 }, { "b.example", 8443 } };
    const QList<QHostAddress> addresses { QHostAddress("192.0.2.1"), QHostAddress("2001:db8::1") };
    cache.storeSrvRecords("_kelocheck-ssl._tcp.zone.", records);
    cache.storeAddresses("a.example", addresses);

    PortCheckerSrvTask srv("_kelocheck-ssl._tcp.zone.", &cache, nullptr);
    PortCheckerResolveTask resolve("a.example:443", "a.example", 443, &cache, nullptr);
    QSignalSpy srvHit(&srv, &PortCheckerSrvTask::cacheHit), srvDone(&srv, &PortCheckerTask::finished);
    QSignalSpy resolveHit(&resolve, &PortCheckerResolveTask::cacheHit);
    QSignalSpy resolveDone(&resolve, &PortCheckerTask::finished);
    srv.perform();
    resolve.perform();

    EXPECT_EQ(srvHit.count(), 1);
    ASSERT_EQ(srvDone.count(), 1);
    EXPECT_TRUE(srvDone.first().first().toBool());
    EXPECT_EQ(srv.results(), records);
    EXPECT_EQ(resolveHit.count(), 1);
    ASSERT_EQ(resolveDone.count(), 1);
    EXPECT_TRUE(resolveDone.first().first().toBool());
    EXPECT_EQ(resolve.results(), addresses);
    EXPECT_TRUE(srv.findChildren<QDnsLookup*>().isEmpty());
    EXPECT_TRUE(resolve.findChildren<QDnsLookup*>().isEmpty());

    const auto hits = log.withMessage("srv task has cache, will skip DNS lookup");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].field("obj"), "PortCheckerSrvTask[group=,srv=_kelocheck-ssl._tcp.zone.,results=2]");
    EXPECT_EQ(hits[0].field("results"), "[a.example:443,b.example:8443]");
    const auto resolved = log.withMessage("resolve task has cache, will skip DNS lookup");
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].field("obj"), "PortCheckerResolveTask[group=a.example:443,port=443,results=2]");
    EXPECT_EQ(resolved[0].field("results"), "[192.0.2.1,2001:db8::1]");
}

TEST(PortCheckerTasks, CacheKeepsOnlyAnswersAndEmptiesEachPeriod)
{
    PortCheckerDnsCache cache(100ms, nullptr);
    cache.storeSrvRecords("srv.", {});
    cache.storeAddresses("host", {});
    EXPECT_TRUE(cache.srvRecords("srv.").isEmpty());

    cache.storeSrvRecords("srv.", { { "old.example", 1 } });
    cache.storeSrvRecords("srv.", { { "new.example", 2 } });
    cache.storeSrvRecords("srv.", {}); // an empty answer keeps the last real one
    cache.storeAddresses("host", { QHostAddress("192.0.2.7") });
    EXPECT_EQ(cache.srvRecords("srv."), (QList<PortCheckerSrvRecord> { { "new.example", 2 } }));
    EXPECT_TRUE(cache.srvRecords("SRV.").isEmpty()); // keys are exact
    EXPECT_EQ(cache.addresses("host").size(), 1);

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return cache.srvRecords("srv.").isEmpty() && cache.addresses("host").isEmpty(); }, 5000));
}

TEST(PortCheckerTasks, GroupNameIsTheHostAndPortAsGiven)
{
    const struct {
        const char* host;
        quint16 port;
        const char* group;
    } rows[] = {
        { "media.example", 443, "media.example:443" },
        { "", 0, ":0" },
        // Names of a DNS answer may hold any character, also an argument marker.
        { "host%1x", 443, "host%1x:443" },
        { "a%2b", 8, "a%2b:8" },
        { "%1%2", 65535, "%1%2:65535" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(portCheckerGroupName(row.host, row.port), row.group) << row.host;
}

TEST(PortCheckerTasks, FailedLookupsRetrySrvOnceAndCacheNothing)
{
    LogCapture log;
    PortCheckerDnsCache cache(1h, nullptr);

    PortCheckerSrvTask srv("_kelocheck-ssl._tcp.zone.", &cache, nullptr);
    srv.setResolvers(kDeadResolver, kDeadFallback);
    QSignalSpy srvDone(&srv, &PortCheckerTask::finished);
    srv.perform();
    ASSERT_TRUE(srvDone.wait(10000));
    EXPECT_FALSE(srvDone.first().first().toBool());
    const auto records = log.records();
    const int retry = indexOf(records, "local resolver failed to resolve srv records. retrying with fallback resolver");
    ASSERT_GE(retry, 0);
    EXPECT_FALSE(records[retry].field("code").empty());
    EXPECT_GT(indexOf(records, "resolving srv name with fallback resolver failed", retry), retry);
    EXPECT_THROW(srv.perform(), flog::exception);

    PortCheckerResolveTask resolve("nowhere.example:443", "nowhere.example", 443, &cache, nullptr);
    resolve.setResolver(kDeadResolver);
    QSignalSpy resolveDone(&resolve, &PortCheckerTask::finished);
    resolve.perform();
    ASSERT_TRUE(resolveDone.wait(10000));
    EXPECT_FALSE(resolveDone.first().first().toBool());
    EXPECT_EQ(log.count("resolving task failed because it found no records"), 1u);
    try {
        resolve.perform();
        ADD_FAILURE() << "a second perform() must throw";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "resolver task already started");
    }

    QTest::qWait(50); // no second report
    EXPECT_EQ(srvDone.count(), 1);
    EXPECT_EQ(resolveDone.count(), 1);
    EXPECT_TRUE(cache.srvRecords("_kelocheck-ssl._tcp.zone.").isEmpty());
    EXPECT_TRUE(cache.addresses("nowhere.example").isEmpty());
}

class PortCheckerSslTaskTest : public ::testing::Test {
protected:
    // Runs one TLS task to |port| on 127.0.0.1 with "localhost" as the peer name.
    bool probe(quint16 port, std::chrono::milliseconds timeout = 10s)
    {
        task = std::make_unique<PortCheckerSslTask>(
            QStringLiteral("localhost:%1").arg(port), "localhost", port, QHostAddress::LocalHost, nullptr);
        task->setTimeout(timeout);
        QSignalSpy done(task.get(), &PortCheckerTask::finished);
        task->perform();
        EXPECT_TRUE(done.wait(15000));
        QTest::qWait(20); // no second report
        EXPECT_EQ(done.count(), 1);
        return !done.isEmpty() && done.first().first().toBool();
    }

    void TearDown() override { testsupport::clearTestPins(); }

    LogCapture log;
    std::unique_ptr<PortCheckerSslTask> task;
};

TEST_F(PortCheckerSslTaskTest, PinnedServerPassesDirectly)
{
    TlsTestServer server(trustedAuthority().issue());
    testsupport::pinPublicKeyOf(server.certificate());
    // A configured proxy is not for the probe.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 1));
    EXPECT_TRUE(probe(server.port()));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    EXPECT_EQ(task->findChild<QSslSocket*>()->proxy().type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.handshakes() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.disconnections() == 1; }, 5000));
    EXPECT_EQ(log.count("starting ssl connection"), 1u);
}

TEST_F(PortCheckerSslTaskTest, UnpinnedServerFailsAfterTheHandshake)
{
    TlsTestServer server(trustedAuthority().issue());
    EXPECT_FALSE(probe(server.port()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.handshakes() == 1; }, 5000));

    // The pin check's own line comes first, then the task's.
    const auto records = log.records();
    const int pinCheck = indexOf(records, "certificate pinning check failed");
    ASSERT_GE(pinCheck, 0);
    EXPECT_TRUE(records[pinCheck].field("obj").empty());
    const int taskLine = indexOf(records, "certificate pinning check failed", pinCheck + 1);
    ASSERT_GT(taskLine, pinCheck);
    EXPECT_EQ(records[taskLine].level, flog::ERRO);
    EXPECT_EQ(records[taskLine].field("obj"),
        "PortCheckerSslTask[group=localhost:" + std::to_string(server.port())
            + ",address=127.0.0.1,port=" + std::to_string(server.port()) + "]");
    EXPECT_NE(records[taskLine].field("localPort"), "0");
}

TEST_F(PortCheckerSslTaskTest, ConnectionFailuresAndTimeOut)
{
    testsupport::TestCertificateAuthority stranger;
    TlsTestServer untrusted(stranger.issue());
    testsupport::pinPublicKeyOf(untrusted.certificate()); // pinned, but no trusted root issued it
    EXPECT_FALSE(probe(untrusted.port()));
    auto failures = log.withMessage("failed to connect to kelocheck endpoint due to ssl problems");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].field("errors"), "[]");
    EXPECT_EQ(failures[0].field("error"), "SslHandshakeFailedError");

    log.clear();
    quint16 closedPort = 0;
    {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        closedPort = closed.serverPort();
    }
    EXPECT_FALSE(probe(closedPort));
    failures = log.withMessage("failed to connect to kelocheck endpoint");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].field("error"), "ConnectionRefusedError");

    log.clear();
    TlsTestServer stalled(trustedAuthority().issue(), TlsTestServer::Mode::Stall);
    EXPECT_FALSE(probe(stalled.port(), 150ms));
    const auto timeouts = log.withMessage("socket connection timed out");
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0].level, flog::ERRO);
    EXPECT_EQ(timeouts[0].field("timeout"), "150 ms");
    EXPECT_NE(timeouts[0].field("socket").find("QSslSocket"), std::string::npos);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalled.disconnections() == 1; }, 5000));
    EXPECT_THROW(task->perform(), flog::exception);
}

} // namespace
