// The network check with injected proxy candidates, a scripted port check, a
// fake credentials store and real proxy tests through loopback CONNECT proxies.
#include "log_capture.h"
#include "core/credentials_persistor.h"
#include "http_connect_proxy.h"
#include "netcheck/network_test_support.h"
#include "proxy_environment.h"
#include "netcheck/proxy_manager.h"
#include "core/shutdown_handler.h"
#include "test_pinning.h"
#include "tls_test_server.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <deque>
#include <future>
#include <gtest/gtest.h>
#include <map>

using namespace std::chrono_literals;
using testsupport::HttpConnectProxy;
using testsupport::TlsTestServer;

namespace {

// A port check whose outcome the test decides: reported on the next pass of
// the event loop, or held until finish().
class ScriptedPortChecker : public IPortChecker {
public:
    enum Outcome { Pass, Fail, Hold };

    ScriptedPortChecker(Outcome outcome, QObject* parent)
        : IPortChecker(parent)
        , m_outcome(outcome)
    {
    }
    void start() override
    {
        m_running = true;
        if (m_outcome != Hold)
            QTimer::singleShot(0, this, [this] { finish(m_outcome == Pass); });
    }
    bool running() const override { return m_running; }
    void finish(bool success)
    {
        m_running = false;
        emit finished(success);
    }

private:
    Outcome m_outcome;
    bool m_running = false;
};

class FakePersistor : public CredentialsPersistor {
public:
    using CredentialsPersistor::CredentialsPersistor;

    void storeData(const QString& key, const QString& data) override
    {
        stored[key] = data;
        emit storeSuccessful();
    }
    void requestData(const QString& key) override
    {
        requests << key;
        if (!answerLater)
            emit requestedData(key, stored.value(key));
    }
    void removeData(const QString& key) override { stored.remove(key); }
    void cancel() override { ++cancels; }
    void answer(const QString& key, const QString& data) { emit requestedData(key, data); }

    bool answerLater = false;
    QMap<QString, QString> stored;
    QStringList requests;
    int cancels = 0;
};

QNetworkProxy httpProxy(quint16 port, const QString& user = {}, const QString& password = {})
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", port, user, password);
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QString detectedKey(quint16 port) { return QStringLiteral("corvane-proxy://127.0.0.1:%1").arg(port); }

// What a test's manager is built with.
struct Options {
    ProxyManager::Mode mode = ProxyManager::AutoDetectMode;
    QString manualHost;
    int manualPort = 0;
    bool preferProxies = false;
    bool scriptedPortCheck = true;
};

class ProxyManagerTest : public ::testing::Test {
protected:
    ProxyManagerTest() { testsupport::pinPublicKeyOf(pinned.certificate()); }

    void TearDown() override
    {
        manager.reset();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        testsupport::clearTestPins();
        PortChecker::setEnabled(true);
    }

    void make(const Options& options = {})
    {
        ProxySettingsCallbacks callbacks;
        if (options.scriptedPortCheck) {
            callbacks.createPortChecker = [this](QObject* parent, PortCheckerDnsCache* cache) -> IPortChecker* {
                EXPECT_NE(cache, nullptr);
                auto* checker = new ScriptedPortChecker(
                    portChecks.empty() ? ScriptedPortChecker::Hold : portChecks.front(), parent);
                if (!portChecks.empty())
                    portChecks.pop_front();
                checkers << checker;
                return checker;
            };
        }
        callbacks.queryProxies = [this](const QList<QUrl>& urls) {
            ++searches;
            searchedUrls = urls;
            if (searchGate)
                searchGate->wait();
            return candidates;
        };
        callbacks.createProxyTester = [this](QObject* parent) {
            auto* tester = new ProxyTester(parent);
            tester->setTestEndpoint("localhost", pinned.port());
            tester->setTiming({ 5s, 0ms, 5s });
            return tester;
        };
        callbacks.loadSettings = [options] {
            return std::make_tuple(options.mode, options.manualHost, options.manualPort, options.preferProxies);
        };
        manager = std::make_unique<ProxyManager>(
            shutdown.registry(),
            [this](QObject* parent) {
                persistor = new FakePersistor(parent);
                persistor->stored = stored;
                persistor->answerLater = answerLater;
                return persistor;
            },
            std::move(callbacks), true, nullptr);
        QObject::connect(
            manager.get(), &ProxyManager::stateChanged, [this](ProxyManager::State state) { states << state; });
        QObject::connect(manager.get(), &ProxyManager::testingProxyInfoChanged, [this] {
            if (manager->testingProxyInfo().type() == QNetworkProxy::HttpProxy)
                tested << manager->testingProxyInfo().port();
        });
    }

