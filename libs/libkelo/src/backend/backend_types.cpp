#include "backend/backend_types.h"

#include "backend/backend_permissions.h"
#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/multi_factor_code.h"
#include "backend/room_helpers.h"
#include "backend/service_error.h"
#include "backend/subroom.h"
#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"
#include "core/qml_registration.h"

#include <QList>

namespace libkelo {

void registerBackendTypes()
{
    qml::creatable<ServiceError>("ServiceError");
    qml::uncreatable<BackendPermissions>("BackendPermissions");
    qml::uncreatable<Subroom>("Subroom");
    qml::enumerations(UserHandState::staticMetaObject, "UserHandState");
    qml::enumerations(MultiFactorCode::staticMetaObject, "MultiFactorCode");

    qml::metaType<UserPermissionType>("UserPermissionType");
    qml::metaType<RoomInfo>("RoomInfo");
    qml::metaType<QList<RoomInfo>>("QList<RoomInfo>");
    qml::metaType<SubroomInfo>("SubroomInfo");
    qml::metaType<const Subroom*>("const Subroom*");
    qml::metaType<UserHandState::State>("UserHandState::State");
    qml::metaType<BackendPermissionsInfo>("BackendPermissionsInfo");
    qml::metaType<MultiFactorCode::Type>("MultiFactorCode::Type");
    qml::metaType<GrpcSharedChannel>("std::shared_ptr<grpc::Channel>");
    qml::alias<GrpcSharedChannel>("GrpcSharedChannel");
    qml::metaType<ErrorInfo>("ErrorInfo");
    qml::metaType<RoomFeature>("RoomFeature");
    qml::alias<ServiceError::Code>("ServiceError::Code");
}

} // namespace libkelo
