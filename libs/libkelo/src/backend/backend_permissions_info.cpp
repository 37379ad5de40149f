#include "backend/backend_permissions_info.h"

#include "common/permissions.pb.h"

BackendPermissionsInfo BackendPermissionsInfo::fromPermissions(
    const google::protobuf::RepeatedField<google::protobuf::int32>& list)
{
    BackendPermissionsInfo info;
    for (const auto permission : list) {
        switch (permission) {
        case common::USER_SHOW:
            info.userShow = true;
            break;
        case common::USER_LIST:
            info.userList = true;
            break;
        case common::USER_ADMIN:
            info.userAdmin = true;
            break;
        case common::ROOM_CREATE:
            info.roomCreate = true;
            break;
        case common::ROOM_ADMIN:
            info.roomAdmin = true;
            break;
        case common::MANAGE_COMPANY:
            info.manageCompany = true;
            break;
        default:
            break;
        }
    }
    return info;
}
