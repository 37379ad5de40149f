// Calls of the room, room-state and user services.
#pragma once

#include "backend/grpc_helpers.h"
#include "roomService/roomService.grpc.pb.h"
#include "roomStateService/roomStateService.grpc.pb.h"
#include "userService/userService.grpc.pb.h"

#include <QList>
#include <QSet>
#include <QString>

namespace roomService {

class RoomListRPC : public RPCBase<RoomListRequest, RoomListReply> {
public:
    // A page of the rooms, optionally only those with the given ids.
    RoomListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, unsigned offset, unsigned limit,
        const QList<QString>& roomIds);
    // The one room with |roomId|.
    RoomListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId);
};

class RoomUpdateRPC : public RPCBase<RoomUpdateRequest, RoomUpdateReply> {
public:
    RoomUpdateRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const common::Room& room);
};

} // namespace roomService

namespace roomStateService {

class RoomStatusRPC : public RPCBase<RoomStatusRequest, RoomStatusReply> {
public:
    RoomStatusRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QSet<QString>& roomIds);
};

// Changes one waiting-room option: the switch or the welcome note.
class UpdateOptionRPC : public RPCBase<UpdateOptionRequest, UpdateOptionReply> {
public:
    UpdateOptionRPC(
        const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled);
    UpdateOptionRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& welcomeNote);
};

} // namespace roomStateService

namespace user {

class UserListRPC : public RPCBase<UserListRequest, UserListReply> {
public:
    UserListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QList<QString>& userIds);
};

} // namespace user
