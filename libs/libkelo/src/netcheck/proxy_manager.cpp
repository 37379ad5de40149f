/*
 * Finds out whether the client can connect directly or needs a proxy, and makes the outcome the
 * application's proxy. An apply method sets the testing values and calls setStatusAndState(); its
 * stateChanged signal runs updateState(), which starts the work of the new state. Results return
 * through portCheckerFinished(), processProxyList() and handleProxyTesterResult(), which lead to
 * another step or to Finished. Settings are applied only on entering Finished with NoError. Check
 * objects are dropped when replaced, so their late signals cannot disturb a newer check.
 */
#include "netcheck/proxy_manager.h"

#include "buildinfo.h"
#include "core/credentials_persistor.h"
#include "flog.h"
#include "kelobase_config.h"
#include "proxy_environment.h"
#include "core/shutdown_handler.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The period runs for the whole cache, not per entry: an answer stored 50 s into it is gone 10 s
// later.
constexpr std::chrono::seconds kDnsCachePeriod { 60 };

struct ModeEntry {
    ProxyManager::Mode mode;
    const char* name;
};
// Read in both directions. A mode without an entry here would be named "unknown" and could not be
// read back from its name.
constexpr ModeEntry kModeNames[] = {
    { ProxyManager::AutoDetectMode, "AutoDetect" },
    { ProxyManager::NoProxyMode, "NoProxy" },
    { ProxyManager::ManualMode, "Manual" },
};

// User and password are left out, unlike in QNetworkProxy's own comparison: an environment proxy
// that differs from a system one only in its credentials counts as already listed.
bool samePlace(const QNetworkProxy& a, const QNetworkProxy& b)
{
    return a.type() == b.type() && a.hostName() == b.hostName() && a.port() == b.port();
}

// Removes every connection between |object| and |owner|, releases the object
// later (never inside its own signal) and clears the pointer.
template <class T> void drop(T*& object, QObject* owner)
{
    if (!object)
        return;
    // Deletion waits for the event loop, so the object lives on for a while; with both directions
    // cut it can no longer reach the owner in that time.
    object->disconnect(owner);
    owner->disconnect(object);
    object->deleteLater();
    object = nullptr;
}

// A manual port as a proxy port: 0 (missing) for anything outside 1 to 65535.
quint16 validPort(int port) { return port >= 1 && port <= 65535 ? static_cast<quint16>(port) : 0; }

} // namespace

ProxyManager::ProxyManager(ShutdownRegistry* registry, std::function<CredentialsPersistor*(QObject*)> createPersistor,
    ProxySettingsCallbacks callbacks, bool enabled, QObject* parent)
    : QObject(parent)
    , m_dnsCache(kDnsCachePeriod, this)
    , m_createPortChecker(std::move(callbacks.createPortChecker))
    , m_queryProxies(std::move(callbacks.queryProxies))
    , m_createProxyTester(std::move(callbacks.createProxyTester))
    , m_enabled(enabled)
{
    if (registry)
        connect(registry, &ShutdownRegistry::shutdownRequested, this, &ProxyManager::cancel);
    // Connected in the constructor, hence before outside listeners, so the manager's own work for
    // a new state begins before they hear of it.
    connect(this, &ProxyManager::stateChanged, this, &ProxyManager::updateState);
    // Queued, so that finishForcedApply() runs after setStatusAndState() has finished announcing
    // Force and has returned.
    connect(this, &ProxyManager::forceSettings, this, &ProxyManager::finishForcedApply, Qt::QueuedConnection);
    connect(this, &ProxyManager::testingModeChanged, this, &ProxyManager::updateCanReapply);
    connect(this, &ProxyManager::testingProxyInfoChanged, this, &ProxyManager::updateCanReapply);

    if (!m_createPortChecker) {
        m_createPortChecker = [](QObject* parent, PortCheckerDnsCache* cache) -> IPortChecker* {
            // The leading :: is needed because inside the class PortChecker names a state.
            return new ::PortChecker(true, cache, parent);
        };
    }
    if (!m_queryProxies)
        m_queryProxies = &ProxyManager::querySystemProxies;
    if (!m_createProxyTester)
        m_createProxyTester = [](QObject* parent) { return new ProxyTester(parent); };

    if (callbacks.loadSettings) {
        // The tuple's order is mode, host, port, preference. The testing mode follows the loaded
        // one, so reapply() starts from the saved mode.
        std::tie(m_mode, m_manualHostname, m_manualPort, m_preferProxyConnections) = callbacks.loadSettings();
        m_testingMode = m_mode;
    }
    // Comes after the load so that a stored mode cannot win, and before the persistor is set up so
    // that no credentials are requested for an overridden manual mode.
    if (!m_enabled) {
        FLOG_INFO << "ProxyManager is disabled; setting NoProxyMode" << flog::makeField("obj", this);
        m_mode = NoProxyMode;
        m_testingMode = NoProxyMode;
    }
    if (createPersistor) {
        m_persistor = createPersistor(this);
        if (m_persistor) {
            connect(m_persistor, &CredentialsPersistor::requestedData, this, &ProxyManager::onCredentialsReceived);
            // The answer arrives in onCredentialsReceived(), which outside ProxyAuth only fills
            // the manual user and password.
            if (m_mode == ManualMode)
                requestProxyCredentials();
        }
    }
}