    // revert() then reapply(), as the application state does, and wait for the end.
    void runCheck()
    {
        manager->revert();
        manager->reapply(false);
        waitFinished();
    }
    void waitFinished()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return manager->state() == ProxyManager::Finished; }, 20000));
    }

    LogCapture log;
    ShutdownHandler shutdown;
    TlsTestServer pinned { trustedAuthority().issue() };
    std::deque<ScriptedPortChecker::Outcome> portChecks;
    QList<QPointer<ScriptedPortChecker>> checkers;
    QList<QNetworkProxy> candidates;
    std::atomic<int> searches { 0 };
    QList<QUrl> searchedUrls;
    std::shared_future<void>* searchGate = nullptr;
    QMap<QString, QString> stored;
    bool answerLater = false;
    FakePersistor* persistor = nullptr;
    std::unique_ptr<ProxyManager> manager;
    QList<ProxyManager::State> states;
    QList<quint16> tested;
};

TEST_F(ProxyManagerTest, DirectTestFirstThenCandidatesInOrder)
{
    HttpConnectProxy refusing(HttpConnectProxy::Mode::Refuse);
    HttpConnectProxy open;
    const quint16 dead = closedPort();
    // The search answers for the http probe, then for the https probe; a proxy named for both comes twice.
    candidates = { httpProxy(dead), httpProxy(refusing.port()), httpProxy(dead), httpProxy(open.port()) };
    portChecks = { ScriptedPortChecker::Fail };
    make();
    QSignalSpy progress(manager.get(), &ProxyManager::inProgressChanged);
    QSignalSpy applied(manager.get(), &ProxyManager::proxySettingsChanged);

    runCheck();
    EXPECT_EQ(states,
        (QList<ProxyManager::State> { ProxyManager::PortChecker, ProxyManager::FindProxy, ProxyManager::Finished }));
    EXPECT_EQ(tested, (QList<quint16> { dead, refusing.port(), dead, open.port() }));
    EXPECT_EQ(searchedUrls, ProxyManager::probeUrls());
    EXPECT_EQ(searchedUrls.value(0).scheme(), "http");
    EXPECT_EQ(searchedUrls.value(1).scheme(), "https");
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(manager->proxiesFound(), 4);
    EXPECT_EQ(progress.count(), 2);
    EXPECT_TRUE(progress.last().first().toBool() == false);

    EXPECT_EQ(manager->appliedProxy(), httpProxy(open.port()));
    EXPECT_TRUE(manager->proxyUsed());
    EXPECT_EQ(manager->proxyPort(), open.port());
    EXPECT_EQ(QNetworkProxy::applicationProxy(), httpProxy(open.port()));
    EXPECT_EQ(proxyAdjustedPort(8443), 443);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.first().first().value<QNetworkProxy>(), httpProxy(open.port()));
    EXPECT_EQ(qgetenv("http_proxy"), QStringLiteral("http://127.0.0.1:%1").arg(open.port()).toUtf8());
    EXPECT_EQ(persistor->stored.value(detectedKey(open.port())), ":");
    EXPECT_EQ(manager->portCheckerInterface(), nullptr);
    EXPECT_EQ(open.requests().size(), 1u);
}

