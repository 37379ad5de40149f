/*
 * Turns tracking calls into JSON posts and follows each one until its outcome is reported. The
 * page view, app and usage calls all end in trackPageEvent, which checks the settings, builds the
 * request and passes it to send. There it is counted as pending and put in a list that
 * sendWaitingPosts empties once the state of the root certificates is known. The count goes down
 * again in handleNetworkReply, or in a queued call when the certificates failed to load, and
 * holdWhileSending relies on that count reaching zero.
 */
#include "analytics.h"

#include "certificates.h"
#include "flog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

Analytics::Analytics(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_userAgent(new UserAgent(this))
    , m_rootCertificates([]() -> std::optional<bool> {
        // An empty result means "ask again later"; awaitRootCertificates() is called only after
        // the load has settled.
        if (!rootCertificatesSettled())
            return std::nullopt;
        return awaitRootCertificates();
    })
{
    // Both values go through the cleaning of UserAgent, so a version "1.2 beta" is sent as
    // "1.2-beta". The application's version is read once, here: one that is set later is not
    // picked up.
    m_userAgent->setAppName(QStringLiteral("corvane"));
    m_userAgent->setVersion(QCoreApplication::applicationVersion());
    connect(m_network, &QNetworkAccessManager::finished, this, &Analytics::handleNetworkReply);
    // The load takes a second at most; its end is not signalled, so it is looked at.
    m_rootCertificatesPoll.setInterval(20);
    connect(&m_rootCertificatesPoll, &QTimer::timeout, this, &Analytics::sendWaitingPosts);
}

Analytics::~Analytics()
{
    // The requests in flight go with the client, and none reports back.
    disconnect(m_network, nullptr, this, nullptr);
    // Deleted here and not left to the QObject base class, which would delete its children only
    // after the members of this class are gone.
    delete m_network;
}

// Looked at only when an event is tracked: switching off does not recall posts that are already
// waiting or in flight.
void Analytics::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void Analytics::setAppUsageEventsEnabled(bool enabled)
{
    if (enabled == m_appUsageEventsEnabled)
        return;
    m_appUsageEventsEnabled = enabled;
    emit appUsageEventsEnabledChanged(enabled);
}

void Analytics::setDefaultProperties(const QVariantMap& props)
{
    if (props == m_defaultProperties)
        return;
    m_defaultProperties = props;
    emit defaultPropertiesChanged(props);
}

// Copied into each request as it is built, so a new endpoint applies to later events and not to
// posts that still wait.
void Analytics::setApiEndpoint(const QString& endpoint)
{
    if (endpoint == m_apiEndpoint)
        return;
    m_apiEndpoint = endpoint;
    emit apiEndpointChanged(endpoint);
}

void Analytics::setDomain(const QString& domain)
{
    if (domain == m_domain)
        return;
    m_domain = domain;
    emit domainChanged(domain);
}

void Analytics::setDebug(bool debug)
{
    if (debug == m_debug)
        return;
    m_debug = debug;
    emit debugChanged(debug);
}

void Analytics::setDryRun(bool dryRun)
{
    if (dryRun == m_dryRun)
        return;
    m_dryRun = dryRun;
    emit dryRunChanged(dryRun);
}

void Analytics::trackPageView(const QString& componentTypeName, const QVariantMap& props, const QString& url)
{
    if (!m_enabled)
        return;
    if (componentTypeName.isEmpty()) {
        if (m_debug)
            FLOG_WARNING << "[Diagnostics] no view name provided" << flog::makeField("obj", this);
        return;
    }
    // "Home" with the url "/list" gives "/Home/list". Both arguments are filled in at one go, so a
    // percent sign followed by a digit in the name is not taken for a marker.
    const QString page = QStringLiteral("/%1%2").arg(componentTypeName, url);
    trackPageEvent(QStringLiteral("pageview"), page, props);
    // Changed only after the event has been built, so a page view names the page before it: the
    // first one carries "/", the next one the first page. It also moves on when trackPageEvent
    // sent nothing, as in a dry run.
    m_referrer = page;
}

void Analytics::trackPageEvent(const QString& eventName, const QString& url, const QVariantMap& props)
{
    if (!m_enabled)
        return;
    if (m_apiEndpoint.isEmpty() || m_domain.isEmpty()) {
        if (m_debug)
            FLOG_WARNING << "[Diagnostics] apiEndpoint and domain must be set to track events"
                         << flog::makeField("obj", this);
        return;
    }
    if (eventName.isEmpty() || url.isEmpty()) {
        if (m_debug)
            FLOG_WARNING << "[Diagnostics] missing required parameters for tracking event"
                         << flog::makeField("obj", this);
        return;
    }

    QNetworkRequest request(QUrl(m_apiEndpoint, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const bool sendUserAgent = m_userAgent->enabled();
    const QString userAgentString = sendUserAgent ? m_userAgent->userAgentString() : QString();
    if (sendUserAgent)
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgentString);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));

    QJsonObject document;
    document.insert(QStringLiteral("name"), eventName);
    document.insert(QStringLiteral("url"), url);
    document.insert(QStringLiteral("domain"), m_domain);
    document.insert(QStringLiteral("referrer"), m_referrer);

    // The event's own properties win over the defaults: defaults {a: 1, b: 2} with {b: 3} give {a:
    // 1, b: 3}.
    QVariantMap merged = m_defaultProperties;
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        merged.insert(it.key(), it.value());
    // Counted after merging, so a key present in both maps counts once. 30 pass silently, 31 are
    // logged.
    if (merged.size() > customPropertiesLimit) {
        FLOG_ERROR << "[Diagnostics] event exceeds custom properties limit" << flog::makeField("obj", this)
                   << flog::makeField("event", eventName) << flog::makeField("count", static_cast<int>(merged.size()))
                   << flog::makeField("limit", customPropertiesLimit);
    }
    document.insert(QStringLiteral("props"), QJsonObject::fromVariantMap(merged));
    const QJsonDocument json(document);

    if (m_debug) {
        FLOG_DEBUG << "[Diagnostics] " << (m_dryRun ? "would send [dryRun]" : "sending") << " event:"
                   << flog::makeField("obj", this)
                   << flog::makeField("jsonString", QString::fromUtf8(json.toJson(QJsonDocument::Compact)))
                   << flog::makeField("userAgentString", userAgentString);
    }
    // A dry run ends before anything is counted: pendingRequests stays as it is, and neither
    // requestCompleted nor requestError follows.
    if (m_dryRun)
        return;
    send({ request, json.toJson(QJsonDocument::Indented) });
}

