// Fake of the client session service: every unary RPC answers with its
// scripted reply. UserStream is not served (it never runs over gRPC).
#pragma once

#include "clientService/clientService.grpc.pb.h"
#include "fake_service_base.h"

namespace testsupport {

class FakeClientService final : public clientService::clientService::Service, public FakeServiceBase {
public:
    TESTSUPPORT_FAKE_UNARY(RoomInfo, clientService::RoomInfoRequest, clientService::RoomInfoReply)
    TESTSUPPORT_FAKE_UNARY(CheckVersion, clientService::CheckVersionRequest, clientService::CheckVersionReply)
    TESTSUPPORT_FAKE_UNARY(Promote, clientService::PromoteRequest, clientService::PromoteReply)
    TESTSUPPORT_FAKE_UNARY(FakeUser, clientService::FakeUserRequest, clientService::FakeUserReply)
    TESTSUPPORT_FAKE_UNARY(Ping, clientService::PingRequest, clientService::PingReply)
    TESTSUPPORT_FAKE_UNARY(ChatSend, common::ChatSendRequest, common::ChatSendReply)
    TESTSUPPORT_FAKE_UNARY(ChatHistory, common::ChatHistoryRequest, common::ChatHistoryReply)
    TESTSUPPORT_FAKE_UNARY(ChangeHand, clientService::ChangeHandRequest, clientService::ChangeHandReply)
    TESTSUPPORT_FAKE_UNARY(MoveUser, clientService::MoveUserRequest, clientService::MoveUserReply)
};

} // namespace testsupport
