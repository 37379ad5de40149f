// Sends page views and named events to an analytics collector, one HTTP POST
// of a small JSON document each, and reports each reply through
// requestCompleted or requestError. It knows nothing of what is tracked: the
// application's documents configure it and call its tracking methods. There
// is no queue, no retry and nothing stored: an event that fails is reported
// and dropped. Like every TLS user of the process, a post waits for the
// root certificates that are loaded at start-up before it goes. Requests still
// in flight when the object goes are dropped with its HTTP client; an
// application that ends soon after its last event can wait for them a bounded
// while (holdWhileSending).
#pragma once

#include "user_agent.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class Analytics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool appUsageEventsEnabled READ appUsageEventsEnabled WRITE setAppUsageEventsEnabled NOTIFY
            appUsageEventsEnabledChanged)
    Q_PROPERTY(QVariantMap defaultProperties READ defaultProperties WRITE setDefaultProperties NOTIFY
            defaultPropertiesChanged)
    Q_PROPERTY(QString apiEndpoint READ apiEndpoint WRITE setApiEndpoint NOTIFY apiEndpointChanged)
    Q_PROPERTY(QString domain READ domain WRITE setDomain NOTIFY domainChanged)
    Q_PROPERTY(bool debug READ debug WRITE setDebug NOTIFY debugChanged)
    Q_PROPERTY(bool dryRun READ dryRun WRITE setDryRun NOTIFY dryRunChanged)
    Q_PROPERTY(UserAgent* userAgent READ userAgent CONSTANT)
    // Posts that have no reply yet.
    Q_PROPERTY(int pendingRequests READ pendingRequests NOTIFY pendingRequestsChanged)

public:
    // The custom properties a collector takes per event; more are logged as an error and sent anyway.
    static constexpr int customPropertiesLimit = 30;
    // How long one request may take from start to end of its reply.
    static constexpr std::chrono::milliseconds defaultTransferTimeout { 30000 };

    explicit Analytics(QObject* parent = nullptr);
    ~Analytics() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool appUsageEventsEnabled() const { return m_appUsageEventsEnabled; }
    void setAppUsageEventsEnabled(bool enabled);
    QVariantMap defaultProperties() const { return m_defaultProperties; }
    void setDefaultProperties(const QVariantMap& props);
    QString apiEndpoint() const { return m_apiEndpoint; }
    void setApiEndpoint(const QString& endpoint);
    QString domain() const { return m_domain; }
    void setDomain(const QString& domain);
    bool debug() const { return m_debug; }
    void setDebug(bool debug);
    bool dryRun() const { return m_dryRun; }
    void setDryRun(bool dryRun);
    UserAgent* userAgent() const { return m_userAgent; }
    int pendingRequests() const { return m_pendingRequests; }

    // For tests: a shorter transfer time-out for the requests made after it.
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    // Whether the root certificates are in place: empty while they load, then
    // whether they were installed.
    using RootCertificatesState = std::function<std::optional<bool>()>;
    // For tests: another source of that state than the process's load.
    void setRootCertificatesState(RootCertificatesState state);

    // A page view of a view component: the page "/<componentTypeName><url>",
    // which becomes the referrer of the events after it.
    Q_INVOKABLE void trackPageView(
        const QString& componentTypeName, const QVariantMap& props = {}, const QString& url = QString());
    // Any event at a page.
    Q_INVOKABLE void trackPageEvent(const QString& eventName, const QString& url, const QVariantMap& props = {});
    // An event at the page "/Event".
    Q_INVOKABLE void trackAppEvent(const QString& eventName, const QVariantMap& props = {});
    // As trackAppEvent, only while usage events are enabled.
    Q_INVOKABLE void trackUsageEvent(const QString& eventName, const QVariantMap& props = {});

    // An object (a child of this one) that lives while posts are without a
    // reply, at most |timeoutMs|, and then destroys itself; null when none is
    // pending. Whoever ends the application awaits its end, so that the last
    // events go out and a collector that never answers holds the end no longer.
    Q_INVOKABLE QObject* holdWhileSending(int timeoutMs);

signals:
    void enabledChanged(bool enabled);
    void appUsageEventsEnabledChanged(bool enabled);
    void defaultPropertiesChanged(QVariantMap props);
    void apiEndpointChanged(QString endpoint);
    void domainChanged(QString domain);
    void debugChanged(bool debug);
    void dryRunChanged(bool debug);
    void requestCompleted(QByteArray response);
    void requestError(QString errorMessage, QVariantMap details);
    void pendingRequestsChanged(int pendingRequests);

private:
    struct Post {
        QNetworkRequest request;
        QByteArray body;
    };

    // Posts now, or once the root certificates are in place.
    void send(Post post);
    void sendWaitingPosts();
    void handleNetworkReply(QNetworkReply* reply);
    void setPendingRequests(int pendingRequests);

    QNetworkAccessManager* m_network = nullptr;
    UserAgent* m_userAgent = nullptr;
    bool m_enabled = false;
    bool m_appUsageEventsEnabled = false;
    QVariantMap m_defaultProperties;
    QString m_apiEndpoint;
    QString m_domain;
    bool m_debug = false;
    bool m_dryRun = false;
    QString m_referrer = QStringLiteral("/");
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    int m_pendingRequests = 0;
    RootCertificatesState m_rootCertificates;
    // The posts made while the root certificates load, in order, and the poll that ends the wait.
    QList<Post> m_waitingPosts;
    QTimer m_rootCertificatesPoll;
};
