#include "meetings/meeting_service.h"

#include "backend/calls/meeting_service_calls.h"
#include "backend/grpc_exception.h"
#include "backend/grpc_helpers.h"
#include "flog.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto maxCanCreateRetryDelay = 60000ms;

} // namespace

MeetingListChanges mergeMeetingList(const meetingService::ListReply& reply, MeetingCache& cache)
{
    MeetingListChanges changes;
    QList<MeetingInfo>& changed = changes.first;
    // Where an id already sits in |changed|: an id the reply repeats is reported once.
    QHash<QString, qsizetype> changedAt;
    QSet<QString> seen;
    seen.reserve(reply.meetings_size());
    for (const meetingService::Meeting& meeting : reply.meetings()) {
        const QString id = QString::fromStdString(meeting.id());
        seen.insert(id);
        MeetingInfo& entry = cache[id];
        if (!updateCachedItem(entry, meeting))
            continue;
        if (const auto at = changedAt.constFind(id); at != changedAt.constEnd()) {
            changed[*at] = entry;
        } else {
            changedAt.insert(id, changed.size());
            changed.append(entry);
        }
    }
    for (auto it = cache.begin(); it != cache.end();) {
        if (seen.contains(it.key())) {
            ++it;
            continue;
        }
        changes.second.append(it.key());
        it = cache.erase(it);
    }
    return changes;
}

MeetingService::Config::Config()
    : fetchCanCreate([](const GrpcSharedChannel& channel, const QByteArray& token) {
        return meetingService::CanCreateRPC(channel, token).reply.status() == meetingService::ALLOWED;
    })
    , fetchCreateLink([](const GrpcSharedChannel& channel, const QByteArray& token) {
        return QString::fromStdString(meetingService::GetCreateLinkRPC(channel, token).reply.createlink());
    })
    , fetchMeetings([](const GrpcSharedChannel& channel, const QByteArray& token, MeetingCache& cache) {
        const meetingService::ListRPC call(channel, token);
        return mergeMeetingList(call.reply, cache);
    })
    , cancelMeeting([](const GrpcSharedChannel& channel, const QByteArray& token, const QString& meetingId) {
        meetingService::CancelRPC(channel, token, meetingId);
    })
    , fetchEditLink([](const GrpcSharedChannel& channel, const QByteArray& token, const QString& meetingId) {
        return QString::fromStdString(meetingService::GetEditLinkRPC(channel, token, meetingId).reply.editlink());
    })
{
}