ProxyManager::~ProxyManager()
{
    // Nothing may call back into a half-destroyed manager.
    drop(m_proxySearchWatcher, this);
    drop(m_proxyTester, this);
    drop(m_portChecker, this);
}

ProxyManager::Mode ProxyManager::modeFromName(const QString& name, Mode defaultMode)
{
    // The comparison is exact and case-sensitive: "Manual" is found, "manual" gives defaultMode.
    for (const auto& entry : kModeNames) {
        if (name == QLatin1String(entry.name))
            return entry.mode;
    }
    return defaultMode;
}

QString ProxyManager::modeName(Mode mode)
{
    for (const auto& entry : kModeNames) {
        if (entry.mode == mode)
            return QLatin1String(entry.name);
    }
    return QStringLiteral("unknown");
}

// One URL for each scheme, since a system can name different proxies for http and https.
QList<QUrl> ProxyManager::probeUrls()
{
    return { QUrl(QStringLiteral("http://" CORVANE_PUBLIC_WEB_HOST)),
        QUrl(QStringLiteral("https://" CORVANE_PUBLIC_WEB_HOST)) };
}

// startProxySearch() runs this on a pool thread, so it must not touch a manager's members. The
// order of the result is the order of the tests: for each URL the system's proxies come before
// those of the environment.
QList<QNetworkProxy> ProxyManager::querySystemProxies(const QList<QUrl>& urls)
{
    QList<QNetworkProxy> proxies;
    for (const QUrl& url : urls) {
        const QList<QNetworkProxy> system
            = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url, QNetworkProxyQuery::UrlRequest));
        proxies << system;
        const QList<QNetworkProxy> environment = environmentProxies(url, startupEnvironment());
        for (const QNetworkProxy& proxy : environment) {
            if (std::none_of(system.begin(), system.end(), [&](const auto& other) { return samePlace(proxy, other); }))
                proxies << proxy;
        }
    }
    // The system query answers with a NoProxy entry when no proxy is set. Taking out everything
    // but HTTP proxies lets an empty list mean that there is nothing to test.
    proxies.removeIf([](const QNetworkProxy& proxy) { return proxy.type() != QNetworkProxy::HttpProxy; });
    return proxies;
}

::PortChecker* ProxyManager::portChecker() const { return qobject_cast<::PortChecker*>(m_portChecker); }

bool ProxyManager::proxyUsed() const
{
    // A default-constructed QNetworkProxy has the type DefaultProxy, so it counts as no proxy too.
    return m_appliedProxy.type() != QNetworkProxy::NoProxy && m_appliedProxy.type() != QNetworkProxy::DefaultProxy;
}

// ---- state machine ----

void ProxyManager::setStatusAndState(StatusCode status, State newState)
{
    // The status is set before the state because updateState(), run by stateChanged, reads it to
    // choose what Finished does.
    if (status != m_statusCode) {
        m_statusCode = status;
        emit statusCodeChanged(status);
    }
    // Setting the same state again starts nothing. Code that wants another test without a change
    // of state, such as tryNextAutoProxy(), therefore calls startProxyTest() itself.
    if (newState == m_state)
        return;
    const State previous = m_state;
    FLOG_DEBUG << "proxy manager changing states" << flog::makeField("obj", this)
               << flog::makeField("previous", previous) << flog::makeField("new", newState)
               << flog::makeField("statusCode", m_statusCode);
    m_state = newState;
    emit stateChanged(newState);
    // Sent on entering or leaving Finished: Finished to PortChecker gives true, PortChecker to
    // FindProxy nothing, FindProxy to Finished false. m_state is read anew because a slot of
    // stateChanged may already have moved it on.
    if (m_state == Finished || previous == Finished)
        emit inProgressChanged(m_state != Finished);
}

