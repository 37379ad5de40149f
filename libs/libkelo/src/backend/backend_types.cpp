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
#include <QMetaType>

namespace libkelo {

void registerBackendTypes()
{
    qml::creatable<ServiceError>("ServiceError");
    qml::uncreatable<BackendPermissions>("BackendPermissions");
    qml::uncreatable<Subroom>("Subroom");
    qml::enumerations(UserHandState::staticMetaObject, "UserHandState");
    qml::enumerations(MultiFactorCode::staticMetaObject, "MultiFactorCode");

    qRegisterMetaType<UserPermissionType>("UserPermissionType");
    qRegisterMetaType<RoomInfo>("RoomInfo");
    qRegisterMetaType<QList<RoomInfo>>("QList<RoomInfo>");
    qRegisterMetaType<SubroomInfo>("SubroomInfo");
    qRegisterMetaType<UserHandState::State>("UserHandState::State");
    qRegisterMetaType<BackendPermissionsInfo>("BackendPermissionsInfo");
    qRegisterMetaType<MultiFactorCode::Type>("MultiFactorCode::Type");
    qRegisterMetaType<GrpcSharedChannel>("std::shared_ptr<grpc::Channel>");
    qRegisterMetaType<GrpcSharedChannel>("GrpcSharedChannel");
    qRegisterMetaType<ErrorInfo>("ErrorInfo");
    qRegisterMetaType<RoomFeature>("RoomFeature");
    qRegisterMetaType<ServiceError::Code>("ServiceError::Code");
}

} // namespace libkelo
