// The calls of the client session service on the wire.
#include "backend/call_fixture.h"
#include "backend/calls/client_service_calls.h"
#include "fake_client_service.h"

using namespace testsupport;

namespace {

class ClientCalls : public CallFixture {
protected:
    void SetUp() override { start({ &client }); }

    FakeClientService client;
};

constexpr char kChatSend[] = "/clientService.clientService/ChatSend";

std::string address(const common::Address& a) { return a.userid() + "|" + a.subroomid() + "|" + a.roomid(); }

} // namespace

TEST_F(ClientCalls, VersionCheckAndPingCarryNoToken)
{
    auto call = run<clientService::CheckVersionRPC>("/clientService.clientService/CheckVersion", 2, 4711);
    EXPECT_EQ(lastCallName, "CheckVersion");
    EXPECT_TRUE(token(call).isNull());
    EXPECT_EQ(call.request<clientService::CheckVersionRequest>().clientversion(), 4711);

    call = run<clientService::PingRPC>("/clientService.clientService/Ping", 2);
    EXPECT_EQ(lastCallName, "Ping");
    EXPECT_TRUE(token(call).isNull());
    EXPECT_EQ(call.requests.at(0), "");
}

TEST_F(ClientCalls, RoomInfoReadsTheSignallingHost)
{
    clientService::RoomInfoReply reply;
    reply.set_tcphost("signal.example.invalid:7443");
    client.setReply("RoomInfo", reply);
    const auto call = run<clientService::RoomInfoRPC>(
        "/clientService.clientService/RoomInfo", 2, QByteArray("join"), QString("room-1"), 99);
    EXPECT_EQ(lastCallName, "RoomInfo");
    EXPECT_EQ(token(call), "join");
    const auto request = call.request<clientService::RoomInfoRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.clientversion(), 99);
    EXPECT_EQ(clientService::RoomInfoRPC(channel, "join", "room-1", 99).reply.tcphost(), "signal.example.invalid:7443");
}

TEST_F(ClientCalls, PermissionsMapToRoomPermissionsAndActions)
{
    const std::vector<std::pair<UserPermissionType, common::RoomPermission>> table {
        { UserPermissionType::Vip, common::VIP },
        { UserPermissionType::Screenshare, common::SCREEN },
        { UserPermissionType::Audio, common::VOICE },
        { UserPermissionType::Video, common::VIDEO },
        { UserPermissionType::Chat, common::CHAT },
        { UserPermissionType::Join, common::JOIN },
        { UserPermissionType::FileUpload, common::UPLOAD },
    };
    for (const auto& [type, permission] : table) {
        EXPECT_EQ(toRoomPermission(type), permission) << type;
    }

    auto call = run<clientService::SetPermissionRPC>("/clientService.clientService/Promote", 2, QByteArray("join"),
        QString("room-1"), QString("user-1"), UserPermissionType::FileUpload, false);
    EXPECT_EQ(lastCallName, "Promote");
    EXPECT_EQ(token(call), "join");
    auto request = call.request<clientService::PromoteRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.permission(), common::UPLOAD);
    EXPECT_EQ(request.action(), clientService::DENY);
    ASSERT_EQ(request.userids_size(), 1);
    EXPECT_EQ(request.userids(0), "user-1");

    call = run<clientService::SetPermissionRPC>("/clientService.clientService/Promote", 2, QByteArray("join"),
        QString("room-1"), QString("user-1"), UserPermissionType::Audio, true);
    EXPECT_EQ(call.request<clientService::PromoteRequest>().action(), clientService::ALLOW);

    server.clearCalls();
    try {
        clientService::SetPermissionRPC refused(channel, "join", "room-1", "user-1", UserPermissionType(7), true);
        FAIL() << "an unknown permission was sent";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "toRoomPermission was given an unknown UserPermissionType");
        EXPECT_EQ(e.fields().back(), (flog::field { "permType", "7" }));
    }
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(ClientCalls, ChatMessagesAddressSenderAndReceiver)
{
    auto call = run<clientService::ChatSendRPC>(
        kChatSend, 2, QByteArray("join"), QString("room-1"), QString("me"), QString("sub-1"), QString("hällo"));
    EXPECT_EQ(lastCallName, "ChatSend");
    EXPECT_EQ(token(call), "join");
    auto message = call.request<common::ChatSendRequest>().chatmessage();
    EXPECT_EQ(message.type(), common::ROOM_CHAT);
    EXPECT_EQ(address(message.sender()), "me||");
    EXPECT_EQ(address(message.receiver()), "|sub-1|room-1");
    EXPECT_EQ(message.text(), "hällo");
    EXPECT_EQ(message.time(), 0);
    EXPECT_TRUE(message.id().empty());

    call = run<clientService::SendDirectChatToUserRPC>(kChatSend, 2, QByteArray("join"), QString("me"),
        QString("my-sub"), QString("my-room"), QString("you"), QString("your-room"), QString("hi"));
    EXPECT_EQ(lastCallName, "SendDirectChatToUserRPC");
    message = call.request<common::ChatSendRequest>().chatmessage();
    EXPECT_EQ(message.type(), common::DIRECT);
    EXPECT_EQ(address(message.sender()), "me|my-sub|my-room");
    EXPECT_EQ(address(message.receiver()), "you||your-room");

    call = run<clientService::SendDirectChatToSubroomRPC>(kChatSend, 2, QByteArray("join"), QString("me"),
        QString("my-sub"), QString("my-room"), QString("their-sub"), QString("their-room"), QString("hi"));
    EXPECT_EQ(lastCallName, "SendDirectChatToSubroomRPC");
    message = call.request<common::ChatSendRequest>().chatmessage();
    EXPECT_EQ(address(message.receiver()), "|their-sub|their-room");

    call = run<clientService::SendDirectChatToRoomRPC>(kChatSend, 2, QByteArray("join"), QString("me"),
        QString("my-sub"), QString("my-room"), QString("their-room"), QString("hi"));
    EXPECT_EQ(lastCallName, "SendDirectChatToRoomRPC");
    message = call.request<common::ChatSendRequest>().chatmessage();
    EXPECT_EQ(address(message.receiver()), "||their-room");
    EXPECT_EQ(message.text(), "hi");
}