TEST_F(ProxyManagerTest, OrderOfDirectTestAndSearch)
{
    const quint16 dead = closedPort();
    struct Case {
        const char* name;
        bool preferProxies;
        QList<QNetworkProxy> candidates;
        std::deque<ScriptedPortChecker::Outcome> portChecks;
        ProxyManager::StatusCode status;
        qsizetype portChecksRun;
        int searches;
    };
    const Case cases[] = {
        { "direct access", false, {}, { ScriptedPortChecker::Pass }, ProxyManager::NoError, 1, 0 },
        { "no direct access, no candidates", false, {}, { ScriptedPortChecker::Fail }, ProxyManager::Error, 1, 1 },
        { "proxies first, none found: direct test decides", true, {}, { ScriptedPortChecker::Pass },
            ProxyManager::NoError, 1, 1 },
        { "proxies first, all fail: no direct test", true, { httpProxy(dead) }, {}, ProxyManager::Error, 0, 1 },
    };
    for (const Case& c : cases) {
        candidates = c.candidates;
        portChecks = c.portChecks;
        checkers.clear();
        searches = 0;
        Options options;
        options.preferProxies = c.preferProxies;
        make(options);
        runCheck();
        EXPECT_EQ(manager->statusCode(), c.status) << c.name;
        EXPECT_EQ(checkers.size(), c.portChecksRun) << c.name;
        EXPECT_EQ(searches, c.searches) << c.name;
        if (c.status == ProxyManager::NoError) {
            EXPECT_EQ(manager->appliedProxy().type(), QNetworkProxy::NoProxy) << c.name;
            EXPECT_FALSE(manager->proxyUsed()) << c.name;
        }
    }
    EXPECT_EQ(log.count("ran out of proxies to try"), 2u);
}

TEST_F(ProxyManagerTest, CredentialsFromTheStoreThenFromTheUser)
{
    HttpConnectProxy demanding(HttpConnectProxy::Mode::Tunnel, HttpConnectProxy::Credentials { "anna", "p:ss/word" });
    candidates = { httpProxy(demanding.port()) };
    portChecks = { ScriptedPortChecker::Fail };
    answerLater = true;
    make();
    QSignalSpy asked(manager.get(), &ProxyManager::askProxyCredentials);

    manager->revert();
    manager->reapply(false);
    // The proxy wants credentials: the store is asked first.
    ASSERT_TRUE(QTest::qWaitFor([this] { return persistor->requests.size() == 1; }, 20000));
    EXPECT_EQ(persistor->requests.first(), detectedKey(demanding.port()));
    EXPECT_EQ(manager->state(), ProxyManager::ProxyAuth);

    // An answer for another key is not for this proxy.
    persistor->answer("corvane-proxy://manual", "mallory:stolen");
    EXPECT_EQ(log.count("ignoring proxy credentials that were not asked for"), 1u);
    EXPECT_TRUE(manager->testingUsername().isEmpty());
    EXPECT_EQ(demanding.requests().size(), 1u);

    // Stored credentials that the proxy refuses: the user is asked.
    persistor->answer(detectedKey(demanding.port()), "anna:wrong");
    ASSERT_TRUE(asked.wait(20000));
    EXPECT_EQ(asked.first().at(0).toString(), "127.0.0.1");
    EXPECT_EQ(asked.first().at(1).toInt(), demanding.port());
    EXPECT_EQ(manager->state(), ProxyManager::ProxyAuth);
    EXPECT_EQ(manager->testingUsername(), "anna");
    persistor->answer(detectedKey(demanding.port()), "anna:late"); // nothing awaited any more
    EXPECT_EQ(log.count("ignoring proxy credentials that were not asked for"), 2u);

    manager->applyAuthInfo("anna", "p:ss/word");
    waitFinished();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(manager->appliedProxy(), httpProxy(demanding.port(), "anna", "p:ss/word"));
    EXPECT_EQ(persistor->stored.value(detectedKey(demanding.port())), "anna:p:ss/word");
    // The credentials reach the gRPC channels encoded and the environment not at all.
    EXPECT_EQ(grpcProxyChannelArguments().at(0).second,
        QStringLiteral("http://anna:p%3Ass%2Fword@127.0.0.1:%1").arg(demanding.port()).toStdString());
    EXPECT_EQ(qgetenv("http_proxy"), QStringLiteral("http://127.0.0.1:%1").arg(demanding.port()).toUtf8());
    EXPECT_EQ(demanding.requests().back().status, 200);

    // Turning down the prompt ends the check with an error.
    make();
    candidates = { httpProxy(demanding.port(), "anna", "wrong") };
    portChecks = { ScriptedPortChecker::Fail };
    QSignalSpy askedAgain(manager.get(), &ProxyManager::askProxyCredentials);
    manager->revert();
    manager->reapply(false);
    ASSERT_TRUE(askedAgain.wait(20000)); // credentials on the candidate: the user is asked at once
    EXPECT_TRUE(persistor->requests.isEmpty());
    manager->cancelAuthInfo();
    EXPECT_EQ(manager->state(), ProxyManager::Finished);
    EXPECT_EQ(manager->statusCode(), ProxyManager::Error);
}