void Analytics::setRootCertificatesState(RootCertificatesState state)
{
    m_rootCertificates = std::move(state);
    // The new source may have an answer already, so waiting posts are tried at once and not at the
    // next poll.
    sendWaitingPosts();
}

void Analytics::send(Post post)
{
    // Counted before the certificates are looked at, so a post that still waits for them also
    // keeps a hold alive.
    setPendingRequests(m_pendingRequests + 1);
    // A connection made before the roots are in place would keep trusting
    // what it found then, for later posts too.
    m_waitingPosts.append(std::move(post));
    sendWaitingPosts();
}

// Reached from send, from the poll and when the state's source is replaced. It either finds
// nothing to do, keeps polling while the state is empty, or deals with every waiting post in
// order.
void Analytics::sendWaitingPosts()
{
    if (m_waitingPosts.isEmpty()) {
        m_rootCertificatesPoll.stop();
        return;
    }
    const std::optional<bool> installed = m_rootCertificates();
    if (!installed) {
        // Starting an active timer would begin its interval anew, so events in quick succession
        // would keep putting off the next look.
        if (!m_rootCertificatesPoll.isActive())
            m_rootCertificatesPoll.start();
        return;
    }
    m_rootCertificatesPoll.stop();
    // The list is emptied before the loop, so a call that comes back into this method cannot
    // handle a post twice.
    const QList<Post> posts = std::exchange(m_waitingPosts, {});
    for (const Post& post : posts) {
        if (*installed) {
            QNetworkRequest request = post.request;
            // Taken now and not when the request was built, which may have been before the
            // certificates were installed in the default configuration.
            request.setSslConfiguration(QSslConfiguration::defaultConfiguration());
            m_network->post(request, post.body);
            continue;
        }
        // (The load logged why; no connection may trust the default configuration.)
        // Reported later, as a reply would be, never inside the tracking call.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Lowered before the error is emitted, as in handleNetworkReply, so a receiver of
                // the signal already reads the new count.
                setPendingRequests(std::max(m_pendingRequests - 1, 0));
                const QString reason = QStringLiteral("the root certificates could not be loaded");
                emit requestError(QStringLiteral("request failed with status: 0 (%1)").arg(reason),
                    { { QStringLiteral("status"), 0 }, { QStringLiteral("statusText"), QString() },
                        { QStringLiteral("response"), QString() }, { QStringLiteral("errorCode"), 0 },
                        { QStringLiteral("errorString"), reason } });
            },
            Qt::QueuedConnection);
    }
}

