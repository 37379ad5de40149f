/*
 * Runs a cycle of request and answer for the server lists. refreshLists() empties both lists,
 * notes the request time and emits requestLists(); the answer comes in through setLists(), which
 * notes the receive time and clears the request time. A valid m_requestTime therefore means that a
 * request is pending. Both steps end in updateTimer(), which keeps asking while a list is empty,
 * and getBestServer() starts a new cycle itself when it finds the lists too old.
 */
#include "transport/media_server_list_handler.h"

#include "flog.h"
#include "transport/media_server_utils.h"

MediaServerListHandler::MediaServerListHandler(Settings settings, QObject* parent)
    : QObject(parent)
    , m_refreshTimer(this)
    , m_settings(settings)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    connect(&m_refreshTimer, &QTimer::timeout, this, &MediaServerListHandler::refreshLists);
    connect(this, &MediaServerListHandler::requestLists, this, &MediaServerListHandler::updateTimer);
    connect(this, &MediaServerListHandler::listsReceived, this, &MediaServerListHandler::updateTimer);
    connect(this, &MediaServerListHandler::enabledChanged, this, &MediaServerListHandler::updateTimer);
}

MediaServerListHandler::~MediaServerListHandler() = default;

void MediaServerListHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void MediaServerListHandler::setClock(Clock clock)
{
    // An empty function restores the system clock, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); });
}

qint64 MediaServerListHandler::msecsSince(const QDateTime& time) const
{
    // An unset time counts as no time passed, so it can never make a list look too old.
    if (!time.isValid())
        return 0;
    const QDateTime now = m_clock();
    return now.isValid() ? time.msecsTo(now) : 0;
}

void MediaServerListHandler::updateTimer()
{
    // Starting a running timer restarts its interval, so every request or answer puts the next
    // attempt off by a full interval. Enabling alone asks for nothing until the first interval is
    // over.
    if (m_enabled && (m_audioServers.isEmpty() || m_videoServers.isEmpty()))
        m_refreshTimer.start(m_settings.refreshInterval);
    else
        m_refreshTimer.stop();
}

void MediaServerListHandler::refreshLists()
{
    if (!m_enabled) {
        FLOG_ERROR << "ignoring refresh request because the handler is not enabled" << flog::makeField("obj", this);
        return;
    }
    // A pending request does not block a new one; it is logged and its start time is replaced,
    // which lets the timer repeat unanswered requests.
    if (m_requestTime.isValid()) {
        FLOG_ERROR << "no response received for the server list request yet" << flog::makeField("obj", this)
                   << flog::makeField("timePassed", msecsSince(m_requestTime));
    }
    m_audioServers.clear();
    m_videoServers.clear();
    m_receiveTime = QDateTime();
    // Set before the signal, because a slot may answer at once through setLists(). Set afterwards,
    // it would mark the answered request as pending again.
    m_requestTime = m_clock();
    emit requestLists();
}

void MediaServerListHandler::setLists(
    const QList<MediaServerInfo>& audioServers, const QList<MediaServerInfo>& videoServers)
{
    m_receiveTime = m_clock();
    m_requestTime = QDateTime();
    m_audioServers = audioServers;
    m_videoServers = videoServers;
    FLOG_DEBUG << "received media servers" << flog::makeField("obj", this) << flog::makeField("audio", audioServers)
               << flog::makeField("video", videoServers);
    // A half-empty answer still ends the request: the filled list can be used for picks, while the
    // timer goes on asking.
    if (audioServers.isEmpty() || videoServers.isEmpty()) {
        FLOG_ERROR << "received an empty server list from remote" << flog::makeField("obj", this)
                   << flog::makeField("audio", audioServers.size()) << flog::makeField("video", videoServers.size());
    }
    emit listsReceived();
}

QUrl MediaServerListHandler::getBestServer(Media::Type type)
{
    if (m_requestTime.isValid()) {
        FLOG_DEBUG << "the server list request is pending.. will not hand out any server url"
                   << flog::makeField("obj", this) << flog::makeField("type", type)
                   << flog::makeField("since", msecsSince(m_requestTime));
        return {};
    }
    const QList<MediaServerInfo>& list = type == Media::Type::Audio ? m_audioServers : m_videoServers;
    if (list.isEmpty()) {
        FLOG_DEBUG << "the server list is not populated yet" << flog::makeField("obj", this)
                   << flog::makeField("type", type);
        return {};
    }
    // With the default maximum of 5000 ms, a list aged 5000 ms is still used and one aged 5001 ms
    // is not. The refresh empties both lists, whichever type was asked for, and this call returns
    // nothing, so the caller has to ask again after listsReceived().
    if (msecsSince(m_receiveTime) > m_settings.maxListAge.count()) {
        FLOG_DEBUG << "invalidating server list cache because it is too old" << flog::makeField("obj", this)
                   << flog::makeField("type", type);
        refreshLists();
        return {};
    }
    const MediaServerInfo server = pickMediaServer(list);
    // setLists() does not check its entries, so a server without a URL can turn up here.
    if (!server.url.isEmpty())
        return fixMediaServerUrl(server.url);
    FLOG_ERROR << "picked an empty media server url in our internal list" << flog::makeField("obj", this)
               << flog::makeField("serverList", list) << flog::makeField("type", type);
    return {};
}
