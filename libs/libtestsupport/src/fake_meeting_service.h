// Fake of the meeting service: every RPC answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "meetingService/meeting.grpc.pb.h"

namespace testsupport {

// Keeps no meetings: each macro line overrides one generated method and hands the call to
// answer(), so Create has no effect on what List or Get returns unless a handler links them.
class FakeMeetingService final : public meetingService::meeting::Service, public FakeServiceBase {
public:
    // The macro turns its first argument into the script key, so setReply("CanCreate", reply)
    // needs this exact spelling and a CanCreateReply; another message type makes the call fail
    // with INTERNAL.
    TESTSUPPORT_FAKE_UNARY(CanCreate, meetingService::CanCreateRequest, meetingService::CanCreateReply)
    TESTSUPPORT_FAKE_UNARY(GetCreateLink, meetingService::GetCreateLinkRequest, meetingService::GetCreateLinkReply)
    TESTSUPPORT_FAKE_UNARY(GetEditLink, meetingService::GetEditLinkRequest, meetingService::GetEditLinkReply)
    TESTSUPPORT_FAKE_UNARY(Get, meetingService::GetRequest, meetingService::GetReply)
    TESTSUPPORT_FAKE_UNARY(List, meetingService::ListRequest, meetingService::ListReply)
    TESTSUPPORT_FAKE_UNARY(Create, meetingService::CreateRequest, meetingService::CreateReply)
    TESTSUPPORT_FAKE_UNARY(Update, meetingService::UpdateRequest, meetingService::UpdateReply)
    TESTSUPPORT_FAKE_UNARY(Cancel, meetingService::CancelRequest, meetingService::CancelReply)
    TESTSUPPORT_FAKE_UNARY(CanJoin, meetingService::CanJoinRequest, meetingService::CanJoinReply)
};

} // namespace testsupport
