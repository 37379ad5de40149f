#include "backend/calls/client_service_calls.h"

#include "flog.h"

common::RoomPermission toRoomPermission(UserPermissionType type)
{
    switch (type) {
    case UserPermissionType::Vip:
        return common::VIP;
    case UserPermissionType::Screenshare:
        return common::SCREEN;
    case UserPermissionType::Audio:
        return common::VOICE;
    case UserPermissionType::Video:
        return common::VIDEO;
    case UserPermissionType::Chat:
        return common::CHAT;
    case UserPermissionType::Join:
        return common::JOIN;
    case UserPermissionType::FileUpload:
        return common::UPLOAD;
    }
    throw FLOG_EXCEPTION("toRoomPermission was given an unknown UserPermissionType")
        << flog::makeField("permType", static_cast<int>(type));
}

namespace clientService {

namespace {

    constexpr char kClientService[] = "clientService.clientService";
    constexpr unsigned kTimeout = 2;

    std::string utf8(const QString& text) { return text.toStdString(); }

    // A direct message from the sender's full address; the caller fills the receiver.
    common::ChatMessage* directMessage(common::ChatSendRequest& request, const QString& senderUserId,
        const QString& senderSubroomId, const QString& senderRoomId, const QString& text)
    {
        auto* message = request.mutable_chatmessage();
        message->set_type(common::DIRECT);
        auto* sender = message->mutable_sender();
        sender->set_userid(utf8(senderUserId));
        sender->set_subroomid(utf8(senderSubroomId));
        sender->set_roomid(utf8(senderRoomId));
        message->set_text(utf8(text));
        return message;
    }

} // namespace

RoomInfoRPC::RoomInfoRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, int clientVersion)
    : RPCBase(kClientService, "RoomInfo", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(utf8(roomId));
            request.set_clientversion(clientVersion);
            return grpc_helpers::stubFor<clientService>(channel).RoomInfo(context, request, reply);
        },
        kTimeout);
}

CheckVersionRPC::CheckVersionRPC(const std::shared_ptr<grpc::Channel>& channel, int clientVersion)
    : RPCBase(kClientService, "CheckVersion")
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_clientversion(clientVersion);
            return grpc_helpers::stubFor<clientService>(channel).CheckVersion(context, request, reply);
        },
        kTimeout);
}

PingRPC::PingRPC(const std::shared_ptr<grpc::Channel>& channel)
    : RPCBase(kClientService, "Ping")
{
    perform([&](grpc::ClientContext* context, Request& request,
                Reply* reply) { return grpc_helpers::stubFor<clientService>(channel).Ping(context, request, reply); },
        kTimeout);
}

SetPermissionRPC::SetPermissionRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QString& userId, UserPermissionType permission, bool value)
    : RPCBase(kClientService, "Promote", token)
{
    // Refuses an unknown permission before anything is sent.
    const common::RoomPermission roomPermission = toRoomPermission(permission);
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(utf8(roomId));
            request.set_permission(roomPermission);
            request.add_userids(utf8(userId));
            request.set_action(value ? ALLOW : DENY);
            return grpc_helpers::stubFor<clientService>(channel).Promote(context, request, reply);
        },
        kTimeout);
}

ChatSendRPC::ChatSendRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
    const QString& senderUserId, const QString& subroomId, const QString& text)
    : RPCBase(kClientService, "ChatSend", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            auto* message = request.mutable_chatmessage();
            message->set_type(common::ROOM_CHAT);
            message->mutable_sender()->set_userid(utf8(senderUserId));
            message->mutable_receiver()->set_roomid(utf8(roomId));
            message->mutable_receiver()->set_subroomid(utf8(subroomId));
            message->set_text(utf8(text));
            return grpc_helpers::stubFor<clientService>(channel).ChatSend(context, request, reply);
        },
        kTimeout);
}

SendDirectChatToUserRPC::SendDirectChatToUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
    const QString& receiverUserId, const QString& receiverRoomId, const QString& text)
    : RPCBase(kClientService, "SendDirectChatToUserRPC", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            auto* receiver
                = directMessage(request, senderUserId, senderSubroomId, senderRoomId, text)->mutable_receiver();
            receiver->set_userid(utf8(receiverUserId));
            receiver->set_roomid(utf8(receiverRoomId));
            return grpc_helpers::stubFor<clientService>(channel).ChatSend(context, request, reply);
        },
        kTimeout);
}

SendDirectChatToSubroomRPC::SendDirectChatToSubroomRPC(const std::shared_ptr<grpc::Channel>& channel,
    const QByteArray& token, const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
    const QString& receiverSubroomId, const QString& receiverRoomId, const QString& text)
    : RPCBase(kClientService, "SendDirectChatToSubroomRPC", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            auto* receiver
                = directMessage(request, senderUserId, senderSubroomId, senderRoomId, text)->mutable_receiver();
            receiver->set_subroomid(utf8(receiverSubroomId));
            receiver->set_roomid(utf8(receiverRoomId));
            return grpc_helpers::stubFor<clientService>(channel).ChatSend(context, request, reply);
        },
        kTimeout);
}

SendDirectChatToRoomRPC::SendDirectChatToRoomRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& senderUserId, const QString& senderSubroomId, const QString& senderRoomId,
    const QString& receiverRoomId, const QString& text)
    : RPCBase(kClientService, "SendDirectChatToRoomRPC", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            directMessage(request, senderUserId, senderSubroomId, senderRoomId, text)
                ->mutable_receiver()
                ->set_roomid(utf8(receiverRoomId));
            return grpc_helpers::stubFor<clientService>(channel).ChatSend(context, request, reply);
        },
        kTimeout);
}

ChangeHandRPC::ChangeHandRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& userId, const QString& roomId, HandState handState)
    : RPCBase(kClientService, "ChangeHand", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_userid(utf8(userId));
            request.set_roomid(utf8(roomId));
            request.set_handstate(handState);
            return grpc_helpers::stubFor<clientService>(channel).ChangeHand(context, request, reply);
        },
        kTimeout);
}

MoveUserRPC::MoveUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
    const QList<QString>& userIds)
    : RPCBase(kClientService, "MoveUser", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(utf8(roomId));
            for (const QString& id : userIds)
                request.add_userids(utf8(id));
            return grpc_helpers::stubFor<clientService>(channel).MoveUser(context, request, reply);
        },
        kTimeout);
}

FakeUserRPC::FakeUserRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId,
    const QString& cloneUserId, bool vip, unsigned count)
    : RPCBase(kClientService, "FakeUser", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(utf8(roomId));
            request.set_cloneuserid(utf8(cloneUserId));
            request.set_count(count);
            request.set_vip(vip);
            request.set_timeoutsecond(3600);
            return grpc_helpers::stubFor<clientService>(channel).FakeUser(context, request, reply);
        },
        kTimeout);
}

FakeUserRemoveRPC::FakeUserRemoveRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QString& userIdToRemove)
    : RPCBase(kClientService, "FakeUserRemove", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(utf8(roomId));
            request.set_removeuserid(utf8(userIdToRemove));
            return grpc_helpers::stubFor<clientService>(channel).FakeUser(context, request, reply);
        },
        kTimeout);
}

} // namespace clientService
