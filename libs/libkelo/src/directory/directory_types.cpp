/*
 * Makes the directory's types known to QML and to Qt's meta-type system in one call. The
 * registrations fall into groups: types that QML may instantiate, types it only receives from C++,
 * and types that travel as signal arguments or property values.
 */
#include "directory/directory_types.h"

#include "core/qml_registration.h"
#include "directory/company.h"
#include "directory/company_info.h"
#include "directory/company_model.h"
#include "directory/company_proxy_model.h"
#include "directory/flat_platform_room_structure_model.h"
#include "directory/flat_platform_user_model.h"
#include "directory/flat_platform_user_proxy_model.h"
#include "directory/platform_env.h"
#include "directory/platform_manager.h"
#include "directory/platform_subroom_model.h"
#include "directory/platform_subroom_proxy_model.h"
#include "directory/platform_user.h"
#include "directory/platform_user_info.h"
#include "directory/platform_user_model.h"
#include "directory/platform_user_proxy_model.h"
#include "directory/platform_user_room.h"
#include "directory/platform_user_with_room.h"
#include "directory/room.h"
#include "directory/room_model.h"
#include "directory/room_parent_chain_model.h"
#include "directory/room_proxy_model.h"

#include <QList>

namespace libkelo {

void registerDirectoryTypes()
{
    // QML creates an element without passing constructor arguments, so a type in this group has to
    // be default-constructible, as CompanyProxyModel is through its defaulted parent.
    qml::creatable<CompanyProxyModel>("CompanyProxyModel");
    qml::creatable<RoomProxyModel>("RoomProxyModel");
    qml::creatable<RoomParentChainModel>("RoomParentChainModel");
    qml::creatable<FlatPlatformRoomStructureModel>("FlatPlatformRoomStructureModel");
    qml::creatable<PlatformSubroomProxyModel>("PlatformSubroomProxyModel");
    qml::creatable<PlatformUserProxyModel>("PlatformUserProxyModel");
    qml::creatable<FlatPlatformUserProxyModel>("FlatPlatformUserProxyModel");
    // Instances of these come from C++. A Company, for example, needs a record for its constructor
    // and is owned by its CompanyModel.
    qml::uncreatable<Company>("Company");
    qml::uncreatable<Room>("Room");
    qml::uncreatable<RoomModel>("RoomModel");
    qml::uncreatable<PlatformSubroomModel>("PlatformSubroomModel");
    qml::uncreatable<PlatformManager>("PlatformManager");
    qml::uncreatable<PlatformUser>("PlatformUser");
    qml::uncreatable<PlatformUserModel>("PlatformUserModel");
    qml::uncreatable<FlatPlatformUserModel>("FlatPlatformUserModel");
    qml::uncreatable<PlatformUserRoom>("PlatformUserRoom");
    qml::uncreatable<PlatformUserWithRoom>("PlatformUserWithRoom");
    // Works from the static meta-object, so the enumerators are reachable without an instance of
    // PlatformEnv.
    qml::enumerations(PlatformEnv::staticMetaObject, "PlatformEnv");

    // A queued connection stores copies of its arguments and needs their meta-types for that.
    // Lists are registered separately because QList<CompanyInfo> is a type of its own, distinct
    // from CompanyInfo.
    qml::metaType<PlatformEnv>("PlatformEnv");
    qml::metaType<PlatformEnv::Environment>("PlatformEnv::Environment");
    qml::metaType<CompanyInfo>("CompanyInfo");
    qml::metaType<QList<CompanyInfo>>("QList<CompanyInfo>");
    qml::metaType<QList<Room*>>("QList<Room*>");
    qml::metaType<PlatformUserInfo>("PlatformUserInfo");
    qml::metaType<QList<PlatformUserInfo>>("QList<PlatformUserInfo>");
    qml::metaType<QList<PlatformUser*>>("QList<PlatformUser*>");
    qml::metaType<QList<PlatformUserWithRoom*>>("QList<PlatformUserWithRoom*>");
}

} // namespace libkelo
