// The signed-in user's company-wide permissions, as the access token grants them.
#pragma once

#include <QMetaType>
#include <google/protobuf/repeated_field.h>

struct BackendPermissionsInfo {
    bool userShow = false;
    bool userList = false;
    bool userAdmin = false;
    bool roomCreate = false;
    bool roomAdmin = false;
    bool manageCompany = false;

    bool operator==(const BackendPermissionsInfo&) const = default;

    // The flags of a list of common.BackendPermission numbers; numbers without
    // a flag are ignored.
    static BackendPermissionsInfo fromPermissions(const google::protobuf::RepeatedField<google::protobuf::int32>& list);
};

Q_DECLARE_METATYPE(BackendPermissionsInfo)
