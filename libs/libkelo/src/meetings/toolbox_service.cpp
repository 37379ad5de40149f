/*
 * Polls the backend for a room's cards and moderator controls, compares each reply with its cached
 * maps and emits only the differences. One timer drives the polling: each changed input, explicit
 * request or finished call starts it anew with its own delay, and it stops when a needed input is
 * missing. The service also posts internal actions over HTTPS and may fetch again once they
 * succeed. After construction its slots are meant to run in the thread it lives in, since only the
 * enabled flag is atomic.
 */
#include "meetings/toolbox_service.h"

#include "backend/calls/toolbox_service_calls.h"
#include "backend/grpc_exception.h"
#include "flog.h"
#include "meetings/web_link.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringList>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto pollInterval = 10000ms;
constexpr auto pollIntervalWhileLive = 60000ms;
// Gathers inputs that change together: if channel, token and locale arrive within a second, each
// restarts the wait and one call follows the last.
constexpr auto afterInputChange = 1000ms;

} // namespace

ToolboxService::ToolboxService(QObject* parent)
    : QObject(parent)
    , m_refreshTimer(new QTimer(this))
    , m_network(new QNetworkAccessManager(this))
{
    connect(this, &ToolboxService::requestRefresh, this, [this] { scheduleRefresh(0ms); });
    for (auto signal : { &ToolboxService::tokenChanged, &ToolboxService::channelChanged,
             &ToolboxService::enabledChanged, &ToolboxService::localeChanged })
        connect(this, signal, this, [this] { scheduleRefresh(afterInputChange); });
    // A new room also drops the cache, unlike the other inputs, because the cached items belong to
    // the previous room.
    connect(this, &ToolboxService::roomIdChanged, this, &ToolboxService::clearAndRefreshTimer);
    connect(m_refreshTimer, &QTimer::timeout, this, &ToolboxService::refresh);
    connect(m_network, &QNetworkAccessManager::finished, this, &ToolboxService::onNetworkRequestFinished);
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &ToolboxService::onSSLErrors);
    scheduleRefresh(pollInterval);
}

ToolboxService::~ToolboxService() = default;

void ToolboxService::setChannel(GrpcSharedChannel channel)
{
    // Compares the channel objects, not their settings: another object counts as new, the same one
    // causes no refresh.
    if (channel.get() == m_channel.get())
        return;
    FLOG_INFO << "new grpc channel received" << flog::makeField("obj", this)
              << flog::makeField("channelPtr", static_cast<const void*>(channel.get()));
    m_channel = std::move(channel);
    emit channelChanged();
}

void ToolboxService::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = std::move(token);
    emit tokenChanged();
}

void ToolboxService::setRoomId(QString roomId)
{
    if (roomId == m_roomId)
        return;
    m_roomId = std::move(roomId);
    emit roomIdChanged();
}

void ToolboxService::setLocale(QString locale)
{
    if (locale == m_locale)
        return;
    m_locale = std::move(locale);
    emit localeChanged();
}

void ToolboxService::setEnabled(bool enabled)
{
    if (enabled == m_enabled.load())
        return;
    // Atomic because the manager asks for the flag from its own thread.
    m_enabled.store(enabled);
    emit enabledChanged();
}

void ToolboxService::setLiveServiceConnected(bool connected)
{
    if (connected == m_liveServiceConnected)
        return;
    m_liveServiceConnected = connected;
    // Has to come before the request: it may start the timer with the long interval, and
    // requestRefresh then replaces that with 0 ms. In the reverse order the first fetch would wait
    // 60 seconds. A lost connection just returns to the 10-second interval.
    updateRefreshInterval();
    if (connected)
        emit requestRefresh();
}

bool ToolboxService::isReady() const
{
    // The locale is not required; a call with an empty one is still made.
    return m_enabled.load() && m_channel && !m_token.isEmpty() && !m_roomId.isEmpty();
}

