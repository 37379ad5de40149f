// The room, room-state and user calls on the wire.
#include "backend/call_fixture.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_user_service.h"
#include "backend/calls/room_service_calls.h"

using namespace testsupport;

namespace {

template <class Repeated> std::vector<std::string> strings(const Repeated& repeated)
{
    return { repeated.begin(), repeated.end() };
}

class RoomCalls : public CallFixture {
protected:
    void SetUp() override { start({ &rooms, &roomStates, &users }); }

    FakeRoomService rooms;
    FakeRoomStateService roomStates;
    FakeUserService users;
};

} // namespace

TEST_F(RoomCalls, RoomListInBothForms)
{
    const std::vector<int> skipFlags { roomService::SKIP_METADATA, roomService::SKIP_OTHER_PERMISSIONS,
        roomService::SKIP_UNJOINABLE };

    auto call = run<roomService::RoomListRPC>(
        "/roomService.roomService/List", 10, QByteArray("login"), 0u, 1000u, QList<QString>());
    EXPECT_EQ(lastCallName, "RoomList");
    EXPECT_EQ(token(call), "login");
    auto request = call.request<roomService::RoomListRequest>();
    EXPECT_EQ(request.offset(), 0u);
    EXPECT_EQ(request.limit(), 1000u);
    EXPECT_EQ(std::vector<int>(request.skipflags().begin(), request.skipflags().end()), skipFlags);
    EXPECT_EQ(request.filterroomids_size(), 0);

    call = run<roomService::RoomListRPC>("/roomService.roomService/List", 10, QByteArray("join"), QString("room-1"));
    EXPECT_EQ(token(call), "join");
    request = call.request<roomService::RoomListRequest>();
    EXPECT_EQ(request.offset(), 0u);
    EXPECT_EQ(request.limit(), 1u);
    EXPECT_EQ(std::vector<int>(request.skipflags().begin(), request.skipflags().end()), skipFlags);
    EXPECT_EQ(strings(request.filterroomids()), std::vector<std::string> { "room-1" });

    roomService::RoomListReply reply;
    (*reply.mutable_rooms())["room-1"].set_displayname("Lobby");
    rooms.setReply("List", reply);
    roomService::RoomListRPC listed(channel, "join", QString("room-1"));
    EXPECT_EQ(listed.reply.rooms().at("room-1").displayname(), "Lobby");
}

TEST_F(RoomCalls, RoomUpdateCopiesTheRoom)
{
    common::Room room;
    auto* feature = room.add_features();
    feature->set_id(common::RAISE_HANDS);
    feature->set_state(common::ENABLED);
    const auto call = run<roomService::RoomUpdateRPC>(
        "/roomService.roomService/Update", 2, QByteArray("join"), QString("room-1"), room);
    EXPECT_EQ(lastCallName, "RoomUpdate");
    EXPECT_EQ(token(call), "join");
    const auto request = call.request<roomService::RoomUpdateRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.room().SerializeAsString(), room.SerializeAsString());
}

TEST_F(RoomCalls, RoomStateCalls)
{
    auto call = run<roomStateService::RoomStatusRPC>(
        "/roomStateService.roomStateService/Status", 10, QByteArray("login"), QSet<QString> { "a", "b" });
    EXPECT_EQ(lastCallName, "RoomStatus");
    EXPECT_EQ(token(call), "login");
    const auto status = call.request<roomStateService::RoomStatusRequest>();
    auto ids = strings(status.roomids());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string> { "a", "b" }));
    EXPECT_TRUE(status.groupbysubroom());

    call = run<roomStateService::UpdateOptionRPC>(
        "/roomStateService.roomStateService/UpdateOption", 2, QByteArray("join"), QString("room-1"), false);
    EXPECT_EQ(lastCallName, "UpdateOptionRequest");
    EXPECT_EQ(token(call), "join");
    auto option = call.request<roomStateService::UpdateOptionRequest>();
    EXPECT_EQ(option.roomid(), "room-1");
    ASSERT_TRUE(option.has_waitingroomoptionsupdate());
    EXPECT_TRUE(option.waitingroomoptionsupdate().has_enabled());
    EXPECT_FALSE(option.waitingroomoptionsupdate().enabled());
    EXPECT_FALSE(option.waitingroomoptionsupdate().has_welcomenote());

    call = run<roomStateService::UpdateOptionRPC>("/roomStateService.roomStateService/UpdateOption", 2,
        QByteArray("join"), QString("room-1"), QString("Wïllkommen"));
    option = call.request<roomStateService::UpdateOptionRequest>();
    ASSERT_TRUE(option.has_waitingroomoptionsupdate());
    EXPECT_FALSE(option.waitingroomoptionsupdate().has_enabled());
    EXPECT_EQ(option.waitingroomoptionsupdate().welcomenote(), "Wïllkommen");
}

TEST_F(RoomCalls, UserList)
{
    const auto call
        = run<user::UserListRPC>("/user.UserService/userList", 10, QByteArray("login"), QList<QString> { "u1", "u2" });
    EXPECT_EQ(lastCallName, "UserList");
    EXPECT_EQ(token(call), "login");
    const auto request = call.request<user::UserListRequest>();
    EXPECT_EQ(strings(request.useridlist()), (std::vector<std::string> { "u1", "u2" }));
    EXPECT_FALSE(request.returnuseridsonly());
}