TEST_F(ProxyManagerTest, ManualProxyTakesStoredCredentialsOnce)
{
    HttpConnectProxy demanding(HttpConnectProxy::Mode::Tunnel, HttpConnectProxy::Credentials { "anna", "secret" });
    stored = { { "corvane-proxy://manual", "anna:secret" } };
    Options options;
    options.mode = ProxyManager::ManualMode;
    options.manualHost = "127.0.0.1";
    options.manualPort = demanding.port();
    make(options);
    // Loaded at construction.
    EXPECT_EQ(persistor->requests, QStringList { "corvane-proxy://manual" });
    EXPECT_EQ(manager->manualUsername(), "anna");
    EXPECT_EQ(manager->manualPassword(), "secret");

    runCheck();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(manager->mode(), ProxyManager::ManualMode);
    EXPECT_EQ(manager->appliedProxy(), httpProxy(demanding.port(), "anna", "secret"));
    EXPECT_EQ(states.first(), ProxyManager::Manual);
    EXPECT_EQ(demanding.requests().back().status, 200);
}

TEST_F(ProxyManagerTest, ManualProxyInputsOutsideThePortRangeAreRefused)
{
    make();
    struct Case {
        QString host;
        int port;
        bool runs;
        quint16 testedPort;
    };
    const quint16 dead = closedPort();
    const Case cases[] = {
        { "", 0, false, 0 }, { "proxy.test", 0, false, 0 }, { "proxy.test", 70000, false, 0 }, // not 4464
        { "proxy.test", -1, false, 0 }, { "", dead, true, dead }, // a port without host is tested, and fails
    };
    for (const Case& c : cases) {
        states.clear();
        manager->applyManualProxy(c.host, c.port, "user", "password");
        waitFinished();
        EXPECT_EQ(!states.isEmpty(), c.runs) << c.port;
        EXPECT_EQ(manager->testingProxyInfo().port(), c.testedPort) << c.port;
        EXPECT_FALSE(manager->canReapply()) << c.port;
        EXPECT_EQ(manager->statusCode(), c.runs ? ProxyManager::Error : ProxyManager::NoError) << c.port;
        manager->revert();
    }
    EXPECT_EQ(log.count("will not apply manual proxy because information is missing"), 2u);
    EXPECT_EQ(log.count("will not apply manual proxy because its port is out of range"), 2u);
    EXPECT_EQ(manager->appliedProxy().type(), QNetworkProxy::NoProxy);
}

// A server written with user information is refused before anything is
// tested, stored or logged.
TEST_F(ProxyManagerTest, ManualProxyServerWithUserInformationIsRefused)
{
    make();
    const QString secret = QStringLiteral("Qx7Zv9Kp2Wm4");
    for (const QString& server : { "bob:" + secret + "@proxy.corp", secret + "@proxy.corp" }) {
        log.clear();
        states.clear();
        manager->applyManualProxy(server, 3128, "", "");
        EXPECT_TRUE(states.isEmpty());
        EXPECT_EQ(manager->state(), ProxyManager::Finished);
        EXPECT_FALSE(manager->testingProxyInfo().hostName().contains(secret.left(3)));
        EXPECT_EQ(log.count("will not apply manual proxy because its server holds user information"), 1u);
        for (const auto& record : log.records())
            EXPECT_EQ(record.text.find(secret.left(3).toStdString()), std::string::npos) << record.text;
    }
    EXPECT_EQ(manager->appliedProxy().type(), QNetworkProxy::NoProxy);
}