void ToolboxService::scheduleRefresh(std::chrono::milliseconds delay)
{
    // Starting a running timer discards its remaining time, so the latest delay wins, even if it
    // is longer. When an input is missing, the pending refresh is cancelled, and the signal of the
    // input that completes the set starts it again.
    if (isReady())
        m_refreshTimer->start(std::max(delay, 0ms));
    else if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
}

void ToolboxService::updateRefreshInterval()
{
    const auto wanted = m_liveServiceConnected ? pollIntervalWhileLive : pollInterval;
    // An unchanged interval leaves the running timer alone.
    if (wanted == m_refreshInterval)
        return;
    m_refreshInterval = wanted;
    FLOG_DEBUG << "refresh interval changed" << flog::makeField("obj", this)
               << flog::makeField("newInterval", m_refreshInterval)
               << flog::makeField("liveServiceConnected", m_liveServiceConnected);
    scheduleRefresh(m_refreshInterval);
}

void ToolboxService::refresh()
{
    if (!m_enabled.load()) {
        FLOG_ERROR << "aborting request tools because service is not enabled" << flog::makeField("obj", this);
        return;
    }
    if (!m_channel) {
        FLOG_ERROR << "aborting request tools call because channel is nullptr" << flog::makeField("obj", this);
        return;
    }
    if (m_token.isEmpty()) {
        FLOG_ERROR << "aborting request tools call because token is empty" << flog::makeField("obj", this);
        return;
    }
    if (m_roomId.isEmpty()) {
        FLOG_ERROR << "aborting request tools call because room id is empty" << flog::makeField("obj", this);
        return;
    }
    FLOG_DEBUG << "fetching tool list" << flog::makeField("obj", this);
    try {
        // The reply is read right after construction, so the call blocks this thread, and queued
        // inputs and actions wait until it is done.
        const toolboxService::ListToolsRPC call(m_channel, m_token, m_roomId, m_locale);
        // A partial reply may lack existing items, so absence proves nothing. With A and B cached,
        // a partial reply naming A keeps B, while a complete one removes it.
        const bool partial = call.replyStatusCode && *call.replyStatusCode == common::PARTIAL_ERROR;
        processTools(call.reply.cards(), call.reply.controls(), !partial);
    } catch (const GRPCException& e) {
        // A failed call leaves the cache and the models as they were; the next poll tries again.
        e.appendLogFields(FLOG_WARNING << "exception on tool list" << flog::makeField("obj", this));
    }
    if (!m_liveServiceConnected)
        updateRefreshInterval();
    // The timer repeats, so this also ends a one-time delay of 0 or 1000 ms, which would otherwise
    // go on as the interval. It runs after a failed call too.
    scheduleRefresh(m_refreshInterval);
}

void ToolboxService::processTools(const toolboxServiceHelpers::ProtoCards& cards,
    const toolboxServiceHelpers::ProtoOptions& controls, bool allowRemoval)
{
    FLOG_DEBUG << "processing tools" << flog::makeField("obj", this) << flog::makeField("cardsSize", cards.size())
               << flog::makeField("controlsSize", controls.size()) << flog::makeField("allowRemoval", allowRemoval);
    // Both maps are brought up to date before the first signal. With a and b cached, a complete
    // reply with a changed b and a new c gives b and c as updated and a as removed; an identical
    // reply emits nothing.
    const auto cardChanges = reconcileToolboxItems(m_cards, toolboxServiceHelpers::cardsFromProto(cards), allowRemoval);
    const auto controlChanges
        = reconcileToolboxItems(m_controls, toolboxServiceHelpers::optionsFromProto(controls), allowRemoval);
    if (!cardChanges.updated.isEmpty()) {
        FLOG_DEBUG << "updated cards" << flog::makeField("obj", this)
                   << flog::makeField("size", cardChanges.updated.size());
        emit cardsUpdated(cardChanges.updated);
    }
    if (!cardChanges.removed.isEmpty()) {
        FLOG_DEBUG << "removed cards" << flog::makeField("obj", this)
                   << flog::makeField("size", cardChanges.removed.size());
        emit cardsRemoved(cardChanges.removed);
    }
    if (!controlChanges.updated.isEmpty()) {
        FLOG_DEBUG << "updated moderator controls" << flog::makeField("obj", this)
                   << flog::makeField("size", controlChanges.updated.size());
        emit controlsUpdated(controlChanges.updated);
    }
    if (!controlChanges.removed.isEmpty()) {
        FLOG_DEBUG << "removed moderator controls" << flog::makeField("obj", this)
                   << flog::makeField("size", controlChanges.removed.size());
        emit controlsRemoved(controlChanges.removed);
    }
}