MeetingService::MeetingService(Config config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_listTimer(new QTimer(this))
    , m_canCreateTimer(new QTimer(this))
    , m_canCreateRetryDelay(m_config.canCreateRetryInterval)
{
    m_sinceLastList.start();
    m_canCreateTimer->setSingleShot(true);
    connect(m_listTimer, &QTimer::timeout, this, &MeetingService::update);
    connect(m_canCreateTimer, &QTimer::timeout, this, &MeetingService::updateCanCreateMeeting);
    connect(this, &MeetingService::enabledChanged, this, &MeetingService::restart);
    connect(this, &MeetingService::tokenChanged, this, &MeetingService::restart);
    connect(this, &MeetingService::channelChanged, this, &MeetingService::restart);
}

MeetingService::~MeetingService() = default;

void MeetingService::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void MeetingService::setToken(QByteArray token)
{
    if (m_token == token)
        return;
    m_token = std::move(token);
    emit tokenChanged();
}

void MeetingService::setChannel(GrpcSharedChannel channel)
{
    if (m_channel.get() == channel.get())
        return;
    m_channel = std::move(channel);
    emit channelChanged();
}

bool MeetingService::isReady() const { return m_channel && !m_token.isEmpty() && m_enabled; }

void MeetingService::restart()
{
    scheduleList(m_config.initialDelay);
    m_canCreateRetryDelay = m_config.canCreateRetryInterval;
    if (isReady())
        m_canCreateTimer->start(m_config.initialDelay);
    else
        m_canCreateTimer->stop();
}

void MeetingService::scheduleList(std::chrono::milliseconds delay)
{
    if (isReady())
        m_listTimer->start(delay);
    else
        m_listTimer->stop();
}

void MeetingService::logNotReady()
{
    FLOG_ERROR << "cannot perform RPC" << flog::makeField("obj", this)
               << flog::makeField("channel", static_cast<const void*>(m_channel.get()))
               << flog::makeField("enabled", m_enabled) << flog::makeField("tokenEmpty", m_token.isEmpty());
}

void MeetingService::reportFailure(const char* what, const GRPCException& exception)
{
    exception.appendLogFields(FLOG_WARNING << what << flog::makeField("obj", this));
    if (!exception.replyStatusCode)
        emit serviceError(toErrorInfo(exception));
}

void MeetingService::update()
{
    if (!isReady()) {
        logNotReady();
        return;
    }
    try {
        const auto [changed, removed] = m_config.fetchMeetings(m_channel, m_token, m_cache);
        if (!changed.isEmpty())
            emit meetingsUpdated(changed);
        if (!removed.isEmpty())
            emit meetingsRemoved(removed);
        if (!m_initialFetchCompleted) {
            m_initialFetchCompleted = true;
            emit initialFetchCompletedChanged(true);
        }
        m_sinceLastList.restart();
    } catch (const GRPCException& e) {
        reportFailure("GRPC error on List RPC call", e);
    }
    const bool stale = std::chrono::milliseconds(m_sinceLastList.elapsed()) > m_config.staleThreshold;
    if (stale != m_hasStaleData) {
        m_hasStaleData = stale;
        emit hasStaleDataChanged(stale);
    }
    scheduleList(m_config.updateInterval);
}

void MeetingService::updateCanCreateMeeting()
{
    if (!isReady()) {
        logNotReady();
        return;
    }
    try {
        const bool canCreate = m_config.fetchCanCreate(m_channel, m_token);
        if (canCreate != m_canCreateMeeting) {
            m_canCreateMeeting = canCreate;
            emit canCreateMeetingChanged(canCreate);
        }
        m_canCreateRetryDelay = m_config.canCreateRetryInterval;
    } catch (const GRPCException& e) {
        reportFailure("GRPC error on CanCreate RPC call", e);
        if (isReady()) {
            m_canCreateTimer->start(m_canCreateRetryDelay);
        } else {
            m_canCreateRetryDelay = m_config.canCreateRetryInterval;
            m_canCreateTimer->stop();
        }
        m_canCreateRetryDelay = std::min<std::chrono::milliseconds>(m_canCreateRetryDelay * 2, maxCanCreateRetryDelay);
    }
}

void MeetingService::requestCreateUrl()
{
    QString link;
    if (!isReady()) {
        logNotReady();
    } else {
        try {
            link = m_config.fetchCreateLink(m_channel, m_token);
        } catch (const GRPCException& e) {
            reportFailure("GRPC error on GetCreateLink RPC call", e);
        }
    }
    emit createMeetingUrlReceived(link);
}

void MeetingService::requestEditUrl(QString meetingId)
{
    QString link;
    if (!isReady()) {
        logNotReady();
    } else {
        try {
            link = m_config.fetchEditLink(m_channel, m_token, meetingId);
        } catch (const GRPCException& e) {
            reportFailure("GRPC error on GetEditLink RPC call", e);
        }
    }
    emit editMeetingUrlReceived(link);
}

void MeetingService::requestCancel(QString meetingId)
{
    if (!isReady()) {
        logNotReady();
        return;
    }
    try {
        m_config.cancelMeeting(m_channel, m_token, meetingId);
    } catch (const GRPCException& e) {
        reportFailure("GRPC error on Cancel RPC call", e);
        return;
    }
    restart();
}

void MeetingService::onCompanyIdChanged()
{
    if (m_initialFetchCompleted) {
        m_initialFetchCompleted = false;
        emit initialFetchCompletedChanged(false);
    }
    if (m_hasStaleData) {
        m_hasStaleData = false;
        emit hasStaleDataChanged(false);
    }
    restart();
}
