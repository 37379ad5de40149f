// Port checker and channels over a pre-filled DNS cache and loopback TLS servers.
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "netcheck/port_checker.h"
#include "netcheck/port_checker_ssl_task.h"
#include "test_pinning.h"
#include "tls_test_server.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::TlsTestServer;

namespace {

const QString kSrv = QStringLiteral("_kelocheck-ssl._tcp.test.");
const QHostAddress kDeadResolver(QStringLiteral("127.83.21.7"));

QString group(const QString& host, quint16 port) { return QStringLiteral("%1:%2").arg(host).arg(port); }

class PortCheckerChannelTest : public ::testing::Test {
protected:
    PortCheckerChannelTest()
    {
        PortCheckerTaskSettings settings;
        settings.resolver = kDeadResolver; // nothing beyond the cache resolves
        settings.fallbackResolver = kDeadResolver;
        channel.setTaskSettings(settings);
    }
    void TearDown() override { testsupport::clearTestPins(); }

    // Starts the channel and waits for it to end.
    PortCheckerChannel::State run()
    {
        QSignalSpy states(&channel, &PortCheckerChannel::stateChanged);
        channel.start();
        EXPECT_EQ(channel.state(), PortCheckerChannel::Checking);
        EXPECT_TRUE(QTest::qWaitFor([&] { return channel.state() != PortCheckerChannel::Checking; }, 15000));
        EXPECT_EQ(states.count(), 2);
        return channel.state();
    }

    CapturedRecord summary() const
    {
        const auto lines = log.withMessage("all tasks finished");
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? CapturedRecord {} : lines.back();
    }

    LogCapture log;
    PortCheckerDnsCache cache { 1h, nullptr };
    PortCheckerChannel channel { "realtime", kSrv, &cache, nullptr };
};

TEST_F(PortCheckerChannelTest, TwoAddressesOfOneTargetPassOnceAndTheOtherIsCancelled)
{
    TlsTestServer good(trustedAuthority().issue());
    testsupport::pinPublicKeyOf(good.certificate());
    // The target's second address accepts the connection and never answers.
    TlsTestServer stalled(
        trustedAuthority().issue(), TlsTestServer::Mode::Stall, QHostAddress("127.0.0.2"), good.port());
    cache.storeSrvRecords(kSrv, { { "localhost", good.port() } });
    cache.storeAddresses("localhost", { QHostAddress("127.0.0.2"), QHostAddress::LocalHost });

    EXPECT_EQ(run(), PortCheckerChannel::Passed);
    const CapturedRecord line = summary();
    EXPECT_EQ(line.field("success"), "[" + group("localhost", good.port()).toStdString() + "]");
    EXPECT_EQ(line.field("failed"), "[]");
    EXPECT_EQ(line.field("obj"), "PortCheckerChannel[realtime]");
    EXPECT_EQ(good.connections(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalled.disconnections() == 1; }, 5000)); // the other probe was cancelled
    EXPECT_EQ(log.count("task failed"), 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return channel.findChildren<PortCheckerTask*>().isEmpty(); }, 5000));
}

TEST_F(PortCheckerChannelTest, ATargetThatNeverPassesFailsTheChannel)
{
    TlsTestServer good(trustedAuthority().issue());
    TlsTestServer unpinned(trustedAuthority().issue());
    testsupport::pinPublicKeyOf(good.certificate());
    cache.storeSrvRecords(kSrv, { { "localhost", unpinned.port() }, { "localhost", good.port() } });
    cache.storeAddresses("localhost", { QHostAddress::LocalHost });

    EXPECT_EQ(run(), PortCheckerChannel::Failed);
    const CapturedRecord line = summary();
    EXPECT_EQ(line.field("success"), "[" + group("localhost", good.port()).toStdString() + "]");
    EXPECT_EQ(line.field("failed"), "[" + group("localhost", unpinned.port()).toStdString() + "]");
    EXPECT_EQ(
        log.count("certificate pinning check failed"), 2u); // after the handshake: the check's line and the task's

    // The next run starts afresh.
    log.clear();
    testsupport::pinPublicKeyOf(unpinned.certificate());
    EXPECT_EQ(run(), PortCheckerChannel::Passed);
}

TEST_F(PortCheckerChannelTest, LookupFailuresFailTheChannelAtOnce)
{
    TlsTestServer good(trustedAuthority().issue());
    testsupport::pinPublicKeyOf(good.certificate());
    cache.storeSrvRecords(kSrv, { { "localhost", good.port() }, { "unresolvable.test", 443 } });
    cache.storeAddresses("localhost", { QHostAddress::LocalHost });
    EXPECT_EQ(run(), PortCheckerChannel::Failed);
    EXPECT_EQ(log.count("all tasks finished"), 0u);
    EXPECT_EQ(log.count("stopping tasks due to state"), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return channel.findChildren<PortCheckerTask*>().isEmpty(); }, 5000));

    // Without a cached SRV answer the look-up fails (after its one retry) and so does the channel.
    cache.clear();
    EXPECT_EQ(run(), PortCheckerChannel::Failed);
    EXPECT_EQ(log.count("local resolver failed to resolve srv records. retrying with fallback resolver"), 1u);
}