void ToolboxService::clearCache()
{
    if (m_cards.isEmpty() && m_controls.isEmpty())
        return;
    // The ids are taken before the maps are emptied, since the removal signals need them.
    // Afterwards the next reply reports its items as new.
    const QStringList cardIds = m_cards.keys();
    const QStringList controlIds = m_controls.keys();
    m_cards.clear();
    m_controls.clear();
    if (!cardIds.isEmpty())
        emit cardsRemoved(QSet<QString>(cardIds.cbegin(), cardIds.cend()));
    if (!controlIds.isEmpty())
        emit controlsRemoved(QSet<QString>(controlIds.cbegin(), controlIds.cend()));
}

void ToolboxService::clearAndRefreshTimer()
{
    // Clears the old room's items at once instead of after the next reply; a partial reply would
    // otherwise keep them.
    clearCache();
    scheduleRefresh(afterInputChange);
}

// Takes the host rather than the URL, so the path and query of an action stay out of the log.
void ToolboxService::logActionFailure(
    QNetworkReply::NetworkError error, const QString& id, const QString& text, const QString& host)
{
    FLOG_WARNING << "network error" << flog::makeField("obj", this) << flog::makeField("error", error)
                 << flog::makeField("id", id) << flog::makeField("text", text) << flog::makeField("host", host);
}

void ToolboxService::processInternalAction(QString id, QString url, QString text)
{
    const QUrl target = webLink::parse(url);
    const QString host = target.host(QUrl::FullyDecoded);
    // Actions go to tool providers over TLS only; no other scheme is posted to.
    if (!target.isValid() || target.scheme().toLower() != QLatin1String("https") || host.isEmpty()) {
        logActionFailure(QNetworkReply::ProtocolUnknownError, id, text, host);
        return;
    }
    QNetworkRequest request(target);
    // The body is empty, but Qt warns about a POST without a content type.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Qt aborts a transfer that stalls for this many milliseconds; the reply then finishes with an
    // error and is logged and released like other failures.
    request.setTransferTimeout(static_cast<int>(m_actionTimeout.count()));
    QNetworkReply* reply = m_network->post(request, QByteArray());
    // Several posts can be under way at once, so each reply carries the details its failure log
    // will need.
    reply->setProperty("id", id);
    reply->setProperty("host", host);
    reply->setProperty("text", text);
}

void ToolboxService::onNetworkRequestFinished(QNetworkReply* reply)
{
    // Comes first so that the error path releases the reply too. Deletion is deferred because the
    // reply must not be destroyed inside its own finished handling.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        logActionFailure(reply->error(), reply->property("id").toString(), reply->property("text").toString(),
            reply->property("host").toString());
        return;
    }
    // The action may have changed the tools, so they are fetched at once. With the live service
    // connected, this is left to an outside request or the 60-second poll.
    if (!m_liveServiceConnected)
        emit requestRefresh();
}

// The errors are logged but not ignored, so Qt fails the request and onNetworkRequestFinished logs
// it again with the host and releases the reply.
void ToolboxService::onSSLErrors(QNetworkReply* reply, QList<QSslError> errors)
{
    // The reply goes once it has finished, which follows with the failure.
    FLOG_ERROR << "SSL network error" << flog::makeField("obj", this) << flog::makeField("errors", errors)
               << flog::makeField("id", reply->property("id").toString())
               << flog::makeField("text", reply->property("text").toString())
               << flog::makeField("host", reply->property("host").toString());
}
