#include "room/room_types.h"

#include "core/qml_registration.h"
#include "room/chat_msg_info.h"
#include "room/user.h"
#include "room/user_info.h"
#include "room/user_media.h"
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
    qml::uncreatable<UserMedia>("UserMedia");

    qRegisterMetaType<UserInfo>("UserInfo");
    qRegisterMetaType<ChatMsgInfo>("ChatMsgInfo");
    qRegisterMetaType<User*>("User*");
    qRegisterMetaType<UserMedia*>("UserMedia*");
}

} // namespace libkelo