void ProxyManager::updateState()
{
    switch (m_state) {
    case PortChecker:
        startPortCheck();
        break;
    case FindProxy:
        startProxySearch();
        break;
    // Nothing to start here: handleProxyTesterResult() asks for the credentials itself right after
    // entering this state.
    case ProxyAuth:
        break;
    case Finished:
        // After Error or Cancelled the applied proxy stays as it was.
        if (m_statusCode == NoError)
            applyProxySettings();
        // Only a checker that is still running goes on a cancel; one that has ended by itself
        // remains available through portChecker().
        if (m_statusCode == Cancelled && m_portChecker && m_portChecker->running()) {
            drop(m_portChecker, this);
            emit portCheckerChanged(nullptr);
        }
        break;
    case Manual:
        if (m_portChecker) {
            drop(m_portChecker, this);
            emit portCheckerChanged(nullptr);
        }
        startProxyTest();
        break;
    case Force:
        emit forceSettings();
        break;
    }
}

void ProxyManager::finishForcedApply()
{
    // A cancel (or any other end) since the forced apply began wins.
    if (m_state != Force)
        return;
    setStatusAndState(NoError, Finished);
}

void ProxyManager::setTestingMode(Mode mode)
{
    if (mode == m_testingMode)
        return;
    m_testingMode = mode;
    emit testingModeChanged();
}

void ProxyManager::setTestingProxyInfo(const QNetworkProxy& proxy)
{
    if (proxy == m_testingProxyInfo)
        return;
    m_testingProxyInfo = proxy;
    emit testingProxyInfoChanged();
    // User and password are mirrored in fields of their own, each with its signal; a proxy that
    // differs only in its host emits testingProxyInfoChanged alone.
    if (proxy.user() != m_testingUsername) {
        m_testingUsername = proxy.user();
        emit testingUsernameChanged();
    }
    if (proxy.password() != m_testingPassword) {
        m_testingPassword = proxy.password();
        emit testingPasswordChanged();
    }
}

void ProxyManager::setProxiesList(const QList<QNetworkProxy>& proxies)
{
    m_proxies = proxies;
    FLOG_DEBUG << "processing proxy list" << flog::makeField("obj", this)
               << flog::makeField("proxiesFound", static_cast<int>(proxies.size()));
    // The count keeps the size of the list as found: with three proxies it stays 3 while
    // tryNextAutoProxy() takes them off m_proxies.
    if (proxies.size() != m_proxiesFound) {
        m_proxiesFound = static_cast<int>(proxies.size());
        emit proxiesFoundChanged(m_proxiesFound);
    }
}

// ---- starting a check ----

void ProxyManager::applyAutoDetect(bool forceChange)
{
    // Only one check runs at a time; to start another, wait for Finished or call cancel() first.
    if (m_state != Finished) {
        FLOG_ERROR << "invalid state on entering applyAutoDetect" << flog::makeField("obj", this)
                   << flog::makeField("state", m_state);
        return;
    }
    FLOG_INFO << "starting auto detect connection check" << flog::makeField("obj", this)
              << flog::makeField("preferProxyConnections", m_preferProxyConnections)
              << flog::makeField("forceChange", forceChange);
    setProxiesList({});
    setTestingMode(AutoDetectMode);
    // Drops the proxy of the previous test. With forceChange nothing is searched, so this direct
    // connection is what gets applied, under AutoDetectMode.
    setTestingProxyInfo(QNetworkProxy(QNetworkProxy::NoProxy));
    State next = Force;
    if (!forceChange) {
        // Copied for this run: portCheckerFinished() and processProxyList() deduce from it which
        // half was tried already, so a preference changed midway must not reach them.
        m_proxiesFirst = m_preferProxyConnections;
        next = m_proxiesFirst ? FindProxy : PortChecker;
    }
    setStatusAndState(NoError, next);
}

