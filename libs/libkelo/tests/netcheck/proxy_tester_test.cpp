// The proxy tester through a loopback HTTP CONNECT proxy to loopback TLS servers.
#include "http_connect_proxy.h"
#include "kelo_config.h"
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "netcheck/proxy_test_endpoint.h"
#include "netcheck/proxy_tester.h"
#include "test_pinning.h"
#include "tls_test_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::HttpConnectProxy;
using testsupport::TlsTestServer;

namespace {

QNetworkProxy viaProxy(quint16 port, const QString& user = {}, const QString& password = {})
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", port, user, password);
}

// Every test gets a fresh log capture and a fresh TLS server whose key is pinned. The pins are set
// through free functions, not held by the fixture, so TearDown clears them before the next test
// starts.
class ProxyTesterTest : public ::testing::Test {
protected:
    // Members are built before the constructor body, so the server already has its certificate
    // here. A second server issued by the same authority but left unpinned lets a case single out
    // the pin check.
    ProxyTesterTest() { testsupport::pinPublicKeyOf(pinned.certificate()); }
    void TearDown() override { testsupport::clearTestPins(); }

    // Runs one tester from start to report. The checks are EXPECT throughout, because the ASSERT
    // macros return without a value and can't stand in a function that returns a Result.
    ProxyTester::Result test(const QNetworkProxy& proxy, quint16 serverPort, ProxyTester::Timing timing = {})
    {
        ProxyTester tester(nullptr);
        tester.setTestEndpoint("localhost", serverPort);
        tester.setTiming(timing);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.startTest(proxy);
        EXPECT_TRUE(finished.wait(20000));
        QTest::qWait(20); // no second report
        EXPECT_EQ(finished.count(), 1);
        auto* socket = tester.findChild<QSslSocket*>();
        EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
        // Without a report there is no first() to read, so -1 stands for the missing result.
        return finished.isEmpty() ? ProxyTester::Result(-1) : finished.first().first().value<ProxyTester::Result>();
    }

    LogCapture log;
    TlsTestServer pinned { trustedAuthority().issue() };
};

