#include "directory/platform_manager.h"

#include "directory/favorite_room_manager.h"
#include "directory/platform_service.h"

PlatformManager::PlatformManager(ShutdownRegistry* registry, QObject* parent, PlatformService* service)
    : ManagerBase(registry, QStringLiteral("PlatformServiceThread"), parent)
    , m_roomModel(this)
    , m_userModel(&m_roomModel, this)
    , m_flatUserModel(&m_userModel, this)
    , m_favoriteRoomManager(new FavoriteRoomManager(QStringLiteral("favorite_rooms.ini"), this))
{
    if (!service)
        service = new PlatformService;
    connect(this, &PlatformManager::channelChanged, service, &PlatformService::setChannel);
    connect(this, &PlatformManager::tokenChanged, service, &PlatformService::setToken);
    connect(this, &PlatformManager::refCounterChanged, service,
        [service](int refCounter) { service->setEnabled(refCounter > 0); });
    connect(this, &PlatformManager::requestClearCache, service, &PlatformService::clearCache);
    connect(service, &PlatformService::roomsUpdated, &m_roomModel, &RoomModel::updateRooms);
    connect(service, &PlatformService::roomsRemoved, &m_roomModel, &RoomModel::removeRooms);
    connect(service, &PlatformService::usersUpdated, &m_userModel, &PlatformUserModel::updateUsers);
    connect(service, &PlatformService::usersRemoved, &m_userModel, &PlatformUserModel::removeUsers);
    connect(service, &PlatformService::initialFetchCompletedChanged, this, &PlatformManager::setInitialFetchCompleted);
    connect(service, &PlatformService::authenticationError, this, &PlatformManager::authenticationError);
    connect(service, &PlatformService::hasStaleDataChanged, this, &PlatformManager::setHasStaleData);
    connect(&m_userModel, &PlatformUserModel::selfUserIdChanged, service, &PlatformService::setSelfUserId);
    registerObject(service);
    m_roomModel.setFavoriteRoomManager(m_favoriteRoomManager);
}

PlatformManager::~PlatformManager() = default;

void PlatformManager::setRefCounter(int refCounter)
{
    if (m_refCounter == refCounter)
        return;
    m_refCounter = refCounter;
    emit refCounterChanged(refCounter);
}

void PlatformManager::setInitialFetchCompleted(bool completed)
{
    if (m_initialFetchCompleted == completed)
        return;
    m_initialFetchCompleted = completed;
    emit initialFetchCompletedChanged();
}

void PlatformManager::setHasStaleData(bool hasStaleData)
{
    if (m_hasStaleData == hasStaleData)
        return;
    m_hasStaleData = hasStaleData;
    emit hasStaleDataChanged();
}

void PlatformManager::setChannel(const GrpcSharedChannel& channel) { emit channelChanged(channel); }
void PlatformManager::setToken(const QByteArray& token) { emit tokenChanged(token); }
void PlatformManager::setSelfUserId(const QString& userId) { m_userModel.setSelfUserId(userId); }
void PlatformManager::setCurrentRoomId(const QString& roomId) { m_roomModel.setCurrentRoomId(roomId); }
void PlatformManager::clearCache() { emit requestClearCache(); }