void ProxyManager::applyNoProxy(bool forceChange)
{
    if (m_state != Finished) {
        FLOG_ERROR << "invalid state on entering applyNoProxy" << flog::makeField("obj", this)
                   << flog::makeField("state", m_state);
        return;
    }
    setProxiesList({});
    setTestingMode(NoProxyMode);
    setTestingProxyInfo(QNetworkProxy(QNetworkProxy::NoProxy));
    FLOG_INFO << "starting no proxy connection check" << flog::makeField("obj", this)
              << flog::makeField("forceChange", forceChange);
    // NoError also clears the status the last check left behind.
    setStatusAndState(NoError, forceChange ? Force : PortChecker);
}

void ProxyManager::applyManualProxy(
    const QString& server, int port, const QString& username, const QString& password, bool forceChange)
{
    if (m_state != Finished) {
        FLOG_ERROR << "invalid state on entering applyManualProxy" << flog::makeField("obj", this)
                   << flog::makeField("state", m_state);
        return;
    }
    // "user:password@host" in the server field would go out as a host name and
    // reach the logs and the environment; user and password have fields of their own.
    if (server.contains(QLatin1Char('@'))) {
        FLOG_WARNING << "will not apply manual proxy because its server holds user information"
                     << flog::makeField("obj", this);
        return;
    }
    setProxiesList({});
    setTestingMode(ManualMode);
    // The testing values are set even if the check is then refused, which lets updateCanReapply()
    // react to them. Port 70000 is kept as 0 here and stopped by the range test on the original
    // number; port 0 passes that test and is stopped as missing.
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, server, validPort(port), username, password);
    setTestingProxyInfo(proxy);
    if (port < 0 || port > 65535) {
        FLOG_WARNING << "will not apply manual proxy because its port is out of range" << flog::makeField("obj", this)
                     << flog::makeField("port", port);
        return;
    }
    if (proxy.port() == 0) {
        FLOG_DEBUG << "will not apply manual proxy because information is missing" << flog::makeField("obj", this)
                   << flog::makeField("proxy", proxy);
        return;
    }
    FLOG_INFO << "starting manual proxy connection check" << flog::makeField("obj", this)
              << flog::makeField("forceChange", forceChange) << flog::makeField("server", server)
              << flog::makeField("port", port);
    setStatusAndState(NoError, forceChange ? Force : Manual);
}

void ProxyManager::reapply(bool force)
{
    if (m_state != Finished) {
        FLOG_ERROR << "ProxyManager will not reapply because it is in progress" << flog::makeField("obj", this)
                   << flog::makeField("state", m_state) << flog::makeField("force", force);
        return;
    }
    switch (m_testingMode) {
    case ManualMode:
        // The getters return copies, so the arguments stay intact while applyManualProxy()
        // replaces m_testingProxyInfo.
        applyManualProxy(m_testingProxyInfo.hostName(), m_testingProxyInfo.port(), m_testingProxyInfo.user(),
            m_testingProxyInfo.password(), force);
        break;
    case NoProxyMode:
        applyNoProxy(force);
        break;
    case AutoDetectMode:
        applyAutoDetect(force);
        break;
    }
}

void ProxyManager::forceApplyLastTestedSettings()
{
    FLOG_INFO << "will force apply last tested settings" << flog::makeField("obj", this)
              << flog::makeField("testingMode", m_testingMode)
              << flog::makeField("testingProxyInfo", m_testingProxyInfo);
    // Takes the same path as an ordinary reapply, so it is refused as well while a check is in
    // progress.
    reapply(true);
}

