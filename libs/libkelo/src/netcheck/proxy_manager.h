// The network check and proxy selection before sign-in. The manager decides
// how the client reaches the platform: directly (proved by the port check),
// through an HTTP proxy the system names (proved by a proxy test), or through
// a proxy the user typed in. It applies the choice to the whole process (the
// application proxy, the gRPC channel argument, and the http_proxy variable
// without credentials) and keeps proxy credentials in the credentials store.
//
// A check runs only from Finished: PortChecker (direct test), FindProxy
// (system proxy search, then a test of each candidate in order), Manual (test
// of the typed-in proxy), ProxyAuth (credentials asked of the store, then of
// the user) and Force (apply without a test) all end in Finished, with
// NoError when the tested configuration was applied.
#pragma once

#include "netcheck/port_checker.h"
#include "netcheck/port_checker_dns_cache.h"
#include "netcheck/proxy_tester.h"

#include <QFutureWatcher>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <tuple>

class CredentialsPersistor;
class ShutdownRegistry;
struct ProxySettingsCallbacks;

class ProxyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(StatusCode statusCode READ statusCode NOTIFY statusCodeChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY inProgressChanged)
    Q_PROPERTY(int proxiesFound READ proxiesFound NOTIFY proxiesFoundChanged)
    Q_PROPERTY(bool preferProxyConnections READ preferProxyConnections WRITE setPreferProxyConnections NOTIFY
            preferProxyConnectionsChanged)
    Q_PROPERTY(::PortChecker* portChecker READ portChecker NOTIFY portCheckerChanged)
    Q_PROPERTY(QString manualHostname READ manualHostname NOTIFY manualHostnameChanged)
    Q_PROPERTY(int manualPort READ manualPort NOTIFY manualPortChanged)
    Q_PROPERTY(QString manualUsername READ manualUsername NOTIFY manualUsernameChanged)
    Q_PROPERTY(QString manualPassword READ manualPassword NOTIFY manualPasswordChanged)
    Q_PROPERTY(bool proxyUsed READ proxyUsed NOTIFY proxyUsedChanged)
    Q_PROPERTY(QString proxyHost READ proxyHost NOTIFY proxyHostChanged)
    Q_PROPERTY(int proxyPort READ proxyPort NOTIFY proxyPortChanged)
    Q_PROPERTY(Mode testingMode READ testingMode NOTIFY testingModeChanged)
    Q_PROPERTY(QString testingUsername READ testingUsername NOTIFY testingUsernameChanged)
    Q_PROPERTY(QString testingPassword READ testingPassword NOTIFY testingPasswordChanged)
    Q_PROPERTY(bool canReapply READ canReapply NOTIFY canReapplyChanged)

public:
    enum Mode { AutoDetectMode = 0, NoProxyMode = 1, ManualMode = 2 };
    Q_ENUM(Mode)
    enum StatusCode { NoError = 0, Cancelled = 1, Error = 2 };
    Q_ENUM(StatusCode)
    enum State { PortChecker = 0, FindProxy = 1, ProxyAuth = 2, Finished = 3, Manual = 4, Force = 5 };
    Q_ENUM(State)

    // |registry| and |createPersistor| may be null or empty.
    ProxyManager(ShutdownRegistry* registry, std::function<CredentialsPersistor*(QObject*)> createPersistor,
        ProxySettingsCallbacks callbacks, bool enabled, QObject* parent);
    ~ProxyManager() override;

    // The mode named |name| exactly, else |defaultMode|.
    static Mode modeFromName(const QString& name, Mode defaultMode);
    // "AutoDetect", "NoProxy", "Manual"; "unknown" for other values.
    static QString modeName(Mode mode);
    // The HTTP proxies the system names for |urls|, in order: for each URL,
    // Qt's system proxy query, then the *_proxy variables the client started
    // with (entries Qt gave for that URL left out). Duplicates across URLs stay.
    static QList<QNetworkProxy> querySystemProxies(const QList<QUrl>& urls);
    // The URLs on the platform's side for which the system is asked: http, then https.
    static QList<QUrl> probeUrls();

    Mode mode() const { return m_mode; }
    StatusCode statusCode() const { return m_statusCode; }
    State state() const { return m_state; }
    bool enabled() const { return m_enabled; }
    bool inProgress() const { return m_state != Finished; }
    int proxiesFound() const { return m_proxiesFound; }
    bool preferProxyConnections() const { return m_preferProxyConnections; }
    ::PortChecker* portChecker() const;
    IPortChecker* portCheckerInterface() const { return m_portChecker; }
    const QString& manualHostname() const { return m_manualHostname; }
    int manualPort() const { return m_manualPort; }
    const QString& manualUsername() const { return m_manualUsername; }
    const QString& manualPassword() const { return m_manualPassword; }
    bool proxyUsed() const;
    QString proxyHost() const { return m_appliedProxy.hostName(); }
    int proxyPort() const { return m_appliedProxy.port(); }
    Mode testingMode() const { return m_testingMode; }
    const QString& testingUsername() const { return m_testingUsername; }
    const QString& testingPassword() const { return m_testingPassword; }
    bool canReapply() const { return m_canReapply; }
    const QNetworkProxy& testingProxyInfo() const { return m_testingProxyInfo; }
    const QNetworkProxy& appliedProxy() const { return m_appliedProxy; }

