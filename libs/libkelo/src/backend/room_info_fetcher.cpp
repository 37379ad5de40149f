#include "backend/room_info_fetcher.h"

#include "flog.h"
#include "backend/calls/room_service_calls.h"

#include <QThreadPool>
#include <QtConcurrent>

RoomInfoFetcher::RoomInfoFetcher(FetchFunction fetch, std::chrono::milliseconds firstFetchDelay)
    : m_watcher(this)
    , m_fetchTimer(this)
    , m_fetch(fetch ? std::move(fetch) : FetchFunction(&getRoomInfo))
{
    m_fetchTimer.setSingleShot(true);
    const auto soon = [this, firstFetchDelay] { updateFetchTimer(firstFetchDelay); };
    connect(this, &RoomInfoFetcher::tokenChanged, this, soon);
    connect(this, &RoomInfoFetcher::channelChanged, this, soon);
    connect(this, &RoomInfoFetcher::enabledChanged, this, soon);
    connect(this, &RoomInfoFetcher::roomIdChanged, this, [this, soon] {
        const bool pending = !m_roomId.isEmpty();
        if (pending != m_pending) {
            m_pending = pending;
            emit pendingChanged();
        }
        soon();
    });
    connect(&m_fetchTimer, &QTimer::timeout, this, &RoomInfoFetcher::requestRoomInfo);
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, &RoomInfoFetcher::finished);
}

RoomInfoFetcher::~RoomInfoFetcher() = default;

void RoomInfoFetcher::setRoomId(const QString& id)
{
    if (id == m_roomId)
        return;
    m_roomId = id;
    emit roomIdChanged();
}

void RoomInfoFetcher::setToken(const QByteArray& token)
{
    if (token == m_token)
        return;
    m_token = token;
    emit tokenChanged();
}

void RoomInfoFetcher::setChannel(const GrpcSharedChannel& channel)
{
    if (channel == m_channel)
        return;
    m_channel = channel;
    emit channelChanged();
}

void RoomInfoFetcher::setInterval(std::chrono::milliseconds interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    emit intervalChanged();
}

void RoomInfoFetcher::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool RoomInfoFetcher::hasAllInputs() const
{
    return m_channel && m_enabled && !m_token.isEmpty() && !m_roomId.isEmpty();
}

void RoomInfoFetcher::updateFetchTimer(std::chrono::milliseconds interval)
{
    if (hasAllInputs()) {
        FLOG_DEBUG << "refreshing room info refresh timer" << flog::makeField("obj", this)
                   << flog::makeField("nextInterval", interval);
        m_fetchTimer.start(interval);
    } else if (m_fetchTimer.isActive()) {
        FLOG_DEBUG << "stopping room info refresh timer" << flog::makeField("obj", this);
        m_fetchTimer.stop();
    }
}

void RoomInfoFetcher::updateFetchTimer() { updateFetchTimer(std::chrono::milliseconds(0)); }

void RoomInfoFetcher::requestRoomInfo()
{
    if (m_watcher.isRunning()) {
        FLOG_ERROR << "another room info request is already running" << flog::makeField("obj", this);
        return;
    }
    m_watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), m_fetch, m_token, m_channel, m_roomId));
}

void RoomInfoFetcher::finished()
{
    const auto [code, info] = m_watcher.result();
    FLOG_DEBUG << "room info request finished " << flog::makeField("obj", this) << flog::makeField("serviceCode", code)
               << flog::makeField("roomInfo", info);
    if (code != ServiceError::NoError)
        emit roomInfoError(code);
    else
        emit roomInfoFetched(info);
    updateFetchTimer(m_interval);
    if (m_pending) {
        m_pending = false;
        emit pendingChanged();
    }
}

RoomInfoFetcher::Result getRoomInfo(
    const QByteArray& token, const std::shared_ptr<grpc::Channel>& channel, const QString& roomId)
{
    if (token.isEmpty()) {
        FLOG_ERROR << "getRoomInfo called without a token" << flog::makeField("roomId", roomId);
        return { ServiceError::UnknownError, {} };
    }
    if (!channel) {
        FLOG_ERROR << "getRoomInfo called without a channel" << flog::makeField("roomId", roomId);
        return { ServiceError::UnknownError, {} };
    }
    if (roomId.isEmpty()) {
        FLOG_ERROR << "getRoomInfo called without a roomId";
        return { ServiceError::UnknownError, {} };
    }
    try {
        const roomService::RoomListRPC call(channel, token, roomId);
        const auto& rooms = call.reply.rooms();
        const auto it = rooms.find(roomId.toStdString());
        if (it == rooms.end())
            return { ServiceError::InsufficientPermissions, {} };
        return { ServiceError::NoError, createRoomInfo(roomId, it->second) };
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on getRoomInfo") << flog::makeField("roomId", roomId);
        return { e.serviceErrorCode(), {} };
    }
}