void ProxyManager::revert()
{
    cancel();
    setTestingMode(m_mode);
    switch (m_mode) {
    case ManualMode:
        setTestingProxyInfo(QNetworkProxy(
            QNetworkProxy::HttpProxy, m_manualHostname, validPort(m_manualPort), m_manualUsername, m_manualPassword));
        break;
    case NoProxyMode:
        setTestingProxyInfo(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    case AutoDetectMode:
        setTestingProxyInfo(QNetworkProxy());
        break;
    }
    // cancel() has already brought the state to Finished, so this changes only the status from
    // Cancelled to NoError and applies nothing.
    setStatusAndState(NoError, Finished);
}

void ProxyManager::cancel()
{
    // A query already running on the pool thread is not stopped; without the watcher its result is
    // simply ignored.
    drop(m_proxySearchWatcher, this);
    m_proxies.clear();
    drop(m_proxyTester, this);
    if (m_persistor)
        m_persistor->cancel();
    // With no key awaited, a credentials answer that still arrives is ignored by
    // onCredentialsReceived().
    m_awaitedCredentialsKey.reset();
    // On leaving a check, updateState() then drops a running port checker. When the manager is
    // idle only the status changes.
    setStatusAndState(Cancelled, Finished);
}

// ---- the check objects ----

void ProxyManager::startPortCheck()
{
    IPortChecker* checker = m_createPortChecker(this, &m_dnsCache);
    connect(checker, &IPortChecker::finished, this, &ProxyManager::portCheckerFinished);
    checker->start();
    // The factory may return the checker already held, which must not be dropped then.
    if (checker != m_portChecker) {
        drop(m_portChecker, this);
        m_portChecker = checker;
        emit portCheckerChanged(checker);
    }
}

void ProxyManager::startProxySearch()
{
    drop(m_proxySearchWatcher, this);
    m_proxySearchWatcher = new QFutureWatcher<QList<QNetworkProxy>>(this);
    // Connected before setFuture(), so that a quick result cannot be missed.
    connect(m_proxySearchWatcher, &QFutureWatcherBase::resultReadyAt, this, &ProxyManager::processProxyList);
    // System proxy queries can block for seconds, hence the pool thread; the watcher delivers the
    // result back in the manager's own thread.
    m_proxySearchWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), m_queryProxies, probeUrls()));
}

void ProxyManager::startProxyTest()
{
    drop(m_proxyTester, this);
    m_proxyTester = m_createProxyTester(this);
    connect(m_proxyTester, &ProxyTester::finished, this, &ProxyManager::handleProxyTesterResult);
    // Tests m_testingProxyInfo as it is now, so callers must set it first.
    m_proxyTester->startTest(m_testingProxyInfo);
}

void ProxyManager::portCheckerFinished(bool success)
{
    FLOG_DEBUG << "port checker reporting finished" << flog::makeField("obj", this)
               << flog::makeField("success", success);
    if (success) {
        setTestingProxyInfo(QNetworkProxy(QNetworkProxy::NoProxy));
        setStatusAndState(NoError, Finished);
        return;
    }
    switch (m_testingMode) {
    // With the direct connection first, its failure leads on to the proxy search. With proxies
    // first, the port check is reached only after the search found none, so nothing is left to
    // try.
    case AutoDetectMode:
        if (!m_proxiesFirst)
            setStatusAndState(m_statusCode, FindProxy);
        else
            setStatusAndState(Error, Finished);
        break;
    case NoProxyMode:
        setStatusAndState(Error, Finished);
        break;
    case ManualMode:
        break;
    }
}

void ProxyManager::processProxyList(int)
{
    if (!m_proxySearchWatcher)
        return;
    // QtConcurrent::run() with a plain function yields one result, so index 0 is the whole list.
    // It is copied out before the watcher is dropped.
    const QList<QNetworkProxy> result = m_proxySearchWatcher->future().resultAt(0);
    setProxiesList(result);
    drop(m_proxySearchWatcher, this);
    if (!result.isEmpty()) {
        if (m_portChecker) {
            drop(m_portChecker, this);
            emit portCheckerChanged(nullptr);
        }
        tryNextAutoProxy();
    } else if (m_proxiesFirst) {
        // No proxy was found and the direct connection has not been tried yet.
        setStatusAndState(NoError, PortChecker);
    } else {
        // The port check has failed before the search; with the list empty this call ends the
        // check with Error.
        tryNextAutoProxy();
    }
}

void ProxyManager::tryNextAutoProxy()
{
    if (m_proxies.isEmpty()) {
        FLOG_DEBUG << "ran out of proxies to try" << flog::makeField("obj", this);
        setStatusAndState(Error, Finished);
        return;
    }
    // Taking the proxy off the list ensures that each entry is tried once, in the order found.
    setTestingProxyInfo(m_proxies.takeFirst());
    startProxyTest();
}