void Analytics::trackAppEvent(const QString& eventName, const QVariantMap& props)
{
    // The page "/Event" never becomes the referrer: these events carry the last viewed page and
    // leave it in place.
    trackPageEvent(eventName, QStringLiteral("/Event"), props);
}

void Analytics::trackUsageEvent(const QString& eventName, const QVariantMap& props)
{
    // A second switch on top of enabled, which trackPageEvent still checks: both have to be on.
    if (!m_appUsageEventsEnabled)
        return;
    trackPageEvent(eventName, QStringLiteral("/Event"), props);
}

QObject* Analytics::holdWhileSending(int timeoutMs)
{
    if (m_pendingRequests == 0)
        return nullptr;
    auto* hold = new QObject(this);
    hold->setObjectName(QStringLiteral("analytics requests in flight"));
    // Ours: the caller only watches its end.
    QQmlEngine::setObjectOwnership(hold, QQmlEngine::CppOwnership);
    // Only zero ends the hold: going from 2 to 1 does nothing, and a post made meanwhile prolongs
    // it up to the time-out. With the hold as context, the connection goes when it does.
    connect(this, &Analytics::pendingRequestsChanged, hold, [hold](int pending) {
        if (pending == 0)
            hold->deleteLater();
    });
    // The hold is the context here too, so the timer does nothing once the hold is gone. A
    // negative time-out counts as 0 and ends the hold as soon as the event loop runs. The posts
    // themselves are not aborted.
    QTimer::singleShot(std::max(timeoutMs, 0), hold, [this, hold] {
        FLOG_WARNING << "[Diagnostics] requests still without a reply are given up"
                     << flog::makeField("obj", this) << flog::makeField("pending", m_pendingRequests);
        hold->deleteLater();
    });
    return hold;
}

// Every change of the count goes through here, since the holds learn of it only from the signal.
void Analytics::setPendingRequests(int pendingRequests)
{
    if (pendingRequests == m_pendingRequests)
        return;
    m_pendingRequests = pendingRequests;
    emit pendingRequestsChanged(pendingRequests);
}

void Analytics::handleNetworkReply(QNetworkReply* reply)
{
    if (!reply) {
        emit requestError(QStringLiteral("invalid network reply"), {});
        return;
    }
    // This runs inside the client's finished signal, so the reply may only be deleted later; it
    // also stays readable for the rest of the method.
    reply->deleteLater();
    setPendingRequests(std::max(m_pendingRequests - 1, 0));
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        if (m_debug)
            FLOG_DEBUG << "[Diagnostics] request completed:" << QString::fromUtf8(body) << flog::makeField("obj", this);
        emit requestCompleted(body);
        return;
    }
    // Without an HTTP answer, as when the connection is refused, the attribute is missing and the
    // status becomes 0. A status such as 404 arrives here as well, because Qt reports it as an
    // error.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariantMap details {
        { QStringLiteral("status"), status },
        { QStringLiteral("statusText"), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() },
        { QStringLiteral("response"), QString::fromUtf8(reply->readAll()) },
        { QStringLiteral("errorCode"), static_cast<int>(reply->error()) },
        { QStringLiteral("errorString"), reply->errorString() },
    };
    const QString message = QStringLiteral("request failed with status: %1 (%2)").arg(status).arg(reply->errorString());
    if (m_debug) {
        FLOG_DEBUG << "[Diagnostics] network error:" << reply->errorString() << flog::makeField("obj", this);
        FLOG_DEBUG << "[Diagnostics] error details:" << QVariant(details) << flog::makeField("obj", this);
    }
    emit requestError(message, details);
}
