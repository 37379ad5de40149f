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
#include <QMetaType>

namespace libkelo {

void registerDirectoryTypes()
{
    qml::creatable<CompanyProxyModel>("CompanyProxyModel");
    qml::creatable<RoomProxyModel>("RoomProxyModel");
    qml::creatable<RoomParentChainModel>("RoomParentChainModel");
    qml::creatable<FlatPlatformRoomStructureModel>("FlatPlatformRoomStructureModel");
    qml::creatable<PlatformSubroomProxyModel>("PlatformSubroomProxyModel");
    qml::creatable<PlatformUserProxyModel>("PlatformUserProxyModel");
    qml::creatable<FlatPlatformUserProxyModel>("FlatPlatformUserProxyModel");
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
    qml::enumerations(PlatformEnv::staticMetaObject, "PlatformEnv");

    qRegisterMetaType<PlatformEnv>("PlatformEnv");
    qRegisterMetaType<CompanyInfo>("CompanyInfo");
    qRegisterMetaType<QList<CompanyInfo>>("QList<CompanyInfo>");
    qRegisterMetaType<QList<Room*>>("QList<Room*>");
    qRegisterMetaType<PlatformUserInfo>("PlatformUserInfo");
    qRegisterMetaType<QList<PlatformUserInfo>>("QList<PlatformUserInfo>");
    qRegisterMetaType<QList<PlatformUser*>>("QList<PlatformUser*>");
}

} // namespace libkelo