void ProxyManager::handleProxyTesterResult(ProxyTester::Result result)
{
    FLOG_DEBUG << "proxy tester result" << flog::makeField("obj", this) << flog::makeField("result", result);
    switch (result) {
    case ProxyTester::SUCCESS:
        // Entering Finished with NoError makes updateState() apply the proxy just tested.
        setStatusAndState(NoError, Finished);
        break;
    case ProxyTester::FAILURE:
        if (m_testingMode == AutoDetectMode)
            tryNextAutoProxy();
        else
            setStatusAndState(Error, Finished);
        break;
    case ProxyTester::AUTH_REQUIRED: {
        // Worked out before the state changes, as ProxyAuth would make it true at once. An
        // auto-detected proxy without a user that first asks in FindProxy gets the stored
        // credentials; if it asks again, the state is ProxyAuth and the user is asked.
        const bool askUser = (m_testingMode == ManualMode && m_manualCredentialsLoaded) || m_state == ProxyAuth;
        setStatusAndState(m_statusCode, ProxyAuth);
        if (askUser || !m_testingProxyInfo.user().isEmpty() || !m_testingProxyInfo.password().isEmpty())
            emit askProxyCredentials(m_testingProxyInfo.hostName(), m_testingProxyInfo.port());
        else
            requestProxyCredentials(); // stored credentials are tried before the user is asked
        break;
    }
    }
}

// ---- credentials ----

QString ProxyManager::credentialsKey(Mode mode, const QNetworkProxy& proxy)
{
    switch (mode) {
    case AutoDetectMode:
        // One substitution pass: a "%2" in the host name stays text.
        return buildinfo::applicationName()
            + QStringLiteral("-proxy://%1:%2").arg(proxy.hostName(), QString::number(proxy.port()));
    case ManualMode:
        return buildinfo::applicationName() + QStringLiteral("-proxy://manual");
    case NoProxyMode:
        break;
    }
    return {};
}

void ProxyManager::requestProxyCredentials()
{
    const QString key = credentialsKey(m_testingMode, m_testingProxyInfo);
    FLOG_DEBUG << "requesting proxy credentials from persistor" << flog::makeField("obj", this)
               << flog::makeField("key", key);
    // Noted before the request, because the answer can come within the call, as it does without a
    // persistor.
    m_awaitedCredentialsKey = key;
    // Without a persistor an empty answer takes the usual path: in ProxyAuth the proxy is tested
    // again without a user, and if it still wants credentials the user is asked.
    if (m_persistor)
        m_persistor->requestData(key);
    else
        onCredentialsReceived(key, QString());
}

void ProxyManager::onCredentialsReceived(const QString& key, const QString& data)
{
    if (m_awaitedCredentialsKey != key) {
        FLOG_WARNING << "ignoring proxy credentials that were not asked for" << flog::makeField("obj", this)
                     << flog::makeField("key", key);
        return;
    }
    m_awaitedCredentialsKey.reset();
    // Split at the first colon, so a password may contain colons: "me:a:b" gives user "me" and
    // password "a:b". Data without a colon gives neither.
    const qsizetype colon = data.indexOf(QLatin1Char(':'));
    const QString user = colon < 0 ? QString() : data.left(colon);
    const QString password = colon < 0 ? QString() : data.mid(colon + 1);
    if (m_testingMode == ManualMode && !m_manualCredentialsLoaded) {
        // Set even for an empty answer. From then on a manual proxy that wants credentials leads
        // to the user, and later answers no longer overwrite the manual fields.
        m_manualCredentialsLoaded = true;
        setManualCredentials(user, password);
    }
    if (m_state == ProxyAuth)
        applyAuthInfo(user, password);
}

void ProxyManager::applyAuthInfo(const QString& user, const QString& password)
{
    if (m_state != ProxyAuth) {
        FLOG_ERROR << "invalid state while in applyAuthInfo" << flog::makeField("obj", this)
                   << flog::makeField("state", m_state);
        return;
    }
    // When the user's input comes before the stored credentials, their late answer must not
    // replace it and start another test.
    if (m_persistor)
        m_persistor->cancel();
    m_awaitedCredentialsKey.reset();
    QNetworkProxy proxy = m_testingProxyInfo;
    proxy.setUser(user);
    proxy.setPassword(password);
    setTestingProxyInfo(proxy);
    // The state stays ProxyAuth during this test, which is how handleProxyTesterResult() knows
    // that credentials were tried.
    startProxyTest();
}

// Giving up on the credentials ends the whole check, so proxies left in an auto-detect list are
// not tried.
void ProxyManager::cancelAuthInfo() { setStatusAndState(Error, Finished); }

void ProxyManager::setManualCredentials(const QString& user, const QString& password)
{
    if (user != m_manualUsername) {
        m_manualUsername = user;
        emit manualUsernameChanged();
    }
    if (password != m_manualPassword) {
        m_manualPassword = password;
        emit manualPasswordChanged();
    }
}