TEST(ProxyManagerCredentials, KeysOfDifferentProxiesDiffer)
{
    const auto key = [](const QString& host, quint16 port) {
        return ProxyManager::credentialsKey(
            ProxyManager::AutoDetectMode, QNetworkProxy(QNetworkProxy::HttpProxy, host, port));
    };
    EXPECT_EQ(key("%2proxy", 3128), "corvane-proxy://%2proxy:3128");
    EXPECT_EQ(key("3128proxy", 3128), "corvane-proxy://3128proxy:3128");
    EXPECT_EQ(key("%1%2", 8080), "corvane-proxy://%1%2:8080");
    EXPECT_EQ(ProxyManager::credentialsKey(ProxyManager::ManualMode, QNetworkProxy()), "corvane-proxy://manual");
    EXPECT_TRUE(ProxyManager::credentialsKey(ProxyManager::NoProxyMode, QNetworkProxy()).isEmpty());
}

TEST_F(ProxyManagerTest, CancelDropsTheRunningCheck)
{
    make();
    QSignalSpy progress(manager.get(), &ProxyManager::inProgressChanged);
    QSignalSpy checkerChanges(manager.get(), &ProxyManager::portCheckerChanged);
    manager->revert();
    manager->reapply();
    EXPECT_EQ(manager->state(), ProxyManager::PortChecker);
    ASSERT_EQ(checkers.size(), 1);
    manager->reapply(true); // refused while a check runs
    const auto refused = log.withMessage("ProxyManager will not reapply because it is in progress");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].field("state"), "PortChecker");
    EXPECT_EQ(refused[0].field("force"), "yes");

    shutdown.shutdown(); // the shutdown request cancels
    EXPECT_EQ(manager->state(), ProxyManager::Finished);
    EXPECT_EQ(manager->statusCode(), ProxyManager::Cancelled);
    EXPECT_EQ(progress.count(), 2);
    ASSERT_EQ(checkerChanges.count(), 2);
    EXPECT_EQ(checkerChanges.last().first().value<IPortChecker*>(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return checkers.first().isNull(); }, 5000));

    // Cancelling when nothing runs changes the status only; revert puts it back.
    states.clear();
    manager->revert();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    manager->cancel();
    EXPECT_EQ(manager->statusCode(), ProxyManager::Cancelled);
    manager->revert();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(progress.count(), 2);

    // A search abandoned on the pool is discarded when it ends.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    searchGate = &gate;
    candidates = { httpProxy(closedPort()) };
    manager->setPreferProxyConnections(true);
    manager->reapply();
    EXPECT_EQ(manager->state(), ProxyManager::FindProxy);
    manager->cancel();
    release.set_value();
    QTest::qWait(100);
    EXPECT_EQ(manager->state(), ProxyManager::Finished);
    EXPECT_EQ(manager->statusCode(), ProxyManager::Cancelled);
    EXPECT_TRUE(tested.isEmpty());
    QThreadPool::globalInstance()->waitForDone();
}

