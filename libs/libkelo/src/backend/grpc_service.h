// The room actions that the backend carries out: chat and direct messages,
// participant permissions, hands, room features, waiting-room options, moves to
// the lobby and simulated test participants. Each action is one call over the
// room channel with the join token, made on the object's own thread; requests
// queue there and run one after another. While it has a channel the object also
// pings the backend (without a token) to keep the connection warm.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_exception.h"
#include "backend/grpc_shared_channel.h"
#include "backend/room_helpers.h"
#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

namespace clientService {
enum HandState : int;
}
namespace common {
enum RoomFeatureId : int;
}

class GrpcService : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultPingInterval { 5000 };

    explicit GrpcService(std::chrono::milliseconds pingInterval = defaultPingInterval, QObject* parent = nullptr);
    ~GrpcService() override;

    bool isPinging() const { return m_pingTimer.isActive(); }
    std::chrono::milliseconds pingInterval() const { return m_pingTimer.intervalAsDuration(); }

public slots:
    void setToken(QByteArray token);
    void setChannel(GrpcSharedChannel channel);
    // Runs the ping timer exactly while there is a channel.
    void updatePing();
    void ping();

    void addFakeUser(QString roomId, QString userId, bool vip = false, int count = 1);
    void removeFakeUser(QString roomId, QString userId);
    void setUserPermissionFlag(QString roomId, QString userId, UserPermissionType permType, bool permValue);
    void changeHandState(QString userId, QString roomId, UserHandState::State handState);
    void sendDirectMsgToUser(QString senderId, QString senderRoomId, QString senderSubroomId, QString receiverId,
        QString receiverRoomId, QString text);
    void sendDirectMsgToSubroom(QString senderId, QString senderRoomId, QString senderSubroomId,
        QString receiverSubroomId, QString receiverRoomId, QString text);
    void sendDirectMsgToRoom(
        QString senderId, QString senderRoomId, QString senderSubroomId, QString receiverRoomId, QString text);
    void sendChat(QString senderId, QString subroomId, QString roomId, QString text);
    void requestRoomFeatureChange(QString roomId, RoomFeature feature, bool newValue);
    void requestWaitingRoomEnabledChange(QString roomId, bool enableWaitingRoom);
    void requestWaitingRoomWelcomeNoteChange(QString roomId, QString waitingRoomWelcomeNote);
    void moveUsersToLobby(QString roomId, QStringList userIds);
    // Has no effect.
    void setUserRole(QString roomId, QString userId, QString permissionGroupName);

signals:
    void serviceError(ErrorInfo info);
    void sendChatStatus(bool success);
    void tokenChanged();
    void channelChanged();
    void roomsUpdated(QList<RoomInfo> roomInfos);
    void usersMoved(bool success);

private:
    // Logs a missing token or channel; true when both are there.
    bool checkTokenAndChannel(const QString& roomId);
    // Reports failures of the gRPC codes worth an error report.
    void reportException(const GRPCException& exception);

    GrpcSharedChannel m_channel;
    QTimer m_pingTimer;
    QByteArray m_token;
};

// The feature id of a room feature; UNDEFINED_FEATURE for other values.
common::RoomFeatureId roomFeatureId(RoomFeature feature);
clientService::HandState convertHandState(UserHandState::State state);
