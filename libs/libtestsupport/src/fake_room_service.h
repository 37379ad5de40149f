// Fake of the room service: every RPC answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "roomService/roomService.grpc.pb.h"

namespace testsupport {

// The server registers it through the generated Service base, while tests script it through
// FakeServiceBase. The names List and Status must stay equal to FakeDirectory::roomList and
// FakeDirectory::roomStatus, because scripts are found by string and a renamed method would no
// longer match.
class FakeRoomService final : public roomService::roomService::Service, public FakeServiceBase {
public:
    // Create, Update and Destroy do not alter the List reply. The macro writes its return type as
    // grpc::Status, so the method called Status below does not hide it.
    TESTSUPPORT_FAKE_UNARY(Create, roomService::RoomCreateRequest, roomService::RoomCreateReply)
    TESTSUPPORT_FAKE_UNARY(Update, roomService::RoomUpdateRequest, roomService::RoomUpdateReply)
    TESTSUPPORT_FAKE_UNARY(List, roomService::RoomListRequest, roomService::RoomListReply)
    TESTSUPPORT_FAKE_UNARY(Destroy, roomService::RoomDestroyRequest, roomService::RoomDestroyReply)
    TESTSUPPORT_FAKE_UNARY(Status, roomService::RoomStatusRequest, roomService::RoomStatusReply)
    TESTSUPPORT_FAKE_UNARY(Permissions, roomService::RoomPermissionsRequest, roomService::RoomPermissionsReply)
    TESTSUPPORT_FAKE_UNARY(CreateJoinLink, roomService::CreateJoinLinkRequest, roomService::CreateJoinLinkReply)
    TESTSUPPORT_FAKE_UNARY(Sort, roomService::RoomSortRequest, roomService::RoomSortReply)
    TESTSUPPORT_FAKE_UNARY(AvailableTypes, roomService::AvailableTypesRequest, roomService::AvailableTypesReply)
    TESTSUPPORT_FAKE_UNARY(CheckPasscode, roomService::CheckPasscodeRequest, roomService::CheckPasscodeReply)
    TESTSUPPORT_FAKE_UNARY(GetPasscode, roomService::GetPasscodeRequest, roomService::GetPasscodeReply)
    TESTSUPPORT_FAKE_UNARY(
        RegeneratePasscode, roomService::RegeneratePasscodeRequest, roomService::RegeneratePasscodeReply)
};

} // namespace testsupport
