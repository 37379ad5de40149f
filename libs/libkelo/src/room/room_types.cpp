#include "room/room_types.h"

#include "core/qml_registration.h"
#include "room/chat_msg_info.h"
#include "room/media_statistics.h"
#include "room/subroom_model.h"
#include "room/subroom_proxy_model.h"
#include "room/user.h"
#include "room/user_info.h"
#include "room/user_model.h"

#include <QMetaType>

namespace libkelo {

void registerRoomTypes()
{
    qml::enumerations(UserSource::staticMetaObject, "UserSource");
    qml::enumerations(UserState::staticMetaObject, "UserState");
    qml::enumerations(UserBandwidthMode::staticMetaObject, "UserBandwidthMode");
    qml::enumerations(UserStageCaptureState::staticMetaObject, "UserStageCaptureState");

    qml::enumerations(ChatMsgType::staticMetaObject, "ChatMsgType");
    qml::uncreatable<User>("User");
    qml::uncreatable<UserModel>("UserModel");
    qml::creatable<MediaStatistics>("MediaStatistics");
    qml::uncreatable<SubroomModel>("SubroomModel");
    qml::creatable<SubroomProxyModel>("SubroomProxyModel");

    qRegisterMetaType<UserInfo>("UserInfo");
    qRegisterMetaType<ChatMsgInfo>("ChatMsgInfo");
    qRegisterMetaType<User*>("User*");
}

} // namespace libkelo
