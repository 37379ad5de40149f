/*
 * Runs the calls of the room, room-state and user services, each wholly inside a constructor. The
 * constructor passes the names used in logs and errors to RPCBase, then perform() adds the
 * metadata and deadline, lets the lambda fill the request and call the stub, and keeps the reply.
 * Reads of lists and states get 10 seconds, updates 2. The call name passed to RPCBase is only a
 * label and can differ from the stub method called.
 */
#include "backend/calls/room_service_calls.h"

namespace roomService {

namespace {
    constexpr char kRoomService[] = "roomService.roomService";

    // Both RoomListRPC constructors add the same three flags, so a room looked up by id is subject
    // to the same skipping as one in a page.
    void addSkipFlags(RoomListRequest& request)
    {
        request.add_skipflags(SKIP_METADATA);
        request.add_skipflags(SKIP_OTHER_PERMISSIONS);
        request.add_skipflags(SKIP_UNJOINABLE);
    }
} // namespace

RoomListRPC::RoomListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, unsigned offset,
    unsigned limit, const QList<QString>& roomIds)
    : RPCBase(kRoomService, "RoomList", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_offset(offset);
            request.set_limit(limit);
            addSkipFlags(request);
            // With an empty list no filter entry is added. Repeated ids are sent repeatedly.
            for (const QString& id : roomIds)
                request.add_filterroomids(id.toStdString());
            return grpc_helpers::stubFor<roomService>(channel).List(context, request, reply);
        },
        10);
}

RoomListRPC::RoomListRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId)
    : RPCBase(kRoomService, "RoomList", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            // One id is asked for, so a limit of 1 is enough; the offset is left unset.
            request.set_limit(1);
            addSkipFlags(request);
            request.add_filterroomids(roomId.toStdString());
            return grpc_helpers::stubFor<roomService>(channel).List(context, request, reply);
        },
        10);
}

// The whole room message is copied into the request, so fields the caller left unset go out unset
// too; nothing is merged with the stored room here.
RoomUpdateRPC::RoomUpdateRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const common::Room& room)
    : RPCBase(kRoomService, "RoomUpdate", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            *request.mutable_room() = room;
            return grpc_helpers::stubFor<roomService>(channel).Update(context, request, reply);
        },
        2);
}

} // namespace roomService

namespace roomStateService {

namespace {
    constexpr char kRoomStateService[] = "roomStateService.roomStateService";
    // The request message's name, as the backend's logs know this call.
    constexpr char kUpdateOption[] = "UpdateOptionRequest";
} // namespace

RoomStatusRPC::RoomStatusRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QSet<QString>& roomIds)
    : RPCBase(kRoomStateService, "RoomStatus", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            // The directory reads the occupants per subroom.
            request.set_groupbysubroom(true);
            // A set holds no duplicates, but its iteration order is unspecified, so the ids go out
            // in no fixed order.
            for (const QString& id : roomIds)
                request.add_roomids(id.toStdString());
            return grpc_helpers::stubFor<roomStateService>(channel).Status(context, request, reply);
        },
        10);
}

UpdateOptionRPC::UpdateOptionRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QString& roomId, bool enabled)
    : RPCBase(kRoomStateService, kUpdateOption, token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            // The mutable accessor makes the nested message present even when enabled is false;
            // the welcome note stays unset.
            request.mutable_waitingroomoptionsupdate()->set_enabled(enabled);
            return grpc_helpers::stubFor<roomStateService>(channel).UpdateOption(context, request, reply);
        },
        2);
}

// The note must arrive as a QString: a string literal converts to bool first and would select the
// other overload.
UpdateOptionRPC::UpdateOptionRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QString& welcomeNote)
    : RPCBase(kRoomStateService, kUpdateOption, token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            request.mutable_waitingroomoptionsupdate()->set_welcomenote(welcomeNote.toStdString());
            return grpc_helpers::stubFor<roomStateService>(channel).UpdateOption(context, request, reply);
        },
        2);
}

} // namespace roomStateService

namespace user {

UserListRPC::UserListRPC(
    const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, const QList<QString>& userIds)
    : RPCBase("user.UserService", "UserList", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            // List order and repeated ids are kept.
            for (const QString& id : userIds)
                request.add_useridlist(id.toStdString());
            return grpc_helpers::stubFor<UserService>(channel).userList(context, request, reply);
        },
        10);
}

} // namespace user