public slots:
    void applyAutoDetect(bool forceChange = false);
    void applyNoProxy(bool forceChange = false);
    void applyManualProxy(
        const QString& server, int port, const QString& username, const QString& password, bool forceChange = false);
    void reapply(bool force = false);
    void forceApplyLastTestedSettings();
    void revert();
    void cancel();
    void applyAuthInfo(const QString& user, const QString& password);
    void cancelAuthInfo();
    void setPreferProxyConnections(bool preferProxyConnections);
    void portCheckerFinished(bool success);
    void handleProxyTesterResult(ProxyTester::Result result);
    void processProxyList(int index);
    void updateState();
    void updateCanReapply();

signals:
    void modeChanged(ProxyManager::Mode mode);
    void statusCodeChanged(ProxyManager::StatusCode status);
    void stateChanged(ProxyManager::State state);
    void inProgressChanged(bool inProgress);
    void proxiesFoundChanged(int proxies);
    void preferProxyConnectionsChanged(bool preferProxyConnections);
    void portCheckerChanged(IPortChecker* portCheckerInterface);
    void proxySettingsChanged(QNetworkProxy proxy);
    void manualHostnameChanged();
    void manualPortChanged();
    void manualUsernameChanged();
    void manualPasswordChanged();
    void proxyUsedChanged();
    void proxyHostChanged();
    void proxyPortChanged();
    void askProxyCredentials(QString hostname, int port);
    void forceSettings();
    void testingModeChanged();
    void testingProxyInfoChanged();
    void testingUsernameChanged();
    void testingPasswordChanged();
    void canReapplyChanged();

public:
    // The key under which the credentials of a proxy are stored: one per
    // detected host and port, one for the manual proxy; empty without a proxy.
    static QString credentialsKey(Mode mode, const QNetworkProxy& proxy);

private:
    void setStatusAndState(StatusCode status, State newState);
    void finishForcedApply();
    void setTestingMode(Mode mode);
    void setTestingProxyInfo(const QNetworkProxy& proxy);
    void setProxiesList(const QList<QNetworkProxy>& proxies);
    void startPortCheck();
    void startProxySearch();
    void startProxyTest();
    void tryNextAutoProxy();
    void requestProxyCredentials();
    void onCredentialsReceived(const QString& key, const QString& data);
    void setManualCredentials(const QString& user, const QString& password);
    void updateManualSettings();
    void applyProxySettings();

    Mode m_mode = AutoDetectMode;
    StatusCode m_statusCode = NoError;
    State m_state = Finished;
    QString m_manualHostname;
    int m_manualPort = 0;
    QString m_manualUsername;
    QString m_manualPassword;
    bool m_manualCredentialsLoaded = false;
    QList<QNetworkProxy> m_proxies;
    QNetworkProxy m_appliedProxy { QNetworkProxy::NoProxy };
    Mode m_testingMode = AutoDetectMode;
    QString m_testingUsername;
    QString m_testingPassword;
    bool m_canReapply = true;
    QNetworkProxy m_testingProxyInfo { QNetworkProxy::NoProxy };
    ProxyTester* m_proxyTester = nullptr;
    QFutureWatcher<QList<QNetworkProxy>>* m_proxySearchWatcher = nullptr;
    int m_proxiesFound = 0;
    bool m_proxiesFirst = false;
    bool m_preferProxyConnections = false;
    PortCheckerDnsCache m_dnsCache;
    IPortChecker* m_portChecker = nullptr;
    CredentialsPersistor* m_persistor = nullptr;
    // The key of the one credentials request whose answer is awaited; answers
    // for any other key, or when none is awaited, are ignored.
    std::optional<QString> m_awaitedCredentialsKey;
    std::function<IPortChecker*(QObject*, PortCheckerDnsCache*)> m_createPortChecker;
    std::function<QList<QNetworkProxy>(const QList<QUrl>&)> m_queryProxies;
    std::function<ProxyTester*(QObject*)> m_createProxyTester;
    const bool m_enabled;
};

// What a ProxyManager is built with besides its store; empty members take the
// production defaults (a PortChecker on the production zone, the system proxy
// search, a ProxyTester).
struct ProxySettingsCallbacks {
    std::function<IPortChecker*(QObject* parent, PortCheckerDnsCache* cache)> createPortChecker;
    // Runs on a thread of the global pool.
    std::function<QList<QNetworkProxy>(const QList<QUrl>& urls)> queryProxies;
    std::function<ProxyTester*(QObject* parent)> createProxyTester;
    // Mode, manual host name, manual port, preferProxyConnections.
    std::function<std::tuple<ProxyManager::Mode, QString, int, bool>()> loadSettings;
};

// 443 while an application-wide proxy is applied (the proxy is expected to
// tunnel only to the HTTPS port), else |port|.
int proxyAdjustedPort(int port);