// ---- applying ----

void ProxyManager::updateManualSettings()
{
    // Copied from the applied proxy, not the tested one, so the manual fields keep their values
    // when a check fails.
    if (m_appliedProxy.hostName() != m_manualHostname) {
        m_manualHostname = m_appliedProxy.hostName();
        emit manualHostnameChanged();
    }
    if (m_appliedProxy.port() != m_manualPort) {
        m_manualPort = m_appliedProxy.port();
        emit manualPortChanged();
    }
    setManualCredentials(m_appliedProxy.user(), m_appliedProxy.password());
}

void ProxyManager::applyProxySettings()
{
    if (m_portChecker) {
        drop(m_portChecker, this);
        emit portCheckerChanged(nullptr);
    }
    if (m_mode != m_testingMode) {
        m_mode = m_testingMode;
        emit modeChanged(m_mode);
    }
    // The old values are read before the swap. The signals based on them go out after the
    // application proxy, the environment and the manual fields are up to date, so a listener finds
    // all of these in step.
    const bool wasUsed = proxyUsed();
    const QString oldHost = proxyHost();
    const int oldPort = proxyPort();

    const bool replaced = m_appliedProxy != m_testingProxyInfo;
    if (replaced) {
        FLOG_DEBUG << "proxy settings changed" << flog::makeField("obj", this)
                   << flog::makeField("previous", m_appliedProxy) << flog::makeField("new", m_testingProxyInfo);
        m_appliedProxy = m_testingProxyInfo;
        // Qt uses this for connections that have no proxy of their own; the port check's sockets
        // set NoProxy and are unaffected.
        QNetworkProxy::setApplicationProxy(m_appliedProxy);
    }
    // Also when unchanged: the variable may still hold what the client was started with.
    exportProxyEnvironment(m_appliedProxy);

    if (m_mode == ManualMode)
        updateManualSettings();
    if (proxyUsed() != wasUsed)
        emit proxyUsedChanged();
    if (proxyHost() != oldHost)
        emit proxyHostChanged();
    if (proxyPort() != oldPort)
        emit proxyPortChanged();
    if (replaced)
        emit proxySettingsChanged(m_appliedProxy);

    if (m_mode == NoProxyMode)
        return;
    // Auto detection that ended with a direct connection has no host, so it stores nothing and,
    // unlike manual mode, logs no warning.
    if (!m_appliedProxy.hostName().isEmpty() && m_appliedProxy.port() != 0) {
        if (m_persistor) {
            // The form "user:password" is what onCredentialsReceived() splits again; without
            // credentials it is ":" and reads back as two empty texts.
            m_persistor->storeData(credentialsKey(m_mode, m_appliedProxy),
                m_appliedProxy.user() + QLatin1Char(':') + m_appliedProxy.password());
        }
    } else if (m_mode == ManualMode) {
        FLOG_WARNING << "request to save credentials for invalid proxy" << flog::makeField("obj", this)
                     << flog::makeField("mode", m_mode);
    }
}

void ProxyManager::updateCanReapply()
{
    // Only manual mode depends on input: it needs a host and a port other than 0, while the other
    // two modes can be repeated at any time.
    const bool canReapply
        = m_testingMode != ManualMode || (!m_testingProxyInfo.hostName().isEmpty() && m_testingProxyInfo.port() != 0);
    if (canReapply == m_canReapply)
        return;
    m_canReapply = canReapply;
    emit canReapplyChanged();
}

void ProxyManager::setPreferProxyConnections(bool preferProxyConnections)
{
    if (preferProxyConnections == m_preferProxyConnections)
        return;
    FLOG_DEBUG << "changing preferProxyConnections" << flog::makeField("obj", this)
               << flog::makeField("preferProxyConnections", preferProxyConnections);
    // Takes effect with the next applyAutoDetect(); a run in progress keeps its own copy in
    // m_proxiesFirst.
    m_preferProxyConnections = preferProxyConnections;
    emit preferProxyConnectionsChanged(preferProxyConnections);
}

int proxyAdjustedPort(int port)
{
    // With an application proxy set, port 8443 becomes 443, as many HTTP proxies let tunnels
    // through to that port only; with a direct connection it stays 8443.
    return QNetworkProxy::applicationProxy().type() != QNetworkProxy::NoProxy ? 443 : port;
}