TEST_F(ClientCalls, HandsMovesAndSimulatedParticipants)
{
    auto call = run<clientService::ChangeHandRPC>("/clientService.clientService/ChangeHand", 2, QByteArray("join"),
        QString("user-1"), QString("room-1"), clientService::RAISED);
    EXPECT_EQ(lastCallName, "ChangeHand");
    const auto hand = call.request<clientService::ChangeHandRequest>();
    EXPECT_EQ(hand.userid(), "user-1");
    EXPECT_EQ(hand.roomid(), "room-1");
    EXPECT_EQ(hand.handstate(), clientService::RAISED);

    call = run<clientService::MoveUserRPC>("/clientService.clientService/MoveUser", 2, QByteArray("join"),
        QString("room-1"), QList<QString> { "u1", "u2" });
    EXPECT_EQ(lastCallName, "MoveUser");
    const auto move = call.request<clientService::MoveUserRequest>();
    EXPECT_EQ(move.roomid(), "room-1");
    EXPECT_EQ(std::vector<std::string>(move.userids().begin(), move.userids().end()),
        (std::vector<std::string> { "u1", "u2" }));

    call = run<clientService::FakeUserRPC>(
        "/clientService.clientService/FakeUser", 2, QByteArray("join"), QString("room-1"), QString("user-1"), true, 3u);
    EXPECT_EQ(lastCallName, "FakeUser");
    auto fake = call.request<clientService::FakeUserRequest>();
    EXPECT_EQ(fake.roomid(), "room-1");
    EXPECT_EQ(fake.cloneuserid(), "user-1");
    EXPECT_TRUE(fake.vip());
    EXPECT_EQ(fake.count(), 3u);
    EXPECT_EQ(fake.timeoutsecond(), 3600u);
    EXPECT_TRUE(fake.removeuserid().empty());

    call = run<clientService::FakeUserRemoveRPC>(
        "/clientService.clientService/FakeUser", 2, QByteArray("join"), QString("room-1"), QString("fake-9"));
    EXPECT_EQ(lastCallName, "FakeUserRemove");
    fake = call.request<clientService::FakeUserRequest>();
    EXPECT_EQ(fake.removeuserid(), "fake-9");
    EXPECT_TRUE(fake.cloneuserid().empty());
    EXPECT_EQ(fake.timeoutsecond(), 0u);
}