TEST_F(ProxyManagerTest, ForcedApplySkipsTheTestUnlessCancelled)
{
    const quint16 dead = closedPort();
    make();
    manager->applyManualProxy("127.0.0.1", dead, "anna", "secret");
    waitFinished();
    EXPECT_EQ(manager->statusCode(), ProxyManager::Error);
    EXPECT_EQ(manager->appliedProxy().type(), QNetworkProxy::NoProxy);

    // Cancelled before the queued step: nothing is applied and nothing reports success.
    QSignalSpy applied(manager.get(), &ProxyManager::proxySettingsChanged);
    manager->reapply(true);
    EXPECT_EQ(manager->state(), ProxyManager::Force);
    manager->cancel();
    QTest::qWait(50);
    EXPECT_EQ(manager->statusCode(), ProxyManager::Cancelled);
    EXPECT_EQ(manager->appliedProxy().type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(applied.count(), 0);

    manager->forceApplyLastTestedSettings();
    EXPECT_EQ(manager->state(), ProxyManager::Force);
    waitFinished();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(manager->appliedProxy(), httpProxy(dead, "anna", "secret"));
    EXPECT_EQ(manager->mode(), ProxyManager::ManualMode);
    EXPECT_EQ(manager->manualHostname(), "127.0.0.1");
    EXPECT_EQ(manager->manualPort(), dead);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(persistor->stored.value("corvane-proxy://manual"), "anna:secret");
    EXPECT_EQ(log.count("proxyTester testing proxy"), 1u); // only the first, unforced check
}

TEST_F(ProxyManagerTest, NoProxyApplyClearsTheEnvironment)
{
    HttpConnectProxy open;
    make();
    manager->applyManualProxy("127.0.0.1", open.port(), "anna", "secret");
    waitFinished();
    ASSERT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(qgetenv("http_proxy"), QStringLiteral("http://127.0.0.1:%1").arg(open.port()).toUtf8());
    EXPECT_EQ(proxyAdjustedPort(8443), 443);

    QSignalSpy applied(manager.get(), &ProxyManager::proxySettingsChanged);
    QSignalSpy used(manager.get(), &ProxyManager::proxyUsedChanged);
    portChecks = { ScriptedPortChecker::Pass };
    manager->applyNoProxy();
    waitFinished();
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(manager->mode(), ProxyManager::NoProxyMode);
    EXPECT_TRUE(qEnvironmentVariableIsSet("http_proxy"));
    EXPECT_EQ(qgetenv("http_proxy"), "");
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(proxyAdjustedPort(8443), 8443);
    EXPECT_EQ(grpcProxyChannelArguments().at(0).second, "");
    EXPECT_FALSE(manager->proxyUsed());
    EXPECT_EQ(used.count(), 1);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.first().first().value<QNetworkProxy>().type(), QNetworkProxy::NoProxy);
    EXPECT_EQ(childProcessEnvironment().value("http_proxy"), startupEnvironment().value("http_proxy"));
    EXPECT_EQ(persistor->stored.size(), 1); // the manual proxy's; nothing for the direct way
}

TEST_F(ProxyManagerTest, SwitchedOffPortCheckFinishesBeforeItIsStored)
{
    PortChecker::setEnabled(false);
    Options options;
    options.scriptedPortCheck = false;
    make(options);
    QList<bool> checkerSeenWhenAnnounced;
    QObject::connect(manager.get(), &ProxyManager::portCheckerChanged, [&](IPortChecker* checker) {
        checkerSeenWhenAnnounced << (checker != nullptr);
        EXPECT_EQ(manager->state(), ProxyManager::Finished);
    });
    manager->applyNoProxy();
    EXPECT_EQ(manager->state(), ProxyManager::Finished);
    EXPECT_EQ(manager->statusCode(), ProxyManager::NoError);
    EXPECT_EQ(checkerSeenWhenAnnounced, QList<bool> { true });
    EXPECT_NE(manager->portChecker(), nullptr);
    EXPECT_EQ(manager->portChecker()->realtime()->state(), PortCheckerChannel::NotStarted);
}

TEST(ProxyManagerModes, NamesAndDisabledManager)
{
    for (const auto mode : { ProxyManager::AutoDetectMode, ProxyManager::NoProxyMode, ProxyManager::ManualMode })
        EXPECT_EQ(ProxyManager::modeFromName(ProxyManager::modeName(mode), ProxyManager::NoProxyMode), mode);
    EXPECT_EQ(ProxyManager::modeName(ProxyManager::Mode(7)), "unknown");
    EXPECT_EQ(ProxyManager::modeFromName("manual", ProxyManager::AutoDetectMode), ProxyManager::AutoDetectMode);

    LogCapture log;
    ProxySettingsCallbacks callbacks;
    callbacks.loadSettings = [] { return std::make_tuple(ProxyManager::ManualMode, QString("h"), 1, false); };
    ProxyManager disabled(nullptr, {}, std::move(callbacks), false, nullptr);
    EXPECT_EQ(disabled.mode(), ProxyManager::NoProxyMode);
    EXPECT_EQ(disabled.testingMode(), ProxyManager::NoProxyMode);
    EXPECT_FALSE(disabled.enabled());
    EXPECT_EQ(log.count("ProxyManager is disabled; setting NoProxyMode"), 1u);
}

} // namespace
