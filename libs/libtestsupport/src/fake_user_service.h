// Fake of the user service: every RPC answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "userService/userService.grpc.pb.h"

namespace testsupport {

// The userList method must keep the spelling of FakeDirectory::userList, since scripts are matched
// by that string.
class FakeUserService final : public user::UserService::Service, public FakeServiceBase {
public:
    // A userUpdate or userDestroy call leaves the userList reply as it was; only a new script or a
    // handler changes it.
    TESTSUPPORT_FAKE_UNARY(userList, user::UserListRequest, user::UserListReply)
    TESTSUPPORT_FAKE_UNARY(userUpdate, user::UserUpdateRequest, user::UserUpdateReply)
    TESTSUPPORT_FAKE_UNARY(userDestroy, user::UserDestroyRequest, user::UserDestroyReply)
    TESTSUPPORT_FAKE_UNARY(userProfileUpdate, user::UserProfileUpdateRequest, user::UserProfileUpdateReply)
    TESTSUPPORT_FAKE_UNARY(userGetLocale, user::UserGetLocaleRequest, user::UserGetLocaleReply)
    TESTSUPPORT_FAKE_UNARY(userInvite, user::UserInviteRequest, user::UserInviteReply)
};

} // namespace testsupport