TEST_F(PortCheckerChannelTest, AtMostTwoTasksRunAtATime)
{
    TlsTestServer stalled(trustedAuthority().issue(), TlsTestServer::Mode::Stall);
    QList<PortCheckerSrvRecord> records;
    for (int i = 0; i < 5; ++i) {
        const QString host = QStringLiteral("target%1.test").arg(i);
        records.append({ host, stalled.port() });
        cache.storeAddresses(host, { QHostAddress::LocalHost });
    }
    cache.storeSrvRecords(kSrv, records);
    PortCheckerTaskSettings settings;
    settings.sslTimeout = 50ms;
    channel.setTaskSettings(settings);

    EXPECT_EQ(run(), PortCheckerChannel::Failed);
    int running = 0, most = 0, started = 0;
    for (const auto& record : log.records()) {
        if (record.message == "starting ssl connection") {
            most = std::max(most, ++running);
            ++started;
        } else if (record.message == "socket connection timed out") {
            --running;
        }
    }
    EXPECT_EQ(started, 5);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(stalled.connections(), 5);
}

TEST_F(PortCheckerChannelTest, RefusesTasksOfPassedGroupsAndAfterTheEnd)
{
    PortCheckerChannel empty("video", QString(), &cache, nullptr);
    QSignalSpy states(&empty, &PortCheckerChannel::stateChanged);
    empty.start(); // nothing to check: passes on the same call
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(empty.state(), PortCheckerChannel::Passed);
    const CapturedRecord line = summary();
    EXPECT_EQ(line.field("success"), "[]");
    EXPECT_EQ(line.field("failed"), "[]");
    EXPECT_EQ(empty.addResolveTask("localhost", 443), nullptr);
    EXPECT_EQ(log.count("cannot add any task now because the checks are finished"), 1u);
}

class PortCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<TlsTestServer>(trustedAuthority().issue());
        testsupport::pinPublicKeyOf(server->certificate());
        cache.storeAddresses("localhost", { QHostAddress::LocalHost });
        for (PortCheckerChannel* channel : { checker.realtime(), checker.video() })
            cache.storeSrvRecords(channel->srvName(), { { "localhost", server->port() } });
    }
    void TearDown() override
    {
        PortChecker::setEnabled(true);
        testsupport::clearTestPins();
    }

    LogCapture log;
    PortCheckerDnsCache cache { 1h, nullptr };
    std::unique_ptr<TlsTestServer> server;
    PortChecker checker { true, &cache, nullptr };
};

TEST_F(PortCheckerTest, ReportsWhenBothChannelsEnd)
{
    EXPECT_EQ(checker.realtime()->srvName(), "_kelocheck-ssl._tcp.corvane.example.");
    EXPECT_EQ(checker.video()->srvName(), "_kelocheck-video-ssl._tcp.corvane.example.");

    QStringList events;
    QObject::connect(&checker, &PortChecker::runningChanged, [&](bool on) { events << QString("running=%1").arg(on); });
    QObject::connect(&checker, &PortChecker::errorChanged, [&](bool on) { events << QString("error=%1").arg(on); });
    QObject::connect(&checker, &IPortChecker::finished, [&](bool ok) { events << QString("finished=%1").arg(ok); });
    checker.start();
    EXPECT_TRUE(checker.running());
    checker.start(); // refused while running
    EXPECT_EQ(log.count("cannot start again because channel tests are still running"), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !checker.running(); }, 15000));
    EXPECT_EQ(events, QStringList({ "running=1", "running=0", "finished=1" }));
    EXPECT_EQ(checker.realtime()->state(), PortCheckerChannel::Passed);
    EXPECT_EQ(checker.video()->state(), PortCheckerChannel::Passed);

    // One failing channel: the error is set before the end is reported.
    events.clear();
    testsupport::clearTestPins();
    checker.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !checker.running(); }, 15000));
    EXPECT_EQ(events, QStringList({ "running=1", "error=1", "running=0", "finished=0" }));
    EXPECT_TRUE(checker.error());
}

TEST_F(PortCheckerTest, SwitchedOffCheckerSucceedsAtOnce)
{
    PortChecker::setEnabled(false);
    PortChecker::setEnabled(false);
    EXPECT_EQ(log.count("PortChecker disabled"), 1u);

    QStringList events;
    QObject::connect(&checker, &PortChecker::runningChanged, [&](bool on) { events << QString("running=%1").arg(on); });
    QObject::connect(&checker, &IPortChecker::finished, [&](bool ok) { events << QString("finished=%1").arg(ok); });
    checker.start();
    EXPECT_EQ(events, QStringList({ "running=1", "running=0", "finished=1" }));
    EXPECT_FALSE(checker.running());
    EXPECT_EQ(checker.realtime()->state(), PortCheckerChannel::NotStarted);
    EXPECT_EQ(checker.video()->state(), PortCheckerChannel::NotStarted);
    EXPECT_EQ(server->connections(), 0);
}

} // namespace
