// Fake of the room-state service: every RPC answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "roomStateService/roomStateService.grpc.pb.h"

namespace testsupport {

// Status and Permissions are also RPC names of FakeRoomService, but each fake object has its own
// script maps, so a reply set there is not used here. The reply types differ too, although their
// short names are the same.
class FakeRoomStateService final : public roomStateService::roomStateService::Service, public FakeServiceBase {
public:
    TESTSUPPORT_FAKE_UNARY(Status, roomStateService::RoomStatusRequest, roomStateService::RoomStatusReply)
    TESTSUPPORT_FAKE_UNARY(
        Permissions, roomStateService::RoomPermissionsRequest, roomStateService::RoomPermissionsReply)
    TESTSUPPORT_FAKE_UNARY(UserState, roomStateService::UserStateRequest, roomStateService::UserStateReply)
    TESTSUPPORT_FAKE_UNARY(UpdateOption, roomStateService::UpdateOptionRequest, roomStateService::UpdateOptionReply)
    TESTSUPPORT_FAKE_UNARY(GetOptions, roomStateService::GetOptionsRequest, roomStateService::GetOptionsReply)
};

} // namespace testsupport