// Runs the table once, then reads what the proxies and the log recorded over the whole run. Those
// checks count records and pick them by position, so adding or moving a case means adjusting them
// too.
TEST_F(ProxyTesterTest, ResultsThroughTheProxy)
{
    HttpConnectProxy open;
    HttpConnectProxy demanding(HttpConnectProxy::Mode::Tunnel, HttpConnectProxy::Credentials { "anna", "p@ss:word" });
    HttpConnectProxy refusing(HttpConnectProxy::Mode::Refuse);
    TlsTestServer unpinned(trustedAuthority().issue());
    quint16 deadPort = 0;
    {
        // Listening without a port number lets the system choose a free one. The server closes at
        // the end of the block, which leaves the number of a port where nobody listens.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        deadPort = closed.serverPort();
    }

    struct Case {
        const char* name;
        QNetworkProxy proxy;
        quint16 server;
        ProxyTester::Result expected;
    };
    const Case cases[] = {
        { "open proxy, pinned server", viaProxy(open.port()), pinned.port(), ProxyTester::SUCCESS },
        { "open proxy, unpinned server", viaProxy(open.port()), unpinned.port(), ProxyTester::FAILURE },
        { "407 without credentials", viaProxy(demanding.port()), pinned.port(), ProxyTester::AUTH_REQUIRED },
        { "407 for wrong credentials", viaProxy(demanding.port(), "anna", "wrong"), pinned.port(),
            ProxyTester::AUTH_REQUIRED },
        { "right credentials", viaProxy(demanding.port(), "anna", "p@ss:word"), pinned.port(), ProxyTester::SUCCESS },
        { "proxy refuses", viaProxy(refusing.port()), pinned.port(), ProxyTester::FAILURE },
        { "no proxy there", viaProxy(deadPort), pinned.port(), ProxyTester::FAILURE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(test(c.proxy, c.server), c.expected) << c.name;

    // Every test went through its proxy to the test host.
    const auto target = QStringLiteral("localhost:%1").arg(pinned.port());
    ASSERT_EQ(open.requests().size(), 2u);
    EXPECT_EQ(open.requests()[0].target, target);
    const auto asked = demanding.requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().status, 200);
    ASSERT_TRUE(asked.back().credentials.has_value());
    EXPECT_EQ(asked.back().credentials->password, "p@ss:word");
    EXPECT_EQ(refusing.requests().at(0).status, 403);

    // Of the seven cases only the unpinned server gets as far as the pin check and fails it. The
    // other failures end at the proxy, before a server certificate is seen.
    const auto pinFailures = log.withMessage("proxy tester failed certificate pin test");
    ASSERT_EQ(pinFailures.size(), 1u);
    EXPECT_EQ(pinFailures[0].field("proxy").rfind("QNetworkProxy[type=HttpProxy,host=", 0), 0u);
    const auto errors = log.withMessage("socket error on ProxyTester");
    std::set<std::string> kinds;
    for (const auto& record : errors)
        kinds.insert(record.field("error"));
    EXPECT_TRUE(kinds.count("ProxyAuthenticationRequiredError"));
    EXPECT_TRUE(kinds.count("ProxyConnectionRefusedError"));
    const auto started = log.withMessage("proxyTester testing proxy");
    // One start record per case makes the indexes follow the table: started[3] is the case with
    // the wrong password, and that password must not show up in the log.
    ASSERT_EQ(started.size(), std::size(cases));
    EXPECT_TRUE(started[0].field("obj").empty());
    EXPECT_EQ(started[3].field("proxyInfo").find("wrong"), std::string::npos);
}

// A program that runs the client against a platform of its own sends the
// testers made afterwards there; an empty host returns to the test host.
TEST_F(ProxyTesterTest, TheEndpointOverrideReachesNewTesters)
{
    HttpConnectProxy open;
    // No setTestEndpoint call follows: the tester has to pick this endpoint up by itself.
    setProxyTestEndpoint("localhost", pinned.port());
    {
        ProxyTester tester(nullptr);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.startTest(viaProxy(open.port()));
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_EQ(finished.first().first().value<ProxyTester::Result>(), ProxyTester::SUCCESS);
    }
    setProxyTestEndpoint(QString(), 0);
    {
        ProxyTester tester(nullptr);
        QSignalSpy finished(&tester, &ProxyTester::finished);
        tester.startTest(viaProxy(open.port()));
        ASSERT_TRUE(finished.wait(20000));
    }
    // One request for each tester: the first under the override, the second after the reset.
    ASSERT_EQ(open.requests().size(), 2u);
    EXPECT_EQ(open.requests()[0].target, QStringLiteral("localhost:%1").arg(pinned.port()));
    // The proxy tunnels to loopback only: the test host's name is asked for and refused.
    EXPECT_EQ(open.requests()[1].target, QStringLiteral(CORVANE_PROXY_TEST_HOST ":443"));
}

TEST_F(ProxyTesterTest, TimeOutsEndTheTest)
{
    // A proxy that never answers the CONNECT request.
    HttpConnectProxy silent(HttpConnectProxy::Mode::Silent);
    // The three times are the wait, the earliest time-out taken as real, and the extra wait for a
    // TLS handshake. With 0 ms in the middle the first time-out counts, and as no tunnel stands,
    // no handshake wait is granted.
    EXPECT_EQ(test(viaProxy(silent.port()), pinned.port(), { 100ms, 0ms, 100ms }), ProxyTester::FAILURE);
    EXPECT_EQ(log.count("connection test for proxy timed out"), 1u);
    EXPECT_EQ(log.count("connection test for proxy waits for the TLS handshake"), 0u);

    // A time-out sooner than the earliest real one is waited again, a later one ends the test.
    log.clear();
    ProxyTester tester(nullptr);
    tester.setTestEndpoint("localhost", pinned.port());
    // Fired by hand at about 0 ms, the time-out is below the 100 ms limit and restarts the 200 ms
    // wait. The next one, at about 200 ms, is past the limit and ends the test.
    tester.setTiming({ 200ms, 100ms, 100ms });
    QSignalSpy finished(&tester, &ProxyTester::finished);
    QElapsedTimer elapsed;
    elapsed.start();
    tester.startTest(viaProxy(silent.port()));
    // The tester lives in this thread, so the call by name runs directly and its log record is
    // there on the next line.
    QMetaObject::invokeMethod(&tester, "socketAbort"); // the timer firing at once
    EXPECT_EQ(log.count("applied workaround for bug 1113; restarting timer"), 1u);
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_GE(elapsed.elapsed(), 150); // a full wait after the restart (coarse timers may fire a little early)
    EXPECT_EQ(finished.first().first().value<ProxyTester::Result>(), ProxyTester::FAILURE);
    EXPECT_EQ(log.count("applied workaround for bug 1113; restarting timer"), 1u);
    EXPECT_EQ(log.count("connection test for proxy timed out"), 1u);
}

TEST_F(ProxyTesterTest, AStalledHandshakeIsBounded)
{
    HttpConnectProxy open;
    TlsTestServer stalled(trustedAuthority().issue(), TlsTestServer::Mode::Stall);
    // The time-out is fired by hand once the tunnel stands: on a busy machine a short timer could fire
    // before the proxy has answered, and the grace would never be granted.
    ProxyTester tester(nullptr);
    tester.setTestEndpoint("localhost", stalled.port());
    // 60 s is longer than the waits below, so the tester's own timer stays out of the way and the
    // 150 ms handshake wait is what runs out.
    tester.setTiming({ 60s, 0ms, 150ms });
    QSignalSpy finished(&tester, &ProxyTester::finished);
    tester.startTest(viaProxy(open.port()));
    auto* socket = tester.findChild<QSslSocket*>();
    ASSERT_NE(socket, nullptr);
    // The server may count the connection before the client has read the proxy's answer, so both
    // ends are checked before the time-out is fired.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return stalled.connections() == 1 && socket->state() == QAbstractSocket::ConnectedState; }, 20000));
    QMetaObject::invokeMethod(&tester, "socketAbort"); // the timer firing
    ASSERT_TRUE(finished.wait(20000));
    QTest::qWait(20); // no second report
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().value<ProxyTester::Result>(), ProxyTester::FAILURE);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    const auto records = log.records();
    std::vector<std::string> sequence;
    for (const auto& record : records) {
        if (record.message.rfind("connection test for proxy", 0) == 0)
            sequence.push_back(record.message);
    }
    // Order and number both matter: the first time-out grants the handshake wait, the second ends
    // the test instead of granting another.
    EXPECT_EQ(sequence,
        std::vector<std::string>(
            { "connection test for proxy waits for the TLS handshake", "connection test for proxy timed out" }));
    // The close has to travel through the proxy to the server, so it may arrive after the client's
    // socket is already unconnected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalled.disconnections() == 1; }, 5000));
}

} // namespace
