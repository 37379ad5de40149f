// Calls of the room-scoped client session service. The version check and the
// ping carry no token; every other call carries the room's join token.
#pragma once

#include "clientService/clientService.grpc.pb.h"
#include "backend/grpc_helpers.h"
#include "backend/user_permission_type.h"

#include <QList>
#include <QString>

// The room permission of |type|; throws flog::exception for an unknown type.
common::RoomPermission toRoomPermission(UserPermissionType type);

namespace clientService {

class RoomInfoRPC : public RPCBase<RoomInfoRequest, RoomInfoReply> {
public:
    RoomInfoRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        int clientVersion);
};

class CheckVersionRPC : public RPCBase<CheckVersionRequest, CheckVersionReply> {
public:
    CheckVersionRPC(const std::shared_ptr<grpc::Channel>& channel, int clientVersion);
};

class PingRPC : public RPCBase<PingRequest, PingReply> {
public:
    explicit PingRPC(const std::shared_ptr<grpc::Channel>& channel);
};

// Grants (|value| true) or withdraws a permission of one participant.
class SetPermissionRPC : public RPCBase<PromoteRequest, PromoteReply> {
public:
    SetPermissionRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& userId, UserPermissionType permission, bool value);
};

// A message to the room's chat.
class ChatSendRPC : public RPCBase<common::ChatSendRequest, common::ChatSendReply> {
public:
    ChatSendRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& senderUserId, const QString& subroomId, const QString& text);
};

class SendDirectChatToUserRPC : public RPCBase<common::ChatSendRequest, common::ChatSendReply> {
public:
    SendDirectChatToUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
        const QString& receiverUserId, const QString& receiverRoomId, const QString& text);
};

class SendDirectChatToSubroomRPC : public RPCBase<common::ChatSendRequest, common::ChatSendReply> {
public:
    SendDirectChatToSubroomRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
        const QString& receiverSubroomId, const QString& receiverRoomId, const QString& text);
};

class SendDirectChatToRoomRPC : public RPCBase<common::ChatSendRequest, common::ChatSendReply> {
public:
    SendDirectChatToRoomRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
        const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
        const QString& receiverRoomId, const QString& text);
};

class ChangeHandRPC : public RPCBase<ChangeHandRequest, ChangeHandReply> {
public:
    ChangeHandRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& userId,
        const QString& roomId, HandState handState);
};

// Moves participants back to the lobby.
class MoveUserRPC : public RPCBase<MoveUserRequest, MoveUserReply> {
public:
    MoveUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QList<QString>& userIds);
};

// Adds |count| simulated participants cloned from |cloneUserId| for an hour.
class FakeUserRPC : public RPCBase<FakeUserRequest, FakeUserReply> {
public:
    FakeUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& cloneUserId, bool vip, unsigned count);
};

class FakeUserRemoveRPC : public RPCBase<FakeUserRequest, FakeUserReply> {
public:
    FakeUserRemoveRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
        const QString& userIdToRemove);
};

} // namespace clientService
