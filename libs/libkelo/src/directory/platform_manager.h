// The user interface's entry to the company directory: owns the room, user
// and user-with-room models and the favourite store, runs the directory
// poller on "PlatformServiceThread" and polls while refCounter is above 0.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "backend/manager_base.h"
#include "backend/service_error.h"
#include "directory/flat_platform_user_model.h"
#include "directory/platform_user_model.h"
#include "directory/room_model.h"

#include <QByteArray>
#include <QString>

class FavoriteRoomManager;
class PlatformService;

class PlatformManager : public ManagerBase {
    Q_OBJECT
    Q_PROPERTY(RoomModel* roomModel READ roomModel CONSTANT)
    Q_PROPERTY(PlatformUserModel* userModel READ userModel CONSTANT)
    Q_PROPERTY(FlatPlatformUserModel* flatUserModel READ flatUserModel CONSTANT)
    Q_PROPERTY(int refCounter READ refCounter WRITE setRefCounter NOTIFY refCounterChanged)
    Q_PROPERTY(bool initialFetchCompleted READ initialFetchCompleted NOTIFY initialFetchCompletedChanged)
    Q_PROPERTY(bool hasStaleData READ hasStaleData NOTIFY hasStaleDataChanged)

public:
    // |service| replaces the default poller (tests); the manager moves it to
    // its worker thread.
    PlatformManager(ShutdownRegistry* registry, QObject* parent, PlatformService* service = nullptr);
    ~PlatformManager() override;

    RoomModel* roomModel() { return &m_roomModel; }
    PlatformUserModel* userModel() { return &m_userModel; }
    FlatPlatformUserModel* flatUserModel() { return &m_flatUserModel; }
    int refCounter() const { return m_refCounter; }
    void setRefCounter(int refCounter);
    bool initialFetchCompleted() const { return m_initialFetchCompleted; }
    bool hasStaleData() const { return m_hasStaleData; }

    void setChannel(const GrpcSharedChannel& channel);
    void setToken(const QByteArray& token);
    void setSelfUserId(const QString& userId);
    void setCurrentRoomId(const QString& roomId);
    void clearCache();

signals:
    void channelChanged(GrpcSharedChannel channel);
    void tokenChanged(QByteArray token);
    void requestClearCache();
    void refCounterChanged(int refCounter);
    void initialFetchCompletedChanged();
    void hasStaleDataChanged();
    void authenticationError(ServiceError::Code code);

public slots:
    void setInitialFetchCompleted(bool completed);
    void setHasStaleData(bool hasStaleData);

private:
    int m_refCounter = 0;
    bool m_initialFetchCompleted = false;
    bool m_hasStaleData = false;
    RoomModel m_roomModel;
    PlatformUserModel m_userModel;
    FlatPlatformUserModel m_flatUserModel;
    FavoriteRoomManager* m_favoriteRoomManager;
};
